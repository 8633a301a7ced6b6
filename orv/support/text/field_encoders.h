// Text and number routines: numbers written into a field of a longer text
// at a running position (encc, for texts, is with the text routines).
//
// Each encoder writes the field text(pos .. pos + w - 1), all of it, and
// advances pos by w to the first column of the next field. A field that
// would pass the end of the text (or start before it) is a program error
// (crash report with session dump: "string too long").
#pragma once

#include <cstdint>

#include "support/text/fixed_text.h"

namespace orv {

// value right-aligned in w columns; 0 as "0" in the last column; a value
// at or beyond +-10^w as "*" in the last column; a negative value whose
// sign does not fit as w "*"; a width above 12 (the scratch field) as "%"
// in the last column.
void enci(Txt text, int& pos, int w, int value);
void enc2i(Txt text, int& pos, int w, std::int16_t value);

// value in fixed point with d decimals right-aligned in w columns (d < w,
// else a program error "Bad format"); 0 as "0" in the units column
// w - d - 1; a value at or above 10^(w-d-1) or at or below -10^(w-d-2) as
// "*" in column w - d; a value that rounds too wide as w "*"; NaN as
// "NaN"; a width above 22 (the scratch field) or a negative d as "%" in
// column w - d.
void encf(Txt text, int& pos, int w, int d, double value);
void enc4f(Txt text, int& pos, int w, int d, float value);

}  // namespace orv
