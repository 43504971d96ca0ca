/*
 * Checks of single body-composition fields: the ideal fat check throws through refuse, while the
 * height and weight checks return the detail to show, or nothing, without throwing.
 */
#include "domain/bodycomp/Fields.h"

#include "domain/bodycomp/Texts.h"
#include "domain/MessageTexts.h"

#include <algorithm>

namespace kelvora::bodycomp {

namespace {

// Every refusal here has the same message and detail; only the column to correct differs.
[[noreturn]] void refuse(const QString& column)
{
    throw assessment::Refused(column, Msg::DadoIncorreto, Msg::Valor);
}

} // namespace

int requiredIdealFat(const assessment::FieldTexts& fields, const QString& column)
{
    const QString text = fields.value(column);
    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool whole = false;
    // An empty text passes the digit test but fails toInt, so it is refused, as is a digit string
    // too long for int; "25" gives 25, while "100" and "12a" are refused.
    const int percentage = digitsOnly ? text.toInt(&whole) : 0;
    if (!whole || text == QLatin1String("0") || percentage >= 100)
        refuse(column);
    return percentage;
}

std::optional<QString> heightEntryProblem(const QString& text)
{
    if (text.isEmpty())
        return Msg::Valor;
    const std::optional<Decimal> height = Decimal::parse(text);
    if (height && *height < 10)
        return Text::ValorExemploAltura;
    return std::nullopt;
}

std::optional<QString> weightEntryProblem(const QString& text)
{
    const std::optional<Decimal> weight = Decimal::parse(text);
    if (text.isEmpty() || (weight && weight->isZero()))
        return Msg::Valor;
    return std::nullopt;
}

} // namespace kelvora::bodycomp
