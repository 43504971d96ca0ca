/*
 * Reads and writes of the students' register (`Alunos`) and its photo table (`FotosAlunos`)
 * through a Connection. Reads run one select and either return the first row or gather all rows,
 * except `inNumberOrder`, which hands back the open ResultRows. The write entry points `include`,
 * `change` and `remove` each open a Transaction and commit only after every statement has run, so
 * the student row and its photo row change together. `includeInTransaction` runs the same bulk
 * inserts inside a transaction the caller already holds, so a large import can be stored in
 * groups.
 */
#include "data/Students.h"

#include "data/Connection.h"
#include "data/DataError.h"

namespace kelvora::Students {

namespace {

const QString Photo = QStringLiteral("FOTO1");

// By number, the order is MATRICULA alone; by name, it is the dialect's text ordering of NOME,
// then MATRICULA, so students with the same name always come in number order.
QString orderBy(const Connection& own, Order order)
{
    return order == Order::ByNumber ? Number
                                    : own.dialect().textOrder(Name) + QStringLiteral(", ") + Number;
}

// Leaves exactly one photo row for the student, holding `photo` when there is one.
void keepPhotoRow(Connection& own, const QString& number, const PhotoChange& photo)
{
    // Without a new photo, a photo row is created only when none exists, so a stored photo is
    // kept; the number is bound twice, once per placeholder.
    if (!photo) {
        own.execute(Photos,
                    QStringLiteral("INSERT INTO FotosAlunos (MATRICULA) SELECT ? "
                                   "WHERE NOT EXISTS (SELECT 1 FROM FotosAlunos "
                                   "WHERE MATRICULA = ?)"),
                    {number, number});
        return;
    }
    // With a photo, the existing row is updated; zero rows updated means there was none, so one is
    // inserted holding the photo.
    const int updated =
        own.execute(Photos, QStringLiteral("UPDATE FotosAlunos SET FOTO1 = ? WHERE MATRICULA = ?"),
                    {*photo, number});
    if (updated == 0)
        Rows::insert(own, Photos, {{Number, number}, {Photo, *photo}});
}

// The registration number from the column list, or empty text when MATRICULA is not among the
// columns.
QString numberOf(const ColumnValues& student)
{
    for (const auto& [column, value] : student)
        if (column == Number)
            return value.toString();
    return {};
}

} // namespace

QString lastNumber(const Connection& own)
{
    // Descending order with LIMIT 1 reads a single row, the highest MATRICULA; an empty table
    // gives no row and so empty text.
    ResultRows query = own.select(
        Table, QStringLiteral("SELECT MATRICULA FROM Alunos ORDER BY MATRICULA DESC LIMIT 1"));
    return query.next() ? query.value(0).toString() : QString();
}

std::optional<QSqlRecord> find(const Connection& own, const QString& number)
{
    ResultRows query =
        own.select(Table, QStringLiteral("SELECT * FROM Alunos WHERE MATRICULA = ?"), {number});
    if (!query.next())
        return std::nullopt;
    return query.record();
}

bool exists(const Connection& own, const QString& number)
{
    return own
        .select(Table, QStringLiteral("SELECT MATRICULA FROM Alunos WHERE MATRICULA = ?"), {number})
        .next();
}

QByteArray photo(const Connection& own, const QString& number)
{
    ResultRows query = own.select(
        Photos, QStringLiteral("SELECT FOTO1 FROM FotosAlunos WHERE MATRICULA = ?"), {number});
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

QVector<QSqlRecord> beginningWith(const Connection& own, Order order, const QString& prefix,
                                  int limit)
{
    QVector<QSqlRecord> found;
    // An empty prefix returns nothing, which also guarantees that `to.back()` below has a last
    // character to change.
    if (prefix.isEmpty())
        return found;
    const QString column = order == Order::ByNumber ? Number : Name;
    const QString from = prefix.toUpper();
    // In byte order the texts that begin with `from` are those from it up to the text
    // whose last character comes next.
    QString to = from;
    // For example, prefix "ab" gives from "AB" and to "AC", so the range AB <= value < AC holds
    // exactly the texts beginning with "AB".
    to.back() = QChar(to.back().unicode() + 1);
    const QString ordered = own.dialect().textOrder(column);
    ResultRows query =
        own.select(Table,
                   QStringLiteral("SELECT MATRICULA, NOME, DATA_NASCIMENTO FROM Alunos "
                                  "WHERE %1 >= ? AND %1 < ? ORDER BY %2 LIMIT %3")
                       .arg(ordered, orderBy(own, order))
                       .arg(limit),
                   {from, to});
    while (query.next())
        found << query.record();
    return found;
}

std::optional<QString> firstBeginningWith(const Connection& own, Order order, const QString& prefix)
{
    // Only one row is asked for; column 0 is MATRICULA, the first column selected.
    const QVector<QSqlRecord> found = beginningWith(own, order, prefix, 1);
    if (found.isEmpty())
        return std::nullopt;
    return found.first().value(0).toString();
}

QStringList numbers(const Connection& own, Order order)
{
    ResultRows query = own.select(
        Table, QStringLiteral("SELECT MATRICULA FROM Alunos ORDER BY %1").arg(orderBy(own, order)));
    QStringList list;
    while (query.next())
        list << query.value(0).toString();
    return list;
}

QVector<QSqlRecord> gridRows(const Connection& own, const QStringList& numbers)
{
    QVector<QSqlRecord> rows;
    // An empty list returns before the query, so no statement is built with an empty IN list.
    if (numbers.isEmpty())
        return rows;
    QVariantList params;
    for (const QString& number : numbers)
        params << number;
    // One placeholder per number; there is no ORDER BY, so the rows need not come in the order of
    // `numbers`.
    ResultRows query = own.select(
        Table,
        QStringLiteral("SELECT MATRICULA, NOME, DATA_CADASTRADO FROM Alunos "
                       "WHERE MATRICULA IN (%1)")
            .arg(QStringList(numbers.size(), QStringLiteral("?")).join(QLatin1Char(','))),
        params);
    while (query.next())
        rows << query.record();
    return rows;
}

QVector<QSqlRecord> all(const Connection& own)
{
    ResultRows query = inNumberOrder(own);
    QVector<QSqlRecord> students;
    while (query.next())
        students << query.record();
    return students;
}

ResultRows inNumberOrder(const Connection& own)
{
    return own.select(Table, QStringLiteral("SELECT * FROM Alunos ORDER BY MATRICULA"));
}

QStringList taken(const Connection& own, const QStringList& numbers)
{
    QStringList found;
    if (numbers.isEmpty())
        return found;
    // Only the numbers found are returned, as the database returns them; the others are free.
    ResultRows query = own.select(
        Table,
        QStringLiteral("SELECT MATRICULA FROM Alunos WHERE MATRICULA IN (%1)")
            .arg(QStringList(numbers.size(), QStringLiteral("?")).join(QLatin1Char(','))),
        QVariantList(numbers.begin(), numbers.end()));
    while (query.next())
        found << query.value(0).toString();
    return found;
}

void include(Connection& own, const ColumnValues& student, const PhotoChange& photo)
{
    Transaction transaction(own, Table);
    // The student's unique number decides: a number another station took meanwhile
    // is refused here, before any photo row is touched.
    Rows::insert(own, Table, student);
    keepPhotoRow(own, numberOf(student), photo);
    transaction.commit();
}

void include(Connection& own, const QVector<ColumnValues>& students)
{
    Transaction transaction(own, Table);
    includeInTransaction(own, students);
    transaction.commit();
}

void includeInTransaction(Connection& own, const QVector<ColumnValues>& students)
{
    // An empty list runs no statement at all.
    if (students.isEmpty())
        return;
    // The column names come from the first student alone, so every student must list the same
    // columns in the same order, since each row is just its values in sequence.
    QStringList columns;
    for (const auto& value : students.first())
        columns << value.first;
    QVector<QVariantList> rows;
    QVector<QVariantList> photoRows;
    for (const ColumnValues& student : students) {
        QVariantList row;
        for (const auto& value : student)
            row << value.second;
        rows << row;
        // Each student's number, as a one-value row, serves both the photo-row delete and the
        // photo-row insert.
        photoRows << QVariantList{numberOf(student)};
    }
    Rows::insertAll(own, Table, columns, rows);
    // The numbers are new: a photo row of one is a leftover of nobody's.
    const int perStatement = 100;
    for (int first = 0; first < photoRows.size(); first += perStatement) {
        QVariantList numbers;
        for (const QVariantList& photo : photoRows.mid(first, perStatement))
            numbers << photo;
        own.execute(
            Photos,
            QStringLiteral("DELETE FROM FotosAlunos WHERE MATRICULA IN (%1)")
                .arg(QStringList(numbers.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            numbers);
    }
    // Each new student gets a photo row holding only its number and no photo.
    Rows::insertAll(own, Photos, {Number}, photoRows);
}

void change(Connection& own, const QSqlRecord& original, const ColumnValues& changes,
            const PhotoChange& photo)
{
    Transaction transaction(own, Table);
    Rows::update(own, Table, {Number}, original, changes);
    // A change that alters no column still finds the student there.
    if (changes.isEmpty() && !exists(own, original.value(Number).toString()))
        throw RowHeld(Table, QStringLiteral("registro excluído por outra estação"));
    // The photo row is found by the number read in `original`.
    keepPhotoRow(own, original.value(Number).toString(), photo);
    transaction.commit();
}

void remove(Connection& own, const QSqlRecord& original)
{
    Transaction transaction(own, Table);
    Rows::remove(own, Table, original);
    // The photo row goes with the student, in the same transaction, so a failure leaves both rows
    // in place.
    own.execute(Photos, QStringLiteral("DELETE FROM FotosAlunos WHERE MATRICULA = ?"),
                {original.value(Number)});
    transaction.commit();
}

} // namespace kelvora::Students
