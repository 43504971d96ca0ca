/*
 * Lists the students in a searchable grid with a photo, lets the user choose one, and then runs
 * one command on that student: include, change, delete or view assessments. choose() unlocks the
 * commands. Each editing command calls enterMode(), which swaps the choosing area for the student
 * panel and disables every command. The command then fills the date combo. offerTests() enables
 * only the test buttons that the Moxcvar settings and the two releases allow. Test and protocol
 * screens are built from the shared m_context, so it must be complete before a test button is
 * enabled. backToChoosing() and clear() undo all of this. open() runs once, on the first show, and
 * must succeed before any other step.
 */
#include "gui/assessment/AssessmentHub.h"

#include "data/AssessmentPurge.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/StoredDay.h"
#include "data/Users.h"
#include "domain/Age.h"
#include "domain/assessment/AssessmentSettings.h"
#include "domain/Clock.h"
#include "domain/DateText.h"
#include "domain/MessageTexts.h"
#include "domain/YesNo.h"
#include "gui/app/Artwork.h"
#include "gui/app/MainWindow.h"
#include "gui/assessment/ProtocolChooser.h"
#include "gui/assessment/StudentPanel.h"
#include "gui/assessment/TestScreen.h"
#include "gui/assessment/TestScreens.h"
#include "gui/bodycomp/ProtocolScreens.h"
#include "gui/reports/ReportSelectionDialog.h"
#include "gui/training/TrainingSheetDialog.h"
#include "gui/widgets/ChildWindow.h"
#include "gui/widgets/ChoiceGrid.h"
#include "gui/widgets/CommandButton.h"
#include "gui/widgets/JpegPicture.h"
#include "gui/widgets/KeyActions.h"
#include "gui/widgets/Messages.h"
#include "gui/widgets/SearchPanel.h"
#include "gui/widgets/StudentListModel.h"
#include "gui/widgets/ToolButtons.h"
#include "gui/widgets/WaitCursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

const QString Choosing = QStringLiteral("Dados Clínicos");
// The window title also serves as state: otherStudent() compares the title with this caption to
// skip the print offer after a deletion, so the same constant must be used where the title is set
// and where it is compared.
const QString Deleting = QStringLiteral("EXCLUSÃO DE DADOS CLINICOS");
const QString Viewing = QStringLiteral("Visualizar Avaliação");

} // namespace

