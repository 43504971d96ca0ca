/*
 * Drives the body-composition protocol screens through their widgets on a test database for each
 * backend, and checks what they show, what they store in the Corporal row and that this matches
 * what kelvora-cli calc prints. Each test builds a database holding one student with every test
 * offered. It then either goes through the hub (Hub, which logs in as master, chooses the student
 * and includes an assessment) or opens a screen directly from an AssessmentContext (Station).
 * Inputs are typed as key events by enter, and results are read back from labels and from the row
 * selected by the student's number. init fixes the clock to Today so that the student's age and
 * the exam date agree, and cleanup releases it. Several tests pick worked examples by their index,
 * so the order of that table matters.
 */
#include "data/Companion.h"
#include "data/Connection.h"
#include "data/Rows.h"
#include "domain/assessment/AssessmentSettings.h"
#include "domain/Clock.h"
#include "domain/MessageTexts.h"
#include "domain/UserRules.h"
#include "gui/app/MainWindow.h"
#include "gui/assessment/AssessmentContext.h"
#include "gui/assessment/TestScreen.h"
#include "gui/bodycomp/ProtocolScreens.h"
#include "support/CliRun.h"
#include "support/MainWindowStart.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The student's MATRICULA. Every row inserted or selected here is keyed by it.
const QString Number = QStringLiteral("0000000007");
// The day the clock is fixed to in init. Birth dates are derived from it, and the hub and Station
// date the exam by it.
const QDate Today(2026, 3, 10);
// The Corporal table's name. It is passed to Connection::select as the table and to count, and it
// is the screen's table that each test checks.
const QString Corporal = QStringLiteral("Corporal");

// What is typed or chosen in one input of a screen, and the `Corporal` column it is
// bound to (the name kelvora-cli calc takes it by). A line edit receives the text, the
// race box has it chosen, the maturation group ("DBRGFAIXA") has option 1, 2 or 3 clicked.
struct Input {
    // Object name of the widget on the screen. enter chooses how to fill it by its type, or by
    // this exact name for the maturation group.
    const char* widget;
    // Used only when building the kelvora-cli calc arguments, as COLUMN=text. Rows in validation
    // leave it empty because they never call the CLI.
    QString column;
    // Typed as key events, so a comma decimal such as "66,05" reaches the screen exactly as a user
    // would type it. For DBRGFAIXA it is the 1-based option number.
    QString text;
};

// One worked example: the protocol chosen in the hub for a student of that sex and
// age, what is typed, what the screen then shows and what the row stores.
struct Example {
    // Used as the data row's tag, after the backend name.
    const char* name;
    const char* choice; // the hub's protocol choice
    // Object name of the top-level screen that whenShown waits for after the hub choice is
    // clicked.
    const char* screen;
    const char* calc;   // the protocol's name for kelvora-cli calc
    // Also passed as --sex to the CLI and stored as the student's SEXO.
    QString sex;
    // The student's age in whole years. database turns it into a birth date 30 days past that
    // birthday, and it is passed as --age.
    int age;
    QString race;       // chosen on the screen; empty: as the screen opens (Branca)
    QString bmiSetting; // IMC_1_2 of the settings
    // Typed in this order. validation and secondProtocolFindsSharedMeasures replay the same list
    // on the same screens.
    QVector<Input> inputs;
    // Object name of the button that computes. validation also clicks it to provoke the refusal.
    const char* compute;
    // Label object names with the exact text expected after computing and again after reopening.
    // The first pair is also the label validation checks for being left unchanged.
    QVector<QPair<const char*, QString>> shown;
    // Columns of the Corporal row with their expected values. Doubles are compared as numbers and
    // anything else as strings, so "7" in G_TIPO compares as text.
    QVector<QPair<QString, QVariant>> stored;
};

