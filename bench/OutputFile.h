#pragma once

// Where a benchmark writes the file it measures: the path named on its command line,
// or else a temporary folder removed when the benchmark ends, so that a run leaves
// nothing behind in the folder it was started from.
#include <QString>
#include <QTemporaryDir>

namespace kelvora::bench {

class OutputFile {
public:
    OutputFile(int argc, char* argv[], const QString& defaultName)
        : m_path(argc > 1 ? QString::fromLocal8Bit(argv[1]) : m_folder.filePath(defaultName))
    {
    }

    QString path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
};

} // namespace kelvora::bench
