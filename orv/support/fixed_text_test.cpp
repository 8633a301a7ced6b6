/*
 * Checks that fixed-length text pads, cuts and compares regardless of trailing blanks, that a
 * search passes over bracketed characters, and that a reversed deletion range ends the process.
 */
#include "support/fixed_text.h"

#include <gtest/gtest.h>

#include "support/error_text.h"

namespace orv {
namespace {

TEST(FixedText, AssignmentPadsAndCuts) {
  Text<5> t("ab");
  EXPECT_EQ(t.str(), "ab   ");
  t.set("abcdefg");
  EXPECT_EQ(t.str(), "abcde");
  EXPECT_TRUE(Text<3>("ab") == Text<8>("ab"));
  EXPECT_FALSE(Text<3>("ab") == "abc");
}

TEST(FixedText, JposOutsideBrackets) {
  Err e;
  EXPECT_EQ(jpos1kla("a(b;c);d", ";", e), 7);
  EXPECT_TRUE(e.ok());
  // With no match outside brackets the result is the length plus one: 4 for three characters.
  EXPECT_EQ(jpos1kla("a)b", ";", e), 4);
  EXPECT_EQ(e.used(), "3311 too many \")\"");
  e.clear();
  EXPECT_EQ(jpos1kla("(a;b", ";", e), 5);
  EXPECT_EQ(e.used(), "3312 \")\" expected");
}

TEST(FixedTextDeath, DelVonBisCrashes) {
  Text<4> t("abcd");
  EXPECT_EXIT(delvonbis(t, 3, 2), testing::ExitedWithCode(1),
              "") << "crash ends the program";
}

}  // namespace
}  // namespace orv
