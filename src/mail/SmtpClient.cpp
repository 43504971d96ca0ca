/*
 * Sends a MailMessage through libcurl's SMTP support. send first refuses a message or sender
 * address that fails the address checks. buildMime then writes the headers and a multipart body:
 * the text, then each attachment. Further options set the server URL, the TLS demand, certificate
 * checks, credentials and timeouts before one blocking curl_easy_perform. Every libcurl object is
 * held by a unique_ptr with CurlDeleter, so each early return frees whatever was made. The result
 * is an empty string on success and a readable reason otherwise.
 */
#include "mail/SmtpClient.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

#include <curl/curl.h>

#include <memory>

namespace kelvora {

namespace {

// One deleter with an overload for each libcurl type serves all three unique_ptr aliases.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlDeleter>;
using CurlMime = std::unique_ptr<curl_mime, CurlDeleter>;

void append(CurlList& list, const QByteArray& line)
{
    // The list is handed to curl_slist_append, and the head it returns goes back into the
    // unique_ptr. The first append on an empty list starts the list.
    list.reset(curl_slist_append(list.release(), line.constData()));
}

bool isPlainAscii(const QString& text)
{
    // Only printable ASCII, 32 to 126, counts as plain. A tab, a line break or an accented letter
    // sends the text through encoding.
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

// A header text with accents as RFC 2047 words, each short enough for one line and
// never splitting a character.
QByteArray headerText(const QString& text)
{
    if (isPlainAscii(text))
        return text.toUtf8();
    QByteArrayList words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken whole, so a character outside the basic plane is never split
        // between two words. i then skips its low half.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const QByteArray character = text.mid(i, pair ? 2 : 1).toUtf8();
        i += pair ? 1 : 0;
        // 45 bytes of UTF-8 become 60 Base64 characters. With the 10-character "=?UTF-8?B?" and
        // the closing "?=", each word is at most 72 characters. A character that would pass 45
        // bytes starts the next word.
        if (chunk.size() + character.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += character;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // Joining with CRLF and a space folds the header, so each word sits on its own continuation
    // line.
    return words.join("\r\n ");
}

// "Name" <address>, the name encoded when it needs to be.
QByteArray mailbox(const QString& name, const QString& address)
{
    const QByteArray angle = '<' + address.toUtf8() + '>';
    if (name.trimmed().isEmpty())
        return angle;
    if (!isPlainAscii(name))
        return headerText(name) + ' ' + angle;
    // Backslashes are doubled before quotes are escaped, so the escapes added for quotes are not
    // doubled again. For example, Ana "Bia" becomes "Ana \"Bia\"".
    QString quoted = name;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + quoted.toUtf8() + "\" " + angle;
}

QByteArray serverUrl(const SmtpSettings& settings)
{
    const QString host = settings.host.contains(QLatin1Char(':'))
                             ? QLatin1Char('[') + settings.host + QLatin1Char(']')
                             : settings.host;
    return (settings.tls == TlsMode::Implicit ? "smtps://" : "smtp://") + host.toUtf8() + ':' +
           QByteArray::number(settings.port);
}

// Credentials never travel in the clear unless the settings ask for no TLS at all.
curl_usessl tlsDemand(const SmtpSettings& settings)
{
    switch (settings.tls) {
    case TlsMode::None:
        return CURLUSESSL_NONE;
    case TlsMode::WhenOffered:
        // With a user name, WhenOffered demands TLS as Required does, so the transfer fails rather
        // than send credentials unencrypted. Without one, it only tries TLS.
        return settings.userName ? CURLUSESSL_ALL : CURLUSESSL_TRY;
    case TlsMode::Implicit:
    case TlsMode::Required:
        break;
    }
    return CURLUSESSL_ALL;
}

// The message's own headers and its parts: the text, then each file in order.
// Returns the reason when a part cannot be made.
QString buildMime(CURL* curl, const SmtpSettings& settings, const MailMessage& message,
                  CurlMime& mime, CurlList& headers)
{
    append(headers, "From: " + mailbox(settings.senderName, settings.senderAddress));
    append(headers, "To: " + message.recipients.join(QStringLiteral(", ")).toUtf8());
    append(headers, "Subject: " + headerText(message.subject));
    append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8());
    // The Message-ID's domain is the text after the sender's "@".
    const QString domain = settings.senderAddress.section(QLatin1Char('@'), 1);
    append(headers, "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8() +
                        '@' + (domain.isEmpty() ? QStringLiteral("kelvora") : domain).toUtf8() +
                        '>');

    mime.reset(curl_mime_init(curl));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    QString body = message.body;
    // Line ends are first reduced to \n and then all made CRLF. So "a\r\nb\nc" becomes
    // "a\r\nb\r\nc", and the \r already present is not doubled.
    const QByteArray bodyBytes = body.replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                     .replace(QLatin1Char('\n'), QLatin1String("\r\n"))
                                     .toUtf8();
    // libcurl copies data given this way, so bodyBytes may go out of scope when buildMime returns.
    curl_mime_data(text, bodyBytes.constData(), size_t(bodyBytes.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    // Quoted-printable keeps ASCII text readable and breaks long lines for transport.
    curl_mime_encoder(text, "quoted-printable");

    const QMimeDatabase types;
    for (const QString& path : message.attachments) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        // On failure the build stops and the path is named. The mime and header lists made so far
        // are freed by their owners.
        if (curl_mime_filedata(file, QFile::encodeName(path).constData()) != CURLE_OK)
            return QStringLiteral("Arquivo não encontrado: ") + path;
        // libcurl would write the name as it is, where a line break starts a header of
        // its own; encoded as RFC 2231 says, every byte of it is a plain character.
        curl_mime_filename(file, nullptr);
        CurlList disposition;
        append(disposition, "Content-Disposition: attachment; filename*=UTF-8''" +
                                QFileInfo(path).fileName().toUtf8().toPercentEncoding());
        // With take_ownership set to 1, the part frees the header list, which is why it is
        // released from its unique_ptr.
        curl_mime_headers(file, disposition.release(), 1);
        // The type is guessed from the file name's extension alone, without reading the file. Qt
        // gives application/octet-stream when the extension is unknown.
        curl_mime_type(
            file,
            types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8().constData());
        // Base64 carries the attachment's binary bytes as ASCII lines.
        curl_mime_encoder(file, "base64");
    }
    return {};
}

} // namespace

SmtpClient::SmtpClient(SmtpSettings settings)
    : m_settings(std::move(settings))
{
    // Once per process, before the first handle; safe from any thread since 7.84.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

QString SmtpClient::send(const MailMessage& message) const
{
    // Whatever the window or the command line let through, nothing that could add a
    // command or a header reaches the server.
    if (const std::optional<QString> refused = refusal(message))
        return *refused;
    // The sender is checked as well, because it goes into MAIL FROM and the From header.
    if (!isSingleAddress(m_settings.senderAddress))
        return QStringLiteral("o endereço do remetente na configuração (EMAIL_PROVEDOR) não é um "
                              "único endereço de e-mail");
    const CurlHandle curl(curl_easy_init());
    if (!curl)
        return QStringLiteral("Não foi possível iniciar o envio.");
    CURL* handle = curl.get();

    CurlMime mime(nullptr);
    CurlList headers;
    if (const QString problem = buildMime(handle, m_settings, message, mime, headers);
        !problem.isEmpty())
        return problem;
    CurlList recipients;
    // Each recipient becomes an RCPT TO in angle brackets. Recipients holding "<" or ">" were
    // already refused.
    for (const QString& address : message.recipients)
        append(recipients, '<' + address.toUtf8() + '>');

    const QByteArray url = serverUrl(m_settings);
    const QByteArray from = '<' + m_settings.senderAddress.toUtf8() + '>';
    const QByteArray user = m_settings.userName.value_or(QString()).toUtf8();
    const QByteArray password = m_settings.password.toUtf8();
    // When this environment variable is set, its path replaces libcurl's default certificate
    // bundle. When it is empty, the default is used.
    const QByteArray caFile = qgetenv("KELVORA_CA_FILE");
    const long timeoutMs = long(std::chrono::milliseconds(m_timeout).count());
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(handle, CURLOPT_USE_SSL, long(tlsDemand(m_settings)));
    // TLS 1.2 or later is required. The server's certificate is verified, and VERIFYHOST 2
    // requires the host name to match it.
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    if (m_settings.userName) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    // The same limit applies to the connection alone and to the whole transfer.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
    // libcurl then does not use signals for its timeouts, which it requires when used from several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // libcurl writes its detailed message here. The buffer is zeroed, so empty text means nothing
    // was written.
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);

    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_OK)
        return {};
    // The detailed buffer text is preferred. libcurl's generic text for the code is used only when
    // the buffer is empty.
    const QString reason = QString::fromUtf8(error).trimmed();
    return reason.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : reason;
}

} // namespace kelvora
