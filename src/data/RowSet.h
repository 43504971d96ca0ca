#pragma once

#include "data/RowValues.h"

#include <QDate>
#include <QString>

namespace kelvora {

class Connection;

// The rows of one own table for a student and a day (the stages of an ergometric test,
// the findings of a postural examination), kept in memory while a screen works on them
// and stored as a whole when it confirms. Nothing is written for the working copy, so
// other stations, backups and a crash never meet it.
class RowSet {
public:
    explicit RowSet(QString table);

    QString table() const { return m_table; }

    // The stored rows of the student and day, in the order of the table's key. Throws
    // OpenFailed(table).
    void read(const Connection& connection, const QString& number, const QDate& day);
    // Whether the student had rows that day when they were read.
    bool wasStored() const { return !m_read.isEmpty(); }

    QList<RowValues>& rows() { return m_rows; }
    const QList<RowValues>& rows() const { return m_rows; }

    // Replaces the stored rows of the student and day with rows(), each given the
    // registration number and the day, inside the caller's transaction. When another
    // station changed those rows since they were read, RowHeld(table) is thrown and
    // nothing is replaced; other failures throw WriteFailed(table).
    void replace(Connection& connection, const QString& number, const QDate& day) const;

private:
    QList<RowValues> storedRows(const Connection& connection, const QString& number,
                                const QDate& day) const;

    QString m_table;
    QString m_dateColumn;
    QList<RowValues> m_read;
    QList<RowValues> m_rows;
};

} // namespace kelvora
