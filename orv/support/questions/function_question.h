// Function library: the question that lets the user choose a function by
// its number or its symbol.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Chooses a function of libfu. answer, when not blank, is taken as the
// first answer; otherwise question is asked, with the symbol of n as
// default when n lies in 0 to 99. An answer is a defined number or a
// symbol; "?" or "h" lists the functions; anything else rings the bell and
// asks again. A number in a refused answer still becomes n, so it is the
// next default. For an operation of two arguments (n >= 50) the question
// " 2nd argument" then reads p2, with p2 as default.
void fuask(CTxt question, CTxt answer, int& n, double& p2);

}  // namespace orv
