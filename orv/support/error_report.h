// Error reporting of orv: how a pending error text reaches the user.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Reports a pending error and sets the error text to "&ff": a blank text
// (a silent abort) prints an empty line; any other text rings the bell with
// the count n, is printed, and "\reset" stops a running macro (its pending
// lines stay, so that "\e" resumes it).
void fehlergong(Txt error, int n);

// The entry check of a routine that must not run with an error pending:
// false when the error text is "&ff"; otherwise the old error is printed,
// the bell rings, the text becomes "Error on entry in module " and the
// routine's name, and the result is true.
bool qerrentry(CTxt routine, Txt error);

}  // namespace orv
