/*
 * Base dialog that test screens derive from: the constructor makes the body area and the Confirm
 * and Cancel row, and a derived constructor then makes its inputs through the field-kind helpers.
 * Each helper records a FieldBinding in m_bindings, so every field must exist before start() runs.
 * start() checks the age rule, reads the student, rows, row sets and lists, runs the prepare
 * hooks, shows every binding, and may recompute a held result. confirm() rechecks and recomputes,
 * asks beforeWrite(), sets MATRICULA and USUARIO, and writes the rows. The writing goes through
 * Companion::recordAssessment for a new stamped assessment, or in its own Transaction otherwise.
 */
#include "gui/assessment/TestScreen.h"

#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Schema.h"
#include "domain/MessageTexts.h"
#include "gui/app/MainWindow.h"
#include "gui/widgets/ChoiceBox.h"
#include "gui/widgets/CommandButton.h"
#include "gui/widgets/DateField.h"
#include "gui/widgets/KeyActions.h"
#include "gui/widgets/MemoField.h"
#include "gui/widgets/Messages.h"
#include "gui/widgets/NumberFields.h"
#include "gui/widgets/TextInput.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// The header table and the two key columns every result and header row starts with.
const QString Avaliacao = QStringLiteral("Avaliacao");
const QString Matricula = QStringLiteral("MATRICULA");
const QString DataExame = QStringLiteral("DATAEXAME");

// A column the schema does not describe, or one whose length is not positive, gets 32767, the
// default maximum length of QLineEdit.
int lengthOf(const RowEdit& row, const QString& column)
{
    const Column* described = Schema::ownTable(row.table()).column(column);
    return described && described->length > 0 ? described->length : 32767;
}

// The validator is owned by `parent`, the field it filters, and accepts input only when the whole
// text matches the pattern.
QValidator* onlyMatching(const char* pattern, QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), parent);
}

} // namespace

// The context is kept by reference and must outlive the screen. m_failureDetail is initialised
// after m_table, which it reads, so their declaration order must stay. m_row is made even without
// a result table but is then never started or written.
TestScreen::TestScreen(MainWindow& window, Companion& companion, const AssessmentContext& context,
                       const char* objectName, const QString& caption, QString resultTable)
    : QDialog(&window)
    , m_window(window)
    , m_companion(companion)
    , m_context(context)
    , m_reads(window.ownConnection(), companion)
    , m_table(std::move(resultTable))
    , m_failureDetail(m_table.isEmpty() ? Avaliacao : m_table)
    , m_body(new QWidget(this))
    , m_row(new RowEdit(m_table, this))
    , m_header(new RowEdit(Avaliacao, this))
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_body);
    m_commands = new QHBoxLayout;
    // The stretch comes first, so the buttons sit at the right.
    m_commands->addStretch();
    m_confirm = commandButton(this, "BBNCONFIRMA", QStringLiteral("Confirma"),
                              QStyle::SP_DialogApplyButton);
    m_cancel =
        commandButton(this, "BBNCANCELA", QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton);
    // With auto-default off, Return pressed in a field does not press Confirm or Cancel; Enter is
    // handled by onEnter() instead.
    m_confirm->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    m_commands->addWidget(m_confirm);
    m_commands->addWidget(m_cancel);
    layout->addLayout(m_commands);
    connect(m_confirm, &QPushButton::clicked, this, &TestScreen::confirm);
    // Cancel rejects at once and writes nothing.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TestScreen::~TestScreen() = default;

bool TestScreen::start()
{
    // The age rule is checked before anything is read; a refusal there reads nothing.
    if (!admitsAge() || !readRows())
        return false;
    // Fields are filled before rowShown(), so the hook sees the row in them.
    showRows();
    rowShown();
    if (holdsResult())
        showHeldResult();
    // showHeldResult() calls calculate() by default, and a data error there rejects the dialog and
    // sets m_closed.
    if (m_closed)
        return false;
    QWidget* first = m_firstField;
    // Without a named first field, the focus goes to the first bound widget in creation order.
    if (!first && !m_bindings.isEmpty())
        first = m_bindings.first()->widget();
    if (first)
        first->setFocus();
    return true;
}

void TestScreen::run()
{
    // The dialog is shown only when start() succeeded.
    if (start())
        exec();
}

bool TestScreen::admitsAge() const
{
    const std::optional<assessment::AgeRule> rule = ageRule();
    // There is no message when the test has no age rule or the rule admits the age. A hard rule
    // only informs and stops; any other rule lets the user's answer decide.
    if (!rule || rule->admits(m_context.age))
        return true;
    if (rule->kind == assessment::AgeRule::Kind::Hard) {
        Messages::inform(Msg::IdadeNaoConsiderada, rule->detail());
        return false;
    }
    return Messages::ask(Msg::IdadeNaoConsiderada, rule->detail());
}