// Built once on first use and kept for the run. Tests refer to entries by position (first() for
// Pollock 7, 3 for the white pubertal boy, and 0, 2, 6, 7, 8 and 10 in validation_data), so
// inserting or reordering entries changes what those tests use.
const QVector<Example>& workedExamples()
{
    // The expected figures follow from the inputs. For example, Pollock 7 for the man gives fat
    // weight 85 × 15,88 % = 13,5 kg and lean 71,5 kg, and the ideal lean weight is 71,5 / (1 −
    // 0,15) = 84,12 kg. Faulkner: skinfolds 10+12+15+20 = 57, 57 × 0,153 + 5,783 = 14,5 %, 70 ×
    // 14,5 % = 10,15 kg fat, and 59,85 / 0,85 = 70,41. BMI: 70 / 1,75² = 22,86, and 66,05 / 1,6² =
    // 25,8. Waist-hip: 90 / 100 = 0,90.
    static const QVector<Example> all{
        {"pollock 7, man of 40", "RBPollock7Dobras", "TFrmPollock7Dobras", "pollock7", "M", 40, {}, "0",
         {{"DBEDTPESO7", "G_PESO", "85"}, {"DBEDTALTURA7", "G_ALTURA", "175"},
          {"DBEDTSUBESCAPULAR", "G_SUBESCAPULAR", "15"}, {"DBEDTTRICIPES", "G_TRICIPES", "10"},
          {"DBEDTPEITORAL", "G_PEITORAL", "15"}, {"DBEDTAXILARMEDIA", "G_AXILARMEDIA", "15"},
          {"DBEDTSUPRAILIACA", "G_SUPRAILIACA", "15"}, {"DBEDTABDOMEM", "G_ABDOMEM", "20"},
          {"DBEDTCOXA", "G_COXA", "10"}, {"DBTXTGORDURAIDEAL7", "G_7DOBRASGORDURA_IDEAL", "15"}},
         "BBNCALCULA7",
         {{"LBLGORDURAATUAL7", "15,88 %"}, {"LBLGORDURAIDEAL7", "15% a 18 %"},
          {"LBLPESOGORDO7", "13,5 kg"}, {"LBLPESOMAGRO7", "71,5 kg"},
          {"LBLPESOIDEALMAGRO7", "84,12 kg"}, {"PNLRESULTADO7DOBRAS", "Bom"}},
         {{"G_7DOBRASGORDURA_A", 15.88}, {"G_7DOBRASPESO_IDEAL", 84.12}, {"G_TIPO", "7"},
          {"G_TIPOPROTOCOLO", "X7XXXXXXXX"}}},
        {"pollock 7, woman of 35", "RBPollock7Dobras", "TFrmPollock7Dobras", "pollock7", "F", 35, {}, "0",
         {{"DBEDTPESO7", "G_PESO", "62"}, {"DBEDTALTURA7", "G_ALTURA", "165"},
          {"DBEDTSUBESCAPULAR", "G_SUBESCAPULAR", "20"}, {"DBEDTTRICIPES", "G_TRICIPES", "10"},
          {"DBEDTPEITORAL", "G_PEITORAL", "10"}, {"DBEDTAXILARMEDIA", "G_AXILARMEDIA", "20"},
          {"DBEDTSUPRAILIACA", "G_SUPRAILIACA", "20"}, {"DBEDTABDOMEM", "G_ABDOMEM", "20"},
          {"DBEDTCOXA", "G_COXA", "20"}, {"DBTXTGORDURAIDEAL7", "G_7DOBRASGORDURA_IDEAL", "22"}},
         "BBNCALCULA7",
         {{"LBLGORDURAATUAL7", "24,05 %"}, {"LBLPESOGORDO7", "14,91 kg"},
          {"LBLPESOMAGRO7", "47,09 kg"}, {"LBLPESOIDEALMAGRO7", "60,37 kg"},
          {"PNLRESULTADO7DOBRAS", "Média"}},
         {{"G_7DOBRASGORDURA_A", 24.05}, {"G_7DOBRASGORDURA_M", "Média"}}},
        {"faulkner", "RBFAULKNER", "TFRMFAULKNER", "faulkner", "F", 80, {}, "0",
         {{"DBEDTPESO", "G_PESO", "70"}, {"DBEDTALTURA", "G_ALTURA", "170"},
          {"DBEDTSUBESCAPULAR", "G_SUBESCAPULAR", "10"}, {"DBEDTTRICIPES", "G_TRICIPES", "12"},
          {"DBEDTSUPRAILIACA", "G_SUPRAILIACA", "15"}, {"DBEDTABDOMEM", "G_ABDOMEM", "20"},
          {"DBTXTGORDURAIDEAL", "G_FAULKNERGORDURA_IDEAL", "15"}},
         "BBNCALCULAFAULKNER",
         {{"LBLGORDURAATUAL", "14,5 %"}, {"LBLPESOGORDO", "10,15 kg"},
          {"LBLPESOMAGRO", "59,85 kg"}, {"LBLPESOIDEALMAGRO", "70,41 kg"}},
         {{"G_FAULKNER_GORDURA", 14.5}, {"G_FAULKNERPESO_IDEAL", 70.41}, {"G_TIPO", "F"},
          {"G_TIPOPROTOCOLO", "XXXXXFXXXX"}}},
        {"slaughter, white pubertal boy", "RBCORPORALCRIANCA", "TFRMCORPORALCRIANCA", "slaughter",
         "M", 12, {}, "0",
         {{"DBEDTSUBESCAPULARCRIANCA", "G_SUBESCAPULAR", "8"},
          {"DBEDTTRICIPESCRIANCA", "G_TRICIPES", "10"}, {"DBEDTPESOCRIANCA", "G_PESO", "40"},
          {"DBRGFAIXA", "G_TIPOIDADECRIANCA", "2"}},
         "BBNCALCULACRIANCA",
         {{"LBLGORDURAATUALCRIANCA", "15,79 %"}, {"LBLGORDURAMEDIACRIANCA", "10,01% a 20%"},
          {"LBLPESOGORDOCRIANCA", "6,32 kg"}, {"LBLPESOMAGROCRIANCA", "33,68 kg"},
          {"PNLRCRIANCA", "Ótima"}},
         {{"G_CRIANCAGORDURA_A", 15.79}, {"G_TIPOIDADECRIANCA", "2"}, {"G_TIPO", "C"},
          {"G_TIPOPROTOCOLO", "XXXCXXXXXX"}}},
        {"slaughter, the same boy of race Parda", "RBCORPORALCRIANCA", "TFRMCORPORALCRIANCA",
         "slaughter", "M", 12, "Parda", "0",
         {{"DBEDTSUBESCAPULARCRIANCA", "G_SUBESCAPULAR", "8"},
          {"DBEDTTRICIPESCRIANCA", "G_TRICIPES", "10"}, {"DBEDTPESOCRIANCA", "G_PESO", "40"},
          {"DBRGFAIXA", "G_TIPOIDADECRIANCA", "2"}},
         "BBNCALCULACRIANCA", {{"LBLGORDURAATUALCRIANCA", "13,99 %"}},
         {{"G_CRIANCAGORDURA_A", 13.99}}},
        {"slaughter, girl", "RBCORPORALCRIANCA", "TFRMCORPORALCRIANCA", "slaughter", "F", 12, {}, "0",
         {{"DBEDTSUBESCAPULARCRIANCA", "G_SUBESCAPULAR", "8"},
          {"DBEDTTRICIPESCRIANCA", "G_TRICIPES", "10"}, {"DBEDTPESOCRIANCA", "G_PESO", "40"},
          {"DBRGFAIXA", "G_TIPOIDADECRIANCA", "1"}},
         "BBNCALCULACRIANCA",
         {{"LBLGORDURAATUALCRIANCA", "17,23 %"}, {"LBLGORDURAMEDIACRIANCA", "15,01% a 25 %"}},
         {{"G_CRIANCAGORDURA_A", 17.23}}},
        {"lohman, boy of 10", "RBCORPORAL_LOHMAN", "TFrmCORPORAL_LOHMAN", "lohman", "M", 10, {}, "0",
         {{"DBEDTPESO", "G_PESO", "35"}, {"DBEDTALTURA", "G_ALTURA", "140"},
          {"DBEDTSUBESCAPULAR", "G_SUBESCAPULAR", "8"}, {"DBEDTTRICIPES", "G_TRICIPES", "10"},
          {"DBTXTGORDURAIDEAL", "G_LOHMANGORDURA_IDEAL", "15"}},
         "BBNCALCULALOHMAN",
         {{"LBLGORDURAATUAL", "16,01 %"}, {"LBLPESOGORDO", "5,6 kg"},
          {"LBLPESOMAGRO", "29,4 kg"}, {"LBLPESOIDEALMAGRO", "34,59 kg"}},
         {{"G_LOHMAN_GORDURA", 16.01}, {"G_TIPO", "L"}, {"G_TIPOPROTOCOLO", "XXXXXXLXXX"}}},
        // Brozek's 4,57 in the conversion, as published with the equation.
        {"tran & weltman, 65 years", "RBCORPORAL_TRAN", "TFRMCORPORAL_TRAN", "tran-weltman", "M",
         65, {}, "0",
         {{"DBEDTPESO", "G_PESO", "65"}, {"DBEDTALTURA", "G_ALTURA", "160"},
          {"DBEDTABDOMEM1", "G_TRANABDOMEM1", "90"}, {"DBEDTABDOMEM2", "G_TRANABDOMEM2", "92"},
          {"DBEDTQUADRIL", "G_QUADRIL", "100"}, {"DBTXTGORDURAIDEAL", "G_TRANGORDURA_IDEAL", "25"}},
         "BBNCALCULA",
         {{"LBLGORDURAATUAL", "40,65 %"}, {"LBLPESOGORDO", "26,42 kg"},
          {"LBLPESOMAGRO", "38,58 kg"}, {"LBLPESOIDEALMAGRO", "51,44 kg"}},
         {{"G_TRAN_GORDURA", 40.65}, {"G_TIPO", "T"}, {"G_TIPOPROTOCOLO", "XXXXXXXTXX"}}},
        {"body-mass index, simple table", "RBIndiceCorporal", "TFrmIndiceCorporal", "bmi", "M", 30,
         {}, "0",
         {{"DBEDTPESOIMC", "G_PESO", "70"}, {"DBEDTALTURAIMC", "G_ALTURA", "175"}},
         "BBNCALCULAIMC",
         {{"EDTRESULTADOIMC", "22,86 kg/m2"}, {"PNLRESULTADOIMC", "Peso normal"}},
         {{"G_IMCVALOR", 22.86}, {"G_IMCRESULTADO", "Peso normal"}, {"G_TIPO", "3"},
          {"G_TIPOPROTOCOLO", "XXIXXXXXXX"}}},
        {"body-mass index, survey table, woman", "RBIndiceCorporal", "TFrmIndiceCorporal", "bmi",
         "F", 30, {}, "1",
         {{"DBEDTPESOIMC", "G_PESO", "66,05"}, {"DBEDTALTURAIMC", "G_ALTURA", "160"}},
         "BBNCALCULAIMC",
         {{"EDTRESULTADOIMC", "25,8 kg/m2"}, {"PNLRESULTADOIMC", "Pouco acima do peso"}},
         {{"G_IMCVALOR", 25.8}}},
        {"waist-hip, man of 45", "RBCINTURAQUADRIL", "TFRMCINTURAQUADRIL", "waist-hip", "M", 45, {},
         "0", {{"DBEDTCINTURA", "G_CINTURA", "90"}, {"DBEDTQUADRIL", "G_QUADRIL", "100"}},
         "BBNCALCULACINTURA",
         {{"LBLRELACAO", "0,90"}, {"PNLRCINTURA", "Risco Moderado"},
          {"LBLRISCOMUITOALTO", "1,00"}, {"LBLRISCOALTO", "0,96"},
          {"LBLRISCOMODERADO", "0,95"}, {"LBLRISCOBAIXO", "0,88"}},
         {{"G_CINTURA_QUADRIL_VALOR", 0.9}, {"G_RESULTADO_CINTURA", "Risco Moderado"},
          {"G_TIPO", "Q"}, {"G_TIPOPROTOCOLO", "XXXXQXXXXX"}}},
        {"waist-hip, woman of 25", "RBCINTURAQUADRIL", "TFRMCINTURAQUADRIL", "waist-hip", "F", 25,
         {}, "0", {{"DBEDTCINTURA", "G_CINTURA", "80"}, {"DBEDTQUADRIL", "G_QUADRIL", "100"}},
         "BBNCALCULACINTURA", {{"LBLRELACAO", "0,80"}, {"PNLRCINTURA", "Risco Alto"}},
         {{"G_RESULTADO_CINTURA", "Risco Alto"}}},
    };
    // A reference to the static, so indexes and the name pointers stay valid across data rows.
    return all;
}

