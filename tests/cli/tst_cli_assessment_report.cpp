/*
 * Runs the command-line program's `report assessment` command against a fixture database and
 * checks the PDF it writes. The helper `assessment` builds the fixed part of the command line, the
 * fixture's data folder and the output path. Each test then appends a student number, a date and
 * sometimes `--pages`. The run's exit code, standard output and error text are checked, and the
 * PDF is read back through PdfReader for its page count and page text. Successful runs expect
 * status 0 and a file with no group or other permission bits. Refusals expect status 2 or 3, a
 * given message, no student name in the error and no file on disk.
 */
#include "support/AssessmentFixture.h"
#include "support/CliRun.h"
#include "support/PdfReader.h"

#include <QFile>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Every run gets the same `--dir` and `--out` pair first; `more` is appended last, so a test's own
// options follow them.
CliRun assessment(const AssessmentFixture& fixture, const QString& pdf, const QStringList& more)
{
    return cli(QStringList{QStringLiteral("report"), QStringLiteral("assessment"),
                           QStringLiteral("--dir"), fixture.db.folder(), QStringLiteral("--out"),
                           pdf} +
               more);
}

// Pairs `--student` with `--date`; the date goes through as typed, in dd/mm/yyyy form in every
// call here.
QStringList student(const QString& number, const QString& date)
{
    return {QStringLiteral("--student"), number, QStringLiteral("--date"), date};
}

} // namespace

class CliAssessmentReport : public QObject {
    Q_OBJECT
private slots:
    // Without --pages, the pages the settings tick (here all of them) that the
    // assessment holds; the file is its owner's only.
    void writesTheDefaultPages_data() { addBackendRows(); }
    // Runs once for each backend row that addBackendRows adds, so each database kind must yield
    // the same page count and text.
    void writesTheDefaultPages()
    {
        QFETCH(QString, backend);
        AssessmentFixture fixture(backend);
        const QString pdf = fixture.db.folder() + QStringLiteral("/avaliacao.pdf");
        const CliRun run = assessment(
            fixture, pdf, student(AssessmentFixture::Number, QStringLiteral("15/03/2021")));
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The page count printed on standard output must agree with the count read back from the
        // file.
        QVERIFY(run.out.contains(QStringLiteral("10 páginas")));
        QCOMPARE(PdfReader::pageCount(pdf), 10);
        // The mask holds every group and other bit; ANDing it with the file's permissions must
        // leave nothing, so only owner bits may be set.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(pdf) & others, QFile::Permissions());
        const QStringList pages = PdfReader::pageTexts(pdf);
        QVERIFY(pages.at(0).contains(QStringLiteral("ACADEMIA TESTE")));
        QVERIFY(pages.at(2).contains(QStringLiteral("Composição Corporal")));
        // The composition page of the 15/03/2021 report must also carry 05/03/2020, an earlier
        // date in the same fixture.
        QVERIFY(pages.at(2).contains(QStringLiteral("05/03/2020")));
    }

