/*
 * Qt Test suite that takes a small probe screen built on TestScreen through its whole lifecycle
 * against a fresh test database, once for each backend row. It covers loading stored values into
 * widgets, editing them and writing them back, keeping untouched columns null, Enter order and
 * change notices, memo line limits, date stamping in the own or companion register, carry-forward
 * from an earlier row, write vetoes, row-set replacement with stale-read refusal, and rollback
 * after a failed write. Each test builds its database with makeDatabase and opens the screen
 * through a Station bound to a student number and ExamDate. The tests check results with the cell
 * and count helpers, which query by MATRICULA, and with ScriptedMessages, which records the
 * messages the screen shows.
 */
#include "data/Companion.h"
#include "data/Connection.h"
#include "data/Rows.h"
#include "data/StoredDay.h"
#include "domain/MessageTexts.h"
#include "domain/UserRules.h"
#include "domain/YesNo.h"
#include "gui/assessment/AssessmentContext.h"
#include "gui/assessment/TestScreen.h"
#include "gui/widgets/ChoiceBox.h"
#include "gui/widgets/DateField.h"
#include "gui/widgets/MemoField.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestStation.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Two student numbers, both registered by makeDatabase, so tests can check that writes for one
// student leave the other's rows alone.
const QString Number = QStringLiteral("0000000007");
const QString Other = QStringLiteral("0000000008");
// Every Station opens on ExamDate; EarlierDate lies before it, so carryForward has an earlier row
// to copy from.
const QDate ExamDate(2026, 3, 10);
const QDate EarlierDate(2025, 9, 2);
const QString Anamnese = QStringLiteral("Anamnese");
const QString Avaliacao = QStringLiteral("Avaliacao");
const QString Ergomatrico = QStringLiteral("Ergomatrico");
// Seven lines is more than the five-line limit memoLimit checks, so it tests a stored text that
// already exceeds the limit.
const QString SevenLines = QStringLiteral("1\n2\n3\n4\n5\n6\n7");

// A small test on the anamnesis table with one field of every kind, a header memo and a
// set of stage rows: enough to drive each part of the lifecycle the screens share.
class ProbeScreen : public TestScreen {
public:
    using TestScreen::WriteDecision;

    // Each helper call binds a widget to a column of the test's row, or of the header row when one
    // is passed. The widgets are kept as public members so tests can drive them directly.
    ProbeScreen(MainWindow& window, Companion& companion, const AssessmentContext& context)
        : TestScreen(window, companion, context, "TFRMPROBE", QStringLiteral("Probe"), Anamnese)
    {
        flag = flagField("CHKOUTROS", QStringLiteral("A_OBJOUTROS"), QStringLiteral("Outros"));
        text = textField("EDTQUAL", QStringLiteral("A_OBJQUAL"));
        // The second bound, 200, is the maximum: typing 201 and pressing Enter shows the maximum
        // message and leaves 200, as notificationAndEnterOrder checks.
        number = wholeNumberField("EDTCIGARROS", QStringLiteral("A_NCIGARROS"), {3, 200});
        measure = measureField("EDTSISTOLICA", QStringLiteral("A_PRESSAOARTERIALMIN"));
        // twin binds the same column as measure, so an edit in one must show in the other;
        // fieldKinds types 13.25 in measure and reads 13,25 from twin.
        twin = measureField("EDTSISTOLICA2", QStringLiteral("A_PRESSAOARTERIALMIN"));
        pressure = pressureField("EDTPA", QStringLiteral("A_MEDICAPRESSAO"));
        date = dateField("EDTSOLICITADO", QStringLiteral("A_EXAMESOLITADO"),
                         QStringLiteral("Solicitado em"));
        // With a plain list the stored value is the shown text: a stored Negra selects Negra, and
        // index 2 stores Parda.
        race =
            listField("CBRACA", QStringLiteral("A_RACA"),
                      {QStringLiteral("Branca"), QStringLiteral("Negra"), QStringLiteral("Parda")});
        // Choices are built from reads().physicians(), each showing "code - name" and storing only
        // the code. A stored 05 shows "05 - ANA SOUZA", and the test reads 05 back from the
        // column.
        physician = listField("CBMEDICO", QStringLiteral("A_MEDICO"), [this] {
            QVector<Choice> choices;
            for (const Users::Entry& user : reads().physicians())
                choices.append({user.code + QStringLiteral(" - ") + user.name, user.code});
            return choices;
        });
        // Labels pair by position with stored values, and the button id follows that position. A
        // stored "1" checks id 1, and clicking button 0 stores "0".
        diet = optionGroup(QStringLiteral("A_DIETA"),
                           {QStringLiteral("Ganhar Peso"), QStringLiteral("Perder Peso")},
                           {QStringLiteral("0"), QStringLiteral("1")});
        // Here the values run opposite to the ids. A stored 0 checks button 1 (Nao), and clicking
        // button 0 (Sim) stores 1, which is what fieldKinds asserts.
        surgery = optionGroup(QStringLiteral("A_CIRURGIA"), {Sim, Nao}, {1, 0});
        // No line count is given, yet memoLimit shows this memo refusing new lines past five as
        // well.
        memo = memoField("MEMOMEDICAMENTOS", QStringLiteral("A_MEDICAMENTOSM"));
        // Bound through header(), so this memo's column is read from and written to the Avaliacao
        // row rather than the Anamnese one.
        headerMemo = memoField("MEMOOBS", QStringLiteral("OBS_ERGOMETRICO"), 5, &header());
        // The row set holds Ergomatrico rows in memory; rowSets shows they reach the table only on
        // confirmation.
        stages = &addRowSet(Ergomatrico);

        // Runs when A_OBJOUTROS changes. It counts each call in notified and shows the text field
        // only while the flag is set.
        whenChanged({QStringLiteral("A_OBJOUTROS")}, [this] {
            ++notified;
            text->setVisible(value(QStringLiteral("A_OBJOUTROS")).toBool());
        });
        // The answer decides where Enter goes.
        onEnter(flag, [this]() -> QWidget* { return flag->isChecked() ? text : number; });
        // The Enter chain text, number, measure, pressure; notificationAndEnterOrder walks from
        // number to measure and from measure to pressure.
        enterMovesAlong({text, number, measure, pressure});
        // Focus lands on flag when the screen opens, which notificationAndEnterOrder checks first.
        setFirstField(flag);
    }

