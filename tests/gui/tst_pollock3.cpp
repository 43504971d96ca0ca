/*
 * Drives Pollock3Screen through TestStation on each backend: typing values, computing, confirming
 * and reopening in Change mode. After each step the tests read the stored Corporal, Avaliacao and
 * Alunos rows back with cell and rows. makeDatabase fetches the backend column itself, so it must
 * run inside a test whose data has that column. It places the student either in the own database
 * or, with PATH_AVALIA set to Nao, in the companion database's Alunos and AlunosAtivos.
 * ScriptedMessages captures every message, so an empty list means the screen raised none. The
 * expected fat weight, lean weight and ideal weight follow from the fat percentage, as traced
 * below.
 */
#include "data/BodyCompositionReference.h"
#include "data/Companion.h"
#include "data/Connection.h"
#include "data/Rows.h"
#include "domain/MessageTexts.h"
#include "domain/UserRules.h"
#include "domain/YesNo.h"
#include "gui/assessment/AssessmentContext.h"
#include "gui/bodycomp/Pollock3Screen.h"
#include "support/MainWindowStart.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestStation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Student number used by every inserted row and bound as cell's only parameter.
const QString Number = QStringLiteral("0000000007");
// Exam day for every station; rows inserted by hand use it too, so the screen finds them for that
// day.
const QDate ExamDate(2026, 3, 10);

// Reads the first value of one column from the rows matching the condition, binding Number as the
// only parameter; an invalid QVariant means no row matched. Table, column and condition are pasted
// into the SQL text.
QVariant cell(const Connection& connection, const QString& table, const QString& column,
              const QString& condition = QStringLiteral("MATRICULA = ?"))
{
    QSqlQuery query = connection.select(
        table, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, condition),
        {Number});
    return query.next() ? query.value(0) : QVariant();
}

int rows(const Connection& connection, const QString& table)
{
    // COUNT(*) always yields one row, so this gives 0 rather than an invalid value when the
    // student has no rows.
    return cell(connection, table, QStringLiteral("COUNT(*)")).toInt();
}

// One station opening the screen for a man of 30 recording a new assessment.
struct Station : TestStation {
    Station(const TestDatabase& db, bool ownRegister)
        : TestStation(db, ownRegister, Number, ExamDate)
    {
    }

    // Each call opens a new screen on the station's context, so changing context.mode or age first
    // changes how the next screen starts.
    std::unique_ptr<Pollock3Screen> open() { return TestStation::open<Pollock3Screen>(); }
};

QLineEdit* field(QWidget* screen, const char* name)
{
    // Returns null when no line edit has that object name.
    return screen->findChild<QLineEdit*>(QLatin1String(name));
}

QString label(QWidget* screen, const char* name)
{
    return screen->findChild<QLabel*>(QLatin1String(name))->text();
}

void click(QWidget* screen, const char* name)
{
    screen->findChild<QPushButton*>(QLatin1String(name))->click();
}

void type(QWidget* screen, const char* name, const QString& text)
{
    // Clears first so the text replaces any loaded value, and focuses so the keystrokes pass
    // through the field's own key handling, as keysAndEnter relies on.
    QLineEdit* edit = field(screen, name);
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// The worked example of the protocol: a man of 30, chest 10, abdomen 20, thigh 15,
// weight 80, ideal fat 15.
void typeMaleExample(QWidget* screen)
{
    type(screen, "DBEDTPESO3", QStringLiteral("80"));
    // Heights and other decimals are typed with a comma.
    type(screen, "DBEDTALTURA3", QStringLiteral("175,5"));
    type(screen, "DBEDTPEITORAL3", QStringLiteral("10"));
    type(screen, "DBEDTABDOMEM3", QStringLiteral("20"));
    type(screen, "DBEDTCOXA3", QStringLiteral("15"));
    type(screen, "DBTXTGORDURAIDEAL3", QStringLiteral("15"));
}

} // namespace

