// Range questions: a min and a max asked in one line, with min < max.
//
// The answer shapes are those of a pair (answer_shapes.h): either bound
// may be left out and keeps its default. The question repeats until
// max > min. Defaults in the wrong order are repaired: a message, and both
// defaults (the caller's variables) become 0.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// "?" prints a hint and keeps the defaults (which must then be ordered).
void raskrge(CTxt prompt, double& min, double& max, double& dmin,
             double& dmax);

// As raskrge, and a word may be answered instead of numbers. With a
// non-blank text the question offers that text as its default; an answer
// without numbers (such as "*" or "?") is left, contracted, in the text
// and returned at once with min and max holding the defaults. After a
// numeric answer the text is blank.
void raskrgetxt(CTxt prompt, Txt text, double& min, double& max, double& dmin,
                double& dmax);

// A range or the full range, written min = max = 0: the prompt gets
// " (* = full range)", the answer "*" gives the full range, and with both
// defaults 0 the full range is the default. Other defaults are offered in
// ascending order. "?" prints a help line and returns the defaults.
void raskrgefull(CTxt prompt, double& min, double& max, double dmin,
                 double dmax);

}  // namespace orv
