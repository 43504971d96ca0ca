// The student register with 100,000 students: importing them from a CSV file (the
// code of kelvora-cli students import), opening the register, positioning on a typed
// name prefix and on a typed number (per keystroke, with the grid's repositioning and
// painting) and confirming an include. Runs on SQLite and, when KELVORA_TEST_PG names a
// server, on PostgreSQL. Run by hand: bench_students [students]
#include "data/StudentFile.h"
#include "data/Students.h"
#include "gui/app/MainWindow.h"
#include "gui/Screens.h"
#include "gui/widgets/ChoiceBox.h"
#include "StudentCsv.h"
#include "support/MainWindowStart.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "Timings.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace kelvora;
using namespace kelvora::test;

using namespace kelvora::bench;

namespace {

// Spreads of the keystrokes of all typed texts, split into their handling and the painting they
// cause.
struct Keystrokes {
    Spread positioning; // the look-up, the grid's new current row and the student shown
    Spread painting;    // the grid and the fields painted again
};

// Types each text key by key into `field`, timing every keystroke: its handling, then
// the painting it causes.
Keystrokes typeTimed(QLineEdit* field, const QStringList& texts)
{
    QVector<double> positioning;
    QVector<double> painting;
    for (const QString& text : texts) {
        // The field is cleared and pending events processed before timing starts, so the
        // repositioning the clear causes is not counted in the first keystroke.
        field->clear();
        QCoreApplication::processEvents();
        for (const QChar c : text) {
            QElapsedTimer timer;
            timer.start();
            // keyClick delivers the key at once, so this time covers the look-up and the grid's
            // new current row; the texts typed here are plain letters and digits, which toLatin1
            // keeps as they are.
            QTest::keyClick(field, c.toLatin1());
            positioning << ms(timer);
            timer.restart();
            // repaint paints the window at once instead of waiting for the event loop, so the
            // painting the keystroke caused is timed on its own.
            field->window()->repaint();
            painting << ms(timer);
        }
    }
    return {spread(positioning), spread(painting)};
}

void run(const QString& backend, int students)
{
    TestDatabase db(backend);
    db.install();
    auto own = db.connect();
    QTemporaryDir files;
    const QString csv = files.filePath(QStringLiteral("alunos.csv"));
    // The CSV is written untimed; only the import below is timed.
    writeStudentCsv(csv, students);

    QElapsedTimer timer;
    timer.start();
    QFile file(csv);
    file.open(QIODevice::ReadOnly);
    const StudentFile::Outcome import = StudentFile::import(*own, file);
    const double imported = ms(timer);
    // Any problem, or a stored count other than students, reports the refusal and skips this
    // backend's other measures.
    if (!import.problems.isEmpty() || import.stored != students) {
        std::printf("%s: the import refused the file\n", qPrintable(backend));
        return;
    }

    ScriptedMessages messages;
    const std::unique_ptr<MainWindow> window = startMainWindow(db);
    window->logIn(QStringLiteral("00"));
    installScreens(*window);
    window->resize(1100, 850);
    timer.restart();
    // Opening is timed from triggering the menu item through processing the events it queues.
    window->menuItem(QStringLiteral("MNALUNOS"))->trigger();
    QCoreApplication::processEvents();
    const double opened = ms(timer);
    QWidget* screen = window->mdiArea()->activeSubWindow()->widget();
    const auto button = [screen](const char* name) {
        return screen->findChild<QAbstractButton*>(QLatin1String(name));
    };
    // One field takes both searches; SBPROCURA is clicked before the names are typed, PNLMATRICULA
    // before the numbers, and BBNCANCELAP after them.
    auto* search = screen->findChild<QLineEdit*>(QStringLiteral("EDTMATRICULA"));

    // A fixed seed, so both backends are typed the same 40 names and 40 numbers.
    QRandomGenerator random(7);
    QStringList names;
    QStringList numbers;
    for (int i = 0; i < 40; ++i) {
        // Name prefixes are 3 to 10 characters (3 + 0..7) of a random name, lower-cased; numbers
        // run from 1 to students.
        names << randomName(random).left(3 + random.bounded(8)).toLower();
        numbers << QString::number(1 + random.bounded(students));
    }
    // The look-up alone: one query on the index of the column.
    QVector<double> lookups;
    // Every prefix of every name is looked up, length 1 upward, as typing queries once per
    // keystroke: a 5-letter name gives 5 look-ups.
    for (const QString& name : names)
        for (int length = 1; length <= name.size(); ++length) {
            timer.restart();
            Students::firstBeginningWith(*own, Students::Order::ByName, name.left(length));
            lookups << ms(timer);
        }
    const Spread lookup = spread(lookups);

    button("SBPROCURA")->click();
    const Keystrokes byName = typeTimed(search, names);
    button("PNLMATRICULA")->click();
    const Keystrokes byNumber = typeTimed(search, numbers);
    button("BBNCANCELAP")->click();

    QVector<double> includes;
    for (int i = 0; i < 5; ++i) {
        button("SBINCLUIR")->click();
        const auto field = [screen](const char* column) {
            return screen->findChild<QLineEdit*>(QStringLiteral("DBEDT") + QLatin1String(column));
        };
        field("NOME")->setText(QStringLiteral("NOVO ALUNO %1").arg(i));
        field("SEXO")->setText(QStringLiteral("F"));
        field("ENDERECO")->setText(QStringLiteral("RUA B, 2"));
        field("BAIRRO")->setText(QStringLiteral("CENTRO"));
        field("CEP")->setText(QStringLiteral("24020-070"));
        screen->findChild<ChoiceBox*>(QStringLiteral("DBEDTESTADO"))->setCurrentIndex(0);
        field("CIDADE")->setText(QStringLiteral("NITEROI"));
        // The input mask is set before the text, so the date is entered in the mask's 00/00/0000
        // form.
        field("DATA_NASCIMENTO")->setInputMask(QStringLiteral("00/00/0000;_"));
        field("DATA_NASCIMENTO")->setText(QStringLiteral("01/02/1990"));
        timer.restart();
        // Timed from the confirm click through the events it queues.
        button("BBNCONFIRMA")->click();
        QCoreApplication::processEvents();
        includes << ms(timer);
    }
    const Spread include = spread(includes);
    // With all five includes confirmed, this count is students + 5, e.g. 100,005.
    const int stored = int(Students::numbers(*own, Students::Order::ByNumber).size());

    std::printf("%s, %d students\n", qPrintable(backend), students);
    std::printf("  import (read, check and store)    %9.0f ms\n", imported);
    std::printf("  open the register                 %9.1f ms\n", opened);
    const auto keystrokes = [](const char* what, const Keystrokes& typed) {
        std::printf("  %s keystroke, positioning median/p95/worst %.3f / %.3f / %.3f ms; "
                    "painting median/p95 %.3f / %.3f ms\n",
                    what, typed.positioning.median, typed.positioning.p95, typed.positioning.worst,
                    typed.painting.median, typed.painting.p95);
    };
    std::printf("  name look-up alone median/p95/worst %.3f / %.3f / %.3f ms\n", lookup.median,
                lookup.p95, lookup.worst);
    keystrokes("name", byName);
    keystrokes("number", byNumber);
    std::printf("  confirm an include median/worst   %9.1f / %.1f ms\n", include.median,
                include.worst);
    // The count of messages captured by ScriptedMessages during the run is printed beside the
    // stored count.
    std::printf("  messages shown %d, students stored %d\n", int(messages.shown().size()), stored);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // 100,000 students unless the first argument says otherwise; the whole run is repeated on each
    // backend backends() returns.
    const int students = argc > 1 ? std::atoi(argv[1]) : 100000;
    for (const QString& backend : backends())
        run(backend, students);
    return 0;
}
