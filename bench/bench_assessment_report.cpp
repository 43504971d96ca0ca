// The assessment report of one student as the gym hands it over: cover with the logo,
// introduction with the photo, the eight body-composition pages and the four
// comparisons, read from the database and written to PDF. Prints how long that takes
// (goal: under 0.5 s) and how big the file is against its JPEG bytes (goal: no more
// than 150 kB above them). Runs on SQLite. Run by hand: bench_assessment_report [out.pdf]
// (without one, a temporary file).
#include "data/AssessmentRecord.h"
#include "data/Companion.h"
#include "domain/YesNo.h"
#include "OutputFile.h"
#include "report/assessment/AssessmentReport.h"
#include "report/Output.h"
#include "SamplePhoto.h"
#include "support/AssessmentFixture.h"
#include "Timings.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

using namespace kelvora;
using namespace kelvora::test;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::OutputFile file(argc, argv, QStringLiteral("bench_assessment.pdf"));
    const QString output = file.path();

    AssessmentFixture fixture(Sqlite);
    const QByteArray studentPhoto = bench::samplePhoto(1, QColor(40, 90, 140));
    const QByteArray logo = bench::samplePhoto(2, QColor(140, 60, 40));
    fixture.own->execute(QStringLiteral("FotosAlunos"),
                         QStringLiteral("UPDATE FotosAlunos SET FOTO1 = ?"), {studentPhoto});
    fixture.own->execute(QStringLiteral("Moxcvar"),
                         QStringLiteral("UPDATE Moxcvar SET LOGOACADEMIA1 = ?"), {logo});
    auto brandel = fixture.db.connect(Connection::Brandel);
    const Companion companion = Companion::fromSettings(*fixture.own, *brandel, Nao);

    QVector<double> times;
    int pageCount = 0;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        const AssessmentRecord record = AssessmentRecord::read(
            *fixture.own, companion, AssessmentFixture::Number, AssessmentFixture::Third);
        const auto report =
            kelvora::report::assessmentReport(record, kelvora::report::printablePages());
        const kelvora::report::Pages pages = report->paginate(QDateTime::currentDateTime());
        const QString failure = kelvora::report::writePdf(pages, output);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "PDF not written: %s\n", qPrintable(failure));
            return 1;
        }
        times.append(bench::ms(timer));
        pageCount = pages.count();
    }
    const bench::Spread spread = bench::spread(times);
    const qint64 jpegBytes = studentPhoto.size() + logo.size();
    const qint64 pdfBytes = QFileInfo(output).size();
    std::printf("%d pages, 10 runs: median %.1f ms, worst %.1f ms (goal < 500 ms)\n", pageCount,
                spread.median, spread.worst);
    std::printf("%s: %lld bytes; JPEG %lld bytes; above them %lld bytes (goal <= 153600)\n",
                qPrintable(output), qlonglong(pdfBytes), qlonglong(jpegBytes),
                qlonglong(pdfBytes - jpegBytes));
    return 0;
}
