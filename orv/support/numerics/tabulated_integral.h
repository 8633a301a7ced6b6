// Numeric helpers: the integral of a function given at unequally spaced
// points (the stand-in of the library's D01GAF).
#pragma once

namespace orv {

// The integral of y over x from x(1) to x(n) (arrays from element 1) by
// the four-point rule: over each interval the cubic through the four
// nearest points is integrated; error is the sum of the differences from
// the neighbouring cubics, 0 when the data lie on one cubic. x must be
// strictly ascending or strictly descending. The failure indicator is
// that of support/numerics/nag_failure.h; failures: 1 fewer than four
// points, 2 two equal neighbouring x, 3 x not monotonic. result and error
// are 0 after a failure.
void d01gaf(const double* x, const double* y, int n, double& result,
            double& error, int& ifail);

}  // namespace orv