// Reads no data here; open() does that on the first show. Until then the grid is empty and every
// test button is disabled.
AssessmentHub::AssessmentHub(MainWindow& window, QWidget* parent)
    : QWidget(parent)
    , m_window(window)
    , m_companion(Companion::fromSettings(window.ownConnection(), window.brandelConnection(),
                                          window.activeStudentsSetting()))
    , m_model(new StudentListModel(m_companion, this))
    , m_search(new SearchPanel(this))
    , m_grid(new QTableView(this))
    , m_photo(new QLabel(this))
    , m_fixed(new StudentPanel(this))
{
    setObjectName(QStringLiteral("TFRMCLINICO"));
    setWindowTitle(Choosing);
    m_grid->setObjectName(QStringLiteral("DBGAVALIACAO"));
    m_grid->setModel(m_model);
    makeChoiceGrid(m_grid);
    m_photo->setObjectName(QStringLiteral("IMGFOTO"));
    m_photo->setFixedSize(150, 180);
    m_photo->setFrameShape(QFrame::StyledPanel);
    m_photo->setAlignment(Qt::AlignCenter);

    m_clear = commandButton(this, "BBNCANCELAMATRICULA", QStringLiteral("Limpa"),
                            QStyle::SP_DialogResetButton);
    m_clear->setAutoDefault(false);
    // The search panel's own BBNCANCELAP button is hidden; the Limpa button beside the panel is
    // the reset this screen offers.
    m_search->findChild<QPushButton*>(QStringLiteral("BBNCANCELAP"))->hide();
    m_search->show();
    auto* searchGroup = new QGroupBox(QStringLiteral(" Consulta "), this);
    auto* searchRow = new QHBoxLayout(searchGroup);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_clear);

    // The search group, grid and photo share one container, so showChoosing() can swap all three
    // with the student panel in a single call.
    m_choosing = new QWidget(this);
    auto* choosing = new QGridLayout(m_choosing);
    choosing->setContentsMargins(0, 0, 0, 0);
    choosing->addWidget(searchGroup, 0, 0, 1, 2);
    choosing->addWidget(m_grid, 1, 0);
    choosing->addWidget(m_photo, 1, 1, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar());
    layout->addWidget(m_choosing, 1);
    m_fixed->hide();
    layout->addWidget(m_fixed);
    m_protocols = new ProtocolChooser(this);
    m_protocols->hide();
    layout->addWidget(m_protocols);
    layout->addStretch();

    connect(m_search, &SearchPanel::textChanged, this, &AssessmentHub::searchTyped);
    connect(m_search, &SearchPanel::entered, this, &AssessmentHub::searchEntered);
    // Reloads the students in the new order and selects the first row. A read failure is reported,
    // but chooseRow(0) still runs and does nothing if the model is empty.
    connect(m_search, &SearchPanel::modeChanged, this, [this](SearchPanel::Mode mode) {
        try {
            m_model->reload(mode == SearchPanel::Mode::Name ? Companion::Order::ByName
                                                            : Companion::Order::ByNumber);
        } catch (const DataError& error) {
            Messages::showDataError(error);
        }
        chooseRow(0);
    });
    connect(m_fixed->confirmButton(), &QPushButton::clicked, this, &AssessmentHub::confirmDeletion);
    connect(m_fixed->otherStudentButton(), &QPushButton::clicked, this,
            &AssessmentHub::otherStudent);
    connect(m_protocols, &ProtocolChooser::chosen, this, &AssessmentHub::openProtocol);
    connect(m_clear, &QPushButton::clicked, this, &AssessmentHub::clear);
    // Double-click and Return on the grid share the same rule (an empty table informs, otherwise
    // the row's student is chosen), so a change to one belongs in the other.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_model->rowCount() == 0)
            Messages::inform(Msg::TabelaVazia, QStringLiteral("Alunos"));
        else
            choose(m_model->numberAt(index.row()));
    });
    KeyActions::on(m_grid, {Qt::Key_Return}, [this] {
        if (m_model->rowCount() == 0)
            Messages::inform(Msg::TabelaVazia, QStringLiteral("Alunos"));
        else
            choose(m_model->numberAt(m_grid->currentIndex().row()));
    });
    // Bound grids ignore these keys: nothing is inserted or deleted from here.
    KeyActions::on(m_grid, {Qt::Key_Insert}, [] {});
    // Moving through the grid previews each student's photo before anyone is chosen.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showPhoto(m_model->numberAt(current.row())); });
}

AssessmentHub::~AssessmentHub() = default;