    // Tests set stamp to pick which student date, DATA_FUNCIONAL or DATA_MEDICA, a new assessment
    // writes.
    std::optional<AssessmentDate> stampedDate() const override { return stamp; }
    // Write lets confirmation go ahead. Stay keeps the screen open, and Discard closes it as
    // rejected; veto shows neither one writes anything.
    WriteDecision beforeWrite() override { return decision; }
    // Only a new row is seeded. It takes A_TIPOPESSOAL from the latest row before the exam date,
    // so a row dated after the exam is never the source.
    void prepareRow() override
    {
        if (!isNewRow())
            return;
        if (const auto earlier =
                reads().latestBefore(Anamnese, context().number, context().examDate))
            setValue(QStringLiteral("A_TIPOPESSOAL"),
                     earlier->value(QStringLiteral("A_TIPOPESSOAL")));
    }
    // Runs when a row is shown, so a loaded row with the flag set shows the text field at once, as
    // fieldKinds expects.
    void rowShown() override { text->setVisible(value(QStringLiteral("A_OBJOUTROS")).toBool()); }

    QCheckBox* flag;
    QLineEdit* text;
    QLineEdit* number;
    QLineEdit* measure;
    QLineEdit* twin;
    QLineEdit* pressure;
    DateField* date;
    ChoiceBox* race;
    ChoiceBox* physician;
    QButtonGroup* diet;
    QButtonGroup* surgery;
    MemoField* memo;
    MemoField* headerMemo;
    RowSet* stages;
    // Counts calls of the whenChanged callback; each click on flag adds one.
    int notified = 0;
    // Functional by default; stampedDate switches it per data row.
    std::optional<AssessmentDate> stamp = AssessmentDate::Functional;
    // Write by default, so confirmation stores the row unless a test sets a veto.
    WriteDecision decision = WriteDecision::Write;
};

// Selects one column or expression for a student and returns the first row's first value. It
// returns an invalid QVariant when no row matches, which tests read as null.
QVariant cell(const Connection& connection, const QString& table, const QString& column,
              const QString& number = Number)
{
    QSqlQuery query = connection.select(
        table, QStringLiteral("SELECT %1 FROM %2 WHERE MATRICULA = ?").arg(column, table),
        {number});
    return query.next() ? query.value(0) : QVariant();
}

