#pragma once

#include "data/RowValues.h"

#include <QObject>
#include <QSqlRecord>

#include <optional>

namespace kelvora {

class Connection;

// One row of an own table as a screen edits it: read from the database or made new, its
// values changed in memory, and written only when the screen confirms. Every widget that
// shows a column follows changed(), so the row is the one truth all of them show.
class RowEdit : public QObject {
    Q_OBJECT
public:
    explicit RowEdit(QString table, QObject* parent = nullptr);

    QString table() const { return m_table; }

    // The row as `stored` was read; without one, a new row holding `fresh`.
    void start(const std::optional<QSqlRecord>& stored, const RowValues& fresh = {});
    bool isNew() const { return !m_stored.has_value(); }
    const std::optional<QSqlRecord>& stored() const { return m_stored; }

    QVariant value(const QString& column) const { return m_values.value(column.toUpper()); }
    const RowValues& values() const { return m_values; }
    // Changes the column; the listeners hear of it when the value is another one.
    void setValue(const QString& column, const QVariant& value);

    // Inserts the new row, or writes the columns changed since it was read. A row that
    // another station changed, removed or created meanwhile is refused with RowHeld and
    // nothing is overwritten; other failures throw WriteFailed(table).
    void write(Connection& connection) const;

    // Whether two values of `column` are the same (a flag read as 1 is true).
    bool sameValue(const QString& column, const QVariant& a, const QVariant& b) const;

signals:
    void changed(const QString& column);

private:
    QString m_table;
    std::optional<QSqlRecord> m_stored;
    RowValues m_values; // by upper-case column name
};

} // namespace kelvora
