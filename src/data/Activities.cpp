/*
 * Reads and changes the Atividades table. It lists all activities ordered by code, checks whether
 * a code exists, and adds, redescribes or removes one. Each change runs in its own Transaction,
 * whose commit is reached only when the row operation returns without throwing.
 */
#include "data/Activities.h"

#include "data/Connection.h"
#include "data/Rows.h"

namespace kelvora::Activities {

namespace {

const QString Code = QStringLiteral("CODIGO");
const QString Description = QStringLiteral("DESCRICAO");

} // namespace

QString paddedCode(const QString& typed)
{
    // A single-character code gets a leading zero, so "7" becomes "07". Longer codes and the empty
    // string are returned unchanged.
    return typed.size() == 1 ? QStringLiteral("0") + typed : typed;
}

QVector<QSqlRecord> all(const Connection& connection)
{
    ResultRows query = connection.select(
        Table, QStringLiteral("SELECT CODIGO, DESCRICAO FROM Atividades ORDER BY CODIGO"));
    QVector<QSqlRecord> activities;
    while (query.next())
        activities << query.record();
    return activities;
}

bool exists(const Connection& connection, const QString& code)
{
    // Exists when the query returns at least one row for the exact code.
    return connection
        .select(Table, QStringLiteral("SELECT CODIGO FROM Atividades WHERE CODIGO = ?"), {code})
        .next();
}

void add(Connection& connection, const QString& code, const QString& description)
{
    Transaction transaction(connection, Table);
    Rows::insert(connection, Table, {{Code, code}, {Description, description}});
    transaction.commit();
}

void describe(Connection& connection, const QSqlRecord& activity, const QString& description)
{
    Transaction transaction(connection, Table);
    // The row is located by the CODIGO in the given record, and only DESCRICAO is changed.
    Rows::update(connection, Table, {Code}, activity, {{Description, description}});
    transaction.commit();
}

void remove(Connection& connection, const QSqlRecord& activity)
{
    Transaction transaction(connection, Table);
    Rows::remove(connection, Table, activity);
    transaction.commit();
}

} // namespace kelvora::Activities
