/*
 * Keeps each widget and one column of a RowEdit in step both ways. A binding listens to the row's
 * changed signal and redraws its widget through show() when its own column changes. The widget's
 * user-edit signal turns the widget's state into a QVariant and hands it to store(). Line bindings
 * convert by the column's schema type, dates give a date or null, flags give 1 or 0, and choices
 * and options give a listed value. store() raises m_storing around the row update so that the
 * change coming back does not redraw the widget being typed in.
 */
#include "gui/assessment/FieldBindings.h"

#include "data/RowEdit.h"
#include "data/Schema.h"
#include "data/StoredDay.h"
#include "domain/Decimal.h"
#include "domain/MessageTexts.h"
#include "gui/widgets/ChoiceBox.h"
#include "gui/widgets/DateField.h"
#include "gui/widgets/MemoField.h"
#include "gui/widgets/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

namespace kelvora {

namespace {

// The column's type comes from the schema of the row's own table. A column the schema does not
// describe counts as text, so its typed value is stored unconverted.
ColumnType typeOf(const RowEdit& row, const QString& column)
{
    const Column* described = Schema::ownTable(row.table()).column(column);
    return described ? described->type : ColumnType::Text;
}

} // namespace

QString shownValue(const QVariant& value)
{
    // Null shows as empty text, never as "0".
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // The real is first written with at most 12 significant digits, which drops the tail of
        // binary rounding (13.619999999999999 gives "13.62"). Decimal then gives its shown form;
        // text Decimal cannot parse shows empty.
        const auto decimal = Decimal::parse(QString::number(value.toDouble(), 'g', 12));
        return decimal ? decimal->toText() : QString();
    }
    return value.toString();
}

// The binding is a child of its widget and is destroyed with it. The column name is kept
// upper-case, and the changed signal's name is compared with it exactly.
FieldBinding::FieldBinding(RowEdit& row, QString column, QWidget* widget)
    : QObject(widget)
    , m_row(row)
    , m_column(column.toUpper())
    , m_widget(widget)
{
    connect(&row, &RowEdit::changed, this, [this](const QString& changed) {
        // Another binding on the same column is redrawn; only the binding that is storing skips
        // it.
        if (changed == m_column && !m_storing)
            show();
    });
}

void FieldBinding::store(const QVariant& value)
{
    // If the row emits changed from inside setValue, the lambda sees m_storing and skips show(),
    // so partly typed text such as "80," and the cursor stay as typed.
    m_storing = true;
    m_row.setValue(m_column, value);
    m_storing = false;
}

QVariant FieldBinding::value() const
{
    return m_row.value(m_column);
}

LineBinding::LineBinding(RowEdit& row, const QString& column, QLineEdit* field, bool required,
                         std::optional<int> maximum)
    : FieldBinding(row, column, field)
    , m_field(field)
    , m_required(required)
    , m_maximum(maximum)
{
    // textEdited fires only for user edits, not for setText() in show(), so showing a value never
    // stores it back.
    connect(field, &QLineEdit::textEdited, this,
            [this](const QString& text) { store(valueOf(text)); });
}

// The typed text as the column keeps it; text that is no value of the column (a number
// still being typed, "80,") keeps what it reads as, or nothing.
QVariant LineBinding::valueOf(const QString& text) const
{
    const QString trimmed = text.trimmed();
    // Blank or whitespace-only text stores null, never an empty string or a zero.
    if (trimmed.isEmpty())
        return {};
    switch (typeOf(row(), column())) {
    case ColumnType::Real: {
        const std::optional<Decimal> number = Decimal::parse(trimmed);
        return number ? QVariant(number->toDouble()) : QVariant();
    }
    case ColumnType::SmallInt:
    case ColumnType::Integer: {
        bool whole = false;
        // trimmed() only removes blanks at the ends: "1 2", which a whole-number field that admits
        // blanks lets through, fails toInt and stores null.
        const int number = trimmed.toInt(&whole);
        return whole ? QVariant(number) : QVariant();
    }
    default:
        // The untrimmed text is returned here, so a text column keeps leading and trailing blanks
        // as typed.
        return text;
    }
}

void LineBinding::show()
{
    m_field->setText(shownValue(value()));
}

std::optional<QString> LineBinding::typedText() const
{
    // The raw text is returned even when valueOf stored null for it.
    return m_field->text();
}

bool LineBinding::acceptsEnter()
{
    if (m_required && m_field->text().isEmpty()) {
        Messages::inform(Msg::DadoIncorreto, Msg::Valor);
        m_field->setFocus();
        return false;
    }
    bool whole = false;
    const int number = m_field->text().trimmed().toInt(&whole);
    // Example with maximum 300 and text "450": the message ends "300!", the field becomes "300",
    // and 300 is stored. The store call is needed because setText emits no textEdited. Text that
    // is not a whole number skips the cap, and the result is still true, so the focus moves on.
    if (m_maximum && whole && number > *m_maximum) {
        Messages::inform(Msg::ValorMaximo + QStringLiteral("%1!").arg(*m_maximum));
        m_field->setText(QString::number(*m_maximum));
        store(valueOf(m_field->text()));
    }
    return true;
}