class TestPollock3 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> makeDatabase(bool ownRegister)
    {
        // Reads the backend column of the calling test's current data row, so only slots whose
        // _data adds that column may call this.
        QFETCH(QString, backend);
        auto db = std::make_unique<TestDatabase>(backend);
        db->install();
        auto own = db->connect();
        if (ownRegister) {
            // Own register: the student lives in the own Alunos table.
            Rows::insert(*own, QStringLiteral("Alunos"),
                         {{QStringLiteral("MATRICULA"), Number},
                          {QStringLiteral("NOME"), QStringLiteral("JOSE")}});
        } else {
            // Nao switches the register to the companion database, which then holds the student in
            // both of its tables.
            own->execute(QStringLiteral("Moxcvar"),
                         QStringLiteral("UPDATE Moxcvar SET PATH_AVALIA = ?"), {Nao});
            auto brandel = db->connect(Connection::Brandel);
            for (const QString& table : {QStringLiteral("Alunos"), QStringLiteral("AlunosAtivos")})
                Rows::insert(*brandel, table,
                             {{QStringLiteral("MATRICULA"), Number},
                              {QStringLiteral("NOME"), QStringLiteral("JOSE")}});
        }
        return db;
    }

private slots:
    void computeConfirmReopen_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("ownRegister");
        // Each backend runs once with the student in the own register and once in the companion
        // register.
        for (const QString& backend : backends()) {
            QTest::addRow("%s own", qPrintable(backend)) << backend << true;
            QTest::addRow("%s companion", qPrintable(backend)) << backend << false;
        }
    }

    void computeConfirmReopen()
    {
        QFETCH(bool, ownRegister);
        const auto db = makeDatabase(ownRegister);
        ScriptedMessages messages;
        Station station(*db, ownRegister);
        auto screen = station.open();
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Protocolo de Pollock (3 dobras cutaneas)"));
        // For a man the triceps field is disabled and chest is enabled;
        // femaleOnAnotherProtocolsRow checks a woman's fields.
        QVERIFY(!field(screen.get(), "DBEDTTRICIPES3")->isEnabled());
        QVERIFY(field(screen.get(), "DBEDTPEITORAL3")->isEnabled());
        // The result label is empty before computing.
        QCOMPARE(label(screen.get(), "LBLGORDURAATUAL3"), QString());

        typeMaleExample(screen.get());
        click(screen.get(), "BBNCALCULA3");
        // The expected labels agree with each other: fat weight 80 × 13,62 % = 10,896, shown 10,9
        // kg; lean weight 80 − 10,9 = 69,1 kg; ideal weight 69,1 / (1 − 0,15) = 81,29 kg.
        QCOMPARE(label(screen.get(), "LBLGORDURAATUAL3"), QStringLiteral("13,62 %"));
        QCOMPARE(label(screen.get(), "LBLPESOGORDO3"), QStringLiteral("10,9 kg"));
        QCOMPARE(label(screen.get(), "LBLPESOMAGRO3"), QStringLiteral("69,1 kg"));
        QCOMPARE(label(screen.get(), "LBLPESOIDEALMAGRO3"), QStringLiteral("81,29 kg"));
        click(screen.get(), "BBNCONFIRMA");
        // Confirming accepts the dialog without raising any message.
        QCOMPARE(screen->result(), int(QDialog::Accepted));
        QCOMPARE(messages.texts(), QStringList());

        auto own = db->connect();
        QCOMPARE(rows(*own, QStringLiteral("Corporal")), 1);
        // The stored values are the shown ones with two decimals.
        QCOMPARE(
            cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_3DOBRASGORDURA_A")).toDouble(),
            13.62);
        QCOMPARE(cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_3DOBRASPESO_IDEAL"))
                     .toDouble(),
                 81.29);
        // The protocol marker gets 3 in its first position; femaleOnAnotherProtocolsRow shows the
        // other positions are kept.
        QCOMPARE(
            cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_TIPOPROTOCOLO")).toString(),
            QStringLiteral("3XXXXXXXXX"));
        QCOMPARE(cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_TIPO")).toString(),
                 QStringLiteral("3"));
        // The recorded-only skinfold is stored as 0 when nothing was typed there.
        QCOMPARE(cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_OUTRA1")).toDouble(),
                 0.0);
        // The assessment header records the logged-in user and the typed weight and height.
        QCOMPARE(cell(*own, QStringLiteral("Avaliacao"), QStringLiteral("USUARIO")).toString(),
                 MasterUserCode);
        QCOMPARE(cell(*own, QStringLiteral("Avaliacao"), QStringLiteral("A_PESO")).toDouble(),
                 80.0);
        QCOMPARE(cell(*own, QStringLiteral("Avaliacao"), QStringLiteral("A_ALTURA")).toDouble(),
                 175.5);
        // The exam date goes to DATA_FUNCIONAL wherever the student is registered: the own Alunos
        // table or both companion tables.
        if (ownRegister) {
            QVERIFY(
                cell(*own, QStringLiteral("Alunos"), QStringLiteral("DATA_FUNCIONAL")).isValid());
            QCOMPARE(
                cell(*own, QStringLiteral("Alunos"), QStringLiteral("DATA_FUNCIONAL")).toDate(),
                ExamDate);
        } else {
            auto brandel = db->connect(Connection::Brandel);
            for (const QString& table : {QStringLiteral("Alunos"), QStringLiteral("AlunosAtivos")})
                QCOMPARE(cell(*brandel, table, QStringLiteral("DATA_FUNCIONAL")).toDate(),
                         ExamDate);
        }

        // Reopened, the screen edits the same row and shows its result again.
        station.context.mode = assessment::HubMode::Change;
        // In Change mode the screen loads the stored row instead of starting a new one.
        auto again = station.open();
        QVERIFY(again);
        QCOMPARE(field(again.get(), "DBEDTPESO3")->text(), QStringLiteral("80"));
        QCOMPARE(field(again.get(), "DBEDTALTURA3")->text(), QStringLiteral("175,5"));
        QCOMPARE(label(again.get(), "LBLGORDURAATUAL3"), QStringLiteral("13,62 %"));
        // The result panel shows the same text that was stored as G_3DOBRASGORDURA_M.
        QCOMPARE(again->findChild<QLabel*>(QStringLiteral("PNLRESULTADO3DOBRAS"))->text(),
                 cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_3DOBRASGORDURA_M"))
                     .toString());
        // Only the weight changes, so the percentage stays 13,62 and fat weight becomes 82 ×
        // 0,1362 = 11,1684, stored as 11,17 in the same single rows.
        type(again.get(), "DBEDTPESO3", QStringLiteral("82"));
        click(again.get(), "BBNCONFIRMA");
        QCOMPARE(rows(*own, QStringLiteral("Corporal")), 1);
        QCOMPARE(rows(*own, QStringLiteral("Avaliacao")), 1);
        QCOMPARE(cell(*own, QStringLiteral("Avaliacao"), QStringLiteral("A_PESO")).toDouble(),
                 82.0);
        QCOMPARE(cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_3DOBRASPESO_GORDO"))
                     .toDouble(),
                 11.17);
    }

    // addBackendRows supplies the backend column that makeDatabase fetches.
    void newRowStartsFromTheHeader_data() { addBackendRows(); }
    void newRowStartsFromTheHeader()
    {
        const auto db = makeDatabase(true);
        ScriptedMessages messages;
        // An assessment header already exists for the day, without a Corporal row.
        Rows::insert(*db->connect(), QStringLiteral("Avaliacao"),
                     {{QStringLiteral("MATRICULA"), Number},
                      {QStringLiteral("DATAEXAME"), ExamDate},
                      {QStringLiteral("A_PESO"), 71.5},
                      {QStringLiteral("A_ALTURA"), 168.0}});
        Station station(*db, true);
        auto screen = station.open();
        QVERIFY(screen);
        // Weight and height come from that header, shown with a decimal comma and no trailing
        // zero.
        QCOMPARE(field(screen.get(), "DBEDTPESO3")->text(), QStringLiteral("71,5"));
        QCOMPARE(field(screen.get(), "DBEDTALTURA3")->text(), QStringLiteral("168"));
        // Ideal fat is filled in even though no stored row held it.
        QVERIFY(!field(screen.get(), "DBTXTGORDURAIDEAL3")->text().isEmpty());
        // The recorded-only skinfold starts at 0.
        QCOMPARE(field(screen.get(), "DBEDTOUTRA1")->text(), QStringLiteral("0"));

        // Cancelling leaves no row behind.
        click(screen.get(), "BBNCANCELA");
        // The count uses a fresh connection after the screen has cancelled.
        QCOMPARE(rows(*db->connect(), QStringLiteral("Corporal")), 0);
    }

    void keysAndEnter_data() { addBackendRows(); }
    void keysAndEnter()
    {
        const auto db = makeDatabase(true);
        ScriptedMessages messages;
        Station station(*db, true);
        auto screen = station.open();
        QVERIFY(screen);
        QLineEdit* weight = field(screen.get(), "DBEDTPESO3");
        // The weight field has focus as soon as the screen opens.
        QCOMPARE(QApplication::focusWidget(), weight);

        // A point becomes the comma; a second comma and letters are typed as nothing.
        type(screen.get(), "DBEDTPESO3", QStringLiteral("7a.5,3"));
        // Traced: 7 kept, a dropped, the point becomes the comma, 5 kept, the second comma
        // dropped, 3 kept, giving 7,53.
        QCOMPARE(weight->text(), QStringLiteral("7,53"));

        weight->clear();
        // Enter on an empty weight is refused with detail Valor, and focus stays on the field.
        QTest::keyClick(weight, Qt::Key_Return);
        QCOMPARE(messages.shown().last().text, Msg::DadoIncorreto);
        QCOMPARE(messages.shown().last().detail, QStringLiteral("Valor"));
        QCOMPARE(QApplication::focusWidget(), weight);

        QTest::keyClicks(weight, QStringLiteral("80"));
        QTest::keyClick(weight, Qt::Key_Return);
        QLineEdit* height = field(screen.get(), "DBEDTALTURA3");
        QCOMPARE(QApplication::focusWidget(), height);
        QTest::keyClicks(height, QStringLiteral("1,71"));
        QTest::keyClick(height, Qt::Key_Return);
        // 1,71 is refused as a height; the detail gives an example and ends with a space.
        QCOMPARE(messages.shown().last().detail, QStringLiteral("Valor Ex.: 171,5 "));
        QCOMPARE(QApplication::focusWidget(), height);
        type(screen.get(), "DBEDTALTURA3", QStringLiteral("171,5"));
        // A valid height lets Enter move focus on to the chest field.
        QTest::keyClick(height, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), field(screen.get(), "DBEDTPEITORAL3"));

        // "Outras Dobras" shows the recorded-only skinfolds and holds confirmation back.
        click(screen.get(), "BitBtn4");
        QVERIFY(!screen->confirmButton()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), field(screen.get(), "DBEDTOUTRA1"));
        click(screen.get(), "BBNRETORNA");
        QVERIFY(screen->confirmButton()->isEnabled());

        // Computing with a skinfold missing is refused at that field.
        type(screen.get(), "DBEDTPEITORAL3", QStringLiteral("10"));
        type(screen.get(), "DBTXTGORDURAIDEAL3", QStringLiteral("15"));
        // Abdomen and thigh are both empty; the refusal puts focus on abdomen.
        click(screen.get(), "BBNCALCULA3");
        QCOMPARE(messages.shown().last().text, Msg::DadoIncorreto);
        QCOMPARE(QApplication::focusWidget(), field(screen.get(), "DBEDTABDOMEM3"));
    }

    // A result is stored only as computed from the inputs that are stored with it.
    void confirmationComputesAgain_data() { addBackendRows(); }
    void confirmationComputesAgain()
    {
        const auto db = makeDatabase(true);
        ScriptedMessages messages;
        Station station(*db, true);
        auto screen = station.open();
        QVERIFY(screen);
        typeMaleExample(screen.get());
        click(screen.get(), "BBNCALCULA3");
        // The thigh changes after computing and before confirming. The stored result must come
        // from the sum 10 + 20 + 25 = 55, giving 16,55 instead of the 13,62 still on screen.
        type(screen.get(), "DBEDTCOXA3", QStringLiteral("25"));
        click(screen.get(), "BBNCONFIRMA");
        auto own = db->connect();
        QCOMPARE(cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_COXA")).toDouble(), 25.0);
        QCOMPARE(
            cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_3DOBRASGORDURA_A")).toDouble(),
            16.55);

        // An input emptied after computing is refused; nothing is written.
        station.context.mode = assessment::HubMode::Change;
        auto again = station.open();
        // Reopening the stored row and emptying the thigh must keep the screen open, show a
        // refusal and leave the stored 25 untouched.
        type(again.get(), "DBEDTCOXA3", QString());
        click(again.get(), "BBNCONFIRMA");
        QVERIFY(again->isVisible());
        QCOMPARE(messages.shown().last().text, Msg::DadoIncorreto);
        QCOMPARE(cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_COXA")).toDouble(), 25.0);
    }

    // Two stations record the same student and day: the second is told, the first's
    // rows stay whole and there is one of each.
    void twoStationsMakeOneRow_data() { addBackendRows(); }
    void twoStationsMakeOneRow()
    {
        const auto db = makeDatabase(true);
        ScriptedMessages messages;
        Station first(*db, true);
        Station second(*db, true);
        auto one = first.open();
        // Both screens open before either confirms, so both start as new assessments for the same
        // student and day.
        auto other = second.open();
        QVERIFY(one && other);
        typeMaleExample(one.get());
        typeMaleExample(other.get());
        // The second station's weight of 90 must never reach the stored rows.
        type(other.get(), "DBEDTPESO3", QStringLiteral("90"));
        click(one.get(), "BBNCONFIRMA");
        click(other.get(), "BBNCONFIRMA");
        // Exactly one message, for the second confirmation, whose detail names Corporal.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().text, Msg::RegistroJaAlocado);
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Corporal"));
        auto own = db->connect();
        QCOMPARE(rows(*own, QStringLiteral("Corporal")), 1);
        QCOMPARE(rows(*own, QStringLiteral("Avaliacao")), 1);
        QCOMPARE(cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_PESO")).toDouble(), 80.0);
        QCOMPARE(cell(*own, QStringLiteral("Avaliacao"), QStringLiteral("A_PESO")).toDouble(),
                 80.0);

        // Both change the stored row: the later one does not overwrite the earlier.
        messages.clear();
        // Both now reopen the stored row; the first confirmation is kept, and the second gets the
        // same already-allocated message.
        first.context.mode = second.context.mode = assessment::HubMode::Change;
        one = first.open();
        other = second.open();
        QVERIFY(one && other);
        type(one.get(), "DBEDTPESO3", QStringLiteral("81"));
        type(other.get(), "DBEDTPESO3", QStringLiteral("82"));
        click(one.get(), "BBNCONFIRMA");
        click(other.get(), "BBNCONFIRMA");
        QCOMPARE(messages.texts(), QStringList{Msg::RegistroJaAlocado});
        QCOMPARE(cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_PESO")).toDouble(), 81.0);
        QCOMPARE(cell(*own, QStringLiteral("Avaliacao"), QStringLiteral("A_PESO")).toDouble(),
                 81.0);
    }

    void changeModeLeavesStudentDate_data() { addBackendRows(); }
    void changeModeLeavesStudentDate()
    {
        const auto db = makeDatabase(true);
        ScriptedMessages messages;
        Station station(*db, true);
        // Change mode with no stored row still writes one Corporal row but leaves the student's
        // DATA_FUNCIONAL null.
        station.context.mode = assessment::HubMode::Change;
        auto screen = station.open();
        typeMaleExample(screen.get());
        click(screen.get(), "BBNCONFIRMA");
        auto own = db->connect();
        QCOMPARE(rows(*own, QStringLiteral("Corporal")), 1);
        QVERIFY(cell(*own, QStringLiteral("Alunos"), QStringLiteral("DATA_FUNCIONAL")).isNull());
    }

    void ageQuestion_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("answer");
        // The question does not depend on the database, so only the first backend runs.
        const QString backend = backends().first();
        QTest::addRow("yes") << backend << Messages::Yes;
        QTest::addRow("no") << backend << Messages::No;
    }
    void ageQuestion()
    {
        QFETCH(int, answer);
        const auto db = makeDatabase(true);
        ScriptedMessages messages;
        messages.answer(answer);
        Station station(*db, true);
        // 66 is outside the 18 to 64 range named in the detail, so opening asks first.
        station.context.age = 66;
        auto screen = station.open();
        // Yes opens the screen anyway; No leaves open() without a screen.
        QCOMPARE(bool(screen), answer == Messages::Yes);
        QCOMPARE(messages.shown().first().text, Msg::IdadeNaoConsiderada);
        QCOMPARE(messages.shown().first().detail,
                 QStringLiteral("Entre 18 e 64 anos, Deseja continuar ?"));
    }

    // A row another protocol stored: her chest stays as stored and out of the sum, and
    // the ideal fat percentage the row lacks comes from her age band.
    void femaleOnAnotherProtocolsRow_data() { addBackendRows(); }
    void femaleOnAnotherProtocolsRow()
    {
        const auto db = makeDatabase(true);
        ScriptedMessages messages;
        auto own = db->connect();
        // A Corporal row from another protocol, holding chest 30 and a marker with F in its sixth
        // position.
        Rows::insert(*own, QStringLiteral("Corporal"),
                     {{QStringLiteral("MATRICULA"), Number},
                      {QStringLiteral("DATAEXAME"), ExamDate},
                      {QStringLiteral("G_PEITORAL"), 30.0},
                      {QStringLiteral("G_TIPOPROTOCOLO"), QStringLiteral("XXXXXFXXXX")}});
        Station station(*db, true);
        station.context.sexCode = QStringLiteral("F");
        station.context.age = 25;
        auto screen = station.open();
        QVERIFY(screen);
        // For this woman the chest and abdomen fields are disabled; chest still shows the stored
        // 30.
        QVERIFY(!field(screen.get(), "DBEDTPEITORAL3")->isEnabled());
        QVERIFY(!field(screen.get(), "DBEDTABDOMEM3")->isEnabled());
        QCOMPARE(field(screen.get(), "DBEDTPEITORAL3")->text(), QStringLiteral("30"));
        // The ideal fat comes from the female default of the installed reference's first band, the
        // band this test expects for age 25.
        QCOMPARE(field(screen.get(), "DBTXTGORDURAIDEAL3")->text(),
                 BodyCompositionReference::installed().idealFat.first().mulherDefault);
        // Before computing, the result label shows 0 %.
        QCOMPARE(label(screen.get(), "LBLGORDURAATUAL3"), QStringLiteral("0 %"));

        type(screen.get(), "DBEDTPESO3", QStringLiteral("60"));
        type(screen.get(), "DBEDTALTURA3", QStringLiteral("165"));
        type(screen.get(), "DBEDTTRICIPES3", QStringLiteral("20"));
        type(screen.get(), "DBEDTSUPRA3", QStringLiteral("20"));
        type(screen.get(), "DBEDTCOXA3", QStringLiteral("20"));
        type(screen.get(), "DBTXTGORDURAIDEAL3", QStringLiteral("20"));
        // Enter in the thigh field computes from triceps, supra and thigh, 20 + 20 + 20 = 60, with
        // the stored chest left out of the sum.
        QTest::keyClick(field(screen.get(), "DBEDTCOXA3"), Qt::Key_Return);
        QCOMPARE(label(screen.get(), "LBLGORDURAATUAL3"), QStringLiteral("23,82 %"));
        // Fat weight 60 × 0,2382 = 14,29; lean weight 60 − 14,29 = 45,71; ideal weight 45,71 / (1
        // − 0,20) = 57,14 kg.
        QCOMPARE(label(screen.get(), "LBLPESOIDEALMAGRO3"), QStringLiteral("57,14 kg"));
        click(screen.get(), "BBNCONFIRMA");
        // The chest stays as stored even though this protocol does not use it.
        QCOMPARE(cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_PEITORAL")).toDouble(),
                 30.0);
        // The first position of the marker becomes 3 and the F in the sixth position is kept.
        QCOMPARE(
            cell(*own, QStringLiteral("Corporal"), QStringLiteral("G_TIPOPROTOCOLO")).toString(),
            QStringLiteral("3XXXXFXXXX"));
    }
};

// Creates the application object the widgets need and runs every slot of TestPollock3.
QTEST_MAIN(TestPollock3)
#include "tst_pollock3.moc"
