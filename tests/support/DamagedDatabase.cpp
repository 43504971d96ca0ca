#include "support/DamagedDatabase.h"

#include "data/Students.h"
#include "support/TestDatabase.h"

#include <QFile>

namespace kelvora::test {

namespace {

constexpr qint64 PageSize = 4096;
// Pages in the middle of the register (of its rows and of the index of its numbers):
// the schema on page 1 and the first students stay whole.
constexpr qint64 OverwrittenPages[] = {103, 104, 105};

void fillStudents(Connection& own)
{
    QVector<ColumnValues> students;
    for (int i = 1; i <= DamagedFixtureStudents; ++i)
        students.append({{Students::Number, QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'))},
                         {Students::Name, QStringLiteral("ALUNO %1 DA SILVA").arg(i)},
                         {QStringLiteral("SEXO"), QStringLiteral("F")},
                         {QStringLiteral("ENDERECO"), QStringLiteral("RUA DAS FLORES, %1").arg(i)},
                         {QStringLiteral("CIDADE"), QStringLiteral("NITEROI")}});
    Students::include(own, students);
}

} // namespace

void damageOwnDatabase(const TestDatabase& db)
{
    fillStudents(*db.connect());
    QFile file(db.connect()->sqliteFile());
    if (!file.open(QIODevice::ReadWrite) || file.size() < (OverwrittenPages[2] + 1) * PageSize)
        qFatal("the damaged fixture needs a larger database file");
    for (const qint64 page : OverwrittenPages) {
        file.seek((page - 1) * PageSize);
        file.write(QByteArray(PageSize, '\xA5'));
    }
}

} // namespace kelvora::test
