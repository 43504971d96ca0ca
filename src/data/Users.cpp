/*
 * Reads and writes rows of the Usuarios table through a Connection. Lists go through entries(),
 * which throws OpenFailed when a result stops short of its end. Each write builds its column
 * values and runs a single Rows call inside inTransaction(), which commits only when that call
 * returns without throwing. change(), remove() and setRights() take the record as first read,
 * which Rows uses with the CODIGO key. settle() checks a typed code interval, settling the first
 * end before the last.
 */
#include "data/Users.h"

#include "data/Connection.h"
#include "data/DataError.h"
#include "data/PasswordHash.h"
#include "domain/MessageTexts.h"
#include "domain/UserRights.h"
#include "domain/UserRules.h"
#include "domain/YesNo.h"

#include <QSqlError>

namespace kelvora::Users {

namespace {

const QString Code = QStringLiteral("CODIGO");
const QStringList Key{Code};

// Column 0 is read as the code and column 1 as the name. The error check after the loop tells a
// result cut short from one that ended normally.
QVector<Entry> entries(QSqlQuery& query)
{
    QVector<Entry> users;
    while (query.next())
        users.append({query.value(0).toString(), query.value(1).toString()});
    if (query.lastError().isValid())
        throw OpenFailed(Table, QStringLiteral("the users could not be read to the end"));
    return users;
}

// Writes one row in its own transaction.
template <typename Write> void inTransaction(Connection& connection, Write write)
{
    // If write() throws, commit() is skipped and the transaction leaves scope without being
    // committed.
    Transaction transaction(connection, Table);
    write();
    transaction.commit();
}

} // namespace

std::optional<QSqlRecord> find(const Connection& connection, const QString& code)
{
    QSqlQuery query =
        connection.select(Table, QStringLiteral("SELECT * FROM Usuarios WHERE CODIGO = ?"), {code});
    if (!query.next())
        return std::nullopt;
    return query.record();
}

bool exists(const Connection& connection, const QString& code)
{
    QSqlQuery query = connection.select(
        Table, QStringLiteral("SELECT CODIGO FROM Usuarios WHERE CODIGO = ?"), {code});
    return query.next();
}

QVector<Entry> list(const Connection& connection)
{
    QSqlQuery query = connection.select(
        Table, QStringLiteral("SELECT CODIGO, NOME FROM Usuarios ORDER BY CODIGO"));
    return entries(query);
}

QVector<Entry> physicians(const Connection& connection)
{
    QSqlQuery query = connection.select(
        Table,
        QStringLiteral("SELECT CODIGO, NOMECOMPLETO FROM Usuarios WHERE EXAMEMEDICO = ? "
                       "AND NOMECOMPLETO IS NOT NULL AND NOMECOMPLETO <> '' ORDER BY CODIGO"),
        {1});
    return entries(query);
}

QHash<QString, QString> fullNames(const Connection& connection)
{
    QSqlQuery query =
        connection.select(Table, QStringLiteral("SELECT CODIGO, NOMECOMPLETO FROM Usuarios"));
    QHash<QString, QString> names;
    // A user with a null full name still appears, mapped to an empty string.
    for (const Entry& user : entries(query))
        names.insert(user.code, user.name);
    return names;
}

ColumnValues allRights(bool full)
{
    ColumnValues values;
    for (const QString& column : UserRights::columns())
        values.append({column, yesNo(full)});
    return values;
}

void add(Connection& connection, const NewUser& user)
{
    // The full name starts out as the short name, and only the password's hash is stored.
    ColumnValues values{{Code, user.code},
                        {QStringLiteral("NOME"), user.name},
                        {QStringLiteral("SENHA"), PasswordHash::hash(user.password)},
                        {QStringLiteral("NOMECOMPLETO"), user.name},
                        {QStringLiteral("EXAMEMEDICO"), user.physician ? 1 : 0}};
    // Every right column gets the same value: all rights or none.
    values += allRights(user.fullAccess);
    inTransaction(connection, [&] { Rows::insert(connection, Table, values); });
}

void change(Connection& connection, const QSqlRecord& original, const QString& password,
            bool physician)
{
    // The full name is set again from the short name in the record as it was read, not from the
    // table's current value.
    const ColumnValues changes{
        {QStringLiteral("SENHA"), PasswordHash::hash(password)},
        {QStringLiteral("NOMECOMPLETO"), original.value(QStringLiteral("NOME"))},
        {QStringLiteral("EXAMEMEDICO"), physician ? 1 : 0}};
    inTransaction(connection, [&] { Rows::update(connection, Table, Key, original, changes); });
}

void remove(Connection& connection, const QSqlRecord& original)
{
    inTransaction(connection, [&] { Rows::remove(connection, Table, original); });
}

void setRights(Connection& connection, const QSqlRecord& original, const ColumnValues& rights)
{
    inTransaction(connection, [&] { Rows::update(connection, Table, Key, original, rights); });
}

Interval settleEnd(const Connection& connection, const QString& typed, End end)
{
    // When padUserCode() gives an empty code, the lowest or highest code in the table is used
    // instead. An empty table leaves the code empty, and it is then refused below.
    QString code = padUserCode(typed);
    if (code.isEmpty()) {
        QSqlQuery bounds = connection.select(
            Table, end == End::First ? QStringLiteral("SELECT MIN(CODIGO) FROM Usuarios")
                                     : QStringLiteral("SELECT MAX(CODIGO) FROM Usuarios"));
        if (bounds.next())
            code = bounds.value(0).toString();
    }
    Interval interval;
    (end == End::First ? interval.first : interval.last) = code;
    if (code.isEmpty() || !exists(connection, code)) {
        interval.refusal = Msg::CodigoNaoCadastrado;
        interval.refusalDetail = (end == End::First ? QStringLiteral("Código Inicial ")
                                                    : QStringLiteral("Código Final ")) +
                                 code;
    }
    return interval;
}

Interval settle(const Connection& connection, const QString& first, const QString& last)
{
    // A refused first end is returned as it is, and the last end is not read.
    const Interval from = settleEnd(connection, first, End::First);
    if (!from.refusal.isEmpty())
        return from;
    Interval interval = settleEnd(connection, last, End::Last);
    interval.first = from.first;
    // Codes are digits: "10" lies above "9", whatever the text order says.
    if (interval.refusal.isEmpty() && interval.last.toInt() < interval.first.toInt()) {
        // For example, first "10" and last "09": 9 < 10, so the interval is refused with the
        // detail "10 a 09".
        interval.refusal = Msg::IntervaloInvalido;
        interval.refusalDetail = interval.first + QStringLiteral(" a ") + interval.last;
    }
    return interval;
}

QVector<Entry> list(const Connection& connection, const Interval& interval)
{
    // The SQL compares the codes as they are stored, while settle() compared the two ends as
    // numbers.
    QSqlQuery query =
        connection.select(Table,
                          QStringLiteral("SELECT CODIGO, NOME FROM Usuarios "
                                         "WHERE (CODIGO >= ?) AND (CODIGO <= ?) ORDER BY CODIGO"),
                          {interval.first, interval.last});
    return entries(query);
}

} // namespace kelvora::Users
