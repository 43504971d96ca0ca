/*
 * Checks AssessmentRecord::read, which gathers one student's assessment on one date from the own
 * connection together with a Companion made from the settings. The Reading helper holds the
 * fixture, a second connection and the Companion, and every test reads through it. The clock is
 * fixed for each test, and the tests then check the title, footer, student, the rows of each
 * table, the comparison histories up to the chosen date, the report pages that have data, and the
 * NotFound errors for an unknown student or date.
 */
#include "data/AssessmentRecord.h"
#include "data/Companion.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "domain/Clock.h"
#include "domain/YesNo.h"
#include "support/AssessmentFixture.h"

#include <QTest>

using namespace kelvora;
using namespace kelvora::test;
using reportpages::PageBox;

namespace {

struct Reading {
    // Members are initialised in declaration order: fixture first, then brandel from its database,
    // then companion from both, so reordering the fields would use them before they exist.
    explicit Reading(const QString& backend)
        : fixture(backend)
        , brandel(fixture.db.connect(Connection::Brandel))
        , companion(Companion::fromSettings(*fixture.own, *brandel, Nao))
    {
    }
    AssessmentRecord read(const QString& number, const QDate& date)
    {
        return AssessmentRecord::read(*fixture.own, companion, number, date);
    }

    AssessmentFixture fixture;
    std::unique_ptr<Connection> brandel;
    Companion companion;
};

// Maps rows to their DATAEXAME dates as ISO text, keeping row order, so histories compare as plain
// string lists.
QStringList dates(const QList<AssessmentRecord::Row>& rows)
{
    QStringList dates;
    for (const AssessmentRecord::Row& row : rows)
        dates << row.value(QStringLiteral("DATAEXAME")).toDate().toString(Qt::ISODate);
    return dates;
}

} // namespace

class AssessmentRecordTest : public QObject {
    Q_OBJECT
private slots:
    // A fixed clock keeps date-dependent values such as ageText the same on whatever day the test
    // runs; cleanup clears it again.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 0))); }
    void cleanup() { Clock::setFixed({}); }

    // The rows of the chosen date only, the student, the settings and what is
    // built from them.
    void readsOneAssessment_data() { addBackendRows(); }
    void readsOneAssessment()
    {
        QFETCH(QString, backend);
        Reading reading(backend);
        const AssessmentRecord record =
            reading.read(AssessmentFixture::Number, AssessmentFixture::Second);

        QCOMPARE(record.title(), QStringLiteral("Mt_0000001234-10-09-2020"));
        QCOMPARE(record.footer(), QStringLiteral("ACADEMIA TESTE - RUA DAS FLORES, 10 CENTRO"));
        QCOMPARE(record.student().value(QStringLiteral("NOME")).toString(),
                 AssessmentFixture::Name);
        QCOMPARE(record.studentEmail(), QStringLiteral("ana@example.com"));
        QCOMPARE(record.ageText(), QStringLiteral("36"));
        QVERIFY(!record.photo().isEmpty());
        QVERIFY(!record.logo().isEmpty());
        QCOMPARE(record.settings().value(QStringLiteral("MEMOINTRODUCAO")).toString(),
                 AssessmentFixture::Introduction);
        QCOMPARE(record.protocolMarkers(), std::optional<QString>(QStringLiteral("37IXXXXXXX")));
        // row returns a pointer that is null when the record has no row of that table on the date,
        // as the Anamnese check shows.
        const AssessmentRecord::Row* bodyComposition = record.row(QStringLiteral("Corporal"));
        QVERIFY(bodyComposition);
        QCOMPARE(bodyComposition->value(QStringLiteral("G_PESO")).toDouble(), 70.25);
        QVERIFY(record.row(QStringLiteral("Muscular")));
        QVERIFY(!record.row(QStringLiteral("Anamnese")));
    }

