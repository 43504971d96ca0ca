/*
 * Maps each test to the function that builds its screen. hasScreen and testScreen both find that
 * function with the same linear search by test, and testScreen calls it with the window, companion
 * and assessment context.
 */
#include "gui/assessment/TestScreens.h"

#include "gui/assessment/TestScreen.h"

#include <QVector>

namespace kelvora {

namespace {

using assessment::Test;

struct ScreenOfTest {
    Test test;
    MakeTestScreen make;
};

// The screen of each test, one line a test.
const QVector<ScreenOfTest>& screens()
{
    static const QVector<ScreenOfTest> all{};
    return all;
}

MakeTestScreen makerOf(Test test)
{
    // The first entry whose test matches wins. A test not in the table gives nullptr.
    for (const ScreenOfTest& screen : screens())
        if (screen.test == test)
            return screen.make;
    return nullptr;
}

} // namespace

bool hasScreen(Test test)
{
    return makerOf(test) != nullptr;
}

std::unique_ptr<TestScreen> testScreen(Test test, MainWindow& window, Companion& companion,
                                       const AssessmentContext& context)
{
    const MakeTestScreen make = makerOf(test);
    // A test without a maker yields nullptr rather than calling a null function pointer.
    return make ? make(window, companion, context) : nullptr;
}

} // namespace kelvora
