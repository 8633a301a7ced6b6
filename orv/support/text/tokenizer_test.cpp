/*
 * Checks the tokenizer on worked inputs: the token characters, the text and value of each token,
 * and the error text that each refusal leaves. The helpers cut the record's fixed arrays to the
 * tokens filled, so entries behind the count never enter a comparison. Where one record is used
 * for two calls, the second must either replace the first result or, after an error on entry,
 * leave it alone.
 */
#include "support/text/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

std::vector<std::string> kinds_of(const TokenRecord& t) {
  std::vector<std::string> k;
  for (int i = 0; i < t.count; ++i) k.push_back(t.kinds[i].used());
  return k;
}

std::vector<int> ints_of(const TokenRecord& t) {
  return std::vector<int>(t.ints, t.ints + t.count);
}

TEST(Parser, SplitsAListText) {
  TokenRecord t;
  Err e;
  parser("3-7I2, *", t, 320, "nm_", e);
  EXPECT_TRUE(e.ok()) << e.used();
  EXPECT_EQ(t.chars.used(), "n-ncn,*");
  EXPECT_EQ(ints_of(t), (std::vector<int>{3, 0, 7, 1, 2, 0, 0}));
  EXPECT_EQ(kinds_of(t),
            (std::vector<std::string>{"3", "-", "7", "i", "2", ",", "*"}));
  // The letter at index 3 counts 1 in ints but 0 in reals, so the two arrays differ there.
  EXPECT_EQ(t.reals[2], 7.0);
  EXPECT_EQ(t.reals[3], 0.0);

  // Without "_" one blank token stands for a run of blanks.
  parser("3-7I2,   *", t, 320, "nm", e);
  // The three blanks make one token, the seventh; with the star behind it that gives eight.
  EXPECT_EQ(t.chars.str().substr(0, 8), "n-ncn, *");
  EXPECT_EQ(t.count, 8);
  EXPECT_EQ(t.kinds[3].used(), "i");
}

struct ParseCase {
  std::string input;  // the whole declared length is read
  int capacity;
  const char* directives;
  const char* chars;    // token characters, used part
  std::vector<std::string> kinds;
  const char* message;  // error text afterwards
};

TEST(Parser, TokensAndMessages) {
  const ParseCase cases[] = {
      {"12", 320, "nm_", "n", {"12"}, "&ff"},
      {"B", 320, "nm_", "c", {"b"}, "&ff"},
      {"B", 320, "n_", "c", {"B"}, "&ff"},
      {"1 2", 320, "nm_", "nn", {"1", "2"}, "&ff"},
      {"007", 320, "nm_", "n", {"007"}, "&ff"},
      {"1    ", 320, "nm", "n", {"1", ""}, "&ff"},  // a trailing blank token
      {"1000000009", 320, "nm_", "n", {"1000000009"}, "&ff"},
      {"1,1000000010", 320, "nm_", "n,", {"1", ","},
       "Integer value too large"},
      {"1,2,3", 3, "nm_", "n,n", {"1", ",", "2"}, "Parser overflow"},
      {"1", 321, "nm_", "", {}, "Parser/ aus too short"},
      {"1", 320, "nmx", "", {}, "invalid parser directive : nmx"},
      {"1", 320, "m_", "", {}, "Parser option '?' not yet implemented"},
      {"1", 320, "im_", "", {}, "Parser option '?' not yet implemented"},
      {"1", 320, "nwp", "", {}, "Parser option 'w' not yet implemented"},
      {"1", 320, "nqp", "", {}, "Parser option 'p' not yet implemented"},
      {"1", 320, "n q", "", {}, "Parser option 'q' not yet implemented"},
  };
  for (const ParseCase& c : cases) {
    // Both are new for each case: an error text left by one case would turn the next message into
    // an error on entry.
    TokenRecord t;
    Err e;
    parser(c.input, t, c.capacity, c.directives, e);
    EXPECT_EQ(e.used(), c.message) << c.input;
    EXPECT_EQ(t.chars.used(), c.chars) << c.input;
    EXPECT_EQ(kinds_of(t), c.kinds) << c.input;
  }
}

TEST(Parser, NumberValues) {
  TokenRecord t;
  Err e;
  parser("12", t, 320, "nm_", e);
  ASSERT_EQ(t.count, 1);
  EXPECT_EQ(t.ints[0], 12);
  EXPECT_EQ(t.reals[0], 12.0);
  parser("1000000009", t, 320, "nm_", e);
  // The largest value accepted here; the table above shows 1000000010 refused.
  EXPECT_EQ(t.ints[0], 1000000009);
}

TEST(Parser, ErrorOnEntryDoesNothing) {
  TokenRecord t;
  Err e;
  parser("1,2", t, 320, "nm_", e);
  e.set("previous trouble");
  parser("1-3", t, 320, "nm_", e);
  EXPECT_EQ(e.used(), "error on entry in Parser");
  // Had the second call run, "1-3" would have given "n-n"; "n,n" shows the record untouched.
  EXPECT_EQ(t.chars.used(), "n,n");
}

TEST(ParserDeath, CapacityBelowOneIsAProgramError) {
  TokenRecord t;
  Err e;
  // The call runs in a child process, because it has to end the program with exit code 1.
  EXPECT_EXIT(parser("1", t, 0, "nm_", e), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace orv
