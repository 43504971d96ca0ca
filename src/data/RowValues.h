#pragma once

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

namespace kelvora {

// A row by column name in upper case, whatever case the server answers with.
using RowValues = QHash<QString, QVariant>;

RowValues rowValuesOf(const QSqlRecord& record);

// Every row `query` (a read of `table`) still has to give. A read that stops on an error
// throws OpenFailed(table) instead of handing back the rows read before it.
QList<RowValues> readRows(QSqlQuery& query, const QString& table);

// The first row `query` (a read of `table`) gives; nothing when it gives none. Throws
// OpenFailed(table) when the read failed.
std::optional<QSqlRecord> firstRecord(QSqlQuery& query, const QString& table);

} // namespace kelvora
