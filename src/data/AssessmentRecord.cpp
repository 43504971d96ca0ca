/*
 * Reads one student's assessment in a single pass into an immutable Data shared by every copy of
 * the record. The accessors only look values up. read() first fetches the student from the
 * companion, then the rows of each assessment table for the exam day as the range [day, next day).
 * Only then does it require an Avaliacao row, after which it reads the settings, names,
 * activities, photo and both histories, each bounded by the next day. pagesWithData combines those
 * rows, the protocol markers and the histories to decide which report pages have data.
 */
#include "data/AssessmentRecord.h"

#include "data/AssessmentReads.h"
#include "data/Companion.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Schema.h"
#include "data/StoredDay.h"
#include "domain/Age.h"
#include "domain/Clock.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace kelvora {

namespace {

using reportpages::PageBox;
using Row = AssessmentRecord::Row;

const QString Exame = QStringLiteral("Exame");
const QString Corporal = QStringLiteral("Corporal");
const QString Muscular = QStringLiteral("Muscular");
const QString Avaliacao = QStringLiteral("Avaliacao");

// The comparisons chart at most this many assessments.
constexpr int HistoryLength = 6;

// The statement that reads the rows of one assessment table for a student and a
// day. The day is a range, [day, next day), so that a date kept with a time of day
// still belongs to its day.
QString assessmentRows(const AssessmentTable& table)
{
    // The inner join returns only findings whose POSTURAL exists in Postural. P.DESCRICAO comes
    // first, ahead of the Exame columns.
    if (table.table == Exame)
        return QStringLiteral("SELECT P.DESCRICAO, E.* FROM Exame E JOIN Postural P "
                              "ON P.POSTURAL = E.POSTURAL "
                              "WHERE E.MATRICULA = ? AND E.DATA >= ? AND E.DATA < ? "
                              "ORDER BY E.ORDEM");
    // Only tables dated by DATA are ordered, by TEMPO. Every other table gets no ORDER BY.
    const QString order =
        table.dateColumn == QLatin1String("DATA") ? QStringLiteral(" ORDER BY TEMPO") : QString();
    // The three placeholders take, in order, the registration, the exam day and the next day, as
    // read() binds them.
    return QStringLiteral("SELECT * FROM %1 WHERE MATRICULA = ? AND %2 >= ? AND %2 < ?%3")
        .arg(table.table, table.dateColumn, order);
}

bool marks(const QVariant& markers, bodycomp::Protocol protocol)
{
    // The letter at its own position, as the comparisons have always counted rows.
    const int position = int(protocol);
    const QString text = markers.toString();
    // The protocol's enum value is the index checked. Example: a protocol of value 2 is marked
    // only when the text has at least three characters and the third is its letter. A shorter text
    // never marks it.
    return position < text.size() && text.at(position) == bodycomp::protocolLetter(protocol);
}

} // namespace

// Held through a shared_ptr to const, so copying a record copies only the pointer and nothing
// changes after read().
struct AssessmentRecord::Data {
    QString registration;
    QDate examDate;
    Row student;
    QByteArray photo;
    reportpages::Settings settings;
    QHash<QString, QList<Row>> rows; // by assessment table
    QList<Row> bodyComposition;      // the student's rows up to the exam date, oldest first
    // The six newest perimetry rows, reversed by read() to oldest first.
    QList<Row> perimetryHistory;
    QHash<QString, QString> fullNames; // of the users, by code
    QVector<AssessmentRecord::Activity> activities;
};