// Builds two rows. The first holds the command buttons, driven by a table of member-function
// pointers. The second holds the exam date, the Corvun button, one button per hub test and the
// body composition button.
QWidget* AssessmentHub::toolBar()
{
    auto* bar = new QWidget(this);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    const struct {
        const char* caption;
        const char* name;
        QStyle::StandardPixmap icon;
        // A null command means the button is connected by hand after the loop.
        void (AssessmentHub::*command)();
    } tools[] = {
        {"Incluir", "SBINCLUIR", QStyle::SP_FileIcon, &AssessmentHub::include},
        {"Alterar", "SBALTERAR", QStyle::SP_FileDialogDetailedView, &AssessmentHub::change},
        {"Excluir", "SBEXCLUIR", QStyle::SP_TrashIcon, &AssessmentHub::remove},
        {"Visualização de Avaliações", "SBCONSULTAR", QStyle::SP_FileDialogContentsView,
         &AssessmentHub::viewAssessments},
        {"Sair", "SBSAIR", QStyle::SP_DialogCloseButton, nullptr},
    };
    // m_tools keeps the five command buttons in table order; enterMode(), backToChoosing() and
    // confirmDeletion() switch them together.
    for (const auto& entry : tools) {
        QToolButton* button =
            ToolButtons::add(row, QString::fromUtf8(entry.caption), entry.name, entry.icon);
        if (entry.command)
            connect(button, &QToolButton::clicked, this, entry.command);
        m_tools << button;
    }
    // Sair closes the screen through closeChildScreen(), which a plain member-function pointer in
    // the table cannot express.
    connect(tool("SBSAIR"), &QToolButton::clicked, this, [this] { closeChildScreen(this); });
    row->addStretch();
    // The second row: the assessment's date and what opens for it.
    row = new QHBoxLayout;
    rows->addLayout(row);

    m_datesLabel = new QLabel(QStringLiteral("Data do Exame"), bar);
    m_dates = new QComboBox(bar);
    m_dates->setObjectName(QStringLiteral("CBDATAEXAME"));
    m_dates->setMinimumWidth(110);
    // Stays disabled until change() or remove() has listed dates; include() fills one date but
    // leaves the combo disabled.
    m_dates->setEnabled(false);
    row->addWidget(m_datesLabel);
    row->addWidget(m_dates);
    // activated is emitted only for a user's choice, so filling the combo in code never triggers
    // dateChosen().
    connect(m_dates, &QComboBox::activated, this, &AssessmentHub::dateChosen);
    KeyActions::on(m_dates, {Qt::Key_Return}, [this] {
        if (m_dates->count() > 0)
            dateChosen();
    });

    // tool("BBNTRAINER") finds this button again by name to enable and disable it.
    QToolButton* corvun = ToolButtons::add(row, QString(), "BBNTRAINER", QStyle::SP_DriveNetIcon);
    corvun->setToolTip(QStringLiteral("Corvun"));
    connect(corvun, &QToolButton::clicked, this, &AssessmentHub::openCorvun);

    // Each test button starts disabled, and its pair is stored in m_tests so that offerTests() and
    // disableTests() can walk them.
    for (const assessment::Test test : assessment::hubTests()) {
        const assessment::TestInfo& entry = assessment::info(test);
        QToolButton* button = ToolButtons::add(row, QString(), entry.button,
                                               Artwork::testIcon(QLatin1String(entry.button)));
        button->setToolTip(QString::fromUtf8(entry.hint));
        button->setEnabled(false);
        // A test the settings can never offer keeps its button out of sight.
        button->setVisible(entry.offered != nullptr);
        m_tests.append({test, button});
        connect(button, &QToolButton::clicked, this, [this, test] { openTest(test); });
    }
    QToolButton* body = ToolButtons::add(row, QString(), "SBCOMPOSICAOCORPORAL",
                                         Artwork::testIcon(QStringLiteral("SBCOMPOSICAOCORPORAL")));
    body->setToolTip(QStringLiteral("Composição Corporal"));
    body->setEnabled(false);
    // This button only shows the protocol chooser; the chooser's chosen signal then opens the
    // screen through openProtocol().
    connect(body, &QToolButton::clicked, this, [this] { m_protocols->show(); });
    row->addStretch();
    return bar;
}

// The "opened" property makes open() run only on the first show, so a later show keeps the current
// student and mode.
void AssessmentHub::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    static const char* const OpenedProperty = "opened";
    if (property(OpenedProperty).toBool())
        return;
    setProperty(OpenedProperty, true);
    if (!open()) {
        Messages::inform(Msg::AberturaDeTabela);
        // Closing is deferred to the event loop instead of happening inside the show event that is
        // still being handled.
        QTimer::singleShot(0, this, [this] { closeChildScreen(this); });
    }
}

