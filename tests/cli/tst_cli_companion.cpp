/*
 * Runs the companion action end to end through cli and checks each returned CliRun by exit code,
 * standard output and standard error. The first test seeds a fresh SQLite folder made by init and
 * opens the three connections itself to count rows and read what Companion sees. It then checks
 * that a second seed is refused without --replace and that one --seed value reproduces the same
 * rows, compared by digest. It ends with the status report before and after the training database
 * file is deleted. A second test repeats seed and status on PostgreSQL when that server exists,
 * and a data-driven test maps malformed requests to exit codes.
 */
#include "data/Companion.h"
#include "data/Connection.h"
#include "data/DataLink.h"
#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Builds "companion <arguments> --dir <folder>", so --dir always follows the action and its
// options; for example companion(f, {"status"}) runs companion status --dir f.
CliRun companion(const QString& folder, const QStringList& arguments)
{
    return cli(QStringList{QStringLiteral("companion")} + arguments + QStringList{QStringLiteral("--dir"), folder});
}

// Every student row and photo of the gym-management stand-in, as one digest.
QByteArray digest(const Connection& brandel)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Both tables are read in MATRICULA order, so the digest depends only on the rows' contents
    // and not on the order the database returns them.
    for (const QString& sql : {QStringLiteral("SELECT * FROM Alunos ORDER BY MATRICULA"), QStringLiteral("SELECT * FROM FotosAlunos ORDER BY MATRICULA")}) {
        ResultRows query = brandel.select(QStringLiteral("Alunos"), sql);
        // Each field becomes text followed by '|', so neighbouring values such as "1","23" and
        // "12","3" feed different bytes into the hash.
        while (query.next())
            for (int i = 0; i < query.record().count(); ++i)
                hash.addData(query.value(i).toString().toUtf8() + '|');
    }
    return hash.result();
}

int count(const Connection& connection, const QString& table)
{
    // The table name is pasted into the SQL, so callers pass only fixed table names from this
    // test.
    ResultRows query = connection.select(table, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    // COUNT(*) always yields exactly one row, so the result of next() is not checked.
    query.next();
    return query.value(0).toInt();
}

} // namespace