std::optional<QSqlRecord> TestScreen::readRow(const QString& table, const QString& columns,
                                              bool byDate) const
{
    const QString date = Schema::dateColumn(table);
    QVariantList params{m_context.number};
    // Column list and table name go into the SQL text, the table through Schema::identifier. The
    // student number and dates are bound parameters.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE MATRICULA = ?")
                      .arg(columns, Schema::identifier(table));
    if (byDate) {
        // The day as a range: a date kept with a time of day still belongs to its day.
        sql += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(date);
        // For exam day D the range is D at midnight up to, but not including, D+1 at midnight.
        params << m_context.examDate << m_context.examDate.addDays(1);
    }
    QSqlQuery query =
        m_window.ownConnection().select(table, sql + QStringLiteral(" ORDER BY ID"), params);
    return firstRecord(query, table);
}

bool TestScreen::readRows()
{
    try {
        // The student is looked up first; any DataError there is reported as failing to open
        // `Alunos`.
        m_companion.student(m_context.number);
    } catch (const DataError&) {
        Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Alunos"));
        return false;
    }
    try {
        if (!m_table.isEmpty())
            m_row->start(
                readRow(m_table, QStringLiteral("*"), rowFinding() == RowFinding::StudentAndDate),
                {{Matricula, m_context.number}, {Schema::dateColumn(m_table), m_context.examDate}});
        m_header->start(readRow(Avaliacao, QStringLiteral("*"), true),
                        {{Matricula, m_context.number}, {DataExame, m_context.examDate}});
        // Row sets added after start() are never read here, so they must be added in the derived
        // constructor.
        for (const std::unique_ptr<RowSet>& set : m_rowSets)
            set->read(m_window.ownConnection(), m_context.number, m_context.examDate);
        openReferenceTables();
        // The read lists are filled after openReferenceTables(). prepareRow() runs last, so it
        // sees the header, the row sets and the lists.
        for (const auto& [binding, read] : std::as_const(m_readLists))
            binding->setChoices(read());
        if (m_header->isNew())
            prepareHeader();
        prepareRow();
    } catch (const DataError& error) {
        // Any DataError in the block above is shown and stops the opening.
        Messages::showDataError(error);
        return false;
    }
    return true;
}

void TestScreen::showRows()
{
    for (FieldBinding* binding : std::as_const(m_bindings))
        binding->show();
}

QPushButton* TestScreen::addCommand(const char* objectName, const QString& hint,
                                    QStyle::StandardPixmap icon)
{
    QPushButton* button = commandButton(this, objectName, QString(), icon);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    // With [stretch, Confirm, Cancel] the count is 3, so the button goes in at 1, after the
    // stretch and earlier commands and before Confirm.
    m_commands->insertWidget(m_commands->count() - 2, button);
    return button;
}

template <typename Binding, typename... Args>
Binding* TestScreen::bind(RowEdit* target, QWidget* widget, const char* objectName,
                          const QString& column, Args&&... args)
{
    widget->setObjectName(QLatin1String(objectName));
    // Without a target the binding goes to row(), which is the header row when the test has no
    // result table.
    auto* binding = new Binding(target ? *target : row(), column, std::forward<Args>(args)...);
    m_bindings << binding;
    return binding;
}

QLineEdit* TestScreen::textField(const char* objectName, const QString& column, RowEdit* target)
{
    auto* field = new QLineEdit(m_body);
    // The length is taken from the row the field is bound to, result or header.
    field->setMaxLength(lengthOf(target ? *target : row(), column));
    TextInput::forceUpperCase(field);
    bind<LineBinding>(target, field, objectName, column, field);
    return field;
}

QLineEdit* TestScreen::wholeNumberField(const char* objectName, const QString& column,
                                        const WholeNumber& rule, RowEdit* target)
{
    auto* field = new QLineEdit(m_body);
    field->setMaxLength(rule.maxLength);
    // With blanks admitted the validator lets "1 2" through, but LineBinding stores null for it on
    // an integer column.
    field->setValidator(onlyMatching(rule.blank ? "[0-9 ]*" : "[0-9]*", field));
    bind<LineBinding>(target, field, objectName, column, field, rule.required, rule.maximum);
    return field;
}

QLineEdit* TestScreen::measureField(const char* objectName, const QString& column, RowEdit* target)
{
    auto* field = new MeasureField(m_body);
    // Passing true makes Enter refuse the measure when empty.
    bind<LineBinding>(target, field, objectName, column, field, true);
    return field;
}

