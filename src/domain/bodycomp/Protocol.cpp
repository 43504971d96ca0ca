/*
 * Maps each Protocol to its marker letter, its G_TIPO code and its screen's age rule; the letter
 * and code strings are indexed by the enum's value, so their order must follow the enum's.
 */
#include "domain/bodycomp/Protocol.h"

namespace kelvora::bodycomp {

using assessment::AgeRule;
using assessment::Sex;

QChar protocolLetter(Protocol protocol)
{
    static const QString letters = QStringLiteral("37ICQFLT");
    return letters.at(int(protocol));
}

QString markProtocol(const QString& markers, Protocol protocol)
{
    // leftJustified pads but never cuts: "3X" becomes "3XXXXXXXXX", and marking Faulkner (position
    // 5) then gives "3XXXXFXXXX".
    QString marked = markers.leftJustified(NewRowMarkers.size(), QLatin1Char('X'));
    marked[int(protocol)] = protocolLetter(protocol);
    return marked;
}

QString typeCode(Protocol protocol)
{
    // The body-mass index shares Pollock 3's code.
    static const QString codes = QStringLiteral("373CQFLT");
    return codes.at(int(protocol));
}

std::optional<AgeRule> ageRule(Protocol protocol, Sex sex)
{
    switch (protocol) {
    case Protocol::Pollock3:
    case Protocol::Pollock7:
        // Only Pollock's rule is advisory, and only its second number depends on sex.
        return AgeRule{AgeRule::Kind::Advisory, 18, sex == Sex::Male ? 64 : 55};
    case Protocol::Slaughter:
        return AgeRule{AgeRule::Kind::Hard, 7, 17};
    case Protocol::Lohman:
        return AgeRule{AgeRule::Kind::Hard, 6, 16};
    case Protocol::TranWeltman:
        return AgeRule{AgeRule::Kind::Hard, 62, 79};
    case Protocol::WaistHip:
        return AgeRule{AgeRule::Kind::Hard, 20, 69};
    case Protocol::Faulkner:
    case Protocol::BodyMassIndex:
        break;
    }
    return std::nullopt;
}

} // namespace kelvora::bodycomp
