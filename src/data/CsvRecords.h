#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace kelvora {

// The records of a CSV file in UTF-8, read from a device a line at a time, so that the
// memory used stays the same whatever the size of the file. Fields are separated by
// ";" or "," (whichever the first line holds more of); a field that begins with '"'
// is quoted: it may hold separators, line breaks and doubled quotes standing for one.
// A quote inside a field that does not begin with one is text like any other.
class CsvRecords {
public:
    // A record longer than this is no student's: the file is refused there.
    static constexpr qint64 MaxRecordBytes = 64 * 1024;

    struct Record {
        int line; // where the record begins; the first line is 1
        QStringList fields;
        QString problem; // why the record cannot be read as fields; empty when it can
    };

    // Why the file cannot be read on, and the line and column where that shows.
    struct Fault {
        int line;
        QString reason;
    };

    explicit CsvRecords(QIODevice& file);

    // The next record that is not a blank line; nothing at the end of the file, or
    // at a fault of the file itself (fault() then tells it).
    std::optional<Record> next();
    const std::optional<Fault>& fault() const { return m_fault; }

    // Back to the first record; the device must be seekable.
    void rewind();

private:
    // The next physical line, decoded, with its line break; nothing at the end or at
    // a fault.
    std::optional<QString> nextLine();
    void failAt(int line, const QString& reason);

    QIODevice& m_file;
    QChar m_separator = QLatin1Char(',');
    int m_line = 0; // the physical lines read so far
    std::optional<Fault> m_fault;
};

} // namespace kelvora
