// Unit text arithmetic: integer powers on unit texts and their products.
//
// A unit text is a base with an optional power at its end: "s^2" and "m+2"
// carry +2, "A-1" and "meV^-1" carry -1; any other text ("meV", "m2") is
// its own base with power 1. A power is written back as nothing for 1,
// "^p" for p >= 2, "-|p|" for p <= -1, and a power 0 blanks the whole
// unit; the number takes at most three digits ("^***" beyond).
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Splits the power off unit (up to 40 characters): unit keeps the base,
// power receives the power (1 when there is none). Digit runs inside the
// base come back as "#" ("1/s^2" gives "#/s" and 2).
void depowunit(Txt unit, int& power);
// Writes power onto the base held in unit, in place.
void enpowunit(Txt unit, int power);
// result becomes unit1 to the power power1 times unit2 to the power
// power2; equal bases add their powers, a power 0 drops its factor.
void multunits(Txt result, CTxt unit1, int power1, CTxt unit2, int power2);

}  // namespace orv