AssessmentRecord AssessmentRecord::read(Connection& own, const Companion& companion,
                                        const QString& registration, const QDate& examDate)
{
    auto data = std::make_shared<Data>();
    data->registration = registration;
    data->examDate = examDate;

    // The student is checked before any own-table query, so an unknown registration throws without
    // reading the assessment tables.
    const std::optional<QSqlRecord> student = companion.student(registration);
    if (!student)
        throw NotFound(companion.studentTable(), QStringLiteral("no such student"));
    data->student = rowValuesOf(*student);

    const QDate nextDay = examDate.addDays(1);
    for (const AssessmentTable& table : Schema::assessmentTables()) {
        ResultRows query =
            own.select(table.table, assessmentRows(table), {registration, examDate, nextDay});
        // Each table gets an entry, empty when it has no rows that day.
        data->rows.insert(table.table, readRows(query));
    }
    // Only Avaliacao decides whether the assessment exists. Other test tables may be empty.
    if (data->rows.value(Avaliacao).isEmpty())
        throw NotFound(Exame, QStringLiteral("no assessment on that date"));

    const AssessmentReads reads(own, companion);
    data->settings = reads.settings();
    data->fullNames = reads.fullNames();
    // Columns are taken by position: the first is the code, the second the description.
    for (const QSqlRecord& activity : reads.activities())
        data->activities.append({activity.value(0).toString(), activity.value(1).toString()});
    data->photo = companion.photo(registration);

    // Histories end at the exam date: a report of an older assessment compares it
    // with what came before it, never with later assessments.
    ResultRows bodyComposition =
        own.select(Corporal,
                   QStringLiteral("SELECT * FROM Corporal WHERE MATRICULA = ? AND DATAEXAME < ? "
                                  "ORDER BY DATAEXAME"),
                   {registration, nextDay});
    // All of the student's rows up to the exam day are kept unfiltered. bodyCompositionHistory
    // filters by protocol and trims later.
    data->bodyComposition = readRows(bodyComposition);
    ResultRows perimetry =
        own.select(Muscular,
                   QStringLiteral("SELECT * FROM Muscular WHERE MATRICULA = ? AND DATAEXAME < ? "
                                  "ORDER BY DATAEXAME DESC LIMIT %1")
                       .arg(HistoryLength),
                   {registration, nextDay});
    data->perimetryHistory = readRows(perimetry);
    // DESC with LIMIT picks the newest six, and the reverse makes them oldest first. With eight
    // rows, the latest six remain, oldest of them first.
    std::reverse(data->perimetryHistory.begin(), data->perimetryHistory.end());

    AssessmentRecord record;
    record.m_data = std::move(data);
    return record;
}

QList<QDate> AssessmentRecord::examDates(Connection& own, const QString& registration)
{
    ResultRows query = own.select(
        Avaliacao,
        QStringLiteral("SELECT DATAEXAME FROM Avaliacao WHERE MATRICULA = ? ORDER BY DATAEXAME"),
        {registration});
    QList<QDate> dates;
    // Rows whose DATAEXAME storedDay cannot read are skipped. Two rows on the same day both
    // appear.
    for (const Row& row : readRows(query))
        if (const std::optional<QDate> day = storedDay(row.value(QStringLiteral("DATAEXAME"))))
            dates.append(*day);
    return dates;
}

QString AssessmentRecord::registration() const
{
    return m_data->registration;
}

QDate AssessmentRecord::examDate() const
{
    return m_data->examDate;
}

QString AssessmentRecord::title() const
{
    return QStringLiteral("Mt_") + m_data->registration + QLatin1Char('-') +
           m_data->examDate.toString(QStringLiteral("dd-MM-yyyy"));
}

QString AssessmentRecord::footer() const
{
    const reportpages::Settings& settings = m_data->settings;
    // With no settings row the footer is empty.
    if (settings.isEmpty())
        return {};
    // Only what the gym filled in: no dangling hyphen after a gym without an address.
    const auto joined = [](const QStringList& parts, const QString& separator) {
        QStringList filled;
        for (const QString& part : parts)
            if (!part.trimmed().isEmpty())
                filled << part.trimmed();
        return filled.join(separator);
    };
    const auto text = [&settings](const char* column) {
        return settings.value(QLatin1String(column)).toString();
    };
    // Parts are trimmed and blanks dropped. Example: ACADEMIA "Gym", ENDERACADEMIA blank,
    // COMPLEMENTO1 "Room 2" gives "Room 2" inside, then "Gym - Room 2". All blank gives an empty
    // string.
    return joined({text("ACADEMIA"),
                   joined({text("ENDERACADEMIA"), text("COMPLEMENTO1")}, QStringLiteral(" "))},
                  QStringLiteral(" - "));
}

