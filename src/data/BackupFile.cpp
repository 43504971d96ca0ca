#include "data/BackupFile.h"

#include "data/DataError.h"
#include "data/DataLink.h"
#include "data/SchemaCheck.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace kelvora::BackupFile {

Partial::~Partial()
{
    if (!m_kept)
        QFile::remove(m_path);
}

QString reserveTemporary(const QString& folder, const QString& name)
{
    QTemporaryFile file(QDir(folder).filePath(name + QStringLiteral(".XXXXXX")));
    file.setAutoRemove(false);
    if (!file.open())
        throw BackupFailed(name, QStringLiteral("a pasta %1 não pode ser gravada").arg(folder));
    return file.fileName();
}

void copyContents(const QString& source, const QString& target, const QString& name)
{
    QFile from(source);
    QFile to(target);
    if (!from.open(QIODevice::ReadOnly))
        throw BackupFailed(name, QStringLiteral("o arquivo %1 não pode ser lido").arg(source));
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw BackupFailed(name, QStringLiteral("o arquivo %1 não pode ser gravado").arg(target));
    QByteArray block;
    while (!(block = from.read(1 << 20)).isEmpty()) {
        if (to.write(block) != block.size())
            throw BackupFailed(name, QStringLiteral("não há espaço para %1").arg(target));
    }
    if (from.error() != QFileDevice::NoError || !to.flush() || ::fsync(to.handle()) != 0)
        throw BackupFailed(name, QStringLiteral("o arquivo %1 não pode ser gravado").arg(target));
    // Once on the disk the pages leave the cache: reading the copy back then reads
    // the medium, not the memory it was written from.
    ::posix_fadvise(to.handle(), 0, 0, POSIX_FADV_DONTNEED);
}

void syncToDisk(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0)
        throw BackupFailed(name, QStringLiteral("o arquivo %1 não pode ser gravado").arg(path));
}

namespace {

QString unquoted(const QString& identifier)
{
    return identifier.startsWith(QLatin1Char('"')) && identifier.endsWith(QLatin1Char('"'))
               ? identifier.mid(1, identifier.size() - 2)
               : identifier;
}

// Debian installs each major version's client programs in a folder of its own; the
// newest reads the archives of every older server and of itself. Elsewhere the
// programs stand on PATH.
QString findPgClient(const QString& program)
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return a.toDouble() > b.toDouble(); });
    for (const QString& version : found) {
        const QString path = QStandardPaths::findExecutable(
            program, {versions.filePath(version + QStringLiteral("/bin"))});
        if (!path.isEmpty())
            return path;
    }
    return QStandardPaths::findExecutable(program);
}

// The tables of a schema script of pg_restore (in lower case, without the schema)
// with their columns: each CREATE TABLE lists one column a line, the constraints
// following in statements of their own.
QHash<QString, QVector<ColumnInfo>> archiveTables(const QString& script)
{
    static const QRegularExpression createTable(
        QStringLiteral("^CREATE TABLE (?:[^\\s.]+\\.)?(\\S+) \\(\n(.*?)\n\\);$"),
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    QHash<QString, QVector<ColumnInfo>> tables;
    for (const QRegularExpressionMatch& table : createTable.globalMatch(script)) {
        QVector<ColumnInfo> columns;
        for (const QString& line : table.captured(2).split(QLatin1Char('\n')))
            columns.append({unquoted(line.trimmed().section(QLatin1Char(' '), 0, 0))});
        tables.insert(unquoted(table.captured(1)).toLower(), columns);
    }
    return tables;
}

} // namespace

QByteArray runPgClient(const QString& program, QStringList arguments, const DataLink& link,
                       const QString& name)
{
    const QString path = findPgClient(program);
    if (path.isEmpty())
        throw BackupFailed(name, QStringLiteral("%1 não está instalado").arg(program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!link.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), link.password);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("5"));
    if (!link.dataSource.isEmpty()) {
        arguments << QStringLiteral("--no-password") << QStringLiteral("--host=") + link.host()
                  << QStringLiteral("--port=") + QString::number(link.port());
        if (!link.user.isEmpty())
            arguments << QStringLiteral("--username=") + link.user;
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(path, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw BackupFailed(name,
                           program + QStringLiteral(": ") +
                               QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return process.readAllStandardOutput();
}

void checkPgArchive(const QString& file, const DataLink& link, const QString& name)
{
    // Only the file is read: no server is needed.
    DataLink noServer = link;
    noServer.dataSource.clear();
    const QString restore = QStringLiteral("pg_restore");
    // A sound archive of another database, or of part of this one, is no backup of
    // it: restoring it would leave a database the program cannot work with.
    const QHash<QString, QVector<ColumnInfo>> tables = archiveTables(QString::fromUtf8(
        runPgClient(restore, {QStringLiteral("--schema-only"), QStringLiteral("--file=-"), file},
                    noServer, name)));
    const QStringList missing = SchemaCheck::missing(
        [&tables](const QString& table) { return tables.value(table.toLower()); });
    if (!missing.isEmpty())
        throw BackupFailed(name, SchemaCheck::refusal(missing));
    // The table of contents stands at the start of the file: only reading every
    // table's data finds a truncated or damaged archive.
    runPgClient(restore, {QStringLiteral("--file=") + QStringLiteral("/dev/null"), file}, noServer,
                name);
}

} // namespace kelvora::BackupFile
