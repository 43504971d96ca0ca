#pragma once

#include "data/ResultRows.h"

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

namespace kelvora {

// A row by column name in upper case, whatever case the server answers with.
using RowValues = QHash<QString, QVariant>;

RowValues rowValuesOf(const QSqlRecord& record);

// Every row `rows` still has to give. A read that stops on an error throws OpenFailed
// (ResultRows::next) instead of handing back the rows read before it.
QList<RowValues> readRows(ResultRows& rows);

// The first row `rows` gives; nothing when it gives none. Throws OpenFailed when the
// read failed.
std::optional<QSqlRecord> firstRecord(ResultRows& rows);

} // namespace kelvora
