// Integer questions: one integer asked with an optional default and limits.
//
// The member names say what is passed and what the prompt shows: "d" a
// default (an empty answer takes it), "m" closed limits min <= answer <=
// max, "u" behind a letter: used but not shown. Arguments come in the order
// of the letters; the answer is the result. Besides a number, "=+n" and
// "=-n" change the default by n, and the cursor keys up and down (ESC "[A",
// ESC "[B") lower or raise the default by one and ask again. "?" prints
// help. The question repeats until the answer is acceptable; limits with
// max < min are a program error.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// The core; the flags are 0 or 1.
int iaskgen(CTxt prompt, int def, int use_default, int show_default, int min,
            int max, int use_limits, int show_limits);

int iask(CTxt prompt);
int iaskd(CTxt prompt, int def);
int iaskdu(CTxt prompt, int def);
int iaskm(CTxt prompt, int min, int max);
int iaskmu(CTxt prompt, int min, int max);
int iaskdm(CTxt prompt, int def, int min, int max);
int iaskdmu(CTxt prompt, int def, int min, int max);
int iaskdum(CTxt prompt, int def, int min, int max);
int iaskdumu(CTxt prompt, int def, int min, int max);

}  // namespace orv
