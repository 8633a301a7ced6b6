// Numeric helpers: single bits of an integer word (bits 0 to 31), as used
// by the status word of an on-line file.
#pragma once

namespace orv {

// Bit b of word, 0 or 1; 0 for a bit number outside 0 .. 31.
int ibitget(int word, int b);
bool qbitget(int word, int b);
// value 1 sets bit b, 0 clears it; a bit outside 0 .. 31 changes nothing.
// Any other value is a program error (crash report).
void bitset(int& word, int b, int value);

}  // namespace orv
