/*
 * Builds the age rule's detail text: a hard rule states the inclusive range, and an advisory one
 * also asks whether to continue.
 */
#include "domain/assessment/AgeRule.h"

namespace kelvora::assessment {

QString AgeRule::detail() const
{
    if (kind == Kind::Hard)
        return QStringLiteral("Entre %1 e %2 anos!").arg(minimum).arg(maximum);
    return QStringLiteral("Entre %1 e %2 anos, Deseja continuar ?").arg(minimum).arg(maximum);
}

} // namespace kelvora::assessment
