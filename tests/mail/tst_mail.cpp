/*
 * Drives SmtpClient against the SmtpServer test helper, a local server that records the envelope
 * commands it receives and each message it accepts as a JSON object. The pure helpers
 * cleanRecipients, isSingleAddress and SmtpSettings::fromRow are checked first from data tables.
 * The send tests build settings with settingsFor and send shortMessage, or a message carrying
 * files written to a QTemporaryDir. They then compare the client's returned failure text, where
 * empty means sent, with the server's commands() and messages(). initTestCase must run before the
 * rest, because it points KELVORA_CA_FILE at the test CA that the TLS cases depend on.
 */
#include "mail/MailMessage.h"
#include "mail/SmtpClient.h"
#include "support/SmtpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The password that every settingsFor result carries and that the protected servers accept;
// refusedConnections checks that no failure text ever contains it.
const QString Password = QStringLiteral("s3gr3d0-do-provedor");

// Only the port, the TLS mode, the optional user name and the host vary between tests; sender and
// password are fixed. The user defaults to none, so the server sees no login, as the no-login row
// of protectedConnections expects.
SmtpSettings settingsFor(int port, TlsMode tls, const std::optional<QString>& user = {},
                         const QString& host = QStringLiteral("localhost"))
{
    SmtpSettings settings;
    settings.host = host;
    settings.port = port;
    settings.senderName = QStringLiteral("Academia Corpo São");
    settings.senderAddress = QStringLiteral("avaliacao@academia.com.br");
    settings.userName = user;
    settings.password = Password;
    settings.tls = tls;
    return settings;
}

// One recipient, a subject, a body and no attachments, in the aggregate order recipients, subject,
// body, attachments; tests copy it and change one field.
MailMessage shortMessage()
{
    return {{QStringLiteral("ana@aluna.com.br")}, QStringLiteral("Avaliação"),
            QStringLiteral("Olá"), {}};
}

// A file of the test's own folder holding `bytes`.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    // A short write is treated as fatal just like a failed open, so a test never sends a truncated
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
}

} // namespace

