/*
 * Checks the fixed-width integer texts and the digit routines beneath them. Tables of exact
 * strings cover the wrappers of widths 2 to 8, and direct calls take the workers to widths 1, 9
 * and 11, which no wrapper offers. The digit routines are compared with known counts and with
 * std::to_string. Calls that must crash run as death tests, because the report ends the process.
 */
#include "support/text/integer_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "support/crash_capture_test.h"

namespace orv {
namespace {

using testing::Eq;
using testing::ExitedWithCode;

TEST(IntegerFields, ThreeColumns) {
  struct Case { int n; const char* right, *left, *zeros; };
  // One number goes through the three layouts, so they must agree on what fits: -99 fills three
  // columns with its sign, while -123 and 1000 overflow in each. INT_MIN also guards the digit
  // count, since its magnitude does not fit an int.
  for (Case c : {Case{0, "  0", "0  ", "000"}, Case{5, "  5", "5  ", "005"},
                 Case{7, "  7", "7  ", "007"}, Case{-7, " -7", "-7 ", "-07"},
                 Case{-12, "-12", "-12", "-12"}, Case{999, "999", "999", "999"},
                 Case{-99, "-99", "-99", "-99"}, Case{-123, "***", "***", "***"},
                 Case{1000, "***", "***", "***"}, Case{1234, "***", "***", "***"},
                 Case{INT_MIN, "***", "***", "***"}}) {
    EXPECT_EQ(cr3(c.n).str(), c.right) << c.n;
    EXPECT_EQ(cl3(c.n).str(), c.left) << c.n;
    EXPECT_EQ(cv3(c.n).str(), c.zeros) << c.n;
  }
  EXPECT_EQ(cr2(99).str(), "99");
  EXPECT_EQ(cr2(100).str(), "**");
}

// Each member holds exactly the numbers of its width: the largest and the
// most negative that fit, and one more digit fills it with "*".
TEST(IntegerFields, EveryWidthHoldsWhatFits) {
  using Field = std::string (*)(int);
  // The family letter picks the expected padding for the number 1 below and labels the trace.
  // Captureless lambdas turn the differing Text<W> results into one function pointer type.
  struct Member { Field field; int width; char family; };
  const Member members[] = {
      {[](int n) { return cr2(n).str(); }, 2, 'r'},
      {[](int n) { return cr3(n).str(); }, 3, 'r'},
      {[](int n) { return cr4(n).str(); }, 4, 'r'},
      {[](int n) { return cr5(n).str(); }, 5, 'r'},
      {[](int n) { return cr6(n).str(); }, 6, 'r'},
      {[](int n) { return cr7(n).str(); }, 7, 'r'},
      {[](int n) { return cr8(n).str(); }, 8, 'r'},
      {[](int n) { return cl2(n).str(); }, 2, 'l'},
      {[](int n) { return cl3(n).str(); }, 3, 'l'},
      {[](int n) { return cl4(n).str(); }, 4, 'l'},
      {[](int n) { return cl5(n).str(); }, 5, 'l'},
      {[](int n) { return cl6(n).str(); }, 6, 'l'},
      {[](int n) { return cl7(n).str(); }, 7, 'l'},
      {[](int n) { return cl8(n).str(); }, 8, 'l'},
      {[](int n) { return cv2(n).str(); }, 2, 'v'},
      {[](int n) { return cv3(n).str(); }, 3, 'v'},
      {[](int n) { return cv4(n).str(); }, 4, 'v'},
      {[](int n) { return cv5(n).str(); }, 5, 'v'},
      {[](int n) { return cv6(n).str(); }, 6, 'v'},
      {[](int n) { return cv7(n).str(); }, 7, 'v'},
      {[](int n) { return cv8(n).str(); }, 8, 'v'},
  };
  for (const Member& m : members) {
    int w = m.width;
    int top = 1;
    // top ends as 10^(w-1), the smallest number with w digits. For w = 3 it is 100, so 999 and -99
    // must fit while 1000 and -100 must give stars. At w = 8 the largest value formed, 100000000,
    // still fits an int.
    for (int i = 1; i < w; ++i) top *= 10;
    const std::string stars(w, '*');
    SCOPED_TRACE(std::string(1, m.family) + std::to_string(w));
    EXPECT_EQ(m.field(10 * top - 1), std::to_string(10 * top - 1));
    EXPECT_EQ(m.field(-(top - 1)), std::to_string(-(top - 1)));
    EXPECT_EQ(m.field(10 * top), stars);
    EXPECT_EQ(m.field(-top), stars);
    std::string one = m.family == 'r'   ? std::string(w - 1, ' ') + "1"
                      : m.family == 'l' ? "1" + std::string(w - 1, ' ')
                                        : std::string(w - 1, '0') + "1";
    EXPECT_EQ(m.field(1), one);
  }
}

TEST(IntegerFields, WorkersServeAnyWidth) {
  Text<11> wide;
  // Ten digits and the sign fill the eleven columns exactly.
  convicr(INT_MIN, wide);
  EXPECT_EQ(wide.str(), "-2147483648");
  convicl(INT_MAX, wide);
  EXPECT_EQ(wide.str(), "2147483647 ");
  convicv(5, wide);  // the zero-padded format serves widths 1 to 9 only
  EXPECT_EQ(wide.str(), "***********");
  Text<9> nine;
  // Eight digits plus the sign just fit nine columns; the ten digits of INT_MAX do not.
  convicv(-99999999, nine);
  EXPECT_EQ(nine.str(), "-99999999");
  convicv(INT_MAX, nine);
  EXPECT_EQ(nine.str(), "*********");
  Text<4> four;
  convicv(-5, four);
  EXPECT_EQ(four.str(), "-005");
  Text<1> one;
  // A single column holds a digit but has no room for a sign.
  convicr(-1, one);
  EXPECT_EQ(one.str(), "*");
  convicl(9, one);
  EXPECT_EQ(one.str(), "9");
  convicv(0, one);
  EXPECT_EQ(one.str(), "0");
  Text<2> two;
  convicv(0, two);
  EXPECT_EQ(two.str(), "00");
}

TEST(IntegerFields, DigitCount) {
  struct Case { int n, digits; };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{-1, -1}, Case{9, 1},
                 Case{999, 3}, Case{1000, 4}, Case{123, 3}, Case{-123, -3},
                 Case{INT_MAX, 10}, Case{INT_MIN, -10}}) {
    EXPECT_EQ(ndigits(c.n), c.digits) << c.n;
  }
}

