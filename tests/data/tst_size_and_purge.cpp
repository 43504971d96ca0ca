/*
 * Exercises the database-size classification, the oldest-year purge of assessment rows with its
 * backup, single-assessment deletion and backup naming, on each backend that addBackendRows
 * supplies. Each test builds a fresh TestDatabase, installs the schema, seeds rows with
 * addAssessments and snapshots them with assessmentRows as sorted text lines. Comparisons after an
 * operation then reduce to list equality. init fixes the Clock at Moment before every test and
 * cleanup clears it, which keeps the backup file name equal to BackupName. Purge tests pass a
 * callback that records the year and inspects the backup folder at the moment the purge calls it.
 */
#include "data/AssessmentPurge.h"
#include "data/Backup.h"
#include "data/Connection.h"
#include "data/DatabaseSize.h"
#include "data/DataError.h"
#include "data/Rows.h"
#include "data/Schema.h"
#include "domain/Clock.h"
#include "support/OldDatabase.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <cmath>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Fixed clock value for every test; BackupName embeds it as year, month, day, hour, minute and
// second, so the two must change together.
const QDateTime Moment(QDate(2024, 5, 6), QTime(7, 8, 9));
const QString BackupName = QStringLiteral("Kelvora20240506070809.bak");

// Rows in every assessment table on both sides of the turn of 2022 to 2023.
void addAssessments(Connection& own)
{
    // Each student gets one date: two fall in 2022 and two in 2023, so the oldest year is 2022,
    // and the 31 December / 1 January pair checks that the purge splits rows exactly at the year
    // boundary.
    const QDate dates[] = {QDate(2022, 3, 10), QDate(2022, 12, 31), QDate(2023, 1, 1),
                           QDate(2023, 6, 15)};
    for (int i = 0; i < 4; ++i) {
        // Zero-pads to ten digits: i = 1 gives 0000000002, the same number as SecondStudent.
        const QString number = QStringLiteral("%1").arg(i + 1, 10, 10, QLatin1Char('0'));
        Rows::insert(own, QStringLiteral("Alunos"),
                     {{QStringLiteral("MATRICULA"), number},
                      {QStringLiteral("NOME"), QStringLiteral("ALUNO %1").arg(i + 1)}});
        // Each student gets one row per assessment table, all dated dates[i].
        for (const AssessmentTable& table : Schema::assessmentTables())
            Rows::insert(own, table.table,
                         {{QStringLiteral("MATRICULA"), number}, {table.dateColumn, dates[i]}});
    }
}

// "table number yyyy-MM-dd", one line per row of every assessment table.
QStringList assessmentRows(const Connection& connection)
{
    QStringList lines;
    for (const AssessmentTable& table : Schema::assessmentTables()) {
        ResultRows query = connection.select(
            table.table,
            QStringLiteral("SELECT MATRICULA, %1 FROM %2").arg(table.dateColumn, table.table));
        while (query.next())
            lines << QStringLiteral("%1 %2 %3")
                         .arg(table.table, query.value(0).toString(),
                              query.value(1).toDate().toString(Qt::ISODate));
    }
    // Sorting makes the snapshot independent of table order and row order, so before and after
    // lists compare directly; each line starts with the table name, so the lines group by table.
    lines.sort();
    return lines;
}

const QString SecondStudent = QStringLiteral("0000000002");

// Student 0000000002 already has 2022-12-31 rows from addAssessments; this adds a second row per
// assessment table dated 2023-06-15.
void addSecondAssessment(Connection& own)
{
    for (const AssessmentTable& table : Schema::assessmentTables())
        Rows::insert(own, table.table,
                     {{QStringLiteral("MATRICULA"), SecondStudent},
                      {table.dateColumn, QDate(2023, 6, 15)}});
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so any extra dot-file in the backup folder still breaks an
    // exact listing comparison.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool ownerOnly(const QString& path)
{
    // Any group or other bit makes the check fail; the owner bits are not inspected.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return !(QFileInfo(path).permissions() & others);
}

// The assessment rows of the database that the backup file restores to: SQLite opens
// the copy itself; PostgreSQL restores it into a fresh database on the test server.
QStringList restoredRows(const TestDatabase& db, const QString& file)
{
    // The SQLite backup is a database file in its own right, so it is opened directly as a
    // separate connection.
    if (db.backend() == Sqlite) {
        Connection copy(QStringLiteral("restored"), {DataLink::Provider::SQLite, file, {}, {}, {}},
                        db.folder());
        copy.open();
        return assessmentRows(copy);
    }
    // A second TestDatabase supplies an empty PostgreSQL target; --no-owner skips ownership
    // commands, so the restoring user need not match the one that made the dump.
    TestDatabase fresh(Postgres);
    const DataLink target = fresh.ownLink();
    QProcess restore;
    restore.start(QStringLiteral("pg_restore"),
                  {QStringLiteral("--no-owner"), QStringLiteral("--host=") + target.host(),
                   QStringLiteral("--port=") + QString::number(target.port()),
                   QStringLiteral("--username=") + target.user,
                   QStringLiteral("--dbname=") + target.catalog, file});
    // A timeout after two minutes or a non-zero exit only logs stderr; the test fails when the
    // restored rows are compared with the snapshot.
    if (!restore.waitForFinished(120000) || restore.exitCode() != 0)
        qWarning("pg_restore: %s", restore.readAllStandardError().constData());
    return assessmentRows(*fresh.connect());
}

} // namespace