// Resets the context and reads the settings. When the register is not the program's own, it also
// reads the working day and the periods. It then loads the students by number and reads the user's
// right to change. Each failure names its table and returns false, except the user lookup, which
// leaves m_mayChange false and continues.
bool AssessmentHub::open()
{
    m_context = {};
    m_context.referenceDate = Clock::today();
    try {
        readSettings();
    } catch (const DataError&) {
        Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Controle"));
        return false;
    }
    if (!m_companion.ownRegister()) {
        // The working day is read once: a cash register opened later counts from the
        // next opening of the hub.
        try {
            m_workingDay = m_companion.workingDay();
        } catch (const DataError&) {
            Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Caixa"));
            return false;
        }
        try {
            // The result is not kept here; only a read failure matters, and it stops the opening
            // with the ControleSport message.
            m_companion.periods();
        } catch (const DataError&) {
            Messages::inform(Msg::AberturaDeTabela, QStringLiteral("ControleSport"));
            return false;
        }
    }
    try {
        m_model->reload(Companion::Order::ByNumber);
    } catch (const DataError&) {
        Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Alunos"));
        return false;
    }
    {
        const QSignalBlocker blocker(m_search); // the grid was just read in this order
        // Without the blocker, modeChanged would trigger a second reload of the same rows.
        m_search->setMode(SearchPanel::Mode::Number);
    }
    chooseRow(0);
    try {
        const std::optional<QSqlRecord> user =
            Users::find(m_window.ownConnection(), m_window.userCode());
        // True only when the user row exists and ALTERA_AVALIACAO is Sim; choose() uses it to
        // enable Incluir, Alterar and Excluir.
        m_mayChange = user && isSim(user->value(QStringLiteral("ALTERA_AVALIACAO")));
    } catch (const DataError&) {
        Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Usuarios"));
    }
    m_search->field()->setFocus();
    return true;
}

// Keeps only the first row of Moxcvar, with field names upper-cased so lookups do not depend on
// the case of the column names. The map is cleared first, so a missing row leaves it empty rather
// than holding old values.
void AssessmentHub::readSettings()
{
    ResultRows query = m_window.ownConnection().select(QStringLiteral("Moxcvar"),
                                                       QStringLiteral("SELECT * FROM Moxcvar"));
    m_settings.clear();
    if (!query.next())
        return;
    const QSqlRecord row = query.record();
    for (int i = 0; i < row.count(); ++i)
        m_settings.insert(row.fieldName(i).toUpper(), row.value(i));
}

void AssessmentHub::searchTyped(const QString& text)
{
    // choose() writes "number - name" into the search field after setting m_studentChosen, so this
    // guard keeps that text from moving the grid.
    if (m_studentChosen)
        return;
    const int row = m_model->firstBeginningWith(text);
    if (row >= 0)
        chooseRow(row);
}

void AssessmentHub::chooseRow(int row)
{
    // Also absorbs the -1 returned by rowOf() and firstBeginningWith() when nothing matches, and
    // any row on an empty model.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->scrollTo(m_model->index(row, 0));
}

void AssessmentHub::searchEntered(const QString& text)
{
    const bool byNumber = m_search->mode() == SearchPanel::Mode::Number;
    if (text.isEmpty()) {
        if (byNumber)
            Messages::inform(Msg::MatriculaNaoCadastrada);
        else
            Messages::inform(Msg::DadoIncorreto, QStringLiteral("Nome"));
        m_search->setText(QString());
        return;
    }
    // In name mode the typed text is not looked up: the current grid row, already moved there by
    // searchTyped(), is the student chosen.
    if (!byNumber) {
        choose(m_model->numberAt(m_grid->currentIndex().row()));
        return;
    }
    if (m_model->rowOf(text) < 0) {
        Messages::inform(Msg::MatriculaNaoCadastrada);
        m_search->setText(QString());
        return;
    }
    choose(text);
}

