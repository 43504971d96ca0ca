#pragma once

#include <QPlainTextEdit>

namespace kelvora {

// A memo of a test screen: text of at most `maxLines` lines, each line what is typed up to
// an Enter. A key or a paste that would take it past its lines is refused with
// "Atingiu o limite Máximo" and the number of lines, and nothing is typed; text already
// there (a memo stored longer by another program) is shown whole and never cut. Enter
// starts a new line and Tab leaves the memo.
class MemoField : public QPlainTextEdit {
    Q_OBJECT
public:
    MemoField(int maxLines, QWidget* parent = nullptr);

    int maxLines() const { return m_maxLines; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether putting `text` in place of the selection keeps within the lines, or at
    // least adds none to a text that already holds more.
    bool fits(const QString& text) const;
    void refuse() const;

    int m_maxLines;
};

} // namespace kelvora
