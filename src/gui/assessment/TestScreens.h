#pragma once

#include "domain/assessment/Tests.h"

#include <memory>

namespace kelvora {

class Companion;
class MainWindow;
class TestScreen;
struct AssessmentContext;

// Makes one test screen for the hub's assessment.
using MakeTestScreen = std::unique_ptr<TestScreen> (*)(MainWindow&, Companion&,
                                                       const AssessmentContext&);

template <typename Screen>
std::unique_ptr<TestScreen> makeTestScreen(MainWindow& window, Companion& companion,
                                           const AssessmentContext& context)
{
    return std::make_unique<Screen>(window, companion, context);
}

// Whether the test of the registry has its screen in the program; the hub offers only
// those.
bool hasScreen(assessment::Test test);
// The screen of `test` for the hub's assessment; nullptr for a test without one.
std::unique_ptr<TestScreen> testScreen(assessment::Test test, MainWindow& window,
                                       Companion& companion, const AssessmentContext& context);

} // namespace kelvora
