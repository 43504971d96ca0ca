/*
 * Checks the users report of the report action, which writes a PDF. addUsers inserts evaluators 01
 * to N beside the master user 00, listedLines pulls code-and-name lines out of the PDF text, and
 * expectedLines builds the same lines for a code range. The tests check an 80-user list over three
 * pages with its header and footer on each page, filtering with --from and --to, and that bad
 * requests, missing folders or unwritable outputs exit with their code and message and create no
 * PDF.
 */
#include "data/Connection.h"
#include "support/PdfReader.h"
#include "support/TestDatabase.h"

#include "support/CliRun.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using kelvora::test::cli;
using kelvora::test::CliRun;
using kelvora::test::PdfReader::pageCount;
using kelvora::test::PdfReader::pageTexts;

namespace {

// Users 01 to `last` besides the master user 00.
void addUsers(Connection& own, int last) {
    for (int i = 1; i <= last; ++i) {
        // The code is padded to two digits: 7 becomes "07".
        const QString code = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        own.execute(
            QStringLiteral("Usuarios"),
            QStringLiteral("INSERT INTO Usuarios (CODIGO, NOME, SENHA, NOMECOMPLETO, EXAMEMEDICO) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {code, QStringLiteral("AVALIADOR NÚMERO ") + code, QStringLiteral("-"), QString(), 0});
    }
}

// Code and name of every line of the list, as printed, page after page.
QStringList listedLines(const QString& pdf) {
    QStringList lines;
    // Matches two digits, blanks, then a name that starts and ends with a non-blank: "  07
    // AVALIADOR NÚMERO 07 " yields "07 AVALIADOR NÚMERO 07"; header and footer lines do not start
    // with two digits.
    const QRegularExpression line(QStringLiteral("^\\s*(\\d\\d)\\s+(\\S.*\\S)\\s*$"));
    for (const QString& page : pageTexts(pdf, true))
        for (const QString& text : page.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = line.match(text);
            if (match.hasMatch())
                lines << match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
    return lines;
}

QStringList expectedLines(int first, int last) {
    QStringList lines;
    for (int i = first; i <= last; ++i) {
        const QString code = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // Code 00 is the master user, expected to be printed as MESTRE.
        lines << code + (i == 0 ? QStringLiteral(" MESTRE")
                                : QStringLiteral(" AVALIADOR NÚMERO ") + code);
    }
    return lines;
}

} // namespace

class CliReport : public QObject {
    Q_OBJECT
private slots:
    void listsTheUsersOverSeveralPages_data() { test::addBackendRows(); }
    void listsTheUsersOverSeveralPages() {
        QFETCH(QString, backend);
        test::TestDatabase database(backend);
        database.install();
        // 79 added users plus the master make 80 lines, which the report must spread over 3 pages.
        addUsers(*database.connect(), 79);
        const QString pdf = database.folder() + QStringLiteral("/usuarios.pdf");

        const CliRun run =
            cli({QStringLiteral("report"), QStringLiteral("users"), QStringLiteral("--dir"),
                 database.folder(), QStringLiteral("--out"), pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QStringLiteral("3 páginas")));
        QCOMPARE(pageCount(pdf), 3);
        QCOMPARE(listedLines(pdf), expectedLines(0, 79));
        const QStringList pages = pageTexts(pdf, true);
        for (int p = 0; p < pages.size(); ++p) {
            const QString page = pages.at(p).simplified();
            // Every page repeats the gym name, the title and the 00 to 79 range before its column
            // headings.
            QVERIFY(page.startsWith(QStringLiteral("ACADEMIA TESTE Consulta de Usuários Código "
                                                   "Inicial : 00 Código Final : 79 Data : ")));
            QVERIFY(page.contains(QStringLiteral("Código Nome")));
            // Each page must end with its own number, counted from 1.
            QVERIFY(page.endsWith(QStringLiteral("Página: %1").arg(p + 1)));
        }
        // The user total must appear on the last page.
        QVERIFY(pages.last().simplified().contains(QStringLiteral("Total de Usuários : 80")));
    }

    void listsAnInterval_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // One-digit codes are accepted and printed padded, so "5" to "9" lists 05 to 09.
        QTest::newRow("one-digit codes") << QStringList{"--from", "5", "--to", "9"} << 5 << 9;
        QTest::newRow("two-digit codes") << QStringList{"--from", "08", "--to", "12"} << 8 << 12;
        // Without --from the list starts at 00; without --to it ends at the highest code, 12 here.
        QTest::newRow("no first code") << QStringList{"--to", "03"} << 0 << 3;
        QTest::newRow("no last code") << QStringList{"--from", "10"} << 10 << 12;
        QTest::newRow("one user") << QStringList{"--from", "07", "--to", "07"} << 7 << 7;
    }
    void listsAnInterval() {
        QFETCH(QStringList, codes);
        QFETCH(int, first);
        QFETCH(int, last);
        test::TestDatabase database(test::Sqlite);
        database.install();
        addUsers(*database.connect(), 12);
        const QString pdf = database.folder() + QStringLiteral("/usuarios.pdf");
        const CliRun run = cli(QStringList{QStringLiteral("report"), QStringLiteral("users"),
                                        QStringLiteral("--dir"), database.folder(),
                                        QStringLiteral("--out"), pdf} +
                            codes);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(listedLines(pdf), expectedLines(first, last));
        QVERIFY(pageTexts(pdf, true).first().simplified().contains(
            QStringLiteral("Código Inicial : %1 Código Final : %2")
                .arg(first, 2, 10, QLatin1Char('0'))
                .arg(last, 2, 10, QLatin1Char('0'))));
    }

    void badInputWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Code 13 does not exist, since only users up to 12 are added.
        QTest::newRow("unknown first code") << QStringList{"users", "--from", "13"} << 2
                                            << "Código não cadastrado ! Código Inicial 13";
        QTest::newRow("unknown last code")
            << QStringList{"users", "--to", "AB"} << 2 << "Código não cadastrado ! Código Final AB";
        // The inverted range is refused and printed padded, "9" and "3" becoming 09 and 03.
        QTest::newRow("inverted interval") << QStringList{"users", "--from", "9", "--to", "3"} << 2
                                           << "Intervalo Inválido ! 09 a 03";
        QTest::newRow("unknown report")
            << QStringList{"alunos"} << 1
            << "O relatório \"alunos\" não existe: use users, overdue, done, training ou assessment.\n";
        QTest::newRow("unknown list") << QStringList{"overdue", "--type", "xyz"} << 1
                                      << "--type \"xyz\" não existe: use medica ou funcional.\n";
        QTest::newRow("unknown order") << QStringList{"overdue", "--order", "bogus"} << 1
                                       << "--order \"bogus\" não existe: use matricula ou nome.\n";
        QTest::newRow("unknown routine") << QStringList{"training", "--student", "1", "--routine", "Z"} << 1
                                         << "--routine \"Z\" não existe: use A, B, C, D ou E.\n";
        QTest::newRow("no report") << QStringList{} << 1 << "nome de um relatório";
        // This --dir comes after the default one and must win, since the error has to name
        // /nao/existe.
        QTest::newRow("no data folder") << QStringList{"users", "--dir", "/nao/existe"} << 3
                                        << "A pasta de dados não existe: /nao/existe";
        // EMPTY is replaced with dir.path(), which exists but holds only the dados subfolder, so
        // Kelvora.udl is missing.
        QTest::newRow("no data-link file")
            << QStringList{"users", "--dir", "EMPTY"} << 3 << "Kelvora.udl";
        QTest::newRow("file not writable") << QStringList{"users", "--out", "/nao/existe/u.pdf"}
                                           << 3 << "Não foi possível gravar /nao/existe/u.pdf";
        // Writes to /dev/full fail with no space left, which must be reported as a full disk.
        QTest::newRow("a full disk") << QStringList{"users", "--out", "/dev/full"} << 3
                                     << "Não foi possível gravar /dev/full: o disco está cheio\n";
    }
    void badInputWritesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("dados"));
        QCOMPARE(cli({QStringLiteral("init"), QStringLiteral("--dir"), folder,
                      QStringLiteral("--gym"), QStringLiteral("ACADEMIA")},
                     "MESTR1\n")
                     .exitCode,
                 0);
        {
            // The block closes this connection before the report runs.
            Connection own(Connection::Kelvora,
                           DataLinkFile::read(folder + QStringLiteral("/Kelvora.udl")), folder);
            own.open();
            addUsers(own, 12);
        }
        const QString pdf = dir.filePath(QStringLiteral("u.pdf"));
        // Global options come first and the row's arguments follow, so the report name sits after
        // --out and --dir.
        QStringList all{QStringLiteral("report"), QStringLiteral("--out"), pdf,
                        QStringLiteral("--dir"), folder};
        all += arguments;
        // The pattern is anchored, so only an argument that is exactly EMPTY is replaced.
        all.replaceInStrings(QRegularExpression(QStringLiteral("^EMPTY$")), dir.path());

        const CliRun run = cli(all);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A failed report must print nothing on standard output and leave no PDF behind.
        QCOMPARE(run.out, QString());
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_GUILESS_MAIN(CliReport)
#include "tst_cli_report.moc"
