// Numeric helpers: the failure indicator of the library stand-ins.
//
// The ranking and integration routines report failure as the numeric
// library they stand in for does. The caller sets the indicator before the
// call: 1 asks for a soft failure without a message, -1 for a soft failure
// with a message, 0 for a hard failure (the message, then the crash
// report). On return it is 0 on success, else the routine's failure code.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Ends a call that failed with code: prints message (indicator -1 or 0)
// and ends the program for a hard failure; otherwise sets ifail to code.
void nag_failure(CTxt routine, int code, CTxt message, int& ifail);

}  // namespace orv
