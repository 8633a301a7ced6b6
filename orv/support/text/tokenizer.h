// Tokenizer of list texts: splits an answer into numbers, letters and
// single characters, the first stage of the list syntax.
//
// Token characters: "n" a number (a run of digits), "c" a letter, " " a
// run of blanks, any other character stands for itself. So "3-7I2, *"
// under the directives "nm_" gives the token text "n-ncn,*".
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

using TokenKind = Text<20>;

// The tokens of one input text. Filled by parser; nothing in it survives
// from one call to the next.
struct TokenRecord {
  static constexpr int kMaxTokens = 320;
  Text<kMaxTokens> chars;        // one token character per token
  TokenKind kinds[kMaxTokens];   // the token as typed: "12", "i", ","
  int ints[kMaxTokens] = {};     // a number's value, 1 for a letter, else 0
  double reals[kMaxTokens] = {}; // a number's value, else 0
  int count = 0;                 // tokens filled
};

// Splits input (its whole declared length) into at most capacity tokens.
// Directives: "n" numbers mode (the only mode built), "m" letters lower
// case in the kinds, "_" blanks dropped (a blank still ends a number).
// The error text must be "&ff" on entry, else it becomes "error on entry
// in Parser" and nothing happens. Failures ("Parser overflow", "Integer
// value too large", "Parser/ aus too short" for a capacity above the
// record's, "invalid parser directive : ...", "Parser option '?' not yet
// implemented" and the like) leave the record as far as it was filled.
// A capacity below 1 is a program error.
void parser(CTxt input, TokenRecord& tokens, int capacity, CTxt directives,
            Err& error);

}  // namespace orv
