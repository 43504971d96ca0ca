#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace kelvora {

// The rows a read returns, one at a time. A read that stops before its last row (a
// damaged page of the file, a server gone in the middle) must never pass for one
// that found no more rows: next() throws OpenFailed naming the table then, so that
// nothing is written or called done from part of the rows.
class ResultRows {
public:
    ResultRows(QSqlQuery query, QString table);

    // Moves to the next row; false once there are no more. Throws OpenFailed(table)
    // when the rows ended because the database failed.
    bool next();

    QVariant value(int index) const { return m_query.value(index); }
    QVariant value(const QString& column) const { return m_query.value(column); }
    QSqlRecord record() const { return m_query.record(); }

    // Lets the database go of the rows not read.
    void finish() { m_query.finish(); }

private:
    QSqlQuery m_query;
    QString m_table;
};

} // namespace kelvora
