// Subrange question: a set of x subranges asked in one line.
//
// Subrange k is values[2k-2] (lower) and values[2k-1] (upper); an accepted
// set is strictly ascending over all its values. The answer gives the
// subranges separated by "&", each as two numbers ("0 1.5 & 3 4"); within
// the old count a bound may be left out (",2", "1,") or a whole subrange
// (blank or ","), and a trailing "&" keeps one more old subrange. The
// incoming n values are the default. Only an accepted answer changes the
// values: a refused one is asked again with the same default.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// answer (out) holds the raw answer; values has room for maxn values; n
// (in/out) is the count of values, an even number.
void raskonoff(CTxt prompt, Txt answer, double values[], int maxn, int& n);

}  // namespace orv
