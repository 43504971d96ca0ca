/*
 * Runs smtp_server.py under Python as a child process for each test, learns the port from the
 * READY line it prints, and reads back what it received from files it writes into a temporary
 * inbox. The certificates come from the script's certs mode, made once per process into a static
 * temporary folder.
 */
#include "support/SmtpServer.h"

#include <QDir>
#include <QJsonDocument>

namespace kelvora::test {

namespace {

// Debian's interpreter, the one python3-aiosmtpd is installed for.
const QString Python = QStringLiteral("/usr/bin/python3");

QString script()
{
    return QStringLiteral(KELVORA_TEST_SUPPORT_DIR "/smtp_server.py");
}

} // namespace

QString SmtpServer::certificates()
{
    // Static, so the folder lasts until the program ends and the script makes the certificates
    // only once. When that fails the path is empty and base becomes a bare file name.
    static QTemporaryDir folder;
    static const bool made = QProcess::execute(Python, {script(), QStringLiteral("certs"),
                                                        folder.path()}) == 0;
    return made ? folder.path() : QString();
}

SmtpServer::SmtpServer(const Options& options)
{
    QStringList arguments{script(), QStringLiteral("serve"), QStringLiteral("--out"),
                          m_inbox.path()};
    if (options.tls != Tls::None) {
        const QString base = QDir(certificates()).filePath(options.certificate);
        arguments << QStringLiteral("--tls")
                  << (options.tls == Tls::Implicit ? QStringLiteral("implicit")
                                                   : QStringLiteral("starttls"))
                  << QStringLiteral("--cert") << base + QStringLiteral(".pem")
                  << QStringLiteral("--key") << base + QStringLiteral(".key");
    }
    if (!options.user.isEmpty())
        arguments << QStringLiteral("--user") << options.user << QStringLiteral("--password")
                  << options.password;
    m_process.start(Python, arguments);
    // Waits up to 20 s for each line. A line such as "READY 2525" sets the port to 2525; a server
    // that exits or stays silent ends the loop with port 0, so isRunning is false, and its stderr
    // is kept as the failure.
    while (m_process.waitForReadyRead(20000)) {
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("READY ")) {
            m_port = line.mid(6).toInt();
            return;
        }
    }
    m_failure = QString::fromUtf8(m_process.readAllStandardError());
}

SmtpServer::~SmtpServer()
{
    // The process is killed and awaited before the inbox folder, a member, is removed after this
    // body runs.
    m_process.kill();
    m_process.waitForFinished();
}

QList<QJsonObject> SmtpServer::messages() const
{
    QList<QJsonObject> taken;
    const QDir inbox(m_inbox.path());
    // Files are taken sorted by name, so their order follows the names the script gives them.
    for (const QString& name : inbox.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(inbox.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            taken << QJsonDocument::fromJson(file.readAll()).object();
    }
    return taken;
}

QStringList SmtpServer::commands() const
{
    QFile log(QDir(m_inbox.path()).filePath(QStringLiteral("commands.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece left after the final newline.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace kelvora::test