// Reads the student row from the companion, fills the number, sex and age of the context, locks
// the search and grid, and unlocks the commands. A read failure or an unknown number leaves
// nothing chosen.
void AssessmentHub::choose(const QString& number)
{
    std::optional<QSqlRecord> student;
    try {
        student = m_companion.student(number);
    } catch (const DataError& error) {
        Messages::showDataError(error);
        return;
    }
    if (!student) {
        Messages::inform(Msg::MatriculaNaoCadastrada);
        return;
    }
    // Set before the search text is changed below, so searchTyped() ignores that change.
    m_studentChosen = true;
    const QString name = student->value(QStringLiteral("NOME")).toString();
    m_context.number = number;
    m_context.sexCode = student->value(QStringLiteral("SEXO")).toString();
    const std::optional<QDate> birth = storedDay(student->value(QStringLiteral("DATA_NASCIMENTO")));
    // A missing or unreadable birth date gives age 0 rather than stopping the choice.
    m_context.age = birth ? ageInYears(*birth, Clock::today()) : 0;
    m_search->setText(number + QStringLiteral(" - ") + name);
    chooseRow(m_model->rowOf(number));
    showPhoto(number);

    m_fixed->showStudent(m_context, name, student->value(QStringLiteral("PROFISSAO")).toString());
    // Only the three editing commands depend on the user's right; viewing, exit and Corvun are
    // enabled for every user.
    for (const char* name : {"SBINCLUIR", "SBALTERAR", "SBEXCLUIR"})
        tool(name)->setEnabled(m_mayChange);
    tool("SBCONSULTAR")->setEnabled(true);
    tool("SBSAIR")->setEnabled(true);
    m_search->setEnabled(false);
    m_grid->setEnabled(false);
    tool("BBNTRAINER")->setEnabled(true);
}

void AssessmentHub::showPhoto(const QString& number)
{
    QByteArray jpeg;
    try {
        // An empty number skips the read, so the picture is cleared and the same empty bytes go to
        // both the label and the student panel.
        if (!number.isEmpty())
            jpeg = m_companion.photo(number);
    } catch (const DataError&) {
        // A photo that cannot be read is shown as no photo.
    }
    m_photo->clear();
    JpegPicture::show(m_photo, jpeg);
    m_fixed->showPhoto(jpeg);
}

bool AssessmentHub::studentChosen()
{
    if (!m_studentChosen)
        Messages::inform(Msg::EscolhaAluno);
    return m_studentChosen;
}

// The exam date is today. When the register is not the program's own, it is instead the working
// day read at opening, and only after release() passes. An existing assessment on that day cancels
// the include. No date is chosen here, so the tests are offered at once.
void AssessmentHub::include()
{
    if (!studentChosen())
        return;
    // Both releases start granted; release() may lower one or both of them.
    m_context.functionalRelease = m_context.medicalRelease = true;
    m_dates->clear();
    QDate day = Clock::today();
    if (!m_companion.ownRegister()) {
        if (!release()) {
            otherStudent();
            return;
        }
        // No working day means no cash register was open when the hub opened; the include is
        // refused and the screen is reset.
        if (!m_workingDay) {
            Messages::inform(Msg::FavorAbrirCaixa);
            m_dates->hide();
            m_datesLabel->hide();
            clear();
            return;
        }
        day = *m_workingDay;
    }
    m_dates->addItem(DateText::format(day));
    m_context.examDate = day;
    try {
        ResultRows query = m_window.ownConnection().select(
            QStringLiteral("Avaliacao"),
            QStringLiteral("SELECT MATRICULA FROM Avaliacao WHERE MATRICULA = ? AND DATAEXAME = ?"),
            {m_context.number, day});
        // Any row found means this student already has an assessment on this day.
        if (query.next()) {
            Messages::inform(Msg::DataJaCadastrada);
            m_dates->clear();
            m_dates->setEnabled(false);
            clear();
            return;
        }
    } catch (const DataError& error) {
        Messages::showDataError(error);
        return;
    }
    enterMode(assessment::HubMode::Inclusion, QStringLiteral("INCLUSÃO DE CLÍNICO"));
    offerTests();
}

