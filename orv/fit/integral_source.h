// Curve commands: parameter values taken from an integral file, the y
// values of one of its spectra at the x that matches each curve
// spectrum's first z value.
#pragma once

#include <vector>

namespace orv {

enum class IntegralOutcome {
  values,  // values holds one number per spectrum of the curve
  failed,  // the failure was reported; the caller asks its question again
  quit,    // 0 to the spectrum question: the command ends
};

// Asks " Values from integral file" (default file) and, for a file of two
// or more spectra, which spectrum (default the one after spectrum, wrapping
// round); both are remembered in file and spectrum. values receives the y
// of that spectrum at the x matching the first z value of each spectrum of
// curve C. Its x must be strictly ordered (" 2nd file contains double
// entries"); other failures come from the on-line file and the
// correspondence of the z values.
IntegralOutcome values_from_integral_file(int C, int& file, int& spectrum,
                                          std::vector<double>& values);

}  // namespace orv
