/*
 * Helpers that bring up the main window on a test database and drive it as a user would.
 * startMainWindow comes first. openHubAsMaster then logs in, installs the screens and opens the
 * clinical hub. chooseHubStudent types a number into that hub. startForTyping readies a test
 * screen for key input.
 */
#include "support/MainWindowStart.h"

#include "data/Connection.h"
#include "domain/UserRules.h"
#include "gui/Screens.h"
#include "gui/assessment/TestScreen.h"
#include "support/ScreenGrabs.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace kelvora::test {

std::unique_ptr<MainWindow> startMainWindow(const TestDatabase& db)
{
    // The window gets its own connection and a Brandel connection, both built from the test
    // database's links.
    auto window = std::make_unique<MainWindow>(
        std::make_unique<Connection>(Connection::Kelvora, db.ownLink(), db.folder()),
        std::make_unique<Connection>(Connection::Brandel, db.brandelLink(), db.folder()));
    window->resize(1024, 700);
    window->show();
    // Returns nullptr when start fails, so callers must check before using the window.
    if (!window->start())
        return nullptr;
    return window;
}

QWidget* openHubAsMaster(MainWindow& window)
{
    window.logIn(MasterUserCode);
    // Screens are installed after the login, before the menu is used.
    installScreens(window);
    window.menuItem(QStringLiteral("MNCLINICO"))->trigger();
    // Relies on the menu action having made the hub the active subwindow.
    return window.mdiArea()->activeSubWindow()->widget();
}

void chooseHubStudent(QWidget* hub, const QString& number)
{
    auto* search = child<QLineEdit>(hub, "EDTMATRICULA");
    search->setText(number);
    // Return submits the typed number the way a user's key press would.
    QTest::keyClick(search, Qt::Key_Return);
}

bool startForTyping(TestScreen& screen)
{
    if (!screen.start())
        return false;
    screen.show();
    screen.activateWindow();
    // False when the window is not active within QTest's default wait, since key clicks would
    // otherwise go elsewhere.
    if (!QTest::qWaitForWindowActive(&screen))
        return false;
    grabScreen(&screen);
    return true;
}

} // namespace kelvora::test
