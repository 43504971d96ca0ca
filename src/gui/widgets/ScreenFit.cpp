#include "gui/widgets/ScreenFit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kelvora::ScreenFit {

namespace {

// Before the window manager has framed a new window its frame is not known; a title
// bar and borders of this size are left room for.
const QMargins UnknownFrame(4, 32, 4, 4);

bool isFramedWindow(const QWidget* widget)
{
    if (!widget->isWindow())
        return qobject_cast<const QMdiSubWindow*>(widget) != nullptr;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

QMargins frameOf(const QWidget* window)
{
    if (!window->isWindow()) // a child window's frame is part of its geometry
        return {};
    const QWindow* handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    return frame.isNull() ? UnknownFrame : frame;
}

} // namespace

void fit(QWidget* window)
{
    // A maximised window is the window manager's to place.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QRect room = roomFor(window);
    if (room.isEmpty())
        return;
    if (!window->isWindow()) // a child window is placed in its work area's coordinates
        room.moveTopLeft(window->parentWidget()->mapFromGlobal(room.topLeft()));
    const QMargins frame = frameOf(window);
    const QSize inner = room.size().shrunkBy(frame);
    if (window->width() > inner.width() || window->height() > inner.height())
        window->resize(window->size().boundedTo(inner).expandedTo(window->minimumSize()));
    // pos() is where the frame begins, for a window as for a child window.
    const QSize whole = window->size().grownBy(frame);
    const QPoint corner(
        qBound(room.left(), window->x(), qMax(room.left(), room.right() + 1 - whole.width())),
        qBound(room.top(), window->y(), qMax(room.top(), room.bottom() + 1 - whole.height())));
    if (corner != window->pos())
        window->move(corner);
}

namespace {

class FitFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (isFramedWindow(widget))
                fit(widget);
        }
        return false;
    }
};

} // namespace

QRect roomFor(const QWidget* window)
{
    if (const auto* child = qobject_cast<const QMdiSubWindow*>(window)) {
        const QMdiArea* area = child->mdiArea();
        if (!area)
            return {};
        const QWidget* workArea = area->viewport();
        return QRect(workArea->mapToGlobal(QPoint(0, 0)), workArea->size());
    }
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

void keepWindowsOnScreen(QCoreApplication& application)
{
    application.installEventFilter(new FitFilter(&application));
}

} // namespace kelvora::ScreenFit
