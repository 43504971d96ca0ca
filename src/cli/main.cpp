/*
 * Entry point of kelvora-cli. It restricts the permissions of files it creates, builds the Qt
 * application type the named command needs, and sets the name and Brazilian Portuguese language.
 * It then handles help, version and unknown commands before passing the remaining arguments to the
 * command's run function.
 */
#include "cli/CliApplication.h"
#include "cli/CliCommand.h"
#include "data/ProtectedFiles.h"
#include "domain/Language.h"
#include "Version.h"

using namespace kelvora::cli;

namespace {

void printUsage(QTextStream& stream)
{
    stream << "Uso: kelvora-cli COMANDO [opções]\n\n"
              "Comandos:\n";
    for (const CliCommand& command : commands())
        stream << "  " << QString::fromLatin1(command.name).leftJustified(10) << ' '
               << QString::fromUtf8(command.summary) << '\n';
    stream
        << "\n'kelvora-cli COMANDO --help' mostra as opções de cada comando;\n"
           "'kelvora-cli --version' mostra a versão.\n"
           "A pasta de dados é a de --dir, senão a de KELVORA_DIR, senão ~/.local/share/kelvora.\n";
}

} // namespace

int main(int argc, char* argv[])
{
    kelvora::ProtectedFiles::restrictNewFiles();
    // The command is looked up from the raw argv before any application exists, because its needs
    // decide what createApplication builds. No name or an unknown name falls back to Core.
    const CliCommand* command = argc > 1 ? commandNamed(QString::fromLocal8Bit(argv[1])) : nullptr;
    const std::unique_ptr<QCoreApplication> app =
        createApplication(command ? command->needs : CliCommand::Needs::Core, argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvora-cli"));
    kelvora::Language::useBrazilianPortuguese(*app);

    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.at(1) == QLatin1String("--help") ||
        arguments.at(1) == QLatin1String("-h")) {
        // With no command at all, usage goes to err() with ExitUsage. An explicit --help or -h
        // sends it to out() with ExitOk.
        printUsage(arguments.size() < 2 ? err() : out());
        return arguments.size() < 2 ? ExitUsage : ExitOk;
    }
    if (arguments.at(1) == QLatin1String("--version")) {
        out() << "kelvora-cli " << kelvora::Version << '\n';
        return ExitOk;
    }
    if (!command) {
        err() << "Comando desconhecido: " << arguments.at(1) << "\n\n";
        printUsage(err());
        return ExitUsage;
    }
    // The command word is removed and argv[0] becomes, for example, "kelvora-cli students", so the
    // command's parser sees only its own arguments and its help names the command.
    arguments.removeAt(1);
    arguments[0] = QStringLiteral("kelvora-cli ") + QLatin1String(command->name);
    return command->run(arguments);
}
