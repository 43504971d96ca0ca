/*
 * Sends one e-mail through the SMTP server named in the own database's settings. runMail checks
 * the arguments, builds a MailMessage from --to, --subject, --body and each --attach, and rejects
 * an empty recipient list or a message that refusal objects to. All of this happens before the
 * database is opened. Inside onOwnDatabase it reads SmtpSettings, stops on a port problem, and
 * sends with the chosen timeout. The exit code separates usage errors, refusals, a send failure
 * and success.
 */
#include "cli/CliCommand.h"

#include "data/Connection.h"
#include "domain/MessageTexts.h"
#include "mail/MailMessage.h"
#include "mail/SmtpClient.h"

#include <QCommandLineParser>

namespace kelvora::cli {

namespace {

// A message text as one line of a terminal.
QString oneLine(const QString& text)
{
    // simplified turns every run of whitespace, newlines included, into one space and trims both
    // ends, so a message text written over several lines prints on one terminal line.
    return text.simplified();
}

} // namespace

int runMail(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Envia um e-mail pelo servidor da configuração do sistema, como a tela de e-mail.\n"
        "Sem --subject e --body, vão o assunto e o texto de sempre."));
    parser.addHelpOption();
    const QCommandLineOption dir = dataFolderOption();
    const QCommandLineOption to(QStringLiteral("to"),
                                QStringLiteral("Destinatários, separados por ; (obrigatório)."),
                                QStringLiteral("ENDEREÇOS"));
    // When --subject or --body is absent, the value passed here as the default is used.
    const QCommandLineOption subject(QStringLiteral("subject"), QStringLiteral("Assunto."),
                                     QStringLiteral("TEXTO"), DefaultSubject);
    const QCommandLineOption body(QStringLiteral("body"), QStringLiteral("Texto."),
                                  QStringLiteral("TEXTO"), DefaultBody);
    const QCommandLineOption attach(QStringLiteral("attach"),
                                    QStringLiteral("Arquivo a anexar (pode repetir)."),
                                    QStringLiteral("ARQUIVO"));
    // The default is the text "60", which goes through the same number check as typed input.
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("Segundos de espera pelo servidor (60)."),
                                     QStringLiteral("SEGUNDOS"), QStringLiteral("60"));
    parser.addOptions({dir, to, subject, body, attach, timeout});

    if (const std::optional<int> done = parseOrFinish(parser, arguments))
        return *done;
    bool timeoutIsNumber = false;
    const int seconds = parser.value(timeout).toInt(&timeoutIsNumber);
    // Rejects a missing --to, any positional argument, and a timeout that is not a number or is
    // below 1. For example, --timeout 0 or --timeout abc gives ExitUsage.
    if (!parser.isSet(to) || !parser.positionalArguments().isEmpty() || !timeoutIsNumber ||
        seconds < 1) {
        err() << "mail precisa de --to, de um --timeout positivo e de nenhum outro argumento.\n\n"
              << parser.helpText();
        return ExitUsage;
    }

    // --to is passed through cleanRecipients; if nothing usable is left, the check below refuses
    // the message.
    const MailMessage message{cleanRecipients(parser.value(to)), parser.value(subject),
                              parser.value(body), parser.values(attach)};
    if (message.recipients.isEmpty()) {
        err() << "Nenhum destinatário válido em --to.\n";
        return ExitRefused;
    }
    if (const std::optional<QString> refused = refusal(message)) {
        err() << Msg::DadoIncorreto << ' ' << *refused << '\n';
        return ExitRefused;
    }

    return onOwnDatabase(parser.value(dir), [&](Connection& own) {
        const SmtpSettings settings = SmtpSettings::read(own);
        // A port problem is refused before any connection is attempted.
        if (settings.portProblem) {
            err() << oneLine(Msg::EmailProblemaProvedor) << " Endereço de Porta\n";
            // The int casts give every return in the lambda the same type.
            return int(ExitRefused);
        }
        SmtpClient client(settings);
        client.setTimeout(std::chrono::seconds(seconds));
        // An empty string from send means the message went out; any other text is the reason,
        // printed after the provider message.
        if (const QString failure = client.send(message); !failure.isEmpty()) {
            err() << oneLine(Msg::EmailProblemaProvedor) << ' ' << failure << '\n';
            return int(ExitNotSent);
        }
        out() << Msg::EmailEnviado << '\n';
        return int(ExitOk);
    });
}

} // namespace kelvora::cli
