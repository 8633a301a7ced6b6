// Numeric helpers: the interpolating cubic spline with not-a-knot ends
// (the stand-ins of the library's E01BAF and E02BBF).
//
// The spline is held in B-spline form: m + 4 knots, four at x(1), the
// interior knots x(3) to x(m-2), four at x(m), and m coefficients (the
// last four of the m + 4 stay 0). The failure indicator is that of
// support/numerics/nag_failure.h.
#pragma once

namespace orv {

// The spline through (x(i), y(i)), i = 1 .. m, x strictly ascending
// (arrays from element 1); knots and coefficients receive m + 4 values
// each, within lck values. Failures: 1 m < 4 or lck < m + 4, 2 x not
// strictly ascending, 3 the interpolation system cannot be solved.
void e01baf(int m, const double* x, const double* y, double* knots,
            double* coefficients, int lck, int& ifail);

// The value at v of the spline of ncap7 knots and coefficients.
// Failures: 1 v outside the knot range, 2 ncap7 < 8.
void e02bbf(int ncap7, const double* knots, const double* coefficients,
            double v, double& s, int& ifail);

}  // namespace orv
