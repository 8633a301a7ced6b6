// Model catalogue: numeric tables f(x, z) of functions without a closed
// form, looked up with interpolation.
//
// A table is an ordinary data file (one spectrum per z value, z the first
// z value, x ascending) in the directory of the setup key "dir-num". It is
// loaded into the on-line memory on first use, protected, and stays there
// like any other file; deleting it makes the next lookup load it again.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// y[i] = y0 + sy * F((x[i] - x0) * sx, z) for i = i1 .. i2 (indices from
// 0), F the table "name" interpolated linearly in x (the end value outside
// the abscissae) and linearly in z between the spectra m and m + 1 around z
// (extrapolated outside the covered z). Returns m (from 1). Prints
// " .. loading numeric table" when it loads the file. Errors: "Cannot load
// numeric table" (after the loader's message), "PROGR ERR/ num-tab
// file-name inconsistent", "Numeric table contains spectrum with n<2",
// "Numeric tables must be sorted". Does nothing unless error is "&ff".
int exttabxz(CTxt name, const double x[], int i1, int i2, double z, double x0,
             double sx, double y0, double sy, double y[], Err& error);

}  // namespace orv