// Types or chooses `input` on `screen` as the user would.
void enter(QWidget* screen, const Input& input)
{
    // The maturation group is matched by name first because it holds radio buttons rather than one
    // line edit or combo box. Text "2" clicks the second button (index 1) among the group's
    // children.
    if (QLatin1String(input.widget) == QLatin1String("DBRGFAIXA")) {
        const auto options = child<QGroupBox>(screen, "DBRGFAIXA")->findChildren<QRadioButton*>();
        // Text outside 1 to the number of buttons makes at() go out of range, so every DBRGFAIXA
        // entry must carry a valid option number.
        options.at(input.text.toInt() - 1)->click();
    } else if (auto* box = screen->findChild<QComboBox*>(QLatin1String(input.widget))) {
        // The combo box is tried before the line edit because findChild returns null for a name
        // that is not a QComboBox, which leaves the line-edit branch for all other names.
        box->setCurrentText(input.text);
    } else {
        // Clearing first replaces any value the screen opened with, for instance measures shared
        // from an earlier protocol. Focusing it makes the typed keys and later Returns go to this
        // field.
        auto* field = child<QLineEdit>(screen, input.widget);
        field->clear();
        field->setFocus();
        QTest::keyClicks(field, input.text);
    }
}

// Reads a result as shown. The name must be a QLabel, or child fails.
QString shownText(QWidget* screen, const char* name)
{
    // Panels such as PNLRESULTADO7DOBRAS are read through this too, so they are QLabel-derived on
    // these screens.
    return child<QLabel>(screen, name)->text();
}

// Buttons are clicked programmatically, not by mouse events, so no focus change happens on the
// way.
void click(QWidget* screen, const char* name)
{
    child<QAbstractButton>(screen, name)->click();
}

// The student's one Corporal row, or an empty record when there is none. Values read from an empty
// record are invalid and so fail the comparisons that follow.
QSqlRecord corporalRow(const Connection& own)
{
    // Selects every column, so any column named in an example or printed by the CLI can be read
    // from the record.
    ResultRows query = own.select(Corporal, QStringLiteral("SELECT * FROM Corporal WHERE MATRICULA = ?"),
                                 {Number});
    return query.next() ? query.record() : QSqlRecord();
}

