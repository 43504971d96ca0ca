/*
 * Starts the desktop program. `--version` is answered at once; otherwise the command line is
 * parsed and the data folder is resolved. The program quits quietly when `becomeFirst` refuses or
 * when the first-run dialog is cancelled. An optional splash follows, then both connections are
 * built from their data-link files; a `ConfigError` is shown as a message and ends in status 1.
 * `MainWindow` takes both connections, and the event loop runs only after `start` and `showLogin`
 * succeed.
 */
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "data/DataLink.h"
#include "data/ProtectedFiles.h"
#include "data/SingleInstance.h"
#include "domain/MessageTexts.h"
#include "gui/app/Application.h"
#include "gui/app/Artwork.h"
#include "gui/app/FirstRunDialog.h"
#include "gui/app/MainWindow.h"
#include "gui/Screens.h"
#include "gui/widgets/Messages.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace kelvora;

namespace {

void showSplash()
{
    QSplashScreen splash(Artwork::splash(QSize(480, 270)));
    splash.setObjectName(QStringLiteral("TFRMSPLASH"));
    splash.show();
    // The local loop holds the splash for 4000 ms while excluding user input, so clicks and keys
    // neither dismiss it nor reach anything else; the splash is destroyed when the function
    // returns.
    QEventLoop wait;
    QTimer::singleShot(4000, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void bringToFront(QWidget* fallback)
{
    // A modal dialog comes first, so raising the main window never hides an open dialog behind it;
    // then the active window, then `fallback`.
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow() ? QApplication::activeWindow() : fallback;
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

int main(int argc, char* argv[])
{
    // Answered before the window system is touched: it works on a terminal without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Kelvora %s\n", Version);
        return 0;
    }
    ProtectedFiles::restrictNewFiles();
    Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelvora"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kelvora - Sistema de Avaliação Física"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Pasta de dados."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption noSplash(QStringLiteral("no-splash"),
                                      QStringLiteral("Não mostra a tela de abertura."));
    parser.addOptions({dirOption, noSplash});
    parser.process(app);

    const QString folder = DataFolder::resolve(parser.value(dirOption));
    app.setDataFolder(folder);

    // `instance` lives until `main` returns, so its hold on the folder and its `raiseRequested`
    // signal last for the whole session.
    SingleInstance instance(folder);
    if (!instance.becomeFirst())
        return 0;

    // A folder without the Kelvora data-link file is taken as a first run.
    if (!QFile::exists(QDir(folder).filePath(QLatin1String(DataLinkFile::Kelvora)))) {
        FirstRunDialog install(folder);
        if (install.exec() != QDialog::Accepted)
            return 0;
    }
    if (!parser.isSet(noSplash))
        showSplash();

    // Declared outside the `try` so the connections outlive it and can be moved into the window.
    std::unique_ptr<Connection> own;
    std::unique_ptr<Connection> brandel;
    try {
        own =
            Connection::fromFile(Connection::Kelvora, folder, QLatin1String(DataLinkFile::Kelvora));
        brandel =
            Connection::fromFile(Connection::Brandel, folder, QLatin1String(DataLinkFile::Brandel));
    } catch (const ConfigError& error) {
        Messages::inform(Msg::AssistenciaTecnica,
                         Msg::ProblemaNoBanco + QStringLiteral("\n\r") + error.message());
        return 1;
    }

    MainWindow window(std::move(own), std::move(brandel));
    installScreens(window);
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window,
                     [&window] { bringToFront(&window); });
    // Without a window manager (a kiosk session) maximising alone does nothing.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    // A failed start ends in status 1; a login that is not completed ends in status 0 without
    // entering the event loop.
    if (!window.start())
        return 1;
    if (!window.showLogin())
        return 0;
    return app.exec();
}
