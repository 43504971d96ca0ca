/*
 * A plain-text editor capped at a number of lines: Enter, pasting or dropping text is refused with
 * a message when it would take the text past the cap.
 */
#include "gui/widgets/MemoField.h"

#include "domain/MessageTexts.h"
#include "gui/widgets/Messages.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace kelvora {

namespace {

int lineCount(const QString& text)
{
    return int(text.count(QLatin1Char('\n'))) + 1;
}

} // namespace

MemoField::MemoField(int maxLines, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_maxLines(maxLines)
{
    // Tab leaves the field instead of typing a tab.
    setTabChangesFocus(true);
}

bool MemoField::fits(const QString& text) const
{
    // A selection holds U+2029 where the text has a line break.
    const QString selected =
        textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const int before = lineCount(toPlainText());
    // Lines after the edit are the current lines, minus the breaks inside the selection being
    // replaced, plus the breaks in the inserted text, where CRLF counts once.
    const int after = before - int(selected.count(QLatin1Char('\n'))) +
                      int(QString(text)
                              .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                              .count(QLatin1Char('\n')));
    // An edit that adds no lines always passes, so an over-long text can still shrink: with a cap
    // of 3 and 5 lines, replacing a selection that holds one break gives 4 and is allowed.
    return after <= m_maxLines || after <= before;
}

void MemoField::refuse() const
{
    Messages::inform(Msg::AtingiuLimite + QStringLiteral(" %1 linhas").arg(m_maxLines));
}

void MemoField::keyPressEvent(QKeyEvent* event)
{
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (newLine && !fits(QStringLiteral("\n"))) {
        refuse();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoField::insertFromMimeData(const QMimeData* source)
{
    if (!fits(source->text())) {
        refuse();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace kelvora