QLineEdit* TestScreen::pressureField(const char* objectName, const QString& column, RowEdit* target)
{
    auto* field = new QLineEdit(m_body);
    field->setMaxLength(lengthOf(target ? *target : row(), column));
    // The stored value follows the column's type, so "120/80" is kept as typed only in a text
    // column.
    field->setValidator(onlyMatching("[0-9/]*", field));
    bind<LineBinding>(target, field, objectName, column, field);
    return field;
}

DateField* TestScreen::dateField(const char* objectName, const QString& column,
                                 const QString& refusalDetail, RowEdit* target)
{
    auto* field = new DateField(m_body);
    bind<DateBinding>(target, field, objectName, column, field, refusalDetail);
    return field;
}

QCheckBox* TestScreen::flagField(const char* objectName, const QString& column,
                                 const QString& caption, RowEdit* target)
{
    auto* box = new QCheckBox(caption, m_body);
    bind<FlagBinding>(target, box, objectName, column, box);
    return box;
}

ChoiceBox* TestScreen::listField(const char* objectName, const QString& column,
                                 const QVector<Choice>& choices, RowEdit* target)
{
    auto* box = new ChoiceBox({}, m_body);
    bind<ChoiceBinding>(target, box, objectName, column, box, choices);
    return box;
}

ChoiceBox* TestScreen::listField(const char* objectName, const QString& column,
                                 std::function<QVector<Choice>()> read, RowEdit* target)
{
    auto* box = new ChoiceBox({}, m_body);
    // The list starts empty; readRows() fills it through m_readLists when the screen opens.
    auto* binding = bind<ChoiceBinding>(target, box, objectName, column, box, QVector<Choice>());
    m_readLists.append({binding, std::move(read)});
    return box;
}

ChoiceBox* TestScreen::listField(const char* objectName, const QString& column,
                                 const QStringList& choices, RowEdit* target)
{
    QVector<Choice> same;
    // Each choice shows and stores the same text.
    for (const QString& choice : choices)
        same.append({choice, choice});
    return listField(objectName, column, same, target);
}

ChoiceBox* TestScreen::choiceList(const char* objectName, const QStringList& choices)
{
    // This list gets no binding, so Enter runs no field check for it, fieldTexts() leaves it out,
    // and confirmation stores nothing from it.
    auto* box = new ChoiceBox(choices, m_body);
    box->setObjectName(QLatin1String(objectName));
    return box;
}

QButtonGroup* TestScreen::optionGroup(const QString& column, const QStringList& captions,
                                      QVariantList values, RowEdit* target)
{
    if (values.isEmpty())
        for (int option = 1; option <= captions.size(); ++option)
            values << QString::number(option);
    auto* group = new QButtonGroup(m_body);
    // Ids 0 to n-1 are the indices into values that OptionBinding uses; the buttons are made on
    // the body and not laid out.
    for (int id = 0; id < captions.size(); ++id)
        group->addButton(new QRadioButton(captions.at(id), m_body), id);
    // The binding is made directly rather than through bind(), since a group has no object name to
    // set.
    m_bindings << new OptionBinding(target ? *target : row(), column, group, std::move(values));
    return group;
}

QGroupBox* TestScreen::optionBox(const char* objectName, const QString& title,
                                 const QString& column, const QStringList& captions,
                                 QVariantList values, RowEdit* target)
{
    auto* box = new QGroupBox(title, m_body);
    box->setObjectName(QLatin1String(objectName));
    auto* options = new QVBoxLayout(box);
    // Adding each button to the box's layout moves it from the body into the box.
    for (QAbstractButton* option :
         optionGroup(column, captions, std::move(values), target)->buttons())
        options->addWidget(option);
    return box;
}

MemoField* TestScreen::memoField(const char* objectName, const QString& column, int maxLines,
                                 RowEdit* target)
{
    auto* memo = new MemoField(maxLines, m_body);
    bind<MemoBinding>(target, memo, objectName, column, memo);
    return memo;
}

assessment::FieldTexts TestScreen::fieldTexts() const
{
    assessment::FieldTexts texts;
    // Every stored value is written first as shown text.
    const RowValues& values = row().values();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        texts.insert(it.key(), shownValue(it.value()));
    // What a field holds counts as typed, also a text that is no number yet ("80,").
    for (const FieldBinding* binding : m_bindings)
        if (&binding->row() == &row())
            if (const std::optional<QString> typed = binding->typedText())
                texts.insert(binding->column(), *typed);
    return texts;
}

QWidget* TestScreen::fieldOf(const QString& column) const
{
    for (const FieldBinding* binding : m_bindings)
        if (&binding->row() == &row() && binding->column() == column.toUpper())
            return binding->widget();
    return nullptr;
}

FieldBinding* TestScreen::bindingOf(QWidget* widget) const
{
    for (FieldBinding* binding : m_bindings)
        if (binding->widget() == widget)
            return binding;
    return nullptr;
}