// Counts the student's rows in `table`. The table name is spliced into the SQL, so it must be a
// known table name, not user text.
int count(const Connection& own, const QString& table)
{
    ResultRows query = own.select(
        table, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MATRICULA = ?").arg(table), {Number});
    // COUNT(*) always yields one row, so the result of next() is not needed.
    query.next();
    return query.value(0).toInt();
}

// The database of one student of `sex` and `age`, every test offered, the body-mass
// index classified by `bmiSetting`.
std::unique_ptr<TestDatabase> database(const QString& backend, const QString& sex, int age,
                                       const QString& bmiSetting = QStringLiteral("0"))
{
    // A fresh database per call, so each data row starts with no Corporal, Avaliacao or Anamnese
    // rows.
    auto db = std::make_unique<TestDatabase>(backend);
    db->install();
    auto own = db->connect();
    // IMC_1_2 always comes first in the SET list. It chooses the BMI classification table, which
    // is why the survey-table example passes "1" here and IMC_1_2=1 to the CLI.
    QStringList offered{QStringLiteral("IMC_1_2 = '%1'").arg(bmiSetting)};
    // Collects each test's and protocol's "offered" column name. Entries without one are skipped,
    // and each found column is set to 'Sim' so that every choice in the hub is enabled.
    for (const auto& list : {assessment::testSettings(), assessment::protocolSettings()})
        for (const auto& setting : list)
            if (setting.offered)
                offered << QStringLiteral("%1 = 'Sim'").arg(QLatin1String(setting.offered));
    // The UPDATE has no WHERE, so it sets these columns on every Moxcvar row.
    own->execute(QStringLiteral("Moxcvar"),
                 QStringLiteral("UPDATE Moxcvar SET %1").arg(offered.join(QStringLiteral(", "))));
    // Uses the same Number that Hub, Station and every query use.
    Rows::insert(*own, QStringLiteral("Alunos"),
                 {{QStringLiteral("MATRICULA"), Number},
                  {QStringLiteral("NOME"), QStringLiteral("ANA DA SILVA")},
                  {QStringLiteral("SEXO"), sex},
                  {QStringLiteral("DATA_NASCIMENTO"), Today.addYears(-age).addDays(-30)}});
    return db;
}

// The hub opened by the master user with the student chosen and a new assessment
// included, dated today.
struct Hub {
    // The order of these steps matters: the student must be chosen before SBINCLUIR includes the
    // new assessment, which the fixed clock dates Today.
    explicit Hub(const TestDatabase& db)
        : window(startMainWindow(db))
    {
        screen = openHubAsMaster(*window);
        chooseHubStudent(screen, Number);
        click(screen, "SBINCLUIR");
    }

    // Chooses `choice` in the protocol chooser; `onScreen` runs on the screen once it is
    // shown, and must close it.
    void openProtocol(const char* choice, const char* screenName,
                      const std::function<void(QWidget*)>& onScreen) const
    {
        // Opens the protocol chooser. Its choices are only clicked after whenShown is armed,
        // because the protocol screen may block until closed.
        click(screen, "SBCOMPOSICAOCORPORAL");
        bool shown = false;
        // The callback runs while the screen is up. Every caller ends it with BBNCONFIRMA or
        // BBNCANCELA so that control returns to click.
        whenShown(QLatin1String(screenName), [&](QWidget* opened) {
            shown = true;
            onScreen(opened);
        });
        click(screen, choice);
        // Fails when the chosen radio did not open `screenName`, for example when the name in the
        // example is misspelled.
        QVERIFY(shown);
    }

    // Declared before screen. The hub widget belongs to this window's lifetime.
    std::unique_ptr<MainWindow> window;
    QWidget* screen = nullptr;
};

// A station that opens a protocol's screen as the hub does, for a student of the
// context's sex and age, without the hub around it.
struct Station {
    // Builds only what a protocol screen needs: a main window for its connections and a Companion
    // over both connections. The meaning of the trailing two arguments is not checked here.
    Station(const TestDatabase& db, const QString& sex, int age)
        : window(startMainWindow(db))
        , companion(window->ownConnection(), window->brandelConnection(), true, QStringLiteral("Não"))
    {
        // Logged in as master before any screen opens, as Hub does through openHubAsMaster.
        window->logIn(MasterUserCode);
        context.number = Number;
        // The exam and reference dates are both Today, matching the fixed clock and the dates
        // database and slaughterShowsItsStoredResult use.
        context.examDate = Today;
        context.sexCode = sex;
        // The context's own age, passed in by the caller. The age rules are checked against this
        // value, independent of the stored birth date.
        context.age = age;
        context.referenceDate = Today;
    }

    // The screen of `choice` once opened and shown; nullptr when its opening stopped.
    std::unique_ptr<TestScreen> open(const char* choice)
    {
        // May return null for an unknown choice. startForTyping returning false means the screen
        // stopped opening, for example after an age refusal, and both cases give nullptr.
        auto screen = protocolScreen(QLatin1String(choice), *window, companion, context);
        // Each call builds a new screen, so slaughterShowsItsStoredResult can reopen after
        // changing context.mode or the database.
        return screen && startForTyping(*screen) ? std::move(screen) : nullptr;
    }

    // Declared first so that it outlives companion, which was built from its connections.
    std::unique_ptr<MainWindow> window;
    Companion companion;
    // Public so tests can change it between opens, as slaughterShowsItsStoredResult does with
    // mode.
    AssessmentContext context;
};

} // namespace

class TestBodyCompositionScreens : public QObject {
    Q_OBJECT

private slots:
    // Fixes "now" to 9:00 on Today before each test function, so ages and exam dates do not depend
    // on the real date.
    void init() { Clock::setFixed(QDateTime(Today, QTime(9, 0))); }
    // An empty QDateTime ends the fixed clock after each test function.
    void cleanup() { Clock::setFixed({}); }