    // Pages named on the command line; a named page the assessment holds no data
    // for is left out and named, never printed empty.
    void writesThePagesNamed()
    {
        AssessmentFixture fixture(Sqlite);
        const QString pdf = fixture.db.folder() + QStringLiteral("/avaliacao.pdf");
        const CliRun run = assessment(
            fixture, pdf,
            student(AssessmentFixture::Number, QStringLiteral("10/09/2020")) +
                QStringList{QStringLiteral("--pages"), QStringLiteral("pollock7,faulkner,bmi")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Faulkner has no data on 10/09/2020, yet the run still ends in status 0 and only names
        // the skipped page on standard error; `trimmed` drops the trailing newline.
        QCOMPARE(run.err.trimmed(), QStringLiteral("Nenhum resultado encontrado ! Faulkner"));
        const QStringList pages = PdfReader::pageTexts(pdf);
        // Three pages are named and faulkner is dropped, so two remain, in the order given.
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("Pollock /Jackson")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Índice de Massa Corporal")));
    }

    // The number as people say it, without its leading zeros, names the same student.
    void shortNumberIsThePaddedStudent()
    {
        AssessmentFixture fixture(Sqlite);
        const QString pdf = fixture.db.folder() + QStringLiteral("/avaliacao.pdf");
        const CliRun run =
            assessment(fixture, pdf,
                       student(QStringLiteral("1234"), QStringLiteral("10/09/2020")) +
                           QStringList{QStringLiteral("--pages"), QStringLiteral("pollock7")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The page must show the fixture's full Number, so "1234" resolved to that student;
        // `value(0)` yields an empty string rather than failing if no page was written.
        QVERIFY(PdfReader::pageTexts(pdf).value(0).contains(AssessmentFixture::Number));
    }

    // Input refused with the program's message and status 2, nothing written; a
    // database that cannot be read ends in status 3.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown student")
            << student(QStringLiteral("0000009999"), QStringLiteral("15/03/2021")) << 2
            << QStringLiteral("Matrícula não Cadastrada");
        QTest::newRow("no assessment that day")
            << student(AssessmentFixture::Number, QStringLiteral("16/03/2021")) << 2
            << QStringLiteral("Nenhum resultado encontrado ! Exame");
        // Unlike the row above, this message gives the whole line, reason and newline included, so
        // the full text must match as a prefix.
        QTest::newRow("number typed without its zeros, no assessment that day")
            << student(QStringLiteral("1234"), QStringLiteral("16/03/2021")) << 2
            << QStringLiteral("Nenhum resultado encontrado ! Exame: o aluno não tem avaliação em 16/03/2021\n");
        // "12a" is not a number, so it is refused and echoed back before any lookup.
        QTest::newRow("no number") << student(QStringLiteral("12a"), QStringLiteral("15/03/2021")) << 2
                                   << QStringLiteral("Matrícula INCORRETA ! 12a\n");
        QTest::newRow("no date") << QStringList{QStringLiteral("--student"), AssessmentFixture::Number}
                                 << 2 << QStringLiteral("Dado INCORRETO !");
        // "cover" passes and "capa" does not; the message names only the rejected entry.
        QTest::newRow("unknown page")
            << student(AssessmentFixture::Number, QStringLiteral("15/03/2021")) +
                   QStringList{QStringLiteral("--pages"), QStringLiteral("cover,capa")}
            << 2 << QStringLiteral("Dado INCORRETO ! --pages capa");
        // Unlike writesThePagesNamed, every named page lacks data here, so nothing is left to
        // print and the run is refused.
        QTest::newRow("only pages without data")
            << student(AssessmentFixture::Number, QStringLiteral("05/03/2020")) +
                   QStringList{QStringLiteral("--pages"), QStringLiteral("lohman")}
            << 2 << QStringLiteral("Nenhum resultado encontrado ! Lohman");
        QTest::newRow("unreadable table")
            << student(AssessmentFixture::Number, QStringLiteral("15/03/2021")) << 3
            << QStringLiteral("Abertura de tabela ! Corporal");
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        AssessmentFixture fixture(Sqlite);
        // Status 3 marks only the unreadable-table row, so that row alone gets its Corporal table
        // dropped before the run.
        if (exitCode == 3)
            fixture.own->execute(QStringLiteral("Corporal"), QStringLiteral("DROP TABLE Corporal"));
        const QString pdf = fixture.db.folder() + QStringLiteral("/avaliacao.pdf");
        const CliRun run = assessment(fixture, pdf, arguments);
        QCOMPARE(run.exitCode, exitCode);
        // `startsWith` lets a row give just the head of a message; the full error text is shown on
        // failure.
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        // No refusal may echo the fixture student's name.
        QVERIFY(!run.err.contains(AssessmentFixture::Name));
        // Each fixture has a fresh folder, so the missing file shows that the refused run wrote
        // nothing.
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_GUILESS_MAIN(CliAssessmentReport)
#include "tst_cli_assessment_report.moc"
