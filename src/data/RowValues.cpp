/*
 * Turns query results into RowValues keyed by upper-case field name. readRows and firstRecord
 * throw OpenFailed when the query stopped on an error instead of at its end.
 */
#include "data/RowValues.h"

#include "data/DataError.h"

#include <QSqlError>

namespace kelvora {

RowValues rowValuesOf(const QSqlRecord& record)
{
    RowValues row;
    // A field whose name differs only in case from an earlier one replaces it.
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i).toUpper(), record.value(i));
    return row;
}

QList<RowValues> readRows(QSqlQuery& query, const QString& table)
{
    QList<RowValues> rows;
    while (query.next())
        rows.append(rowValuesOf(query.record()));
    if (query.lastError().isValid())
        throw OpenFailed(table, QStringLiteral("the rows could not be read to the end"));
    return rows;
}

std::optional<QSqlRecord> firstRecord(QSqlQuery& query, const QString& table)
{
    if (query.next())
        return query.record();
    if (query.lastError().isValid())
        throw OpenFailed(table, QStringLiteral("the row could not be read"));
    return std::nullopt;
}

} // namespace kelvora