// Only lists the dates; the tests are offered once a date is picked in dateChosen().
void AssessmentHub::change()
{
    if (!studentChosen())
        return;
    m_context.functionalRelease = m_context.medicalRelease = true;
    if (!listDates())
        return;
    enterMode(assessment::HubMode::Change, QStringLiteral("ALTERAÇÃO DE DADOS CLINICOS"));
    m_dates->setEnabled(true);
    m_dates->setFocus();
}

void AssessmentHub::remove()
{
    m_context.functionalRelease = m_context.medicalRelease = true;
    // The access right is checked before the student and the dates, and the short-circuit stops at
    // the first failure.
    if (!m_window.checkAccess(QStringLiteral("EXCLUI_AVALIACAO"), QString()) || !studentChosen() ||
        !listDates())
        return;
    if (!Messages::ask(Msg::ContinuarExclusao)) {
        otherStudent();
        return;
    }
    enterMode(assessment::HubMode::Exclusion, Deleting);
    m_dates->setEnabled(true);
    m_fixed->otherStudentButton()->setFocus();
}

// Collects the student's exam dates as text and skips any value that storedDay() cannot read. With
// none, it reports and returns false, leaving the combo as it was; otherwise it replaces the
// combo's contents.
bool AssessmentHub::listDates()
{
    QStringList dates;
    try {
        ResultRows query = m_window.ownConnection().select(
            QStringLiteral("Avaliacao"),
            QStringLiteral("SELECT DATAEXAME FROM Avaliacao WHERE MATRICULA = ?"),
            {m_context.number});
        while (query.next())
            if (const std::optional<QDate> day = storedDay(query.value(0)))
                dates << DateText::format(*day);
    } catch (const DataError& error) {
        Messages::showDataError(error);
        return false;
    }
    if (dates.isEmpty()) {
        Messages::inform(Msg::NenhumResultado, QStringLiteral("Exame"));
        return false;
    }
    m_dates->clear();
    m_dates->addItems(dates);
    return true;
}

void AssessmentHub::dateChosen()
{
    // A date that DateText::parse() cannot read gives an invalid QDate, and the combo keeps focus
    // for another try.
    const QDate day = DateText::parse(m_dates->currentText());
    if (!day.isValid()) {
        Messages::inform(Msg::DadoIncorreto, QStringLiteral("Data do Exame"));
        m_dates->setFocus();
        return;
    }
    m_context.examDate = day;
    m_dates->setEnabled(false);
    // Deleting needs only the date; confirming is then a separate click on the student panel.
    if (m_context.mode == assessment::HubMode::Exclusion) {
        m_fixed->confirmButton()->setEnabled(true);
        m_fixed->confirmButton()->setFocus();
        return;
    }
    offerTests();
}

// Deletes the chosen student's assessment on the chosen date under a wait cursor, then returns to
// choosing with only Sair enabled. If the deletion failed, the screen then closes.
void AssessmentHub::confirmDeletion()
{
    bool deleted = true;
    try {
        const WaitCursor waiting;
        deleteAssessment(m_window.ownConnection(), m_context.number, m_context.examDate);
    } catch (const DataError&) {
        deleted = false;
    }
    if (!deleted)
        Messages::inform(Msg::GravandoNaTabela, QStringLiteral("Exclusão de Avaliação"));
    backToChoosing();
    // After a deletion the user starts again from the choice of a student.
    for (QToolButton* button : std::as_const(m_tools))
        button->setEnabled(button == tool("SBSAIR"));
    if (!deleted)
        QTimer::singleShot(0, this, [this] { closeChildScreen(this); });
}

void AssessmentHub::otherStudent()
{
    // What was just recorded or changed is offered for printing; a deletion is not.
    if (windowTitle() != Deleting && m_context.functionalRelease && m_context.medicalRelease &&
        Messages::ask(Msg::VisualizarOuImprimir))
        viewAssessments();
    backToChoosing();
}

