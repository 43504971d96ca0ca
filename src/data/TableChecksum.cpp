/*
 * Computes a fingerprint of a table's contents that does not depend on row order. of() selects
 * every column of the table through the connection and feeds each row to add(). add() hashes the
 * row's values with SHA-256 in a canonical byte form and keeps that row digest. digest() sorts the
 * kept row digests before hashing them together, so the same rows read in any order give the same
 * hex string. The Table given to the constructor is held by pointer and must outlive the checksum,
 * because add() reads its column types.
 */
#include "data/TableChecksum.h"

#include "data/Connection.h"

#include <QCryptographicHash>
#include <QLocale>

#include <algorithm>

namespace kelvora {

namespace {

// Chooses the bytes by the column's declared type rather than by the QVariant's own type, so a
// value read back as text or as a number converts to the same form. Reals use the shortest
// round-trip form, so 0.1 gives "0.1". A type not listed falls through to an empty array.
QByteArray canonical(const Column& column, const QVariant& value)
{
    switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return value.toString().toUtf8();
    case ColumnType::Blob:
        return value.toByteArray();
    case ColumnType::Date:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case ColumnType::Real:
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case ColumnType::Id:
    case ColumnType::Bit:
    case ColumnType::SmallInt:
    case ColumnType::Integer:
        return QByteArray::number(value.toLongLong());
    }
    return {};
}

} // namespace

TableChecksum::TableChecksum(const Table& table)
    : m_table(&table)
{
}

TableChecksum TableChecksum::of(const Connection& connection, const Table& table)
{
    QStringList columns;
    // The SELECT lists the columns in table.columns order, which add() relies on to pair value i
    // with column i.
    for (const Column& column : table.columns)
        columns << Schema::identifier(column.name);
    ResultRows query = connection.select(
        table.name, QStringLiteral("SELECT %1 FROM %2")
                        .arg(columns.join(QStringLiteral(", ")), Schema::identifier(table.name)));
    TableChecksum checksum(table);
    const int count = int(table.columns.size());
    while (query.next()) {
        QVariantList values;
        for (int i = 0; i < count; ++i)
            values << query.value(i);
        checksum.add(values);
    }
    return checksum;
}

void TableChecksum::add(const QVariantList& values)
{
    QCryptographicHash row(QCryptographicHash::Sha256);
    for (int i = 0; i < values.size(); ++i) {
        // Each value is prefixed by its length (-1 for null), so that no two
        // different rows run together into the same text.
        const QVariant& value = values.at(i);
        if (value.isNull()) {
            row.addData("-1:");
            continue;
        }
        const QByteArray text = canonical(m_table->columns.at(i), value);
        // For example, values "ab","c" feed "2:ab1:c", while "a","bc" feed "1:a2:bc".
        row.addData(QByteArray::number(text.size()) + ':');
        row.addData(text);
    }
    m_rowDigests << row.result();
}

QByteArray TableChecksum::digest() const
{
    QVector<QByteArray> sorted = m_rowDigests;
    // Sorting removes the read order. Duplicate rows still count, because each one adds its own
    // digest.
    std::sort(sorted.begin(), sorted.end());
    QCryptographicHash all(QCryptographicHash::Sha256);
    for (const QByteArray& row : sorted)
        all.addData(row);
    return all.result().toHex();
}

bool TableChecksum::operator==(const TableChecksum& other) const
{
    // The row counts are compared first, and only when they match are both digests computed.
    return rows() == other.rows() && digest() == other.digest();
}

} // namespace kelvora
