// Numeric helpers: values that are not finite numbers (an overflow, a
// quotient that has no value) are set to 0 before a spectrum is stored, as
// the guards of the safe routines set a value without meaning, so that none
// enters the on-line memory; the command counts them for the user.
#pragma once

namespace orv {

// Sets v to 0 when it is not a finite number; true when it did.
bool zero_unless_finite(double& v);

// Sets every value of the n channels x, y, dy of spectrum K that is not
// finite to 0 (a null column is skipped) and, when a channel held one,
// prints " <count> channels not finite in spectrum <K>: set to 0". Gives
// that count.
int zero_not_finite(int K, int n, double* x, double* y, double* dy);

}  // namespace orv
