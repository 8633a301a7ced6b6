// Text and number routines: integers as fixed-width texts, and the digit
// routines under them.
//
// A field of width w is a text of w characters; a number that does not fit
// fills the whole field with "*".
//   right-aligned (cr): "  5", " -5"     left-aligned (cl): "5  ", "-5 "
//   zero-padded (cv):   "005", "-05"
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Number of decimal digits of |n|, negative for negative n; 0 for 0.
int ndigits(int n);
// The j-th decimal digit of |n| counted from the right (j = 1 the units
// digit), 0 where n has fewer digits. j outside 1 .. 19 is a program error
// (crash report).
int jdigit(int n, int j);

// The workers: n written into the whole of field, whatever its width.
void convicr(int n, Txt field);  // right-aligned, "-" just before the digits
void convicl(int n, Txt field);  // left-aligned, "-" in column 1
// Zero-padded, "-" in column 1; widths 1 to 9 (a wider field is all "*").
void convicv(int n, Txt field);

Text<2> cr2(int n);
Text<3> cr3(int n);
Text<4> cr4(int n);
Text<5> cr5(int n);
Text<6> cr6(int n);
Text<7> cr7(int n);
Text<8> cr8(int n);

Text<2> cl2(int n);
Text<3> cl3(int n);
Text<4> cl4(int n);
Text<5> cl5(int n);
Text<6> cl6(int n);
Text<7> cl7(int n);
Text<8> cl8(int n);

Text<2> cv2(int n);
Text<3> cv3(int n);
Text<4> cv4(int n);
Text<5> cv5(int n);
Text<6> cv6(int n);
Text<7> cv7(int n);
Text<8> cv8(int n);

}  // namespace orv
