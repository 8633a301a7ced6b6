// Numeric helpers: sortedness and equidistance of a grid x(1 .. n), and
// the position of a value in a sorted grid. Arrays are passed as a pointer
// to element 1.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// 2 strictly ascending, 1 ascending with equal neighbours, -2 strictly
// descending, -1 descending with equal neighbours, 0 unsorted, 3 for
// n <= 1. Values that compare with nothing count as equal.
int irsorted(const double* x, int n);

// step = (x(n) - x(1)) / (n - 1); equidistant when no interval deviates
// from step by more than tol |step|. For n <= 1: not equidistant, step
// left as it was.
void checkscale(int n, const double* x, double tol, bool& equidistant,
                double& step);

// Position of v in the ascending grid x(1 .. n), n >= 1, by direction:
//   "l"  the first i with v <= x(i); n + 1 when there is none
//   "r"  the last i with x(i) <= v; 0 when v < x(1)
//   "n"  the nearest grid point (a tie goes right); 1 at or below x(1),
//        n at or above x(n). A falling pair met before the interval of v
//        is a program error.
// Another direction is a program error (crash report).
int irpos(const double* x, int n, double v, CTxt dir);
// The same result, found by walking from the guess (clamped to 1 .. n),
// so that runs of lookups at nearby values are fast; "l" ignores the
// guess and "n" does not check the order.
int irposopt(const double* x, int n, double v, CTxt dir, int guess);

}  // namespace orv
