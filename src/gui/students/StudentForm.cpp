/*
 * Builds the student form from the Fields table. ESTADO becomes a ChoiceBox, columns the schema
 * types as Date become DateFields, and every other column becomes a QLineEdit sized and cased from
 * the schema. Widgets are kept by column in m_texts, m_dates and m_fields, and in Enter order in
 * m_order, whose index always matches Fields. Enter on a field runs accepted() for its column and,
 * only when that passes, moves focus to the next field or to the widget given to setLastStop.
 * showStudent and clear fill the widgets from a record, and student, values and changesFrom read
 * them back for checking, inserting or updating.
 */
#include "gui/students/StudentForm.h"

#include "data/Schema.h"
#include "data/Students.h"
#include "domain/MessageTexts.h"
#include "gui/widgets/ChoiceBox.h"
#include "gui/widgets/DateField.h"
#include "gui/widgets/KeyActions.h"
#include "gui/widgets/Messages.h"
#include "gui/widgets/TextInput.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kelvora {

namespace {

const QString Number = QStringLiteral("MATRICULA");
const QString Sex = QStringLiteral("SEXO");
const QString State = QStringLiteral("ESTADO");
const QString Cep = QStringLiteral("CEP");
const QString Email = QStringLiteral("EMAIL");
// "Identidade" and "CPF" left with only the blanks of an old mask count as empty.
const QString BlankDocument = QStringLiteral("         -  ");

// The fields in Enter order: column, label, and the detail of "Dado INCORRETO !" when
// Enter leaves it empty (none: it may stay empty).
struct FieldRule {
    const char* column;
    const char* label;
    const char* required;
};
// The order here is the Enter order, the layout order and the index into m_order, so build, layOut
// and the Enter handlers all rely on it. Every column must exist in the students table, because
// addText and isDate dereference the looked-up schema column as is.
const FieldRule Fields[] = {
    {"MATRICULA", "Matrícula", nullptr},
    {"NOME", "Nome", "Nome"},
    {"SEXO", "Sexo ( M/F )", "Sexo"},
    {"ENDERECO", "Endereço", "Endereço"},
    {"BAIRRO", "Bairro", "Bairro"},
    {"CIDADE", "Cidade", "Cidade"},
    {"ESTADO", "Estado", "Estado"},
    {"CEP", "CEP", nullptr},
    {"DATA_NASCIMENTO", "Nascido ", nullptr},
    {"IDENTIDADE", "Identidade", nullptr},
    {"CPF", "CPF", nullptr},
    {"TELEFONE", "Telefone Res.", nullptr},
    {"TELEFONECOM", "Telefone Com.", nullptr},
    {"TELEFONE_CELULAR", "Tel.: Celular", nullptr},
    {"RADIO", "Radio", nullptr},
    {"PROFISSAO", "Profissão", nullptr},
    {"RESPONSAVEL", "Responsável", nullptr},
    {"DATA_CADASTRADO", "Cadastrado", nullptr},
    {"SAIDA", "Saída", nullptr},
    {"EMAIL", "E-mail", nullptr},
    {"DATA_MEDICA", "Médica", nullptr},
    {"DATA_FUNCIONAL", "Funcional", nullptr},
};

// How a date field is named when a date that does not exist is refused in it.
const struct {
    const char* column;
    const char* name;
} DateNames[] = {
    {"DATA_NASCIMENTO", "Data de Nascimento"},
    {"DATA_CADASTRADO", "Data de Cadastro"},
    {"SAIDA", "Data de Saída"},
    {"DATA_MEDICA", "Data da Avaliação Médica"},
    {"DATA_FUNCIONAL", "Data da Avaliação Funcional"},
};

// Looks up the students table in the schema on each call; isDate and addText read a column's type
// and length from it.
const Table& students()
{
    return Schema::ownTable(Students::Table);
}

bool isDate(const QString& column)
{
    // The name must be one the schema knows, since the returned column pointer is used directly.
    return students().column(column)->type == ColumnType::Date;
}

QVariant dateValue(const DateEntry& entry)
{
    // An empty DateEntry yields a null QVariant typed as QDate, so an unfilled date field gives a
    // null date value rather than a default QDate.
    return entry.filled ? QVariant(entry.date) : QVariant(QMetaType::fromType<QDate>());
}

void acceptOnly(QLineEdit* edit, const QString& pattern)
{
    // The validator is parented to the edit, so Qt deletes it together with the edit.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

} // namespace

StudentForm::StudentForm(QWidget* parent)
    : QWidget(parent)
{
    build();
}

QLineEdit* StudentForm::addText(const QString& column)
{
    auto* edit = new QLineEdit(this);
    // Max length comes from the schema column's length, so typing cannot exceed what the column
    // holds.
    edit->setMaxLength(students().column(column)->length);
    // EMAIL is the only text field kept in lower case; every other text field is forced to upper
    // case.
    if (column == Email)
        TextInput::forceLowerCase(edit);
    else
        TextInput::forceUpperCase(edit);
    // m_texts holds only line edits; the state box and the date fields are kept elsewhere.
    m_texts.insert(column, edit);
    return edit;
}

void StudentForm::build()
{
    for (const FieldRule& rule : Fields) {
        const QString column = QLatin1String(rule.column);
        QWidget* field = nullptr;
        // ESTADO is tested before the date check, so it always becomes a choice box filled from
        // StudentRules::states().
        if (column == State) {
            m_state = new ChoiceBox(StudentRules::states(), this);
            field = m_state;
        } else if (isDate(column)) {
            auto* date = new DateField(this);
            m_dates.insert(column, date);
            field = date;
        } else {
            field = addText(column);
        }
        field->setObjectName(QStringLiteral("DBEDT") + column);
        m_fields.insert(column, field);
        // Each pass appends exactly one widget, so m_order.at(i) is always the widget for
        // Fields[i].
        m_order << field;
    }
    for (const auto& date : DateNames)
        m_dates.value(QLatin1String(date.column))->setNameInRefusal(QString::fromUtf8(date.name));
    // Matrícula accepts digits only; an empty text still passes because the pattern is starred.
    acceptOnly(m_texts.value(Number), QStringLiteral("\\d*"));
    // Sexo takes at most one character, which must be M, F or a space.
    TextInput::forceUpperCase(m_texts.value(Sex), QStringLiteral("[MF ]?"));
    // Blanks show as underscores. With nothing typed the dash is still in text(), which student()
    // turns into an empty CEP.
    m_texts.value(Cep)->setInputMask(QStringLiteral("00000-000;_"));
    for (const char* column : {"CEP", "IDENTIDADE", "CPF"}) {
        QLineEdit* edit = m_texts.value(QLatin1String(column));
        // Backspace in these fields clears the whole entry instead of deleting one character.
        KeyActions::on(edit, {Qt::Key_Backspace}, [edit] { edit->clear(); });
    }
    layOut();

    for (int i = 0; i < m_order.size(); ++i) {
        const QString column = QLatin1String(Fields[i].column);
        KeyActions::on(m_order.at(i), {Qt::Key_Return}, [this, column, i] {
            // A refused field keeps focus, because accepted() puts focus back on it before
            // returning false.
            if (!accepted(column))
                return;
            // The last field hands focus to m_lastStop when one has been set; if none is set,
            // focus stays where it is.
            if (i + 1 < m_order.size())
                m_order.at(i + 1)->setFocus();
            else if (m_lastStop)
                m_lastStop->setFocus();
        });
    }
}

// Two columns of labelled fields in Enter order, down the first column, then the second.
void StudentForm::layOut()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    // half rounds up. With the 22 fields here it is 11, so fields 0 to 10 fill grid columns 0 and
    // 1, and fields 11 to 21 fill columns 2 and 3.
    const int half = (int(std::size(Fields)) + 1) / 2;
    for (int i = 0; i < int(std::size(Fields)); ++i) {
        // For i = 13, row is 13 % 11 = 2 and pair is 13 / 11 * 2 = 2, so its label goes to grid
        // column 2 and its field to column 3.
        const int row = i % half;
        const int pair = i / half * 2;
        auto* label = new QLabel(QString::fromUtf8(Fields[i].label), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QWidget* field = m_order.at(i);
        // The buddy lets the label's mnemonic move focus to its field.
        label->setBuddy(field);
        grid->addWidget(label, row, pair);
        // Below, a text field gets its max length in average character widths, capped at 30, plus
        // 16 pixels; for example, max length 8 gives 8 widths plus 16.
        grid->addWidget(field, row, pair + 1);
        // Each field as wide as its column, up to the width of a long name.
        if (auto* edit = qobject_cast<QLineEdit*>(field);
            edit && !m_dates.contains(QLatin1String(Fields[i].column)))
            edit->setMinimumWidth(
                edit->fontMetrics().averageCharWidth() * qMin(edit->maxLength(), 30) + 16);
    }
    // Only the field columns 1 and 3 stretch. The empty row after the last row absorbs extra
    // height, so the fields stay packed at the top.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(half, 1);
}

void StudentForm::setLastStop(QWidget* widget)
{
    m_lastStop = widget;
}

bool StudentForm::accepted(const QString& column)
{
    // refuse shows the message, optionally empties the column's line edit, returns focus to the
    // field, and yields false so callers can return it directly. clear is only passed as true for
    // text columns, since it goes through m_texts.
    const auto refuse = [this, column](const QString& text, const QString& detail, bool clear) {
        Messages::inform(text, detail);
        if (clear)
            m_texts.value(column)->clear();
        fieldOf(column)->setFocus();
        return false;
    };
    // Only Matrícula is checked against StudentRules here, and a refused number is wiped.
    if (column == Number && !StudentRules::isAcceptableNumber(number()))
        return refuse(Msg::MatriculaIncorreta, {}, true);
    // The required check reads through student(), so a state box with no choice counts as empty.
    for (const FieldRule& rule : Fields)
        if (rule.required && column == QLatin1String(rule.column) &&
            student().text(column).trimmed().isEmpty())
            return refuse(Msg::DadoIncorreto, QString::fromUtf8(rule.required), false);
    // CEP is checked on the raw masked text of the edit, not on the value student() returns.
    if (column == Cep && !StudentRules::isCompleteCep(m_texts.value(Cep)->text()))
        return refuse(Msg::DadoIncorreto, QStringLiteral("CEP"), false);
    if (column == QLatin1String("IDENTIDADE") || column == QLatin1String("CPF")) {
        const QString text = m_texts.value(column)->text();
        // A space left inside means a partly typed document and is refused. The exact
        // BlankDocument text, an empty text or a text with no spaces all pass.
        if (text != BlankDocument && text.contains(QLatin1Char(' ')))
            return refuse(Msg::DadoIncorreto,
                          column == QLatin1String("CPF") ? column : QStringLiteral("Identidade"),
                          true);
    }
    return true;
}

void StudentForm::showStudent(const QSqlRecord& student)
{
    // Every field is written. A column missing from the record gives an empty text or a null date,
    // which is how clear() empties the form with an empty QSqlRecord.
    for (const FieldRule& rule : Fields) {
        const QString column = QLatin1String(rule.column);
        if (isDate(column))
            setDate(column, student.value(column).toDate());
        else
            setText(column, student.value(column).toString());
    }
}

void StudentForm::clear()
{
    showStudent(QSqlRecord());
}

void StudentForm::setEditable(bool fields, bool number)
{
    for (QWidget* field : m_order)
        field->setEnabled(fields);
    // Applied after the loop, so number overrides fields for Matrícula alone.
    fieldOf(Number)->setEnabled(number);
}

QString StudentForm::number() const
{
    return m_texts.value(Number)->text();
}

void StudentForm::setNumber(const QString& number)
{
    setText(Number, number);
}

void StudentForm::setText(const QString& column, const QString& text)
{
    // ESTADO goes to the choice box. Any other column must be a text column, since m_texts is
    // dereferenced directly.
    if (column == State) {
        m_state->showValue(text);
        return;
    }
    QLineEdit* edit = m_texts.value(column);
    edit->setText(text);
    // An empty mask is typed from its start, not from after the last blank.
    if (text.isEmpty())
        edit->setCursorPosition(0);
}

void StudentForm::setDate(const QString& column, const QDate& date)
{
    // column must be a date column; m_dates is dereferenced directly.
    m_dates.value(column)->setDate(date);
}

StudentRules::Student StudentForm::student() const
{
    // Dates are kept as DateEntry, so whether a date is filled stays separate from the date
    // itself.
    StudentRules::Student student;
    for (const FieldRule& rule : Fields) {
        const QString column = QLatin1String(rule.column);
        // m_dates.value returns null for non-date columns, which sends them on to the text
        // branches.
        if (auto* date = m_dates.value(column))
            student.dates.insert(column, date->entry());
        else if (column == State)
            student.texts.insert(column, m_state->hasChoice() ? m_state->currentText() : QString());
        else
            student.texts.insert(column, m_texts.value(column)->text());
    }
    // The mask's literal alone is no CEP.
    if (student.texts.value(Cep) == QLatin1String("-"))
        student.texts.insert(Cep, QString());
    return student;
}

// Gives one pair per Fields row, in Fields order, including unchanged columns. Dates become a
// QDate or a typed null.
ColumnValues StudentForm::values() const
{
    const StudentRules::Student typed = student();
    ColumnValues values;
    for (const FieldRule& rule : Fields) {
        const QString column = QLatin1String(rule.column);
        values.append({column, isDate(column) ? dateValue(typed.date(column))
                                              : QVariant(typed.text(column))});
    }
    return values;
}

ColumnValues StudentForm::changesFrom(const QSqlRecord& original) const
{
    ColumnValues changes;
    for (const auto& [column, value] : values()) {
        const QVariant before = original.value(column);
        // Dates are compared as QDate, so two nulls match. Other values are compared as strings,
        // so a null CIDADE in the record and an empty Cidade field count as unchanged.
        const bool same = isDate(column) ? before.toDate() == value.toDate()
                                         : before.toString() == value.toString();
        if (!same)
            changes.append({column, value});
    }
    return changes;
}

void StudentForm::focusColumn(const QString& column)
{
    // Focus moves only when fieldOf yields a widget for the column.
    if (QWidget* field = fieldOf(column))
        field->setFocus();
}

} // namespace kelvora