QString AssessmentRecord::studentEmail() const
{
    return m_data->student.value(QStringLiteral("EMAIL")).toString();
}

const reportpages::Settings& AssessmentRecord::settings() const
{
    return m_data->settings;
}

std::optional<QString> AssessmentRecord::protocolMarkers() const
{
    // The first Corporal row of the exam day supplies the markers.
    if (const Row* bodyComposition = row(Corporal))
        return bodyComposition->value(QStringLiteral("G_TIPOPROTOCOLO")).toString();
    return std::nullopt;
}

reportpages::PageSet AssessmentRecord::pagesWithData() const
{
    const std::optional<QString> markers = protocolMarkers();
    reportpages::PageSet pages;
    for (const reportpages::PageBoxInfo& box : reportpages::pageBoxes()) {
        bool held = false;
        // A comparison stands after its page in the order, so its page is decided.
        if (box.box == PageBox::Cover || box.box == PageBox::Introduction)
            held = true;
        else if (box.comparisonOf && !pages.count(*box.comparisonOf))
            held = false;
        else if (box.box == PageBox::PerimetryComparison)
            held = !m_data->perimetryHistory.isEmpty();
        else if (box.comparisonOf)
            held = !bodyCompositionHistory(*box.protocol).isEmpty();
        else if (box.protocol)
            held = markers && markers->contains(bodycomp::protocolLetter(*box.protocol));
        else
            held = !rows(QLatin1String(assessment::info(*box.test).table)).isEmpty();
        if (held)
            pages.insert(box.box);
    }
    return pages;
}

const AssessmentRecord::Row& AssessmentRecord::student() const
{
    return m_data->student;
}

QString AssessmentRecord::ageText() const
{
    const std::optional<QDate> birth =
        storedDay(m_data->student.value(QStringLiteral("DATA_NASCIMENTO")));
    // An absent or unreadable birth date gives an empty text.
    return birth ? QString::number(ageInYears(*birth, Clock::today())) : QString();
}

QByteArray AssessmentRecord::photo() const
{
    return m_data->photo;
}

QByteArray AssessmentRecord::logo() const
{
    return m_data->settings.value(QStringLiteral("LOGOACADEMIA1")).toByteArray();
}

const QList<AssessmentRecord::Row>& AssessmentRecord::rows(const QString& table) const
{
    // Returning a reference needs an object that outlives the call, so unknown tables get this
    // static empty list.
    static const QList<Row> none;
    const auto found = m_data->rows.constFind(table);
    return found == m_data->rows.constEnd() ? none : *found;
}

const AssessmentRecord::Row* AssessmentRecord::row(const QString& table) const
{
    const QList<Row>& found = rows(table);
    // The pointer refers into Data and stays valid while any copy of this record holds it.
    return found.isEmpty() ? nullptr : &found.first();
}

QList<AssessmentRecord::Row>
AssessmentRecord::bodyCompositionHistory(bodycomp::Protocol protocol) const
{
    QList<Row> history;
    for (const Row& row : m_data->bodyComposition)
        if (marks(row.value(QStringLiteral("G_TIPOPROTOCOLO")), protocol))
            history.append(row);
    // Keeps the last six matching rows. With nine, mid(3) drops the three oldest. With four,
    // mid(0) keeps all.
    return history.mid(std::max(0, int(history.size()) - HistoryLength));
}

QString AssessmentRecord::userFullName(const QString& code) const
{
    // An unknown code gives an empty string through QHash::value.
    return m_data->fullNames.value(code);
}

const QVector<AssessmentRecord::Activity>& AssessmentRecord::activities() const
{
    return m_data->activities;
}

const QList<AssessmentRecord::Row>& AssessmentRecord::perimetryHistory() const
{
    return m_data->perimetryHistory;
}

} // namespace kelvora
