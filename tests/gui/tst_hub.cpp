/*
 * Tests the clinical-data hub, opened by the master user: include, change and delete of an
 * assessment, student search, the rule for which protocols are offered, and release when the
 * student register is in the Brandel database. TestHub::database builds each fixture. It installs
 * the schema and offers every test and protocol in Moxcvar. It then places student 0000000007
 * either in the own Alunos table or, with PATH_AVALIA set to Nao, in Brandel's Alunos and
 * AlunosAtivos with Qebvar deadlines. Hub finds the screen's widgets by object name, and init
 * fixes the Clock at 10/03/2026 09:00.
 */
#include "data/Connection.h"
#include "data/Rows.h"
#include "data/Schema.h"
#include "domain/assessment/AssessmentSettings.h"
#include "domain/Clock.h"
#include "domain/MessageTexts.h"
#include "domain/UserRules.h"
#include "domain/YesNo.h"
#include "gui/app/MainWindow.h"
#include "support/MainWindowStart.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// A typed short number such as 7 must find this padded ten-digit number.
const QString Number = QStringLiteral("0000000007");
const QDate Today(2026, 3, 10);
// One day before Today; when the register is in Brandel, the assessment is dated on the day the
// cash register was opened, not on Today.
const QDate CashDay(2026, 3, 9);

