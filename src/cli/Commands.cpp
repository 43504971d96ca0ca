/*
 * Holds the helpers the kelvora-cli commands share: standard streams, reading a password with echo
 * off, option parsing, opening the own and companion databases, and wrappers that turn
 * `ConfigError` and `DataError` into messages and exit statuses. It also holds the table of
 * commands and the lookup by name. `onOwnDatabase` builds on `onDataFolder`, so the folder is
 * checked before the database is opened and both share one exception handling.
 */
#include "cli/CliCommand.h"

#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "data/DataLink.h"
#include "data/PasswordHash.h"
#include "data/Users.h"
#include "domain/MessageTexts.h"
#include "domain/students/StudentRules.h"
#include "domain/UserRules.h"

#include <QDir>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace kelvora::cli {

QTextStream& out()
{
    // Static, so every caller shares one buffered stream; `QTextStream` flushes the buffer when
    // the static is destroyed at exit.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

QString readSecretLine(const QString& prompt)
{
    // Static, so text already buffered from standard input is not lost between calls.
    static QTextStream in(stdin);
#ifdef Q_OS_UNIX
    // Echo is turned off only on a terminal; piped input is read as it comes, with no prompt.
    if (isatty(STDIN_FILENO)) {
        err() << prompt << ": " << Qt::flush;
        // The current settings are kept so they can be restored right after the line is read.
        termios typed{};
        tcgetattr(STDIN_FILENO, &typed);
        termios hidden = typed;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        // `TCSAFLUSH` also discards input typed before the prompt appeared, so only what is typed
        // after it is read.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
        const QString line = in.readLine();
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &typed);
        // With echo off, the Enter key leaves no newline on the screen, so one is written here.
        err() << '\n' << Qt::flush;
        return line;
    }
#endif
    (void)prompt;
    return in.readLine();
}

bool isMasterPassword(const Connection& own, const QString& password)
{
    // A missing master user counts as a wrong password.
    const std::optional<QSqlRecord> master = Users::find(own, MasterUserCode);
    return master &&
           PasswordHash::verify(master->value(QStringLiteral("SENHA")).toString(), password);
}

std::optional<QString> registrationNumber(const QString& typed)
{
    if (!StudentRules::isAcceptableNumber(typed)) {
        err() << Msg::MatriculaIncorreta << ' ' << typed << '\n';
        return std::nullopt;
    }
    return StudentRules::paddedNumber(typed);
}

QCommandLineOption dataFolderOption()
{
    return QCommandLineOption(QStringLiteral("dir"), QStringLiteral("Pasta de dados."),
                              QStringLiteral("DIR"));
}

// Uses `parse` rather than `process`, so the caller gets the exit status instead of the process
// ending inside Qt.
std::optional<int> parseOrFinish(QCommandLineParser& parser, const QStringList& arguments)
{
    if (!parser.parse(arguments)) {
        err() << parser.errorText() << "\n\n" << parser.helpText();
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out() << parser.helpText();
        return ExitOk;
    }
    return std::nullopt;
}

// Every '\r' becomes '\n': "a\rb" becomes "a\nb", and "\n\r" becomes an empty line.
QString terminalLines(QString text)
{
    // A terminal takes a carriage return for a return to the start of the same line.
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

int databaseFailure(const DataError& error)
{
    // Written as the error's message text, its table, then its reason with carriage returns turned
    // into line breaks.
    err() << error.messageText() << ' ' << error.table() << ": " << terminalLines(error.reason())
          << '\n';
    return ExitFailed;
}

std::unique_ptr<Connection> openOwnDatabase(const QString& folder)
{
    std::unique_ptr<Connection> own =
        Connection::fromFile(Connection::Kelvora, folder, QLatin1String(DataLinkFile::Kelvora));
    // Opened first, then checked as a whole; either step can throw, and then the connection is
    // freed on the way out.
    own->open();
    own->ensureIntact();
    return own;
}

std::unique_ptr<Connection> besideOwn(const Connection& own, const QString& role,
                                      const char* dataLink)
{
    // The companion is looked for in the own database's folder, through its own data-link file.
    auto companion = Connection::fromFile(role, own.folder(), QLatin1String(dataLink));
    companion->open();
    return companion;
}

std::unique_ptr<Connection> brandelBeside(const Connection& own)
{
    return besideOwn(own, Connection::Brandel, DataLinkFile::Brandel);
}

int onDataFolder(const QString& dirOption, const std::function<int(const QString&)>& work)
{
    const QString folder = DataFolder::resolve(dirOption);
    // A missing folder is reported before `work` runs.
    if (!QDir(folder).exists()) {
        err() << "A pasta de dados não existe: " << folder << '\n';
        return ExitFailed;
    }
    try {
        return work(folder);
    } catch (const ConfigError& error) {
        err() << error.message() << '\n';
        return ExitFailed;
    } catch (const DataError& error) {
        return databaseFailure(error);
    }
}

int refusingBadSetup(const std::function<int()>& work)
{
    try {
        return work();
    } catch (const ConfigError& error) {
        err() << error.message() << '\n';
        return ExitRefused;
    } catch (const DataError& error) {
        return databaseFailure(error);
    }
}

int onOwnDatabase(const QString& dirOption, const std::function<int(Connection&)>& work)
{
    return onDataFolder(dirOption, [&](const QString& folder) {
        // The connection is released when `work` returns or throws, before `onDataFolder` handles
        // the exception.
        const std::unique_ptr<Connection> own = openOwnDatabase(folder);
        return work(*own);
    });
}

const QVector<CliCommand>& commands()
{
    // Built once, in the order `--help` lists the commands; commands without a `needs` value
    // default to `Core`.
    static const QVector<CliCommand> list{
        {"init", "cria o banco de dados (embutido, ou num servidor com --server)", runInit},
        {"join", "liga uma nova estação ao banco que outra estação criou no servidor", runJoin},
        {"move-to-server", "leva o banco embutido de uma estação para um servidor PostgreSQL",
         runMoveToServer},
        {"report", "grava um relatório em PDF (report users: lista de usuários)", runReport,
         CliCommand::Needs::Painting},
        {"calc", "calcula um protocolo de composição corporal", runCalc},
        {"upgrade", "atualiza o banco de dados para a versão atual", runUpgrade},
        {"companion", "bancos companheiros: dados de exemplo (seed) e situação (status)",
         runCompanion},
        {"user", "mantém os usuários e seus direitos (list, add, delete, rights)", runUser},
        {"mail", "envia um e-mail com anexos pelo servidor da configuração", runMail},
        {"config", "mostra ou altera a configuração do sistema", runConfig},
        {"backup", "grava um backup verificado do banco de dados", runBackup},
        {"restore", "substitui o banco de dados por um backup", runRestore},
        {"empty", "apaga as avaliações de um ano e dos anteriores, após um backup", runEmpty},
        {"students",
         "cadastro de alunos: importa, exporta, procura, dossiê e exclusão total (import, "
         "export, find, dossier, erase)",
         runStudents, CliCommand::Needs::Painting},
    };
    return list;
}

// Exact, case-sensitive match. The returned pointer points into the static list, so it stays valid
// for the whole run.
const CliCommand* commandNamed(const QString& name)
{
    for (const CliCommand& command : commands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

} // namespace kelvora::cli
