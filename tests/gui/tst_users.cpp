/*
 * GUI tests that drive the user register, the access-level editor and the user listing the way a
 * person would, each against a freshly installed test database and, for data-driven tests, once
 * per backend from backends(). Station builds a main window with a user logged in, and its menu
 * items open the screens as MDI child windows. The free helpers click buttons, type text and press
 * Enter, pick grid rows, read a user row back from the database, flatten the messages shown into
 * strings, and pull the code and name lines out of a printed PDF. Each test acts on a screen and
 * then checks three things: the exact sequence of messages, the stored row, and the screen's
 * caption, focus and enabled state.
 */
#include "data/Connection.h"
#include "data/PasswordHash.h"
#include "data/Users.h"
#include "domain/MessageTexts.h"
#include "domain/UserRights.h"
#include "domain/UserRules.h"
#include "gui/app/MainWindow.h"
#include "gui/reports/ReportPreview.h"
#include "gui/Screens.h"
#include "gui/users/UserGrid.h"
#include "gui/users/UserListing.h"
#include "support/MainWindowStart.h"
#include "support/ModalDialogs.h"
#include "support/PdfReader.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Object names of the register and editor child windows; screen() matches them against each MDI
// sub-window's widget.
const QString Register = QStringLiteral("TFRMCADASTRODEUSUARIOS");
const QString Editor = QStringLiteral("TFRMPARAMETRIZACAODOUSUARIO");

// A workstation: the main window on `db` with `user` logged in and the real screens
// behind the menu, plus a plain screen for the assessment hub the rights guard.
struct Station {
    // Logs in before the screens are installed and waits until the window is active, so that key
    // and mouse events sent by QTest reach it.
    Station(const TestDatabase& db, const QString& user = MasterUserCode)
        : window(startMainWindow(db))
    {
        window->logIn(user);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        installScreens(*window);
        // Gives the "MNCLINICO" menu item a bare QWidget factory, so triggering it opens one more
        // child window; editedRightsAreHonoured counts sub-windows to see whether it was allowed.
        window->registerScreen(QStringLiteral("MNCLINICO"),
                               [](MainWindow&) { return new QWidget; });
        // Installs a local-authorization callback that returns an empty std::optional on every
        // call.
        window->setLocalAuthorization([](MainWindow&) { return std::optional<QString>(); });
    }

    // The child window named `name`, or nullptr.
    QWidget* screen(const QString& name) const
    {
        // Sub-windows without a widget are skipped and the first name match wins, so with two
        // registers open only the earlier one is found.
        for (QMdiSubWindow* frame : window->mdiArea()->subWindowList())
            if (frame->widget() && frame->widget()->objectName() == name)
                return frame->widget();
        // Also reached when the menu item was refused, because a refused item opens nothing;
        // deletesAUser relies on this to check that the editor did not open.
        return nullptr;
    }
    QWidget* open(const char* item, const QString& name) const
    {
        // Looks the screen up right after trigger(), so this only finds screens that the menu
        // action creates before it returns.
        window->menuItem(QLatin1String(item))->trigger();
        return screen(name);
    }
    QWidget* openRegister() const { return open("MNCADASTRODEUSUARIOS", Register); }
    QWidget* openEditor() const { return open("MNPARAMETRIZACAODOUSUARIO", Editor); }

    // Owns the main window for the Station's lifetime; two Stations on one database act as two
    // workstations.
    std::unique_ptr<MainWindow> window;
};