void AssessmentHub::viewAssessments()
{
    if (!studentChosen())
        return;
    // Cleared so no earlier date from the context is carried into the viewing.
    m_context.examDate = QDate();
    if (!listDates())
        return;
    setWindowTitle(Viewing);
    // Receives m_mayChange, so what the dialog allows follows the same right as the editing
    // commands.
    ReportSelectionDialog::run(m_window.ownConnection(), m_companion, m_context.number, m_mayChange,
                               this);
    // Leaving the selection is "Outro Aluno": back to the choice of a student.
    backToChoosing();
}

void AssessmentHub::clear()
{
    m_context.functionalRelease = m_context.medicalRelease = true;
    // Does not re-enable the command buttons other than Sair; backToChoosing() does that before
    // calling here.
    disableTests();
    m_studentChosen = false;
    tool("SBSAIR")->setEnabled(true);
    m_search->setEnabled(true);
    m_grid->setEnabled(true);
    m_search->setText(QString());
    m_search->setMode(m_search->mode()); // reads the students again
    m_search->field()->setFocus();
}

// Creates the Corvun connection once, from Corvun.udl in the folder of the program's own
// connection, and keeps it. A configuration error leaves it null, which is reported as Corvun
// being inactive. The database is checked for an answer on every call.
void AssessmentHub::openCorvun()
{
    m_protocols->hide();
    if (!m_corvun) {
        try {
            m_corvun = Connection::fromFile(Connection::Corvun, m_window.ownConnection().folder(),
                                            QStringLiteral("Corvun.udl"));
        } catch (const ConfigError&) {
        }
    }
    if (!m_corvun || !trainingDatabaseAnswers(*m_corvun)) {
        Messages::inform(Msg::CorvunInativo);
        return;
    }
    if (!m_studentChosen) {
        Messages::inform(Msg::MatriculaIncorreta);
        return;
    }
    // A student row that cannot be found gives an empty name and an invalid birth date, not a
    // refusal.
    const std::optional<QSqlRecord> student = m_companion.student(m_context.number);
    TrainingSheetDialog dialog(
        *m_corvun, m_window.brandelConnection(), m_window.gymName(),
        {m_context.number, student ? student->value(QStringLiteral("NOME")).toString() : QString(),
         student ? storedDay(student->value(QStringLiteral("DATA_NASCIMENTO"))).value_or(QDate())
                 : QDate()},
        this);
    dialog.exec();
}

// The release of an include in companion mode: a student scheduled for the working day
// is released for what the schedule says; one not scheduled only by a user with the
// right, or by one who authorises in "Acesso Local".
bool AssessmentHub::release()
{
    Schedule schedule;
    try {
        if (m_workingDay)
            schedule = m_companion.schedule(m_context.number, *m_workingDay);
    } catch (const DataError& error) {
        Messages::showDataError(error);
        return false;
    }
    // A scheduled student is released for each part that has a date. The reference date is the
    // medical day if there is one, otherwise the functional day. Example: only a functional day D
    // gives functional true, medical false, reference D.
    if (schedule.functional || schedule.medical) {
        m_context.functionalRelease = schedule.functional.has_value();
        m_context.medicalRelease = schedule.medical.has_value();
        m_context.referenceDate = schedule.medical.value_or(*schedule.functional);
        return true;
    }
    // Returns LIBERA_AVALIACAO for a user code, or a null QVariant when the user is not found.
    const auto releases = [this](const QString& code) {
        const std::optional<QSqlRecord> user = Users::find(m_window.ownConnection(), code);
        return user ? user->value(QStringLiteral("LIBERA_AVALIACAO")) : QVariant();
    };
    try {
        // The current user passes unless the value counts as Não; an authorizer must show Sim. A
        // null value from an unknown user is judged by those two tests in the same way.
        if (!isNao(releases(m_window.userCode())))
            return true;
        const std::optional<QString> authorizer = m_window.authorizeLocally(
            {QStringLiteral("LIBERA_AVALIACAO"), QStringLiteral("INCLUSÃO DE CLÍNICO")});
        if (authorizer && isSim(releases(*authorizer)))
            return true;
    } catch (const DataError&) {
        // A read failure falls through to the refusal below.
        Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Usuarios"));
    }
    Messages::inform(Msg::AlunoSobConsulta);
    // Both releases are lowered so that otherStudent() makes no print offer.
    m_context.functionalRelease = m_context.medicalRelease = false;
    return false;
}

