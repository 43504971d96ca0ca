/*
 * Holds one row of an own table while a screen edits it, with its values kept by upper-case column
 * name. Values are compared according to the column's declared type, so changed is emitted only
 * for a real change, and a value read back in another form still counts as equal. write sends an
 * update keyed by ID with only the columns that differ from the stored record, or an insert with a
 * new row's non-null columns. start sets the row up and comes before setValue and write.
 */
#include "data/RowEdit.h"

#include "data/Rows.h"
#include "data/Schema.h"
#include "data/StoredDay.h"

namespace kelvora {

namespace {

// The row's identity: it is never written as a column, only used to find the stored row.
const QString Id = QStringLiteral("ID");

} // namespace

RowEdit::RowEdit(QString table, QObject* parent)
    : QObject(parent)
    , m_table(std::move(table))
{
}

// Every earlier value is dropped. When a stored record is given, `fresh` is ignored; keys are
// upper-cased either way so lookups ignore case.
void RowEdit::start(const std::optional<QSqlRecord>& stored, const RowValues& fresh)
{
    m_stored = stored;
    m_values.clear();
    if (stored)
        m_values = rowValuesOf(*stored);
    else
        for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
            m_values.insert(it.key().toUpper(), it.value());
}

void RowEdit::setValue(const QString& column, const QVariant& value)
{
    const QString key = column.toUpper();
    const auto found = m_values.constFind(key);
    // A column not held yet counts as null, so setting null on it emits nothing.
    const bool same = found != m_values.constEnd() ? sameValue(key, *found, value) : value.isNull();
    // Stored even when equal, so value() hands back exactly the variant last given.
    m_values.insert(key, value);
    if (!same)
        emit changed(key);
}

// Two nulls are equal, and a null never equals a value. A column the schema lacks is compared as
// text. Numeric types compare as doubles, so 1 and "1.0" are the same value.
bool RowEdit::sameValue(const QString& column, const QVariant& a, const QVariant& b) const
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const Column* described = Schema::ownTable(m_table).column(column);
    switch (described ? described->type : ColumnType::Text) {
    case ColumnType::Bit:
        return a.toBool() == b.toBool();
    case ColumnType::Real:
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::Id:
        return a.toDouble() == b.toDouble();
    case ColumnType::Blob:
        return a.toByteArray() == b.toByteArray();
    case ColumnType::Date:
        return storedDay(a) == storedDay(b);
    case ColumnType::Text:
    case ColumnType::Memo:
        break;
    }
    return a.toString() == b.toString();
}

// Keys are upper-case, so the Id check and the stored record's lookups use the same spelling.
void RowEdit::write(Connection& connection) const
{
    ColumnValues columns;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (it.key() == Id)
            continue;
        // A new row sends only its non-null values; a stored row sends only the values that differ
        // from the record read.
        const bool changedSinceRead =
            m_stored ? !sameValue(it.key(), m_stored->value(it.key()), it.value())
                     : !it.value().isNull();
        if (changedSinceRead)
            columns << qMakePair(it.key(), it.value());
    }
    // The update still runs when no column changed, with an empty column list.
    if (m_stored)
        Rows::update(connection, m_table, {Id}, *m_stored, columns);
    else
        Rows::insert(connection, m_table, columns);
}

} // namespace kelvora
