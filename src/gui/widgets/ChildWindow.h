#pragma once

#include <QMdiSubWindow>

namespace kelvora {

// A child window of the main window without title-bar buttons: it closes only
// through its own "Sair", so its closing steps always run.
// A screen that comes to show more than it did when it opened (a panel, a chooser) gets
// the room for it, as far as the work area allows.
class ChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

// Closes a screen that runs inside a child window of the main window (its frame goes
// with it), or the screen itself when it stands alone, as in a test.
void closeChildScreen(QWidget* screen);

} // namespace kelvora
