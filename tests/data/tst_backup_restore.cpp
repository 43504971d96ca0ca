/*
 * Exercises backup, restore, retention, the emptying of old assessment years and the reading of
 * the emptying year, on each backend the helpers provide. Helpers in the anonymous namespace give
 * one student per date a row in every assessment table, and flatten a database into sorted "table
 * number date" lines so two states compare as lists. Other helpers build damaged or altered backup
 * files, and Writer keeps a second thread inserting students while a backup is taken. Each test
 * fixes the clock, because backup and safety-copy names carry the current second, and the expected
 * names follow from those fixed moments one second apart.
 */
#include "data/AssessmentEmptying.h"
#include "data/Backup.h"
#include "data/BackupFile.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Restore.h"
#include "data/Rows.h"
#include "data/Schema.h"
#include "data/SchemaCheck.h"
#include "data/SchemaUpgrade.h"
#include "domain/Clock.h"
#include "domain/EmptyingYear.h"
#include "support/DamagedDatabase.h"
#include "support/OldDatabase.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace kelvora;
using namespace kelvora::test;

namespace {

const QDateTime Moment(QDate(2024, 5, 6), QTime(7, 8, 9));

// The group and other permission bits: a file kept to its owner gives an empty set when its
// permissions are ANDed with this.
const QFile::Permissions OpenToOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QString number(int n)
{
    // Pads with zeros to ten digits, so 1 becomes 0000000001.
    return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
}

// One student per date, with a row in every assessment table on that date.
void addAssessments(Connection& own, const QList<QDate>& dates)
{
    // Student i+1 gets dates[i] in each table's own date column, so each date belongs to exactly
    // one student's rows.
    for (int i = 0; i < dates.size(); ++i) {
        Rows::insert(own, QStringLiteral("Alunos"),
                     {{QStringLiteral("MATRICULA"), number(i + 1)},
                      {QStringLiteral("NOME"), QStringLiteral("ALUNO %1").arg(i + 1)}});
        for (const AssessmentTable& table : Schema::assessmentTables())
            Rows::insert(own, table.table,
                         {{QStringLiteral("MATRICULA"), number(i + 1)}, {table.dateColumn, dates.at(i)}});
    }
}

// "table number yyyy-MM-dd", one line per row of every assessment table, and the students.
QStringList rowsOf(const Connection& connection)
{
    QStringList lines;
    for (const AssessmentTable& table : Schema::assessmentTables()) {
        // Each table names its own date column; rows come back in any order, and the final sort
        // makes the list independent of query order.
        ResultRows query = connection.select(
            table.table, QStringLiteral("SELECT MATRICULA, %1 FROM %2").arg(table.dateColumn, table.table));
        while (query.next())
            lines << QStringLiteral("%1 %2 %3")
                         .arg(table.table, query.value(0).toString(), query.value(1).toDate().toString(Qt::ISODate));
    }
    ResultRows students = connection.select(QStringLiteral("Alunos"), QStringLiteral("SELECT MATRICULA FROM Alunos"));
    while (students.next())
        lines << QStringLiteral("Alunos ") + students.value(0).toString();
    lines.sort();
    return lines;
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a hidden file left behind would also make the
    // before-and-after comparisons fail.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    files.sort();
    return files;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array rather than an error, and the comparisons
    // then treat that as different content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A sound backup of the other database, which has students but no assessments.
QByteArray backupOfGymManagement(const TestDatabase& db)
{
    // For SQLite the database file itself is the backup content; for PostgreSQL a custom-format
    // pg_dump of the catalog is written to a scratch folder and read back.
    const DataLink link = db.brandelLink();
    if (link.provider == DataLink::Provider::SQLite)
        return readFile(QDir(db.folder()).filePath(link.dataSource));
    QTemporaryDir scratch;
    const QString dump = scratch.filePath(QStringLiteral("brandel.dump"));
    BackupFile::runPgClient(QStringLiteral("pg_dump"),
                            {QStringLiteral("--format=custom"), QStringLiteral("--file=") + dump,
                             QStringLiteral("--dbname=") + link.catalog},
                            link, QStringLiteral("brandel"));
    return readFile(dump);
}

// The backup `good` with `statements` run on it (SQLite: on a copy of the file;
// PostgreSQL: on a scratch database it is restored into, dumped again); with no
// `good`, on an empty database.
QByteArray alteredBackup(const TestDatabase& db, const QByteArray& good, const QStringList& statements)
{
    // The given backup bytes go into a scratch file; for SQLite that file is opened directly as
    // the database to alter.
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("copia"));
    writeFile(file, good);
    const QString server = qEnvironmentVariable("KELVORA_TEST_PG");
    // Putting the process id in the catalog name keeps concurrent test processes on one server
    // from using the same database.
    const QString catalog = QStringLiteral("kelvora_copia_%1").arg(QCoreApplication::applicationPid());
    const DataLink link = db.backend() == Sqlite ? DataLink{DataLink::Provider::SQLite, file, {}, {}, {}}
                                                 : serverLink(server, catalog);
    if (db.backend() == Postgres) {
        administer(server, QStringLiteral("CREATE DATABASE ") + catalog);
        // With an empty good, nothing is restored, which is how the only-Avaliacao case gets a
        // database holding that one table and nothing else.
        if (!good.isEmpty())
            BackupFile::runPgClient(QStringLiteral("pg_restore"),
                                    {QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + catalog, file},
                                    link, catalog);
    }
    {
        // The inner scope closes this connection before the file is read, or before pg_dump and
        // DROP DATABASE run; PostgreSQL refuses to drop a database that still has sessions.
        Connection copy(QStringLiteral("Copia"), link, scratch.path());
        copy.open(Connection::OpenMode::CreateFile);
        for (const QString& statement : statements)
            copy.execute({}, statement);
    }
    if (db.backend() == Postgres) {
        BackupFile::runPgClient(QStringLiteral("pg_dump"),
                                {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file,
                                 QStringLiteral("--dbname=") + catalog},
                                link, catalog);
        administer(server, QStringLiteral("DROP DATABASE ") + catalog);
    }
    return readFile(file);
}

// Inserts students numbered from 9000000001 up, each in its own transaction, on a
// connection of its own thread, until stopped: a busy station. It pauses between
// inserts as any station does; SQLite's locking would let a writer that never
// pauses keep a reader out until the busy timeout.
class Writer {
public:
    // The thread's lambda captures this, so the Writer must live until stop has joined the thread,
    // and the destructor calls stop for that reason.
    explicit Writer(const DataLink& link, const QString& folder)
    {
        m_thread.reset(QThread::create([this, link, folder] {
            Connection own(QStringLiteral("Writer"), link, folder);
            own.open();
            while (!m_stop) {
                Rows::insert(own, QStringLiteral("Alunos"),
                             {{QStringLiteral("MATRICULA"), QString::number(9000000001LL + m_written)},
                              {QStringLiteral("NOME"), QStringLiteral("ESCRITO")}});
                ++m_written;
                QThread::msleep(2);
            }
        }));
        m_thread->start();
    }
    ~Writer() { stop(); }
    int written() const { return m_written; }
    // Calling stop twice does no harm, because waiting on a thread that has finished returns at
    // once; the test calls it, and the destructor calls it again.
    void stop()
    {
        m_stop = true;
        m_thread->wait();
    }

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_written{0};
};

} // namespace

