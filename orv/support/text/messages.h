// Messages of orv: joined message lines, logged messages, progress lines.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Join the texts as compose2..compose5 do (the trailing blanks of all but
// the last are dropped) into 80 characters and print them as one line.
void say2(CTxt a, CTxt b);
void say3(CTxt a, CTxt b, CTxt c);
void say4(CTxt a, CTxt b, CTxt c, CTxt d);
void say5(CTxt a, CTxt b, CTxt c, CTxt d, CTxt e);

// Shows the text as a message through the line reader, so that the session
// stack logs it as a comment: printed at the terminal, and while a macro
// runs only when the echo is on.
void sage(CTxt text);

// Progress line for pass i (from 1) of a loop of total passes (0 or less
// when unknown), printed every step passes; the text is cut at 60.
void counter(int i, int step, int total, CTxt text);

// Hook for a cursor display of the progress counter; does nothing.
void cursor(int a, int b, int c);

}  // namespace orv
