#include "data/CsvRecords.h"

#include <QIODevice>

namespace kelvora {

namespace {

const QByteArray ByteOrderMark("\xEF\xBB\xBF");
const QChar Quote = QLatin1Char('"');

// The offset of the first byte of `bytes` that is not part of a valid UTF-8
// sequence (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a code point beyond U+10FFFF); -1 when there is none.
qsizetype firstInvalidByte(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const auto lead = uchar(bytes.at(i));
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > size)
            return i;
        char32_t point = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = uchar(bytes.at(i + k));
            if ((next & 0xC0) != 0x80)
                return i;
            point = (point << 6) | (next & 0x3F);
        }
        static const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < shortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

// Splits the lines of one record into its fields.
class RecordSplitter {
public:
    explicit RecordSplitter(QChar separator)
        : m_separator(separator)
    {
    }

    // Takes the next line of the record; true when a quoted field goes on after it.
    bool take(const QString& line)
    {
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (m_quoted && c == Quote && i + 1 < line.size() && line.at(i + 1) == Quote) {
                m_field += c; // a doubled quote stands for one
                ++i;
            } else if (m_quoted && c == Quote) {
                m_quoted = false;
                m_closed = true;
            } else if (m_quoted) {
                m_field += c;
            } else if (c == m_separator) {
                endField();
            } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                continue;
            } else if (m_closed) {
                // "AB"C: what was meant cannot be told, so nothing of it is guessed.
                m_problem = QStringLiteral("texto depois das aspas que fecham um campo");
            } else if (c == Quote && m_field.isEmpty()) {
                m_quoted = m_started = true;
            } else {
                m_field += c;
            }
        }
        return m_quoted;
    }

    void endUnclosed() { m_problem = QStringLiteral("aspas sem fechamento"); }

    // A line with nothing on it is no record.
    bool isBlank() const { return m_fields.isEmpty() && m_field.isEmpty() && !m_started; }

    QStringList fields()
    {
        endField();
        return m_fields;
    }
    QString problem() const { return m_problem; }

private:
    void endField()
    {
        m_fields << m_field;
        m_field.clear();
        m_closed = false;
        m_started = true;
    }

    QChar m_separator;
    QStringList m_fields;
    QString m_field;
    QString m_problem;
    bool m_quoted = false;  // inside a quoted field
    bool m_closed = false;  // after the closing quote of the field
    bool m_started = false; // a separator or a quote was met
};

} // namespace

CsvRecords::CsvRecords(QIODevice& file)
    : m_file(file)
{
    rewind();
}

void CsvRecords::rewind()
{
    m_file.seek(0);
    m_line = 0;
    m_fault.reset();
    // The header decides the separator.
    const QByteArray start = m_file.peek(MaxRecordBytes);
    const QByteArray header = start.left(start.indexOf('\n'));
    m_separator = header.count(';') > header.count(',') ? QLatin1Char(';') : QLatin1Char(',');
}

void CsvRecords::failAt(int line, const QString& reason)
{
    m_fault = Fault{line, reason};
}

std::optional<QString> CsvRecords::nextLine()
{
    if (m_fault || m_file.atEnd())
        return std::nullopt;
    QByteArray bytes = m_file.readLine(MaxRecordBytes + 1);
    ++m_line;
    if (bytes.isEmpty()) {
        failAt(m_line, QStringLiteral("o arquivo não pode ser lido: ") + m_file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > MaxRecordBytes) {
        failAt(m_line, QStringLiteral("a linha tem mais de %1 bytes").arg(MaxRecordBytes));
        return std::nullopt;
    }
    if (m_line == 1 && bytes.startsWith(ByteOrderMark))
        bytes.remove(0, ByteOrderMark.size());
    // A byte of another encoding would become a character nobody typed.
    const qsizetype invalid = firstInvalidByte(bytes);
    if (invalid >= 0) {
        const qsizetype column = QString::fromUtf8(bytes.left(invalid)).toUcs4().size() + 1;
        failAt(m_line, QStringLiteral("o arquivo não está em UTF-8 (caractere inválido na coluna "
                                      "%1); salve-o como UTF-8")
                           .arg(column));
        return std::nullopt;
    }
    return QString::fromUtf8(bytes);
}

std::optional<CsvRecords::Record> CsvRecords::next()
{
    for (std::optional<QString> line; (line = nextLine());) {
        const int first = m_line;
        RecordSplitter record(m_separator);
        for (qint64 length = line->size(); record.take(*line); length += line->size()) {
            // A quoted field goes on in the next line.
            line = nextLine();
            if (!line) {
                if (m_fault)
                    return std::nullopt;
                record.endUnclosed();
                break;
            }
            if (length + line->size() > MaxRecordBytes) {
                failAt(first, QStringLiteral("o registro tem mais de %1 caracteres (aspas sem "
                                             "fechamento?)")
                                  .arg(MaxRecordBytes));
                return std::nullopt;
            }
        }
        if (!record.isBlank())
            return Record{first, record.fields(), record.problem()};
    }
    return std::nullopt;
}

} // namespace kelvora
