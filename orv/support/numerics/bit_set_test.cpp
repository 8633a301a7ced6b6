/*
 * Checks reading, setting and clearing single bits, with one word carried through a chain of
 * changes so that each step also shows the other bits untouched.
 */
#include "support/numerics/bit_set.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(BitSet, GetAndSet) {
  EXPECT_EQ(ibitget(4, 2), 1);
  EXPECT_EQ(ibitget(4, 1), 0);
  EXPECT_TRUE(qbitget(5, 0));
  EXPECT_FALSE(qbitget(5, 1));
  // All 32 bits of -1 are set, so the 0 for bit 32 comes from the range check.
  EXPECT_EQ(ibitget(-1, 31), 1);
  EXPECT_EQ(ibitget(-1, 32), 0);
  int w = 0;
  bitset(w, 0, 1);
  bitset(w, 2, 1);
  EXPECT_EQ(w, 5);
  bitset(w, 0, 0);
  EXPECT_EQ(w, 4);
  bitset(w, 2, 1);  // setting a set bit changes nothing
  EXPECT_EQ(w, 4);
  bitset(w, 31, 1);
  EXPECT_LT(w, 0);
  EXPECT_TRUE(qbitget(w, 31));
  bitset(w, 31, 0);
  EXPECT_EQ(w, 4);
  bitset(w, 40, 1);
  bitset(w, -1, 1);
  EXPECT_EQ(w, 4);
}

TEST(BitSetDeath, IllegalValue) {
  int w = 0;
  EXPECT_EXIT(bitset(w, 1, 2), testing::ExitedWithCode(1),
              "");
}

}  // namespace
}  // namespace orv
