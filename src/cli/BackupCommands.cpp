/*
 * Implements three commands: backup, restore and empty. Each parses its own arguments through
 * `parseOrFinish` and checks everything it can before any database is touched. Backup and empty
 * then do their work on the own database through `onOwnDatabase`. Restore runs through
 * `onDataFolder`, because it replaces that database rather than opening it. Both wrappers turn a
 * `ConfigError` or `DataError` into a message and `ExitFailed`. Input that is read but rejected
 * goes through `refused`, which ends in `ExitRefused`.
 */
#include "cli/CliCommand.h"

#include "data/AssessmentEmptying.h"
#include "data/Backup.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataLink.h"
#include "data/InputFile.h"
#include "data/Restore.h"
#include "data/SingleInstance.h"
#include "domain/BackupTexts.h"
#include "domain/Clock.h"
#include "domain/EmptyingYear.h"
#include "domain/MessageTexts.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace kelvora::cli {

namespace {

// Built once and shared by several commands' parsers; `parser.value` is later asked with the same
// option objects that were added.
const QCommandLineOption DirOption = dataFolderOption();
const QCommandLineOption CopyOption(QStringLiteral("copy-to"),
                                    QStringLiteral("Grava também uma cópia nesta pasta."),
                                    QStringLiteral("PASTA"));

// Prints the fixed text and its detail on one line of standard error, separated by a space.
int refused(const QString& text, const QString& detail)
{
    err() << text << ' ' << detail << '\n';
    return ExitRefused;
}

} // namespace

int runBackup(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Grava um backup verificado do banco de dados na pasta Backup da pasta de dados e\n"
        "mostra o caminho do arquivo; com --copy-to, também uma cópia conferida. Backups com\n"
        "15 dias ou mais são apagados dessas pastas, mas os cinco mais novos ficam sempre."));
    parser.addHelpOption();
    parser.addOptions({DirOption, CopyOption});
    if (const std::optional<int> done = parseOrFinish(parser, arguments))
        return *done;
    // Prints the backup file's path, then the copy's path only when a copy was made; exceptions
    // from `makeAndKeep` are handled by `onOwnDatabase`.
    return onOwnDatabase(parser.value(DirOption), [&](Connection& own) {
        const Backup::Made made = Backup::makeAndKeep(own, own.folder(), parser.value(CopyOption));
        out() << made.file << '\n';
        if (!made.copy.isEmpty())
            out() << made.copy << '\n';
        return int(ExitOk);
    });
}

int runRestore(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Confere o arquivo de backup, grava um backup de segurança do banco atual e só então\n"
        "o substitui pelo backup. Recusa enquanto o Kelvora estiver aberto nesta pasta."));
    parser.addHelpOption();
    parser.addOption(DirOption);
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("O arquivo de backup."));
    if (const std::optional<int> done = parseOrFinish(parser, arguments))
        return *done;
    // Exactly one backup file is accepted; none or several is a usage error.
    if (parser.positionalArguments().size() != 1) {
        err() << "restore precisa de um arquivo de backup.\n\n" << parser.helpText();
        return ExitUsage;
    }
    // Made absolute against the current directory, so the later checks and the restore all see the
    // same file.
    const QString file = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    // The name is checked before the file itself, so a wrong extension is refused even when the
    // file does not exist.
    if (!Backup::isBackupFileName(QFileInfo(file).fileName()))
        return refused(Msg::DadoIncorreto, BackupText::ExtensaoInvalida);
    // `problem` yields a text only when the file cannot be used, and that text is appended to the
    // path.
    if (const std::optional<QString> problem = InputFile::problem(file))
        return refused(Msg::ErroRestore, file + QStringLiteral(": ") + *problem);
    // `onDataFolder` rather than `onOwnDatabase`, so the database being replaced is never opened
    // by this command.
    return onDataFolder(parser.value(DirOption), [&](const QString& folder) {
        // Held until the end: the program cannot start on the database being replaced.
        SingleInstance lock(folder);
        // Refusing here leaves the database untouched; the check is made before the data-link file
        // is read.
        if (!lock.becomeFirst())
            return refused(
                Msg::ErroRestore,
                QStringLiteral("o Kelvora está aberto nesta pasta de dados; feche-o antes."));
        const DataLink link =
            DataLinkFile::read(QDir(folder).filePath(QLatin1String(DataLinkFile::Kelvora)));
        // The report and the success text are printed in every case; only a failed upgrade turns
        // the exit status into `ExitFailed`.
        const Restore::Outcome outcome = Restore::replaceWith(link, folder, file);
        out() << Restore::report(outcome).join(QLatin1Char('\n')) << '\n'
              << Msg::RestoreRealizado << '\n';
        return int(outcome.upgrade.failed ? ExitFailed : ExitOk);
    });
}

int runEmpty(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Grava um backup e então apaga as avaliações do ano informado e de todos os anos\n"
        "anteriores, e compacta o banco de dados. O ano atual e o anterior não podem ser\n"
        "esvaziados."));
    parser.addHelpOption();
    const QCommandLineOption yearOption(QStringLiteral("year"), QStringLiteral("O ano."),
                                        QStringLiteral("ANO"));
    parser.addOptions({DirOption, yearOption, CopyOption});
    if (const std::optional<int> done = parseOrFinish(parser, arguments))
        return *done;
    if (!parser.isSet(yearOption)) {
        err() << "empty precisa de --year.\n\n" << parser.helpText();
        return ExitUsage;
    }
    // Read once, so parsing the year and judging whether it may be emptied use the same date.
    const QDate today = Clock::today();
    const std::optional<int> year = EmptyingYear::read(parser.value(yearOption), today);
    // A value that `read` cannot take as a year is refused before any database is opened.
    if (!year)
        return refused(Msg::DadoIncorreto, BackupText::Ano);
    if (!EmptyingYear::mayBeEmptied(*year, today))
        return refused(Msg::DadoIncorreto, BackupText::AnoNaoPodeSerEsvaziado);
    return onOwnDatabase(parser.value(DirOption), [&](Connection& own) {
        const EmptyingOutcome outcome =
            emptyAssessments(own, own.folder(), *year, parser.value(CopyOption));
        // Printed before the outcome is judged, so the backup's path is shown even when a later
        // step failed.
        if (!outcome.backupFile.isEmpty())
            out() << outcome.backupFile << '\n';
        if (!outcome.copy.isEmpty())
            out() << outcome.copy << '\n';
        // Backup and copy failures share one message, with the reason's carriage returns turned
        // into terminal lines. Delete and shrink failures print their reason as it stands. Only
        // `Done` falls through to `ExitOk`.
        switch (outcome.kind) {
        case EmptyingOutcome::BackupFailed:
        case EmptyingOutcome::CopyFailed:
            err() << Msg::ErroBackup << ' ' << terminalLines(outcome.reason) << '\n';
            return int(ExitFailed);
        case EmptyingOutcome::DeleteFailed:
            err() << Msg::GravandoNaTabela << " Banco de Dados: " << outcome.reason << '\n';
            return int(ExitFailed);
        case EmptyingOutcome::ShrinkFailed:
            err() << outcome.reason << '\n';
            return int(ExitFailed);
        case EmptyingOutcome::Done:
            out() << Msg::FimDeProcesso << '\n';
        }
        return int(ExitOk);
    });
}

} // namespace kelvora::cli
