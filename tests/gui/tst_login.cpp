/*
 * GUI tests that drive the login dialog and the local-authorization dialog by keystrokes, over a
 * main window started on a test database. Each test builds its database first (install, or an old
 * schema), adds users or rows through the helpers below, creates ScriptedMessages, and only then
 * starts the window and opens a dialog. The tests then read the messages back from
 * ScriptedMessages and compare them with the Msg texts, as lists in the order they appeared. Most
 * tests are data-driven: a `_data` slot adds rows, and some of them repeat each case on every
 * backend.
 */
#include "data/Connection.h"
#include "data/DatabaseSize.h"
#include "data/Rows.h"
#include "data/SchemaUpgrade.h"
#include "domain/MessageTexts.h"
#include "domain/UserRules.h"
#include "gui/app/MainWindow.h"
#include "gui/auth/LocalAuthorizationDialog.h"
#include "gui/auth/LoginDialog.h"
#include "support/MainWindowStart.h"
#include "support/ModalDialogs.h"
#include "support/OldDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Types `text` into `edit` and ends it with `key` (Enter unless told).
void type(QLineEdit* edit, const QString& text, Qt::Key key = Qt::Key_Return)
{
    // keyClicks sends one key event per character, so the field's own input rules (capitals,
    // maximum length) apply just as they do for a user. The final key is what makes the dialog
    // check the field.
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, key);
}

// Looks the line edit up by object name and returns null if the name is absent; callers
// dereference the result directly.
QLineEdit* field(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

// Reads the label that shows the user's name once a code has been accepted. It is empty again
// after Esc goes back to the code field.
QString nameShown(QWidget* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("LBLNOMEUSUARIO"))->text();
}

// A second user beside the master ("00" / "SENHA1").
void addJoana(const TestDatabase& db, const QString& mayRelease = QStringLiteral("Sim"))
{
    // Gives code "05" the password "JOANA5", with A_DADOS always "Sim" and LIBERA_AVALIACAO taken
    // from `mayRelease`. A null QString stores an empty right, which the "release right empty" row
    // uses.
    db.addUser(QStringLiteral("05"), QStringLiteral("JOANA"), QStringLiteral("JOANA5"),
               {{QStringLiteral("A_DADOS"), QStringLiteral("Sim")},
                {QStringLiteral("LIBERA_AVALIACAO"), mayRelease}});
}

// The login dialog over a started main window, shown and ready for a code.
struct Login {
    // The mode is set on the window before the dialog is constructed, so the dialog finds it
    // already in place from its first use of the window.
    explicit Login(const TestDatabase& db, bool changeUserMode = false)
        : window(startMainWindow(db))
    {
        window->setChangeUserMode(changeUserMode);
        dialog = std::make_unique<LoginDialog>(*window);
        dialog->show();
        code = field(dialog.get(), "EDTCODIGOUSUARIO");
        password = field(dialog.get(), "EDTSENHA");
    }
    // This is the state in which the dialog waits for a code. Tests poll it with QTRY_VERIFY
    // because work that runs on show, such as an upgrade or the size check, comes before the code
    // field is enabled.
    bool ready() const { return code->isEnabled() && !password->isEnabled(); }

    // The window is declared before the dialog, so it is destroyed after it; the dialog is built
    // on a reference to it.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<LoginDialog> dialog;
    // Both fields are children of the dialog and stay valid only while `dialog` lives.
    QLineEdit* code = nullptr;
    QLineEdit* password = nullptr;
};

