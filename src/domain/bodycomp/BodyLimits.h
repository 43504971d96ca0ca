#pragma once

#include "domain/assessment/Fields.h"
#include "domain/Decimal.h"

namespace kelvora::bodycomp {

// What a body can be, shared by the screens and the command line: the height field's
// own range, and the results no body can have.

// The height of `fields`: required and not zero ("Valor"), and refused below 10 as the
// height field refuses it on Enter (a height typed in metres), with "Valor Ex.: 171,5 ".
Decimal requiredHeight(const assessment::FieldTexts& fields);

// Refuses a fat percentage below 0 (a lean mass above the weight) or of 100 or more
// (no lean mass at all): only absurd measures give one. "Dado INCORRETO !" / "Valor",
// no single field at fault.
void requirePossibleFat(const Decimal& fat);

} // namespace kelvora::bodycomp
