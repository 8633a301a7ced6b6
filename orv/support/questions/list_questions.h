// List questions: a set of numbers asked for as a list text.
//
// The caller's list text is both the default offered and the answer
// returned, so the last accepted list is the next default. An answer is
// accepted only when it decodes in the list syntax (list_syntax.h); a
// refused answer is reported, and the question comes again without a
// default. A blank answer is refused with a hint: the empty list is "-".
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Asks until the list text decodes into flags[0..n-1] for the numbers
// 1..n. With n < 1 nothing is asked: a warning is printed and the list
// text becomes "-" (the flags are left as they are).
void getnlist(CTxt prompt, Txt list, bool flags[], int n);

// Asks until the list text decodes into nj numbers[0..nj-1], each
// within jmin..jmax, at most mjl of them. mjl <= 0 or jmax < jmin is a
// program error.
void getjlist(CTxt prompt, Txt list, int mjl, int& nj, int numbers[], int jmin,
              int jmax);

// One pass of asking for a flag list over 1..n, with its help; the answer
// is left in the list text undecoded.
void fragenlist(CTxt prompt, Txt list, int n);

// One pass of asking for an integer list within jmin..jmax of at most mjl
// elements, with its help; the answer is left in the list text undecoded.
void fragejlist(CTxt prompt, Txt list, int jmin, int jmax, int mjl);

}  // namespace orv