    // Each protocol through the hub: what it shows, what it stores, and that what it
    // stores is what kelvora-cli calc prints for the same inputs.
    void examples_data()
    {
        // Each data row carries the example's index rather than the struct, because the table is
        // reached through workedExamples().
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("example");
        for (const QString& backend : backends())
            for (int i = 0; i < workedExamples().size(); ++i)
                QTest::addRow("%s %s", qPrintable(backend), workedExamples().at(i).name) << backend << i;
    }
    // Four checks in order: the shown results after computing, the same results on reopening, the
    // stored columns, and the CLI's printed columns compared with that row.
    void examples()
    {
        QFETCH(QString, backend);
        QFETCH(int, example);
        const Example& e = workedExamples().at(example);
        const auto db = database(backend, e.sex, e.age, e.bmiSetting);
        // Created before the hub so that any message box during the run is recorded instead of
        // blocking. An empty list is then asserted.
        ScriptedMessages messages;
        Hub hub(*db);
        QStringList shown;
        hub.openProtocol(e.choice, e.screen, [&](QWidget* screen) {
            // The race is set before the inputs because changing it may recompute. Examples with
            // an empty race keep Branca, the screen's initial choice.
            if (!e.race.isEmpty())
                child<QComboBox>(screen, "DBCBRACA1")->setCurrentText(e.race);
            for (const Input& input : e.inputs)
                enter(screen, input);
            click(screen, e.compute);
            // Labels are read after computing and before confirming, because confirming closes the
            // screen.
            for (const auto& [label, text] : e.shown)
                shown << shownText(screen, label);
            click(screen, "BBNCONFIRMA");
        });
        QCOMPARE(messages.texts(), QStringList());
        QStringList expected;
        for (const auto& [label, text] : e.shown)
            expected << text;
        QCOMPARE(shown, expected);

        // Opened again on the date, the screen shows the result the row holds.
        shown.clear();
        // The second opening on the same date must find the confirmed row. Cancelling then leaves
        // the stored row exactly as the first pass wrote it.
        hub.openProtocol(e.choice, e.screen, [&](QWidget* screen) {
            for (const auto& [label, text] : e.shown)
                shown << shownText(screen, label);
            click(screen, "BBNCANCELA");
        });
        QCOMPARE(shown, expected);

        auto own = db->connect();
        // One row even though the screen opened twice: the reopening edits the row of that date
        // instead of adding one.
        QCOMPARE(count(*own, Corporal), 1);
        const QSqlRecord row = corporalRow(*own);
        // QCOMPARE on doubles is fuzzy, so a stored 15.879 would not match 15.88. The screen must
        // round before storing.
        for (const auto& [column, value] : e.stored) {
            if (value.typeId() == QMetaType::Double)
                QCOMPARE(row.value(column).toDouble(), value.toDouble());
            else
                QCOMPARE(row.value(column).toString(), value.toString());
        }
        // The included assessment leaves exactly one Avaliacao row for the student.
        QCOMPARE(count(*own, QStringLiteral("Avaliacao")), 1);
        // The race is the anamnesis's: this screen never stores it.
        QCOMPARE(count(*own, QStringLiteral("Anamnese")), 0);

        // For example, the survey-table woman gives: calc bmi --sex F --age 30 IMC_1_2=1
        // G_PESO=66,05 G_ALTURA=160.
        QStringList arguments{QStringLiteral("calc"), QLatin1String(e.calc), QStringLiteral("--sex"),
                              e.sex, QStringLiteral("--age"), QString::number(e.age),
                              QStringLiteral("IMC_1_2=") + e.bmiSetting};
        // --race is passed only when the example chooses one, so the CLI uses its own default
        // otherwise, as the screen does with Branca.
        if (!e.race.isEmpty())
            arguments << QStringLiteral("--race") << e.race;
        for (const Input& input : e.inputs)
            arguments << input.column + QLatin1Char('=') + input.text;
        // Run once per data row, after the GUI has finished, so the CLI cannot see the test's
        // database state.
        const CliRun calc = cli(arguments);
        QCOMPARE(calc.exitCode, 0);
        const QJsonObject printed = QJsonDocument::fromJson(calc.out.toUtf8()).object();
        // An empty object means the output was not a JSON object. Without this check the loop
        // below would compare nothing and pass.
        QVERIFY(!printed.isEmpty());
        // Each key the CLI prints must be a column of the Corporal row with the same value. A
        // printed key that is not a column reads as invalid and fails.
        for (auto it = printed.constBegin(); it != printed.constEnd(); ++it) {
            const QVariant stored = row.value(it.key());
            if (it.value().isDouble())
                QCOMPARE(stored.toDouble(), it.value().toDouble());
            else
                QCOMPARE(stored.toString(), it.value().toString());
        }
    }

    // Protocols opened one after another on one date share the row and its measures.
    void secondProtocolFindsSharedMeasures_data() { addBackendRows(); }
    // Pollock 7 first, then Faulkner, then BMI, on one date. Each later screen opens with the
    // weight, height and skinfolds already entered and computes from them without typing.
    void secondProtocolFindsSharedMeasures()
    {
        QFETCH(QString, backend);
        const Example& pollock7 = workedExamples().first();
        // The BMI setting defaults to "0", the simple table.
        const auto db = database(backend, pollock7.sex, pollock7.age);
        ScriptedMessages messages;
        Hub hub(*db);
        hub.openProtocol(pollock7.choice, pollock7.screen, [&](QWidget* screen) {
            for (const Input& input : pollock7.inputs)
                enter(screen, input);
            click(screen, pollock7.compute);
            click(screen, "BBNCONFIRMA");
        });

        // Faulkner's four skinfolds, weight and height are there: it shows its result.
        QString fat;
        QStringList measures;
        // Nothing is typed here, so the Faulkner fat shown comes from the measures Pollock 7
        // stored.
        hub.openProtocol("RBFAULKNER", "TFRMFAULKNER", [&](QWidget* screen) {
            for (const char* name : {"DBEDTPESO", "DBEDTALTURA", "DBEDTSUBESCAPULAR",
                                     "DBEDTTRICIPES", "DBEDTSUPRAILIACA", "DBEDTABDOMEM"})
                measures << child<QLineEdit>(screen, name)->text();
            fat = shownText(screen, "LBLGORDURAATUAL");
            click(screen, "BBNCONFIRMA");
        });
        // Weight 85, height 175, subscapular 15, triceps 10, suprailiac 15 and abdomen 20, all as
        // typed for Pollock 7.
        QCOMPARE(measures, (QStringList{"85", "175", "15", "10", "15", "20"}));
        // The skinfolds found sum to 15+10+15+20 = 60, and 60 × 0,153 + 5,783 = 14,963, which
        // shows as 14,96.
        QCOMPARE(fat, QStringLiteral("14,96 %")); // 60 x 0,153 + 5,783

        QStringList weightHeight;
        hub.openProtocol("RBIndiceCorporal", "TFrmIndiceCorporal", [&](QWidget* screen) {
            weightHeight << child<QLineEdit>(screen, "DBEDTPESOIMC")->text()
                         << child<QLineEdit>(screen, "DBEDTALTURAIMC")->text();
            // Unlike Faulkner, the BMI screen needs BBNCALCULAIMC clicked before a value is
            // stored.
            click(screen, "BBNCALCULAIMC");
            click(screen, "BBNCONFIRMA");
        });
        QCOMPARE(weightHeight, (QStringList{"85", "175"}));
        QCOMPARE(messages.texts(), QStringList());

        auto own = db->connect();
        QCOMPARE(count(*own, Corporal), 1);
        const QSqlRecord row = corporalRow(*own);
        // Each protocol's mark lands in its own position: X7XXXXXXXX from Pollock 7, XXXXXFXXXX
        // from Faulkner and XXIXXXXXXX from BMI combine into X7IXXFXXXX.
        QCOMPARE(row.value(QStringLiteral("G_TIPOPROTOCOLO")).toString(), QStringLiteral("X7IXXFXXXX"));
        // G_TIPO holds only the last protocol confirmed, here BMI's "3", whereas G_TIPOPROTOCOLO
        // accumulates.
        QCOMPARE(row.value(QStringLiteral("G_TIPO")).toString(), QStringLiteral("3"));
        QCOMPARE(row.value(QStringLiteral("G_7DOBRASGORDURA_A")).toDouble(), 15.88);
        QCOMPARE(row.value(QStringLiteral("G_FAULKNER_GORDURA")).toDouble(), 14.96);
        // 85 / 1,75² = 27,755, stored as 27.76. Each protocol's own result column survives the
        // later ones.
        QCOMPARE(row.value(QStringLiteral("G_IMCVALOR")).toDouble(), 27.76);
    }

