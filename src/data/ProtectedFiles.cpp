#include "data/ProtectedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace kelvora::ProtectedFiles {

namespace {

constexpr QFile::Permissions OthersMayUse = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

void restrictNewFiles()
{
    ::umask(S_IRWXG | S_IRWXO);
}

bool makeFolder(const QString& path)
{
    return QDir().mkpath(path) && QFile::setPermissions(path, OwnerOnlyFolder);
}

bool restrictFile(const QString& path)
{
    return QFile::setPermissions(path, OwnerOnlyFile);
}

bool open(QFileDevice& file, QIODevice::OpenMode mode)
{
    // A QSaveFile gives its temporary file the permissions of the file it replaces.
    return file.open(mode) && file.setPermissions(OwnerOnlyFile);
}

Output::Output(const QString& path)
{
    const QFileInfo target(path);
    // A device is no file of the program's: its permissions are not the program's to
    // change, and renaming a file over it would take its place.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        m_file = std::make_unique<QFile>(path);
        if (!m_file->open(QIODevice::WriteOnly))
            noteFailure();
        return;
    }
    auto file = std::make_unique<QSaveFile>(path);
    const bool opened = open(*file);
    m_file = std::move(file);
    if (!opened)
        noteFailure();
}

// An unfinished QSaveFile removes what it wrote when it goes.
Output::~Output() = default;

void Output::noteFailure()
{
    m_failed = true;
    // A full disk shows as such only on some of the failed calls.
    if (m_file->error() == QFileDevice::ResourceError)
        m_diskFull = true;
    else if (m_reason.isEmpty() && m_file->errorString() != QFile().errorString())
        m_reason = m_file->errorString();
}

bool Output::append(const QByteArray& bytes)
{
    // A write that stops short is tried on: the next one fails and says why, and a
    // file that saw a failed write is never put in place.
    for (qsizetype done = 0; !m_failed && done < bytes.size();) {
        const qint64 written = m_file->write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            noteFailure();
        else
            done += written;
    }
    return !m_failed;
}

QString Output::finish()
{
    // A failed flush or close is a failed write: the last bytes never reached the file.
    // A QSaveFile that met a failed write removes what it wrote instead.
    if (m_file->isOpen()) {
        auto* save = qobject_cast<QSaveFile*>(m_file.get());
        if (save ? !save->commit() : !m_file->flush())
            noteFailure();
        if (!save)
            m_file->close();
    }
    if (!m_failed)
        return {};
    if (m_diskFull)
        return QStringLiteral("o disco está cheio");
    return m_reason.isEmpty() ? QStringLiteral("a gravação falhou") : m_reason;
}

QString write(const QString& path, const QByteArray& content)
{
    Output file(path);
    file.append(content);
    return file.finish();
}

bool isOpenToOthers(const QString& path)
{
    return QFile::permissions(path) & OthersMayUse;
}

} // namespace kelvora::ProtectedFiles
