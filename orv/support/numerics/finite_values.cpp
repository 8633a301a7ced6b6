// Numeric helpers: values that are not finite numbers set to 0 and counted.
#include "support/numerics/finite_values.h"

#include <cmath>
#include <iostream>

namespace orv {

bool zero_unless_finite(double& v) {
  if (std::isfinite(v)) return false;
  v = 0.0;
  return true;
}

namespace {

bool zero_at(double* column, int i) {
  return column != nullptr && zero_unless_finite(column[i]);
}

}  // namespace

int zero_not_finite(int K, int n, double* x, double* y, double* dy) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    // all three are set, so no short-circuit
    const bool zx = zero_at(x, i);
    const bool zy = zero_at(y, i);
    const bool zd = zero_at(dy, i);
    if (zx || zy || zd) ++count;
  }
  if (count > 0)
    std::cout << ' ' << count << " channels not finite in spectrum " << K
              << ": set to 0\n";
  return count;
}

}  // namespace orv
