#pragma once

class QApplication;

namespace kelvora {

// What holds in every window of the program, set once at start (and by the tests that
// drive windows as a user would): Brazilian Portuguese, Qt's own dialogs included;
// Enter on a focused button presses it; every window opens inside the screen.
void applyProgramRules(QApplication& application);

} // namespace kelvora
