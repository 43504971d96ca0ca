/*
 * Tests the students subcommands import, export, find, erase and dossier on throwaway TestDatabase
 * registers, most slots once per backend through addBackendRows. Each run goes through students(),
 * which places --dir right after the subcommand word. The register is then read directly through
 * Students and Rows to see what was stored, alongside the exit code and the exact output and error
 * text. The tests check that one bad input stores nothing and names file, line and column. A
 * failed write must report nothing as done and leave devices in place, and written files must be
 * readable only by their owner.
 */
#include "data/Connection.h"
#include "data/Rows.h"
#include "data/Students.h"
#include "support/CliRun.h"
#include "support/DamagedDatabase.h"
#include "support/PdfReader.h"
#include "support/StudentRecords.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Places the first argument, the subcommand, before --dir and the rest after it. For example
// {export, b.csv} becomes students export --dir folder b.csv. An empty list gives students --dir
// folder.
CliRun students(const TestDatabase& db, const QStringList& arguments)
{
    return cli(QStringList{QStringLiteral("students")} + arguments.mid(0, 1) +
               QStringList{QStringLiteral("--dir"), db.folder()} + arguments.mid(1));
}

// Overwrites any file of that name and returns its full path, which the tests pass straight to
// import.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return file.fileName();
}

// Every student as stored: all the columns of each row, in number order.
QVector<QVariantList> storedRows(const TestDatabase& db)
{
    // Each value is turned into its text, or a null QVariant for a null column, so two registers
    // compare equal regardless of how each backend types its columns.
    QVector<QVariantList> rows;
    for (const QSqlRecord& student : Students::all(*db.connect())) {
        QVariantList values;
        for (int i = 0; i < student.count(); ++i)
            values << (student.value(i).isNull() ? QVariant() : QVariant(student.value(i).toString()));
        rows << values;
    }
    return rows;
}

// Names with a quote, a semicolon, a comma and accents, typed in small letters.
const QByteArray GoodFile =
    "NOME;SEXO;ENDERECO;BAIRRO;CIDADE;ESTADO;CEP;DATA_NASCIMENTO;EMAIL;SAIDA\n"
    "\"Conceição \"\"Ção\"\" D'Ávila\";F;\"Rua A; casa 2, fundos\";Centro;Niterói;RJ;24020-070;"
    "04/05/1990;Ana@Exemplo.com;\n"
    "JOSÉ DA SILVA;M;Av. Brasil, 5;Penha;Rio de Janeiro;RJ;21020-000;31/12/1985;;\n";

// Every group and other permission bit. Masking a file's permissions with it must give nothing for
// an owner-only file.
const QFile::Permissions OpenToOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// Returns the program's exit code. It returns -1 when the program cannot start, runs past 60
// seconds or crashes, so any of these fails a comparison with 0.
int runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// An unreadable file gives an empty array, which then fails the byte or text checks that use it.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CliStudents : public QObject {
    Q_OBJECT
