#pragma once

#include "domain/DateText.h"

#include <QLineEdit>

namespace kelvora {

// A date typed as "dd/mm/yyyy": every date field of the program is one. While empty
// it shows no mask; the first key typed brings the mask, so the digits alone make the
// date (01122026 is 01/12/2026), and leaving it (Enter moves on) with only the blank
// mask empties it again, so a date never touched or erased is stored as null. A date
// that does not exist (31/02/2020) is refused as soon as the field is left: "Dado
// INCORRETO !" with the field's name, and the focus comes back.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);
    // The field's name in the refusal; "Data" unless told.
    void setNameInRefusal(const QString& name) { m_name = name; }
    QString nameInRefusal() const { return m_name; }

    void setDate(const QDate& date); // an invalid date empties the field
    bool isBlank() const;            // nothing but the mask
    DateEntry entry() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void settle();
    void refuseImpossibleDate();

    QString m_name = QStringLiteral("Data");
};

} // namespace kelvora
