/*
 * Frames screens as child windows that grow when their content needs more room, and closes a
 * screen through its own frame when it has one.
 */
#include "gui/widgets/ChildWindow.h"

#include "gui/widgets/ScreenFit.h"

#include <QEvent>

namespace kelvora {

ChildWindow::ChildWindow(QWidget* parent)
    : QMdiSubWindow(parent, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

bool ChildWindow::event(QEvent* event)
{
    const bool handled = QMdiSubWindow::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
        // Only grows, never shrinks: a 400x300 frame whose content now needs 400x380 becomes
        // 400x380, then ScreenFit::fit is applied.
        const QSize wanted = size().expandedTo(minimumSizeHint());
        if (wanted != size()) {
            resize(wanted);
            ScreenFit::fit(this);
        }
    }
    return handled;
}

void closeChildScreen(QWidget* screen)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        frame->close();
    else
        screen->close();
}

} // namespace kelvora
