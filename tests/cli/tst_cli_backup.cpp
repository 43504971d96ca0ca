/*
 * Runs the command-line program's backup, restore and empty commands against a scratch
 * TestDatabase and checks both what they print and what they leave behind on disk and in the
 * tables. `students` and `addStudent` read and seed the Alunos and Avaliacao tables through a new
 * connection each time, so the checks see what the separate process wrote. The backup test feeds
 * the copy path it prints straight into restore. The refusal tests build bad inputs: a wrong file
 * name, a folder claimed through SingleInstance, and a truncated file. They then confirm the data
 * was not touched. The empty tests derive their years from Clock's current date.
 */
#include "data/Backup.h"
#include "data/Connection.h"
#include "data/Rows.h"
#include "data/SingleInstance.h"
#include "domain/Clock.h"
#include "support/CliRun.h"
#include "support/DamagedDatabase.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Returns -1 when the count query yields no row, so a failed read can never pass for an empty
// table.
int students(const TestDatabase& db)
{
    ResultRows query = db.connect()->select(QStringLiteral("Alunos"), QStringLiteral("SELECT COUNT(*) FROM Alunos"));
    return query.next() ? query.value(0).toInt() : -1;
}

// The assessment row is tied to the student by MATRICULA, and `assessed` decides which year the
// empty command may clear.
void addStudent(const TestDatabase& db, const QDate& assessed)
{
    auto own = db.connect();
    Rows::insert(*own, QStringLiteral("Alunos"),
                 {{QStringLiteral("MATRICULA"), QStringLiteral("0000000001")}, {QStringLiteral("NOME"), QStringLiteral("ALUNO")}});
    Rows::insert(*own, QStringLiteral("Avaliacao"),
                 {{QStringLiteral("MATRICULA"), QStringLiteral("0000000001")}, {QStringLiteral("DATAEXAME"), assessed}});
}

} // namespace

class CliBackup : public QObject {
    Q_OBJECT
private slots:
    void backupCopyAndRestore_data() { addBackendRows(); }
    // Runs once for each backend row, so backup, copy and restore must work on every database
    // kind.
    void backupCopyAndRestore()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        addStudent(db, QDate(2020, 1, 1));
        QTemporaryDir copyFolder;

