// Grid questions: an equidistant grid asked as first value, step and last
// value.
//
// For the name "x" the questions are " Enter x(1)", " Step in x" and
// " Enter x(n)"; the grid gets n = trunc((last - first + step/100000) /
// step + 1) points first + (i - 1) * step. A grid of more than maxn points
// is asked again from the first value; a step outside 1e-30 .. 1e30 or a
// last value below the first gives " BAD INPUT" and " Correct ?": yes asks
// again, no gives n = 0.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Defaults from the incoming grid values[0..n-1]: its first value, its
// first step and its last value (the first value unless 2 <= n <= maxn).
// maxn < 2 is a program error.
void raskgrid(CTxt name, double values[], int maxn, int& n);

// The grid with the given defaults; the step has no default unless it is
// above 0, the last value none unless it lies within the grid's reach
// (first + step .. first + (maxn - 1) * step). maxn < 2 is a program error.
void raskgriddef(CTxt name, double values[], int maxn, int& n,
                 double first_default, double step_default,
                 double last_default);

}  // namespace orv
