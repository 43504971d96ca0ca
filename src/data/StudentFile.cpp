#include "data/StudentFile.h"

#include "data/Connection.h"
#include "data/CsvRecords.h"
#include "data/ProtectedFiles.h"
#include "data/Schema.h"
#include "data/Students.h"
#include "domain/DateText.h"
#include "domain/students/StudentRules.h"

#include <QHash>

#include <algorithm>

namespace kelvora::StudentFile {

namespace {

using Record = CsvRecords::Record;

const QString Number = Students::Number;

// Rows checked against the database and stored together.
constexpr int Group = 500;

const Table& students()
{
    return Schema::ownTable(Students::Table);
}

// The problems of an import: the first ListedProblems in full, the rest counted.
class ProblemList {
public:
    void add(const Problem& problem)
    {
        if (m_listed.size() < ListedProblems)
            m_listed << problem;
        else
            ++m_unlisted;
    }
    bool isEmpty() const { return m_listed.isEmpty(); }

    void moveInto(Outcome& outcome)
    {
        std::stable_sort(m_listed.begin(), m_listed.end(),
                         [](const Problem& a, const Problem& b) { return a.line < b.line; });
        outcome.problems = std::move(m_listed);
        outcome.unlisted = m_unlisted;
    }

private:
    QVector<Problem> m_listed;
    int m_unlisted = 0;
};

// The columns the header names, or what is wrong with it.
struct Header {
    QVector<const Column*> columns;
    int fields = 0; // as many as every record must have
};

std::optional<Header> readHeader(CsvRecords& file, ProblemList& problems)
{
    const std::optional<Record> first = file.next();
    if (!first) {
        if (!file.fault())
            problems.add({1, {}, QStringLiteral("arquivo vazio")});
        return std::nullopt;
    }
    Header header;
    header.fields = int(first->fields.size());
    for (const QString& name : first->fields) {
        const Column* column = students().column(name.trimmed());
        if (!column)
            problems.add({1, name, QStringLiteral("não é uma coluna de Alunos")});
        else if (header.columns.contains(column))
            problems.add({1, name, QStringLiteral("coluna repetida")});
        header.columns << column;
    }
    if (!problems.isEmpty())
        return std::nullopt;
    if (!header.columns.contains(students().column(Number)))
        header.columns << students().column(Number);
    return header;
}

// The student of one record as the register would hold it, with the problems of its
// fields themselves.
struct Row {
    StudentRules::Student student;
    QVector<Problem> problems;
};

Row rowOf(const Record& record, const Header& header)
{
    Row row;
    if (!record.problem.isEmpty()) {
        row.problems << Problem{record.line, {}, record.problem};
        return row;
    }
    if (record.fields.size() != header.fields) {
        row.problems << Problem{
            record.line,
            {},
            QStringLiteral("%1 campos em vez de %2").arg(record.fields.size()).arg(header.fields)};
        return row;
    }
    for (int i = 0; i < header.columns.size(); ++i) {
        const Column& column = *header.columns.at(i);
        const QString value = record.fields.value(i);
        if (column.type == ColumnType::Date) {
            const DateEntry entry{!value.trimmed().isEmpty(), DateText::parse(value)};
            if (entry.filled && !entry.date.isValid())
                row.problems << Problem{record.line, column.name,
                                        QStringLiteral("data inválida (use dd/mm/aaaa)")};
            row.student.dates.insert(column.name, entry);
            continue;
        }
        // The register keeps text in capitals and e-mail addresses in small letters.
        const QString text =
            column.name == QLatin1String("EMAIL") ? value.toLower() : value.toUpper();
        if (text.size() > column.length)
            row.problems << Problem{record.line, column.name,
                                    QStringLiteral("mais de %1 caracteres").arg(column.length)};
        row.student.texts.insert(column.name, text);
    }
    return row;
}

ColumnValues valuesOf(const StudentRules::Student& student, const Header& header)
{
    ColumnValues values;
    for (const Column* column : header.columns) {
        if (column->type == ColumnType::Date) {
            const DateEntry entry = student.date(column->name);
            values.append({column->name, entry.filled ? QVariant(entry.date)
                                                      : QVariant(QMetaType::fromType<QDate>())});
        } else {
            values.append({column->name, student.text(column->name)});
        }
    }
    return values;
}

// The highest number the file gives, padded (in text order, as the register orders
// its numbers): the lines without one follow it and the highest one stored.
QString highestGiven(CsvRecords& file, const Header& header)
{
    QString highest;
    const int column = int(header.columns.indexOf(students().column(Number)));
    while (const std::optional<Record> record = file.next()) {
        const QString number = record->fields.value(column).trimmed();
        if (record->fields.size() == header.fields && StudentRules::isAcceptableNumber(number))
            highest = qMax(highest, StudentRules::paddedNumber(number));
    }
    return highest;
}

// The second reading: every line checked as the register's confirmation checks, its
// number against the lines before and the database, and while no line was refused
// the students stored a group at a time.
class Storing {
public:
    Storing(Connection& own, const Header& header, QString highest, ProblemList& problems)
        : m_own(own)
        , m_header(header)
        , m_highest(std::move(highest))
        , m_problems(problems)
    {
    }