        const CliRun backup = cli({"backup", "--dir", db.folder(), "--copy-to", copyFolder.path()});
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.err));
        // Standard output gives the local backup's path on the first line and the copy's path on
        // the second.
        const QStringList paths = backup.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(paths.size(), 2);
        // The local backup must land in `Backup::folderOf` of the data folder, under a name Backup
        // recognises as its own.
        QCOMPARE(QFileInfo(paths.at(0)).absolutePath(), QFileInfo(Backup::folderOf(db.folder())).absoluteFilePath());
        QVERIFY(Backup::isBackupFileName(QFileInfo(paths.at(0)).fileName()));
        // The copy keeps the backup's file name under the `--copy-to` folder.
        QCOMPARE(paths.at(1), QDir(copyFolder.path()).filePath(QFileInfo(paths.at(0)).fileName()));

        // Both tables are emptied, so the count of 1 after restore can only come from the copy.
        db.connect()->execute(QStringLiteral("Avaliacao"), QStringLiteral("DELETE FROM Avaliacao"));
        db.connect()->execute(QStringLiteral("Alunos"), QStringLiteral("DELETE FROM Alunos"));
        QCOMPARE(students(db), 0);

        // Straight after the backup: the safety backup waits for the next second.
        const CliRun restore = cli({"restore", "--dir", db.folder(), paths.at(1)});
        QVERIFY2(restore.exitCode == 0, qPrintable(restore.err));
        QVERIFY(restore.out.contains(QStringLiteral("Restore realizado com sucesso !")));
        QCOMPARE(students(db), 1);
        // Two files: the backup made above plus the safety backup that restore takes of the
        // emptied database before replacing it.
        QCOMPARE(QDir(Backup::folderOf(db.folder())).entryList(QDir::Files).size(), 2);
    }

    void restoreIsRefused()
    {
        TestDatabase db(Sqlite);
        db.install();
        addStudent(db, QDate(2020, 1, 1));
        // writeVerified returns the path of a backup taken while the one assessment still exists;
        // the delete that follows is what a restore would undo.
        const QString backup = Backup::writeVerified(*db.connect(), db.folder());
        db.connect()->execute(QStringLiteral("Avaliacao"), QStringLiteral("DELETE FROM Avaliacao"));

        // Same contents as a valid backup, but a name Backup does not accept, so it is refused
        // with status 2 on the name alone.
        const QString copia = QDir(db.folder()).filePath(QStringLiteral("Copia.bak"));
        QVERIFY(QFile::copy(backup, copia));
        CliRun run = cli({"restore", "--dir", db.folder(), copia});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, QStringLiteral("Dado INCORRETO ! Extensão Inaválida\n"));

        {
            // The program holds the data folder.
            SingleInstance program(db.folder());
            // becomeFirst claims the data folder as a running program would; leaving the block
            // releases the claim before the next restore.
            QVERIFY(program.becomeFirst());
            run = cli({"restore", "--dir", db.folder(), backup});
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.err.contains(QStringLiteral("aberto")), qPrintable(run.err));
        }

        // The name has the backup form, so the name check passes and the failure must come from
        // the contents, which begin with SQLite's header text and then stop.
        const QString damaged = QDir(db.folder()).filePath(QStringLiteral("Kelvora20200101000000.bak"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3 e mais nada");
        file.close();
        run = cli({"restore", "--dir", db.folder(), damaged});
        // Unreadable contents end in status 3, while refused input ends in 2.
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.startsWith(QStringLiteral("Erro ao fazer o Restore !")), qPrintable(run.err));

        // Nothing of it touched the database.
        ResultRows query = db.connect()->select(QStringLiteral("Avaliacao"), QStringLiteral("SELECT COUNT(*) FROM Avaliacao"));
        // Still zero assessments, so none of the three refused restores brought back the backup's
        // row.
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }

    // A copy that fails says that the backup itself was kept, and where.
    void failedCopyTellsTheBackupWasKept()
    {
        TestDatabase db(Sqlite);
        db.install();
        // The `--copy-to` folder does not exist, so the copy step fails after the local backup is
        // written.
        const CliRun run = cli({"backup", "--dir", db.folder(), "--copy-to", db.folder() + "/nao/existe"});
        QCOMPARE(run.exitCode, 3);
        const QStringList kept = QDir(Backup::folderOf(db.folder())).entryList(QDir::Files);
        // Exactly one local backup survives the failed copy, and the message must end with its
        // full path.
        QCOMPARE(kept.size(), 1);
        QVERIFY2(run.err.endsWith(QStringLiteral("\nO backup foi mantido em %1\n")
                                      .arg(QDir(Backup::folderOf(db.folder())).filePath(kept.first()))),
                 qPrintable(run.err));
        // Message lines end in a bare newline, with no carriage return on any platform.
        QVERIFY(!run.err.contains(QLatin1Char('\r')));
    }

    // A damaged database, which no backup copies whole, is itself the safety copy.
    void restoreOverADamagedDatabase()
    {
        // A second, sound database supplies a valid backup from a separate folder.
        TestDatabase sound(Sqlite);
        sound.install();
        addStudent(sound, QDate(2020, 1, 1));
        const QString good = Backup::writeVerified(*sound.connect(), sound.folder());
        TestDatabase db(Sqlite);
        db.install();
        // With its own file damaged, db cannot be backed up whole, so restore must keep the
        // damaged file itself.
        damageOwnDatabase(db);

        const CliRun run = cli({"restore", "--dir", db.folder(), good});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Output opens with a note giving where the damaged file was kept, a name starting
        // Kelvora-danificado- under the backup folder, and closes with the success line.
        QVERIFY2(run.out.startsWith(QStringLiteral("O banco de dados atual estava danificado e não pôde ser "
                                                   "copiado inteiro: o próprio arquivo foi guardado em %1/Kelvora-danificado-")
                                        .arg(Backup::folderOf(db.folder()))),
                 qPrintable(run.out));
        QVERIFY(run.out.endsWith(QStringLiteral("Restore realizado com sucesso !\n")));
        // One student, restored from the sound database's backup.
        QCOMPARE(students(db), 1);
    }

    // Years are taken from today's date so the rows never go stale: the year two back may be
    // emptied, last year is refused, and "2O19" (with a letter O) is not a year at all.
    void emptyFollowsTheYearRule_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("assessmentsLeft");
        const int current = Clock::today().year();
        QTest::newRow("two years back") << QString::number(current - 2) << 0 << QString() << 0;
        QTest::newRow("last year") << QString::number(current - 1) << 2
                                   << "Dado INCORRETO ! Ano selecionado não pode ser esvaziado\n" << 1;
        QTest::newRow("not a year") << "2O19" << 2 << "Dado INCORRETO ! Ano\n" << 1;
    }
    void emptyFollowsTheYearRule()
    {
        QFETCH(QString, year);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QFETCH(int, assessmentsLeft);
        TestDatabase db(Sqlite);
        db.install();
        // The only assessment falls on 31 December two years back, the last day of the year the
        // first row empties.
        addStudent(db, QDate(Clock::today().year() - 2, 12, 31));

        const CliRun run = cli({"empty", "--dir", db.folder(), "--year", year});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err, err);
        ResultRows query = db.connect()->select(QStringLiteral("Avaliacao"), QStringLiteral("SELECT COUNT(*) FROM Avaliacao"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), assessmentsLeft);
        // Every row keeps the student; empty clears assessments only.
        QCOMPARE(students(db), 1);
        if (exitCode == 0) {
            const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 2);
            // Before emptying, the run writes a backup whose name ends in -year.bak and prints its
            // path, then prints the closing line.
            QVERIFY(lines.at(0).endsWith(QStringLiteral("-%1.bak").arg(year)));
            QVERIFY(QFileInfo(lines.at(0)).isFile());
            QCOMPARE(lines.at(1), QStringLiteral("Fim de Processo !"));
        } else {
            // A refused run does not even create the backup folder.
            QVERIFY(!QFileInfo::exists(Backup::folderOf(db.folder())));
        }
    }
};

QTEST_GUILESS_MAIN(CliBackup)
#include "tst_cli_backup.moc"
