// Number extraction: numbers taken out of free-text answers.
//
// Each extractor replaces every number it takes by one "#", so that what
// remains of an answer (after kontrakt) is its shape: "#", "#,#", "=#", ...
// The dialogs compare that shape with the answers they accept; the command
// line uses findn to turn a word such as "p3" into "p#" and 3.
//
// A text that already holds "#" is refused (bell, message, text blanked,
// count 0), so an extractor never runs twice over the same text. The
// messages are lines on the terminal; the extractors have no error text.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Takes up to capacity unsigned integers out of text: each run of digits
// becomes one "#" and its value goes to values[0..count-1]. The largest
// value is 2000000009; a longer number prints "FORBIDDEN INPUT/ Number too
// long", is dropped (its "#" becomes "*", so no "#" stands without its
// value) and the text behind it is blanked. A capacity below 1 is a
// program error.
void findn(Txt text, int capacity, int& count, int values[]);

// As findn; a "-" directly in front of a number negates it, and a "-" or
// "+" directly in front is removed from the text.
void findi(Txt text, int capacity, int& count, int values[]);

// Takes real numbers (sign, integer part, fraction, exponent "e"/"E", or
// "m" for 10 to the minus that power) out of text, each replaced by one
// "#". With comma non-zero a "," also serves as decimal point. The
// character behind a number always separates it from the next. When a
// number beyond the capacity is found, the count becomes capacity + 1 and
// that number stays in the text as typed. A number too large for a double
// (as 1e400) is not taken: it and the rest of the text stay as typed.
void findr(Txt text, int capacity, int& count, double values[], int comma);

// The first number as findn, findi and findr take it (capacity 1, comma
// flag 0); value is changed only when a number was found.
void fi1n(Txt text, int& value);
void fi1i(Txt text, int& value);
void fi1r(Txt text, double& value);

}  // namespace orv
