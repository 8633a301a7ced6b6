/*
 * Checks the extractors by their three results: the numbers taken, the text left behind and the
 * lines written to the terminal. The integer and real tests are tables, each row run on a fresh
 * copy of its text because the extractors change it in place. The last tests cover the
 * single-number forms, which leave the caller's value alone when nothing is found, and the exit on
 * a bad capacity.
 */
#include "support/text/number_extraction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// What gong(7) writes with the preset bell: seven lines of NUL and BEL.
std::string bell7() {
  // The length 3 is needed because the line begins with a NUL, at which a plain literal would end.
  std::string line("\0\a\n", 3);
  std::string s;
  for (int i = 0; i < 7; ++i) s += line;
  return s;
}

struct IntCase {
  const char* text;
  int capacity;
  std::vector<int> values;
  const char* after;   // the text afterwards, used part
  std::string output;  // what is written to the terminal
};

// findn and findi share one signature, so both run through here. The presets -999 and -1 cannot
// pass for results of these cases.
void check_int(void (*extract)(Txt, int, int&, int[]), const IntCase& c) {
  std::string text = c.text;
  std::vector<int> values(c.capacity, -999);
  int count = -1;
  testing::internal::CaptureStdout();
  extract(Txt(text), c.capacity, count, values.data());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.text;
  // This has to be an ASSERT: it leaves the function on a wrong count, before a count such as -1
  // reaches resize.
  ASSERT_EQ(count, static_cast<int>(c.values.size())) << c.text;
  values.resize(count);
  EXPECT_EQ(values, c.values) << c.text;
  EXPECT_EQ(Txt(text).used(), c.after) << c.text;
}

TEST(Findn, TakesUnsignedIntegers) {
  const std::string too_long = "FORBIDDEN INPUT/ Number too long\n";
  // The limit is tested before each further digit. 200000000 may still take a 9, giving
  // 2000000009, but 200000001 may not take the 0 of 2000000010. Signs are left in the text by
  // findn.
  const IntCase cases[] = {
      {"p3", 1, {3}, "p#", ""},
      {"12ab34", 1, {12}, "#ab34", ""},
      {"12ab34", 6, {12, 34}, "#ab#", ""},
      {"p1x22y", 1, {1}, "p#x22y", ""},
      {"-7 +8", 6, {7, 8}, "-# +#", ""},
      {"2000000009", 6, {2000000009}, "#", ""},
      {"", 6, {}, "", ""},
      {"     ", 6, {}, "", ""},
      // A number too long is dropped and leaves no "#" without a value.
      {"2000000010", 6, {}, "*", too_long},
      {"5 99999999999 7", 6, {5}, "# *", too_long},
      {"a#1", 6, {}, "", bell7() + "FindN/ stri = a#1\n"
                     "FORBIDDEN INPUT/ \"#\" where numbers expected\n"},
  };
  for (const IntCase& c : cases) check_int(findn, c);
}

TEST(Findi, SignBelongsToTheNumber) {
  // Only the one sign directly in front belongs to a number, so "--3" keeps its first "-" and the
  // blank in "- 3" cuts the sign off. At capacity 2 the scan stops behind the second number, and
  // "-3" stays as typed.
  const IntCase cases[] = {
      {"12, -3", 6, {12, -3}, "#, #", ""},
      {"- 3", 6, {3}, "- #", ""},
      {"--3", 6, {-3}, "-#", ""},
      {"+5", 6, {5}, "#", ""},
      {"=-1", 6, {-1}, "=#", ""},
      {"a-1b+2c-", 6, {-1, 2}, "a#b#c-", ""},
      {"-1 -2 -3", 2, {-1, -2}, "# # -3", ""},
  };
  for (const IntCase& c : cases) check_int(findi, c);
}

struct RealCase {
  const char* text;
  int capacity;
  int comma;
  // Held apart from values because findr reports capacity + 1 when it meets a number it has no
  // room for.
  int count;
  std::vector<double> values;
  const char* after;
  std::string output;
};