private slots:
    // A good file is stored whole with the next numbers; the export gives the same rows
    // back, and importing it into an empty register stores them exactly again.
    void importExportRoundTrip_data() { addBackendRows(); }
    // Runs once per backend.
    void importExportRoundTrip()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // A student already numbered 41 makes import continue at 42 and 43.
        Rows::insert(*db.connect(), Students::Table,
                     {{QStringLiteral("MATRICULA"), QStringLiteral("0000000041")},
                      {QStringLiteral("NOME"), QStringLiteral("ANTIGO")}});
        QTemporaryDir files;
        const CliRun imported =
            students(db, {QStringLiteral("import"), writeFile(files, QStringLiteral("a.csv"), GoodFile)});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        QCOMPARE(imported.out, QStringLiteral("2 aluno(s) incluído(s).\n"));
        const auto first = Students::find(*db.connect(), QStringLiteral("0000000042"));
        QVERIFY(first);
        // The name is upper-cased, the doubled quotes inside the quoted field become single quotes
        // and the accents are kept.
        QCOMPARE(first->value(QStringLiteral("NOME")).toString(),
                 QStringLiteral("CONCEIÇÃO \"ÇÃO\" D'ÁVILA"));
        // The semicolon and comma inside the quoted address stay in the stored value.
        QCOMPARE(first->value(QStringLiteral("ENDERECO")).toString(),
                 QStringLiteral("RUA A; CASA 2, FUNDOS"));
        // The e-mail is lower-cased, and the dd/mm/yyyy date 04/05/1990 is read as 4 May 1990.
        QCOMPARE(first->value(QStringLiteral("EMAIL")).toString(), QStringLiteral("ana@exemplo.com"));
        QCOMPARE(first->value(QStringLiteral("DATA_NASCIMENTO")).toDate(), QDate(1990, 5, 4));
        // The empty last field of GoodFile is stored as null, not as empty text.
        QVERIFY(first->value(QStringLiteral("SAIDA")).isNull());
        QVERIFY(Students::find(*db.connect(), QStringLiteral("0000000043")));
        // Two photo rows, one for each imported student and none for the student inserted
        // directly.
        ResultRows photos = db.connect()->select(
            Students::Photos, QStringLiteral("SELECT COUNT(*) FROM FotosAlunos"));
        photos.next();
        QCOMPARE(photos.value(0).toInt(), 2);

        const QString exported = files.filePath(QStringLiteral("b.csv"));
        const CliRun exportRun = students(db, {QStringLiteral("export"), exported});
        QVERIFY2(exportRun.exitCode == 0, qPrintable(exportRun.err));
        // Neither group nor others may read the exported file.
        QCOMPARE(QFile(exported).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());

        TestDatabase empty(backend);
        empty.install();
        // The old student has no address: the register would refuse it, and so does import.
        const CliRun refused = students(empty, {QStringLiteral("import"), exported});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QStringLiteral(":2: ENDERECO: Dado INCORRETO ! Endereço")),
                 qPrintable(refused.err));
        // Once that student is deleted, the export holds only the imported students.
        db.connect()->execute(Students::Table, QStringLiteral("DELETE FROM Alunos WHERE NOME = ?"),
                              {QStringLiteral("ANTIGO")});
        QVERIFY(students(db, {QStringLiteral("export"), exported}).exitCode == 0);
        const CliRun again = students(empty, {QStringLiteral("import"), exported});
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        // Equal rows, numbers included, mean import keeps the numbers the export file carries and
        // the export loses no column.
        QCOMPARE(storedRows(empty), storedRows(db));
    }

    // A file larger than a statement's group of rows is stored whole, in its order.
    void largeFileStoredWhole_data() { addBackendRows(); }
    // The file uses commas where the other tests use semicolons.
    void largeFileStoredWhole()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        QByteArray csv = "NOME,SEXO,ENDERECO,BAIRRO,CIDADE,ESTADO,CEP,DATA_NASCIMENTO\n";
        QStringList names;
        // 123 students named ALUNO 1 to ALUNO 123, each a line with all the fields import checks.
        for (int i = 1; i <= 123; ++i) {
            names << QStringLiteral("ALUNO %1").arg(i);
            csv += names.last().toUtf8() + ",F,RUA,CENTRO,NITEROI,RJ,24020-070,01/02/2000\n";
        }
        QTemporaryDir files;
        const CliRun run =
            students(db, {QStringLiteral("import"), writeFile(files, QStringLiteral("a.csv"), csv)});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QStringList stored;
        for (const QSqlRecord& student : Students::all(*db.connect()))
            stored << student.value(QStringLiteral("NOME")).toString();
        // Students::all returns the students in number order, so equal lists mean the file order
        // became the number order.
        QCOMPARE(stored, names);
        // With an empty register the last of 123 imported students gets number 0000000123.
        QCOMPARE(Students::all(*db.connect()).last().value(QStringLiteral("MATRICULA")).toString(),
                 QStringLiteral("0000000123"));
    }

    // One bad line stores nothing and is told with its line, column and reason.
    void badLinesStoreNothing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("told");
        QTest::newRow("number") << QByteArray("X;ANA;F;RUA;B;C;RJ;24020-070;01/01/1990")
                                << "a.csv:3: MATRICULA: Matrícula INCORRETA !";
        QTest::newRow("sex") << QByteArray("7;ANA;Z;RUA;B;C;RJ;24020-070;01/01/1990")
                             << "a.csv:3: SEXO: Dado INCORRETO ! Sexo";
        QTest::newRow("state") << QByteArray("7;ANA;F;RUA;B;C;XX;24020-070;01/01/1990")
                               << "a.csv:3: ESTADO: Dado INCORRETO ! Estado";
        QTest::newRow("CEP") << QByteArray("7;ANA;F;RUA;B;C;RJ;24020;01/01/1990")
                             << "a.csv:3: CEP: Dado INCORRETO ! CEP";
        QTest::newRow("date") << QByteArray("7;ANA;F;RUA;B;C;RJ;24020-070;31/02/1990")
                              << "a.csv:3: DATA_NASCIMENTO: data inválida (use dd/mm/aaaa)";
        QTest::newRow("number in the file") << QByteArray("1;ANA;F;RUA;B;C;RJ;24020-070;01/01/1990")
                                            << "a.csv:3: MATRICULA: matrícula 0000000001 repetida (linha 2)";
        QTest::newRow("number stored") << QByteArray("9;ANA;F;RUA;B;C;RJ;24020-070;01/01/1990")
                                       << "a.csv:3: MATRICULA: matrícula 0000000009 já cadastrada";
        // The quoted neighbourhood is 20 characters, over the 15 the message names.
        QTest::newRow("too long") << QByteArray("7;ANA;F;RUA;BAIRRO DE NOME LONGO;C;RJ;24020-070;01/01/1990")
                                  << "a.csv:3: BAIRRO: mais de 15 caracteres";
        // The header has 9 fields and this line only 3.
        QTest::newRow("fields") << QByteArray("7;ANA;F") << "a.csv:3: 3 campos em vez de 9";
    }
    void badLinesStoreNothing()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, told);
        TestDatabase db(Sqlite);
        db.install();
        Rows::insert(*db.connect(), Students::Table,
                     {{QStringLiteral("MATRICULA"), QStringLiteral("0000000009")},
                      {QStringLiteral("NOME"), QStringLiteral("NOVE")}});
        QTemporaryDir files;
        const QString file = writeFile(
            files, QStringLiteral("a.csv"),
            "MATRICULA;NOME;SEXO;ENDERECO;BAIRRO;CIDADE;ESTADO;CEP;DATA_NASCIMENTO\n"
            "1;BRUNO;M;RUA;B;C;RJ;24020-070;01/01/1990\n" + line + "\n");
        const CliRun run = students(db, {QStringLiteral("import"), file});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(told), qPrintable(run.err));
        QVERIFY(run.err.endsWith(QStringLiteral("Nenhum aluno foi incluído.\n")));
        QCOMPARE(Students::numbers(*db.connect(), Students::Order::ByNumber),
                 QStringList{"0000000009"});
    }

    // What is no regular file is refused unread: /dev/zero has no end.
    void onlyARegularFileIsImported_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a device without end") << "/dev/zero";
        QTest::newRow("a folder") << "FOLDER";
    }
    void onlyARegularFileIsImported()
    {
        QFETCH(QString, path);
        TestDatabase db(Sqlite);
        db.install();
        QTemporaryDir files;
        // FOLDER is replaced by the temporary folder's path, since the row data cannot know it.
        if (path == QLatin1String("FOLDER"))
            path = files.path();
        const CliRun run = students(db, {QStringLiteral("import"), path});
        // Refused with exit 3 before reading, so /dev/zero, which never ends, does not keep the
        // import reading.
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.err, QStringLiteral("O arquivo %1 não pode ser lido: não é um arquivo comum\n").arg(path));
        QCOMPARE(Students::numbers(*db.connect(), Students::Order::ByNumber), QStringList());
    }

    // Text reaches the register exactly as the file holds it, or the file is refused
    // with the line and the reason: nothing is changed or dropped without a word.
    void textIsStoredAsTheFileHoldsIt_data()
    {
        QTest::addColumn<QByteArray>("name");   // the NOME field as the file writes it
        // An empty stored value means the file must be refused. told then follows the file path in
        // the error text.
        QTest::addColumn<QByteArray>("stored"); // the name's bytes in the register; empty: refused
        QTest::addColumn<QString>("told"); // after the file's name
        QTest::newRow("a quote inside an unquoted field") << QByteArray("D\"ARC 5\" ALTO") << QByteArray("D\"ARC 5\" ALTO") << "";
        QTest::newRow("doubled quotes inside quotes") << QByteArray("\"D\"\"ARC 5\"\" ALTO\"") << QByteArray("D\"ARC 5\" ALTO") << "";
        QTest::newRow("accents in UTF-8") << QByteArray("JOS\xC3\x89 \xC3\x87") << QByteArray("JOS\xC3\x89 \xC3\x87") << "";
        // The offending byte is the fourth on its line, hence column 4.
        QTest::newRow("Latin-1")
            << QByteArray("JOS\xC9 DA SILVA") << QByteArray()
            << ":3: o arquivo não está em UTF-8 (caractere inválido na coluna 4); salve-o como UTF-8";
        // The line ends inside a multi-byte character whose first byte is the third on the line.
        QTest::newRow("a character cut short")
            << QByteArray("JO\xC3") << QByteArray()
            << ":3: o arquivo não está em UTF-8 (caractere inválido na coluna 3); salve-o como UTF-8";
        // A quoted field must end at its closing quote, and text after that quote is an error, not
        // part of the name.
        QTest::newRow("text after the closing quote")
            << QByteArray("\"D\"ARC 5") << QByteArray() << ":3: texto depois das aspas que fecham um campo";
    }
    void textIsStoredAsTheFileHoldsIt()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, stored);
        QFETCH(QString, told);
        TestDatabase db(Sqlite);
        db.install();
        QTemporaryDir files;
        const QString file = writeFile(files, QStringLiteral("a.csv"),
                                       "NOME;SEXO;ENDERECO;BAIRRO;CIDADE;ESTADO;CEP;DATA_NASCIMENTO\n"
                                       "ANA;F;RUA;B;C;RJ;24020-070;01/01/1990\n" +
                                           name + ";M;RUA;B;C;RJ;24020-070;01/01/1990\n");
        const CliRun run = students(db, {QStringLiteral("import"), file});
        if (stored.isEmpty()) {
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(run.err, file + told + QStringLiteral("\nNenhum aluno foi incluído.\n"));
            QCOMPARE(Students::numbers(*db.connect(), Students::Order::ByNumber), QStringList());
            return;
        }
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const auto student = Students::find(*db.connect(), QStringLiteral("0000000002"));
        QVERIFY(student);
        QCOMPARE(student->value(QStringLiteral("NOME")).toString().toUtf8(), stored);

        // Exported and imported again, the name is the same to the byte.
        const QString exported = files.filePath(QStringLiteral("b.csv"));
        QCOMPARE(students(db, {QStringLiteral("export"), exported}).exitCode, 0);
        // A fresh register for the re-import, so the number 0000000002 comes from the exported
        // file, not from an earlier row.
        TestDatabase again(Sqlite);
        again.install();
        QCOMPARE(students(again, {QStringLiteral("import"), exported}).exitCode, 0);
        QCOMPARE(Students::find(*again.connect(), QStringLiteral("0000000002"))
                     ->value(QStringLiteral("NOME")).toString().toUtf8(),
                 stored);
    }

    // A write that fails is never told as done: the message says the disk is full, and
    // the device is written as it is, never replaced.
    void writingOntoAFullDiskFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // /dev/full accepts opening but makes every write fail because the disk is full.
        QTest::newRow("export") << QStringList{"export", "/dev/full"};
        QTest::newRow("dossier") << QStringList{"dossier", "--number", "1", "--out", "/dev/full"};
    }
    void writingOntoAFullDiskFails()
    {
        QFETCH(QStringList, arguments);
        TestDatabase db(Sqlite);
        db.install();
        Rows::insert(*db.connect(), Students::Table,
                     {{QStringLiteral("MATRICULA"), QStringLiteral("0000000001")}, {QStringLiteral("NOME"), QStringLiteral("UM")}});
        const CliRun run = students(db, arguments);
        // Exit 3 with nothing on standard output, so no success line was printed for the failed
        // write.
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QStringLiteral("O arquivo /dev/full não pode ser gravado: o disco está cheio\n"));
        // /dev/full must still exist as a device, so the tool did not write a file elsewhere and
        // put it in the device's place.
        QVERIFY(QFileInfo::exists(QStringLiteral("/dev/full")) && !QFileInfo(QStringLiteral("/dev/full")).isFile());
    }

    void find_data() { addBackendRows(); }
    void find()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        QTemporaryDir files;
        QVERIFY(students(db, {QStringLiteral("import"), writeFile(files, QStringLiteral("a.csv"), GoodFile)})
                    .exitCode == 0);
        // The lower-case part jos matches JOSÉ DA SILVA. Each hit is one line of number, name and
        // dd/mm/yyyy birth date, separated by tabs.
        const CliRun byName = students(db, {QStringLiteral("find"), QStringLiteral("--name"), QStringLiteral("jos")});
        QCOMPARE(byName.exitCode, 0);
        QCOMPARE(byName.out, QStringLiteral("0000000002\tJOSÉ DA SILVA\t31/12/1985\n"));
        // --number 1 is padded to 0000000001, the first student of GoodFile.
        const CliRun byNumber = students(db, {QStringLiteral("find"), QStringLiteral("--number"), QStringLiteral("1")});
        QCOMPARE(byNumber.out, QStringLiteral("0000000001\tCONCEIÇÃO \"ÇÃO\" D'ÁVILA\t04/05/1990\n"));
        // No match is no error: exit 0, empty output, and the message on standard error.
        const CliRun none = students(db, {QStringLiteral("find"), QStringLiteral("--name"), QStringLiteral("Z")});
        QCOMPARE(none.exitCode, 0);
        QCOMPARE(none.out, QString());
        QCOMPARE(none.err, QStringLiteral("Nenhum aluno encontrado.\n"));
        // Neither --name nor --number gives exit code 1.
        QCOMPARE(students(db, {QStringLiteral("find")}).exitCode, 1);
    }

    // "erase" removes every row of the student with the master's password and --yes,
    // and tells what it removed; without either, or for an unknown number, nothing
    // changes.
    void erase_data() { addBackendRows(); }
    void erase()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        const QString erased = QStringLiteral("0000000042");
        const QString kept = QStringLiteral("0000000043");
        // Both students get records for the same date, so the counts of the kept student show the
        // erase removed rows by number only.
        addStudentRecords(*db.connect(), erased, {QDate(2026, 1, 5)});
        addStudentRecords(*db.connect(), kept, {QDate(2026, 1, 5)});
        const QHash<QString, int> before = studentRowCounts(*db.connect(), erased);
        const QHash<QString, int> keptBefore = studentRowCounts(*db.connect(), kept);
        const QStringList erase{QStringLiteral("erase"), QStringLiteral("--number"), QStringLiteral("42")};
        // The master password plus a newline, given as standard input wherever erase must be
        // allowed.
        const QByteArray password = TestDatabase::MasterPassword.toUtf8() + '\n';

        // Arguments in a different order than students() gives, with --dir after --number. The
        // password is right, but without --yes the command exits with 2 and names that option.
        const CliRun unconfirmed = cli(QStringList{QStringLiteral("students")} + erase +
                                       QStringList{QStringLiteral("--dir"), db.folder()}, password);
        QCOMPARE(unconfirmed.exitCode, 2);
        QVERIFY(unconfirmed.err.contains(QStringLiteral("--yes")));
        // students() gives no standard input, so the master password check fails even with --yes.
        const CliRun wrongPassword = students(db, erase + QStringList{QStringLiteral("--yes")});
        QCOMPARE(wrongPassword.exitCode, 2);
        QCOMPARE(wrongPassword.err, QStringLiteral("Senha não confere ! MESTRE\n"));
        // Both refusals left every row of the student.
        QCOMPARE(studentRowCounts(*db.connect(), erased), before);

        const CliRun done = cli(QStringList{QStringLiteral("students"), QStringLiteral("erase"), QStringLiteral("--dir"),
                                            db.folder(), QStringLiteral("--number"), QStringLiteral("42"),
                                            QStringLiteral("--yes")},
                                password);
        QCOMPARE(done.exitCode, 0);
        // The report lists each table with its count. Corporal shows 1 row because one record date
        // was added.
        QVERIFY2(done.out.startsWith(QStringLiteral("Linhas removidas, por tabela:\n")), qPrintable(done.out));
        QVERIFY(done.out.contains(QStringLiteral("  Corporal: 1\n")));
        QVERIFY(done.out.contains(QStringLiteral("Nenhum backup na pasta Backup guarda os dados deste aluno.\n")));
        // Every table that held rows for 42 now holds none, while 43 keeps exactly its rows.
        for (const auto& [table, rows] : studentRowCounts(*db.connect(), erased).asKeyValueRange())
            QVERIFY2(rows == 0, qPrintable(table));
        QCOMPARE(studentRowCounts(*db.connect(), kept), keptBefore);

        const CliRun again = cli(QStringList{QStringLiteral("students"), QStringLiteral("erase"), QStringLiteral("--dir"),
                                             db.folder(), QStringLiteral("--number"), QStringLiteral("42"),
                                             QStringLiteral("--yes")},
                                 password);
        // Erasing 42 again exits with 2 as an unknown number.
        QCOMPARE(again.exitCode, 2);
        QCOMPARE(again.err, QStringLiteral("Matrícula não Cadastrada 0000000042\n"));
    }

    // The dossier holds every row of the student, column by column, each photo as its
    // stored bytes, a readable report of each assessment and the text that explains
    // it all; the file is its owner's only. An unknown number gives nothing.
    void dossier_data() { addBackendRows(); }
    void dossier()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        const QString number = QStringLiteral("0000000042");
        const QList<QDate> dates{QDate(2025, 9, 1), QDate(2026, 2, 27)};
        // The rows added for 42 are kept as expected values. 43 gets rows for the same dates, so
        // the dossier must leave them out.
        const QVector<StoredRow> stored = addStudentRecords(*db.connect(), number, dates);
        addStudentRecords(*db.connect(), QStringLiteral("0000000043"), dates);
        QTemporaryDir files;
        const QString zip = files.filePath(QStringLiteral("dossie.zip"));

        const CliRun run = students(db, {QStringLiteral("dossier"), QStringLiteral("--number"), QStringLiteral("42"),
                                         QStringLiteral("--out"), zip});
        // Checked before the exit code, so a failure shows the tool's error text.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // The 2 reports match the two assessment dates.
        QVERIFY2(run.out.startsWith(QStringLiteral("Dossiê da matrícula 0000000042: 2 relatório(s)")), qPrintable(run.out));
        QCOMPARE(QFile::permissions(zip) & OpenToOthers, QFile::Permissions());
        // The python zipfile module's -t option tests the archive. unzip then extracts it, and
        // each extracted entry must be owner-only.
        QCOMPARE(runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-m"), QStringLiteral("zipfile"),
                                                             QStringLiteral("-t"), zip}),
                 0);
        const QString unpacked = files.filePath(QStringLiteral("dossie"));
        QCOMPARE(runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), zip, QStringLiteral("-d"), unpacked}), 0);
        const QDir content(unpacked);
        for (QDirIterator it(unpacked, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();) {
            const QString entry = it.next();
            QVERIFY2(!(QFile::permissions(entry) & OpenToOthers), qPrintable(entry));
        }

        // The explanatory text must name the JSON file, the photo and assessment folders, and
        // LGPD.
        const QString readMe = QString::fromUtf8(fileBytes(content.filePath(QStringLiteral("LEIA-ME.txt"))));
        for (const char* part : {"dados.json", "fotos/", "avaliacoes/", "LGPD"})
            QVERIFY2(readMe.contains(QLatin1String(part)), part);

        // The JSON is expected to hold an object "tabelas" whose members are arrays of rows, one
        // array per table.
        const QJsonObject tables = QJsonDocument::fromJson(fileBytes(content.filePath(QStringLiteral("dados.json"))))
                                       .object()
                                       .value(QStringLiteral("tabelas"))
                                       .toObject();
        QHash<QString, int> expectedRows;
        for (const StoredRow& row : stored)
            ++expectedRows[row.table];
        // Each table in the JSON has as many rows as were stored for 42.
        for (const QString& table : tables.keys())
            QCOMPARE(tables.value(table).toArray().size(), expectedRows.value(table));
        QHash<QString, int> seen;
        int photos = 0;
        // seen counts rows per table, so the n-th stored row of a table is compared with the n-th
        // element of that table's array.
        for (const StoredRow& row : stored) {
            const QJsonObject given = tables.value(row.table).toArray().at(seen[row.table]++).toObject();
            for (const auto& [column, value] : row.values) {
                const QJsonValue json = given.value(column);
                const QString where = row.table + QLatin1Char('.') + column;
                // Values are compared by their stored type. Null becomes JSON null and dates
                // become ISO text. Both Int and Double are compared as doubles, because JSON has
                // one number type.
                switch (value.typeId()) {
                case QMetaType::UnknownType:
                    QVERIFY2(json.isNull(), qPrintable(where));
                    break;
                case QMetaType::QByteArray:
                    // A byte value is written as a file. The JSON holds that file's path inside
                    // the dossier, and the file's bytes must equal the stored ones.
                    QVERIFY2(fileBytes(content.filePath(json.toString())) == value.toByteArray(), qPrintable(where));
                    ++photos;
                    break;
                case QMetaType::QDate:
                    QCOMPARE(json.toString(), value.toDate().toString(Qt::ISODate));
                    break;
                case QMetaType::Double:
                case QMetaType::Int:
                    QVERIFY2(json.toDouble() == value.toDouble(), qPrintable(where));
                    break;
                default:
                    QVERIFY2(json.toVariant() == value, qPrintable(where));
                }
            }
        }
        // The fotos folder has exactly one file per byte value checked above, none extra.
        QCOMPARE(QDir(content.filePath(QStringLiteral("fotos"))).entryList(QDir::Files).size(), photos);

        for (const QDate& date : dates) {
            // One PDF per assessment date, named after the number and the dd-MM-yyyy date, for
            // example Mt_0000000042-27-02-2026.pdf.
            const QString pdf = content.filePath(QStringLiteral("avaliacoes/Mt_0000000042-%1.pdf")
                                                     .arg(date.toString(QStringLiteral("dd-MM-yyyy"))));
            QVERIFY2(PdfReader::pageCount(pdf) >= 1, qPrintable(pdf));
            QVERIFY(PdfReader::pageTexts(pdf).join(QLatin1Char(' ')).contains(QStringLiteral("ALUNA 0000000042")));
        }

        // An unknown number exits with 2, and no file is created at the --out path.
        const CliRun unknown = students(db, {QStringLiteral("dossier"), QStringLiteral("--number"), QStringLiteral("77"),
                                             QStringLiteral("--out"), files.filePath(QStringLiteral("nada.zip"))});
        QCOMPARE(unknown.exitCode, 2);
        QCOMPARE(unknown.err, QStringLiteral("Matrícula não Cadastrada 0000000077\n"));
        QVERIFY(!QFile::exists(files.filePath(QStringLiteral("nada.zip"))));
    }

    // A damaged register is told with its file, and nothing is written: a file of part
    // of the students would be taken for all of them.
    void damagedRegisterWritesNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("export") << QStringList{"export", "OUT"};
        // OUT stands for the output path, which is made inside the test's temporary folder.
        QTest::newRow("dossier") << QStringList{"dossier", "--number", "2999", "--out", "OUT"};
    }
    void damagedRegisterWritesNothing()
    {
        QFETCH(QStringList, arguments);
        TestDatabase db(Sqlite);
        db.install();
        // The register's own SQLite file is damaged before the command runs.
        damageOwnDatabase(db);
        QTemporaryDir files;
        const QString written = files.filePath(QStringLiteral("saida"));
        arguments.replaceInStrings(QStringLiteral("OUT"), written);
        const CliRun run = students(db, arguments);
        QCOMPARE(run.exitCode, 3);
        // The error names the damaged database file. Exit 3, no output and no file written show
        // that no partial export or dossier was left.
        QVERIFY2(run.err.contains(QStringLiteral("o banco de dados %1 está danificado")
                                      .arg(db.connect()->sqliteFile())),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY(!QFile::exists(written));
    }
};

// QTEST_MAIN, unlike the GUI-less main in the stations tests, creates a full application object.
QTEST_MAIN(CliStudents)
#include "tst_cli_students.moc"