    void take(const Record& record)
    {
        Row row = rowOf(record, m_header);
        if (row.problems.isEmpty())
            row.problems = confirmation(row.student, record.line);
        // One reason a line is enough to mend it.
        for (const Problem& problem : row.problems)
            m_problems.add(problem);
        if (!row.problems.isEmpty())
            return;
        m_group << Pending{record.line, row.student.text(Number), valuesOf(row.student, m_header)};
        if (m_group.size() == Group)
            storeGroup();
    }

    // Stores what is left; returns how many students were stored in all.
    int finish()
    {
        storeGroup();
        return m_stored;
    }

private:
    struct Pending {
        int line;
        QString number;
        ColumnValues values;
    };

    QVector<Problem> confirmation(StudentRules::Student& student, int line)
    {
        const bool given = !student.text(Number).trimmed().isEmpty();
        if (!given) {
            m_highest = StudentRules::nextNumber(m_highest);
            student.texts.insert(Number, m_highest);
        }
        if (const auto refusal = StudentRules::check(student))
            return {{line, refusal->column,
                     (refusal->text + QLatin1Char(' ') + refusal->detail).trimmed()}};
        const QString number = StudentRules::paddedNumber(student.text(Number).trimmed());
        student.texts.insert(Number, number);
        const qint32 value = number.toInt();
        if (m_lines.contains(value))
            return {{line, Number,
                     QStringLiteral("matrícula %1 repetida (linha %2)")
                         .arg(number)
                         .arg(m_lines.value(value))}};
        m_lines.insert(value, line);
        return {};
    }

    // The numbers stored already are refused; the others are stored while no line of
    // the file has been refused (every line is still checked, to tell them all).
    void storeGroup()
    {
        QStringList numbers;
        for (const Pending& pending : m_group)
            numbers << pending.number;
        const QStringList taken = Students::taken(m_own, numbers);
        QVector<ColumnValues> rows;
        for (const Pending& pending : m_group) {
            if (taken.contains(pending.number))
                m_problems.add({pending.line, Number,
                                QStringLiteral("matrícula %1 já cadastrada").arg(pending.number)});
            rows << pending.values;
        }
        m_group.clear();
        if (!m_problems.isEmpty())
            return;
        Students::includeInTransaction(m_own, rows);
        m_stored += int(rows.size());
    }

    Connection& m_own;
    const Header& m_header;
    QString m_highest;
    ProblemList& m_problems;
    QHash<qint32, int> m_lines; // number given -> the line that gave it
    QVector<Pending> m_group;
    int m_stored = 0;
};

// A field that holds a separator, a quote, a line break or blanks at either end is
// quoted, so that it is read back exactly.
QString quoted(const QString& value)
{
    static const QString special = QStringLiteral(";,\"\r\n");
    const bool plain =
        value.trimmed() == value &&
        std::none_of(value.begin(), value.end(), [](QChar c) { return special.contains(c); });
    if (plain)
        return value;
    return QLatin1Char('"') + QString(value).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

} // namespace

Outcome import(Connection& own, QIODevice& file)
{
    Outcome outcome;
    ProblemList problems;
    CsvRecords records(file);
    std::optional<Header> header = readHeader(records, problems);
    if (header) {
        const QString highest = qMax(Students::lastNumber(own), highestGiven(records, *header));
        records.rewind();
        readHeader(records, problems);
        Transaction transaction(own, Students::Table);
        Storing storing(own, *header, highest, problems);
        while (const std::optional<Record> record = records.next())
            storing.take(record.value());
        const int stored = storing.finish();
        if (problems.isEmpty() && !records.fault()) {
            transaction.commit();
            outcome.stored = stored;
        }
    }
    if (const std::optional<CsvRecords::Fault>& fault = records.fault())
        problems.add({fault->line, {}, fault->reason});
    problems.moveInto(outcome);
    return outcome;
}

int write(const Connection& own, ProtectedFiles::Output& file)
{
    const Table& table = students();
    if (!file.append((table.columnNames().join(QLatin1Char(';')) + QLatin1Char('\n')).toUtf8()))
        return 0;
    ResultRows rows = Students::inNumberOrder(own);
    int written = 0;
    while (rows.next()) {
        QStringList fields;
        for (const Column& column : table.columns)
            fields << (column.type == ColumnType::Date
                           ? DateText::format(rows.value(column.name).toDate())
                           : quoted(rows.value(column.name).toString()));
        if (!file.append((fields.join(QLatin1Char(';')) + QLatin1Char('\n')).toUtf8()))
            break;
        ++written;
    }
    return written;
}

} // namespace kelvora::StudentFile