class Mail : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Fails the run before any test when the test CA could not be made, instead of letting
        // every TLS row fail for a reason it does not test.
        QVERIFY2(!SmtpServer::certificates().isEmpty(), "openssl could not make the test CA");
        // The path to ca.pem is put into the variable in the file system's encoding, before any
        // client is built.
        qputenv("KELVORA_CA_FILE",
                QFile::encodeName(QDir(SmtpServer::certificates()).filePath(QStringLiteral("ca.pem"))));
    }

    void recipientCleaning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("two around a piece without @") << "ana@aluna.com;nada;bia@aluna.com" << QStringList{"ana@aluna.com", "bia@aluna.com"};
        QTest::newRow("six characters are too few") << "a@b.co;ana@aluna.com" << QStringList{"ana@aluna.com"};
        QTest::newRow("seven characters are enough") << "a@b.com" << QStringList{"a@b.com"};
        QTest::newRow("blanks around an address") << " ana@aluna.com ; bia@aluna.com;" << QStringList{"ana@aluna.com", "bia@aluna.com"};
        QTest::newRow("the list as the dialog shows it") << "ana@aluna.com,bia@aluna.com" << QStringList{"ana@aluna.com", "bia@aluna.com"};
        QTest::newRow("nothing valid") << "ana;;@" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void recipientCleaning()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, kept);
        QCOMPARE(cleanRecipients(typed), kept);
    }

    // The rows accept one @ with text on both sides, with accented letters allowed. They reject
    // any line break (CR LF, LF alone, U+0085), any other control character, a blank, angle
    // brackets or a second @.
    void singleAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("single");
        QTest::newRow("plain") << "ana@aluna.com.br" << true;
        QTest::newRow("accents") << "joão@exemplo.com.br" << true;
        QTest::newRow("line break and a command") << "ana@aluna.com.br\r\nRCPT TO:<x@y.com>" << false;
        QTest::newRow("line feed alone") << "ana@aluna.com.br\nx@y.com" << false;
        QTest::newRow("next line (U+0085)") << QStringLiteral("ana@aluna.com.br\u0085x@y.com") << false;
        QTest::newRow("control character") << "ana@aluna\x01.com.br" << false;
        QTest::newRow("blank inside") << "ana maria@aluna.com.br" << false;
        QTest::newRow("angle brackets") << "<ana@aluna.com.br>" << false;
        QTest::newRow("two at signs") << "ana@bia@aluna.com.br" << false;
        QTest::newRow("nothing before the at sign") << "@aluna.com.br" << false;
        QTest::newRow("nothing after the at sign") << "ana.maria@" << false;
    }
    void singleAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, single);
        QCOMPARE(isSingleAddress(address), single);
    }

    // Nothing of a recipient or of a file's name can add a command or a header: an
    // address that is not one address is refused before the server is reached, and a
    // file's name reaches the student whole, as the name of its attachment.
    void noLineBreakReachesTheServer()
    {
        // Default options give a plain server; sendsTextAndAttachmentsIntact shows that its
        // messages arrive without TLS.
        SmtpServer server({});
        QVERIFY2(server.isRunning(), qPrintable(server.failure()));
        const SmtpClient client(settingsFor(server.port(), TlsMode::None));
        MailMessage injected = shortMessage();
        injected.recipients = QStringList{QStringLiteral("ana@aluna.com.br\r\nRCPT TO:<x@y.com>")};
        const QString refused = client.send(injected);
        // The failure names the recipient by its position counted from 1, which is why the bad
        // address is placed first.
        QVERIFY2(refused.startsWith(QStringLiteral("o destinatário 1 não é um único endereço")), qPrintable(refused));
        // An empty command list shows that the client refused before sending MAIL FROM; the server
        // did not reject a RCPT.
        QCOMPARE(server.commands(), QStringList());
        QCOMPARE(server.messages().size(), 0);

        QTemporaryDir files;
        // A file name holding CR LF and a header line. It must come back as the attachment's whole
        // name and add no header.
        const QString name = QStringLiteral("Mt_0000000042\r\nX-Injetado: sim\r\n.pdf");
        MailMessage named = shortMessage();
        named.attachments = QStringList{writeFile(files, name, "%PDF-1.4")};
        // The same client sends again, and exactly one MAIL FROM and one RCPT TO are seen, so the
        // name added no recipient.
        QCOMPARE(client.send(named), QString());
        QCOMPARE(server.commands(),
                 (QStringList{"MAIL FROM:<avaliacao@academia.com.br>", "RCPT TO:<ana@aluna.com.br>"}));
        const QJsonArray attachments = server.messages().first()["attachments"].toArray();
        QCOMPARE(attachments.size(), 1);
        QCOMPARE(attachments[0]["name"].toString(), name);
        // The header names of the attachment must not include the one smuggled in through the file
        // name.
        QVERIFY(!attachments[0]["headers"].toArray().contains(QStringLiteral("X-Injetado")));
        QCOMPARE(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), QByteArray("%PDF-1.4"));
    }

    // The rows expect the provider text as host*port, with blanks around each part trimmed. A
    // missing star, a port that is not a number, or 70000 (beyond 65535) sets portProblem rather
    // than failing. The TLS name maps to a TlsMode, and an empty or unknown name gives Required.
    void settingsFromTheRow_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("tlsName");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("portProblem");
        QTest::addColumn<int>("tls");
        QTest::newRow("host and port") << " smtp.gmail.com * 587 " << "utUseExplicitTLS" << "smtp.gmail.com" << 587 << false << int(TlsMode::WhenOffered);
        QTest::newRow("implicit") << "smtp.mail.yahoo.com*465" << "utUseImplicitTLS" << "smtp.mail.yahoo.com" << 465 << false << int(TlsMode::Implicit);
        QTest::newRow("plain") << "mail*25" << "utNoTLSSupport" << "mail" << 25 << false << int(TlsMode::None);
        QTest::newRow("required") << "mail*25" << "utUseRequireTLS" << "mail" << 25 << false << int(TlsMode::Required);
        QTest::newRow("unknown mode is the strict one") << "mail*25" << "" << "mail" << 25 << false << int(TlsMode::Required);
        QTest::newRow("no star") << "smtp.gmail.com" << "utNoTLSSupport" << "" << 0 << true << int(TlsMode::None);
        QTest::newRow("port not a number") << "smtp.gmail.com * 58a" << "utNoTLSSupport" << "smtp.gmail.com" << 0 << true << int(TlsMode::None);
        QTest::newRow("port out of range") << "smtp.gmail.com*70000" << "utNoTLSSupport" << "smtp.gmail.com" << 70000 << true << int(TlsMode::None);
    }
    void settingsFromTheRow()
    {
        QFETCH(QString, provider);
        QFETCH(QString, tlsName);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, portProblem);
        QFETCH(int, tls);
        // Only the provider text and the TLS name matter here; the other fields are left empty or
        // unset.
        const SmtpSettings settings = SmtpSettings::fromRow(provider, {}, {}, std::nullopt, {}, tlsName);
        QCOMPARE(settings.host, host);
        QCOMPARE(settings.portProblem, portProblem);
        // The port is compared only when it parsed without a problem.
        if (!portProblem)
            QCOMPARE(settings.port, port);
        QCOMPARE(int(settings.tls), tls);
    }

    // The message as the student receives it: accents, the text and the files intact.
    void sendsTextAndAttachmentsIntact()
    {
        SmtpServer server({});
        QVERIFY2(server.isRunning(), qPrintable(server.failure()));
        QTemporaryDir files;
        // A PDF header followed by 4000 bytes stepping by 7 modulo 256, so for example i = 37
        // gives 259 % 256 = 3. Since 7 and 256 share no factor, all 256 byte values occur and must
        // survive base64.
        QByteArray pdf = "%PDF-1.4\n";
        for (int i = 0; i < 4000; ++i)
            pdf += char(i * 7 % 256);
        // The explicit lengths keep these literals byte-exact. The CR LF . CR LF in the middle
        // would end the SMTP data if it went out raw, so arriving whole shows it was encoded.
        QByteArray jpeg("\xff\xd8\xff\xe0", 4);
        jpeg += QByteArray(3000, '\0') + QByteArray("\r\n.\r\n\xff\xd9", 7);
        const MailMessage message{
            {QStringLiteral("ana@aluna.com.br"), QStringLiteral("bia@aluna.com.br")},
            QStringLiteral("MANTENHA SUA AVALIAÇÃO SEMPRE EM DIA — ação, coração e atenção"),
            DefaultBody,
            {writeFile(files, QStringLiteral("Mt_0000000042-10-12-2026.pdf"), pdf),
             writeFile(files, QStringLiteral("foto.jpg"), jpeg)}};
        // A temporary client; the empty return means sent.
        QCOMPARE(SmtpClient(settingsFor(server.port(), TlsMode::None)).send(message), QString());

        const QList<QJsonObject> taken = server.messages();
        QCOMPARE(taken.size(), 1);
        const QJsonObject mail = taken.first();
        QCOMPARE(mail["mailFrom"].toString(), QStringLiteral("avaliacao@academia.com.br"));
        // The envelope recipients, in the order the message lists them.
        QCOMPARE(mail["rcptTo"].toArray().toVariantList(), (QVariantList{"ana@aluna.com.br", "bia@aluna.com.br"}));
        QCOMPARE(mail["subject"].toString(), message.subject);
        QCOMPARE(mail["from"].toString(), QStringLiteral("Academia Corpo São <avaliacao@academia.com.br>"));
        // CR LF is turned into LF and the text trimmed, so only the wording is compared, not the
        // line ends or outer blank lines.
        QCOMPARE(mail["body"].toString().replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed(),
                 DefaultBody.trimmed());
        const QJsonArray attachments = mail["attachments"].toArray();
        QCOMPARE(attachments.size(), 2);
        QCOMPARE(attachments[0]["name"].toString(), QStringLiteral("Mt_0000000042-10-12-2026.pdf"));
        QCOMPARE(attachments[0]["type"].toString(), QStringLiteral("application/pdf"));
        QCOMPARE(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), pdf);
        QCOMPARE(attachments[1]["type"].toString(), QStringLiteral("image/jpeg"));
        QCOMPARE(QByteArray::fromBase64(attachments[1]["data"].toString().toLatin1()), jpeg);
        // With a plain server and TlsMode::None, the server must report no TLS.
        QVERIFY(!mail["tls"].toBool());
    }

    // Each protected way in: the message arrives over TLS, logged in when a user is set.
    void protectedConnections_data()
    {
        QTest::addColumn<int>("serverTls");
        QTest::addColumn<int>("clientTls");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("login");
        QTest::newRow("STARTTLS required, logged in") << int(SmtpServer::Tls::StartTls) << int(TlsMode::Required) << "localhost" << true;
        QTest::newRow("STARTTLS when offered, logged in") << int(SmtpServer::Tls::StartTls) << int(TlsMode::WhenOffered) << "localhost" << true;
        QTest::newRow("STARTTLS when offered, no login") << int(SmtpServer::Tls::StartTls) << int(TlsMode::WhenOffered) << "localhost" << false;
        QTest::newRow("implicit TLS by address") << int(SmtpServer::Tls::Implicit) << int(TlsMode::Implicit) << "127.0.0.1" << true;
    }
    void protectedConnections()
    {
        QFETCH(int, serverTls);
        QFETCH(int, clientTls);
        QFETCH(QString, host);
        QFETCH(bool, login);
        // Server options in order: TLS kind, certificate name, user and password. The password
        // matches settingsFor's, so a login succeeds.
        SmtpServer server({SmtpServer::Tls(serverTls), QStringLiteral("server"), QStringLiteral("academia"), Password});
        QVERIFY2(server.isRunning(), qPrintable(server.failure()));
        const std::optional<QString> user = login ? std::optional<QString>(QStringLiteral("academia")) : std::nullopt;
        QCOMPARE(SmtpClient(settingsFor(server.port(), TlsMode(clientTls), user, host)).send(shortMessage()), QString());
        QCOMPARE(server.messages().size(), 1);
        // Every row must end on an encrypted session, WhenOffered included, because these servers
        // offer STARTTLS or start with TLS.
        QVERIFY(server.messages().first()["tls"].toBool());
        // Authenticated follows only whether a user name was set.
        QCOMPARE(server.messages().first()["authenticated"].toBool(), login);
    }

    // Nothing leaves for a server that cannot prove who it is, nor credentials in the clear.
    void refusedConnections_data()
    {
        QTest::addColumn<int>("serverTls");
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<int>("clientTls");
        QTest::addColumn<QString>("user");
        // A certificate that the test CA did not sign.
        QTest::newRow("certificate of an unknown CA") << int(SmtpServer::Tls::Implicit) << "untrusted" << int(TlsMode::Implicit) << "";
        // A certificate that is valid but made for a different host name.
        QTest::newRow("certificate of another host") << int(SmtpServer::Tls::StartTls) << "wronghost" << int(TlsMode::Required) << "";
        QTest::newRow("STARTTLS required but not offered") << int(SmtpServer::Tls::None) << "" << int(TlsMode::Required) << "";
        // WhenOffered alone may go plain (see plainSessionWithoutStartTlsWhenOffered), but not
        // once there are credentials to send in clear.
        QTest::newRow("credentials and no STARTTLS offered") << int(SmtpServer::Tls::None) << "" << int(TlsMode::WhenOffered) << "academia";
        // The server expects its own password, not settingsFor's, and user outro instead of
        // academia, so the login is refused.
        QTest::newRow("wrong password") << int(SmtpServer::Tls::StartTls) << "server" << int(TlsMode::Required) << "outro";
    }
    void refusedConnections()
    {
        QFETCH(int, serverTls);
        QFETCH(QString, certificate);
        QFETCH(int, clientTls);
        QFETCH(QString, user);
        // An empty certificate column means the server's usual certificate.
        SmtpServer server({SmtpServer::Tls(serverTls), certificate.isEmpty() ? QStringLiteral("server") : certificate,
                           QStringLiteral("academia"), QStringLiteral("a-senha-certa")});
        QVERIFY2(server.isRunning(), qPrintable(server.failure()));
        const std::optional<QString> login = user.isEmpty() ? std::nullopt : std::optional<QString>(user);
        const QString failure = SmtpClient(settingsFor(server.port(), TlsMode(clientTls), login)).send(shortMessage());
        QVERIFY(!failure.isEmpty());
        // The failure text may describe what went wrong but must not echo the password.
        QVERIFY2(!failure.contains(Password), qPrintable(failure));
        QCOMPARE(server.messages().size(), 0);
    }

    // With no STARTTLS offered and no user set, WhenOffered goes on unencrypted and the message is
    // delivered.
    void plainSessionWithoutStartTlsWhenOffered()
    {
        SmtpServer server({});
        QVERIFY2(server.isRunning(), qPrintable(server.failure()));
        QCOMPARE(SmtpClient(settingsFor(server.port(), TlsMode::WhenOffered)).send(shortMessage()), QString());
        QCOMPARE(server.messages().size(), 1);
    }

    // A server that takes the connection and never answers: the send gives up.
    void silentServerTimesOut()
    {
        // A bare QTcpServer accepts the connection but never writes an SMTP greeting.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        SmtpClient client(settingsFor(silent.serverPort(), TlsMode::None, {}, QStringLiteral("127.0.0.1")));
        // A one-second limit keeps the test short; the 30 s bound below leaves a wide margin over
        // it.
        client.setTimeout(std::chrono::seconds(1));
        QElapsedTimer clock;
        clock.start();
        const QString failure = client.send(shortMessage());
        QVERIFY(!failure.isEmpty());
        QVERIFY2(clock.elapsed() < 30000, "the time-out was not honoured");
    }
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(Mail)
#include "tst_mail.moc"