class SizeAndPurge : public QObject {
    Q_OBJECT
private slots:
    // Pinning the clock keeps backup names and purge years independent of when the tests run;
    // cleanup resets it with an empty QDateTime.
    void init() { Clock::setFixed(Moment); }
    void cleanup() { Clock::setFixed({}); }

    void classifiesAtTheLimits_data()
    {
        QTest::addColumn<int>("mb");
        QTest::addColumn<int>("state");
        // With the default limits (empty second argument), near begins at 1750 inclusive, while
        // over begins only above 1800, so 1800 is still NearLimit.
        QTest::newRow("1749") << 1749 << int(SizeState::Fine);
        QTest::newRow("1750") << 1750 << int(SizeState::NearLimit);
        QTest::newRow("1800") << 1800 << int(SizeState::NearLimit);
        QTest::newRow("1801") << 1801 << int(SizeState::OverLimit);
    }
    void classifiesAtTheLimits()
    {
        QFETCH(int, mb);
        QFETCH(int, state);
        QCOMPARE(int(classifySize(mb, {})), state);
    }

    void measuredSizeMeetsInjectedLimits_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("nearOffset");
        QTest::addColumn<int>("overOffset");
        QTest::addColumn<int>("state");
        // Limits are set relative to the measured size: with mb = 5, offsets 1/2 give limits 6 and
        // 7 (Fine), 0/1 give 5 and 6 (NearLimit when equal to near), -1/0 give 4 and 5 (still
        // NearLimit when equal to over), -2/-1 give 3 and 4 (OverLimit).
        for (const QString& backend : backends()) {
            const QByteArray name = backend.toLatin1();
            QTest::addRow("%s, below near", name.constData())
                << backend << 1 << 2 << int(SizeState::Fine);
            QTest::addRow("%s, at near", name.constData())
                << backend << 0 << 1 << int(SizeState::NearLimit);
            QTest::addRow("%s, at over", name.constData())
                << backend << -1 << 0 << int(SizeState::NearLimit);
            QTest::addRow("%s, above over", name.constData())
                << backend << -2 << -1 << int(SizeState::OverLimit);
        }
    }
    void measuredSizeMeetsInjectedLimits()
    {
        QFETCH(QString, backend);
        QFETCH(int, nearOffset);
        QFETCH(int, overOffset);
        QFETCH(int, state);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        const int mb = databaseSizeMb(*own);
        // databaseSizeMb must round the dialect's fractional figure down, so 12.9 MB gives 12.
        QCOMPARE(mb, int(std::floor(own->dialect().databaseSizeMb(own->database()))));
        QCOMPARE(int(classifySize(mb, {mb + nearOffset, mb + overOffset})), state);
    }

    void purgesTheOldestYearAfterABackup_data() { addBackendRows(); }
    void purgesTheOldestYearAfterABackup()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        addAssessments(*own);
        const QStringList before = assessmentRows(*own);
        const QString backupFolder = Backup::folderOf(db.folder());

        QList<int> started;
        bool backupBeforeStart = false;
        // The callback runs when the purge reports starting a year; the backup folder must not
        // exist yet at that point, so the backup is written after the callback.
        const PurgeOutcome outcome = purgeOldestYear(*own, db.folder(), [&](int year) {
            started << year;
            backupBeforeStart = QFileInfo::exists(backupFolder);
        });
        QCOMPARE(outcome.kind, PurgeOutcome::Done);
        QCOMPARE(outcome.year, 2022);
        QCOMPARE(started, QList<int>{2022});
        QVERIFY(!backupBeforeStart);

        // Exactly the rows of 2022 are gone, from every table.
        QCOMPARE(assessmentRows(*own), before.filter(QStringLiteral(" 2023-")));
        // Two of the four seeded students fall in 2022, with one row in each table, which pins the
        // number of assessment tables at 13.
        QCOMPARE(before.filter(QStringLiteral(" 2022-")).size(), 2 * 13);

        // The backup was written first, is readable by its owner only, and holds
        // every row as it was.
        QCOMPARE(outcome.backupFile, QDir(backupFolder).filePath(BackupName));
        // Only one file is written, and its name comes from the fixed clock.
        QCOMPARE(filesIn(backupFolder), QStringList{BackupName});
        QVERIFY(ownerOnly(outcome.backupFile));
        QVERIFY(ownerOnly(backupFolder));
        // The backup holds the full pre-purge snapshot, including the 2022 rows that were then
        // deleted.
        QCOMPARE(restoredRows(db, outcome.backupFile), before);
    }

    void backupFolderThatCannotBeWrittenPurgesNothing_data() { addBackendRows(); }
    void backupFolderThatCannotBeWrittenPurgesNothing()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        addAssessments(*own);
        const QStringList before = assessmentRows(*own);
        // A file where the folder should be: even root cannot write into it.
        QFile blocker(Backup::folderOf(db.folder()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("não é uma pasta");
        blocker.close();

        // The year is still chosen and the callback still fires before the backup fails;
        // afterwards no row may be missing and the blocking file must still be a file.
        bool started = false;
        const PurgeOutcome outcome =
            purgeOldestYear(*own, db.folder(), [&](int) { started = true; });
        QCOMPARE(outcome.kind, PurgeOutcome::BackupFailed);
        QCOMPARE(outcome.year, 2022);
        QVERIFY(outcome.backupFile.isEmpty());
        QVERIFY(started);
        QCOMPARE(assessmentRows(*own), before);
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }

    void failedPurgeIsRolledBack_data() { addBackendRows(); }
    void failedPurgeIsRolledBack()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        addAssessments(*own);
        const QStringList before = assessmentRows(*own);
        // The last table of the purge refuses: every earlier deletion must come back.
        refuseDeletesOn(*own, Schema::assessmentTables().last().table);

        const PurgeOutcome outcome = purgeOldestYear(*own, db.folder(), [](int) {});
        // The backup written before the failing deletion is kept, even though every deletion is
        // rolled back.
        QCOMPARE(outcome.kind, PurgeOutcome::PurgeFailed);
        QCOMPARE(outcome.year, 2022);
        QVERIFY(QFileInfo(outcome.backupFile).isFile());
        QCOMPARE(assessmentRows(*own), before);
    }

    // Student 2 is assessed on 31/12/2022 (every table) and on 15/06/2023 (every table).
    void deletesOneAssessmentOnly_data() { addBackendRows(); }
    void deletesOneAssessmentOnly()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        addAssessments(*own);
        addSecondAssessment(*own);
        const QStringList before = assessmentRows(*own);

        // Only rows matching both student and date are deleted; the same student's 2023-06-15 rows
        // stay.
        deleteAssessment(*own, SecondStudent, QDate(2022, 12, 31));
        QStringList expected;
        for (const QString& line : before)
            if (!line.endsWith(SecondStudent + QStringLiteral(" 2022-12-31")))
                expected << line;
        // Confirms that the filter dropped exactly one line per assessment table, so the expected
        // list really differs from before.
        QCOMPARE(expected.size(), before.size() - Schema::assessmentTables().size());
        QCOMPARE(assessmentRows(*own), expected);
    }

    void failedDeletionDeletesNothing_data() { addBackendRows(); }
    void failedDeletionDeletesNothing()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        addAssessments(*own);
        addSecondAssessment(*own);
        const QStringList before = assessmentRows(*own);
        refuseDeletesOn(*own, Schema::assessmentTables().last().table);

        // The refusal on the last table must surface as WriteFailed and undo the deletions already
        // made on earlier tables.
        QVERIFY_THROWS_EXCEPTION(WriteFailed,
                                 deleteAssessment(*own, SecondStudent, QDate(2022, 12, 31)));
        QCOMPARE(assessmentRows(*own), before);
    }

    // Run on SQLite only: with no assessment rows the purge returns before calling back and before
    // creating the backup folder.
    void nothingToPurgeWithoutAssessments()
    {
        TestDatabase db(Sqlite);
        db.install();
        auto own = db.connect();
        bool started = false;
        const PurgeOutcome outcome =
            purgeOldestYear(*own, db.folder(), [&](int) { started = true; });
        QCOMPARE(outcome.kind, PurgeOutcome::NoAssessments);
        QVERIFY(!started);
        QVERIFY(!QFileInfo::exists(Backup::folderOf(db.folder())));
    }

    void backupsWithinOneSecondNeverOverwrite_data() { addBackendRows(); }
    void backupsWithinOneSecondNeverOverwrite()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        // writeVerified returns the path it wrote; the file's bytes are kept to prove that the
        // later attempt leaves them untouched.
        const QString first = Backup::writeVerified(*own, db.folder());
        const QByteArray written = [&] {
            QFile file(first);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(!written.isEmpty());

        // The added rows make a second backup's content differ, so any overwrite would show up in
        // the byte comparison.
        addAssessments(*own);
        try {
            Backup::writeVerified(*own, db.folder());
            QFAIL("a second backup in the same second was written");
        } catch (const BackupFailed& error) {
            QCOMPARE(error.messageText(), QStringLiteral("Erro ao fazer o Backup !"));
            // The error carries the clashing file name in its table field.
            QCOMPARE(error.table(), BackupName);
        }
        QCOMPARE(filesIn(Backup::folderOf(db.folder())), QStringList{BackupName});
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), written);
    }
};

QTEST_GUILESS_MAIN(SizeAndPurge)
#include "tst_size_and_purge.moc"