// Reference: the decimal digits of the number as the C++ library writes it.
TEST(IntegerFields, DigitsMatchTheDecimalText) {
  EXPECT_EQ(jdigit(1234, 2), 3);
  EXPECT_EQ(jdigit(1234, 5), 0);
  std::mt19937 gen(7);
  // Negative numbers are left out because the "-" in the reference text would be read as a digit.
  // The fixed seed repeats the same numbers on each run with a given library.
  std::uniform_int_distribution<int> any(0, INT_MAX);
  std::vector<int> numbers = {0, 1, 9, 10, 1000000000, INT_MAX, 1234567890};
  for (int i = 0; i < 2000; ++i) numbers.push_back(any(gen));
  for (int n : numbers) {
    std::string s = std::to_string(n);
    // An int has at most ten digits, so positions 11 to 19 check that jdigit returns 0 beyond the
    // number.
    for (int j = 1; j <= 19; ++j) {
      int expected = j <= static_cast<int>(s.size()) ? s[s.size() - j] - '0' : 0;
      ASSERT_EQ(jdigit(n, j), expected) << n << " digit " << j;
    }
  }
}

TEST(IntegerFieldsDeath, DigitPositionOutOfRange) {
  // 0 and 20 lie just outside the allowed positions on either side. The expected text also fixes
  // the seven-column number in the message.
  EXPECT_EXIT(capture_crash([] { jdigit(5, 0); }), ExitedWithCode(1),
              Eq(absturz1_report("jdigit", "j =       0; zulaessig: 1..19")));
  EXPECT_EXIT(capture_crash([] { jdigit(5, 20); }), ExitedWithCode(1),
              Eq(absturz1_report("jdigit", "j =      20; zulaessig: 1..19")));
}

}  // namespace
}  // namespace orv
