#pragma once

class QCoreApplication;
class QRect;
class QWidget;

namespace kelvora::ScreenFit {

// Every window opens inside the part of its screen that is free for windows (a desk
// computer may have no more than 1366 x 768), and every child window inside the main
// window's work area: one taller or wider than that is made smaller (its content
// scrolls where it has to) and moved in. Installed once, for every window of
// `application`.
void keepWindowsOnScreen(QCoreApplication& application);

// The room `window` may take, frame included, in global coordinates: the free part
// of its screen, or the work area of the main window for a child window.
QRect roomFor(const QWidget* window);

// Makes `window` (a window or a child window) smaller when it does not fit its room,
// never below its minimum size, and moves it inside.
void fit(QWidget* window);

} // namespace kelvora::ScreenFit
