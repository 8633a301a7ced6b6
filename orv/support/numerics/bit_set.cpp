// Numeric helpers: bits of an integer word.
#include "support/numerics/bit_set.h"

#include <cstdint>

#include "support/crash.h"

namespace orv {

namespace {
// Shifting a 32-bit word by a negative count or by 32 and more is undefined, so callers test b
// first.
bool valid_bit(int b) { return b >= 0 && b < 32; }
}  // namespace

int ibitget(int word, int b) {
  if (!valid_bit(b)) return 0;
  return static_cast<int>((static_cast<uint32_t>(word) >> b) & 1u);
}

bool qbitget(int word, int b) { return ibitget(word, b) == 1; }

void bitset(int& word, int b, int value) {
  // Checked before the bit number, so an illegal value crashes even when b is out of range.
  if (value != 0 && value != 1) absturz1("SetBit", "Illegal bit value");
  if (!valid_bit(b)) return;
  uint32_t w = static_cast<uint32_t>(word);
  uint32_t mask = uint32_t{1} << b;
  word = static_cast<int>(value == 1 ? (w | mask) : (w & ~mask));
}

}  // namespace orv
