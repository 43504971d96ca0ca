#pragma once

#include "data/Companion.h"
#include "gui/app/MainWindow.h"
#include "gui/assessment/AssessmentContext.h"
#include "support/MainWindowStart.h"

#include <memory>

namespace kelvora::test {

class TestDatabase;

// One station that opens a test screen without the hub: the main window with the master
// user, the companion rule given, and the hub's context for a man of 30 recording a new
// assessment of `number` on `examDate` (a test changes the context as it needs).
struct TestStation {
    TestStation(const TestDatabase& db, bool ownRegister, const QString& number,
                const QDate& examDate);

    // The screen opened as the hub opens it, shown for typing; nullptr when its opening
    // stopped.
    template <typename Screen> std::unique_ptr<Screen> open()
    {
        auto screen = std::make_unique<Screen>(*window, companion, context);
        return startForTyping(*screen) ? std::move(screen) : nullptr;
    }

    std::unique_ptr<MainWindow> window;
    Companion companion;
    AssessmentContext context;
};

} // namespace kelvora::test