// Two assessments in 2019 and one in 2024, with a body-composition row each, and
// a photograph that makes the database weigh a few megabytes.
void addAssessments(const TestDatabase& db)
{
    auto own = db.connect();
    const QVector<QPair<QString, QDate>> assessments{
        {QStringLiteral("0000000001"), QDate(2019, 3, 1)},
        {QStringLiteral("0000000002"), QDate(2019, 12, 31)},
        {QStringLiteral("0000000001"), QDate(2024, 1, 1)}};
    // Each assessment adds one row to both tables, so each table ends with 3 rows. Two of them are
    // in 2019 and one is in 2024, so purging the oldest year leaves 1 row in each.
    for (const auto& [student, date] : assessments)
        for (const char* table : {"Avaliacao", "Corporal"})
            Rows::insert(
                *own, QLatin1String(table),
                {{QStringLiteral("MATRICULA"), student}, {QStringLiteral("DATAEXAME"), date}});
    // At 3 MiB the photo keeps databaseSizeMb at 3 or more, which databaseSizeCheck asserts before
    // it derives its thresholds.
    QByteArray photo(3 * 1024 * 1024, '\0');
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = char((i * 7919) >> 3); // not compressible to nothing
    Rows::insert(*own, QStringLiteral("FotosAlunos"),
                 {{QStringLiteral("MATRICULA"), QStringLiteral("0000000001")},
                  {QStringLiteral("FOTO1"), photo}});
}

int rows(const TestDatabase& db, const QString& table)
{
    // Uses a fresh connection of its own, so the count reflects what the dialog wrote through the
    // window's connection.
    auto own = db.connect();
    ResultRows query = own->select(table, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    // COUNT(*) returns a single row; next() moves onto it before value(0) is read.
    query.next();
    return query.value(0).toInt();
}

} // namespace

// QtTest runs each private slot as a test function. A slot named X_data supplies the rows that X
// reads with QFETCH.
class LoginTest : public QObject {
    Q_OBJECT
private slots:
    // addBackendRows supplies the `backend` column, so the test repeats once per backend.
    void theRightPasswordLetsTheUserIn_data() { addBackendRows(); }
    void theRightPasswordLetsTheUserIn()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        addJoana(db);
        // Created before the window and the dialog, so it is in place for any message raised while
        // they start.
        ScriptedMessages messages;
        Login login(db, true);
        QTRY_VERIFY(login.ready());
        QVERIFY(!login.dialog->findChild<QLabel*>(QStringLiteral("LBLATUALIZACAO"))->isVisible());

        // Enter on a known code shows the name, locks the code field and moves focus to the
        // password field, as the next three checks confirm.
        type(login.code, QStringLiteral("05"));
        QCOMPARE(nameShown(login.dialog.get()), QStringLiteral("JOANA"));
        QVERIFY(!login.code->isEnabled());
        QVERIFY(login.password->hasFocus());
        // Typed in lower case, kept in capitals, as the password was stored.
        type(login.password, QStringLiteral("joana5"));

