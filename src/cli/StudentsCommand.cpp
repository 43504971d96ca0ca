/*
 * Implements the students command. It parses an action word and options, checks that they form one
 * of five valid combinations, then opens the own database and dispatches to import, export, find,
 * dossier or erase. Each helper prints results to out() and messages to err() and returns an exit
 * code: ExitFailed for file trouble, ExitRefused for rejected data, ExitOk otherwise. Checks that
 * need no database run before onOwnDatabase is called: usage, the registration number, the erase
 * confirmation and the master-password prompt.
 */
#include "cli/CliCommand.h"

#include "data/Companion.h"
#include "data/Connection.h"
#include "data/InputFile.h"
#include "data/ProtectedFiles.h"
#include "data/StudentErasure.h"
#include "data/StudentFile.h"
#include "data/Students.h"
#include "domain/DateText.h"
#include "domain/MessageTexts.h"
#include "domain/students/StudentRules.h"
#include "domain/YesNo.h"
#include "report/dossier/StudentDossier.h"

#include <QCommandLineParser>
#include <QFile>

namespace kelvora::cli {

namespace {

// The file is opened before any import, so an unreadable path returns ExitFailed without reaching
// StudentFile::import.
int importFile(Connection& own, const QString& fileName)
{
    QFile file(fileName);
    if (const std::optional<QString> problem = InputFile::open(file)) {
        err() << "O arquivo " << fileName << " não pode ser lido: " << *problem << '\n';
        return ExitFailed;
    }
    const StudentFile::Outcome outcome = StudentFile::import(own, file);
    // Any problem means the whole file was refused. Each listed problem prints as file:line:
    // column: reason. A count of unlisted problems follows, and the result is ExitRefused.
    if (!outcome.problems.isEmpty()) {
        for (const StudentFile::Problem& problem : outcome.problems)
            err() << fileName << ':' << problem.line << ": "
                  << (problem.column.isEmpty() ? QString() : problem.column + QStringLiteral(": "))
                  << problem.reason << '\n';
        if (outcome.unlisted > 0)
            err() << "... e mais " << outcome.unlisted << " problema(s).\n";
        err() << "Nenhum aluno foi incluído.\n";
        return ExitRefused;
    }
    out() << outcome.stored << " aluno(s) incluído(s).\n";
    return ExitOk;
}

// The students' health data: readable by the file's owner only, and never half-written.
int exportFile(Connection& own, const QString& fileName)
{
    ProtectedFiles::Output file(fileName);
    const int written = StudentFile::write(own, file);
    // finish reports failure as a non-empty string, and the exported count is printed only after
    // finish returns no failure.
    if (const QString failure = file.finish(); !failure.isEmpty()) {
        err() << "O arquivo " << fileName << " não pode ser gravado: " << failure << '\n';
        return ExitFailed;
    }
    out() << written << " aluno(s) exportado(s).\n";
    return ExitOk;
}

int find(Connection& own, Students::Order order, const QString& wanted)
{
    // By number, the typed text is padded by StudentRules::paddedNumber and at most one row is
    // requested. By name, the limit is the largest int, so every student whose name begins with
    // the text is listed.
    const QVector<QSqlRecord> found =
        order == Students::Order::ByNumber
            ? Students::beginningWith(own, order, StudentRules::paddedNumber(wanted), 1)
            : Students::beginningWith(own, order, wanted, std::numeric_limits<int>::max());
    // Columns 0, 1 and 2 are printed tab-separated, with the date formatted by DateText::format.
    for (const QSqlRecord& student : found)
        out() << student.value(0).toString() << '\t' << student.value(1).toString() << '\t'
              << DateText::format(student.value(2).toDate()) << '\n';
    // Finding nobody is reported on err() but still returns ExitOk.
    if (found.isEmpty())
        err() << "Nenhum aluno encontrado.\n";
    return ExitOk;
}

int dossier(Connection& own, const QString& number, const QString& fileName)
{
    // The dossier combines the own database with a Companion built from the settings and the
    // brandel connection beside it.
    const std::unique_ptr<Connection> brandel = brandelBeside(own);
    const Companion companion = Companion::fromSettings(own, *brandel, Nao);
    const StudentDossier dossier = StudentDossier::collect(own, companion, number);
    // An empty dossier is treated as an unregistered number and returns ExitRefused before any
    // file is written.
    if (dossier.isEmpty()) {
        err() << Msg::MatriculaNaoCadastrada << ' ' << number << '\n';
        return ExitRefused;
    }
    const QString failure = dossier.save(fileName);
    if (!failure.isEmpty()) {
        err() << "O arquivo " << fileName << " não pode ser gravado: " << failure << '\n';
        return ExitFailed;
    }
    out() << dossier.summary() << '\n';
    return ExitOk;
}

int erase(Connection& own, const QString& number, const QString& masterPassword)
{
    // The master password is checked before anything is erased; a mismatch returns ExitRefused.
    if (!isMasterPassword(own, masterPassword)) {
        err() << Msg::SenhaNaoConfere << " MESTRE\n";
        return ExitRefused;
    }
    const StudentErasure::Outcome outcome = StudentErasure::erase(own, number);
    // When the erasure touched no rows, the number is reported as not registered.
    if (outcome.rowCount() == 0) {
        err() << Msg::MatriculaNaoCadastrada << ' ' << number << '\n';
        return ExitRefused;
    }
    out() << StudentErasure::report(outcome).join(QLatin1Char('\n')) << '\n';
    return ExitOk;
}

} // namespace

int runStudents(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Mantém o cadastro de alunos (a tabela Alunos) com as regras da tela de alunos.\n\n"
        "  students import ARQUIVO.csv\n"
        "                 inclui os alunos do arquivo (UTF-8; vírgula ou ponto e vírgula;\n"
        "                 cabeçalho com colunas de Alunos; datas dd/mm/aaaa). Sem\n"
        "                 MATRICULA, o aluno recebe a próxima matrícula. Tudo ou nada:\n"
        "                 uma linha recusada é mostrada com a coluna e o motivo e nada\n"
        "                 é incluído (saída 2)\n"
        "  students export ARQUIVO.csv\n"
        "                 grava todos os alunos no mesmo formato, legível só pelo dono\n"
        "  students find (--name INÍCIO | --number N)\n"
        "                 mostra matrícula, nome e data de nascimento\n"
        "  students dossier --number N --out ARQUIVO.zip\n"
        "                 grava, legível só pelo dono, tudo o que o programa guarda do\n"
        "                 aluno: o relatório de cada avaliação em PDF, todas as linhas\n"
        "                 em JSON, as fotos em JPEG e um LEIA-ME que explica cada arquivo\n"
        "  students erase --number N --yes\n"
        "                 apaga o aluno, a foto e todas as suas avaliações, numa única\n"
        "                 transação; lê a senha do usuário MESTRE na entrada padrão.\n"
        "                 Os bancos companheiros não são tocados; os backups já gravados\n"
        "                 guardam os dados até a retenção removê-los"));
    parser.addHelpOption();
    const QCommandLineOption dir = dataFolderOption();
    const QCommandLineOption name(QStringLiteral("name"),
                                  QStringLiteral("Início do nome do aluno."),
                                  QStringLiteral("INÍCIO"));
    const QCommandLineOption number(QStringLiteral("number"), QStringLiteral("Matrícula do aluno."),
                                    QStringLiteral("N"));
    const QCommandLineOption outFile(QStringLiteral("out"), QStringLiteral("Arquivo do dossiê."),
                                     QStringLiteral("ARQUIVO.zip"));
    const QCommandLineOption yes(QStringLiteral("yes"),
                                 QStringLiteral("Confirma a exclusão de todos os dados do aluno."));
    parser.addOptions({dir, name, number, outFile, yes});
    parser.addPositionalArgument(QStringLiteral("ação"),
                                 QStringLiteral("import, export, find, dossier ou erase"));

    // When parseOrFinish yields a value, parsing has ended the run and that exit code is returned
    // as is.
    if (const std::optional<int> done = parseOrFinish(parser, arguments))
        return *done;
    const QStringList positional = parser.positionalArguments();
    const QString action = positional.value(0);
    // alone means the action word came with no further positional argument; import and export
    // instead need exactly one file name after it.
    const bool alone = positional.size() == 1;
    const bool withFile =
        (action == QLatin1String("import") || action == QLatin1String("export")) &&
        positional.size() == 2;
    // != between the two isSet results is an exclusive or, so find with both --name and --number,
    // or with neither, falls through to the usage message.
    const bool finding =
        action == QLatin1String("find") && alone && parser.isSet(name) != parser.isSet(number);
    const bool dossierWanted = action == QLatin1String("dossier") && alone &&
                               parser.isSet(number) && parser.isSet(outFile);
    const bool erasing = action == QLatin1String("erase") && alone && parser.isSet(number);
    // Any other combination, such as dossier without --out or an unknown action, prints the usage
    // line and help and returns ExitUsage.
    if (!withFile && !finding && !dossierWanted && !erasing) {
        err() << "Use 'students import ARQUIVO', 'students export ARQUIVO', "
                 "'students find --name INÍCIO | --number N', "
                 "'students dossier --number N --out ARQUIVO.zip' ou "
                 "'students erase --number N --yes'.\n\n"
              << parser.helpText();
        return ExitUsage;
    }
    // With --number, registrationNumber checks the value, and nullopt ends the run with
    // ExitRefused. Without it, an empty string passes the check. Dossier and erase use this
    // checked value, while find uses the raw text.
    const std::optional<QString> student =
        parser.isSet(number) ? registrationNumber(parser.value(number)) : QString();
    if (!student)
        return ExitRefused;
    // The --yes check comes after the usage check, so erase without it is a refusal rather than a
    // usage error, and nothing is read or opened.
    if (erasing && !parser.isSet(yes)) {
        err() << "A exclusão apaga todos os dados do aluno e não pode ser desfeita: "
                 "confirme com --yes. Nada foi apagado.\n";
        return ExitRefused;
    }
    // The master password is read from standard input before the database is opened, and only for
    // erase.
    const QString masterPassword =
        erasing ? readSecretLine(QStringLiteral("Senha do usuário MESTRE")) : QString();

    // Import and export are matched by the action word, then dossier and erase by their flags. The
    // only remaining valid case is find.
    return onOwnDatabase(parser.value(dir), [&](Connection& own) {
        if (action == QLatin1String("import"))
            return importFile(own, positional.at(1));
        if (action == QLatin1String("export"))
            return exportFile(own, positional.at(1));
        if (dossierWanted)
            return dossier(own, *student, parser.value(outFile));
        if (erasing)
            return erase(own, *student, masterPassword);
        return parser.isSet(number) ? find(own, Students::Order::ByNumber, parser.value(number))
                                    : find(own, Students::Order::ByName, parser.value(name));
    });
}

} // namespace kelvora::cli
