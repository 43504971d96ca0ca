/*
 * Applies the rules that every window shares in one call: the language, Enter pressing a focused
 * button, and windows kept on screen.
 */
#include "gui/app/ProgramRules.h"

#include "domain/Language.h"
#include "gui/widgets/KeyActions.h"
#include "gui/widgets/ScreenFit.h"

#include <QApplication>

namespace kelvora {

void applyProgramRules(QApplication& application)
{
    Language::useBrazilianPortuguese(application);
    KeyActions::pressFocusedButtonsOnEnter(application);
    ScreenFit::keepWindowsOnScreen(application);
}

} // namespace kelvora