        QVERIFY(messages.shown().isEmpty());
        QVERIFY(!login.dialog->isVisible());
        // A successful login accepts and hides the dialog without terminating it. The window
        // adopts code "05" and shows in status slot 0 the user's name.
        QCOMPARE(login.dialog->result(), int(QDialog::Accepted));
        QVERIFY(!login.dialog->terminated());
        QCOMPARE(login.window->userCode(), QStringLiteral("05"));
        // Change-user mode was switched on in the constructor; a successful login switches it off.
        QVERIFY(!login.window->changeUserMode());
        QCOMPARE(login.window->statusText(0), QStringLiteral("Usuário: JOANA"));
        QVERIFY(login.window->isVisible());
    }

    void fieldsAreTheLoginsOwn()
    {
        TestDatabase db(Sqlite);
        db.install();
        Login login(db);
        QCOMPARE(login.dialog->windowTitle(), QStringLiteral("Acesso"));
        // With no close button, the window frame gives no way round the rule that the dialog stays
        // open until someone logs in.
        QVERIFY(!(login.dialog->windowFlags() & Qt::WindowCloseButtonHint));
        // Two characters fit codes such as "05". Six fit passwords such as "JOANA5".
        QCOMPARE(login.code->maxLength(), 2);
        QCOMPARE(login.code->toolTip(), QStringLiteral("Digite seu código"));
        QCOMPARE(login.password->maxLength(), 6);
        QCOMPARE(login.password->echoMode(), QLineEdit::Password);
        QCOMPARE(login.password->toolTip(), QStringLiteral("Digite sua senha"));
        QVERIFY(!login.password->isEnabled());
    }

    // Counted from 1, the third failure of a kind ends the program; in change-user
    // mode nothing is counted and the dialog waits for somebody to log in.
    void failedAttempts_data()
    {
        QTest::addColumn<bool>("changeUserMode");
        QTest::addColumn<bool>("wrongCodes");
        QTest::addRow("three unknown codes") << false << true;
        QTest::addRow("three wrong passwords") << false << false;
        QTest::addRow("change of user, unknown codes") << true << true;
        QTest::addRow("change of user, wrong passwords") << true << false;
    }
    void failedAttempts()
    {
        QFETCH(bool, changeUserMode);
        QFETCH(bool, wrongCodes);
        TestDatabase db(Sqlite);
        db.install();
        ScriptedMessages messages;
        Login login(db, changeUserMode);
        QTRY_VERIFY(login.ready());
        // An unknown code is reported as CodigoNaoCadastrado, while a wrong password is reported
        // as UsuarioSemAcesso.
        const QString failure = wrongCodes ? Msg::CodigoNaoCadastrado : Msg::UsuarioSemAcesso;
        // For the password case the master code is accepted once. Every attempt then goes to the
        // password field, which stays open after each failure.
        if (!wrongCodes)
            type(login.code, MasterUserCode);

        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (wrongCodes)
                type(login.code, QStringLiteral("99"));
            else
                type(login.password, QStringLiteral("ERRADA"));
            // QStringList(attempt, failure) holds `attempt` copies, so after the second try the
            // list is [failure, failure]: messages build up, and each failure adds one.
            QCOMPARE(messages.texts(), QStringList(attempt, failure));
            QVERIFY(login.dialog->isVisible());
            QVERIFY((wrongCodes ? login.code : login.password)->text().isEmpty());
        }
        // Cleared so that the third failure's messages are compared on their own.
        messages.clear();
        if (wrongCodes)
            type(login.code, QStringLiteral("98"), Qt::Key_Escape); // Esc checks the code too
        else
            type(login.password, QStringLiteral("ERRADA"));

        // In change-user mode the third failure is only reported. Five further failures still
        // leave the dialog open, and a correct login is then accepted.
        if (changeUserMode) {
            QCOMPARE(messages.texts(), QStringList{failure});
            QVERIFY(login.dialog->isVisible());
            for (int attempt = 0; attempt < 5; ++attempt)
                type(wrongCodes ? login.code : login.password, QStringLiteral("77"));
            QVERIFY(login.dialog->isVisible());
            if (wrongCodes)
                type(login.code, MasterUserCode);
            type(login.password, TestDatabase::MasterPassword);
            QCOMPARE(login.dialog->result(), int(QDialog::Accepted));
            QVERIFY(login.window->isVisible());
            return;
        }
        // Outside change-user mode, the third failure shows its own message and then
        // UsuarioSemAcesso. For wrong passwords that is the same text twice; after it the dialog
        // ends the program, and neither dialog nor window is left visible.
        QCOMPARE(messages.texts(), (QStringList{failure, Msg::UsuarioSemAcesso}));
        QVERIFY(login.dialog->terminated());
        QVERIFY(!login.dialog->isVisible());
        QVERIFY(!login.window->isVisible());
    }

    void passwordFieldKeys()
    {
        TestDatabase db(Sqlite);
        db.install();
        ScriptedMessages messages;
        Login login(db);
        QTRY_VERIFY(login.ready());
        type(login.code, MasterUserCode);
        QCOMPARE(nameShown(login.dialog.get()), QStringLiteral("MESTRE"));

        // Enter on an empty password: the system's plain box, nothing counted.
        QTest::keyClick(login.password, Qt::Key_Return);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().text, QStringLiteral("Digite sua Senha !"));
        QVERIFY(messages.shown().first().plain);

        // Esc goes back to the code.
        QTest::keyClicks(login.password, QStringLiteral("ABC"));
        QTest::keyClick(login.password, Qt::Key_Escape);
        // After Esc the dialog is back in its starting state: empty code, password field disabled,
        // no name shown.
        QVERIFY(login.ready());
        QVERIFY(login.code->text().isEmpty());
        QVERIFY(login.code->hasFocus());
        QVERIFY(nameShown(login.dialog.get()).isEmpty());
        QVERIFY(login.dialog->isVisible());

        // The dialog cannot be closed before somebody logs in.
        login.dialog->reject();
        login.dialog->close();
        QVERIFY(login.dialog->isVisible());

        type(login.code, MasterUserCode);
        type(login.password, TestDatabase::MasterPassword);
        QCOMPARE(login.dialog->result(), int(QDialog::Accepted));
        // Still a single message, so neither Esc nor the refused close added any.
        QCOMPARE(messages.shown().size(), 1);
    }

    // Passwords compare exactly: the field forces capitals, so a password stored
    // with lower-case letters can never be matched.
    void lowerCaseStoredPasswordNeverMatches()
    {
        TestDatabase db(Sqlite);
        db.install();
        // This user is added with no rights map, only a code, a name and a lower-case password.
        db.addUser(QStringLiteral("07"), QStringLiteral("PEDRO"), QStringLiteral("pedro7"));
        ScriptedMessages messages;
        Login login(db);
        QTRY_VERIFY(login.ready());
        type(login.code, QStringLiteral("07"));
        type(login.password, QStringLiteral("pedro7"));
        // The mismatch is reported as UsuarioSemAcesso, the same message as any wrong password.
        QCOMPARE(messages.texts(), QStringList{Msg::UsuarioSemAcesso});
        QVERIFY(login.dialog->isVisible());
    }

    void unreadableTableEndsTheProgram_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("detail");
        QTest::addRow("users") << QStringLiteral("Usuarios") << QStringLiteral("Usuarios");
        // The detail differs from the dropped table's name in this row, so the test checks the
        // name the dialog reports, not the one that was dropped.
        QTest::addRow("settings") << QStringLiteral("Moxcvar") << QStringLiteral("Controle");
    }
    void unreadableTableEndsTheProgram()
    {
        QFETCH(QString, table);
        QFETCH(QString, detail);
        TestDatabase db(Sqlite);
        db.install();
        ScriptedMessages messages;
        auto window = startMainWindow(db);
        // The table is dropped after the window starts and before the dialog exists, so the
        // failure comes when the dialog reads it after show().
        window->ownConnection().execute(table, QStringLiteral("DROP TABLE ") + table);
        LoginDialog dialog(*window);
        dialog.show();
        // The dialog terminates through the event loop, hence the polling macro.
        QTRY_VERIFY(dialog.terminated());
        QCOMPARE(messages.texts(), QStringList{Msg::AberturaDeTabela});
        QCOMPARE(messages.shown().first().detail, detail);
        QVERIFY(!window->isVisible());
    }

    void localAuthorization_data()
    {
        QTest::addColumn<QString>("mayRelease");
        QTest::addColumn<bool>("release");
        QTest::addRow("may release") << QStringLiteral("Sim") << true;
        QTest::addRow("may not release") << QStringLiteral("Não") << false;
        // An empty right refuses release, just as "Não" does.
        QTest::addRow("release right empty") << QString() << false;
    }
    void localAuthorization()
    {
        QFETCH(QString, mayRelease);
        QFETCH(bool, release);
        TestDatabase db(Sqlite);
        db.install();
        addJoana(db, mayRelease);
        ScriptedMessages messages;
        auto window = startMainWindow(db);
        // The master is logged in first. Entering "05" in the local dialog then switches the
        // window's user code even before any password has been checked.
        window->logIn(MasterUserCode);
        LocalAuthorizationDialog dialog(*window);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Acesso Local"));
        QLineEdit* code = field(&dialog, "EDTCODIGOUSUARIO");
        QLineEdit* password = field(&dialog, "EDTSENHA");

        type(code, QStringLiteral("05"));
        QCOMPARE(nameShown(&dialog), QStringLiteral("JOANA"));
        QCOMPARE(window->userCode(), QStringLiteral("05"));
        type(password, QStringLiteral("ERRADA"));
        // In this dialog a wrong password is reported as SenhaNaoConfere, not as the login's
        // UsuarioSemAcesso. The field is cleared and release stays false.
        QCOMPARE(messages.texts(), QStringList{Msg::SenhaNaoConfere});
        QVERIFY(password->text().isEmpty());
        QVERIFY(!dialog.releaseFlag());
        type(password, QStringLiteral("JOANA5"), Qt::Key_Escape); // Esc checks, like Enter

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // authorizer holds the code of the user who authorised, here "05".
        QCOMPARE(dialog.authorizer(), std::optional<QString>(QStringLiteral("05")));
        // The flag follows the authorising user's LIBERA_AVALIACAO right: only the "Sim" row gives
        // true.
        QCOMPARE(dialog.releaseFlag(), release);
        // A successful local authorization writes the user's name in status slot 1, not slot 0.
        QCOMPARE(window->statusText(1), QStringLiteral("Usuário: JOANA"));
    }

    void localAuthorizationGivesUpAfterThreeFailures_data()
    {
        QTest::addColumn<bool>("wrongCodes");
        QTest::addRow("codes") << true;
        QTest::addRow("passwords") << false;
    }
    void localAuthorizationGivesUpAfterThreeFailures()
    {
        QFETCH(bool, wrongCodes);
        TestDatabase db(Sqlite);
        db.install();
        addJoana(db);
        ScriptedMessages messages;
        auto window = startMainWindow(db);
        window->logIn(MasterUserCode);
        LocalAuthorizationDialog dialog(*window);
        dialog.show();
        // The code is accepted once, so all three attempts in the loop hit the password field.
        if (!wrongCodes)
            type(field(&dialog, "EDTCODIGOUSUARIO"), QStringLiteral("05"));
        for (int attempt = 1; attempt <= 3; ++attempt) {
            QVERIFY(dialog.isVisible());
            type(field(&dialog, wrongCodes ? "EDTCODIGOUSUARIO" : "EDTSENHA"),
                 QStringLiteral("99"));
        }
        // Three failures give three identical messages with nothing after them. The dialog closes
        // with no authorizer, and unlike the login the window stays visible.
        QCOMPARE(messages.texts(),
                 QStringList(3, wrongCodes ? Msg::CodigoNaoCadastrado : Msg::SenhaNaoConfere));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.authorizer(), std::nullopt);
        QVERIFY(!dialog.releaseFlag());
        QVERIFY(window->isVisible());
    }

    // A user whose right is "Não" is let through by another user who holds it; the
    // status bar still names the logged-in user afterwards.
    void accessCheckAuthorisesThroughTheLocalDialog_data() { addBackendRows(); }
    void accessCheckAuthorisesThroughTheLocalDialog()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        addJoana(db);
        // PEDRO holds A_DADOS only as "Não", so opening a screen that needs it calls for another
        // user's authorization.
        db.addUser(QStringLiteral("07"), QStringLiteral("PEDRO"), QStringLiteral("PEDRO7"),
                   {{QStringLiteral("A_DADOS"), QStringLiteral("Não")}});
        ScriptedMessages messages;
        auto window = startMainWindow(db);
        window->logIn(QStringLiteral("07"));
        // The factory returns a bare widget, so a single sub-window shows that the screen was
        // opened.
        window->registerScreen(QStringLiteral("MNCLINICO"),
                               [](MainWindow&) { return new QWidget; });

        // Registered before the trigger because the local dialog is shown from within it, and the
        // callback fills it in there.
        whenShown(QStringLiteral("TPDLGACESSOLOCAL"), [](QWidget* dialog) {
            type(field(dialog, "EDTCODIGOUSUARIO"), QStringLiteral("05"));
            type(field(dialog, "EDTSENHA"), QStringLiteral("JOANA5"));
        });
        window->menuItem(QStringLiteral("MNCLINICO"))->trigger();

        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(window->mdiArea()->subWindowList().size(), 1);
        // The authorising user ("05") never replaces the logged-in one: the window's code stays
        // "07".
        QCOMPARE(window->userCode(), QStringLiteral("07"));
        window->mdiArea()->closeAllSubWindows();
        QTRY_COMPARE(window->statusText(0), QStringLiteral("Usuário: PEDRO"));
    }

    // The dialog tells what it authorises and the right that is lacking, and "Cancela"
    // gives up at once: a refusal, the screen is not opened.
    void localDialogSaysWhyAndCancels()
    {
        TestDatabase db(Sqlite);
        db.install();
        db.addUser(QStringLiteral("07"), QStringLiteral("PEDRO"), QStringLiteral("PEDRO7"),
                   {{QStringLiteral("A_DADOS"), QStringLiteral("Não")}});
        ScriptedMessages messages;
        auto window = startMainWindow(db);
        window->logIn(QStringLiteral("07"));
        window->registerScreen(QStringLiteral("MNCLINICO"),
                               [](MainWindow&) { return new QWidget; });

        QString reason;
        // The reason is read before Cancel is clicked, because the dialog is gone after the click.
        whenShown(QStringLiteral("TPDLGACESSOLOCAL"), [&reason](QWidget* dialog) {
            reason = dialog->findChild<QLabel*>(QStringLiteral("LBLMOTIVO"))->text();
            dialog->findChild<QPushButton*>(QStringLiteral("BBNCANCELA"))->click();
        });
        window->menuItem(QStringLiteral("MNCLINICO"))->trigger();

        QVERIFY2(reason.contains(QStringLiteral("DADOS CLINICOS")), qPrintable(reason));
        QVERIFY(reason.contains(QStringLiteral("\u201cDados Clínicos\u201d (Avaliações)")));
        // Cancel is reported as UsuarioSemAcesso with the screen name as detail, and no sub-window
        // is opened.
        QCOMPARE(messages.texts(), QStringList{Msg::UsuarioSemAcesso});
        QCOMPARE(messages.shown().last().detail, QStringLiteral("DADOS CLINICOS"));
        QVERIFY(window->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(window->userCode(), QStringLiteral("07"));
    }

    // An old database is brought up to date when the dialog is shown, and its users
    // log in with the passwords they always had. A step that fails is told, leaves
    // the login open and is tried again at the next one.
    void oldDatabaseIsUpgradedBeforeTheLogin_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("stepFails");
        // Two rows per backend, for example "<backend>, upgraded" and "<backend>, a step fails".
        for (const QString& backend : backends()) {
            QTest::addRow("%s, upgraded", qPrintable(backend)) << backend << false;
            QTest::addRow("%s, a step fails", qPrintable(backend)) << backend << true;
        }
    }
    void oldDatabaseIsUpgradedBeforeTheLogin()
    {
        QFETCH(QString, backend);
        QFETCH(bool, stepFails);
        TestDatabase db(backend);
        createOldDatabase(db, {});
        // Refusing updates of that column makes the upgrade step that writes it fail, which is
        // reported as GravandoNaTabela with detail "Banco de Dados".
        if (stepFails)
            refuseUpdatesOf(*db.connect(), QStringLiteral("Moxcvar"), QStringLiteral("VOZ_IMP"));
        ScriptedMessages messages;
        Login login(db);
        QTRY_VERIFY(login.ready());
        if (stepFails) {
            QCOMPARE(messages.texts(), QStringList{Msg::GravandoNaTabela});
            QCOMPARE(messages.shown().first().detail, QStringLiteral("Banco de Dados"));
        } else {
            QVERIFY(messages.shown().isEmpty());
        }
        // needed() is still true after the failed step, so the upgrade would run again. It is
        // false once every step has succeeded.
        QCOMPARE(SchemaUpgrade(login.window->ownConnection()).needed(), stepFails);

        type(login.code, MasterUserCode);
        // The old password works in both rows, whether or not the upgrade finished.
        type(login.password, QStringLiteral("SENHA1"));
        QCOMPARE(login.dialog->result(), int(QDialog::Accepted));
    }

    // The size check runs once per showing, with the thresholds given; beyond the
    // upper one the oldest year goes, after a backup that must succeed first.
    void databaseSizeCheck_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("nearBelowSize"); // near threshold = size - this
        QTest::addColumn<int>("overBelowSize"); // upper threshold = size - this
        QTest::addColumn<bool>("backupBlocked");
        QTest::addColumn<QStringList>("expected");
        // The thresholds are measured from the actual size. With size 3, "exactly the near limit"
        // gives near 3 and upper 4, and raises ProximoLimiteBanco. "exactly the upper limit" gives
        // 2 and 3 and raises only the near message, so the upper limit counts only when the size
        // is above it. "past the upper limit" gives 1 and 2.
        for (const QString& backend : backends()) {
            const auto row = [&](const char* name) {
                // addRow returns the row by reference. Its address is returned so each caller can
                // dereference it and keep streaming values after the backend.
                return &(QTest::addRow("%s, %s", qPrintable(backend), name) << backend);
            };
            *row("below the limits") << -1 << -2 << false << QStringList();
            *row("exactly the near limit")
                << 0 << -1 << false << QStringList{Msg::ProximoLimiteBanco};
            *row("exactly the upper limit")
                << 1 << 0 << false << QStringList{Msg::ProximoLimiteBanco};
            *row("past the upper limit")
                << 2 << 1 << false << QStringList{Msg::ExcedeuLimiteBanco, Msg::FimDeProcesso};
            *row("past it, backup impossible")
                << 2 << 1 << true << QStringList{Msg::ExcedeuLimiteBanco, Msg::ErroBackup};
        }
    }
    void databaseSizeCheck()
    {
        QFETCH(QString, backend);
        QFETCH(int, nearBelowSize);
        QFETCH(int, overBelowSize);
        QFETCH(bool, backupBlocked);
        QFETCH(QStringList, expected);
        TestDatabase db(backend);
        db.install();
        addAssessments(db);
        if (backupBlocked) {
            // A file where the Backup folder should be, for its owner only like the rest.
            QFile blocker(QDir(db.folder()).filePath(QStringLiteral("Backup")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            QVERIFY(blocker.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        ScriptedMessages messages;
        auto window = startMainWindow(db);
        // Measured through the window's connection after the assessments and the photo were
        // inserted.
        const int size = databaseSizeMb(window->ownConnection());
        QVERIFY2(size >= 3, qPrintable(QString::number(size)));
        LoginDialog dialog(*window);
        // Set before show() because the check runs when the dialog is shown.
        dialog.setSizeLimits({size - nearBelowSize, size - overBelowSize});
        dialog.show();
        QTRY_VERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("EDTCODIGOUSUARIO"))->isEnabled());
        // The extra wait lets any message raised after the code field is enabled arrive before the
        // comparison.
        QTest::qWait(50);

        QCOMPARE(messages.texts(), expected);
        if (!expected.isEmpty())
            QCOMPARE(messages.shown().first().detail, QStringLiteral("Tamanho: %1 MB").arg(size));
        const bool purged = expected.contains(Msg::FimDeProcesso);
        // A purge removes both 2019 rows and leaves the 2024 row in each table (3 → 1). It also
        // leaves exactly one file in the Backup folder.
        QCOMPARE(rows(db, QStringLiteral("Avaliacao")), purged ? 1 : 3);
        QCOMPARE(rows(db, QStringLiteral("Corporal")), purged ? 1 : 3);
        const QStringList backups =
            QDir(QDir(db.folder()).filePath(QStringLiteral("Backup"))).entryList(QDir::Files);
        QCOMPARE(backups.size(), purged ? 1 : 0);
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("LBLATUALIZACAO"))->isVisible());
    }
};

// QTEST_MAIN creates the QApplication and runs LoginTest. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LoginTest)
#include "tst_login.moc"
