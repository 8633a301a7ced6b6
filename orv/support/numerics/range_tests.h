// Numeric helpers: comparisons, range tests and clamps, used to check
// dialog answers and channel ranges. Yes/no values are bool.
#pragma once

namespace orv {

// Relative equality: |a - b| <= (|a| + |b|) * 1e-11 (resp. * tol); two
// zeros are equal, and 0 equals nothing else.
bool qeqeps(double a, double b);
bool qeqtol(double a, double b, double tol);

bool qiinside(int i, int lo, int hi);   // lo <= i <= hi
bool qioutside(int i, int lo, int hi);  // i < lo or i > hi

// x in the closed interval between a and b, in either order.
bool qrinside(double x, double a, double b);
bool qrinclos(double x, double a, double b);
// x strictly between a and b, in either order.
bool qrinopen(double x, double a, double b);
// x < lo or not x <= hi: a value that compares with nothing is outside.
bool qroutside(double x, double lo, double hi);
// lo <= x <= hi; every x when lo and hi are both 0 (no range set).
bool qrinrange(double x, double lo, double hi);

// i clamped to [lo, hi]; lo wins when lo > hi.
int iinside(int i, int lo, int hi);
double dinside(double x, double lo, double hi);

int intq(bool q);   // 1 for yes, 0 for no
bool qintr(int i);  // yes when i is not 0

// The largest integer not above x, held to the int range; 0 for NaN.
int ipint(double x);

}  // namespace orv
