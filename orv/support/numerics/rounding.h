// Numeric helpers: rounding to significant digits and the rounded axis
// ranges of linear and logarithmic plots.
#pragma once

namespace orv {

// x rounded to n significant digits (halves away from zero); 0 for x = 0
// or n < 1; x unchanged for n > 8 and for infinities and NaN.
double roundn(double x, int n);
// x rounded to n significant digits, then moved by one unit of the n-th
// digit up (up true) or down; the same edge results as roundn.
double roundud(double x, int n, bool up);

// Replaces [xmin, xmax] (either order) by a rounded range that encloses it
// with a margin of rel times its width, rounded to digits significant
// digits; a range that comes near 0 is extended to 0. rel < 0 or
// digits < 0 is a program error (crash report).
void roundlin(double& xmin, double& xmax, double rel, int digits);
// The same for a logarithmic axis: the margin is the factor
// (xmax / xmin)^rel; where it would leave the doubles it stops at 1e-307
// and 1e308, so that any positive finite data get a range that holds them. A negative or
// inverted range is repaired with a message; a range that stays invalid
// becomes 0.1 .. 10 with a message.
void roundlog(double& xmin, double& xmax, double rel, int digits);

}  // namespace orv