    // The footer joins only what the gym filled in.
    void footerJoinsWhatExists_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("complement");
        QTest::addColumn<QString>("footer");
        QTest::newRow("both") << "RUA DAS FLORES, 10"
                              << "CENTRO"
                              << "ACADEMIA TESTE - RUA DAS FLORES, 10 CENTRO";
        QTest::newRow("no complement") << "RUA DAS FLORES, 10"
                                       << ""
                                       << "ACADEMIA TESTE - RUA DAS FLORES, 10";
        QTest::newRow("no address") << ""
                                    << "CENTRO"
                                    << "ACADEMIA TESTE - CENTRO";
        // A complement of blanks only counts as missing: the footer is the gym name alone, with no
        // dash.
        QTest::newRow("neither") << ""
                                 << "  "
                                 << "ACADEMIA TESTE";
    }
    void footerJoinsWhatExists()
    {
        QFETCH(QString, address);
        QFETCH(QString, complement);
        QFETCH(QString, footer);
        Reading reading(Sqlite);
        // Overwrites the address and complement in every Moxcvar row before reading, so the footer
        // is built from exactly these values.
        reading.fixture.own->execute(
            QStringLiteral("Moxcvar"),
            QStringLiteral("UPDATE Moxcvar SET ENDERACADEMIA = ?, COMPLEMENTO1 = ?"),
            {address, complement});
        QCOMPARE(reading.read(AssessmentFixture::Number, AssessmentFixture::Second).footer(),
                 footer);
    }

    // A comparison holds the student's rows of its protocol up to the chosen date,
    // oldest first: never a later assessment, never another protocol's row.
    void historiesEndAtTheChosenDate_data() { addBackendRows(); }
    void historiesEndAtTheChosenDate()
    {
        QFETCH(QString, backend);
        Reading reading(backend);
        const AssessmentRecord third =
            reading.read(AssessmentFixture::Number, AssessmentFixture::Third);
        // Up to the Third date there are three Pollock3 rows, two Pollock7 rows and one Lohman
        // row, so the history filters by protocol as well as by date.
        QCOMPARE(dates(third.bodyCompositionHistory(bodycomp::Protocol::Pollock3)),
                 (QStringList{"2020-03-05", "2020-09-10", "2021-03-15"}));
        QCOMPARE(dates(third.bodyCompositionHistory(bodycomp::Protocol::Pollock7)),
                 (QStringList{"2020-09-10", "2021-03-15"}));
        QCOMPARE(dates(third.bodyCompositionHistory(bodycomp::Protocol::Lohman)),
                 (QStringList{"2021-03-15"}));
        QCOMPARE(dates(third.perimetryHistory()), QStringList{"2020-09-10"});

        // Read at the First date, later assessments are left out: one Pollock3 row and no
        // perimetry at all.
        const AssessmentRecord first =
            reading.read(AssessmentFixture::Number, AssessmentFixture::First);
        QCOMPARE(dates(first.bodyCompositionHistory(bodycomp::Protocol::Pollock3)),
                 QStringList{"2020-03-05"});
        QVERIFY(first.perimetryHistory().isEmpty());
    }

    // At most the six latest rows of a protocol.
    void historyKeepsTheSixLatest()
    {
        Reading reading(Sqlite);
        // Six extra assessments in the first half of 2019 make eight Pollock3 rows up to the
        // Second date; the expected list drops the two oldest, January and February, and keeps the
        // other six, oldest first.
        for (int month = 1; month <= 6; ++month) {
            const QDate date(2019, month, 1);
            addAssessment(*reading.fixture.own, AssessmentFixture::Number, date,
                          QStringLiteral("01"));
            // Each Corporal row carries the protocol value that this test expects to be read as
            // Pollock3; addAssessment adds the matching assessment for the same date.
            Rows::insert(*reading.fixture.own, QStringLiteral("Corporal"),
                         {{QStringLiteral("MATRICULA"), AssessmentFixture::Number},
                          {QStringLiteral("DATAEXAME"), date},
                          {QStringLiteral("G_TIPOPROTOCOLO"), QStringLiteral("3XXXXXXXXX")}});
        }
        const AssessmentRecord record =
            reading.read(AssessmentFixture::Number, AssessmentFixture::Second);
        QCOMPARE(dates(record.bodyCompositionHistory(bodycomp::Protocol::Pollock3)),
                 (QStringList{"2019-03-01", "2019-04-01", "2019-05-01", "2019-06-01", "2020-03-05",
                              "2020-09-10"}));
    }

    void pagesWithData()
    {
        Reading reading(Sqlite);
        const reportpages::PageSet second =
            reading.read(AssessmentFixture::Number, AssessmentFixture::Second).pagesWithData();
        // For the Second date, every page box with rows is listed, and each comparison page
        // appears next to its own page.
        QCOMPARE(second,
                 (reportpages::PageSet{PageBox::Cover, PageBox::Introduction, PageBox::Perimetry,
                                       PageBox::PerimetryComparison, PageBox::Pollock3,
                                       PageBox::Pollock3Comparison, PageBox::Pollock7,
                                       PageBox::Pollock7Comparison, PageBox::BodyMassIndex}));
        const reportpages::PageSet later =
            reading.read(AssessmentFixture::Number, AssessmentFixture::Later).pagesWithData();
        // For the Later date, only the cover, the introduction and the two Pollock3 pages have
        // data.
        QCOMPARE(later, (reportpages::PageSet{PageBox::Cover, PageBox::Introduction,
                                              PageBox::Pollock3, PageBox::Pollock3Comparison}));
    }

    void unknownStudentOrDate_data() { addBackendRows(); }
    void unknownStudentOrDate()
    {
        QFETCH(QString, backend);
        Reading reading(backend);
        // Each failure must be a NotFound that names the table where the lookup stopped: Alunos
        // for the unknown student, Exame for 2021-03-16, a day with no assessment.
        try {
            reading.read(QStringLiteral("0000009999"), AssessmentFixture::Third);
            QFAIL("an unknown student was read");
        } catch (const NotFound& error) {
            QCOMPARE(error.table(), QStringLiteral("Alunos"));
        }
        try {
            reading.read(AssessmentFixture::Number, QDate(2021, 3, 16));
            QFAIL("an unknown date was read");
        } catch (const NotFound& error) {
            QCOMPARE(error.table(), QStringLiteral("Exame"));
        }
        // examDates lists all four fixture dates of the student, oldest first.
        QCOMPARE(AssessmentRecord::examDates(*reading.fixture.own, AssessmentFixture::Number),
                 (QList<QDate>{AssessmentFixture::First, AssessmentFixture::Second,
                               AssessmentFixture::Third, AssessmentFixture::Later}));
    }
};

QTEST_GUILESS_MAIN(AssessmentRecordTest)
#include "tst_assessment_record.moc"