DateBinding::DateBinding(RowEdit& row, const QString& column, DateField* field,
                         QString refusalDetail)
    : FieldBinding(row, column, field)
    , m_field(field)
    , m_refusalDetail(std::move(refusalDetail))
{
    // Connecting both signals makes the row follow each keystroke and also the text as it stands
    // when editing ends.
    connect(field, &QLineEdit::textEdited, this, &DateBinding::take);
    connect(field, &QLineEdit::editingFinished, this, &DateBinding::take);
}

// A date typed whole goes into the row; an emptied field empties it; text that is no
// date yet leaves the row as it was, and is refused on Enter and on confirmation.
void DateBinding::take()
{
    const DateEntry entry = m_field->entry();
    if (!entry.filled)
        store(QVariant());
    else if (entry.date.isValid())
        store(entry.date);
}

void DateBinding::show()
{
    // When storedDay gives nothing, an invalid QDate is passed to the field.
    m_field->setDate(storedDay(value()).value_or(QDate()));
}

bool DateBinding::acceptsEnter()
{
    // Enter and confirmation run the same check.
    return holdsStorableValue();
}

bool DateBinding::holdsStorableValue()
{
    const DateEntry entry = m_field->entry();
    // Only a field that is filled but holds no valid date is refused. selectAll() lets retyping
    // replace the bad text.
    if (!entry.filled || entry.date.isValid())
        return true;
    Messages::inform(Msg::DadoIncorreto, m_refusalDetail);
    m_field->selectAll();
    m_field->setFocus();
    return false;
}

FlagBinding::FlagBinding(RowEdit& row, const QString& column, QCheckBox* box)
    : FieldBinding(row, column, box)
    , m_box(box)
{
    // Flag columns are small integers on every server.
    connect(box, &QCheckBox::clicked, this, [this](bool checked) { store(checked ? 1 : 0); });
}

void FlagBinding::show()
{
    // toBool() gives false for null, so a null flag shows unchecked.
    m_box->setChecked(value().toBool());
}

ChoiceBinding::ChoiceBinding(RowEdit& row, const QString& column, ChoiceBox* box,
                             QVector<Choice> choices)
    : FieldBinding(row, column, box)
    , m_box(box)
{
    setChoices(std::move(choices));
    // activated fires only on a user's choice, not on setCurrentIndex() in show(). The index
    // matches m_choices because setChoices() adds the items in the same order.
    connect(box, &QComboBox::activated, this,
            [this](int index) { store(m_choices.at(index).stored); });
}

void ChoiceBinding::setChoices(QVector<Choice> choices)
{
    m_choices = std::move(choices);
    // Clearing first keeps item i of the box matching m_choices[i].
    m_box->clear();
    for (const Choice& choice : std::as_const(m_choices))
        m_box->addItem(choice.shown);
}

void ChoiceBinding::show()
{
    const QVariant stored = value();
    for (int i = 0; i < m_choices.size(); ++i) {
        // How stored values compare is left to the row for this column. A null value matches no
        // choice, not even a null one.
        if (!stored.isNull() && row().sameValue(column(), m_choices.at(i).stored, stored)) {
            m_box->setCurrentIndex(i);
            return;
        }
    }
    // A value of no choice (written by an older program) is shown as it is.
    m_box->showValue(shownValue(stored));
}

// The first button of the group is the binding's widget and QObject parent; button ids are indices
// into values.
OptionBinding::OptionBinding(RowEdit& row, const QString& column, QButtonGroup* group,
                             QVariantList values)
    : FieldBinding(row, column, group->buttons().value(0))
    , m_group(group)
    , m_values(std::move(values))
{
    // The id given at addButton() is the index into m_values.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { store(m_values.at(id)); });
}

void OptionBinding::show()
{
    const QVariant stored = value();
    for (int id = 0; id < m_values.size(); ++id) {
        if (!stored.isNull() && row().sameValue(column(), m_values.at(id), stored)) {
            // Checking one button of an exclusive group unchecks the others.
            m_group->button(id)->setChecked(true);
            return;
        }
    }
    // An exclusive group keeps one button checked; none is, while nothing is chosen.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
}

MemoBinding::MemoBinding(RowEdit& row, const QString& column, MemoField* memo)
    : FieldBinding(row, column, memo)
    , m_memo(memo)
{
    // textChanged also fires for setPlainText() in show(), so m_showing keeps a redraw from
    // storing back. An empty memo stores null.
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            store(m_memo->toPlainText().isEmpty() ? QVariant() : QVariant(m_memo->toPlainText()));
    });
}

void MemoBinding::show()
{
    m_showing = true;
    m_memo->setPlainText(value().toString());
    m_showing = false;
}

} // namespace kelvora