class BackupRestore : public QObject {
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(Moment); }
    void cleanup() { Clock::setFixed({}); }

    void backupTakenWhileWritingRestoresItsRows_data() { addBackendRows(); }
    void backupTakenWhileWritingRestoresItsRows()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        addAssessments(*own, {QDate(2019, 3, 1), QDate(2020, 7, 8)});
        const QStringList assessments = rowsOf(*own);

        Writer writer(db.ownLink(), db.folder());
        // Polls until at least five inserts have been made, so the backup starts while the writer
        // is busy.
        QTRY_VERIFY(writer.written() >= 5);
        const QString file = Backup::writeVerified(*own, db.folder());
        // Read only after writeVerified returns, so the count is an upper bound on the writer's
        // students the backup can hold.
        const int writtenAfterBackup = writer.written();
        writer.stop();
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("Kelvora20240506070809.bak"));

        // Change everything the backup holds, then put it back.
        own->execute(QStringLiteral("Alunos"), QStringLiteral("DELETE FROM Alunos"));
        own->execute(QStringLiteral("Corporal"), QStringLiteral("DELETE FROM Corporal"));
        own->close();
        // One second later, so the safety copy's name ends in 10 instead of the backup's 09.
        Clock::setFixed(Moment.addSecs(1));
        const QString safety = Restore::replaceWith(db.ownLink(), db.folder(), file).safetyCopy;
        QCOMPARE(QFileInfo(safety).fileName(), QStringLiteral("Kelvora20240506070810.bak"));

        own = db.connect();
        const QStringList restored = rowsOf(*own);
        // The backup is one moment of the database: the assessments as they were and
        // the writer's students up to some insert, with none missing before it.
        const QStringList written = restored.filter(QStringLiteral("Alunos 9"));
        // The backup holds at least the five students seen before it began and at most those
        // counted once it finished, numbered without gaps from 9000000001.
        QVERIFY(written.size() >= 5);
        QVERIFY(written.size() <= writtenAfterBackup);
        for (int i = 0; i < written.size(); ++i)
            QCOMPARE(written.at(i), QStringLiteral("Alunos %1").arg(9000000001LL + i));
        QStringList rest = restored;
        for (const QString& line : written)
            rest.removeOne(line);
        // Once the writer's lines are removed, the rest must equal the state from before the
        // writer started, so both deletes were undone.
        QCOMPARE(rest, assessments);

        // The safety backup holds the database as it was before the restore.
        own->close();
        Clock::setFixed(Moment.addSecs(2));
        // Restoring the safety copy brings back the state right after the deletes, which has no
        // Corporal rows.
        Restore::replaceWith(db.ownLink(), db.folder(), safety);
        own = db.connect();
        QCOMPARE(rowsOf(*own).filter(QStringLiteral("Corporal")), QStringList());
    }

    void refusesAFileThatIsNoBackup_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("damage");
        for (const QString& backend : backends())
            for (const char* damage : {"truncated", "corrupt", "empty", "foreign", "without Alunos",
                                       "only Avaliacao(x)"})
                QTest::addRow("%s, %s", qPrintable(backend), damage) << backend << QString::fromLatin1(damage);
    }
    void refusesAFileThatIsNoBackup()
    {
        QFETCH(QString, backend);
        QFETCH(QString, damage);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        addAssessments(*own, {QDate(2019, 3, 1)});
        const QStringList before = rowsOf(*own);
        const QByteArray good = readFile(Backup::writeVerified(*own, db.folder()));
        own->close();

        QByteArray bytes = good;
        // truncated keeps the first half; corrupt inverts bytes 0, 97, 194 and so on; foreign is a
        // sound backup of the other database; the next two are backups in a valid format with the
        // wrong contents; empty clears the bytes.
        if (damage == QLatin1String("truncated"))
            bytes.truncate(good.size() / 2);
        else if (damage == QLatin1String("corrupt"))
            for (qsizetype i = 0; i < bytes.size(); i += 97)
                bytes[i] = char(~bytes.at(i));
        else if (damage == QLatin1String("foreign"))
            bytes = backupOfGymManagement(db);
        else if (damage == QLatin1String("without Alunos"))
            bytes = alteredBackup(db, good, {QStringLiteral("DROP TABLE Alunos")});
        else if (damage == QLatin1String("only Avaliacao(x)"))
            bytes = alteredBackup(db, {}, {QStringLiteral("CREATE TABLE Avaliacao (x INTEGER)")});
        else
            bytes.clear();
        // The name is one that isBackupFileName accepts, so the name alone does not set the
        // damaged file apart.
        const QString file = QDir(db.folder()).filePath(QStringLiteral("Kelvora20240101000000.bak"));
        writeFile(file, bytes);
        const QStringList filesBefore = filesIn(db.folder());
        const QStringList backupsBefore = filesIn(Backup::folderOf(db.folder()));

        // The clock moves on, so any safety copy would get a new name and show up in the folder
        // comparisons below.
        Clock::setFixed(Moment.addSecs(1));
        try {
            Restore::replaceWith(db.ownLink(), db.folder(), file);
            QFAIL("a damaged backup was restored");
        } catch (const RestoreFailed& error) {
            QCOMPARE(error.messageText(), QStringLiteral("Erro ao fazer o Restore !"));
            QVERIFY(!error.reason().isEmpty());
        }
        // Checked before anything else: no safety backup, no leftover, the same rows.
        QCOMPARE(filesIn(Backup::folderOf(db.folder())), backupsBefore);
        QCOMPARE(filesIn(db.folder()), filesBefore);
        QCOMPARE(rowsOf(*db.connect()), before);
    }

    // A backup of an older version is taken, and brought to this one as the login would.
    void restoresABackupOfAnOlderVersion_data() { addBackendRows(); }
    void restoresABackupOfAnOlderVersion()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        createOldDatabase(db, {});
        auto own = db.connect();
        const QString old = Backup::writeVerified(*own, db.folder());
        // This upgrade must change something, which shows that the backup taken just before it
        // holds the older schema.
        QVERIFY(SchemaUpgrade(*own).run().changes.size() > 0);
        own->close();

        Clock::setFixed(Moment.addSecs(1));
        // The outcome reports the upgrade run on the restored database, so the FOLHA_ROSTO_IMP
        // column is created again and listed.
        const Restore::Outcome outcome = Restore::replaceWith(db.ownLink(), db.folder(), old);
        QVERIFY2(!outcome.upgrade.failed, qPrintable(outcome.upgrade.failure));
        QVERIFY(outcome.upgrade.changes.contains(QStringLiteral("Moxcvar: coluna FOLHA_ROSTO_IMP criada com o valor 0")));
        own = db.connect();
        // needed and missing together confirm that the restored database ends at the current
        // schema.
        QVERIFY(!SchemaUpgrade(*own).needed());
        QCOMPARE(SchemaCheck::missing(*own), QStringList());
    }

    // The file of a damaged database is no backup of it: none is written, and the
    // refusal names the file.
    void aDamagedDatabaseIsNotBackedUp()
    {
        TestDatabase db(Sqlite);
        db.install();
        damageOwnDatabase(db);
        auto own = db.connect();
        try {
            Backup::writeVerified(*own, db.folder());
            QFAIL("a damaged database was backed up");
        } catch (const BackupFailed& failed) {
            // The reason must begin with the damaged file's path as sqliteFile returns it.
            QVERIFY2(failed.reason().startsWith(QStringLiteral("o banco de dados %1 está danificado")
                                                    .arg(own->sqliteFile())),
                     qPrintable(failed.reason()));
        }
        // The backup folder stays empty: the refused backup leaves no partial file.
        QCOMPARE(filesIn(Backup::folderOf(db.folder())), QStringList());
    }

    // Restoring is the way back from a damaged database, which cannot be copied whole:
    // the damaged file itself is kept aside, its owner's only, and the backup goes in.
    void restoreKeepsADamagedDatabaseAside()
    {
        TestDatabase sound(Sqlite);
        sound.install();
        addAssessments(*sound.connect(), {QDate(2019, 3, 1)});
        const QStringList before = rowsOf(*sound.connect());
        // The backup comes from a separate sound database, because the damaged one cannot be
        // backed up.
        const QString good = Backup::writeVerified(*sound.connect(), sound.folder());
        TestDatabase db(Sqlite);
        db.install();
        damageOwnDatabase(db);
        const QByteArray damaged = readFile(db.connect()->sqliteFile());

        Clock::setFixed(Moment.addSecs(1));
        const Restore::Outcome outcome = Restore::replaceWith(db.ownLink(), db.folder(), good);
        QVERIFY(outcome.damagedKept);
        // The damaged file goes into the backup folder under a -danificado- name stamped one
        // second after Moment, matching the clock set above.
        QCOMPARE(outcome.safetyCopy,
                 QDir(Backup::folderOf(db.folder())).filePath(QStringLiteral("Kelvora-danificado-20240506070810.db")));
        QCOMPARE(readFile(outcome.safetyCopy), damaged);
        // None of the group or other bits are set, so only the owner has access to the kept file.
        QCOMPARE(QFile::permissions(outcome.safetyCopy) & OpenToOthers, QFile::Permissions());
        QVERIFY(Restore::report(outcome).first().contains(QStringLiteral("estava danificado")));
        auto own = db.connect();
        // The thorough check must return an empty string for the restored database.
        QCOMPARE(own->damage(Connection::Check::Thorough), QString());
        QCOMPARE(rowsOf(*own), before);
        // Kept aside, it is never taken for a backup.
        QVERIFY(!Backup::isBackupFileName(QFileInfo(outcome.safetyCopy).fileName()));
    }

    // By these rows, a backup name is Kelvora, fourteen digits, optionally a dash and a four-digit
    // year, then .bak, in any letter case; anything else is refused.
    void namesOfBackups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("backup");
        QTest::newRow("backup") << "Kelvora20210315143005.bak" << true;
        QTest::newRow("in capitals") << "KELVORA20210315143005.BAK" << true;
        QTest::newRow("emptying's backup") << "Kelvora20210315143005-2019.bak" << true;
        QTest::newRow("another name") << "Copia.bak" << false;
        QTest::newRow("suffix") << "Kelvora20210301000000_old.bak" << false;
        QTest::newRow("13 digits") << "Kelvora2021031514300.bak" << false;
        QTest::newRow("other extension") << "Kelvora20210315143005.db" << false;
        QTest::newRow("short year") << "Kelvora20210315143005-19.bak" << false;
    }
    void namesOfBackups()
    {
        QFETCH(QString, name);
        QFETCH(bool, backup);
        QCOMPARE(Backup::isBackupFileName(name), backup);
    }

    void retentionRemovesOnlyExpiredBackups_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("removed");
        // Today is 21/05/2024: backups of 06/05 or earlier are 15 days old.
        const QStringList newest{"Kelvora20240521080000.bak", "Kelvora20240520080000.bak", "Kelvora20240519080000.bak",
                                 "Kelvora20240518080000.bak", "Kelvora20240517080000.bak"};
        // The five newest always stay; of the older ones, 07/05 at 23:59:59 is within 14 days and
        // stays, while 06/05 and earlier go.
        QTest::newRow("15 days go, 14 stay")
            << newest + QStringList{"Kelvora20240507235959.bak", "Kelvora20240506000000.bak", "Kelvora20230101000000.bak"}
            << QStringList{"Kelvora20240506000000.bak", "Kelvora20230101000000.bak"};
        // Seven backups from over a year ago: the five newest stay, and only the two oldest go.
        QTest::newRow("the five newest stay, however old")
            << QStringList{"Kelvora20230107000000.bak", "Kelvora20230106000000.bak", "Kelvora20230105000000.bak",
                           "Kelvora20230104000000.bak", "Kelvora20230103000000.bak", "Kelvora20230102000000.bak",
                           "Kelvora20230101000000.bak"}
            << QStringList{"Kelvora20230102000000.bak", "Kelvora20230101000000.bak"};
        // Emptying backups with a year suffix, other names and other extensions are never removed,
        // however old.
        QTest::newRow("other files stay")
            << newest + QStringList{"Kelvora20230101000000-2020.bak", "Kelvora20230101000000_old.bak", "Copia.bak",
                                    "Kelvora20230101000000.bak.txt", "Kelvora.db"}
            << QStringList{};
        // A single old backup stays, because fewer than five exist.
        QTest::newRow("fewer than five") << QStringList{"Kelvora20200101000000.bak"} << QStringList{};
    }
    void retentionRemovesOnlyExpiredBackups()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, removed);
        QTemporaryDir folder;
        for (const QString& name : files)
            writeFile(folder.filePath(name), "x");
        // removeExpired returns the names it removed; both lists are sorted because their order is
        // not part of the check.
        QStringList gone = Backup::removeExpired(folder.path(), QDate(2024, 5, 21));
        gone.sort();
        removed.sort();
        QCOMPARE(gone, removed);
        QStringList left = files;
        for (const QString& name : removed)
            left.removeOne(name);
        left.sort();
        // The folder must then hold exactly the files that were not in removed.
        QCOMPARE(filesIn(folder.path()), left);
    }

    void copyIsVerifiedAndNeverOverwrites()
    {
        QTemporaryDir source;
        QTemporaryDir target;
        const QString backup = source.filePath(QStringLiteral("Kelvora20240506070809.bak"));
        // 3 << 20 bytes, which is 3 MiB, all set to 'k'.
        writeFile(backup, QByteArray(3 << 20, 'k'));

        const QString copy = Backup::copyVerified(backup, target.path());
        QCOMPARE(copy, target.filePath(QStringLiteral("Kelvora20240506070809.bak")));
        QCOMPARE(readFile(copy), readFile(backup));
        // 0x0077 is the group and other bits, the same mask as OpenToOthers.
        QCOMPARE(QFileInfo(copy).permissions() & 0x0077, QFile::Permissions());

        writeFile(backup, "outro conteúdo");
        // The target already holds a file of this name; copying different content must throw and
        // leave the first copy unchanged.
        QVERIFY_THROWS_EXCEPTION(BackupFailed, Backup::copyVerified(backup, target.path()));
        QCOMPARE(readFile(copy), QByteArray(3 << 20, 'k'));
        QCOMPARE(filesIn(target.path()), QStringList{QStringLiteral("Kelvora20240506070809.bak")});

        // A file where the folder should be: even root cannot copy into it.
        const QString notAFolder = target.filePath(QStringLiteral("pendrive"));
        writeFile(notAFolder, "arquivo");
        try {
            Backup::copyVerified(backup, notAFolder);
            QFAIL("copied into a file");
        } catch (const BackupFailed& error) {
            QVERIFY(error.reason().startsWith(QStringLiteral("Unidade inválida -> ")));
        }
    }

    void emptiesTheYearAndEveryEarlierOne_data() { addBackendRows(); }
    void emptiesTheYearAndEveryEarlierOne()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        // Four students: the two dated 2019 or earlier are emptied, and the two dated later stay.
        addAssessments(*own, {QDate(2017, 6, 1), QDate(2019, 12, 31), QDate(2020, 1, 1), QDate(2021, 2, 3)});
        // A long note on an emptied row fills pages that only the shrink gives back.
        own->execute(QStringLiteral("Anamnese"), QStringLiteral("UPDATE Anamnese SET A_HPP = ? WHERE MATRICULA = ?"),
                     {QString(200000, QLatin1Char('x')), number(1)});
        const QStringList before = rowsOf(*own);
        QTemporaryDir copyFolder;

        // Emptying 2019 writes a backup with -2019 in its name, copies it into copyFolder, and
        // removes the rows of 2019 and all earlier years.
        const EmptyingOutcome outcome = emptyAssessments(*own, db.folder(), 2019, copyFolder.path());
        QCOMPARE(outcome.kind, EmptyingOutcome::Done);
        QCOMPARE(QFileInfo(outcome.backupFile).fileName(), QStringLiteral("Kelvora20240506070809-2019.bak"));
        QCOMPARE(readFile(outcome.copy), readFile(outcome.backupFile));

        QStringList expected = before;
        expected.removeIf([](const QString& line) {
            return line.contains(QStringLiteral(" 2017-")) || line.contains(QStringLiteral(" 2019-"));
        });
        QCOMPARE(rowsOf(*own), expected);
        // Two emptied students, each with one row in each of thirteen assessment tables.
        QCOMPARE(before.size() - expected.size(), 2 * 13);
        if (backend == Sqlite) {
            // A free-list count of 0 shows that the SQLite file was shrunk after the deletes,
            // giving back the pages the long note used.
            ResultRows free = own->select({}, QStringLiteral("PRAGMA freelist_count"));
            QVERIFY(free.next());
            QCOMPARE(free.value(0).toInt(), 0);
        }

        // Never removed by the retention, and the restore takes it back.
        QVERIFY(Backup::removeExpired(Backup::folderOf(db.folder()), QDate(2030, 1, 1)).isEmpty());
        own->close();
        Clock::setFixed(Moment.addSecs(1));
        // Restoring the emptying backup brings every row back, the emptied years included.
        Restore::replaceWith(db.ownLink(), db.folder(), outcome.backupFile);
        QCOMPARE(rowsOf(*db.connect()), before);
    }

    void failedEmptyingDeletesNothing_data() { addBackendRows(); }
    void failedEmptyingDeletesNothing()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        addAssessments(*own, {QDate(2017, 6, 1), QDate(2019, 12, 31), QDate(2020, 1, 1)});
        const QStringList before = rowsOf(*own);
        // The last table refuses: the twelve deletions before it must come back.
        refuseDeletesOn(*own, Schema::assessmentTables().last().table);

        const EmptyingOutcome outcome = emptyAssessments(*own, db.folder(), 2019);
        QCOMPARE(outcome.kind, EmptyingOutcome::DeleteFailed);
        // The backup file exists even though the emptying failed, and the rows match the state
        // from before the call.
        QVERIFY(QFileInfo(outcome.backupFile).isFile());
        QCOMPARE(rowsOf(*own), before);
    }

    void yearOfTheEmptying_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year"); // 0: no year
        QTest::addColumn<bool>("allowed");
        // Today is in 2021.
        QTest::newRow("proposed") << "2019" << 2019 << true;
        QTest::newRow("last year") << "2020" << 2020 << false;
        QTest::newRow("this year") << "2021" << 2021 << false;
        QTest::newRow("next year") << "2022" << 2022 << false;
        // Short years are widened: 19 becomes 2019, 9 becomes 2009 and 80 becomes 1980.
        QTest::newRow("two digits") << "19" << 2019 << true;
        QTest::newRow("two digits, last century") << "80" << 1980 << true;
        QTest::newRow("one digit") << "9" << 2009 << true;
        QTest::newRow("blanks around") << " 18 " << 2018 << true;
        QTest::newRow("empty") << "" << 0 << false;
        // Text with anything but digits after trimming, or 0000, gives no year.
        QTest::newRow("slash") << "20/1" << 0 << false;
        QTest::newRow("zero") << "0000" << 0 << false;
    }
    void yearOfTheEmptying()
    {
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(bool, allowed);
        const QDate today(2021, 8, 9);
        QCOMPARE(EmptyingYear::proposed(today), 2019);
        const std::optional<int> read = EmptyingYear::read(text, today);
        QCOMPARE(read.value_or(0), year);
        // A row is allowed only when a year was read and mayBeEmptied accepts it for today.
        QCOMPARE(read && EmptyingYear::mayBeEmptied(*read, today), allowed);
    }
};

QTEST_GUILESS_MAIN(BackupRestore)
#include "tst_backup_restore.moc"
