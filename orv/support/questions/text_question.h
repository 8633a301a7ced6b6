// Text questions: the question core that every dialog of orv reads through.
//
// A question returns only with an acceptable answer; there is no error text
// and no way to cancel. The answer is read through the line reader (so it
// may come from a running macro), "?" prints a help block and asks again,
// an empty answer takes the default, and a few answers refer to the
// default or escape it:
//   "//text"    the default followed by text
//   "-//text"   the default less its last letter, then text ("--//" two...)
//   "\"         a blank answer, also where a default exists
//   "\\"        one backslash
//   "abc.."     the answer continues on the next line ("abc\.." is "abc..")
// The default "&nodef" means the question has none. A caller may pass the
// same text as answer and as default. Answers are left blank-padded in the
// caller's text; one longer than that text is refused and asked again.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// The default that marks a question without one.
inline constexpr const char* kNoDefault = "&nodef";

// The core. With help non-zero "?" prints the help block and "??..." gives
// the caller "?..."; with help 0 both reach the caller unchanged.
void fraglies(CTxt prompt, Txt answer, CTxt def, int help);

void fragec(CTxt prompt, Txt answer);             // no default
void fragecd(CTxt prompt, Txt answer, CTxt def);  // with a default
// As fragec and fragecd, but a blank answer is refused.
void fraget(CTxt prompt, Txt answer);
void fragetd(CTxt prompt, Txt answer, CTxt def);
// As fragec and fragecd, but "?" goes to the caller, which prints its own
// help.
void frageh(CTxt prompt, Txt answer);
void fragehd(CTxt prompt, Txt answer, CTxt def);

}  // namespace orv
