/*
 * Saves a picture of a widget into the folder named by KELVORA_SCREEN_GRABS, under the widget's
 * object name, so a later grab of a widget with the same name replaces the earlier file.
 */
#include "support/ScreenGrabs.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace kelvora::test {

void grabScreen(QWidget* screen)
{
    const QString folder = qEnvironmentVariable("KELVORA_SCREEN_GRABS");
    if (folder.isEmpty())
        return;
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(folder);
    screen->grab().save(QDir(folder).filePath(screen->objectName() + QStringLiteral(".png")));
}

} // namespace kelvora::test