    // Rows for each limited protocol sit on both sides of each bound. Only the Pollock 7 rows ask
    // a question the answer decides, and in all other rows the scripted answer is never used.
    void ageRules_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("answer"); // to the advisory question
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("detail"); // empty: no message
        const int no = Messages::No;
        // Age 6 is just below Slaughter's 7 to 17, so the screen does not open and names its range
        // in the detail.
        QTest::newRow("slaughter 6") << "RBCORPORALCRIANCA" << "M" << 6 << no << false << "Entre 7 e 17 anos!";
        QTest::newRow("slaughter 7") << "RBCORPORALCRIANCA" << "M" << 7 << no << true << "";
        QTest::newRow("slaughter 17") << "RBCORPORALCRIANCA" << "F" << 17 << no << true << "";
        QTest::newRow("slaughter 18") << "RBCORPORALCRIANCA" << "F" << 18 << no << false << "Entre 7 e 17 anos!";
        QTest::newRow("lohman 5") << "RBCORPORAL_LOHMAN" << "M" << 5 << no << false << "Entre 6 e 16 anos!";
        QTest::newRow("lohman 6") << "RBCORPORAL_LOHMAN" << "M" << 6 << no << true << "";
        QTest::newRow("lohman 17") << "RBCORPORAL_LOHMAN" << "F" << 17 << no << false << "Entre 6 e 16 anos!";
        QTest::newRow("tran 61") << "RBCORPORAL_TRAN" << "M" << 61 << no << false << "Entre 62 e 79 anos!";
        QTest::newRow("tran 62") << "RBCORPORAL_TRAN" << "M" << 62 << no << true << "";
        QTest::newRow("tran 79") << "RBCORPORAL_TRAN" << "F" << 79 << no << true << "";
        QTest::newRow("tran 80") << "RBCORPORAL_TRAN" << "F" << 80 << no << false << "Entre 62 e 79 anos!";
        QTest::newRow("waist-hip 19") << "RBCINTURAQUADRIL" << "M" << 19 << no << false << "Entre 20 e 69 anos!";
        QTest::newRow("waist-hip 20") << "RBCINTURAQUADRIL" << "M" << 20 << no << true << "";
        QTest::newRow("waist-hip 70") << "RBCINTURAQUADRIL" << "F" << 70 << no << false << "Entre 20 e 69 anos!";
        // Pollock 7 outside its range asks whether to continue. No stops the opening, and Yes in
        // the next row opens the screen even though the same message was shown.
        QTest::newRow("pollock 7, man of 65, No") << "RBPollock7Dobras" << "M" << 65 << no << false
                                                  << "Entre 18 e 64 anos, Deseja continuar ?";
        QTest::newRow("pollock 7, woman of 56, Yes") << "RBPollock7Dobras" << "F" << 56 << int(Messages::Yes)
                                                     << true << "Entre 18 e 55 anos, Deseja continuar ?";
        // Faulkner and BMI have no age limit, so even 90 and 5 open without any message.
        QTest::newRow("faulkner, any age") << "RBFAULKNER" << "F" << 90 << no << true << "";
        QTest::newRow("body-mass index, any age") << "RBIndiceCorporal" << "M" << 5 << no << true << "";
    }
    void ageRules()
    {
        QFETCH(QString, choice);
        QFETCH(QString, sex);
        QFETCH(int, age);
        QFETCH(int, answer);
        QFETCH(bool, opens);
        QFETCH(QString, detail);
        // Only the first backend is used, since the rules are checked before anything touches the
        // database.
        const auto db = database(backends().first(), sex, age);
        ScriptedMessages messages;
        // Scripted before opening, because the question is asked during open.
        messages.answer(answer);
        Station station(*db, sex, age);
        // Station is used instead of Hub so that a refused opening returns nullptr and can be
        // compared with `opens`.
        const auto screen = station.open(qPrintable(choice));
        QCOMPARE(bool(screen), opens);
        if (detail.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList());
        } else {
            QCOMPARE(messages.shown().size(), 1);
            // Every refusal or question uses the same main text. Only the detail tells the
            // protocols apart.
            QCOMPARE(messages.shown().first().text, Msg::IdadeNaoConsiderada);
            QCOMPARE(messages.shown().first().detail, detail);
        }
        // No row is written even when the screen opens, since nothing is confirmed.
        QCOMPARE(count(*db->connect(), Corporal), 0);
    }

    // Computing with an input missing names the first one in the screen's order and
    // computes nothing.
    void validation_data()
    {
        // Each row names the screen, optionally types one worked example, then applies `changes`
        // and computes. The row also gives the expected message, detail and focused field.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("age");
        // A negative index still picks the example by its absolute value, for its compute button
        // and first label, but types none of its inputs. -3 is therefore Slaughter with nothing
        // typed.
        QTest::addColumn<int>("example"); // its screen's example, typed first; negative: not typed
        QTest::addColumn<QStringList>("changes"); // widget, text, ...
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("focus");
        const QString valor = QStringLiteral("Valor");
        // Both the ideal fat and the weight are emptied. The message and focus must name the ideal
        // fat, which the screen checks first.
        QTest::newRow("pollock 7, empty ideal fat first")
            << "RBPollock7Dobras" << "M" << 40 << 0
            << QStringList{"DBTXTGORDURAIDEAL7", "", "DBEDTPESO7", ""} << Msg::DadoIncorreto << valor
            << "DBTXTGORDURAIDEAL7";
        QTest::newRow("pollock 7, thigh 0") << "RBPollock7Dobras" << "M" << 40 << 0
                                            << QStringList{"DBEDTCOXA", "0"} << Msg::DadoIncorreto << valor
                                            << "DBEDTCOXA";
        QTest::newRow("faulkner, subscapular before abdomen")
            << "RBFAULKNER" << "M" << 30 << 2 << QStringList{"DBEDTABDOMEM", "", "DBEDTSUBESCAPULAR", ""}
            << Msg::DadoIncorreto << valor << "DBEDTSUBESCAPULAR";
        // Only the three skinfold and weight fields are typed and no maturation option is clicked.
        // The screen reports that with its own message, an empty detail and no focus check.
        QTest::newRow("slaughter, no maturation stage") << "RBCORPORALCRIANCA" << "M" << 12 << -3
            << QStringList{"DBEDTSUBESCAPULARCRIANCA", "8", "DBEDTTRICIPESCRIANCA", "10",
                           "DBEDTPESOCRIANCA", "40"}
            << Msg::FaixaIdadeInvalida << "" << "";
        QTest::newRow("slaughter, weight 0") << "RBCORPORALCRIANCA" << "M" << 12 << 3
                                             << QStringList{"DBEDTPESOCRIANCA", "0"} << Msg::DadoIncorreto
                                             << valor << "DBEDTPESOCRIANCA";
        // Age 6 opens Lohman's screen, but with the example typed the computation yields no
        // result. The detail given is checked verbatim.
        QTest::newRow("lohman, 6 years has no constant")
            << "RBCORPORAL_LOHMAN" << "M" << 6 << 6 << QStringList() << Msg::NenhumResultado
            << "Fora Faixa" << "";
        QTest::newRow("lohman, triceps empty") << "RBCORPORAL_LOHMAN" << "F" << 10 << 6
                                               << QStringList{"DBEDTTRICIPES", ""} << Msg::DadoIncorreto
                                               << valor << "DBEDTTRICIPES";
        QTest::newRow("tran, second abdomen 0") << "RBCORPORAL_TRAN" << "M" << 65 << 7
                                                << QStringList{"DBEDTABDOMEM2", "0"} << Msg::DadoIncorreto
                                                << valor << "DBEDTABDOMEM2";
        QTest::newRow("body-mass index, height empty")
            << "RBIndiceCorporal" << "M" << 30 << 8 << QStringList{"DBEDTALTURAIMC", ""}
            << Msg::DadoIncorreto << valor << "DBEDTALTURAIMC";
        // Measures that give what no body has: a fat below 0 % or of 100 % or more, a
        // height typed in metres.
        QTest::newRow("pollock 7, a thigh no body has") << "RBPollock7Dobras" << "M" << 40 << 0
                                                        << QStringList{"DBEDTCOXA", "999999"}
                                                        << Msg::DadoIncorreto << valor << "";
        QTest::newRow("faulkner, a fat of 100 % or more") << "RBFAULKNER" << "M" << 30 << 2
                                                          << QStringList{"DBEDTABDOMEM", "999"}
                                                          << Msg::DadoIncorreto << valor << "";
        // 1,75 is taken for metres. The detail is the hint text, including its trailing space.
        QTest::newRow("body-mass index, height in metres")
            << "RBIndiceCorporal" << "M" << 30 << 8 << QStringList{"DBEDTALTURAIMC", "1,75"}
            << Msg::DadoIncorreto << "Valor Ex.: 171,5 " << "DBEDTALTURAIMC";
        // A hip of zero would divide by nothing: refused like an empty one.
        QTest::newRow("waist-hip, hip 0,0") << "RBCINTURAQUADRIL" << "M" << 45 << 10
                                            << QStringList{"DBEDTQUADRIL", "0,0"} << Msg::DadoIncorreto
                                            << valor << "DBEDTQUADRIL";
    }
    void validation()
    {
        QFETCH(QString, choice);
        QFETCH(QString, sex);
        QFETCH(int, age);
        QFETCH(int, example);
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(QString, focus);
        const auto db = database(backends().first(), sex, age);
        ScriptedMessages messages;
        Station station(*db, sex, age);
        const auto screen = station.open(qPrintable(choice));
        QVERIFY(screen);
        // Taken even when nothing is typed, because the compute button and the label to compare
        // come from the example.
        const Example& e = workedExamples().at(qAbs(example));
        if (example >= 0)
            for (const Input& input : e.inputs)
                enter(screen.get(), input);
        // Pairs of widget and text. A trailing odd entry is ignored, and the column is left empty
        // because it is only needed for the CLI.
        for (int i = 0; i + 1 < changes.size(); i += 2)
            enter(screen.get(), {qPrintable(changes.at(i)), QString(), changes.at(i + 1)});
        // Captured before computing. When the compute is refused, the label must still show
        // exactly this text.
        const QString before = shownText(screen.get(), e.shown.first().first);
        click(screen.get(), e.compute);
        // Exactly one message: a refusal must not be followed by a second box or by a result.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().text, message);
        QCOMPARE(messages.shown().first().detail, detail);
        // A reported field must also receive focus. The rows that leave focus empty skip this
        // check.
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // An equal text shows that the refusal left the previous result (or the blank) on screen.
        QCOMPARE(shownText(screen.get(), e.shown.first().first), before);
    }

    // Enter walks the fields in the screen's order; a height typed in metres stops it, and
    // so does a zero weight where weight and height come first.
    void enterOrder_data()
    {
        // Every row uses a male student of an age inside the protocol's range, so the screen opens
        // without questions.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("age");
        // The last entry is only where focus must land. It may be a button (Faulkner) or the race
        // box (Slaughter), and every earlier entry must be a line edit.
        QTest::addColumn<QStringList>("order"); // the fields Enter goes through, from the weight
        QTest::newRow("pollock 7") << "RBPollock7Dobras" << 40
            << QStringList{"DBEDTPESO7", "DBEDTALTURA7", "DBEDTSUBESCAPULAR", "DBEDTTRICIPES",
                           "DBEDTPEITORAL", "DBEDTAXILARMEDIA", "DBEDTSUPRAILIACA", "DBEDTABDOMEM",
                           "DBEDTCOXA"};
        QTest::newRow("faulkner") << "RBFAULKNER" << 30
            << QStringList{"DBEDTPESO", "DBEDTALTURA", "DBEDTSUBESCAPULAR", "DBEDTTRICIPES",
                           "DBEDTSUPRAILIACA", "DBEDTABDOMEM", "BBNCALCULAFAULKNER"};
        // Lohman and the other screens other than Faulkner end the walk at their last measure, so
        // no Return is pressed there.
        QTest::newRow("lohman") << "RBCORPORAL_LOHMAN" << 10
            << QStringList{"DBEDTPESO", "DBEDTALTURA", "DBEDTSUBESCAPULAR", "DBEDTTRICIPES"};
        QTest::newRow("tran & weltman") << "RBCORPORAL_TRAN" << 65
            << QStringList{"DBEDTPESO", "DBEDTALTURA", "DBEDTABDOMEM1", "DBEDTABDOMEM2", "DBEDTQUADRIL"};
        QTest::newRow("slaughter") << "RBCORPORALCRIANCA" << 12
            << QStringList{"DBEDTSUBESCAPULARCRIANCA", "DBEDTTRICIPESCRIANCA", "DBEDTPESOCRIANCA",
                           "DBCBRACA1"};
        QTest::newRow("body-mass index") << "RBIndiceCorporal" << 30
            << QStringList{"DBEDTPESOIMC", "DBEDTALTURAIMC"};
        QTest::newRow("waist-hip") << "RBCINTURAQUADRIL" << 45
            << QStringList{"DBEDTCINTURA", "DBEDTQUADRIL"};
    }
    void enterOrder()
    {
        QFETCH(QString, choice);
        QFETCH(int, age);
        QFETCH(QStringList, order);
        const auto db = database(backends().first(), QStringLiteral("M"), age);
        ScriptedMessages messages;
        Station station(*db, QStringLiteral("M"), age);
        const auto screen = station.open(qPrintable(choice));
        QVERIFY(screen);
        // The screen opens with focus on its first field.
        QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
        // Stops one short of the end, since the last entry is checked as the target and never
        // typed into.
        for (int i = 0; i + 1 < order.size(); ++i) {
            auto* field = child<QLineEdit>(screen.get(), qPrintable(order.at(i)));
            field->setFocus();
            // Only DBEDTPESO and DBEDTPESO7 are tried with 0, so Return on a zero weight must
            // report "Valor" and keep focus there. The typed zero is cleared before the valid
            // value goes in.
            if (order.at(i) == QLatin1String("DBEDTPESO") || order.at(i) == QLatin1String("DBEDTPESO7")) {
                QTest::keyClicks(field, QStringLiteral("0"));
                QTest::keyClick(field, Qt::Key_Return);
                QCOMPARE(messages.shown().last().detail, QStringLiteral("Valor"));
                QCOMPARE(QApplication::focusWidget(), field);
                field->clear();
            }
            // Heights except the BMI one are tried with 1,71 in metres, and Return must show the
            // hint and keep focus. The BMI height's refusal of metres is checked on computing in
            // validation instead.
            if (order.at(i).startsWith(QLatin1String("DBEDTALTURA")) && order.at(i) != QLatin1String("DBEDTALTURAIMC")) {
                QTest::keyClicks(field, QStringLiteral("1,71"));
                QTest::keyClick(field, Qt::Key_Return);
                QCOMPARE(messages.shown().last().detail, QStringLiteral("Valor Ex.: 171,5 "));
                QCOMPARE(QApplication::focusWidget(), field);
                field->clear();
            }
            // 171,5 is accepted in every field of the walk, including weights and skinfolds, and
            // Return then moves focus to the next entry.
            QTest::keyClicks(field, QStringLiteral("171,5"));
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), order.at(i + 1));
        }
    }

    // A stored children's result is shown as stored: the race of the anamnesis, which
    // this screen does not store, changes it only when the user computes again.
    void slaughterShowsItsStoredResult_data() { addBackendRows(); }
    // The boy from example 3: first computed as white and stored, then reopened in Change mode
    // after an anamnesis of race Parda appears. Finally he is recomputed, which gives the Parda
    // figure.
    void slaughterShowsItsStoredResult()
    {
        QFETCH(QString, backend);
        const Example& boy = workedExamples().at(3);
        const auto db = database(backend, boy.sex, boy.age);
        ScriptedMessages messages;
        Station station(*db, boy.sex, boy.age);
        auto screen = station.open(boy.choice);
        QVERIFY(screen);
        // With no anamnesis yet, the race box opens on Branca.
        QCOMPARE(child<QComboBox>(screen.get(), "DBCBRACA1")->currentText(), QStringLiteral("Branca"));
        for (const Input& input : boy.inputs)
            enter(screen.get(), input);
        // Return on the race box computes: the label then shows the white result without
        // BBNCALCULACRIANCA being clicked.
        QTest::keyClick(child<QComboBox>(screen.get(), "DBCBRACA1"), Qt::Key_Return);
        QCOMPARE(shownText(screen.get(), "LBLGORDURAATUALCRIANCA"), QStringLiteral("15,79 %"));
        click(screen.get(), "BBNCONFIRMA");

        auto own = db->connect();
        // Written directly into the anamnesis, on the same exam date, because the screen reads the
        // race from there but never stores it.
        Rows::insert(*own, QStringLiteral("Anamnese"),
                     {{QStringLiteral("MATRICULA"), Number},
                      {QStringLiteral("DATAEXAME"), Today},
                      {QStringLiteral("A_RACA"), QStringLiteral("Parda")}});
        // Change mode makes later opens edit the stored row of that date.
        station.context.mode = assessment::HubMode::Change;
        screen = station.open(boy.choice);
        QVERIFY(screen);
        QCOMPARE(child<QComboBox>(screen.get(), "DBCBRACA1")->currentText(), QStringLiteral("Parda"));
        // The stored G_TIPOIDADECRIANCA "2" is restored as the second option being checked.
        QVERIFY(child<QGroupBox>(screen.get(), "DBRGFAIXA")->findChildren<QRadioButton*>().at(1)->isChecked());
        // Still the white result: reopening shows what the row holds, without recomputing for the
        // new race.
        QCOMPARE(shownText(screen.get(), "LBLGORDURAATUALCRIANCA"), QStringLiteral("15,79 %"));
        QCOMPARE(shownText(screen.get(), "PNLRCRIANCA"), QStringLiteral("Ótima"));
        click(screen.get(), "BBNCONFIRMA");
        // Confirming without computing again keeps 15.79 in the row.
        QCOMPARE(corporalRow(*own).value(QStringLiteral("G_CRIANCAGORDURA_A")).toDouble(), 15.79);

        screen = station.open(boy.choice);
        // This time the compute button is clicked, so the Parda race read from the anamnesis is
        // used, giving the 13,99 of the Parda example.
        click(screen.get(), "BBNCALCULACRIANCA");
        QCOMPARE(shownText(screen.get(), "LBLGORDURAATUALCRIANCA"), QStringLiteral("13,99 %"));
        click(screen.get(), "BBNCONFIRMA");
        QCOMPARE(corporalRow(*own).value(QStringLiteral("G_CRIANCAGORDURA_A")).toDouble(), 13.99);
        // Still the one row inserted above: the screen updated Corporal but added no anamnesis.
        QCOMPARE(count(*own, QStringLiteral("Anamnese")), 1);
        QCOMPARE(messages.texts(), QStringList());
    }
};

// Creates the application object needed by the widgets, then runs every private slot above, each
// one's _data rows included.
QTEST_MAIN(TestBodyCompositionScreens)
#include "tst_bodycomp_screens.moc"
