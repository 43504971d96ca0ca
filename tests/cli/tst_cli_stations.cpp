/*
 * Tests the command-line station commands init, join and move-to-server against a PostgreSQL
 * server named by KELVORA_TEST_PG, or against a throwaway cluster in the last test. Each server
 * test creates a ServerNames with a random database name. Its destructor drops that database and
 * its _brandel and _corvun companions, so a test that stops early still leaves nothing behind.
 * Every command goes through cli, which returns the exit code, standard output and error text. The
 * tests check those results, then read the databases and the data-link files directly. Folders are
 * captured with snapshot before and after a command, which shows that a refused command wrote no
 * file.
 */
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataLink.h"
#include "data/Installer.h"
#include "data/Rows.h"

#include "support/CliRun.h"
#include "support/EmbeddedStation.h"
#include "support/FolderSnapshot.h"
#include "support/OldDatabase.h"
#include "support/PgCluster.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The own database and its two stand-ins on a server, under a fresh name, dropped
// when the test ends.
struct ServerNames {
    // The name is "kt_" plus the first 12 hex digits of a UUID in Id128 form, which has no braces
    // or dashes. The name therefore holds only letters, digits and the underscore, so the %1 in
    // the SQL below can take it unquoted. Two ServerNames in one test, such as empty and missing,
    // get different names.
    explicit ServerNames(QString address = qEnvironmentVariable("KELVORA_TEST_PG"))
        : server(std::move(address))
        , name(QStringLiteral("kt_") + QUuid::createUuid().toString(QUuid::Id128).left(12))
    {
    }
    // Runs even when a check has already failed and returned from the test, because QVERIFY and
    // QCOMPARE return from the slot and locals are destroyed.
    ~ServerNames()
    {
        // All three names are dropped even if a test never created them. IF EXISTS turns a missing
        // one into no error, and WITH (FORCE) ends sessions still open on a database so they
        // cannot block the drop.
        for (const QString& database : {name, name + QStringLiteral("_brandel"), name + QStringLiteral("_corvun")})
            administer(server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    }
    // --server, --database and --user of the command line.
    QStringList options() const
    {
        // No password goes into the options. Tests that need one append --password-file or set
        // PGPASSWORD around the call.
        const DataLink link = serverLink(server, name);
        return {QStringLiteral("--server"), link.dataSource, QStringLiteral("--database"), name, QStringLiteral("--user"), link.user};
    }
    // Opens a new connection to the server's postgres database on each call. It returns whether
    // pg_database has a row for that exact name, which works even for a database this test never
    // made.
    bool exists(const QString& database) const
    {
        Connection catalog(QStringLiteral("catalog"), serverLink(server, QStringLiteral("postgres")), {});
        catalog.open();
        return catalog.select(QStringLiteral("pg_database"), QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {database}).next();
    }
    std::unique_ptr<Connection> connect(const QString& database) const
    {
        // The caller owns the opened connection. It closes when the unique_ptr is destroyed, which
        // happens before ServerNames drops the database when names is declared first.
        auto connection = std::make_unique<Connection>(QStringLiteral("test"), serverLink(server, database), QString());
        connection->open();
        return connection;
    }

    QString server;
    QString name;
};

// The fixed --gym value and the single line of standard input give init everything it reads.
// Callers append the server options after --dir.
CliRun initServer(const QString& folder, const QStringList& options)
{
    return cli(QStringList{QStringLiteral("init"), QStringLiteral("--dir"), folder, QStringLiteral("--gym"), QStringLiteral("ACADEMIA REDE")} + options,
               "MESTR1\n");
}

CliRun join(const QString& folder, const QStringList& options)
{
    return cli(QStringList{QStringLiteral("join"), QStringLiteral("--dir"), folder} + options);
}

CliRun moveToServer(const QString& folder, const QStringList& options)
{
    return cli(QStringList{QStringLiteral("move-to-server"), QStringLiteral("--dir"), folder} + options);
}

// The file is always named senha inside dir. A second call overwrites it and returns the same
// path, so an earlier returned path then holds the newer password. The password is written as one
// line ending in a newline.
QString writePasswordFile(const QTemporaryDir& dir, const QString& password)
{
    const QString path = dir.filePath(QStringLiteral("senha"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(password.toUtf8() + '\n');
    return path;
}

// The table name is pasted into the SQL, so only the fixed names the tests pass go in. COUNT(*)
// always yields one row, so next() is not checked.
qint64 count(Connection& connection, const QString& table)
{
    ResultRows query = connection.select(table, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    query.next();
    return query.value(0).toLongLong();
}

const char* const NoServer = "KELVORA_TEST_PG names no PostgreSQL server";

// An unset or empty variable both count as no server, and the server tests then skip instead of
// failing.
bool haveServer()
{
    return !qEnvironmentVariableIsEmpty("KELVORA_TEST_PG");
}

} // namespace

// The first five slots need the server from KELVORA_TEST_PG. The last one starts its own
// PostgreSQL cluster instead.
class CliStations : public QObject {
    Q_OBJECT
private slots:
    void twoStationsShareOneServerDatabase()
    {
        if (!haveServer())
            QSKIP(NoServer);
        // Declared before every connection in the test, so those connections are destroyed first
        // and the databases are dropped last.
        ServerNames names;
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("estacao1"));
        const QString second = dir.filePath(QStringLiteral("estacao2"));
        // The password contains a semicolon, so the test shows that it is written to and read back
        // from the data-link files whole. A password file keeps it off the command line.
        const CliRun created = initServer(first, names.options() << QStringLiteral("--password-file") << writePasswordFile(dir, QStringLiteral("s3gr;edo")));
        QVERIFY2(created.exitCode == 0, qPrintable(created.err));
        // init creates the companions named after the own database, with the _brandel and _corvun
        // suffixes.
        QVERIFY(names.exists(names.name + QStringLiteral("_brandel")) && names.exists(names.name + QStringLiteral("_corvun")));
        // The password is kept only in the data-link files, which only their owner reads.
        QVERIFY(!created.out.contains(QStringLiteral("s3gr")));
        for (const char* file : {"Kelvora.udl", "Brandel.udl", "Corvun.udl"}) {
            const QString path = first + QLatin1Char('/') + QLatin1String(file);
            QCOMPARE(DataLinkFile::read(path).password, QStringLiteral("s3gr;edo"));
            // Masking with every group and other read and write bit must give no bits, leaving the
            // file readable and writable only by its owner.
            QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        }

        qputenv("PGPASSWORD", "outra");
        const CliRun joined = join(second, names.options());
        qunsetenv("PGPASSWORD");
        QVERIFY2(joined.exitCode == 0, qPrintable(joined.err));
        QCOMPARE(DataLinkFile::read(second + QStringLiteral("/Kelvora.udl")).password, QStringLiteral("outra"));
        // join finds the companion databases init created and records their names in its own
        // data-link files.
        QCOMPARE(DataLinkFile::read(second + QStringLiteral("/Corvun.udl")).catalog, names.name + QStringLiteral("_corvun"));

        // A student included on one station is read on the other; the second
        // station's change of a row it read before the first changed it is refused.
        auto one = Connection::fromFile(Connection::Kelvora, first, QStringLiteral("Kelvora.udl"));
        auto two = Connection::fromFile(Connection::Kelvora, second, QStringLiteral("Kelvora.udl"));
        one->open();
        two->open();
        const QString number = QStringLiteral("0000000042");
        Rows::insert(*one, QStringLiteral("Alunos"), {{QStringLiteral("MATRICULA"), number}, {QStringLiteral("NOME"), QStringLiteral("BEATRIZ LIMA")}});
        const QString select = QStringLiteral("SELECT MATRICULA, NOME FROM Alunos WHERE MATRICULA = ?");
        ResultRows readOnTwo = two->select(QStringLiteral("Alunos"), select, {number});
        QVERIFY(readOnTwo.next());
        QCOMPARE(readOnTwo.value(1).toString(), QStringLiteral("BEATRIZ LIMA"));
        // The record is copied before the first station updates the row. Passing this old copy to
        // Rows::update below is what makes the second station's change stale.
        const QSqlRecord seenByTwo = readOnTwo.record();
        ResultRows readOnOne = one->select(QStringLiteral("Alunos"), select, {number});
        QVERIFY(readOnOne.next());
        Rows::update(*one, QStringLiteral("Alunos"), {QStringLiteral("MATRICULA")}, readOnOne.record(), {{QStringLiteral("NOME"), QStringLiteral("BEATRIZ LIMA SOUZA")}});
        try {
            // Must throw DataError with the quoted message. Reaching QFAIL means the stale update
            // was accepted.
            Rows::update(*two, QStringLiteral("Alunos"), {QStringLiteral("MATRICULA")}, seenByTwo, {{QStringLiteral("NOME"), QStringLiteral("BIA")}});
            QFAIL("the stale change went through");
        } catch (const DataError& error) {
            QCOMPARE(error.messageText(), QStringLiteral("Registro já alocado"));
        }
        // Read back through the second station to show the refused update left the first station's
        // value in place.
        ResultRows stored = two->select(QStringLiteral("Alunos"), select, {number});
        QVERIFY(stored.next());
        QCOMPARE(stored.value(1).toString(), QStringLiteral("BEATRIZ LIMA SOUZA"));

        // A station that has its data-link files already is left alone.
        const auto before = snapshot(second);
        // join on a folder that already has data-link files exits with 2. The unchanged snapshot
        // shows no file in it was touched.
        const CliRun again = join(second, names.options());
        QCOMPARE(again.exitCode, 2);
        QVERIFY2(again.err.contains(QStringLiteral("já contém")), qPrintable(again.err));
        QCOMPARE(snapshot(second), before);
    }

    // Each refusal names the reason, leaves the server as it was and writes no file.
    void refusalsChangeNothing()
    {
        if (!haveServer())
            QSKIP(NoServer);
        ServerNames names;
        QTemporaryDir dir;
        // The first init fills the database, and the user count taken next is the baseline that
        // the refused second init must not change.
        QVERIFY(initServer(dir.filePath(QStringLiteral("primeira")), names.options()).exitCode == 0);
        auto own = names.connect(names.name);
        const qint64 users = count(*own, QStringLiteral("Usuarios"));

        const QString fresh = dir.filePath(QStringLiteral("nova"));
        const CliRun twice = initServer(fresh, names.options());
        QCOMPARE(twice.exitCode, 2);
        QVERIFY2(twice.err.contains(QStringLiteral("já tem tabelas do Kelvora")), qPrintable(twice.err));
        // Equal counts show the second init wrote nothing into the tables already there.
        QCOMPARE(count(*own, QStringLiteral("Usuarios")), users);

        // A second random name, created by hand with no tables, so join reaches the server but
        // finds no tables.
        ServerNames empty;
        administer(empty.server, QStringLiteral("CREATE DATABASE %1").arg(empty.name));
        const CliRun noTables = join(fresh, empty.options());
        QCOMPARE(noTables.exitCode, 2);
        QVERIFY2(noTables.err.contains(QStringLiteral("não tem as tabelas do Kelvora")), qPrintable(noTables.err));

        ServerNames missing;
        const CliRun noDatabase = join(fresh, missing.options());
        QCOMPARE(noDatabase.exitCode, 2);
        QVERIFY2(noDatabase.err.contains(QStringLiteral("não aceitou a conexão")), qPrintable(noDatabase.err));
        QVERIFY(!missing.exists(missing.name));

        // Port 1 of the loopback address is given as the server. The error text the test expects
        // is about the database name, which contains a semicolon and a space.
        const CliRun badName = initServer(fresh, {QStringLiteral("--server"), QStringLiteral("127.0.0.1:1"), QStringLiteral("--database"), QStringLiteral("x; drop"), QStringLiteral("--user"), QStringLiteral("u")});
        QCOMPARE(badName.exitCode, 2);
        QVERIFY2(badName.err.contains(QStringLiteral("nome do banco")), qPrintable(badName.err));
        // Leaving out --user gives exit code 1, apart from the 2 of the refusals above. The error
        // text names the missing option.
        const CliRun noUser = join(fresh, {QStringLiteral("--server"), QStringLiteral("127.0.0.1"), QStringLiteral("--database"), QStringLiteral("k")});
        QCOMPARE(noUser.exitCode, 1);
        QVERIFY2(noUser.err.contains(QStringLiteral("--user")), qPrintable(noUser.err));
        // None of the refused runs created the nova folder that several of them were pointed at.
        QVERIFY(!QFile::exists(fresh));
    }

    // A station joins a database an earlier version made, with the gym's own
    // companion databases named by their data-link files.
    void joinUpgradesAnOlderDatabaseAndUsesTheNamedCompanions()
    {
        if (!haveServer())
            QSKIP(NoServer);
        // The own database starts in the older layout built by createOldDatabase, and the Corvun
        // companion is installed. The Brandel database has no tables yet, so the first join below
        // must refuse.
        TestDatabase db(Postgres);
        createOldDatabase(db, OldSchema{});
        db.installCorvun();
        QTemporaryDir dir;
        const DataLink own = db.ownLink();
        // --brandel and --corvun point at the TestDatabase's own data-link files, so join uses
        // those companions instead of names derived from the own database.
        const QStringList options{QStringLiteral("--server"), own.dataSource, QStringLiteral("--database"), own.catalog, QStringLiteral("--user"), own.user,
                                                QStringLiteral("--brandel"), db.folder() + QStringLiteral("/Brandel.udl"), QStringLiteral("--corvun"), db.folder() + QStringLiteral("/Corvun.udl")};
        // The gym-management database must answer before a station is set up to need it.
        const CliRun noBrandel = join(dir.path(), options);
        QCOMPARE(noBrandel.exitCode, 2);
        QVERIFY2(noBrandel.err.contains(QStringLiteral("O banco de gestão (Brandel)")), qPrintable(noBrandel.err));
        // The refused join left the target folder without any file.
        QVERIFY(snapshot(dir.path()).isEmpty());

        Installer::createBrandelStandIn(*db.connect(Connection::Brandel));
        const CliRun joined = join(dir.path(), options);
        QVERIFY2(joined.exitCode == 0, qPrintable(joined.err));
        // The output reports the column the upgrade of the older database added to Moxcvar, with
        // the value it was given.
        QVERIFY2(joined.out.contains(QStringLiteral("Moxcvar: coluna FOLHA_ROSTO_IMP criada com o valor 0")), qPrintable(joined.out));
        QCOMPARE(DataLinkFile::read(dir.filePath(QStringLiteral("Brandel.udl"))), db.brandelLink());
        // The Corvun link written for the station equals the file it was named by, field for
        // field.
        QCOMPARE(DataLinkFile::read(dir.filePath(QStringLiteral("Corvun.udl"))), DataLinkFile::read(db.folder() + QStringLiteral("/Corvun.udl")));
        QCOMPARE(DataLinkFile::read(dir.filePath(QStringLiteral("Kelvora.udl"))).catalog, own.catalog);
    }

    void moveToServerKeepsEveryRow()
    {
        if (!haveServer())
            QSKIP(NoServer);
        ServerNames names;
        // A station folder whose Kelvora, Brandel and Corvun data are in embedded .db files. The
        // per-table counts in the output lines below come from the rows it holds.
        EmbeddedStation station;
        const QString userHash = station.hashOf(QStringLiteral("07"));
        const CliRun moved = moveToServer(station.folder(), names.options());
        QVERIFY2(moved.exitCode == 0, qPrintable(moved.err));
        // Each expected line is searched for in the output, which lists the rows checked per
        // database and table after the copy.
        for (const QString& table : {QStringLiteral("Kelvora Alunos: 3 registros conferidos"), QStringLiteral("Kelvora FotosAlunos: 3"),
                                     QStringLiteral("Kelvora Avaliacao: 2"), QStringLiteral("Kelvora Corporal: 3"), QStringLiteral("Kelvora Anamnese: 3"),
                                     QStringLiteral("Kelvora Usuarios: 2"), QStringLiteral("Brandel Caixa: 1"), QStringLiteral("Corvun TREINO: 1")})
            QVERIFY2(moved.out.contains(table), qPrintable(table + QStringLiteral(" not in ") + moved.out));

        // The embedded files stay, under the day's name; the station now names the server.
        const QString day = QDate::currentDate().toString(Qt::ISODate);
        for (const char* stem : {"Kelvora", "Brandel", "Corvun"}) {
            // Each embedded file is renamed to stem-movido-date.db rather than deleted, and its
            // data-link file now names the PostgreSQL provider.
            QVERIFY(!QFile::exists(station.folder() + QStringLiteral("/%1.db").arg(QLatin1String(stem))));
            QVERIFY(QFile::exists(station.folder() + QStringLiteral("/%1-movido-%2.db").arg(QLatin1String(stem), day)));
            QCOMPARE(DataLinkFile::read(station.folder() + QStringLiteral("/%1.udl").arg(QLatin1String(stem))).provider, DataLink::Provider::PostgreSQL);
        }
        // station.connect goes through the rewritten data-link file, so it now reaches the server
        // database named by names.
        auto own = station.connect();
        QCOMPARE(own->link().catalog, names.name);
        ResultRows photos = own->select(QStringLiteral("FotosAlunos"), QStringLiteral("SELECT MATRICULA, FOTO1 FROM FotosAlunos ORDER BY MATRICULA"));
        // Ordered by number, each student's photo must come back as the same bytes that
        // EmbeddedStation::photo gives.
        for (int student = 1; student <= EmbeddedStation::Students; ++student) {
            QVERIFY(photos.next());
            QCOMPARE(photos.value(0).toString(), EmbeddedStation::number(student));
            QCOMPARE(photos.value(1).toByteArray(), EmbeddedStation::photo(student));
        }
        QCOMPARE(station.hashOf(QStringLiteral("07")), userHash);
        ResultRows weights = own->select(QStringLiteral("Avaliacao"), QStringLiteral("SELECT ID, A_PESO, DATAEXAME FROM Avaliacao WHERE MATRICULA = ?"), {EmbeddedStation::number(2)});
        QVERIFY(weights.next());
        QCOMPARE(weights.value(0).toInt(), 2);
        // A weight with a long fraction checks that the double is carried across without being cut
        // to a few decimals.
        QCOMPARE(weights.value(1).toDouble(), 0.1 + 70 + 2 / 3.0);
        QCOMPARE(weights.value(2).toDate(), QDate(2021, 2, 12));
        // New rows continue after the identities that came along.
        Rows::insert(*own, QStringLiteral("Avaliacao"), {{QStringLiteral("MATRICULA"), EmbeddedStation::number(1)}, {QStringLiteral("DATAEXAME"), QDate(2026, 12, 10)}});
        ResultRows newest = own->select(QStringLiteral("Avaliacao"), QStringLiteral("SELECT MAX(ID) FROM Avaliacao"));
        QVERIFY(newest.next());
        QCOMPARE(newest.value(0).toInt(), 4);

        // Listing users with a password read from standard input after the move shows that the
        // users and their passwords still work on the server database.
        const CliRun users = cli({QStringLiteral("user"), QStringLiteral("list"), QStringLiteral("--dir"), station.folder()}, "SENHA1\n");
        QVERIFY2(users.exitCode == 0 && users.out.contains(QStringLiteral("JOÃO")), qPrintable(users.err + users.out));
    }

    void moveThatFailsLeavesTheStationAsItWas_data()
    {
        // fault picks the damage made to the station before the move. exitCode and message are
        // what move-to-server must answer, with 3 for a row failing during the copy and 2 for a
        // refusal before it.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("a row the server refuses") << "long name" << 3 << "Gravando na tabela ! Alunos";
        QTest::newRow("a date with a time of day") << "time of day" << 3 << "DATA_NASCIMENTO";
        QTest::newRow("a server database with the tables") << "taken" << 2 << "já tem tabelas do Kelvora";
        QTest::newRow("an older embedded database") << "older" << 2 << "kelvora-cli upgrade";
        QTest::newRow("a table the program does not know") << "unknown table" << 2 << "exatamente as tabelas";
    }
    void moveThatFailsLeavesTheStationAsItWas()
    {
        QFETCH(QString, fault);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        if (!haveServer())
            QSKIP(NoServer);
        ServerNames names;
        EmbeddedStation station;
        {
            auto own = station.connect();
            const QString number = EmbeddedStation::number(3);
            if (fault == QLatin1String("long name")) // SQLite keeps what the server's text(35) refuses
                own->execute(QStringLiteral("Alunos"), QStringLiteral("UPDATE Alunos SET NOME = ? WHERE MATRICULA = ?"), {QString(36, QLatin1Char('X')), number});
            // A time of day stored in a date column, which the move must refuse, naming the
            // column.
            if (fault == QLatin1String("time of day"))
                own->execute(QStringLiteral("Alunos"), QStringLiteral("UPDATE Alunos SET DATA_NASCIMENTO = ? WHERE MATRICULA = ?"), {QStringLiteral("1983-02-28T10:30:00"), number});
            // A plain value in SENHA is expected to make the station count as an older database,
            // and the message points to the upgrade command.
            if (fault == QLatin1String("older"))
                own->execute(QStringLiteral("Usuarios"), QStringLiteral("UPDATE Usuarios SET SENHA = ? WHERE CODIGO = ?"), {QStringLiteral("ABC123"), QStringLiteral("07")});
            // An extra table the program does not know, which makes the set of tables differ from
            // the expected one.
            if (fault == QLatin1String("unknown table"))
                own->execute(QStringLiteral("Notas"), QStringLiteral("CREATE TABLE Notas (TEXTO TEXT)"));
        }
        QTemporaryDir other;
        // taken: another station is first set up on the same server database, so the move finds
        // Kelvora tables already there.
        if (fault == QLatin1String("taken"))
            QVERIFY(initServer(other.filePath(QStringLiteral("estacao")), names.options()).exitCode == 0);
        const auto before = snapshot(station.folder());

        const CliRun moved = moveToServer(station.folder(), names.options());
        QCOMPARE(moved.exitCode, exitCode);
        QVERIFY2(moved.err.contains(message), qPrintable(moved.err));
        // The station folder is byte for byte as before, so no .db file was renamed and no
        // data-link file was rewritten.
        QCOMPARE(snapshot(station.folder()), before);
        // With taken, the existing database must still have no students. Otherwise none of the
        // three server databases may remain after the failed move.
        if (fault == QLatin1String("taken")) {
            auto own = names.connect(names.name);
            QCOMPARE(count(*own, QStringLiteral("Alunos")), 0);
        } else {
            for (const QString& suffix : {QString(), QStringLiteral("_brandel"), QStringLiteral("_corvun")})
                QVERIFY2(!names.exists(names.name + suffix), qPrintable(names.name + suffix));
        }
    }

    // A throwaway server that asks for passwords (the trusting test server cannot
    // refuse one) and speaks no TLS.
    void aServerThatRefusesTheStationChangesNothing()
    {
        // Skipped when the PostgreSQL server programs are not installed, independent of
        // KELVORA_TEST_PG.
        if (!PgCluster::available())
            QSKIP("no PostgreSQL server programs");
        // The cluster is built with the argument certa, the same text the final, accepted run
        // reads from its password file.
        PgCluster cluster(QStringLiteral("certa"));
        QVERIFY(cluster.start());
        // Declared after cluster, so its destructor drops the databases while the cluster is still
        // running.
        ServerNames names(cluster.address());
        QTemporaryDir dir;
        const QString wrong = writePasswordFile(dir, QStringLiteral("errada"));
        const QString folder = dir.filePath(QStringLiteral("estacao"));

        const CliRun refused = initServer(folder, names.options() << QStringLiteral("--password-file") << wrong);
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("não aceitou a conexão")), qPrintable(refused.err));
        // The refusal message must not echo the password that was read from the file.
        QVERIFY(!refused.err.contains(QStringLiteral("errada")));
        QVERIFY(!QFile::exists(folder));
        // Neither the station folder nor the database exists after the refused init.
        QVERIFY(!names.exists(names.name));

        EmbeddedStation station;
        const auto before = snapshot(station.folder());
        // A refused connection stops move-to-server before it touches the embedded station.
        const CliRun notMoved = moveToServer(station.folder(), names.options() << QStringLiteral("--password-file") << wrong);
        QCOMPARE(notMoved.exitCode, 2);
        QVERIFY2(notMoved.err.contains(QStringLiteral("não aceitou a conexão")), qPrintable(notMoved.err));
        QCOMPARE(snapshot(station.folder()), before);

        // Same path as wrong, so this overwrites the wrong password.
        const QString right = writePasswordFile(dir, QStringLiteral("certa"));
        // With the right password, requiring TLS from a server that has none must still refuse,
        // naming SSL, and leave no folder.
        const CliRun noTls = initServer(folder, names.options() << QStringLiteral("--password-file") << right << QStringLiteral("--ssl-mode") << QStringLiteral("require"));
        QCOMPARE(noTls.exitCode, 2);
        QVERIFY2(noTls.err.contains(QStringLiteral("SSL")), qPrintable(noTls.err));
        QVERIFY(!QFile::exists(folder));

        // Same options without --ssl-mode, which shows the two earlier refusals were caused by the
        // password and by the TLS requirement alone.
        const CliRun accepted = initServer(folder, names.options() << QStringLiteral("--password-file") << right);
        QVERIFY2(accepted.exitCode == 0, qPrintable(accepted.err));
    }
};

// Runs without a GUI application.
QTEST_GUILESS_MAIN(CliStations)
#include "tst_cli_stations.moc"