// Reuses cell with COUNT(*), so the count is limited to one student number.
int count(const Connection& connection, const QString& table, const QString& number = Number)
{
    return cell(connection, table, QStringLiteral("COUNT(*)"), number).toInt();
}

// Focuses first so the key events go through the widget's own input handling. That is how
// "corrida" becomes CORRIDA and "7x" leaves 7.
void type(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

// Binds every station to ExamDate. ownRegister chooses whether students live in the own register
// or in the companion tables.
struct Station : TestStation {
    Station(const TestDatabase& db, bool ownRegister, const QString& number = Number)
        : TestStation(db, ownRegister, number, ExamDate)
    {
    }

    // Opens the probe screen; tests check the returned pointer before using it.
    std::unique_ptr<ProbeScreen> open() { return TestStation::open<ProbeScreen>(); }
};

// One stage row of TEMPO and CARGA; tests assign lists of these to a row set's rows.
RowValues stage(const QString& time, double load)
{
    return {{QStringLiteral("TEMPO"), time}, {QStringLiteral("CARGA"), load}};
}

} // namespace

// initTestCase_data gives global backend rows, so every slot below runs once per backend.
class TestTestScreenBase : public QObject {
    Q_OBJECT

private:
    // Builds a fresh database with two users and two students. With ownRegister false it sets
    // PATH_AVALIA in Moxcvar to Nao and puts the students in the Brandel connection's Alunos and
    // AlunosAtivos instead of the own Alunos.
    std::unique_ptr<TestDatabase> makeDatabase(bool ownRegister = true)
    {
        // Reads the backend column of the current global data row.
        QFETCH_GLOBAL(QString, backend);
        auto db = std::make_unique<TestDatabase>(backend);
        db->install();
        // Ana has a full name and EXAMEMEDICO 1, so she is the only physician offered.
        db->addUser(QStringLiteral("05"), QStringLiteral("ANA"), QStringLiteral("SENHA5"),
                    {{QStringLiteral("NOMECOMPLETO"), QStringLiteral("ANA SOUZA")},
                     {QStringLiteral("EXAMEMEDICO"), 1}});
        // Rui has EXAMEMEDICO 0, so the physician list must leave him out.
        db->addUser(QStringLiteral("06"), QStringLiteral("RUI"), QStringLiteral("SENHA6"),
                    {{QStringLiteral("NOMECOMPLETO"), QStringLiteral("RUI LIMA")},
                     {QStringLiteral("EXAMEMEDICO"), 0}});
        auto own = db->connect();
        auto brandel = db->connect(Connection::Brandel);
        if (!ownRegister)
            own->execute(QStringLiteral("Moxcvar"),
                         QStringLiteral("UPDATE Moxcvar SET PATH_AVALIA = ?"), {Nao});
        for (const QString& number : {Number, Other}) {
            const ColumnValues student{{QStringLiteral("MATRICULA"), number},
                                       {QStringLiteral("NOME"), QStringLiteral("JOSE")}};
            if (ownRegister)
                Rows::insert(*own, QStringLiteral("Alunos"), student);
            else
                for (const QString& table :
                     {QStringLiteral("Alunos"), QStringLiteral("AlunosAtivos")})
                    Rows::insert(*brandel, table, student);
        }
        return db;
    }

private slots:
    // Supplies the backend rows that makeDatabase reads through QFETCH_GLOBAL.
    void initTestCase_data() { addBackendRows(); }

