#include "data/RowValues.h"

namespace kelvora {

RowValues rowValuesOf(const QSqlRecord& record)
{
    RowValues row;
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i).toUpper(), record.value(i));
    return row;
}

QList<RowValues> readRows(ResultRows& rows)
{
    QList<RowValues> read;
    while (rows.next())
        read.append(rowValuesOf(rows.record()));
    return read;
}

std::optional<QSqlRecord> firstRecord(ResultRows& rows)
{
    if (rows.next())
        return rows.record();
    return std::nullopt;
}

} // namespace kelvora
