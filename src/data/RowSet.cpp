/*
 * Holds all rows of one own table for one student and day. read fills both m_read and a working
 * copy, m_rows. replace reads the stored rows again and compares them, as text and column by
 * column, with m_read; any difference throws RowHeld before anything is touched. Otherwise it
 * deletes that day's rows and inserts the working copy, with the student's number and the day set
 * in every row. The half-open range from day to the next day also catches date-time values that
 * fall within the day.
 */
#include "data/RowSet.h"

#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Rows.h"
#include "data/Schema.h"

namespace kelvora {

namespace {

const QString Matricula = QStringLiteral("MATRICULA");
const QString Id = QStringLiteral("ID");

// The columns a replacement writes: every one of the table but its row identity.
QStringList writtenColumns(const Table& table)
{
    QStringList columns;
    for (const Column& column : table.columns)
        if (column.type != ColumnType::Id)
            columns << column.name.toUpper();
    return columns;
}

// The comparison follows row order and goes through toString, so a null and an empty string are
// equal, and so are 5 and "5". The ID column is left out, so rows inserted again with new IDs
// still match.
bool sameRows(const QList<RowValues>& a, const QList<RowValues>& b, const QStringList& columns)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        for (const QString& column : columns)
            if (a.at(i).value(column).toString() != b.at(i).value(column).toString())
                return false;
    return true;
}

} // namespace

// Tables missing from Schema's assessment list get DATAEXAME as their date column.
RowSet::RowSet(QString table)
    : m_table(std::move(table))
    , m_dateColumn(Schema::dateColumn(m_table))
{
}

QList<RowValues> RowSet::storedRows(const Connection& connection, const QString& number,
                                    const QDate& day) const
{
    const Table& table = Schema::ownTable(m_table);
    // A table with an ID column is ordered by ID, otherwise by its unique key: Ergomatrico, for
    // one, is ordered by MATRICULA, DATA, TEMPO.
    QStringList order = table.uniqueKey;
    if (table.column(Id))
        order = QStringList{Id};
    // The date bounds are bound values, not text in the statement, so the range compares as dates.
    QSqlQuery query = connection.select(
        m_table,
        QStringLiteral("SELECT * FROM %1 WHERE MATRICULA = ? AND %2 >= ? AND %2 < ? ORDER BY %3")
            .arg(Schema::identifier(m_table), m_dateColumn, order.join(QStringLiteral(", "))),
        {number, day, day.addDays(1)});
    return readRows(query, m_table);
}

void RowSet::read(const Connection& connection, const QString& number, const QDate& day)
{
    // m_read stays as read and is what replace compares with; only m_rows is handed out for
    // editing.
    m_read = storedRows(connection, number, day);
    m_rows = m_read;
}

void RowSet::replace(Connection& connection, const QString& number, const QDate& day) const
{
    const QStringList columns = writtenColumns(Schema::ownTable(m_table));
    // The check happens inside the caller's transaction and before the delete, so a mismatch
    // leaves the stored rows untouched.
    if (!sameRows(storedRows(connection, number, day), m_read, columns))
        throw RowHeld(m_table, QStringLiteral("rows changed by another station"));
    connection.execute(m_table,
                       QStringLiteral("DELETE FROM %1 WHERE MATRICULA = ? AND %2 >= ? AND %2 < ?")
                           .arg(Schema::identifier(m_table), m_dateColumn),
                       {number, day, day.addDays(1)});
    QVector<QVariantList> values;
    for (const RowValues& row : m_rows) {
        QVariantList line;
        for (const QString& column : columns) {
            // These two columns are never taken from the working rows: every row gets the number
            // and day given to replace.
            if (column == Matricula)
                line << number;
            else if (column == m_dateColumn)
                line << day;
            else
                line << row.value(column);
        }
        values << line;
    }
    // Values go in the same column order as `columns`. An empty working copy leaves the day with
    // no rows at all.
    Rows::insertAll(connection, m_table, columns, values);
}

} // namespace kelvora
