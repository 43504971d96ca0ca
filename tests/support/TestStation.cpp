/*
 * Starts the main window on the test database, builds the companion from the window's two
 * connections, logs in the master user and fills the assessment context.
 */
#include "support/TestStation.h"

#include "domain/UserRules.h"

namespace kelvora::test {

// The window member is declared before the companion, so it exists when the companion reads its
// connections; reordering the members would break this.
TestStation::TestStation(const TestDatabase& db, bool ownRegister, const QString& number,
                         const QDate& examDate)
    : window(startMainWindow(db))
    , companion(window->ownConnection(), window->brandelConnection(), ownRegister,
                QStringLiteral("Não"))
{
    window->logIn(MasterUserCode);
    context.number = number;
    context.examDate = examDate;
    context.sexCode = QStringLiteral("M");
    context.age = 30;
    // The reference date starts equal to the exam date.
    context.referenceDate = examDate;
}

} // namespace kelvora::test
