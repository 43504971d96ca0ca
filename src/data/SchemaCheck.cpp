/*
 * Checks whether a database holds the program's own schema. `missing` goes through
 * Schema::ownTables() and asks the catalog for each table's columns. It records the whole table
 * when the catalog returns nothing, otherwise each absent column that SchemaUpgrade::adds does not
 * cover. The Connection overload reads the catalog through its dialect, and `refusal` turns the
 * list into one message.
 */
#include "data/SchemaCheck.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"

#include <algorithm>

namespace kelvora::SchemaCheck {

namespace {

// Enough of the list to tell what the file is; the rest only counts.
constexpr int NamedAtMost = 5;

bool has(const QVector<ColumnInfo>& columns, const QString& name)
{
    return std::any_of(columns.begin(), columns.end(), [&name](const ColumnInfo& column) {
        return column.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QStringList missing(const Catalog& catalog)
{
    QStringList found;
    for (const Table& table : Schema::ownTables()) {
        const QVector<ColumnInfo> present = catalog(table.name);
        // An empty answer means the table is absent, so its columns are not listed one by one.
        if (present.isEmpty()) {
            found << QStringLiteral("tabela %1").arg(table.name);
            continue;
        }
        // Columns SchemaUpgrade would add are tolerated, so a database of an older version still
        // passes.
        for (const Column& column : table.columns)
            if (!has(present, column.name) && !SchemaUpgrade::adds(table.name, column.name))
                found << QStringLiteral("coluna %1.%2").arg(table.name, column.name);
    }
    return found;
}

QStringList missing(const Connection& connection)
{
    return missing([&connection](const QString& table) {
        return connection.dialect().columnsOf(connection, table);
    });
}

QString refusal(const QStringList& missing)
{
    QString text = QStringLiteral("o arquivo não é um backup do Kelvora: falta ") +
                   missing.mid(0, NamedAtMost).join(QStringLiteral(", "));
    // With eight missing items, five are named and the text ends with " e mais 3".
    if (missing.size() > NamedAtMost)
        text += QStringLiteral(" e mais %1").arg(missing.size() - NamedAtMost);
    return text;
}

} // namespace kelvora::SchemaCheck
