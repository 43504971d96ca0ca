/*
 * Drives the main window against a real test database. It checks the menus, the per-user rights
 * behind guarded menu items, the three-step exit, how the window reacts to a missing, damaged or
 * lost database, the error log and the first-run dialog. Most tests install a TestDatabase and
 * open the window through openMainWindow or openWithChild, so the master user is logged in and
 * every guarded item opens plainScreen. They then trigger menu actions and inspect the MDI area,
 * the item states and the messages that ScriptedMessages captured. A question gets whatever
 * answer() was last given to ScriptedMessages.
 */
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Rows.h"
#include "domain/MessageTexts.h"
#include "domain/UserRules.h"
#include "gui/app/Application.h"
#include "gui/app/ErrorLog.h"
#include "gui/app/FirstRunDialog.h"
#include "gui/app/MainWindow.h"
#include "support/DamagedDatabase.h"
#include "support/MainWindowStart.h"
#include "support/PgCluster.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <functional>

// Registers std::function<void()> with Qt's meta-type system so escapingExceptionIsLoggedNotShown
// can carry a throwing callable as a QTest data column.
Q_DECLARE_METATYPE(std::function<void()>)

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Every group and other bit. A permission set masked with this and giving an empty set means only
// the owner has any access.
const QFile::Permissions OpenToOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// A screen that stands in for the feature screens the menu opens.
QWidget* plainScreen(MainWindow&)
{
    // Named TFRMTESTE, the same name escapingExceptionIsLoggedNotShown gives its hand-built screen
    // object.
    auto* screen = new QWidget;
    screen->setObjectName(QStringLiteral("TFRMTESTE"));
    return screen;
}

// Object names of the menu actions that open a registered screen. Mixed case, as in
// MnAvaliacaoFeita, must match exactly, because menuItem looks the actions up by these names.
const QStringList GuardedItems{"MNALUNOS", "MNATIVIDADES", "MNCADASTRODEUSUARIOS", "MNCLINICO", "MNREAVALIACAOVENCIDA",
                               "MnAvaliacaoFeita", "MNBACKUP", "MNRESTAURACAODOBACKUP", "MNPARAMETRIZACAODOUSUARIO",
                               "MNESVAZIARARQUIVOS", "MNPARAMETRIZACAODOSISTEMA"};

// The main window on `db`, with the master user logged in and a plain screen
// behind every guarded menu item.
std::unique_ptr<MainWindow> openMainWindow(const TestDatabase& db)
{
    // A window that fails to start comes back null, and that null is passed on so callers can
    // QVERIFY it.
    auto window = startMainWindow(db);
    if (!window)
        return nullptr;
    // Every test using this helper acts as MasterUserCode unless it logs in another user
    // afterwards, as refusedWithoutTheUsersRow does.
    window->logIn(MasterUserCode);
    for (const QString& item : GuardedItems)
        window->registerScreen(item, plainScreen);
    return window;
}

// The same, with the assessment hub's item open as a child window.
std::unique_ptr<MainWindow> openWithChild(const TestDatabase& db)
{
    auto window = openMainWindow(db);
    // As the master user this opens one MDI child, which the exit and reconnection tests need as
    // an open screen.
    if (window)
        window->menuItem(QStringLiteral("MNCLINICO"))->trigger();
    return window;
}

// Writes one access column of one user's Usuarios row through a fresh connection. The column name
// is pasted into the SQL text, so it must be a real column such as A_DADOS; the value and user
// code go as bound parameters.
void setRight(const TestDatabase& db, const QString& user, const QString& column, const QVariant& value)
{
    auto own = db.connect();
    own->execute(QStringLiteral("Usuarios"), QStringLiteral("UPDATE Usuarios SET %1 = ? WHERE CODIGO = ?").arg(column),
                 {value, user});
}

// Adds a user whose only given right is `right` = `value`, leaving the third argument of
// TestDatabase::addUser empty.
void addUser(const TestDatabase& db, const QString& code, const QString& name, const QString& right, const QString& value)
{
    db.addUser(code, name, {}, {{right, value}});
}

