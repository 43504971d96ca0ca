/*
 * Runs the command-line upgrade on prepared data folders and checks its exit code and both output
 * streams. Each test builds a folder with the TestDatabase support helpers and calls upgrade,
 * which passes that folder after --dir. A successful run prints one line per change and then, on a
 * second run, only the fixed nothing-to-do text. A failed step, or a folder that cannot be used,
 * ends with exit code 3 and the reason on the error stream.
 */
#include "data/Connection.h"
#include "support/CliRun.h"
#include "support/DamagedDatabase.h"
#include "support/OldDatabase.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The whole standard output expected from an upgrade that finds nothing to change, trailing
// newline included, so the second run can be compared exactly.
const QString NothingToDo =
    QStringLiteral("Nada a atualizar: o banco de dados já está na versão atual.\n");

CliRun upgrade(const QString& folder)
{
    return cli({QStringLiteral("upgrade"), QStringLiteral("--dir"), folder});
}

} // namespace

class CliUpgrade : public QObject {
    Q_OBJECT
private slots:
    void upgradesAnOldDatabaseOnce_data() { addBackendRows(); }
    void upgradesAnOldDatabaseOnce()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        createOldDatabase(db, {});

        const CliRun first = upgrade(db.folder());
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        // SkipEmptyParts drops the empty piece after the last newline, so the count is the number
        // of change lines.
        const QStringList lines = first.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 31);
        QVERIFY(lines.contains(
            QStringLiteral("Moxcvar: coluna IdSMTP_UseTLS criada com o valor utUseExplicitTLS")));
        QVERIFY(
            lines.contains(QStringLiteral("Moxcvar: coluna FOLHA_ROSTO_IMP criada com o valor 0")));
        QVERIFY(lines.contains(
            QStringLiteral("Usuarios: senha do usuário 01 guardada como hash Argon2id")));

        // A second run on the same folder shows that the first one left the schema current: it
        // must succeed and print only NothingToDo.
        const CliRun second = upgrade(db.folder());
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.out, NothingToDo);
    }

    void failedStepExitsWithItsReason()
    {
        TestDatabase db(Sqlite);
        createOldDatabase(db, {});
        // Makes the upgrade stop partway, at the step that writes this column, so the test can
        // check the exit code and the reason the run gives.
        refuseUpdatesOf(*db.connect(), QStringLiteral("Moxcvar"), QStringLiteral("VOZ_IMP"));

        const CliRun run = upgrade(db.folder());
        QCOMPARE(run.exitCode, 3);
        // What was done before the failing step stays done, and is told.
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 10);
        // The error text must say that the upgrade stopped and name the table of the failing
        // write.
        QVERIFY2(run.err.contains(QStringLiteral("A atualização parou")), qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("Gravando na tabela ! Moxcvar: ")));
    }

    void unusableDatabaseExits3_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("no data folder") << "/nao/existe"
                                        << "A pasta de dados não existe";
        QTest::newRow("no data-link file") << "EMPTY"
                                           << "Kelvora.udl";
        QTest::newRow("no database file") << "NO-DB"
                                          << "Abertura de tabela ! ADOConnectionKelvora";
        QTest::newRow("damaged database file") << "DAMAGED"
                                               << "Kelvora.db está danificado";
    }
    // Three data rows hold markers instead of paths, and each marker is replaced here by a folder
    // built for that case; the first row's path is used as given.
    void unusableDatabaseExits3()
    {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        // dir is declared outside the branches, so the EMPTY and NO-DB folders still exist when
        // upgrade runs.
        QTemporaryDir dir;
        TestDatabase damaged(Sqlite);
        if (folder == QLatin1String("DAMAGED")) {
            damaged.install();
            damageOwnDatabase(damaged);
            folder = damaged.folder();
        } else if (folder == QLatin1String("EMPTY")) {
            folder = dir.path();
        } else if (folder == QLatin1String("NO-DB")) {
            // The data-link file names a database file that is not there.
            TestDatabase db(Sqlite);
            db.writeDataLinks();
            QFile::copy(db.folder() + QStringLiteral("/Kelvora.udl"),
                        dir.filePath(QStringLiteral("Kelvora.udl")));
            folder = dir.path();
        }
        const CliRun run = upgrade(folder);
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // When the database cannot be opened at all, nothing is written to standard output.
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(CliUpgrade)
#include "tst_cli_upgrade.moc"
