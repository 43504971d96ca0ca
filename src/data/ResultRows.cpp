#include "data/ResultRows.h"

#include "data/DataError.h"

#include <QSqlError>

namespace kelvora {

ResultRows::ResultRows(QSqlQuery query, QString table)
    : m_query(std::move(query))
    , m_table(std::move(table))
{
}

bool ResultRows::next()
{
    if (m_query.next())
        return true;
    // The drivers report the end of the rows and a failed fetch alike; only the
    // query's error tells them apart.
    const QSqlError error = m_query.lastError();
    if (error.type() != QSqlError::NoError)
        throw OpenFailed(m_table, error.text());
    return false;
}

} // namespace kelvora
