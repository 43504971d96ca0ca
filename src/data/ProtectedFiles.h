#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace kelvora {

// Students' records are health data: every file and folder the program writes is
// readable by its owner only. Every writer goes through here.
namespace ProtectedFiles {

inline constexpr QFile::Permissions OwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
inline constexpr QFile::Permissions OwnerOnlyFolder = OwnerOnlyFile | QFile::ExeOwner;

// From now on the process creates files and folders for their owner only: what is
// created behind the program's back (SQLite journals, pg_dump's output, temporary
// files) is never open to others, not even for an instant.
void restrictNewFiles();

// Makes `path` with its missing parents and leaves it to its owner only. False
// when either fails.
bool makeFolder(const QString& path);

// Leaves the existing file `path` to its owner only.
bool restrictFile(const QString& path);

// Opens `file` (a QFile or a QSaveFile) with `mode` and leaves it to its owner only
// before anything is written into it. False when either fails; errorString() says why.
bool open(QFileDevice& file, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// A file being written whole, piece after piece: readable by its owner only from the
// start, and in place only once every piece is written, flushed and closed; a file
// left unfinished never replaces the one it was to replace. A path that is no regular
// file (a device such as /dev/full, a pipe) is written in place, never replaced.
class Output {
public:
    explicit Output(const QString& path);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // False once a piece could not be written; the pieces after it are not tried.
    bool append(const QByteArray& bytes);
    // Ends the file. Returns the reason of the first failure ("o disco está cheio"),
    // or nothing when the whole file is in place.
    QString finish();

private:
    // Takes note of what the file says about a failure just met.
    void noteFailure();

    std::unique_ptr<QFileDevice> m_file;
    bool m_failed = false;
    bool m_diskFull = false;
    QString m_reason; // the first reason the file gave
};

// Writes `content` as the whole file `path` through an Output. Returns the reason of
// a failure, or nothing.
QString write(const QString& path, const QByteArray& content);

// Whether users other than the owner may use the file or folder at `path`.
bool isOpenToOthers(const QString& path);

} // namespace ProtectedFiles
} // namespace kelvora
