/*
 * Edits the single configuration record of Moxcvar. The constructor reads it once; set and setText
 * keep pending changes in a list keyed by column name regardless of case, value prefers a pending
 * change over the value read, and save writes all pending changes in one transaction and then
 * makes them the read values.
 */
#include "data/SettingsEdit.h"

#include "data/Connection.h"
#include "data/DataError.h"

namespace kelvora {

SettingsEdit::SettingsEdit(Connection& connection)
    : m_connection(connection)
{
    // Field names of a record are found whatever case the server folded them to.
    ResultRows query = m_connection.select(Table, QStringLiteral("SELECT * FROM Moxcvar"));
    // An empty table is an OpenFailed; when it has more rows, only the first is read.
    if (!query.next())
        throw OpenFailed(Table, QStringLiteral("a tabela não tem o registro de configuração"));
    m_read = query.record();
}

QVariant SettingsEdit::value(const QString& column) const
{
    for (const auto& [changed, value] : m_changes)
        if (changed.compare(column, Qt::CaseInsensitive) == 0)
            return value;
    return m_read.value(column);
}

void SettingsEdit::set(const QString& column, const QVariant& value)
{
    // Setting a column again replaces its pending value and keeps the spelling of the first set.
    for (auto& change : m_changes) {
        if (change.first.compare(column, Qt::CaseInsensitive) == 0) {
            change.second = value;
            return;
        }
    }
    m_changes.append({column, value});
}

// A null string is stored as an empty text, not as NULL.
void SettingsEdit::setText(const QString& column, const QString& text)
{
    set(column, text.isNull() ? QStringLiteral("") : text);
}

void SettingsEdit::save()
{
    Transaction transaction(m_connection, Table);
    Rows::update(m_connection, Table, {}, m_read, m_changes);
    transaction.commit();
    // The read record is updated only after the commit, so a failed save leaves both it and the
    // pending changes as they were.
    for (const auto& [column, value] : m_changes)
        m_read.setValue(column, value);
    m_changes.clear();
}

} // namespace kelvora
