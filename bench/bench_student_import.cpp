// kelvora-cli students import of a large file (a million students unless told
// otherwise), through the code of the command: the file is read a line at a time, so
// the memory the import takes must not grow with the file. Goal: the peak of the
// process's resident memory during the import stays within MemoryBoundMb whatever the
// number of students. Runs on SQLite and, when KELVORA_TEST_PG names a server, on
// PostgreSQL. Run by hand: bench_student_import [students]
#include "data/StudentFile.h"
#include "data/Students.h"
#include "StudentCsv.h"
#include "support/TestDatabase.h"
#include "Timings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

using namespace kelvora;
using namespace kelvora::bench;
using namespace kelvora::test;

namespace {

constexpr double MemoryBoundMb = 256;

// The process's peak resident memory (VmHWM) in megabytes.
double peakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// Starts the peak over from the memory in use now.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void run(const QString& backend, const QString& csv, int students)
{
    TestDatabase db(backend);
    db.install();
    auto own = db.connect();
    resetPeak();
    const double before = peakMemoryMb();

    QElapsedTimer timer;
    timer.start();
    QFile file(csv);
    file.open(QIODevice::ReadOnly);
    const StudentFile::Outcome outcome = StudentFile::import(*own, file);
    const double seconds = ms(timer) / 1000;
    const double peak = peakMemoryMb();

    const int stored = int(Students::numbers(*own, Students::Order::ByNumber).size());
    std::printf("%s, %d students: %s in %.1f s, %d stored\n", qPrintable(backend), students,
                outcome.problems.isEmpty() ? "imported" : "REFUSED", seconds, stored);
    std::printf("  peak memory %.0f MB, %.0f MB above the start (bound %.0f MB): %s\n", peak,
                peak - before, MemoryBoundMb, peak <= MemoryBoundMb ? "within" : "EXCEEDED");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int students = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir files;
    const QString csv = files.filePath(QStringLiteral("alunos.csv"));
    if (!writeStudentCsv(csv, students)) {
        std::printf("the file cannot be written in %s\n", qPrintable(files.path()));
        return 1;
    }
    std::printf("file of %.0f MB\n", QFileInfo(csv).size() / 1e6);
    for (const QString& backend : backends())
        run(backend, csv, students);
    return 0;
}
