/*
 * Maps the object name of a protocol choice to a factory for its screen, so a single lookup builds
 * whichever of the eight body-composition screens was chosen.
 */
#include "gui/bodycomp/ProtocolScreens.h"

#include "gui/assessment/TestScreens.h"
#include "gui/bodycomp/BodyMassIndexScreen.h"
#include "gui/bodycomp/FaulknerScreen.h"
#include "gui/bodycomp/LohmanScreen.h"
#include "gui/bodycomp/Pollock3Screen.h"
#include "gui/bodycomp/Pollock7Screen.h"
#include "gui/bodycomp/SlaughterScreen.h"
#include "gui/bodycomp/TranWeltmanScreen.h"
#include "gui/bodycomp/WaistHipScreen.h"

namespace kelvora {

namespace {

// Choices are compared as exact, case-sensitive text, and the first matching entry wins.
const struct {
    const char* choice;
    MakeTestScreen make;
} Screens[] = {
    {"RBPollock3Dobras", makeTestScreen<Pollock3Screen>},
    {"RBPollock7Dobras", makeTestScreen<Pollock7Screen>},
    {"RBIndiceCorporal", makeTestScreen<BodyMassIndexScreen>},
    {"RBCORPORALCRIANCA", makeTestScreen<SlaughterScreen>},
    {"RBCINTURAQUADRIL", makeTestScreen<WaistHipScreen>},
    {"RBFAULKNER", makeTestScreen<FaulknerScreen>},
    {"RBCORPORAL_LOHMAN", makeTestScreen<LohmanScreen>},
    {"RBCORPORAL_TRAN", makeTestScreen<TranWeltmanScreen>},
};

} // namespace

std::unique_ptr<TestScreen> protocolScreen(const QString& choice, MainWindow& window,
                                           Companion& companion, const AssessmentContext& context)
{
    // A linear scan is enough, since the table has eight entries.
    for (const auto& screen : Screens)
        if (choice == QLatin1String(screen.choice))
            return screen.make(window, companion, context);
    // An unknown choice yields no screen, so the caller must handle a null pointer.
    return nullptr;
}

} // namespace kelvora
