#include "data/Restore.h"

#include "data/Backup.h"
#include "data/BackupFile.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/InputFile.h"
#include "data/ProtectedFiles.h"
#include "data/SchemaCheck.h"
#include "domain/Clock.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace kelvora::Restore {

namespace {

const QString Role = QStringLiteral("Restore");

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Refuses a file that holds less than this program's tables and columns.
void requireOwnSchema(const QStringList& missing, const QString& name)
{
    if (!missing.isEmpty())
        throw RestoreFailed(name, SchemaCheck::refusal(missing));
}

// The backup copied beside the database, where one rename can put it in place.
QString checkedSqliteCopy(const QString& file, const QString& databaseFile)
{
    const QString name = QFileInfo(file).fileName();
    BackupFile::Partial copy(
        BackupFile::reserveTemporary(QFileInfo(databaseFile).absolutePath(), name));
    BackupFile::copyContents(file, copy.path(), name);
    {
        Connection check(Role, {DataLink::Provider::SQLite, copy.path(), {}, {}, {}},
                         QFileInfo(copy.path()).absolutePath());
        try {
            check.open();
            if (!check.damage(Connection::Check::Thorough).isEmpty())
                throw RestoreFailed(name, QStringLiteral("o arquivo está danificado"));
            requireOwnSchema(SchemaCheck::missing(check), name);
        } catch (const RestoreFailed&) {
            throw;
        } catch (const DataError&) {
            throw RestoreFailed(name, QStringLiteral("o arquivo não é um backup do Kelvora"));
        }
    }
    if (!ProtectedFiles::restrictFile(copy.path()))
        throw RestoreFailed(name, QStringLiteral("o arquivo não pode ser preparado"));
    copy.keep();
    return copy.path();
}

QString safetyBackup(const DataLink& link, const QString& dataFolder)
{
    Connection own(Role, link, dataFolder);
    own.open();
    return Backup::writeVerified(own, dataFolder);
}

// Whether the embedded database is damaged: SQLite cannot open it, or its own check
// finds faults.
bool isDamaged(const DataLink& link, const QString& dataFolder)
{
    Connection own(Role, link, dataFolder);
    try {
        own.open();
        return !own.damage(Connection::Check::Thorough).isEmpty();
    } catch (const OpenFailed&) {
        return QFileInfo::exists(own.sqliteFile());
    }
}

// The damaged database moved whole into the Backup folder, under a name the
// retention never removes, readable by its owner only; its journal goes with it,
// since SQLite would otherwise play it back into the restored file.
QString keepDamagedAside(const QString& databaseFile, const QString& dataFolder,
                         const QString& name)
{
    const QString folder = Backup::folderOf(dataFolder);
    const QString aside =
        QDir(folder).filePath(QStringLiteral("Kelvora-danificado-%1.db")
                                  .arg(Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"))));
    const QString journal = QStringLiteral("-journal");
    if (!ProtectedFiles::makeFolder(folder) || QFileInfo::exists(aside) ||
        !renameOver(databaseFile, aside) || !ProtectedFiles::restrictFile(aside) ||
        (QFileInfo::exists(databaseFile + journal) &&
         !renameOver(databaseFile + journal, aside + journal)))
        throw RestoreFailed(name, QStringLiteral("o banco de dados danificado não pode ser "
                                                 "guardado em %1")
                                      .arg(folder));
    return aside;
}

Outcome restoreSqlite(const DataLink& link, const QString& dataFolder, const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    const QString databaseFile = Connection(Role, link, dataFolder).sqliteFile();
    BackupFile::Partial checked(checkedSqliteCopy(file, databaseFile));
    Outcome outcome;
    try {
        outcome.safetyCopy = safetyBackup(link, dataFolder);
    } catch (const DataError&) {
        // Restoring is the way back from a damaged database, which no backup can
        // copy whole: the file itself is the safety copy then.
        if (!isDamaged(link, dataFolder))
            throw;
        outcome.safetyCopy = keepDamagedAside(databaseFile, dataFolder, name);
        outcome.damagedKept = true;
    }
    // rename() replaces the old file in one step: a crash leaves one database or the
    // other, never half of each.
    if (!renameOver(checked.path(), databaseFile))
        throw RestoreFailed(name, QStringLiteral("o banco de dados não pode ser substituído"));
    checked.keep();
    return outcome;
}

Outcome restorePostgres(const DataLink& link, const QString& dataFolder, const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    BackupFile::checkPgArchive(file, link, name);
    Outcome outcome;
    outcome.safetyCopy = safetyBackup(link, dataFolder);
    // One transaction: a failure part of the way leaves every table as it was.
    BackupFile::runPgClient(QStringLiteral("pg_restore"),
                            {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                             QStringLiteral("--single-transaction"),
                             QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"),
                             QStringLiteral("--no-privileges"),
                             QStringLiteral("--dbname=") + link.catalog, file},
                            link, name);
    return outcome;
}

// A backup of an older version gets what the login would give it.
UpgradeResult upgraded(const DataLink& link, const QString& dataFolder)
{
    Connection own(Role, link, dataFolder);
    own.open();
    return SchemaUpgrade(own).run();
}

} // namespace

Outcome replaceWith(const DataLink& link, const QString& dataFolder, const QString& file)
{
    // A device would be copied without end.
    if (const std::optional<QString> problem = InputFile::problem(file))
        throw RestoreFailed(QFileInfo(file).fileName(), *problem);
    Outcome outcome;
    try {
        outcome = link.provider == DataLink::Provider::SQLite
                      ? restoreSqlite(link, dataFolder, file)
                      : restorePostgres(link, dataFolder, file);
    } catch (const RestoreFailed&) {
        throw;
    } catch (const DataError& error) {
        throw RestoreFailed(QFileInfo(file).fileName(), error.reason());
    }
    try {
        outcome.upgrade = upgraded(link, dataFolder);
    } catch (const DataError& error) {
        outcome.upgrade.failed = true;
        outcome.upgrade.failure = error.reason();
    }
    return outcome;
}

QStringList report(const Outcome& outcome)
{
    QStringList lines;
    if (outcome.damagedKept)
        lines << QStringLiteral("O banco de dados atual estava danificado e não pôde ser copiado "
                                "inteiro: o próprio arquivo foi guardado em %1.")
                     .arg(outcome.safetyCopy);
    else
        lines << QStringLiteral("Backup de segurança: ") + outcome.safetyCopy;
    lines += outcome.upgrade.changes;
    if (outcome.upgrade.failed)
        lines << QStringLiteral("A atualização do backup para esta versão parou e será tentada "
                                "de novo no próximo login: ") +
                     outcome.upgrade.failure;
    return lines;
}

} // namespace kelvora::Restore