// Only enables: a test button is enabled when its settings column is among the offered tests and a
// screen exists for it. The buttons must already be disabled, which enterMode() does through
// disableTests().
void AssessmentHub::offerTests()
{
    const assessment::OfferedTests offered =
        assessment::offeredTests(m_settings, m_context.medicalRelease, m_context.functionalRelease);
    for (const auto& [test, button] : std::as_const(m_tests)) {
        const char* column = assessment::info(test).offered;
        // A null offered column is never enabled; the same rule hid such buttons in toolBar().
        if (column && offered.tests.contains(QLatin1String(column)) && hasScreen(test))
            button->setEnabled(true);
    }
    tool("SBCOMPOSICAOCORPORAL")->setEnabled(offered.bodyComposition);
    m_protocols->offer(offered.bodyComposition ? offered.protocols : QStringList());
}

void AssessmentHub::openTest(assessment::Test test)
{
    m_protocols->hide();
    // A null screen from the factory opens nothing; the screen is destroyed when run() returns.
    if (const std::unique_ptr<TestScreen> screen =
            testScreen(test, m_window, m_companion, m_context))
        screen->run();
}

void AssessmentHub::openProtocol(const QString& choice)
{
    if (const std::unique_ptr<TestScreen> screen =
            protocolScreen(choice, m_window, m_companion, m_context))
        screen->run();
    // Runs whether or not a screen opened.
    m_protocols->unchoose();
}

// Records the mode, shows the student panel and disables the commands, Corvun, the dates and the
// tests. Each caller then enables what its mode needs, so offerTests() and the combo enabling must
// come after this call.
void AssessmentHub::enterMode(assessment::HubMode mode, const QString& caption)
{
    m_context.mode = mode;
    setWindowTitle(caption);
    showChoosing(false);
    m_fixed->otherStudentButton()->setEnabled(true);
    m_dates->setEnabled(false);
    tool("BBNTRAINER")->setEnabled(false);
    for (QToolButton* button : std::as_const(m_tools))
        button->setEnabled(false);
    disableTests();
}

// Undoes enterMode() and ends with clear(), which drops the chosen student and reloads the list.
void AssessmentHub::backToChoosing()
{
    m_dates->clear();
    m_dates->setEnabled(false);
    m_fixed->confirmButton()->setEnabled(false);
    m_fixed->otherStudentButton()->setEnabled(false);
    setWindowTitle(Choosing);
    for (QToolButton* button : std::as_const(m_tools))
        button->setEnabled(true);
    tool("BBNTRAINER")->setEnabled(true);
    showChoosing(true);
    clear();
}

void AssessmentHub::showChoosing(bool choosing)
{
    m_choosing->setVisible(choosing);
    m_fixed->setVisible(!choosing);
    // The protocol chooser is hidden in both directions, so it only appears again through the body
    // composition button.
    m_protocols->hide();
}

void AssessmentHub::disableTests()
{
    for (const auto& [test, button] : std::as_const(m_tests))
        button->setEnabled(false);
    tool("SBCOMPOSICAOCORPORAL")->setEnabled(false);
    m_protocols->disableAll();
}

QToolButton* AssessmentHub::tool(const char* name) const
{
    // Searches every QToolButton descendant by object name, so test buttons such as
    // SBCOMPOSICAOCORPORAL are found too; a name that matches nothing gives nullptr.
    return findChild<QToolButton*>(QLatin1String(name));
}

} // namespace kelvora
