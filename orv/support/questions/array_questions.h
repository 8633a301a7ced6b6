// Array questions: reals or x-y pairs entered one per line.
//
// Each line is one entry, asked as " Entry 1 [end]"; a blank line ends
// the input. "," always separates numbers.
#pragma once

namespace orv {

// Up to maxn values, one number per line; n (out) is the count entered.
// maxn < 1 is a program error.
void raskarray(double values[], int maxn, int& n);

// Up to maxn pairs "x y" or "x,y", one per line; n (out) is the count
// entered. With maxn < 1 nothing is asked and n is left as it was.
void raskpairs(double x[], double y[], int maxn, int& n);

}  // namespace orv
