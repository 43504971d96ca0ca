/*
 * Supplies the fixed reference tables from CSV files built into the program's resources. parseCsv
 * turns a file's text into lines of fields. rows() reads one table's file, checks its header
 * against the columns Schema declares, and converts each field by column type. insertRows writes
 * those rows one by one through Rows::insert. ensureInstalled counts the rows of each required
 * table and fills only the empty ones, all in one transaction.
 */
#include "data/ReferenceData.h"

#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Rows.h"
#include "data/Schema.h"

#include <QFile>

namespace kelvora::ReferenceData {

// The tables ensureInstalled checks and fills; each name must match both an own table in Schema
// and a resource file.
QStringList requiredTables()
{
    return {QStringLiteral("FaixaGordura"),        QStringLiteral("GorduraHomem"),
            QStringLiteral("GorduraMulher"),       QStringLiteral("GorduraCrianca"),
            QStringLiteral("TABELAFLEXAO"),        QStringLiteral("TABELAABDOMINAL"),
            QStringLiteral("TABELAFLEXIBILIDADE"), QStringLiteral("Vo2Homem"),
            QStringLiteral("Vo2Mulher"),           QStringLiteral("Postural")};
}

// The required tables plus Atividades, which ensureInstalled itself never counts or fills.
QStringList installationTables()
{
    return requiredTables() << QStringLiteral("Atividades");
}

// Lines are split on '\n' before any quote is seen, so a quoted field cannot span lines, and blank
// lines are skipped. Traced: the line `a,"b,""c""",` gives three fields: a, then b,"c" (the comma
// is kept inside quotes and each doubled quote gives one), then an empty last field.
QVector<QStringList> parseCsv(const QString& text)
{
    QVector<QStringList> lines;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList fields;
        QString field;
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            // Inside quotes every character is kept as is, a '\r' included; outside quotes a '\r'
            // is dropped.
            if (quoted) {
                if (c == QLatin1Char('"') && i + 1 < line.size() &&
                    line.at(i + 1) == QLatin1Char('"'))
                    field += line.at(++i);
                else if (c == QLatin1Char('"'))
                    quoted = false;
                else
                    field += c;
            } else if (c == QLatin1Char('"')) {
                // A quote also opens quoting in the middle of a field: ab"c,d" reads as the single
                // field abc,d.
                quoted = true;
            } else if (c == QLatin1Char(',')) {
                fields << field;
                field.clear();
            } else if (c != QLatin1Char('\r')) {
                field += c;
            }
        }
        // The field after the last comma is always pushed, so a line ending in a comma has an
        // empty last field.
        fields << field;
        lines << fields;
    }
    return lines;
}

QVector<QVariantList> rows(const QString& tableName)
{
    // Uses the schema's own spelling of the name for the resource path and the errors; an unknown
    // name throws std::out_of_range here, not a DataError.
    const Table& table = Schema::ownTable(tableName);
    QFile file(QStringLiteral(":/reference/%1.csv").arg(table.name));
    if (!file.open(QIODevice::ReadOnly))
        throw OpenFailed(table.name, QStringLiteral("dados de referência ausentes no programa"));
    // The resource is read as UTF-8 text.
    QVector<QStringList> lines = parseCsv(QString::fromUtf8(file.readAll()));
    // takeFirst removes the header, so only data lines remain. The header must equal the declared
    // column names exactly: same case, same order, same count.
    if (lines.isEmpty() || lines.takeFirst() != table.columnNames())
        throw OpenFailed(table.name,
                         QStringLiteral("cabeçalho dos dados de referência difere da tabela"));

    QVector<QVariantList> result;
    for (const QStringList& fields : lines) {
        QVariantList values;
        // A line's fields are matched to columns by position. A line that is too short gets empty
        // fields at its end, which become nulls; fields past the last column are dropped.
        for (int i = 0; i < table.columns.size(); ++i) {
            const QString field = fields.value(i);
            const ColumnType type = table.columns.at(i).type;
            // Only Integer and SmallInt fields are converted, with toInt (text that is not a
            // number gives 0). Every other type, Real included, goes in as the field's text.
            const bool whole = type == ColumnType::Integer || type == ColumnType::SmallInt;
            // An empty field becomes a null of the column's kind: a null int for whole-number
            // columns, a null string for the others.
            if (field.isEmpty())
                values << QVariant(whole ? QMetaType(QMetaType::Int)
                                         : QMetaType(QMetaType::QString));
            else
                values << (whole ? QVariant(field.toInt()) : QVariant(field));
        }
        result << values;
    }
    return result;
}

// Pairs each value with its column name in declared order and inserts each row on its own. It
// opens no transaction of its own; ensureInstalled supplies one.
void insertRows(Connection& connection, const QString& tableName)
{
    const Table& table = Schema::ownTable(tableName);
    for (const QVariantList& values : rows(tableName)) {
        ColumnValues row;
        for (int i = 0; i < table.columns.size(); ++i)
            row.append({table.columns.at(i).name, values.at(i)});
        Rows::insert(connection, table.name, row);
    }
}

// Returns the names of the tables it filled, in requiredTables order. When none was empty it
// returns an empty list and writes nothing.
QStringList ensureInstalled(Connection& connection)
{
    QStringList empty;
    for (const QString& table : requiredTables()) {
        ResultRows query = connection.select(
            table, QStringLiteral("SELECT COUNT(*) FROM %1").arg(Schema::identifier(table)));
        // A count read that returns no row leaves the table off the list; a failed fetch throws
        // OpenFailed from next().
        if (query.next() && query.value(0).toInt() == 0)
            empty << table;
    }
    if (empty.isEmpty())
        return empty;
    // Every fill shares this one transaction, and commit is reached only after the last table's
    // rows were inserted.
    Transaction transaction(connection, empty.first());
    for (const QString& table : empty)
        insertRows(connection, table);
    transaction.commit();
    return empty;
}

} // namespace kelvora::ReferenceData
