/*
 * Enforces body limits beyond the field checks: a height must also pass heightEntryProblem, and a
 * fat percentage must lie from 0 up to, but not including, 100.
 */
#include "domain/bodycomp/BodyLimits.h"

#include "domain/bodycomp/Corporal.h"
#include "domain/bodycomp/Fields.h"
#include "domain/MessageTexts.h"

namespace kelvora::bodycomp {

using assessment::Refused;

Decimal requiredHeight(const assessment::FieldTexts& fields)
{
    const Decimal height = assessment::requiredNonZero(fields, Corporal::G_ALTURA);
    // Runs after the non-zero check, so an empty or zero height reports "Valor" before any range
    // detail, and the problem text becomes the detail.
    if (const std::optional<QString> problem = heightEntryProblem(fields.value(Corporal::G_ALTURA)))
        throw Refused(Corporal::G_ALTURA, Msg::DadoIncorreto, *problem);
    return height;
}

void requirePossibleFat(const Decimal& fat)
{
    if (fat < 0 || fat >= 100)
        throw Refused(QString(), Msg::DadoIncorreto, Msg::Valor);
}

} // namespace kelvora::bodycomp
