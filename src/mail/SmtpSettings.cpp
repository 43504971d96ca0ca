/*
 * Reads the SMTP configuration from the first row of Moxcvar and turns it into SmtpSettings. read
 * builds from empty values when there is no row. fromRow splits the provider text into host and
 * port and maps the TLS name to a mode.
 */
#include "mail/SmtpSettings.h"

#include "data/Connection.h"


namespace kelvora {

SmtpSettings SmtpSettings::fromRow(const QString& provider, const QString& senderName,
                                   const QString& senderAddress,
                                   const std::optional<QString>& userName, const QString& password,
                                   const QString& tlsName)
{
    SmtpSettings settings;
    // The provider text is host, "*", then port. For example, "mail * 587" gives host "mail" and
    // port 587. Without "*" the host is empty and the port is 0.
    const qsizetype star = provider.indexOf(QLatin1Char('*'));
    settings.host = star < 0 ? QString() : provider.left(star).trimmed();
    bool isNumber = false;
    settings.port = star < 0 ? 0 : provider.mid(star + 1).trimmed().toInt(&isNumber);
    // portProblem is set for a missing "*", a port that is not a number, or one outside 1 to 65535
    // such as "70000". A failed toInt leaves the port at 0.
    settings.portProblem = !isNumber || settings.port < 1 || settings.port > 65535;
    settings.senderName = senderName;
    settings.senderAddress = senderAddress;
    settings.userName = userName;
    settings.password = password;
    settings.tls = tlsMode(tlsName);
    return settings;
}

SmtpSettings SmtpSettings::read(const Connection& own)
{
    ResultRows row = own.select(
        QStringLiteral("Moxcvar"),
        QStringLiteral("SELECT SMTP_PROVEDOR, NOME_PROVEDOR, EMAIL_PROVEDOR, USERNAME, PASSWORD, "
                       "IdSMTP_UseTLS FROM Moxcvar"));
    if (!row.next())
        return fromRow({}, {}, {}, std::nullopt, {}, {});
    // A NULL USERNAME means no login, while an empty string is still a user name. The optional
    // keeps the two apart.
    const QVariant userName = row.value(3);
    return fromRow(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                   userName.isNull() ? std::nullopt : std::optional<QString>(userName.toString()),
                   row.value(4).toString(), row.value(5).toString());
}

TlsMode SmtpSettings::tlsMode(const QString& name)
{
    if (name == QLatin1String("utNoTLSSupport"))
        return TlsMode::None;
    if (name == QLatin1String("utUseImplicitTLS"))
        return TlsMode::Implicit;
    if (name == QLatin1String("utUseExplicitTLS"))
        return TlsMode::WhenOffered;
    // An unknown or empty name, including the no-row case, falls back to Required, so TLS is
    // demanded.
    return TlsMode::Required;
}

} // namespace kelvora
