#pragma once

#include "data/Dialect.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace kelvora {

class Connection;

// Whether a database holds this program's own schema: every table of
// Schema::ownTables() with every one of its columns, leaving out only the columns
// that SchemaUpgrade adds to a database of an older version. A file that lacks
// anything else is another program's, or a backup someone cut down: nothing of it
// may take the place of the database.
namespace SchemaCheck {

// The columns of `table` as some catalog declares them; empty when it has no such table.
using Catalog = std::function<QVector<ColumnInfo>(const QString& table)>;

// What is missing, one text a table or column ("tabela Alunos", "coluna
// Avaliacao.DATAEXAME"); empty when nothing is. Reading the catalog of `connection`
// throws OpenFailed.
QStringList missing(const Catalog& catalog);
QStringList missing(const Connection& connection);

// The reason to refuse a file that lacks `missing` (the first few of them named).
QString refusal(const QStringList& missing);

} // namespace SchemaCheck
} // namespace kelvora
