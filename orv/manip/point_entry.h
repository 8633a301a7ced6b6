// Entry of the second operand per point: values (and errors) of a
// pointwise operation typed channel by channel, one number per answer or
// chosen columns of a line of numbers.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Asks once per file how the numbers come (the input modes and columns,
// remembered for the run). A blank error text is the user's escape.
void pointentryfile(Err& error);
// Asks the value of every channel of spectrum j (n channels at x; only
// those flagged when flags is not null) into values, and the errors into
// errors (0 for all in error mode 2).
void pointentryspectrum(int j, int n, const double* x, const int* flags,
                        double* values, double* errors, Err& error);

}  // namespace orv