// Counts this student's rows; the table name is formatted into the SQL and is also passed as
// select's first argument.
int count(const Connection& connection, const QString& table)
{
    ResultRows query = connection.select(
        table, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MATRICULA = ?").arg(table), {Number});
    query.next();
    return query.value(0).toInt();
}

// Returns a null QVariant when the student has no row in the table.
QVariant studentDate(const Connection& connection, const QString& table)
{
    ResultRows query = connection.select(
        table, QStringLiteral("SELECT DATA_FUNCIONAL FROM %1 WHERE MATRICULA = ?").arg(table),
        {Number});
    return query.next() ? query.value(0) : QVariant();
}

// The hub opened from "Avaliações" > "Dados Clínicos" by the master user.
struct Hub {
    Hub(const TestDatabase& db)
        : window(startMainWindow(db))
    {
        screen = openHubAsMaster(*window);
    }
    // Defaults to QAbstractButton so that click serves push, tool and radio buttons alike.
    template <typename T = QAbstractButton> T* find(const char* name) const
    {
        return screen->findChild<T*>(QLatin1String(name));
    }
    bool enabled(const char* name) const { return find<QWidget>(name)->isEnabled(); }
    void click(const char* name) const { find(name)->click(); }
    void chooseStudent() const { chooseHubStudent(screen, Number); }
    // setCurrentIndex does not emit activated, which Qt only emits for a user's choice, so the
    // signal is emitted here to reach the screen's handler.
    void chooseDate(int index) const
    {
        auto* box = find<QComboBox>("CBDATAEXAME");
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Pollock 3 from the protocol chooser, typed and confirmed (or cancelled).
    void recordPollock3(bool confirm = true) const
    {
        click("SBCOMPOSICAOCORPORAL");
        // The handler is registered before the radio click because the Pollock dialog is modal,
        // and the click only returns once the dialog is closed.
        whenShown(QStringLiteral("TFrmPollock3Dobras"), [confirm](QWidget* pollock) {
            const auto type = [pollock](const char* name, const QString& text) {
                pollock->findChild<QLineEdit*>(QLatin1String(name))->setText(text);
            };
            // When cancelling, nothing is typed and Cancel closes the dialog.
            if (confirm) {
                type("DBEDTPESO3", QStringLiteral("80"));
                type("DBEDTALTURA3", QStringLiteral("175"));
                type("DBEDTPEITORAL3", QStringLiteral("10"));
                type("DBEDTABDOMEM3", QStringLiteral("20"));
                type("DBEDTCOXA3", QStringLiteral("15"));
                type("DBTXTGORDURAIDEAL3", QStringLiteral("15"));
                pollock->findChild<QPushButton*>(QStringLiteral("BBNCALCULA3"))->click();
            }
            pollock
                ->findChild<QPushButton*>(confirm ? QStringLiteral("BBNCONFIRMA")
                                                  : QStringLiteral("BBNCANCELA"))
                ->click();
        });
        click("RBPollock3Dobras");
    }

    std::unique_ptr<MainWindow> window;
    QWidget* screen = nullptr;
};

// Builds one UPDATE of Moxcvar that sets to Sim the offered column of every test and protocol
// setting that has one; settings with a null offered column are skipped.
void offerEverything(const Connection& own)
{
    QStringList columns;
    for (const auto& list : {assessment::testSettings(), assessment::protocolSettings()})
        for (const auto& setting : list)
            if (setting.offered)
                columns << QStringLiteral("%1 = 'Sim'").arg(QLatin1String(setting.offered));
    const_cast<Connection&>(own).execute(
        QStringLiteral("Moxcvar"), QStringLiteral("UPDATE Moxcvar SET %1").arg(columns.join(", ")));
}

} // namespace

class TestHub : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> database(bool ownRegister)
    {
        // Reads the backend column, so every test using this helper needs a backend row in its
        // data table.
        QFETCH(QString, backend);
        auto db = std::make_unique<TestDatabase>(backend);
        db->install();
        auto own = db->connect();
        offerEverything(*own);
        const ColumnValues student{{QStringLiteral("MATRICULA"), Number},
                                   {QStringLiteral("NOME"), QStringLiteral("JOSE DA SILVA")},
                                   {QStringLiteral("SEXO"), QStringLiteral("M")},
                                   {QStringLiteral("DATA_NASCIMENTO"), QDate(1990, 5, 4)}};
        // With ownRegister the student goes into the own Alunos table. Otherwise, with PATH_AVALIA
        // at Nao, Brandel gets the student in Alunos and AlunosAtivos, plus Qebvar deadlines of 12
        // for PRAZOAVALMED and 3 for PRAZOAVALFUN.
        if (ownRegister) {
            Rows::insert(*own, QStringLiteral("Alunos"), student);
        } else {
            own->execute(QStringLiteral("Moxcvar"),
                         QStringLiteral("UPDATE Moxcvar SET PATH_AVALIA = ?"), {Nao});
            auto brandel = db->connect(Connection::Brandel);
            for (const QString& table : {QStringLiteral("Alunos"), QStringLiteral("AlunosAtivos")})
                Rows::insert(*brandel, table, student);
            Rows::insert(
                *brandel, QStringLiteral("Qebvar"),
                {{QStringLiteral("PRAZOAVALMED"), 12}, {QStringLiteral("PRAZOAVALFUN"), 3}});
        }
        return db;
    }

private slots:
    void init() { Clock::setFixed(QDateTime(Today, QTime(9, 0))); }
    void cleanup() { Clock::setFixed({}); }

    void includeChangeDeleteInOwnMode_data() { addBackendRows(); }
    void includeChangeDeleteInOwnMode()
    {
        const auto db = database(true);
        ScriptedMessages messages;
        Hub hub(*db);
        QCOMPARE(hub.screen->windowTitle(), QStringLiteral("Dados Clínicos"));
        // Include before any student is chosen only asks for a student.
        hub.click("SBINCLUIR");
        QCOMPARE(messages.texts(), QStringList{Msg::EscolhaAluno});

        hub.chooseStudent();
        QCOMPARE(hub.find<QLineEdit>("EDTMATRICULA")->text(),
                 Number + QStringLiteral(" - JOSE DA SILVA"));
        QCOMPARE(hub.find<QLabel>("LBLSEXO")->text(), QStringLiteral("MASCULINO"));
        // Born 04/05/1990, the student is 35 on 10/03/2026, because the birthday is still ahead
        // that year.
        QCOMPARE(hub.find<QLabel>("LBLIDADE")->text(), QStringLiteral("35"));
        QVERIFY(!hub.enabled("EDTMATRICULA"));

        hub.click("SBINCLUIR");
        QCOMPARE(hub.screen->windowTitle(), QStringLiteral("INCLUSÃO DE CLÍNICO"));
        // Include offers today's date.
        QCOMPARE(hub.find<QComboBox>("CBDATAEXAME")->currentText(), QStringLiteral("10/03/2026"));
        QVERIFY(hub.enabled("SBCOMPOSICAOCORPORAL"));
        QVERIFY(!hub.enabled("SBINCLUIR"));
        // One Pollock 3 record adds one Corporal row and one Avaliacao row, and stamps today into
        // DATA_FUNCIONAL in Alunos.
        hub.recordPollock3();
        auto own = db->connect();
        QCOMPARE(count(*own, QStringLiteral("Corporal")), 1);
        QCOMPARE(count(*own, QStringLiteral("Avaliacao")), 1);
        QCOMPARE(studentDate(*own, QStringLiteral("Alunos")).toDate(), Today);

        hub.click("BBNCANCELA");
        QCOMPARE(hub.screen->windowTitle(), QStringLiteral("Dados Clínicos"));
        hub.chooseStudent();
        messages.clear();
        // A second include on the same day is refused, since that date already has an assessment.
        hub.click("SBINCLUIR");
        QCOMPARE(messages.texts(), QStringList{Msg::DataJaCadastrada});

        // Change: the date chosen, Pollock 3 reopened on the same row.
        hub.chooseStudent();
        hub.click("SBALTERAR");
        QCOMPARE(hub.screen->windowTitle(), QStringLiteral("ALTERAÇÃO DE DADOS CLINICOS"));
        // In change mode, body composition stays disabled until a date is chosen.
        QVERIFY(!hub.enabled("SBCOMPOSICAOCORPORAL"));
        hub.chooseDate(0);
        QVERIFY(hub.enabled("SBCOMPOSICAOCORPORAL"));
        hub.recordPollock3();
        // Still one Corporal row, so the change rewrote the existing row instead of adding one.
        QCOMPARE(count(*own, QStringLiteral("Corporal")), 1);
        hub.click("BBNCANCELA");

        // Delete: every assessment table loses the assessment.
        hub.chooseStudent();
        // The Yes answer to the delete question is scripted before the click that asks it.
        messages.answer(Messages::Yes);
        hub.click("SBEXCLUIR");
        QCOMPARE(messages.shown().last().text, Msg::ContinuarExclusao);
        QCOMPARE(hub.screen->windowTitle(), QStringLiteral("EXCLUSÃO DE DADOS CLINICOS"));
        hub.chooseDate(0);
        QVERIFY(hub.enabled("BBNCONFIRMA"));
        hub.click("BBNCONFIRMA");
        // Confirming removes the assessment from Corporal and Avaliacao alike, and the hub returns
        // to its browse state with include disabled until a student is chosen.
        QCOMPARE(count(*own, QStringLiteral("Corporal")), 0);
        QCOMPARE(count(*own, QStringLiteral("Avaliacao")), 0);
        QCOMPARE(hub.screen->windowTitle(), QStringLiteral("Dados Clínicos"));
        QVERIFY(hub.enabled("SBSAIR"));
        QVERIFY(!hub.enabled("SBINCLUIR"));
    }

    void searchAndClear_data() { addBackendRows(); }
    void searchAndClear()
    {
        const auto db = database(true);
        Rows::insert(*db->connect(), QStringLiteral("Alunos"),
                     {{QStringLiteral("MATRICULA"), QStringLiteral("0000000003")},
                      {QStringLiteral("NOME"), QStringLiteral("ANA ARAUJO")}});
        ScriptedMessages messages;
        Hub hub(*db);
        auto* field = hub.find<QLineEdit>("EDTMATRICULA");
        // Enter on the empty field and Enter on 9999 both report an unregistered number, and the
        // field is emptied.
        QTest::keyClick(field, Qt::Key_Return);
        field->setText(QStringLiteral("9999"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(messages.texts(),
                 (QStringList{Msg::MatriculaNaoCadastrada, Msg::MatriculaNaoCadastrada}));
        QCOMPARE(field->text(), QString());

        // PNLNOME switches the search to names: Enter on an empty field names Nome, and jo finds
        // JOSE DA SILVA, not ANA ARAUJO.
        hub.click("PNLNOME");
        messages.clear();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(messages.shown().last().detail, QStringLiteral("Nome"));
        QTest::keyClicks(field, QStringLiteral("jo"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), Number + QStringLiteral(" - JOSE DA SILVA"));
        // While a student is chosen the assessment grid is disabled; clearing the choice enables
        // the grid and the number field again.
        QVERIFY(!hub.enabled("DBGAVALIACAO"));

        hub.click("BBNCANCELAMATRICULA");
        QVERIFY(hub.enabled("DBGAVALIACAO"));
        QVERIFY(hub.enabled("EDTMATRICULA"));
        messages.clear();
        hub.click("SBALTERAR");
        QCOMPARE(messages.texts(), QStringList{Msg::EscolhaAluno});
    }

    // A number typed short, as people say it, is the student's padded number.
    void shortNumberFindsThePaddedStudent_data() { addBackendRows(); }
    void shortNumberFindsThePaddedStudent()
    {
        const auto db = database(true);
        ScriptedMessages messages;
        Hub hub(*db);
        auto* field = hub.find<QLineEdit>("EDTMATRICULA");
        // The typed 7 finds 0000000007 without any message and enables include.
        QTest::keyClicks(field, QStringLiteral("7"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(field->text(), Number + QStringLiteral(" - JOSE DA SILVA"));
        QVERIFY(hub.enabled("SBINCLUIR"));
    }

    void offerRule_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("protocols"); // every protocol column: "Não" or null
        QTest::addColumn<bool>("bodyComposition");
        QTest::addColumn<bool>("pollock3");
        // Only the first backend is tried.
        const QString backend = backends().first();
        QTest::addRow("all Não") << backend << QStringLiteral("'Não'") << false << false;
        QTest::addRow("Pollock 3 null") << backend << QStringLiteral("NULL") << true << true;
    }
    void offerRule()
    {
        QFETCH(QString, protocols);
        QFETCH(bool, bodyComposition);
        QFETCH(bool, pollock3);
        const auto db = database(true);
        auto own = db->connect();
        QStringList columns;
        // Every protocol's offered column is set to Não, and then CORPORAL_POLLOCK3 is set to the
        // row's value. Across the two rows, Não offers nothing, while NULL offers Pollock 3 and
        // body composition, so a null counts as offered.
        for (const auto& setting : assessment::protocolSettings())
            columns << QStringLiteral("%1 = 'Não'").arg(QLatin1String(setting.offered));
        columns << QStringLiteral("CORPORAL_POLLOCK3 = %1").arg(protocols);
        own->execute(QStringLiteral("Moxcvar"),
                     QStringLiteral("UPDATE Moxcvar SET %1").arg(columns.join(", ")));
        ScriptedMessages messages;
        Hub hub(*db);
        hub.chooseStudent();
        hub.click("SBINCLUIR");
        QCOMPARE(hub.enabled("SBCOMPOSICAOCORPORAL"), bodyComposition);
        QCOMPARE(hub.enabled("RBPollock3Dobras"), pollock3);
        // Pollock 7 stays disabled in both rows.
        QVERIFY(!hub.enabled("RBPollock7Dobras"));
    }

    void companionRelease_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("scheduled"); // the schedule table, or empty
        QTest::addColumn<bool>("authorised");   // a user with the release right authorises
        QTest::addColumn<bool>("bodyComposition");
        QTest::addColumn<QString>("message");
        // Four rows per backend. A functional appointment on the cash day allows body composition
        // and a medical one does not. With no appointment, the outcome depends on the authorising
        // user, and a refusal shows the under-consultation message.
        for (const QString& backend : backends()) {
            const QByteArray b = backend.toLatin1();
            QTest::addRow("%s functional", b.constData())
                << backend << QStringLiteral("AgendadoFuncional") << false << true << QString();
            QTest::addRow("%s medical", b.constData())
                << backend << QStringLiteral("AgendadoMedica") << false << false << QString();
            QTest::addRow("%s unscheduled, authorised", b.constData())
                << backend << QString() << true << true << QString();
            QTest::addRow("%s unscheduled, refused", b.constData())
                << backend << QString() << false << false << Msg::AlunoSobConsulta;
        }
    }
    void companionRelease()
    {
        QFETCH(QString, scheduled);
        QFETCH(bool, authorised);
        QFETCH(bool, bodyComposition);
        QFETCH(QString, message);
        const auto db = database(false);
        auto own = db->connect();
        auto brandel = db->connect(Connection::Brandel);
        // The cash register opened on CashDay, one day before Today.
        Rows::insert(*brandel, QStringLiteral("Caixa"),
                     {{QStringLiteral("DATAABERTURA"), CashDay}});
        if (!scheduled.isEmpty())
            Rows::insert(
                *brandel, scheduled,
                {{QStringLiteral("MATRICULA"), Number}, {QStringLiteral("DATA"), CashDay}});
        // Every existing user loses LIBERA_AVALIACAO, so only the new user 01 can authorise.
        own->execute(QStringLiteral("Usuarios"),
                     QStringLiteral("UPDATE Usuarios SET LIBERA_AVALIACAO = ?"), {Nao});
        db->addUser(QStringLiteral("01"), QStringLiteral("GERENTE"), QStringLiteral("SENHA2"),
                    {{QStringLiteral("LIBERA_AVALIACAO"), Sim}});
        ScriptedMessages messages;
        Hub hub(*db);
        // The authorisation prompt is replaced: it returns user 01 when authorised, otherwise
        // nothing.
        hub.window->setLocalAuthorization([authorised](MainWindow&) {
            return authorised ? std::optional<QString>(QStringLiteral("01")) : std::nullopt;
        });
        hub.chooseStudent();
        hub.click("SBINCLUIR");
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(hub.enabled("SBCOMPOSICAOCORPORAL"), bodyComposition);
        if (!bodyComposition)
            return;
        // The offered date is the cash day, 09/03/2026, not Today.
        QCOMPARE(hub.find<QComboBox>("CBDATAEXAME")->currentText(), QStringLiteral("09/03/2026"));
        hub.recordPollock3();
        QCOMPARE(count(*own, QStringLiteral("Corporal")), 1);
        // The cash day is written to the student in both Brandel tables.
        for (const QString& table : {QStringLiteral("Alunos"), QStringLiteral("AlunosAtivos")})
            QCOMPARE(studentDate(*brandel, table).toDate(), CashDay);
        // After the authorisation, the logged-in user is still the master user.
        QCOMPARE(hub.window->userCode(), MasterUserCode);
    }

    void companionWithoutCashRegister_data() { addBackendRows(); }
    void companionWithoutCashRegister()
    {
        // With no Caixa row, include is refused with a request to open the cash register, and the
        // hub stays in its browse state.
        const auto db = database(false);
        ScriptedMessages messages;
        Hub hub(*db);
        hub.chooseStudent();
        hub.click("SBINCLUIR");
        QCOMPARE(messages.texts(), QStringList{Msg::FavorAbrirCaixa});
        QCOMPARE(hub.screen->windowTitle(), QStringLiteral("Dados Clínicos"));
        QVERIFY(!hub.enabled("SBCOMPOSICAOCORPORAL"));
    }
};

QTEST_MAIN(TestHub)
#include "tst_hub.moc"
