/*
 * Checks that a path names an existing regular file within a size bound before the file is opened
 * or read. problem does the checks, open adds opening the QFile, and read adds a bounded read, so
 * each step builds on the one before.
 */
#include "data/InputFile.h"

#include <QFile>
#include <QFileInfo>

namespace kelvora::InputFile {

std::optional<QString> problem(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("o arquivo não existe");
    if (!info.isFile())
        return QStringLiteral("não é um arquivo comum");
    // AnySize turns the size check off.
    if (maxBytes != AnySize && info.size() > maxBytes)
        return QStringLiteral("o arquivo tem mais de %1 bytes").arg(maxBytes);
    return std::nullopt;
}

std::optional<QString> open(QFile& file, qint64 maxBytes)
{
    if (const std::optional<QString> found = problem(file.fileName(), maxBytes))
        return found;
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return std::nullopt;
}

std::optional<QByteArray> read(const QString& path, qint64 maxBytes, QString* failure)
{
    QFile file(path);
    // failure must point to a string; it is written only when nothing is returned.
    if (const std::optional<QString> found = open(file, maxBytes)) {
        *failure = *found;
        return std::nullopt;
    }
    // The file may have grown since it was measured: never more than the bound.
    QByteArray bytes = file.read(maxBytes + 1);
    // Reading one byte more than the bound shows growth after the check: with a bound of 4096, a
    // file grown to 5000 bytes gives 4097 and is refused.
    if (bytes.size() > maxBytes) {
        *failure = QStringLiteral("o arquivo tem mais de %1 bytes").arg(maxBytes);
        return std::nullopt;
    }
    return bytes;
}

} // namespace kelvora::InputFile