    // Each field kind shows the stored value, takes an edit into the row, stores it as
    // its column's type, and leaves a value never touched as it was, null included.
    void fieldKinds()
    {
        const auto db = makeDatabase();
        auto own = db->connect();
        Rows::insert(*own, Anamnese,
                     {{QStringLiteral("MATRICULA"), Number},
                      {QStringLiteral("DATAEXAME"), ExamDate},
                      {QStringLiteral("A_OBJOUTROS"), 1},
                      {QStringLiteral("A_OBJQUAL"), QStringLiteral("NADAR")},
                      {QStringLiteral("A_NCIGARROS"), 12},
                      {QStringLiteral("A_PRESSAOARTERIALMIN"), 12.5},
                      {QStringLiteral("A_MEDICAPRESSAO"), QStringLiteral("120/80")},
                      {QStringLiteral("A_EXAMESOLITADO"), QDate(2026, 2, 1)},
                      {QStringLiteral("A_RACA"), QStringLiteral("Negra")},
                      {QStringLiteral("A_MEDICO"), QStringLiteral("05")},
                      {QStringLiteral("A_DIETA"), QStringLiteral("1")},
                      {QStringLiteral("A_CIRURGIA"), 0},
                      {QStringLiteral("A_MEDICAMENTOSM"), QStringLiteral("A\nB")}});
        ScriptedMessages messages;
        Station station(*db, true);
        // Change mode makes the screen load the existing Anamnese row instead of starting a new
        // one.
        station.context.mode = assessment::HubMode::Change;
        auto screen = station.open();
        QVERIFY(screen);

        QVERIFY(screen->flag->isChecked());
        QVERIFY(screen->text->isVisible());
        QCOMPARE(screen->text->text(), QStringLiteral("NADAR"));
        QCOMPARE(screen->number->text(), QStringLiteral("12"));
        // A stored 12.5 is shown with a comma as the decimal mark.
        QCOMPARE(screen->measure->text(), QStringLiteral("12,5"));
        QCOMPARE(screen->twin->text(), QStringLiteral("12,5"));
        QCOMPARE(screen->pressure->text(), QStringLiteral("120/80"));
        // Dates are shown as day/month/year: 2026-02-01 shows as 01/02/2026.
        QCOMPARE(screen->date->text(), QStringLiteral("01/02/2026"));
        QCOMPARE(screen->race->currentText(), QStringLiteral("Negra"));
        // Only users with a full name and the physician flag are offered.
        QCOMPARE(screen->physician->count(), 1);
        QCOMPARE(screen->physician->currentText(), QStringLiteral("05 - ANA SOUZA"));
        QCOMPARE(screen->diet->checkedId(), 1);
        QCOMPARE(screen->surgery->checkedId(), 1);
        QCOMPARE(screen->memo->toPlainText(), QStringLiteral("A\nB"));
        // No Avaliacao row exists yet, so the header memo starts empty.
        QCOMPARE(screen->headerMemo->toPlainText(), QString());

        screen->text->clear();
        type(screen->text, QStringLiteral("corrida"));
        QCOMPARE(screen->text->text(), QStringLiteral("CORRIDA"));
        screen->number->clear();
        // The letter is dropped and 7 is stored, as the column check below confirms.
        type(screen->number, QStringLiteral("7x"));
        screen->measure->clear();
        type(screen->measure, QStringLiteral("13.25"));
        // Two widgets on one column: the row is the one truth both show.
        QCOMPARE(screen->twin->text(), QStringLiteral("13,25"));
        screen->pressure->clear();
        // The letter is dropped, leaving 130/90.
        type(screen->pressure, QStringLiteral("13a0/90"));
        screen->date->clear();
        // Digits alone fill the date, so 05032026 becomes 5 March 2026.
        type(screen->date, QStringLiteral("05032026"));
        screen->race->setFocus();
        screen->race->setCurrentIndex(2);
        // QComboBox emits activated only on user interaction, so the test emits it by hand to act
        // as the user's pick.
        emit screen->race->activated(2);
        screen->diet->button(0)->click();
        screen->surgery->button(0)->click();
        screen->memo->setFocus();
        // The cursor goes to the end so C lands after B and the memo reads A, then BC.
        screen->memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(screen->memo, QStringLiteral("C"));
        screen->headerMemo->setFocus();
        QTest::keyClicks(screen->headerMemo, QStringLiteral("SEM QUEIXAS"));
        screen->confirmButton()->click();
        QCOMPARE(screen->result(), int(QDialog::Accepted));
        QCOMPARE(messages.texts(), QStringList());

        // Still one row: a change updates the loaded row in place.
        QCOMPARE(count(*own, Anamnese), 1);
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_OBJQUAL")).toString(),
                 QStringLiteral("CORRIDA"));
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_NCIGARROS")).toInt(), 7);
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_PRESSAOARTERIALMIN")).toDouble(), 13.25);
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_MEDICAPRESSAO")).toString(),
                 QStringLiteral("130/90"));
        // storedDay turns the stored value into a date whatever type the backend returns.
        QCOMPARE(storedDay(cell(*own, Anamnese, QStringLiteral("A_EXAMESOLITADO"))),
                 QDate(2026, 3, 5));
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_RACA")).toString(),
                 QStringLiteral("Parda"));
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_MEDICO")).toString(), QStringLiteral("05"));
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_DIETA")).toString(), QStringLiteral("0"));
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_CIRURGIA")).toInt(), 1);
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_MEDICAMENTOSM")).toString(),
                 QStringLiteral("A\nBC"));
        QCOMPARE(cell(*own, Avaliacao, QStringLiteral("OBS_ERGOMETRICO")).toString(),
                 QStringLiteral("SEM QUEIXAS"));
        // The header row records the writing user, here MasterUserCode.
        QCOMPARE(cell(*own, Avaliacao, QStringLiteral("USUARIO")).toString(), MasterUserCode);
        // Columns no widget is bound to stay null after the write.
        for (const char* untouched : {"A_DOENCAFAMILIA", "A_TIPOFAMILIA", "A_NREFEICOES",
                                      "A_NBEBIDA", "A_EXAMEENTREGUE", "A_OBJPOSTURAL"})
            QVERIFY2(cell(*own, Anamnese, QLatin1String(untouched)).isNull(), untouched);
    }

    // A new row: every field empty and nothing chosen, and what the user does not touch
    // stays null once stored.
    void newRowKeepsNulls()
    {
        const auto db = makeDatabase();
        ScriptedMessages messages;
        Station station(*db, true);
        // The default mode opens a new row, so nothing is loaded.
        auto screen = station.open();
        QVERIFY(screen);
        QVERIFY(!screen->flag->isChecked());
        QVERIFY(!screen->text->isVisible());
        QCOMPARE(screen->diet->checkedId(), -1);
        QCOMPARE(screen->surgery->checkedId(), -1);
        // Index -1 means no choice, which must store null rather than the first entry.
        QCOMPARE(screen->race->currentIndex(), -1);
        QCOMPARE(screen->physician->currentIndex(), -1);
        QCOMPARE(screen->date->text(), QString());
        type(screen->number, QStringLiteral("3"));
        screen->confirmButton()->click();
        QCOMPARE(messages.texts(), QStringList());

        auto own = db->connect();
        QCOMPARE(count(*own, Anamnese), 1);
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_NCIGARROS")).toInt(), 3);
        // A new row takes its DATAEXAME from the station's exam date.
        QCOMPARE(storedDay(cell(*own, Anamnese, QStringLiteral("DATAEXAME"))), ExamDate);
        for (const char* untouched :
             {"A_OBJOUTROS", "A_OBJQUAL", "A_PRESSAOARTERIALMIN", "A_MEDICAPRESSAO",
              "A_EXAMESOLITADO", "A_RACA", "A_MEDICO", "A_DIETA", "A_CIRURGIA", "A_MEDICAMENTOSM"})
            QVERIFY2(cell(*own, Anamnese, QLatin1String(untouched)).isNull(), untouched);
    }

    // Checking and unchecking the flag tells the screen each time; Enter on it goes where
    // the answer says; a number above the maximum becomes the maximum.
    void notificationAndEnterOrder()
    {
        const auto db = makeDatabase();
        ScriptedMessages messages;
        Station station(*db, true);
        auto screen = station.open();
        QVERIFY(screen);
        QCOMPARE(QApplication::focusWidget(), screen->flag);
        // The flag is unchecked, so Enter skips the hidden text field and goes to number.
        QTest::keyClick(screen->flag, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->number);

        screen->flag->click();
        QCOMPARE(screen->notified, 1);
        QVERIFY(screen->text->isVisible());
        screen->flag->setFocus();
        QTest::keyClick(screen->flag, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->text);
        screen->flag->click();
        QCOMPARE(screen->notified, 2);
        QVERIFY(!screen->text->isVisible());

        // 201 is over the maximum of 200; Enter clamps it, shows one message and still moves on to
        // measure.
        type(screen->number, QStringLiteral("201"));
        QTest::keyClick(screen->number, Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{Msg::ValorMaximo + QStringLiteral("200!")});
        QCOMPARE(screen->number->text(), QStringLiteral("200"));
        QCOMPARE(QApplication::focusWidget(), screen->measure);

        // A measure left empty keeps the focus.
        messages.clear();
        // An empty measure shows a message whose detail is Msg::Valor.
        QTest::keyClick(screen->measure, Qt::Key_Return);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().detail, Msg::Valor);
        QCOMPARE(QApplication::focusWidget(), screen->measure);
        type(screen->measure, QStringLiteral("9"));
        QTest::keyClick(screen->measure, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->pressure);
    }

    // Five lines at most, by key and by paste; a longer stored text is shown and kept
    // whole.
    void memoLimit()
    {
        const auto db = makeDatabase();
        auto own = db->connect();
        Rows::insert(*own, Anamnese,
                     {{QStringLiteral("MATRICULA"), Number},
                      {QStringLiteral("DATAEXAME"), ExamDate},
                      {QStringLiteral("A_MEDICAMENTOSM"), SevenLines}});
        ScriptedMessages messages;
        Station station(*db, true);
        station.context.mode = assessment::HubMode::Change;
        auto screen = station.open();
        QVERIFY(screen);
        // The expected limit message, shared by both memos.
        const QString limit = Msg::AtingiuLimite + QStringLiteral(" 5 linhas");

        QCOMPARE(screen->memo->toPlainText(), SevenLines);
        screen->memo->setFocus();
        screen->memo->moveCursor(QTextCursor::End);
        // The text already has seven lines, so a new line is refused with the message and the text
        // is unchanged.
        QTest::keyClick(screen->memo, Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{limit});
        QCOMPARE(screen->memo->toPlainText(), SevenLines);
        QTest::keyClicks(screen->memo, QStringLiteral("X")); // no new line: taken
        QCOMPARE(screen->memo->toPlainText(), SevenLines + QStringLiteral("X"));

        messages.clear();
        screen->headerMemo->setFocus();
        QTest::keyClicks(screen->headerMemo, QStringLiteral("a"));
        // a plus four returns makes five lines, the limit, with no message.
        for (const char* line : {"b", "c", "d", "e"}) {
            QTest::keyClick(screen->headerMemo, Qt::Key_Return);
            QTest::keyClicks(screen->headerMemo, QLatin1String(line));
        }
        QCOMPARE(messages.texts(), QStringList());
        // A sixth line is refused.
        QTest::keyClick(screen->headerMemo, Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{limit});
        QCOMPARE(screen->headerMemo->toPlainText(), QStringLiteral("a\nb\nc\nd\ne"));

        messages.clear();
        // A paste that would add a line is refused whole, not cut short.
        QApplication::clipboard()->setText(QStringLiteral("f\ng"));
        screen->headerMemo->paste();
        QCOMPARE(messages.texts(), QStringList{limit});
        QCOMPARE(screen->headerMemo->toPlainText(), QStringLiteral("a\nb\nc\nd\ne"));
        // A paste within the line is taken.
        QApplication::clipboard()->setText(QStringLiteral("fg"));
        screen->headerMemo->paste();
        QCOMPARE(screen->headerMemo->toPlainText(), QStringLiteral("a\nb\nc\nd\nefg"));

        // The seven stored lines plus X are written back whole, so the limit never trims existing
        // text.
        screen->confirmButton()->click();
        QCOMPARE(cell(*own, Anamnese, QStringLiteral("A_MEDICAMENTOSM")).toString(),
                 SevenLines + QStringLiteral("X"));
        QCOMPARE(cell(*own, Avaliacao, QStringLiteral("OBS_ERGOMETRICO")).toString(),
                 QStringLiteral("a\nb\nc\nd\nefg"));
    }

    // A new assessment stamps the student's date the test names, in the own register or
    // in both companion tables; a change of an assessment stamps nothing.
    void stampedDate_data()
    {
        // ownRegister picks the register, medical picks the date column, and inclusion picks a new
        // assessment over a change.
        QTest::addColumn<bool>("ownRegister");
        QTest::addColumn<bool>("medical");
        QTest::addColumn<bool>("inclusion");
        QTest::newRow("own functional") << true << false << true;
        QTest::newRow("own medical") << true << true << true;
        QTest::newRow("companion functional") << false << false << true;
        QTest::newRow("companion medical") << false << true << true;
        // Change rows check that nothing is stamped in either register.
        QTest::newRow("own change") << true << false << false;
        QTest::newRow("companion change") << false << true << false;
    }

    void stampedDate()
    {
        QFETCH(bool, ownRegister);
        QFETCH(bool, medical);
        QFETCH(bool, inclusion);
        const auto db = makeDatabase(ownRegister);
        ScriptedMessages messages;
        Station station(*db, ownRegister);
        if (!inclusion)
            station.context.mode = assessment::HubMode::Change;
        auto screen = station.open();
        QVERIFY(screen);
        // Set before confirming, since stampedDate is read during the write.
        screen->stamp = medical ? AssessmentDate::Medical : AssessmentDate::Functional;
        screen->confirmButton()->click();
        QCOMPARE(messages.texts(), QStringList());

        const QString stamped =
            medical ? QStringLiteral("DATA_MEDICA") : QStringLiteral("DATA_FUNCIONAL");
        const QString other =
            medical ? QStringLiteral("DATA_FUNCIONAL") : QStringLiteral("DATA_MEDICA");
        // Own register rows live on the Kelvora connection, companion ones on Brandel.
        auto register_ = db->connect(ownRegister ? Connection::Kelvora : Connection::Brandel);
        QStringList tables{QStringLiteral("Alunos")};
        if (!ownRegister)
            tables << QStringLiteral("AlunosAtivos");
        for (const QString& table : tables) {
            const std::optional<QDate> day = storedDay(cell(*register_, table, stamped));
            // An inclusion stamps ExamDate; a change leaves the column null, read here as an
            // invalid QDate.
            QCOMPARE(day.value_or(QDate()), inclusion ? ExamDate : QDate());
            // Only the named column is stamped; the other date stays null.
            QVERIFY(cell(*register_, table, other).isNull());
        }
    }

    // A new row carries forward what the test copies from the latest earlier one.
    void carryForward()
    {
        const auto db = makeDatabase();
        auto own = db->connect();
        // ASMA is the latest row before the exam, GRIPE is older, and LATER lies 30 days after it,
        // so only ASMA may be copied.
        for (const auto& [date, text] :
             {qMakePair(EarlierDate, QStringLiteral("ASMA")),
              qMakePair(EarlierDate.addDays(-30), QStringLiteral("GRIPE")),
              qMakePair(ExamDate.addDays(30), QStringLiteral("LATER"))})
            Rows::insert(*own, Anamnese,
                         {{QStringLiteral("MATRICULA"), Number},
                          {QStringLiteral("DATAEXAME"), date},
                          {QStringLiteral("A_TIPOPESSOAL"), text}});
        ScriptedMessages messages;
        Station station(*db, true);
        auto screen = station.open();
        QVERIFY(screen);
        screen->confirmButton()->click();
        // The range from ExamDate up to the next day finds the new row even if the stored value
        // carries a time.
        QSqlQuery query =
            own->select(Anamnese,
                        QStringLiteral("SELECT A_TIPOPESSOAL FROM Anamnese WHERE MATRICULA = ? AND "
                                       "DATAEXAME >= ? AND DATAEXAME < ?"),
                        {Number, ExamDate, ExamDate.addDays(1)});
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ASMA"));
        // The three seeded rows plus the new one; no earlier row was changed.
        QCOMPARE(count(*own, Anamnese), 4);
    }

    // A veto keeps the screen open or closes it, and writes nothing either way.
    void veto()
    {
        const auto db = makeDatabase();
        ScriptedMessages messages;
        Station station(*db, true);
        auto screen = station.open();
        QVERIFY(screen);
        type(screen->number, QStringLiteral("4"));
        // Stay must leave the screen open and write nothing.
        screen->decision = ProbeScreen::WriteDecision::Stay;
        screen->confirmButton()->click();
        QVERIFY(screen->isVisible());
        // Discard closes the screen as rejected.
        screen->decision = ProbeScreen::WriteDecision::Discard;
        screen->confirmButton()->click();
        QVERIFY(!screen->isVisible());
        QCOMPARE(screen->result(), int(QDialog::Rejected));
        auto own = db->connect();
        // Neither veto wrote the row, the header, or the student's functional date.
        QCOMPARE(count(*own, Anamnese), 0);
        QCOMPARE(count(*own, Avaliacao), 0);
        QVERIFY(cell(*own, QStringLiteral("Alunos"), QStringLiteral("DATA_FUNCIONAL")).isNull());
    }

    // The rows of a set live in memory until confirmation replaces the stored ones as a
    // whole; cancelling leaves them; another student's rows are never touched.
    void rowSets()
    {
        const auto db = makeDatabase();
        auto own = db->connect();
        // Each student starts with two stages, so replacement and isolation can both be seen.
        for (const QString& number : {Number, Other})
            for (const QString& time : {QStringLiteral("1"), QStringLiteral("2")})
                Rows::insert(*own, Ergomatrico,
                             {{QStringLiteral("MATRICULA"), number},
                              {QStringLiteral("DATA"), ExamDate},
                              {QStringLiteral("TEMPO"), time},
                              {QStringLiteral("CARGA"), 1.0}});
        ScriptedMessages messages;
        Station first(*db, true);
        Station second(*db, true, Other);
        first.context.mode = second.context.mode = assessment::HubMode::Change;

        auto cancelled = first.open();
        QVERIFY(cancelled);
        QCOMPARE(cancelled->stages->rows().size(), 2);
        // Only the in-memory rows change; cancelling leaves the two stored rows.
        cancelled->stages->rows() = {stage(QStringLiteral("1"), 5)};
        cancelled->cancelButton()->click();
        QCOMPARE(count(*own, Ergomatrico), 2);

        auto mine = first.open();
        auto theirs = second.open();
        QVERIFY(mine && theirs);
        mine->stages->rows() = {stage(QStringLiteral("1"), 3), stage(QStringLiteral("2"), 4),
                                stage(QStringLiteral("3"), 5)};
        theirs->stages->rows() = {stage(QStringLiteral("1"), 9)};
        // Both screens confirm in turn with no message.
        mine->confirmButton()->click();
        theirs->confirmButton()->click();
        QCOMPARE(messages.texts(), QStringList());
        // Confirmation replaces the whole set: three rows for Number and one for Other, not added
        // to the old two.
        QCOMPARE(count(*own, Ergomatrico), 3);
        QCOMPARE(count(*own, Ergomatrico, Other), 1);
        QSqlQuery loads = own->select(
            Ergomatrico,
            QStringLiteral("SELECT CARGA FROM Ergomatrico WHERE MATRICULA = ? ORDER BY TEMPO"),
            {Number});
        QList<double> stored;
        while (loads.next())
            stored << loads.value(0).toDouble();
        // Ordered by TEMPO, the loads come back as 3, 4, 5.
        QCOMPARE(stored, (QList<double>{3, 4, 5}));
        QCOMPARE(cell(*own, Ergomatrico, QStringLiteral("CARGA"), Other).toDouble(), 9.0);

        // A second station that read the rows before that change is refused.
        auto late = second.open();
        QVERIFY(late);
        Station third(*db, true, Other);
        third.context.mode = assessment::HubMode::Change;
        auto early = third.open();
        QVERIFY(early);
        // late confirms first and changes Other's rows after early read them. early's confirm then
        // shows RegistroJaAlocado, and the stored load stays 7.
        late->stages->rows() = {stage(QStringLiteral("1"), 7)};
        late->confirmButton()->click();
        early->stages->rows() = {stage(QStringLiteral("1"), 8)};
        early->confirmButton()->click();
        QCOMPARE(messages.texts(), QStringList{Msg::RegistroJaAlocado});
        QCOMPARE(cell(*own, Ergomatrico, QStringLiteral("CARGA"), Other).toDouble(), 7.0);
    }

    // A write that fails half-way is rolled back whole and said with the table's name.
    void writeFailureRollsBack()
    {
        const auto db = makeDatabase();
        ScriptedMessages messages;
        Station station(*db, true);
        auto screen = station.open();
        QVERIFY(screen);
        type(screen->number, QStringLiteral("4"));
        screen->stages->rows() = {stage(QStringLiteral("1"), 3)};
        auto own = db->connect();
        // The rename makes the Ergomatrico part of the write fail after other tables may have been
        // written.
        own->execute(Ergomatrico, QStringLiteral("ALTER TABLE Ergomatrico RENAME TO ErgoAside"));
        screen->confirmButton()->click();
        // The name is restored so the counts below can query the table.
        own->execute(Ergomatrico, QStringLiteral("ALTER TABLE ErgoAside RENAME TO Ergomatrico"));

        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().text, Msg::GravandoNaTabela);
        // The message detail names Anamnese, the screen's table.
        QCOMPARE(messages.shown().first().detail, Anamnese);
        // The screen closes after the failure.
        QVERIFY(!screen->isVisible());
        // Nothing from the failed write remains: no row, no header, no set rows, no stamp.
        QCOMPARE(count(*own, Anamnese), 0);
        QCOMPARE(count(*own, Avaliacao), 0);
        QCOMPARE(count(*own, Ergomatrico), 0);
        QVERIFY(cell(*own, QStringLiteral("Alunos"), QStringLiteral("DATA_FUNCIONAL")).isNull());
    }
};

// Creates the application and runs every private slot for each backend row.
QTEST_MAIN(TestTestScreenBase)
#include "tst_test_screen_base.moc"
