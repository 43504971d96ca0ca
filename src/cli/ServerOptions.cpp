/*
 * Defines the PostgreSQL connection options that commands share and turns their parsed values into
 * a ServerAccount. A command calls addTo on its parser before parsing. After parsing, serverGiven
 * tells whether any server option was named, and account or withAccount collects the values.
 * --server, --database and --user must be given together. The password comes from the first line
 * of --password-file or, without that option, from PGPASSWORD. The two companion-file options are
 * registered only on request and are read back by companions.
 */
#include "cli/ServerOptions.h"

#include "cli/CliCommand.h"
#include "data/DataError.h"
#include "data/InputFile.h"

namespace kelvora::cli {

namespace {

// A password file holds one line; anything larger is no password file.
constexpr qint64 PasswordFileBytes = 4096;

// An empty file name means no --password-file, so PGPASSWORD is used. Otherwise at most
// PasswordFileBytes are read, and a failed read throws ConfigError with the reason InputFile
// reported.
QString passwordFrom(const QString& file)
{
    if (file.isEmpty())
        return qEnvironmentVariable("PGPASSWORD");
    QString failure;
    const std::optional<QByteArray> bytes = InputFile::read(file, PasswordFileBytes, &failure);
    if (!bytes)
        throw ConfigError(
            QStringLiteral("O arquivo de senha %1 não pode ser lido: %2").arg(file, failure));
    // section(..., 0, 0) keeps only the text before the first newline, and removing '\r' drops a
    // Windows line end, so a file holding "abc\r\nxyz" yields "abc".
    return QString::fromUtf8(*bytes).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
}

} // namespace

ServerOptions::ServerOptions()
    : m_server(QStringLiteral("server"),
               QStringLiteral("Servidor PostgreSQL, nome[:porta] (porta 5432 se omitida)."),
               QStringLiteral("HOST[:PORTA]"))
    , m_database(QStringLiteral("database"),
                 QStringLiteral("Nome do banco do Kelvora no servidor."), QStringLiteral("NOME"))
    , m_user(QStringLiteral("user"), QStringLiteral("Usuário do servidor."),
             QStringLiteral("USUÁRIO"))
    , m_passwordFile(QStringLiteral("password-file"),
                     QStringLiteral("Arquivo cuja primeira linha é a senha do usuário do servidor\n"
                                    "(sem ele, a variável PGPASSWORD)."),
                     QStringLiteral("ARQUIVO"))
    , m_sslMode(QStringLiteral("ssl-mode"),
                QStringLiteral("TLS até o servidor: disable, allow, prefer (padrão), require,\n"
                               "verify-ca ou verify-full."),
                QStringLiteral("MODO"))
    , m_brandel(QStringLiteral("brandel"),
                QStringLiteral("Arquivo de conexão do banco de gestão a usar, em vez do\n"
                               "NOME_brandel do mesmo servidor."),
                QStringLiteral("ARQUIVO.udl"))
    , m_corvun(QStringLiteral("corvun"),
               QStringLiteral("Arquivo de conexão do banco de treinos a usar, em vez do\n"
                              "NOME_corvun do mesmo servidor."),
               QStringLiteral("ARQUIVO.udl"))
{
}

// Options must be on the parser before it parses. A command that passes withCompanions as false
// does not accept --brandel or --corvun.
void ServerOptions::addTo(QCommandLineParser& parser, bool withCompanions) const
{
    parser.addOptions({m_server, m_database, m_user, m_passwordFile, m_sslMode});
    if (withCompanions)
        parser.addOptions({m_brandel, m_corvun});
}

// True as soon as any one of the three identifying options is set, even with the others absent;
// account then names the ones that are missing.
bool ServerOptions::serverGiven(const QCommandLineParser& parser) const
{
    return parser.isSet(m_server) || parser.isSet(m_database) || parser.isSet(m_user);
}

std::optional<ServerAccount> ServerOptions::account(const QCommandLineParser& parser) const
{
    // Each unset required option is named by its first name, so giving only --user prints "Faltam
    // --server, --database." followed by the help text.
    QStringList missing;
    for (const QCommandLineOption* option : {&m_server, &m_database, &m_user})
        if (!parser.isSet(*option))
            missing << QStringLiteral("--") + option->names().constFirst();
    if (!missing.isEmpty()) {
        err() << "Faltam " << missing.join(QStringLiteral(", ")) << ".\n\n" << parser.helpText();
        return std::nullopt;
    }
    // The SSL mode is lowercased so "Require" and "require" are the same, and an unset mode gives
    // an empty string. passwordFrom can throw here, after the option check has passed.
    return ServerAccount{parser.value(m_server), parser.value(m_database), parser.value(m_user),
                         passwordFrom(parser.value(m_passwordFile)),
                         parser.value(m_sslMode).toLower()};
}

Stations::CompanionFiles ServerOptions::companions(const QCommandLineParser& parser) const
{
    return {parser.value(m_brandel), parser.value(m_corvun)};
}

int ServerOptions::withAccount(const QCommandLineParser& parser,
                               const std::function<int(const ServerAccount&)>& work) const
{
    // account runs inside refusingBadSetup, so a ConfigError from the password file is raised
    // within that wrapper. Missing options give ExitUsage without calling work.
    return refusingBadSetup([&] {
        const std::optional<ServerAccount> given = account(parser);
        return given ? work(*given) : int(ExitUsage);
    });
}

} // namespace kelvora::cli
