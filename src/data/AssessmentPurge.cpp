/*
 * Deletes assessment records by date across every table listed by Schema::assessmentTables, each
 * deletion in one transaction. purgeOldestYear finds the earliest DATAEXAME, reports the year
 * through starting, then writes and verifies a backup. It then deletes that whole year and shrinks
 * the database. A DataError at each stage maps to its own outcome.
 */
#include "data/AssessmentPurge.h"

#include "data/Backup.h"
#include "data/Connection.h"
#include "data/DatabaseSize.h"
#include "data/DataError.h"

namespace kelvora {

std::optional<int> oldestAssessmentYear(const Connection& own)
{
    ResultRows query = own.select(QStringLiteral("Avaliacao"),
                                  QStringLiteral("SELECT MIN(DATAEXAME) FROM Avaliacao"));
    // MIN over an empty table yields a single NULL row, so a NULL value means there are no
    // assessments.
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toDate().year();
}

namespace {

// `condition` on each table's date column, with `params`, all in one transaction.
void deleteAssessmentsWhere(Connection& own, const QString& condition, const QVariantList& params)
{
    Transaction transaction(own, QStringLiteral("Avaliacao"));
    // The condition's %1 becomes each table's date column, so "%1 < ?" on a table whose date
    // column is D runs "DELETE FROM table WHERE D < ?" with the same params for every table.
    for (const AssessmentTable& table : Schema::assessmentTables())
        own.execute(table.table,
                    QStringLiteral("DELETE FROM %1 WHERE %2")
                        .arg(Schema::identifier(table.table),
                             condition.arg(Schema::identifier(table.dateColumn))),
                    params);
    transaction.commit();
}

} // namespace

void deleteAssessmentsBefore(Connection& own, const QDate& end)
{
    deleteAssessmentsWhere(own, QStringLiteral("%1 < ?"), {end});
}

void deleteAssessment(Connection& own, const QString& number, const QDate& date)
{
    // MATRICULA narrows the deletion to one student's assessment on that exact date in every
    // assessment table.
    deleteAssessmentsWhere(own, QStringLiteral("MATRICULA = ? AND %1 = ?"), {number, date});
}

void purgeYear(Connection& own, int year)
{
    // The year is deleted as the half-open range [first, next), so every date in it is included
    // and none of the next year.
    const auto [first, next] = Dialect::yearRange(year);
    deleteAssessmentsWhere(own, QStringLiteral("%1 >= ? AND %1 < ?"), {first, next});
}

PurgeOutcome purgeOldestYear(Connection& own, const QString& dataFolder,
                             const std::function<void(int year)>& starting)
{
    std::optional<int> year;
    try {
        year = oldestAssessmentYear(own);
    } catch (const DataError&) {
        return {PurgeOutcome::PurgeFailed, 0, {}};
    }
    if (!year)
        return {PurgeOutcome::NoAssessments, 0, {}};
    // starting is called only once a year is known and before the backup, so the caller can
    // announce which year will go.
    starting(*year);

    // A year of students' records is never deleted without a copy that checked out.
    QString backupFile;
    try {
        backupFile = Backup::writeVerified(own, dataFolder);
    } catch (const DataError&) {
        return {PurgeOutcome::BackupFailed, *year, {}};
    }
    try {
        purgeYear(own, *year);
        shrinkDatabase(own);
    } catch (const DataError&) {
        // The verified backup's name is returned even when deletion fails, so the caller can still
        // point to the copy.
        return {PurgeOutcome::PurgeFailed, *year, backupFile};
    }
    return {PurgeOutcome::Done, *year, backupFile};
}

} // namespace kelvora
