/*
 * Checks recipient text and whole messages before they are sent. cleanRecipients is the loose
 * filter the send dialog uses. isSingleAddress and refusal are the strict checks the sender
 * applies, and refusal returns a reason in Portuguese for the first problem it finds.
 */
#include "mail/MailMessage.h"

#include "data/InputFile.h"

#include <QRegularExpression>

#include <algorithm>

namespace kelvora {

QStringList cleanRecipients(const QString& typed)
{
    QStringList kept;
    // The dialog shows the cleaned list joined by ",", and sends what it shows.
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    for (const QString& piece : typed.split(separators)) {
        // Blanks around an address are never part of it.
        const QString address = piece.trimmed();
        if (address.contains(QLatin1Char('@')) && address.size() > 6)
            kept << address;
    }
    return kept;
}

bool isSingleAddress(const QString& address)
{
    static const QString forbidden = QStringLiteral("<>,;\"");
    const bool plain = std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control ||
               c.category() == QChar::Other_Format || forbidden.contains(c);
    });
    // The "@" must appear exactly once and be neither first nor last, so "@x", "x@" and "a@b@c"
    // all fail.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    return plain && at > 0 && at == address.lastIndexOf(QLatin1Char('@')) &&
           at < address.size() - 1;
}

std::optional<QString> refusal(const MailMessage& message)
{
    // Recipients are checked before attachments. i + 1 makes the position in the reason start at
    // 1.
    for (int i = 0; i < message.recipients.size(); ++i)
        if (!isSingleAddress(message.recipients.at(i)))
            return QStringLiteral("o destinatário %1 não é um único endereço de e-mail (tem "
                                  "espaço, quebra de linha ou outro caractere que não cabe num "
                                  "endereço)")
                .arg(i + 1);
    // The first attachment that InputFile rejects stops the check, and its path is named with the
    // problem.
    for (const QString& file : message.attachments)
        if (const std::optional<QString> problem = InputFile::problem(file))
            return QStringLiteral("Arquivo para anexar %1: %2").arg(file, *problem);
    return std::nullopt;
}

} // namespace kelvora
