#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace kelvora::assessment {

// The clinical and fitness tests of an assessment besides body composition, whose
// protocols the hub offers through a chooser of their own.
enum class Test {
    MedicalExamination,
    Prescription,
    Anamnesis,
    CardiacRisk,
    Perimetry,
    Postural,
    Flexitest,
    Ergometric,
    Wells,
    Abdominal,
    PushUp,
    Nutrition,
};

// Which of the hub's two releases a test needs.
enum class Release { Functional, Medical };

// One entry of the registry of tests: what the hub, the assessment settings and the
// report selection know of a test. Its screen is made by gui/assessment/TestScreens,
// its report pages are the page boxes that name the test (domain/report/ReportPages).
struct TestInfo {
    Test test;
    const char* button; // the hub's tool button
    const char* hint;   // its tooltip
    int hubPosition;    // the button's place among the hub's test buttons, from 0
    Release release;
    const char* settingsLabel; // in the assessment settings; nullptr: not listed there
    const char* offered;       // settings column ("Sim"/"Não"); nullptr: never offered
    const char* printed;       // settings flag that ticks its report pages by default
    const char* table;         // the table whose rows of an assessment its pages print
};

// Every test, in the order of the assessment settings and of the report's pages.
const QVector<TestInfo>& tests();
const TestInfo& info(Test test);
// The test whose hub button is `button`; nothing for any other name.
std::optional<Test> testOfButton(const QString& button);
// The tests that have a hub button, in the hub's order.
QVector<Test> hubTests();

} // namespace kelvora::assessment