// Matches any QAbstractButton, so push buttons and tool buttons alike, and reports the object name
// when the button is missing or disabled.
void click(QWidget* screen, const char* name)
{
    auto* button = screen->findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(button && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Returns nullptr when no line edit has that name; callers dereference the result directly.
QLineEdit* field(QWidget* screen, const char* name)
{
    return screen->findChild<QLineEdit*>(QLatin1String(name));
}

// Types `text` into the field and presses Enter.
void type(QWidget* screen, const char* name, const QString& text)
{
    QLineEdit* edit = field(screen, name);
    QVERIFY2(edit && edit->isEnabled(), name);
    // With empty text no keys are sent and only Return arrives, which is how the tests submit an
    // empty field.
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void select(QWidget* screen, const QString& code)
{
    // Dereferences the first UserGrid child found, so the screen must contain one.
    screen->findChild<UserGrid*>()->selectCode(code);
}

QComboBox* right(QWidget* editor, const QString& column)
{
    // Each rights combo is named "DBCBX" plus its column, e.g. "A_DADOS" gives "DBCBXA_DADOS".
    return editor->findChild<QComboBox*>(QStringLiteral("DBCBX") + column);
}

QSqlRecord userRow(const TestDatabase& db, const QString& code)
{
    // When find yields nothing, an empty QSqlRecord comes back, and its value() is an invalid
    // QVariant that reads as an empty string or false, so checks fail instead of crashing.
    return Users::find(*db.connect(), code).value_or(QSqlRecord());
}

QStringList messagesWithDetails(const ScriptedMessages& messages)
{
    // Example: text "Dado INCORRETO !" with detail "Nome" becomes "Dado INCORRETO ! / Nome"; a
    // message without detail stays as its text.
    QStringList shown;
    for (const auto& message : messages.shown())
        shown << (message.detail.isEmpty() ? message.text : message.text + " / " + message.detail);
    return shown;
}

// The code and name lines of the printed user list.
QStringList listedUsers(const QString& pdf)
{
    QStringList users;
    // Matches lines that start with exactly two digits, then whitespace, then the rest trimmed: "
    // 07   USUARIO 07  " gives "07 USUARIO 07". Header lines such as "Código Inicial : 07 ..." do
    // not start with digits and are skipped.
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d\\d)\\s+(\\S.*?)\\s*$"));
    for (const QString& page : PdfReader::pageTexts(pdf, true))
        for (const QString& text : page.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = line.match(text);
            if (match.hasMatch())
                users << match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
    return users;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows its namesake runs once
// each.
class UsersTest : public QObject {
    Q_OBJECT
private slots:
    // A new user gets every right or none from the full-access question, the
    // password as a hash and the physician flag as ticked; without full access the
    // access-level editor follows on the new user.
    void includesAUser_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("fullAccess");
        QTest::addColumn<bool>("physician");
        // Two rows per backend: full access with the physician flag ticked, and no access with it
        // cleared.
        for (const QString& backend : backends()) {
            QTest::addRow("%s, full access, physician", qPrintable(backend))
                << backend << true << true;
            QTest::addRow("%s, no access", qPrintable(backend)) << backend << false << false;
        }
    }
    void includesAUser()
    {
        QFETCH(QString, backend);
        QFETCH(bool, fullAccess);
        QFETCH(bool, physician);
        // A new database per row, so no row sees users added by another.
        TestDatabase db(backend);
        db.install();
        Station station(db);
        ScriptedMessages messages;
        // Scripts the answer before the question is asked, because the question comes up during
        // the Return on the check box further down.
        messages.answer(fullAccess ? Messages::Yes : Messages::No);
        QWidget* screen = station.openRegister();
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Usuários"));

        // Include mode locks the grid and the name field, so the code has to be accepted first.
        click(screen, "SBINCLUIR");
        QCOMPARE(screen->windowTitle(), QStringLiteral("INCLUSÃO DE USUÁRIO"));
        QVERIFY(!screen->findChild<UserGrid*>()->isEnabled());
        QVERIFY(!field(screen, "DBEDTNOME")->isEnabled());
        type(screen, "DBEDTCODIGO", QStringLiteral("7"));
        // A one-digit code is zero-padded to two digits.
        QCOMPARE(field(screen, "DBEDTCODIGO")->text(), QStringLiteral("07"));
        type(screen, "DBEDTNOME", QStringLiteral("carlos"));
        type(screen, "EDTSENHANOVA", QStringLiteral("abc123"));
        // The confirmation is typed in upper case while the new password is in lower case; they
        // still match, and the stored hash verifies against "ABC123".
        type(screen, "EDTSENHACONFIRMA", QStringLiteral("ABC123"));
        auto* doctor = screen->findChild<QCheckBox*>(QStringLiteral("DBCHKEXAMEMEDICO"));
        // After the confirmation, focus lands on the physician box, and Return on it completes the
        // include without BBNCONFIRMA.
        QVERIFY(doctor->hasFocus());
        doctor->setChecked(physician);
        QTest::keyClick(doctor, Qt::Key_Return);

        // The full-access question is the only message, so none of the inputs was refused.
        QCOMPARE(messagesWithDetails(messages),
                 QStringList{"Deseja que este Usuário tenha acesso COMPLETO ?"});
        const QSqlRecord row = userRow(db, QStringLiteral("07"));
        // The lower-case name is stored in upper case, in both name columns.
        QCOMPARE(row.value("NOME").toString(), QStringLiteral("CARLOS"));
        QCOMPARE(row.value("NOMECOMPLETO").toString(), QStringLiteral("CARLOS"));
        QVERIFY(row.value("SENHA").toString() != QStringLiteral("ABC123"));
        QVERIFY(PasswordHash::verify(row.value("SENHA").toString(), QStringLiteral("ABC123")));
        QCOMPARE(row.value("EXAMEMEDICO").toBool(), physician);
        // Every rights column holds "Sim" or "Não" according to the single answer given.
        for (const QString& column : UserRights::columns())
            QCOMPARE(row.value(column).toString(),
                     fullAccess ? QStringLiteral("Sim") : QStringLiteral("Não"));

        QCOMPARE(screen->windowTitle(), QStringLiteral("Usuários"));
        QVERIFY(screen->findChild<UserGrid*>()->isEnabled());
        QWidget* editor = station.screen(Editor);
        // The editor opens only when full access was refused, and it opens on the new user's code.
        QCOMPARE(editor != nullptr, !fullAccess);
        if (editor)
            QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("LBLCODIGO"))->text(),
                     QStringLiteral("07"));
    }

    // Wrong input is told and the field cleared; nothing is stored until it is right.
    void includeRefusesBadInput()
    {
        TestDatabase db(Sqlite);
        db.install();
        Station station(db);
        ScriptedMessages messages;
        QWidget* screen = station.openRegister();
        click(screen, "SBINCLUIR");

        // Message trace in order: the empty code gives "Código INCORRETO !"; "0" pads to "00",
        // which the install already holds, so it gives "Código já Cadastrado !" and clears the
        // field.
        type(screen, "DBEDTCODIGO", QString());
        type(screen, "DBEDTCODIGO", QStringLiteral("0"));
        QVERIFY(field(screen, "DBEDTCODIGO")->text().isEmpty());
        // The letters are dropped, so only Return arrives on an empty field and "Código INCORRETO
        // !" is shown again.
        type(screen, "DBEDTCODIGO", QStringLiteral("AB")); // letters never reach the field
        QVERIFY(field(screen, "DBEDTCODIGO")->isEnabled());
        type(screen, "DBEDTCODIGO", QStringLiteral("12"));
        // The empty name gives "Nome"; the mismatched confirmation gives "Senha não confere" and
        // clears the new password.
        type(screen, "DBEDTNOME", QString());
        type(screen, "DBEDTNOME", QStringLiteral("ANA"));
        type(screen, "EDTSENHANOVA", QStringLiteral("ABCDE"));
        type(screen, "EDTSENHACONFIRMA", QStringLiteral("ABCDF"));
        QVERIFY(field(screen, "EDTSENHANOVA")->text().isEmpty());
        type(screen, "EDTSENHANOVA", QStringLiteral("ABCDE"));
        type(screen, "EDTSENHACONFIRMA", QStringLiteral("ABCDE"));
        // The five-character password matched its confirmation yet is refused at confirmation with
        // "Senha", while six-character passwords pass in the other tests.
        click(screen, "BBNCONFIRMA");
        QCOMPARE(messagesWithDetails(messages),
                 (QStringList{"Código INCORRETO !", "Código já Cadastrado !", "Código INCORRETO !",
                              "Dado INCORRETO ! / Nome", "Dado INCORRETO ! / Senha não confere",
                              "Dado INCORRETO ! / Senha"}));
        // None of the refusals stored anything.
        QVERIFY(!Users::exists(*db.connect(), QStringLiteral("12")));

        messages.clear();
        // Cancelling shows no message and leaves include mode.
        click(screen, "BBNCANCELA");
        QCOMPARE(screen->windowTitle(), QStringLiteral("Usuários"));
        QVERIFY(!field(screen, "DBEDTCODIGO")->isEnabled());
        // Back in browse mode the fields show the user chosen in the grid, not what was typed.
        const auto* grid = screen->findChild<UserGrid*>();
        // The fields revert to the grid's current user, not to the "12"/"ANA" that were typed.
        QCOMPARE(field(screen, "DBEDTCODIGO")->text(), grid->currentCode());
        QCOMPARE(field(screen, "DBEDTNOME")->text(), grid->nameOf(grid->currentCode()));
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(!Users::exists(*db.connect(), QStringLiteral("12")));
    }

    // The user clicked in the grid is shown in the fields, code and name.
    void gridShowsTheChosenUser()
    {
        TestDatabase db(Sqlite);
        db.install();
        // Adds user "05" with its name and password.
        db.addUser(QStringLiteral("05"), QStringLiteral("JOANA"), QStringLiteral("JOANA5"));
        Station station(db);
        ScriptedMessages messages;
        QWidget* screen = station.openRegister();
        select(screen, QStringLiteral("05"));
        QCOMPARE(field(screen, "DBEDTCODIGO")->text(), QStringLiteral("05"));
        QCOMPARE(field(screen, "DBEDTNOME")->text(), QStringLiteral("JOANA"));
        // The name is read-only while browsing.
        QVERIFY(!field(screen, "DBEDTNOME")->isEnabled());
        select(screen, QStringLiteral("00"));
        QCOMPARE(field(screen, "DBEDTCODIGO")->text(), QStringLiteral("00"));
        // Include mode clears both fields even though a user is selected.
        click(screen, "SBINCLUIR"); // a new user starts from empty fields
        QVERIFY(field(screen, "DBEDTCODIGO")->text().isEmpty());
        QVERIFY(field(screen, "DBEDTNOME")->text().isEmpty());
    }

    // A change needs the current password; three wrong ones close the register.
    void changesAPassword_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("rightPassword");
        for (const QString& backend : backends()) {
            QTest::addRow("%s, current password right", qPrintable(backend)) << backend << true;
            QTest::addRow("%s, wrong three times", qPrintable(backend)) << backend << false;
        }
    }
    void changesAPassword()
    {
        QFETCH(QString, backend);
        QFETCH(bool, rightPassword);
        TestDatabase db(backend);
        db.install();
        // The user starts with one right set, so the test can check that a password change keeps
        // it.
        db.addUser(QStringLiteral("05"), QStringLiteral("JOANA"), QStringLiteral("JOANA5"),
                   {{QStringLiteral("A_DADOS"), QStringLiteral("Sim")}});
        Station station(db);
        ScriptedMessages messages;
        QWidget* screen = station.openRegister();
        select(screen, QStringLiteral("05"));
        click(screen, "SBALTERAR");
        QCOMPARE(screen->windowTitle(), QStringLiteral("ALTERAÇÃO DE USUÁRIO"));
        QCOMPARE(field(screen, "DBEDTNOME")->text(), QStringLiteral("JOANA"));
        QVERIFY(!field(screen, "DBEDTNOME")->isEnabled());
        // Confirm stays disabled and the new-password field hidden until the current password is
        // accepted.
        QVERIFY(!screen->findChild<QPushButton*>(QStringLiteral("BBNCONFIRMA"))->isEnabled());
        QVERIFY(field(screen, "EDTSENHAATUAL")->isVisible());
        QVERIFY(!field(screen, "EDTSENHANOVA")->isVisible());

        if (!rightPassword) {
            // The QPointer becomes null once the register is deleted; QTRY_VERIFY below keeps
            // processing events until that happens.
            QPointer<QWidget> watched(screen);
            for (int i = 0; i < 3; ++i)
                type(screen, "EDTSENHAATUAL", QStringLiteral("ERRADA"));
            QCOMPARE(messagesWithDetails(messages),
                     QStringList(3, "Dado INCORRETO ! / Senha Atual do Usuário não Cadastrada"));
            QTRY_VERIFY(!watched);
            // The register's menu item is enabled again after the register closes.
            QVERIFY(station.window->menuItem(QStringLiteral("MNCADASTRODEUSUARIOS"))->isEnabled());
            // The wrong tries left the stored password unchanged.
            QVERIFY(PasswordHash::verify(userRow(db, "05").value("SENHA").toString(),
                                         QStringLiteral("JOANA5")));
            return;
        }
        // The right password hides its own field and moves focus to the new one.
        type(screen, "EDTSENHAATUAL", QStringLiteral("JOANA5"));
        QVERIFY(field(screen, "EDTSENHANOVA")->hasFocus());
        QVERIFY(!field(screen, "EDTSENHAATUAL")->isVisible());
        type(screen, "EDTSENHANOVA", QStringLiteral("NOVA55"));
        type(screen, "EDTSENHACONFIRMA", QStringLiteral("NOVA55"));
        screen->findChild<QCheckBox*>(QStringLiteral("DBCHKEXAMEMEDICO"))->setChecked(true);
        click(screen, "BBNCONFIRMA");
        // A change asks no full-access question, so no message appears at all.
        QVERIFY(messages.shown().isEmpty()); // no full-access question in a change
        const QSqlRecord row = userRow(db, QStringLiteral("05"));
        QVERIFY(PasswordHash::verify(row.value("SENHA").toString(), QStringLiteral("NOVA55")));
        QVERIFY(row.value("EXAMEMEDICO").toBool());
        // Name and the existing right survive the change; only the password and the physician flag
        // differ.
        QCOMPARE(row.value("NOMECOMPLETO").toString(), QStringLiteral("JOANA"));
        QCOMPARE(row.value("A_DADOS").toString(), QStringLiteral("Sim"));
        // The editor follows a change as it follows an include without full access.
        QVERIFY(station.screen(Editor));
    }

    // Nobody deletes the master or himself, and only the master changes the master.
    // A delete shows no stored password, only a mask.
    void deletesAUser_data()
    {
        QTest::addColumn<QString>("backend");
        for (const QString& backend : backends())
            QTest::newRow(qPrintable(backend)) << backend;
    }
    void deletesAUser()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // User 05 is given this one right and is the one logged in below.
        db.addUser(QStringLiteral("05"), QStringLiteral("JOANA"), QStringLiteral("JOANA5"),
                   {{QStringLiteral("U_RECADASTRODEUSUARIOS"), QStringLiteral("Sim")}});
        db.addUser(QStringLiteral("06"), QStringLiteral("PEDRO"), QStringLiteral("PEDRO6"));
        Station station(db, QStringLiteral("05"));
        ScriptedMessages messages;
        QWidget* screen = station.openRegister();
        // Three refusals in a row, each with the same message: changing the master, deleting the
        // master, and deleting himself.
        select(screen, MasterUserCode);
        click(screen, "SBALTERAR");
        click(screen, "SBEXCLUIR");
        select(screen, QStringLiteral("05"));
        click(screen, "SBEXCLUIR");
        QCOMPARE(messagesWithDetails(messages),
                 QStringList(3, "Dado não pode ser alterado ! / MESTRE"));
        // Still in browse mode after the refusals.
        QCOMPARE(screen->windowTitle(), QStringLiteral("Usuários"));

        messages.clear();
        select(screen, QStringLiteral("06"));
        click(screen, "SBEXCLUIR");
        QCOMPARE(screen->windowTitle(), QStringLiteral("EXCLUSÃO DE USUÁRIO"));
        // Delete mode starts with focus on cancel.
        QVERIFY(screen->findChild<QPushButton*>(QStringLiteral("BBNCANCELA"))->hasFocus());
        for (const char* name : {"EDTSENHANOVA", "EDTSENHACONFIRMA"}) {
            // Both password fields show six asterisks whatever the stored password is, and cannot
            // be edited.
            QCOMPARE(field(screen, name)->text(), QStringLiteral("******"));
            QVERIFY(!field(screen, name)->isEnabled());
        }
        click(screen, "BBNCONFIRMA");
        // The access-level editor follows through its menu item, which this user may not open.
        QCOMPARE(messagesWithDetails(messages),
                 QStringList{"Usuário sem acesso ! / CONFIGURAÇÃO DO USUARIO"});
        // The refused editor opened no window, yet the delete had already happened.
        QVERIFY(!station.screen(Editor));
        QVERIFY(!Users::exists(*db.connect(), QStringLiteral("06")));
        // The grid was refreshed: the deleted code has no name.
        QCOMPARE(screen->findChild<UserGrid*>()->nameOf(QStringLiteral("06")), QString());

        messages.clear();
        // A second workstation on the same database, logged in as the master.
        Station master(db);
        QWidget* masterScreen = master.openRegister();
        select(masterScreen, MasterUserCode);
        click(masterScreen, "SBEXCLUIR");
        QCOMPARE(messagesWithDetails(messages),
                 QStringList{"Dado não pode ser alterado ! / MESTRE"});
        QVERIFY(Users::exists(*db.connect(), MasterUserCode));
        // The master may change his own record, though not delete it.
        click(masterScreen, "SBALTERAR"); // the master changes his own record
        QCOMPARE(masterScreen->windowTitle(), QStringLiteral("ALTERAÇÃO DE USUÁRIO"));
    }

    // Rights set in the editor are what the menu's access check honours next.
    void editedRightsAreHonoured_data()
    {
        QTest::addColumn<QString>("backend");
        for (const QString& backend : backends())
            QTest::newRow(qPrintable(backend)) << backend;
    }
    void editedRightsAreHonoured()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // Adds user 05 straight through Users, so every right starts as "Não", as the first combo
        // check shows.
        Users::add(*db.connect(), {QStringLiteral("05"), QStringLiteral("JOANA"),
                                   QStringLiteral("JOANA5"), false, false});
        Station station(db);
        ScriptedMessages messages;
        QWidget* editor = station.openEditor();
        QVERIFY(editor);
        // The caption starts with a space.
        QCOMPARE(editor->windowTitle(), QStringLiteral(" Parametrização do Usuário"));
        select(editor, QStringLiteral("05"));
        QComboBox* hub = right(editor, QStringLiteral("A_DADOS"));
        QCOMPARE(hub->currentText(), QStringLiteral("Não"));
        // The rights combos are locked while browsing.
        QVERIFY(!hub->isEnabled());

        click(editor, "SBALTERAR");
        QVERIFY(hub->isEnabled());
        // Leaving is disabled during an edit.
        QVERIFY(!editor->findChild<QPushButton*>(QStringLiteral("BBNSAIR"))->isEnabled());
        click(editor, "BBNAVALIACOES");
        // A double click flips "Não" to "Sim".
        QTest::mouseDClick(hub, Qt::LeftButton);
        QCOMPARE(hub->currentText(), QStringLiteral("Sim"));
        hub->setFocus();
        // Down is ignored; Return instead moves focus to the LIBERA_AVALIACAO combo.
        QTest::keyClick(hub, Qt::Key_Down); // keys other than Enter change nothing
        QCOMPARE(hub->currentText(), QStringLiteral("Sim"));
        QTest::keyClick(hub, Qt::Key_Return);
        QVERIFY(right(editor, QStringLiteral("LIBERA_AVALIACAO"))->hasFocus());
        click(editor, "BBNRETORNAAVALIACOES");
        click(editor, "BBNCADASTRO");
        // Set directly rather than by mouse, so the C_HOMENS combo only has to accept
        // setCurrentText.
        right(editor, QStringLiteral("C_HOMENS"))->setCurrentText(QStringLiteral("Sim"));
        click(editor, "BBNCONFIRMA");
        // Confirm shows nothing and locks the combos again.
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(!hub->isEnabled());

        const QSqlRecord row = userRow(db, QStringLiteral("05"));
        // Only the two columns set above changed.
        for (const QString& column : UserRights::columns())
            QCOMPARE(row.value(column).toString(), column == "A_DADOS" || column == "C_HOMENS"
                                                       ? QStringLiteral("Sim")
                                                       : QStringLiteral("Não"));

        // Same window, now logged in as 05: MNCLINICO opens, so there are two sub-windows with the
        // editor; MNBACKUP is refused.
        station.window->logIn(QStringLiteral("05"));
        station.window->menuItem(QStringLiteral("MNCLINICO"))->trigger();
        QCOMPARE(station.window->mdiArea()->subWindowList().size(), 2);
        station.window->menuItem(QStringLiteral("MNBACKUP"))->trigger();
        QCOMPARE(messagesWithDetails(messages), QStringList{"Usuário sem acesso ! / BACKUP"});

        // Only the master edits the master's rights.
        messages.clear();
        // The master check reads the current user code, set here to 05.
        station.window->setUserCode(QStringLiteral("05"));
        select(editor, MasterUserCode);
        click(editor, "SBALTERAR");
        // The refusal leaves the combos locked, so no edit began.
        QCOMPARE(messagesWithDetails(messages),
                 QStringList{"Dado não pode ser alterado ! / MESTRE"});
        QVERIFY(!hub->isEnabled());
    }

    // Two stations read the same user; the second to confirm is refused and the
    // first one's change stands.
    void twoStationsChangeTheSameUser_data()
    {
        QTest::addColumn<QString>("backend");
        for (const QString& backend : backends())
            QTest::newRow(qPrintable(backend)) << backend;
    }
    void twoStationsChangeTheSameUser()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        Users::add(*db.connect(), {QStringLiteral("05"), QStringLiteral("JOANA"),
                                   QStringLiteral("JOANA5"), false, false});
        Station first(db);
        // A second main window on the same database acts as another workstation.
        Station second(db);
        ScriptedMessages messages;

        QWidget* editors[] = {first.openEditor(), second.openEditor()};
        // Both editors enter edit mode before either confirms, so both started from the same row.
        for (QWidget* editor : editors) {
            select(editor, QStringLiteral("05"));
            click(editor, "SBALTERAR");
        }
        right(editors[0], QStringLiteral("U_BACKUP"))->setCurrentText(QStringLiteral("Sim"));
        click(editors[0], "BBNCONFIRMA");
        right(editors[1], QStringLiteral("C_ALUNOS"))->setCurrentText(QStringLiteral("Sim"));
        click(editors[1], "BBNCONFIRMA");
        // The second confirm is refused: U_BACKUP from the first stands, C_ALUNOS from the second
        // is dropped, and the second editor now shows the stored value.
        QCOMPARE(messagesWithDetails(messages), QStringList{"Registro já alocado / Usuarios"});
        QSqlRecord row = userRow(db, QStringLiteral("05"));
        QCOMPARE(row.value("U_BACKUP").toString(), QStringLiteral("Sim"));
        QCOMPARE(row.value("C_ALUNOS").toString(), QStringLiteral("Não"));
        QCOMPARE(right(editors[1], QStringLiteral("U_BACKUP"))->currentText(),
                 QStringLiteral("Sim"));

        messages.clear();
        QWidget* registers[] = {first.openRegister(), second.openRegister()};
        // The same race in the register, this time with the password.
        for (QWidget* screen : registers) {
            select(screen, QStringLiteral("05"));
            click(screen, "SBALTERAR");
            type(screen, "EDTSENHAATUAL", QStringLiteral("JOANA5"));
        }
        const QString passwords[] = {QStringLiteral("PRIMEI"), QStringLiteral("SEGUND")};
        for (int i = 0; i < 2; ++i) {
            type(registers[i], "EDTSENHANOVA", passwords[i]);
            type(registers[i], "EDTSENHACONFIRMA", passwords[i]);
            click(registers[i], "BBNCONFIRMA");
        }
        QCOMPARE(messagesWithDetails(messages), QStringList{"Registro já alocado / Usuarios"});
        row = userRow(db, QStringLiteral("05"));
        // The first password stands.
        QVERIFY(PasswordHash::verify(row.value("SENHA").toString(), passwords[0]));
        // After the refusal, the second register is in include mode; the next block types a new
        // code into it.
        QCOMPARE(registers[1]->windowTitle(), QStringLiteral("INCLUSÃO DE USUÁRIO"));

        // A code taken by another station between its check and the confirmation.
        messages.clear();
        // "08" is free when checked and is taken by another workstation just before the
        // confirmation.
        type(registers[1], "DBEDTCODIGO", QStringLiteral("08"));
        db.addUser(QStringLiteral("08"), QStringLiteral("OUTRA ESTACAO"), QStringLiteral("OUTRA8"));
        type(registers[1], "DBEDTNOME", QStringLiteral("ANA"));
        type(registers[1], "EDTSENHANOVA", QStringLiteral("ANA123"));
        type(registers[1], "EDTSENHACONFIRMA", QStringLiteral("ANA123"));
        // The full-access question still comes before the refusal, so it needs an answer.
        messages.answer(Messages::No);
        click(registers[1], "BBNCONFIRMA");
        QCOMPARE(messagesWithDetails(messages),
                 (QStringList{"Deseja que este Usuário tenha acesso COMPLETO ?",
                              "Registro já alocado / Usuarios"}));
        // The other station's row is untouched, and the grid shows it.
        QCOMPARE(userRow(db, QStringLiteral("08")).value("NOME").toString(),
                 QStringLiteral("OUTRA ESTACAO"));
        QCOMPARE(registers[1]->findChild<UserGrid*>()->nameOf(QStringLiteral("08")),
                 QStringLiteral("OUTRA ESTACAO"));
    }

    // The listing settles the interval as typed and lists it on the screen or the printer.
    void listsAnInterval_data()
    {
        QTest::addColumn<QString>("backend");
        for (const QString& backend : backends())
            QTest::newRow(qPrintable(backend)) << backend;
    }
    void listsAnInterval()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // Codes are inserted out of order, so the listing's order comes from the code, not from
        // insertion.
        for (const char* code : {"12", "03", "07", "05", "10"})
            db.addUser(QLatin1String(code), QStringLiteral("USUARIO ") + QLatin1String(code),
                       QStringLiteral("SENHA1"));
        Station station(db);
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        UserListing listing(*station.window);
        listing.show();
        listing.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&listing));

        // "4" is not registered and is refused; "7" pads to "07" and shows that user's name.
        type(&listing, "EDTCODIGOINICIAL", QStringLiteral("4"));
        type(&listing, "EDTCODIGOINICIAL", QStringLiteral("7"));
        QCOMPARE(field(&listing, "EDTCODIGOINICIAL")->text(), QStringLiteral("07"));
        QCOMPARE(listing.findChild<QLabel*>(QStringLiteral("LBLNOMEINICIAL"))->text(),
                 QStringLiteral("USUARIO 07"));
        // A final code of "05" is below "07" and is refused as an interval, then cleared.
        type(&listing, "EDTCODIGOFINAL", QStringLiteral("5"));
        QCOMPARE(messagesWithDetails(messages),
                 (QStringList{"Código não cadastrado !", "Intervalo Inválido !"}));
        QVERIFY(field(&listing, "EDTCODIGOFINAL")->text().isEmpty());
        // An empty final code takes the highest code, "12", locks the field and moves focus to
        // BBNVIDEO.
        type(&listing, "EDTCODIGOFINAL", QString()); // the last user
        QCOMPARE(field(&listing, "EDTCODIGOFINAL")->text(), QStringLiteral("12"));
        QVERIFY(!field(&listing, "EDTCODIGOFINAL")->isEnabled());
        QVERIFY(listing.findChild<QPushButton*>(QStringLiteral("BBNVIDEO"))->hasFocus());

        const QString printed = db.folder() + QStringLiteral("/impresso.pdf");
        // The scripted dialog sends the printout to this PDF file.
        dialogs.answerPrinterPdf(printed);
        click(&listing, "BBNIMPRESSORA");
        // Only the codes from 07 to 12 are listed, in code order.
        QCOMPARE(listedUsers(printed),
                 (QStringList{"07 USUARIO 07", "10 USUARIO 10", "12 USUARIO 12"}));
        QVERIFY(PdfReader::pageTexts(printed, true)
                    .first()
                    .simplified()
                    .contains(QStringLiteral("Código Inicial : 07 Código Final : 12")));
        // Printing resets the form: the start code is cleared and editable, the end code locked.
        QVERIFY(field(&listing, "EDTCODIGOINICIAL")->text().isEmpty());
        QVERIFY(field(&listing, "EDTCODIGOINICIAL")->isEnabled());
        QVERIFY(!field(&listing, "EDTCODIGOFINAL")->isEnabled());

        // Empty codes take the first and the last user; "Vídeo" shows the same document.
        int pages = 0;
        // The callback runs when the preview appears, checks it and closes it, so the click on
        // BBNVIDEO below returns.
        whenShown(QStringLiteral("TFRMVISUALIZACAO"), [&](QWidget* preview) {
            pages = static_cast<ReportPreview*>(preview)->pageCount();
            const QString stored = db.folder() + QStringLiteral("/previsto.pdf");
            dialogs.answerFile(stored);
            click(preview, "SBSALVARPDF");
            // With both codes empty after the reset, every user is listed from 00 to 12, on one
            // page.
            QCOMPARE(listedUsers(stored),
                     (QStringList{"00 MESTRE", "03 USUARIO 03", "05 USUARIO 05", "07 USUARIO 07",
                                  "10 USUARIO 10", "12 USUARIO 12"}));
            preview->close();
        });
        click(&listing, "BBNVIDEO");
        QCOMPARE(pages, 1);
        // The button is usable again after the preview closes.
        QVERIFY(listing.findChild<QPushButton*>(QStringLiteral("BBNVIDEO"))->isEnabled());
    }

    // The listing opens from the register and gives it back its caption.
    void listingOpensFromTheRegister()
    {
        TestDatabase db(Sqlite);
        db.install();
        Station station(db);
        ScriptedMessages messages;
        QWidget* screen = station.openRegister();
        bool shown = false;
        // The callback answers the consultation window by returning from it, so SBCONSULTAR does
        // not block.
        whenShown(QStringLiteral("TFRMCONSULTAUSUARIOS"), [&](QWidget* listing) {
            shown = listing->windowTitle() == QStringLiteral("Consulta de Usuários");
            click(listing, "BBNRETORNA");
        });
        click(screen, "SBCONSULTAR");
        QVERIFY(shown);
        // After the return, the register's caption differs from the "Usuários" it had when opened.
        QCOMPARE(screen->windowTitle(), QStringLiteral("Cadastro de Usuários"));
        whenShown(QStringLiteral("TFRMAJUDAUSUARIOS"), [&](QWidget* help) {
            shown = help->windowTitle() == QStringLiteral("Ajuda - USUÁRIOS");
            help->close();
        });
        // Reset because the first callback already set it.
        shown = false;
        click(screen, "SBAJUDAATIV");
        QVERIFY(shown);
    }
};

// QTEST_MAIN creates the application and runs the slots in declaration order; the moc include is
// needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(UsersTest)
#include "tst_users.moc"
