/*
 * Implements the shared field checks, where every refusal throws Refused naming the checked
 * column, so the screen can focus that field.
 */
#include "domain/assessment/Fields.h"

#include "domain/MessageTexts.h"

namespace kelvora::assessment {

namespace {

[[noreturn]] void refuse(const QString& column)
{
    throw Refused(column, Msg::DadoIncorreto, Msg::Valor);
}

} // namespace

// The what() text is the message and the detail joined by a space, kept as UTF-8 bytes owned by
// the exception.
Refused::Refused(QString field, QString message, QString detail)
    : m_field(std::move(field))
    , m_message(std::move(message))
    , m_detail(std::move(detail))
    , m_what((m_message + QLatin1Char(' ') + m_detail).toUtf8())
{
}

Decimal requiredMeasure(const FieldTexts& fields, const QString& column)
{
    const QString text = fields.value(column);
    if (text.isEmpty() || text == QLatin1String("0") || text.size() > MeasureMaxLength)
        refuse(column);
    const std::optional<Decimal> value = Decimal::parse(text);
    if (!value)
        refuse(column);
    return *value;
}

Decimal requiredNonZero(const FieldTexts& fields, const QString& column)
{
    const Decimal value = requiredMeasure(fields, column);
    if (value.isZero())
        refuse(column);
    return value;
}

} // namespace kelvora::assessment
