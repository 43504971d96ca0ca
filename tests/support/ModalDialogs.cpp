/*
 * Polls every 10 ms for the active modal widget with the given object name, and once it is visible
 * saves a picture of it and runs the action on it.
 */
#include "support/ModalDialogs.h"

#include "support/ScreenGrabs.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace kelvora::test {

void whenShown(const QString& name, std::function<void(QWidget*)> action)
{
    // Reschedules itself with no limit until the dialog shows. It needs a running event loop, so
    // it is set up before the call that opens the dialog.
    QTimer::singleShot(10, [name, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name && modal->isVisible()) {
            grabScreen(modal);
            action(modal);
        }
        else
            whenShown(name, action);
    });
}

} // namespace kelvora::test
