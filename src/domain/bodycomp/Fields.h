#pragma once

#include "domain/assessment/Fields.h"

#include <QString>

#include <optional>

namespace kelvora::bodycomp {

// The rules of the body-composition fields; the rule of every decimal measure is
// assessment::requiredMeasure.

// The ideal fat percentage of a protocol (a whole number typed with digits only). Besides
// the rule of the measures, a value of 100 or more, or one that is no whole number, is
// refused: the ideal weight divides by 100 minus this value.
int requiredIdealFat(const assessment::FieldTexts& fields, const QString& column);

// What is wrong with a height when Enter is pressed in its field: empty gives "Valor",
// a value below 10 (a height typed in metres) "Valor Ex.: 171,5 "; nothing otherwise.
std::optional<QString> heightEntryProblem(const QString& text);

// What is wrong with a weight when Enter is pressed in its field: empty or zero gives
// "Valor" (no computation could take it); nothing otherwise.
std::optional<QString> weightEntryProblem(const QString& text);

} // namespace kelvora::bodycomp