TEST(Findr, TakesRealNumbers) {
  // The character behind a number is skipped as separator. In "1-2" that is the "-", so the second
  // value is 2; in "1 -2" it is the blank, and the sign counts. ".0" is no number, as a fraction
  // without an integer part needs a digit above 0. "1m-309" means 1e309, which is too large.
  const RealCase cases[] = {
      {" 1.5 , 2 ", 6, 0, 2, {1.5, 2}, " # , #", ""},
      {"-.5", 6, 0, 1, {-0.5}, "#", ""},
      {"5.", 6, 0, 1, {5}, "#", ""},
      {"1e-3", 6, 0, 1, {0.001}, "#", ""},
      {"1E-3", 6, 0, 1, {0.001}, "#", ""},
      {"2E+3", 6, 0, 1, {2000}, "#", ""},
      {"2m3", 6, 0, 1, {0.002}, "#", ""},
      {"1e", 6, 0, 1, {1}, "#e", ""},
      {"1e-", 6, 0, 1, {1}, "#e-", ""},
      {"3x", 6, 0, 1, {3}, "#x", ""},
      {".0", 6, 0, 0, {}, ".0", ""},
      {".05", 6, 0, 1, {0.05}, "#", ""},
      {"1-2", 6, 0, 2, {1, 2}, "#-#", ""},
      {"1 -2", 6, 0, 2, {1, -2}, "# #", ""},
      {"1.5,2", 6, 0, 2, {1.5, 2}, "#,#", ""},
      {"1,5", 6, 0, 2, {1, 5}, "#,#", ""},
      {"1,5", 6, 1, 1, {1.5}, "#", ""},
      {"6.02214e23 0.1", 6, 0, 2, {6.02214e23, 0.1}, "# #", ""},
      {"0.123456789012345678", 6, 0, 1, {0.123456789012345678}, "#", ""},
      {"", 6, 0, 0, {}, "", ""},
      // Beyond the capacity: one more is counted, and stays as typed.
      {"1 2", 1, 0, 2, {1}, "# 2", ""},
      {"1 2 3", 2, 0, 3, {1, 2}, "# # 3", ""},
      {"1.5 2.5e1", 1, 0, 2, {1.5}, "# 2.5e1", ""},
      {"1#", 6, 0, 0, {}, "",
       bell7() + "FORBIDDEN INPUT/ \"#\" where numbers expected\n"},
      {"12345678901.5", 6, 0, 0, {}, "",
       "FORBIDDEN INPUT/ Number too long\nFindR/ bad integer from Fi1N\n"},
      {"1e99999999999", 6, 0, 0, {}, "",
       "FORBIDDEN INPUT/ Number too long\nFindR/ bad integer from Fi1N\n"},
      // Beyond the range of a double: not taken, it and the rest stay.
      {"1e400", 6, 0, 0, {}, "1e400", ""},
      {"-1e400", 6, 0, 0, {}, "-1e400", ""},
      {"1m-309", 6, 0, 0, {}, "1m-309", ""},
      {"2 1e400 3", 6, 0, 1, {2}, "# 1e400 3", ""},
      {"1e-400", 6, 0, 1, {0}, "#", ""},  // an underflow is a zero
  };
  for (const RealCase& c : cases) {
    std::string text = c.text;
    std::vector<double> values(c.capacity, -999.0);
    int count = -1;
    testing::internal::CaptureStdout();
    findr(Txt(text), c.capacity, count, values.data(), c.comma);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
    // Sized by the expected values, not by count, which may be one more than were stored.
    values.resize(c.values.size());
    EXPECT_EQ(values, c.values) << c.text;  // the nearest doubles, exactly
    EXPECT_EQ(Txt(text).used(), c.after) << c.text;
  }
}

TEST(FirstNumber, ValueKeptWhenNoneFound) {
  std::string t = "abc";
  int n = 7;
  fi1n(Txt(t), n);
  EXPECT_EQ(n, 7);
  fi1i(Txt(t), n);
  EXPECT_EQ(n, 7);
  double r = 2.5;
  fi1r(Txt(t), r);
  EXPECT_EQ(r, 2.5);

  // The single forms work with capacity 1, so the second number stays in the text as typed.
  t = "z12 4";
  fi1n(Txt(t), n);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(Txt(t).used(), "z# 4");
  t = "x -4 5";
  fi1i(Txt(t), n);
  EXPECT_EQ(n, -4);
  EXPECT_EQ(Txt(t).used(), "x # 5");
  t = "x 2.5 3";
  fi1r(Txt(t), r);
  EXPECT_EQ(r, 2.5);
  EXPECT_EQ(Txt(t).used(), "x # 3");
}

TEST(FindnDeath, CapacityBelowOneIsAProgramError) {
  std::string t = "1";
  int count = 0, v[1];
  // The capacity is checked before the text is read, so the digit in it plays no part.
  EXPECT_EXIT(findn(Txt(t), 0, count, v), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace orv