void TestScreen::whenChanged(const QStringList& columns, std::function<void()> changed,
                             RowEdit* target)
{
    QStringList watched;
    // Names are upper-cased once, as the row reports them. The connection lasts as long as the
    // screen, its context object.
    for (const QString& column : columns)
        watched << column.toUpper();
    connect(target ? target : &row(), &RowEdit::changed, this,
            [watched, changed = std::move(changed)](const QString& column) {
                if (watched.contains(column))
                    changed();
            });
}

void TestScreen::onEnter(QWidget* field, std::function<QWidget*()> next)
{
    // Only Qt::Key_Return is bound; the keypad's Enter is a different key.
    KeyActions::on(field, {Qt::Key_Return}, [this, field, next = std::move(next)] {
        // A refused check returns before next() is called, so an action given through
        // whenEntered() does not run either.
        if (FieldBinding* binding = bindingOf(field); binding && !binding->acceptsEnter())
            return;
        if (QWidget* target = next())
            target->setFocus();
    });
}

void TestScreen::enterMovesAlong(const QList<QWidget*>& order)
{
    // The last widget of `order` gets no handler here; an order of fewer than two widgets binds
    // nothing.
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order.at(i + 1);
        onEnter(order.at(i), [next] { return next; });
    }
}

void TestScreen::whenEntered(QWidget* field, std::function<void()> action)
{
    onEnter(field, [action = std::move(action)]() -> QWidget* {
        action();
        return nullptr;
    });
}

RowSet& TestScreen::addRowSet(const QString& table)
{
    // Each set is held by unique_ptr, so the returned reference stays valid as more sets are
    // added.
    m_rowSets.push_back(std::make_unique<RowSet>(table));
    return *m_rowSets.back();
}

void TestScreen::refuse(const assessment::Refused& refused)
{
    Messages::inform(refused.message(), refused.detail());
    // When no field on the result row is bound to the refused column, the message is shown and the
    // focus stays.
    if (QWidget* field = fieldOf(refused.field()))
        field->setFocus();
}

void TestScreen::showComputeFailure(const DataError& error)
{
    Messages::showDataError(error);
}

bool TestScreen::calculate()
{
    try {
        compute();
    } catch (const assessment::Refused& refused) {
        // A refusal leaves m_computed as it was.
        refuse(refused);
        return false;
    } catch (const DataError& error) {
        // Nothing computed can be trusted now; the screen closes without writing.
        showComputeFailure(error);
        // m_closed tells start() the screen was closed while opening.
        m_closed = true;
        reject();
        return false;
    }
    // After the first successful computation, every confirmation computes again.
    m_computed = true;
    return true;
}

void TestScreen::confirm()
{
    // Results are stored only as computed from what the fields hold now: an input
    // changed after the last computation is computed again, or refused.
    if (m_computed && !calculate())
        return;
    for (FieldBinding* binding : std::as_const(m_bindings))
        if (!binding->holdsStorableValue())
            return;
    switch (beforeWrite()) {
    case WriteDecision::Stay:
        return;
    case WriteDecision::Discard:
        reject();
        return;
    case WriteDecision::Write:
        break;
    }
    // MATRICULA is set on the result row only; the header row keeps the value it started with.
    if (!m_table.isEmpty())
        setValue(Matricula, m_context.number);
    completeRows();
    // The user's code is always put on the header row.
    setHeaderValue(QStringLiteral("USUARIO"), m_window.userCode());
    try {
        const std::optional<AssessmentDate> stamp = stampedDate();
        if (m_context.recordsNewAssessment() && stamp) {
            // writeRows() is handed to recordAssessment() as a callback. The own Transaction is
            // used only when there is no new assessment to record or no stamped date.
            m_companion.recordAssessment(*stamp, m_context.number, m_context.examDate,
                                         [this] { writeRows(); });
        } else {
            Transaction transaction(m_window.ownConnection(), m_failureDetail);
            writeRows();
            // Commit is reached only after every write succeeded.
            transaction.commit();
        }
    } catch (const RowHeld& held) {
        // Another station recorded this assessment meanwhile; its rows stay as they are.
        Messages::showDataError(held);
        reject();
        return;
    } catch (const DataError&) {
        Messages::inform(Msg::GravandoNaTabela, m_failureDetail);
        reject();
        return;
    }
    // The dialog is accepted only after the writes succeeded.
    accept();
}

void TestScreen::writeRows()
{
    Connection& own = m_window.ownConnection();
    // The result row and the row sets are written before the header row.
    if (!m_table.isEmpty())
        m_row->write(own);
    for (const std::unique_ptr<RowSet>& set : m_rowSets)
        set->replace(own, m_context.number, m_context.examDate);
    m_header->write(own);
}

} // namespace kelvora
