/*
 * Collects what the assessment screens read besides their own test rows. The settings and users
 * come from the own connection, and the activity catalogue comes from the companion's student
 * database. All three date lookups go through latestUntil, which returns the student's newest row
 * dated strictly before an exclusive end. latestBefore passes the day itself as that end.
 * latestUpTo passes the next day. rowOfDay keeps latestUpTo's row only when its stored day is the
 * asked day. Both sources are held by reference, so they must outlive this object.
 */
#include "data/AssessmentReads.h"

#include "data/Activities.h"
#include "data/Companion.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/StoredDay.h"

namespace kelvora {

AssessmentReads::AssessmentReads(const Connection& own, const Companion& companion)
    : m_own(own)
    , m_companion(companion)
{
}

RowValues AssessmentReads::settings() const
{
    const QString table = QStringLiteral("Moxcvar");
    QSqlQuery query = m_own.select(table, QStringLiteral("SELECT * FROM Moxcvar"));
    const QList<RowValues> rows = readRows(query, table);
    // Only the first row counts. With no rows the result is an empty RowValues.
    return rows.isEmpty() ? RowValues() : rows.first();
}

QVector<Users::Entry> AssessmentReads::physicians() const
{
    return Users::physicians(m_own);
}

QHash<QString, QString> AssessmentReads::fullNames() const
{
    return Users::fullNames(m_own);
}

QVector<QSqlRecord> AssessmentReads::activities() const
{
    return Activities::all(m_companion.studentDatabase());
}

std::optional<RowValues> AssessmentReads::rowOfDay(const QString& table, const QString& number,
                                                   const QDate& day) const
{
    const std::optional<RowValues> latest = latestUpTo(table, number, day);
    // storedDay yields an optional, so a row whose date cannot be read never matches. Example:
    // rows on the 3rd and the 5th, asked for the 4th: latestUpTo returns the 3rd, the day differs,
    // and the result is nothing.
    if (latest && storedDay(latest->value(Schema::dateColumn(table))) == day)
        return latest;
    return std::nullopt;
}

std::optional<RowValues> AssessmentReads::latestBefore(const QString& table, const QString& number,
                                                       const QDate& day) const
{
    return latestUntil(table, number, day);
}

std::optional<RowValues> AssessmentReads::latestUpTo(const QString& table, const QString& number,
                                                     const QDate& day) const
{
    // A row dated on `day`, even with a time of day, sorts below the start of the next day, so it
    // is included.
    return latestUntil(table, number, day.addDays(1));
}

std::optional<RowValues> AssessmentReads::latestUntil(const QString& table, const QString& number,
                                                      const QDate& end) const
{
    const QString date = Schema::dateColumn(table);
    // Only the student number and the end are bound. The table and date column come from Schema.
    // DESC with LIMIT 1 keeps just the newest row.
    QSqlQuery query = m_own.select(
        table,
        QStringLiteral("SELECT * FROM %1 WHERE MATRICULA = ? AND %2 < ? ORDER BY %2 DESC LIMIT 1")
            .arg(Schema::identifier(table), date),
        {number, end});
    const QList<RowValues> rows = readRows(query, table);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

} // namespace kelvora
