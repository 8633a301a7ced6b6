// List syntax: the number and flag lists a user types for files, spectra,
// channels and parameters, and the shortest text of a number list.
//
//   list:  "-" (the empty list) | ["/"] item {"," item}
//   item:  start ["-" end] ["i" step]
//   start: a number, or "*" (the lowest allowed; alone, the whole range)
//   end:   a number, or "*" (the highest allowed)
// Blanks between tokens are dropped, letters may be typed in either case.
// "1-5,8,10-20i2" names 1..5, 8, 10, 12, ..., 20; a range whose end lies
// below its start names no number; a step of 0 is refused. The leading
// "/" (flag lists only) switches the named flags off instead of on.
//
// The decoders expect the error text "&ff" and leave a message in it on
// failure; the outputs then hold what was decoded before the failure.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"
#include "support/text/tokenizer.h"

namespace orv {

// Decodes the item made of the tokens ia..if_ of a record of nc tokens into
// the range ji..jf with its step, each number within jmin..jmax.
void dppifs(int ia, int if_, int nc, const TokenRecord& tokens, int jmin,
            int jmax, int& ji, int& jf, int& step, Err& error);

// Decodes a number list into numbers[0..count-1] in text order, duplicates
// included, each within jmin..jmax. Never writes more than capacity
// numbers: a list that names more fails with "list input/ calling routine
// expects less than <capacity> elements" and count = capacity.
void decjlist(CTxt text, int capacity, int& count, int numbers[], int jmin,
              int jmax, Err& error);

// Decodes a flag list over the numbers 1..n into flags[0..n-1].
void decnlist(CTxt text, bool flags[], int n, Err& error);

// Decodes one range "ji-jf" within 1..jmax, with step 1 and ji <= jf.
void decnrange(CTxt text, int jmax, int& ji, int& jf, Err& error);

// The shortest text of a number list: runs of consecutive numbers become
// "a-b" ("1-3,5,7-9"); "-" for no number, "?" for a negative count. Each
// number is written as cl6 writes it; a text too long for its declared
// length is cut.
void encjlist(int count, const int numbers[], Txt text);

// The numbers i (1..n) whose flag flags[i-1] is set, ascending; numbers
// must hold n entries.
void expnlist(const bool flags[], int n, int numbers[], int& count);

}  // namespace orv
