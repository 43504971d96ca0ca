/*
 * Shows or changes the settings table of the own database. show prints every schema column as
 * COLUMN=value through settingLine, which masks the mail password and gives pictures only as a
 * size. set feeds each COLUMN=value assignment to a SettingsEdit after SettingsRules::parse
 * accepts it. It then runs the register-mode check and saves only if nothing was refused, so one
 * bad assignment leaves the database unchanged. runConfig accepts exactly "show" or "set" with
 * assignments, and runs the chosen action inside onOwnDatabase.
 */
#include "cli/CliCommand.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/SettingsEdit.h"
#include "data/SettingsRules.h"

#include <QCommandLineParser>

#include <algorithm>

namespace kelvora::cli {

namespace {

// Compared against the schema's spelling of the column name, which set looks up whatever case was
// typed.
const QString Password = QStringLiteral("PASSWORD");

// One setting as "COLUMN=value" on one line. The mail password never leaves the row,
// and pictures are told by their size.
QString settingLine(const Column& column, const QVariant& value)
{
    QString text;
    // A stored password prints as eight asterisks, and an empty one prints as nothing, so the
    // output tells whether a password is set without showing it.
    if (column.name == Password)
        text = value.toString().isEmpty() ? QString() : QStringLiteral("********");
    else if (column.type == ColumnType::Blob)
        text = value.toByteArray().isEmpty()
                   ? QString()
                   : QStringLiteral("(imagem JPEG, %1 bytes)").arg(value.toByteArray().size());
    else
        text = value.toString()
                   .replace(QLatin1String("\r\n"), QLatin1String("\\n"))
                   .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                   .replace(QLatin1Char('\r'), QLatin1String("\\n"));
    return column.name + QLatin1Char('=') + text;
}

const Table& settingsTable()
{
    return Schema::ownTable(SettingsEdit::Table);
}

int show(Connection& own)
{
    const SettingsEdit settings(own);
    // Every column is printed, in the schema's order, whatever the row holds.
    for (const Column& column : settingsTable().columns)
        out() << settingLine(column, settings.value(column.name)) << '\n';
    return ExitOk;
}

int set(Connection& own, const QStringList& assignments)
{
    SettingsEdit settings(own);
    for (const QString& assignment : assignments) {
        // Takes the text before the first '='; the value keeps everything after it, including
        // further '=' signs. For example, "ACADEMIA=A=B" gives ACADEMIA and "A=B".
        const QString typed = assignment.section(QLatin1Char('='), 0, 0);
        QString text = assignment.section(QLatin1Char('='), 1);
        // The schema's spelling, whatever case was typed.
        const Column* column = settingsTable().column(typed);
        // Every user of the machine can read a running command's arguments: the password
        // comes from standard input, and only its erasing, which shows nothing, is an
        // argument of its own (PASSWORD= with no value).
        if (column && column->name == Password && !text.isEmpty()) {
            if (text != QLatin1String("-")) {
                err() << "Nada foi alterado: a senha do e-mail vem da entrada padrão; use "
                         "PASSWORD=- (ou PASSWORD= para apagá-la).\n";
                return ExitRefused;
            }
            text = readSecretLine(QStringLiteral("Senha do e-mail"));
            // An empty line, or none at all, is no password: a script that lost its input
            // must not erase the one stored.
            if (text.isEmpty()) {
                err() << "Nada foi alterado: a entrada padrão não trouxe a senha do e-mail; "
                         "para apagá-la use PASSWORD= (sem valor).\n";
                return ExitRefused;
            }
        }
        // When the column is known, its schema spelling goes to parse; otherwise the typed name
        // goes as it was written.
        const SettingsRules::Parsed parsed =
            SettingsRules::parse(column ? column->name : typed, text);
        if (!parsed.problem.isEmpty()) {
            err() << "Nada foi alterado: " << parsed.problem << ".\n";
            return ExitRefused;
        }
        // Changes only build up in settings. Nothing is written before save, so every earlier
        // return leaves the stored row as it was.
        settings.set(column->name, parsed.value);
    }
    // This cross-column check runs after all assignments and still before save, so a refusal here
    // also changes nothing.
    if (const auto refusal = SettingsRules::applyRegisterMode(settings)) {
        err() << "Nada foi alterado: " << refusal->text << ' ' << refusal->detail << " ("
              << refusal->column << ").\n";
        return ExitRefused;
    }
    // The pending changes are collected before save and printed only after save returns. Only the
    // assigned columns are echoed, not the whole row.
    const ColumnValues changes = settings.changes();
    settings.save();
    for (const auto& [name, value] : changes)
        out() << settingLine(*settingsTable().column(name), value) << '\n';
    return ExitOk;
}

} // namespace

int runConfig(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Mostra ou altera a configuração do sistema (a tabela Moxcvar).\n\n"
        "  config show            uma linha COLUNA=valor por configuração; a senha do\n"
        "                         e-mail aparece como ********\n"
        "  config set COLUNA=valor ...\n"
        "                         altera as colunas com as mesmas regras da tela de\n"
        "                         configuração; um valor recusado não altera nada\n"
        "                         (saída 2, com o motivo); PASSWORD=- lê a senha do\n"
        "                         e-mail da entrada padrão, nunca dos argumentos (uma\n"
        "                         entrada vazia é recusada); PASSWORD= (sem valor) apaga\n"
        "                         a senha"));
    parser.addHelpOption();
    const QCommandLineOption dir = dataFolderOption();
    parser.addOption(dir);
    parser.addPositionalArgument(QStringLiteral("ação"), QStringLiteral("show ou set"));

    if (const std::optional<int> done = parseOrFinish(parser, arguments))
        return *done;
    QStringList positional = parser.positionalArguments();
    const QString action = positional.isEmpty() ? QString() : positional.takeFirst();
    // show takes no further arguments. set needs at least one, and each must hold '=' after at
    // least one character. So "=x" is rejected, while "A=" is accepted and clears A.
    const bool showing = action == QLatin1String("show") && positional.isEmpty();
    const bool setting = action == QLatin1String("set") && !positional.isEmpty() &&
                         std::all_of(positional.begin(), positional.end(), [](const QString& a) {
                             return a.indexOf(QLatin1Char('=')) > 0;
                         });
    if (!showing && !setting) {
        err() << "Use 'config show' ou 'config set COLUNA=valor ...'.\n\n" << parser.helpText();
        return ExitUsage;
    }

    // positional no longer holds the action word, which takeFirst removed above.
    return onOwnDatabase(parser.value(dir), [&](Connection& own) {
        return showing ? show(own) : set(own, positional);
    });
}

} // namespace kelvora::cli
