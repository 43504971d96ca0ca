#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace kelvora {

// Files a user names for the program to read: a regular file only, never a device
// (/dev/zero has no end), a pipe or a folder, and of at most a size where the file's
// kind has one, so that no input can take more memory or time than it deserves.
namespace InputFile {

inline constexpr qint64 AnySize = -1;

// Why `path` cannot be read as such a file ("não é um arquivo comum", ...); nothing
// when it can.
std::optional<QString> problem(const QString& path, qint64 maxBytes = AnySize);

// Opens `file` for reading when its path names such a file; otherwise, or when it
// cannot be opened, nothing is open and the reason is returned.
std::optional<QString> open(QFile& file, qint64 maxBytes = AnySize);

// The whole file at `path`, of at most `maxBytes` (a bound is needed here); nothing,
// with the reason in `failure`, when it cannot be read so.
std::optional<QByteArray> read(const QString& path, qint64 maxBytes, QString* failure);

} // namespace InputFile
} // namespace kelvora