// Lists a menu's visible actions in order, with each separator as "-", so a whole menu layout
// compares as one QStringList. Hidden actions leave no trace, which is how items that a setting
// hides are checked.
QStringList visibleCaptions(QMenu* menu)
{
    QStringList captions;
    for (QAction* action : menu->actions())
        if (action->isVisible())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // PATH_AVALIA "Sim" shows the student and activity items in the register menu, while "Não"
    // leaves only the users item; the other menus must look the same in both rows.
    void menuFollowsTheStudentRegisterSetting_data()
    {
        QTest::addColumn<QString>("pathAvalia");
        QTest::addColumn<QStringList>("cadastro");
        QTest::newRow("own register") << "Sim" << QStringList{"&Alunos", "-", "A&tividades", "-", "&Usuários"};
        QTest::newRow("companion register") << "Não" << QStringList{"&Usuários"};
    }
    void menuFollowsTheStudentRegisterSetting()
    {
        QFETCH(QString, pathAvalia);
        QFETCH(QStringList, cadastro);
        TestDatabase db(Sqlite);
        db.install();
        // The UPDATE has no WHERE, so every Moxcvar row gets the setting before the window opens.
        db.connect()->execute(QStringLiteral("Moxcvar"), QStringLiteral("UPDATE Moxcvar SET PATH_AVALIA = ?"), {pathAvalia});
        auto window = openMainWindow(db);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Sistema de Avaliação"));
        QCOMPARE(window->gymName(), QStringLiteral("ACADEMIA TESTE"));
        QCOMPARE(visibleCaptions(window->menuBar()->findChild<QMenu*>(QStringLiteral("MNCADASTRO"))), cadastro);
        QCOMPARE(visibleCaptions(window->menuBar()->findChild<QMenu*>(QStringLiteral("MNRELATORIOS"))),
                 (QStringList{"Avaliação Vencida", "-", "Avaliações Feitas"}));
        QCOMPARE(visibleCaptions(window->menuBar()->findChild<QMenu*>(QStringLiteral("MNUTILITARIOS"))),
                 (QStringList{"&Backup", "-", "&Restauração de Backup", "-", "Nível de Acesso do &Usuário", "-",
                              "Esvaziar Arquivos de Avaliações", "-", "Configuração do &Sistema"}));
        // The bar's actions are read without filtering on visibility, so this list fixes the full
        // top-level order and captions.
        QStringList bar;
        for (QAction* action : window->menuBar()->actions())
            bar << action->text();
        QCOMPARE(bar, (QStringList{"&Cadastro", "Avaliações", "Relatórios", "&Utilitários", "Sobre", "&Sair"}));
        // Each guarded item plus the about and exit items must be reachable through menuItem; the
        // name is the failure text.
        for (const QString& name : GuardedItems + QStringList{"MnSobre", "Sair1"})
            QVERIFY2(window->menuItem(name), qPrintable(name));
        // The toolbar buttons are found by object name only; their behaviour is not exercised
        // here.
        for (const char* name : {"SBAGENDA", "SBNOVIDADES", "SBEMAIL"})
            QVERIFY2(window->findChild<QToolButton*>(QLatin1String(name)), name);
        // Status panel 0 names the logged-in user.
        QCOMPARE(window->statusText(0), QStringLiteral("Usuário: MESTRE"));
    }

    // Seven rows per backend. Only the exact text "Sim" grants the right. "Não" asks another user
    // for authorisation, which opens the screen when that user exists. Empty, null and lower-case
    // "sim" are refused outright, even with an authoriser present.
    void accessCheck_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QVariant>("right");
        QTest::addColumn<bool>("authorizerExists");
        QTest::addColumn<bool>("opens");
        for (const QString& backend : backends()) {
            // addRow returns the row's QTestData. Streaming the backend into it and returning its
            // address lets each *row(...) call below append the remaining three columns.
            const auto row = [&](const char* name) { return &(QTest::addRow("%s, %s", qPrintable(backend), name) << backend); };
            *row("granted") << QVariant(QStringLiteral("Sim")) << false << true;
            *row("refused") << QVariant(QStringLiteral("Não")) << false << false;
            *row("empty") << QVariant(QStringLiteral("")) << false << false;
            *row("null") << QVariant() << false << false;
            *row("other text") << QVariant(QStringLiteral("sim")) << false << false;
            *row("Não, another user authorises") << QVariant(QStringLiteral("Não")) << true << true;
            *row("empty, no authorisation asked") << QVariant(QStringLiteral("")) << true << false;
        }
    }
    void accessCheck()
    {
        QFETCH(QString, backend);
        QFETCH(QVariant, right);
        QFETCH(bool, authorizerExists);
        QFETCH(bool, opens);
        TestDatabase db(backend);
        db.install();
        // User 05 holds A_DADOS = Sim and is the code the fake authorisation below returns.
        addUser(db, QStringLiteral("05"), QStringLiteral("JOANA"), QStringLiteral("A_DADOS"), QStringLiteral("Sim"));
        // The master's own A_DADOS takes the row's value, so the outcome depends only on it and on
        // whether an authoriser is returned.
        setRight(db, MasterUserCode, QStringLiteral("A_DADOS"), right);
        auto window = openMainWindow(db);
        int authorisationsAsked = 0;
        // Stands in for the local authorisation dialog. It counts calls, switches the window's
        // user code to 05 and returns that code, or nothing when no authoriser exists.
        window->setLocalAuthorization([&](MainWindow& w) -> std::optional<QString> {
            ++authorisationsAsked;
            w.setUserCode(QStringLiteral("05")); // the dialog logs the authoriser in for a moment
            return authorizerExists ? std::optional<QString>(QStringLiteral("05")) : std::nullopt;
        });
        ScriptedMessages messages;

        // MNCLINICO is the item guarded by A_DADOS; the refusal detail checked below is DADOS
        // CLINICOS.
        QAction* item = window->menuItem(QStringLiteral("MNCLINICO"));
        item->trigger();
        // Authorisation is asked once exactly when the right reads "Não". For example, the "empty,
        // no authorisation asked" row has an authoriser but asks nothing.
        QCOMPARE(authorisationsAsked, right.toString() == QStringLiteral("Não") ? 1 : 0);
        // Whatever the authorisation did to the user code, the window must be back on the master
        // user after the check.
        QCOMPARE(window->userCode(), MasterUserCode);
        QCOMPARE(window->mdiArea()->subWindowList().size(), opens ? 1 : 0);
        if (!opens) {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Usuário sem acesso !")});
            QCOMPARE(messages.shown().first().detail, QStringLiteral("DADOS CLINICOS"));
            // A refused item stays enabled so it can be tried again.
            QVERIFY(item->isEnabled());
            return;
        }
        QVERIFY(messages.shown().isEmpty());
        // While its screen is open the item is disabled and checked, and openScreens counts that
        // screen.
        QVERIFY(!item->isEnabled());
        QVERIFY(item->isChecked());
        QCOMPARE(window->openScreens(), 1);
        QCOMPARE(window->statusText(0), QStringLiteral("Usuário: MESTRE"));

        window->mdiArea()->closeAllSubWindows();
        // Closing finishes through the event loop, so QTRY waits for the item to be re-enabled
        // before checking it is unchecked.
        QTRY_VERIFY(item->isEnabled());
        QVERIFY(!item->isChecked());
        QCOMPARE(window->openScreens(), 0);
    }

    // Without a readable row for the logged-in user nothing opens.
    void refusedWithoutTheUsersRow_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("detail");
        // A deleted row is a plain refusal whose detail names the BACKUP right. A renamed table is
        // a read failure giving two messages, the first with the table name as detail.
        QTest::newRow("user deleted by another station")
            << "DELETE FROM Usuarios WHERE CODIGO = '07'" << QStringList{"Usuário sem acesso !"} << "BACKUP";
        QTest::newRow("Usuarios cannot be read") << "ALTER TABLE Usuarios RENAME TO UsuariosAntigos"
                                                 << QStringList{"Abertura de tabela !", "Registro já alocado"} << "Usuarios";
    }
    void refusedWithoutTheUsersRow()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, texts);
        QFETCH(QString, detail);
        TestDatabase db(Sqlite);
        db.install();
        addUser(db, QStringLiteral("07"), QStringLiteral("PEDRO"), QStringLiteral("U_BACKUP"), QStringLiteral("Sim"));
        auto window = openMainWindow(db);
        // User 07 holds U_BACKUP = Sim, so only the change made next can refuse MNBACKUP.
        window->logIn(QStringLiteral("07"));
        // The change goes through a separate connection after login, as another station would make
        // it.
        db.connect()->execute(QStringLiteral("Usuarios"), statement);
        ScriptedMessages messages;
        window->menuItem(QStringLiteral("MNBACKUP"))->trigger();
        QCOMPARE(messages.texts(), texts);
        QCOMPARE(messages.shown().first().detail, detail);
        QVERIFY(window->mdiArea()->subWindowList().isEmpty());
        // After the refusal no child is open and the item is still enabled.
        QVERIFY(window->menuItem(QStringLiteral("MNBACKUP"))->isEnabled());
    }

    // With a child open, each exit trigger moves exitState on. The first only tells the user to
    // close windows. The second asks, and No keeps everything open. The third closes the window
    // and both connections even with the child still open.
    void exitStates()
    {
        TestDatabase db(Sqlite);
        db.install();
        auto window = openWithChild(db);
        ScriptedMessages messages;
        QAction* exit = window->menuItem(QStringLiteral("Sair1"));

        exit->trigger(); // first: only informs
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Feche a(s) janelas abertas no SISTEMA !")});
        QCOMPARE(window->exitState(), 1);
        QVERIFY(window->isVisible());

        // The answer is set before the trigger that asks; ScriptedMessages hands it to the next
        // question.
        messages.answer(Messages::No);
        exit->trigger(); // second: asks; No leaves the children open
        QCOMPARE(messages.shown().last().text, QStringLiteral("Tem certeza que os formulários forão fechados ?"));
        QVERIFY(messages.shown().last().question);
        QCOMPARE(window->exitState(), 2);
        QCOMPARE(window->mdiArea()->subWindowList().size(), 1);
        QVERIFY(window->isVisible());

        exit->trigger(); // third: closes even with a child open
        QVERIFY(!window->isVisible());
        QVERIFY(!window->ownConnection().isOpen());
        QVERIFY(!window->brandelConnection().isOpen());
        // Still two messages: the third trigger closes without showing anything more.
        QCOMPARE(messages.shown().size(), 2);
    }

    void secondExitAnsweredYesClosesTheChildren()
    {
        TestDatabase db(Sqlite);
        db.install();
        auto window = openWithChild(db);
        ScriptedMessages messages;
        // The first call only informs, as in exitStates; the answer for the second call's question
        // is set just before it.
        window->exitCommand();
        messages.answer(Messages::Yes);
        window->exitCommand();
        // Yes closes the children through the event loop, hence QTRY; the main window itself stays
        // open.
        QTRY_VERIFY(window->mdiArea()->subWindowList().isEmpty());
        QVERIFY(window->isVisible());
        window->exitCommand(); // no child left: closes
        QVERIFY(!window->isVisible());
    }

    void missingDatabaseEndsTheProgram()
    {
        TestDatabase db(Sqlite);
        db.install();
        // Removing the companion database file leaves the second connection with nothing to open.
        QFile::remove(db.folder() + QStringLiteral("/Brandel.db"));
        ScriptedMessages messages;
        // Built directly, not through startMainWindow, so the failing start() can be observed;
        // each connection gets its own link and the database folder.
        MainWindow window(std::make_unique<Connection>(Connection::Kelvora, db.ownLink(), db.folder()),
                          std::make_unique<Connection>(Connection::Brandel, db.brandelLink(), db.folder()));
        // start() reports failure with a single technical-assistance message whose detail is the
        // database problem text.
        QVERIFY(!window.start());
        QCOMPARE(messages.texts(), QStringList{Msg::AssistenciaTecnica});
        QCOMPARE(messages.shown().first().detail, Msg::ProblemaNoBanco);
    }

    // A damaged file is told at the start, naming it; the program goes on, since its
    // restore is the way back.
    void damagedDatabaseIsToldAtTheStart()
    {
        TestDatabase db(Sqlite);
        db.install();
        damageOwnDatabase(db);
        ScriptedMessages messages;
        auto window = startMainWindow(db);
        QVERIFY(window);
        QCOMPARE(messages.texts(), QStringList{Msg::AssistenciaTecnica});
        // Only the prefix with the damaged file's path is compared; the full detail is printed if
        // it differs.
        QVERIFY2(messages.shown().first().detail.startsWith(
                     QStringLiteral("o banco de dados %1 está danificado").arg(db.connect()->sqliteFile())),
                 qPrintable(messages.shown().first().detail));
        // Unlike a missing file, a damaged one leaves the window running with its timer on.
        QVERIFY(window->timerRunning());
    }

    void lostSqliteFileIsNoticedAndReconnected()
    {
        TestDatabase db(Sqlite);
        db.install();
        auto window = openWithChild(db);
        const QString file = db.folder() + QStringLiteral("/Kelvora.db");
        const QString away = file + QStringLiteral(".fora");
        QVERIFY(QFile::rename(file, away)); // the share holding the database went away

        ScriptedMessages messages;
        int shown = 0;
        // onPresent runs as each message is shown. The file is renamed back only when the second
        // one appears, so exactly two messages are expected.
        messages.onPresent = [&](const ScriptedMessages::Shown&) {
            if (++shown == 2) // back after the second acknowledgement
                QFile::rename(away, file);
        };
        // Waits up to 5000 ms for both messages.
        QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 2, 5000);
        // Losing the database closes every child window.
        QVERIFY(window->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(messages.shown().first().text, Msg::AssistenciaTecnica);
        // Afterwards the timer runs again and the clinical item, whose screen was closed, is
        // enabled again.
        QTRY_VERIFY(window->timerRunning());
        QVERIFY(window->menuItem(QStringLiteral("MNCLINICO"))->isEnabled());
    }

    void stoppedServerIsNoticedAndReconnected()
    {
        // A private cluster needs the server programs; without them the test is skipped rather
        // than failed.
        if (!PgCluster::available())
            QSKIP("PostgreSQL server programs are not installed");
        PgCluster server;
        QVERIFY(server.start());
        TestDatabase db(Postgres, server.address());
        db.install();
        auto window = openWithChild(db);
        QVERIFY(window);
        QCOMPARE(window->mdiArea()->subWindowList().size(), 1);

        ScriptedMessages messages;
        bool restarted = false;
        messages.onPresent = [&](const ScriptedMessages::Shown&) {
            if (!restarted)
                restarted = server.start(); // the server is back before the message is acknowledged
        };
        QVERIFY(server.stop());
        // Waits up to 3000 ms for the stopped server to be noticed.
        QTRY_VERIFY_WITH_TIMEOUT(!messages.shown().isEmpty(), 3000);
        QVERIFY(window->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(messages.shown().first().text, Msg::AssistenciaTecnica);
        QCOMPARE(messages.shown().first().detail, Msg::ProblemaNoBanco);
        QVERIFY(restarted);
        QTRY_VERIFY(window->timerRunning());
        // Each connection must answer for one of its own tables, showing both reconnected.
        QVERIFY(window->ownConnection().answers(QStringLiteral("TabelaFlexao")));
        QVERIFY(window->brandelConnection().answers(QStringLiteral("Caixa")));
        const int messagesSoFar = messages.shown().size();
        // 1500 ms of event loop with the timer running; any new alarm would show up as an extra
        // message.
        QTest::qWait(1500); // the clock runs again without further alarms
        QCOMPARE(messages.shown().size(), messagesSoFar);
    }

    // The log tells what failed and where, never the exception's own text, which can
    // quote a student's number, name or a typed value; only its owner may read it.
    void escapingExceptionIsLoggedNotShown_data()
    {
        // Each row throws from inside an event handler. The logged text is the exception's type
        // name, or the fixed database message with the table, followed by the object path.
        QTest::addColumn<std::function<void()>>("fault");
        QTest::addColumn<QString>("logged");
        QTest::newRow("any exception") << std::function<void()>([] {
            // The text imitates a student number, name and typed value, none of which may reach
            // the log.
            throw std::invalid_argument("0000000042 MARIA DA SILVA 72,5");
        }) << QStringLiteral("std::invalid_argument em TFRMTESTE/BBNCONFIRMA");
        QTest::newRow("database failure") << std::function<void()>([] {
            // WriteFailed carries the table and the database's own text; only the fixed write
            // message and the table name are expected in the log.
            throw WriteFailed(QStringLiteral("Alunos"), QStringLiteral("Key (matricula)=(0000000042) already exists"));
        }) << QStringLiteral("Gravando na tabela ! Alunos em TFRMTESTE/BBNCONFIRMA");
    }
    void escapingExceptionIsLoggedNotShown()
    {
        QFETCH(std::function<void()>, fault);
        QFETCH(QString, logged);
        // A QObject that runs the row's fault when it receives a QEvent::User event; every other
        // event goes to QObject as usual.
        struct Thrower : QObject {
            std::function<void()> fault;
            bool event(QEvent* e) override
            {
                if (e->type() == QEvent::User)
                    fault();
                return QObject::event(e);
            }
        };
        QObject screen;
        screen.setObjectName(QStringLiteral("TFRMTESTE"));
        Thrower thrower;
        thrower.fault = fault;
        // The name and parent give the path the log must show, TFRMTESTE/BBNCONFIRMA.
        thrower.setObjectName(QStringLiteral("BBNCONFIRMA"));
        thrower.setParent(&screen);
        // ErrorLog::path gives the log's location for the temporary folder, which main also set as
        // the data folder.
        const QString log = ErrorLog::path(QDir::tempPath());
        QFile::remove(log);
        {
            QFile readable(log); // left by an earlier version, open to all
            QVERIFY(readable.open(QIODevice::WriteOnly));
            // Group and other read bits are added so the test can check that writing narrows the
            // log to its owner.
            QVERIFY(readable.setPermissions(readable.permissions() | QFile::ReadGroup | QFile::ReadOther));
        }
        ScriptedMessages messages;
        QEvent event(QEvent::User);
        // Two sends give two faults, and each must add one line, so the count below is 2.
        QCoreApplication::sendEvent(&thrower, &event);
        QCoreApplication::sendEvent(&thrower, &event);
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // A line is a dd/mm/yyyy hh:mm:ss timestamp, a colon and the text; group 1 captures the
        // text.
        const QRegularExpression line(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d:(.*)$"));
        QCOMPARE(line.match(lines.first()).captured(1), logged);
        // No group or other permission may remain on the log after it is written.
        QCOMPARE(file.permissions() & OpenToOthers, QFile::Permissions());
        // Nothing is shown to the user for either fault.
        QVERIFY(messages.shown().isEmpty());
        thrower.setParent(nullptr);
        QFile::remove(log);
    }

    // A data folder that others may read is told once at start; Yes leaves it and every
    // file in it to the owner, No leaves it as it is. A private folder is not mentioned.
    void readableDataFolderIsOfferedToBeProtected_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("answer");
        // The private row sets No but is never asked; it checks that no question appears.
        QTest::newRow("private") << false << int(Messages::No);
        QTest::newRow("open, protected") << true << int(Messages::Yes);
        QTest::newRow("open, left") << true << int(Messages::No);
    }
    void readableDataFolderIsOfferedToBeProtected()
    {
        QFETCH(bool, open);
        QFETCH(int, answer);
        TestDatabase db(Sqlite);
        db.install();
        const QString database = db.folder() + QStringLiteral("/Kelvora.db");
        // A file in a Backup subfolder checks that protection reaches nested folders and their
        // files.
        const QString backup = db.folder() + QStringLiteral("/Backup/Kelvora20260301100000.bak");
        QVERIFY(QDir().mkpath(db.folder() + QStringLiteral("/Backup")));
        QVERIFY(QFile(backup).open(QIODevice::WriteOnly));
        const QFile::Permissions readable = QFile::ReadGroup | QFile::ReadOther;
        // The folder, the database, the Backup folder and the backup file are either opened to
        // group and others for reading or stripped of every group and other bit.
        for (const QString& path : {db.folder(), database, QFileInfo(backup).path(), backup})
            QVERIFY(QFile::setPermissions(path, open ? QFile::permissions(path) | readable
                                                     : QFile::permissions(path) & ~OpenToOthers));
        // Saved so the No branch can show the database's permissions are unchanged.
        const QFile::Permissions openDatabase = QFile::permissions(database);
        ScriptedMessages messages;
        // Set before the window starts, since the question comes during start.
        messages.answer(answer);

        auto window = startMainWindow(db);
        QVERIFY(window);

        QCOMPARE(messages.texts(), open ? QStringList{Msg::PastaDeDadosAberta} : QStringList());
        if (open) {
            QVERIFY(messages.shown().first().question);
            QCOMPARE(messages.shown().first().detail, db.folder());
        }
        if (answer == Messages::Yes) {
            QCOMPARE(QFile::permissions(db.folder()) & OpenToOthers, QFile::Permissions());
            // Protected files also lose the owner's execute bit.
            for (const QString& path : {database, backup})
                QCOMPARE(QFile::permissions(path) & (OpenToOthers | QFile::ExeOwner), QFile::Permissions());
        } else {
            // For No, and for the private row, only the database's permissions are compared.
            QCOMPARE(QFile::permissions(database), openDatabase);
        }
    }

    void firstRunCreatesTheEmbeddedDefault()
    {
        // A fresh folder without a data link file, as on a first start.
        QTemporaryDir dir;
        FirstRunDialog dialog(dir.path());
        ScriptedMessages messages;
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("EDTACADEMIA")), QStringLiteral("academia nova"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("EDTSENHA")), QStringLiteral("abc123"));
        // The confirmation differs in its last character, so confirming must be refused without
        // writing Kelvora.udl.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("EDTCONFIRMASENHA")), QStringLiteral("abc124"));
        QPushButton* confirm = dialog.findChild<QPushButton*>(QStringLiteral("BBNCONFIRMA"));
        confirm->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Senha não confere !")});
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Kelvora.udl"))));

        // keyClicks types at the cursor without clearing, so this passes only if the refusal left
        // the confirmation field empty or selected.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("EDTCONFIRMASENHA")), QStringLiteral("abc123"));
        confirm->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Kelvora.udl"))));
        // The written link file is read back and opened to check that the gym name was stored in
        // upper case.
        Connection own(Connection::Kelvora, DataLinkFile::read(dir.filePath(QStringLiteral("Kelvora.udl"))), dir.path());
        own.open();
        ResultRows gym = own.select(QStringLiteral("Moxcvar"), QStringLiteral("SELECT ACADEMIA FROM Moxcvar"));
        QVERIFY(gym.next());
        QCOMPARE(gym.value(0).toString(), QStringLiteral("ACADEMIA NOVA"));
    }
};

int main(int argc, char* argv[])
{
    // The Application is created first, with the temporary folder as data folder;
    // escapingExceptionIsLoggedNotShown looks for its log there.
    Application app(argc, argv);
    app.setDataFolder(QDir::tempPath());
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_main_window.moc"
