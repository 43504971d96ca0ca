#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvora {

// What a message to a student says when the user writes nothing else.
inline const QString DefaultSubject = QStringLiteral("MANTENHA SUA AVALIAÇÃO SEMPRE EM DIA");
inline const QString DefaultBody =
    QStringLiteral("Mantenha sua avaliação em dia para obter sempre os melhores \nresultados. ");

// One e-mail as the program sends it: plain UTF-8 text and files attached in order.
struct MailMessage {
    QStringList recipients;
    QString subject;
    QString body;
    QStringList attachments; // file paths
};

// The recipient text cleaned as the send dialog cleans it: the pieces between ";"
// (or ","), without blanks around them, that hold an "@" and are longer than six
// characters.
QStringList cleanRecipients(const QString& typed);

// Whether `address` is one e-mail address: text on both sides of a single "@", with
// no blank, control character, angle bracket, comma or semicolon. A line break would
// reach the server as a command of its own.
bool isSingleAddress(const QString& address);

// Why `message` may not be sent: a recipient that is not one address (told by its
// place in the list, never by what it holds), or a file to attach that is no regular
// file; nothing when it may.
std::optional<QString> refusal(const MailMessage& message);

} // namespace kelvora