class CliCompanionTest : public QObject {
    Q_OBJECT
private slots:
    void seedOnAFreshInstallation()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("dados"));
        // init reads the master password from standard input and must succeed first, because
        // companion works on the folder it creates.
        QCOMPARE(cli({QStringLiteral("init"), QStringLiteral("--dir"), folder, QStringLiteral("--gym"), QStringLiteral("ACADEMIA")}, "SENHA1\n").exitCode, 0);

        // Seed 7 is used again below with --replace, so the digest taken after this run can be
        // compared with the replaced data.
        const CliRun seeded = companion(folder, {QStringLiteral("seed"), QStringLiteral("--students"), QStringLiteral("40"), QStringLiteral("--seed"), QStringLiteral("7")});
        QVERIFY2(seeded.exitCode == 0, qPrintable(seeded.err));
        QVERIFY(seeded.err.isEmpty());
        auto own = Connection::fromFile(Connection::Kelvora, folder, QStringLiteral("Kelvora.udl"));
        auto brandel = Connection::fromFile(Connection::Brandel, folder, QStringLiteral("Brandel.udl"));
        auto corvun = Connection::fromFile(Connection::Corvun, folder, QStringLiteral("Corvun.udl"));
        // The test opens these connections itself so it can read the tables the command wrote.
        for (auto* connection : {own.get(), brandel.get(), corvun.get()})
            connection->open();
        QCOMPARE(count(*brandel, QStringLiteral("Alunos")), 40);
        const int active = count(*brandel, QStringLiteral("AlunosAtivos"));
        // The bounds only require that some, but not all, of the 40 seeded students are active;
        // the exact number depends on the seed.
        QVERIFY(active > 20 && active < 40); // some have left the gym
        QVERIFY(count(*corvun, QStringLiteral("TREINO")) > 0);
        QVERIFY(count(*corvun, QStringLiteral("ALONGAMENTO")) > 0);

        // What the screens will read: the companion mode finds the active students,
        // their photos decode as JPEG, and the cash register is open today.
        const Companion gym(*own, *brandel, false, QStringLiteral("Sim"));
        // workingDay must equal today's date, so the seed has to leave the register open on the
        // day it runs.
        QCOMPARE(gym.workingDay(), std::optional<QDate>(QDate::currentDate()));
        {
            ResultRows photos = brandel->select(QStringLiteral("FotosAlunos"), QStringLiteral("SELECT MATRICULA FROM FotosAlunos"));
            int decoded = 0;
            while (photos.next())
                decoded += QImage::fromData(gym.photo(photos.value(0).toString()), "JPEG").isNull() ? 0 : 1;
            QVERIFY(decoded > 0);
            ResultRows names = gym.students(Companion::Order::ByName);
            QVERIFY(names.next());
            const QString name = names.value(QStringLiteral("NOME")).toString();
            // The first name in ByName order must already be stored in upper case.
            QCOMPARE(name, name.toUpper());
        } // no read stays open while the seed writes again

        // A folder that holds students already is refused unless told to replace
        // them; the same seed gives the same rows again.
        const QByteArray first = digest(*brandel);
        // Without --replace the command exits with 2 and names --replace, and the unchanged digest
        // shows nothing was written.
        const CliRun again = companion(folder, {QStringLiteral("seed"), QStringLiteral("--students"), QStringLiteral("5")});
        QCOMPARE(again.exitCode, 2);
        QVERIFY(again.err.contains(QStringLiteral("--replace")));
        QCOMPARE(digest(*brandel), first);
        // Replacing with the same count and seed 7 must give back the exact same digest, while
        // seed 8 must change it.
        QCOMPARE(companion(folder, {QStringLiteral("seed"), QStringLiteral("--students"), QStringLiteral("40"), QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--replace")}).exitCode, 0);
        QCOMPARE(digest(*brandel), first);
        QCOMPARE(companion(folder, {QStringLiteral("seed"), QStringLiteral("--students"), QStringLiteral("40"), QStringLiteral("--seed"), QStringLiteral("8"), QStringLiteral("--replace")}).exitCode, 0);
        QVERIFY(digest(*brandel) != first);

        const CliRun status = companion(folder, {QStringLiteral("status")});
        QCOMPARE(status.exitCode, 0);
        // The status line for the gym-management link names its database provider; QVERIFY2 prints
        // the whole output when the line is missing.
        QVERIFY2(status.out.contains(QStringLiteral("Brandel (gestão da academia): acessível — SQLite, ")), qPrintable(status.out));
        QVERIFY(status.out.contains(QStringLiteral("alunos: 40 (ativos: ")));
        QVERIFY(status.out.contains(QStringLiteral("agendados hoje: ")));
        QVERIFY(status.out.contains(QStringLiteral("Corvun (treinos): acessível")));
        QVERIFY(status.out.contains(QStringLiteral("fichas de treino: ")));

        // The test's own connection is closed before the file is deleted, so the test holds no
        // open handle on the removed database.
        corvun->close();
        QFile::remove(dir.filePath(QStringLiteral("dados/Corvun.db")));
        const CliRun lost = companion(folder, {QStringLiteral("status")});
        // One unreachable database makes status exit with 3, yet the report still goes to standard
        // output and marks that link inaccessible.
        QCOMPARE(lost.exitCode, 3);
        QVERIFY2(lost.out.contains(QStringLiteral("Corvun (treinos): inacessível")), qPrintable(lost.out));
    }

    // On a PostgreSQL data-link the status names the server, never the password.
    void seedAndStatusOnPostgres()
    {
        if (!backends().contains(Postgres))
            QSKIP("no PostgreSQL server");
        TestDatabase db(Postgres);
        db.install();
        db.installCorvun();
        DataLink brandel = db.brandelLink();
        // The password is written into the data-link file so that the status check below can prove
        // it is never printed.
        brandel.password = QStringLiteral("SEGREDO1"); // the test server trusts loopback
        DataLinkFile::write(db.folder() + QStringLiteral("/Brandel.udl"), brandel);

        // No --seed is given here, so only the student count is checked, not particular rows.
        const CliRun seeded = companion(db.folder(), {QStringLiteral("seed"), QStringLiteral("--students"), QStringLiteral("25")});
        QVERIFY2(seeded.exitCode == 0, qPrintable(seeded.err));
        const CliRun status = companion(db.folder(), {QStringLiteral("status")});
        QCOMPARE(status.exitCode, 0);
        QVERIFY2(status.out.contains(QStringLiteral("acessível — PostgreSQL, ")), qPrintable(status.out));
        // The status output must name the link's catalog, the database on the server.
        QVERIFY(status.out.contains(brandel.catalog));
        QVERIFY(status.out.contains(QStringLiteral("alunos: 25 (ativos: ")));
        QVERIFY(!status.out.contains(QStringLiteral("SEGREDO1")));
    }

    void badRequests_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no action") << QStringList() << 1;
        QTest::newRow("unknown action") << QStringList{QStringLiteral("grow")} << 1;
        QTest::newRow("no count") << QStringList{QStringLiteral("seed")} << 1;
        QTest::newRow("count zero") << QStringList{QStringLiteral("seed"), QStringLiteral("--students"), QStringLiteral("0")} << 1;
        QTest::newRow("no folder") << QStringList{QStringLiteral("status")} << 3;
    }
    void badRequests()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        // Every row uses a folder that does not exist; the rows expecting 1 therefore show that
        // argument errors are reported before the folder is looked at, while a valid status
        // request reaches the folder and exits with 3.
        QCOMPARE(companion(QStringLiteral("/nao/existe"), arguments).exitCode, exitCode);
    }
};

QTEST_MAIN(CliCompanionTest)
#include "tst_cli_companion.moc"
