/*
 * Checks the numbered functions, their propagated errors, inverses, guards and texts against the C
 * library and against slopes written out by hand. The numeric tests go through value and inverse,
 * which share call: it swaps the buffer of std::cout around the routine, so a result comes
 * together with the text it printed. Tolerances are wider where single-precision constants enter,
 * as in 10^x. Undefined numbers end the program, so they are tried in death-test children that get
 * a home directory of their own.
 */
#include "support/numerics/function_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "support/crash_capture_test.h"
#include "support/numerics/function_table.h"

namespace orv {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kPi = 3.14159265358979323846;

// |a - b| within rel times |b| (or within rel when b is 0).
void expect_close(double a, double b, double rel, const std::string& what) {
  // The scale never falls below 1, so a small b is held to the absolute tolerance rel: for b =
  // 0.05 and rel = 1e-14 the difference may be 1e-14, not 5e-16. A rel of 0 asks for equality, and
  // a not-a-number in a fails the check because the comparison is false.
  EXPECT_LE(std::fabs(a - b), rel * std::max(std::fabs(b), 1.0)) << what;
}

struct Out {
  // No case expects -99, so an output that the routine left unwritten shows up as a mismatch.
  double y = -99, dy = -99;
  std::string printed;
};

using Routine = void (*)(int, double&, double&, double, double, double,
                         double);

// Calls fuval or fuinv and keeps what it printed.
Out call(Routine f, int n, double a, double da, double b, double db) {
  Out r;
  std::ostringstream out;
  // The old buffer has to be back in place before out is destroyed, or std::cout would go on
  // writing through a dangling pointer. A routine that ended the program here would take the
  // captured text with it.
  std::streambuf* old = std::cout.rdbuf(out.rdbuf());
  f(n, r.y, r.dy, a, da, b, db);
  std::cout.rdbuf(old);
  r.printed = out.str();
  return r;
}

// The functions below 50 ignore p2, but dp2 is still tested for its sign; the default 0 keeps that
// warning silent.
Out value(int n, double p1, double dp1, double p2 = 0, double dp2 = 0) {
  return call(fuval, n, p1, dp1, p2, dp2);
}

// Out serves both directions: here y holds the p1 that fuinv found and dy its error dp1.
Out inverse(int n, double y, double dy, double p2 = 0, double dp2 = 0) {
  return call(fuinv, n, y, dy, p2, dp2);
}

// std::to_string writes six decimals, so an x of 1e-300 appears as 0.000000 in a failure message.
std::string label(int n, double x) {
  return "n=" + std::to_string(n) + " x=" + std::to_string(x);
}

TEST(FunctionLibrary, ValuesOfOneArgumentAgreeWithTheCLibrary) {
  struct Case {
    int n;
    double x;
    double expected;
    double rel;  // 10^x goes through a single-precision ln 10
  };
  // A tolerance of 0 stands where the result is exact, as in -1.5 * -1.5 = 2.25. For 10^x the
  // float used for ln 10 is off by at most about 2.2e-7, which x multiplies: at x = 1.5 the
  // relative error stays near 3.3e-7, within 1e-6. The case asin 1 checks that the end of the
  // interval still belongs to the domain.
  const Case cases[] = {
      {0, -2.5, -2.5, 0},
      {1, 2.5, std::log(2.5), 1e-15},
      {2, 2.5, std::log10(2.5), 1e-15},
      {3, 1.3, std::exp(1.3), 1e-15},
      {3, -1.3, std::exp(-1.3), 1e-15},
      {4, -1.5, 2.25, 0},
      {5, 2.5, std::sqrt(2.5), 1e-15},
      {6, 1.5, std::pow(10.0, 1.5), 1e-6},
      {6, -2.0, 0.01, 1e-6},
      {7, 2.5, -2.5, 0},
      {8, -0.4, -2.5, 1e-15},
      {9, -2.5, 2.5, 0},
      {11, 0.7, std::sin(0.7), 1e-15},
      {12, 0.5, std::asin(0.5), 1e-15},
      {12, 1.0, kPi / 2, 1e-15},
      {13, 0.7, std::cos(0.7), 1e-15},
      {14, -0.5, std::acos(-0.5), 1e-15},
      {16, 0.5, std::atan(0.5), 1e-15},
      {16, 2.0, std::atan(2.0), 1e-15},
      {16, -100.0, std::atan(-100.0), 1e-15},
      {21, 30.0, 0.5, 1e-15},
      {22, 0.5, 30.0, 1e-15},
      {23, 60.0, 0.5, 1e-15},
      {24, 0.5, 60.0, 1e-15},
      {31, 1.2, std::sinh(1.2), 1e-15},
      {32, 1.2, std::cosh(1.2), 1e-15},
      {41, 4.5, std::tgamma(4.5), 1e-15},
      {41, 5.0, 24.0, 1e-14},
  };
  for (const Case& c : cases)
    expect_close(value(c.n, c.x, 0).y, c.expected, c.rel, label(c.n, c.x));
}

// Outside their domain the functions give the values of the safe routines
// and of the domain test, with no message.
TEST(FunctionLibrary, ArgumentsOutsideTheDomain) {
  struct Case {
    int n;
    double x;
    double y;
  };
  // These are compared exactly. 10^20 needs the exponent 20 * 2.302585 = 46.05, beyond the bound
  // 40, so it gives e^40 just as e^50 does, while e^-50 becomes 0. Gamma at 0 gives its upper
  // bound 1e199, not 0.
  const Case cases[] = {
      {1, 0.0, 0.0},    {1, -3.0, 0.0},   {2, 0.0, 0.0},   {5, 0.0, 0.0},
      {5, -4.0, 0.0},   {8, 0.0, 0.0},    {12, 1.5, 0.0},  {12, kNaN, 0.0},
      {14, -1.01, 0.0}, {22, 2.0, 0.0},   {24, -2.0, 0.0}, {16, kNaN, 0.0},
      {3, 50.0, std::exp(40.0)},          {3, -50.0, 0.0},
      {6, 20.0, std::exp(40.0)},          {41, 0.0, 1e199},
  };
  for (const Case& c : cases) {
    Out r = value(c.n, c.x, 0.0);
    EXPECT_EQ(r.y, c.y) << label(c.n, c.x);
    EXPECT_EQ(r.printed, "") << label(c.n, c.x);
  }
  // A dx that is not 0 must not turn into an infinite error at these points: 0.3 / 0 goes through
  // dquot0 and gives 0, and asin and acos carry no error at all.
  for (auto [n, x] : {std::pair{1, 0.0}, {5, 0.0}, {8, 0.0}, {12, 2.0},
                      {14, 2.0}, {22, 2.0}, {24, 2.0}})
    EXPECT_EQ(value(n, x, 0.3).dy, 0.0) << label(n, x);
}

// dy = |f'(x)| dx, with the constants the library uses for 10^x and lg x.
TEST(FunctionLibrary, ErrorOfOneArgumentIsSlopeTimesError) {
  struct Case {
    int n;
    double (*slope)(double);
    double rel;
  };
  // The slopes of 2 and 6 repeat the library's own constants, 2.3026 and 2.3. With the true ln 10
  // the error of 10^x would miss by about 1 part in 1000, far more than the tolerance.
  const Case cases[] = {
      {1, [](double x) { return 1 / x; }, 1e-14},
      {2, [](double x) { return 1 / (x * double(2.3026f)); }, 1e-14},
      {3, [](double x) { return std::exp(x); }, 1e-14},
      {4, [](double x) { return 2 * x; }, 1e-14},
      {5, [](double x) { return 0.5 / std::sqrt(x); }, 1e-14},
      {6, [](double x) { return double(2.3f) * std::pow(10.0, x); }, 1e-6},
      {7, [](double) { return -1.0; }, 0},
      {8, [](double x) { return -1 / (x * x); }, 1e-14},
      {9, [](double x) { return x < 0 ? -1.0 : 1.0; }, 0},
      {11, [](double x) { return std::cos(x); }, 1e-14},
      {13, [](double x) { return -std::sin(x); }, 1e-14},
  };
  const double dx = 0.03;
  for (const Case& c : cases) {
    for (double x : {0.4, 2.5, -1.3, -0.2}) {
      // ln, lg and sqrt have no real value at the two negative points; the logarithms of a
      // negative number have their own test below.
      if ((c.n == 1 || c.n == 2 || c.n == 5) && x < 0) continue;
      expect_close(value(c.n, x, dx).dy, std::fabs(c.slope(x)) * dx,
                   c.rel, label(c.n, x));
    }
  }
}

// The clamped exponentials keep y dx as error; the logarithm of a negative
// number is 0, and its error stays a magnitude, |dx / x|.
TEST(FunctionLibrary, ErrorAtClampsAndOfLogarithmsOfNegatives) {
  const double e40 = std::exp(40.0);
  expect_close(value(3, 45.0, 0.1).dy, e40 * 0.1, 1e-14, "exp clamp");
  expect_close(value(6, 20.0, 0.1).dy, e40 * double(2.3f) * 0.1, 1e-14,
               "10^ clamp");
  // Below -40 the exponential is 0, and with it the error y * dx.
  EXPECT_EQ(value(3, -45.0, 0.1).dy, 0.0);
  expect_close(value(1, -2.0, 0.1).dy, 0.05, 1e-15, "ln of negative");
  expect_close(value(2, -2.0, 0.1).dy, 0.05 / double(2.3026f), 1e-15,
               "lg of negative");
}

TEST(FunctionLibrary, FunctionsWithoutErrorPropagationGiveZeroError) {
  // 0.5 lies inside the domain of all these functions, so the 0 comes from the error not being
  // propagated and not from a guard.
  for (int n : {12, 14, 16, 21, 22, 23, 24, 31, 32, 41})
    EXPECT_EQ(value(n, 0.5, 0.1).dy, 0.0) << n;
}

TEST(FunctionLibrary, BinaryOperationValues) {
  struct Case {
    int n;
    double p1, p2, expected;
  };
  // The remainder of -7.5 by 2 is 0.5, since -7.5 = -4 * 2 + 0.5; std::fmod would give -1.5. A
  // negative base is accepted for the whole exponent 3, giving -8, but gives 0 for 0.5, where no
  // real power exists.
  const Case cases[] = {
      {50, 2.5, 1.7, 1.7},          {51, 2.5, 1.7, 4.2},
      {52, 2.5, 1.7, 2.5 - 1.7},    {53, 2.5, 1.7, 1.7 - 2.5},
      {54, 2.5, -1.7, -4.25},       {55, 2.5, 1.7, 2.5 / 1.7},
      {55, 2.5, 0.0, 0.0},          {56, 2.5, 1.7, 1.7 / 2.5},
      {56, 0.0, 1.7, 0.0},          {57, 2.5, 1.7, std::pow(2.5, 1.7)},
      {57, -2.0, 3.0, -8.0},        {57, -2.0, 0.5, 0.0},
      {58, 2.5, 1.7, 1.7},          {58, -2.5, 1.7, -2.5},
      {59, 2.5, 1.7, 2.5},          {59, -2.5, 1.7, 1.7},
      {60, 7.5, 2.0, 1.5},          {60, -7.5, 2.0, 0.5},
      {60, 7.5, 0.0, 0.0},
  };
  for (const Case& c : cases)
    expect_close(value(c.n, c.p1, 0, c.p2, 0).y, c.expected, 1e-14,
                 label(c.n, c.p1) + " p2=" + std::to_string(c.p2));
}

// dy = the quadrature sum of |df/dp1| dp1 and |df/dp2| dp2.
TEST(FunctionLibrary, ErrorOfBinaryOperationsIsQuadratureOfSlopes) {
  struct Case {
    int n;
    double (*d1)(double, double);
    double (*d2)(double, double);
  };
  const Case cases[] = {
      {51, [](double, double) { return 1.0; },
       [](double, double) { return 1.0; }},
      {52, [](double, double) { return 1.0; },
       [](double, double) { return -1.0; }},
      {53, [](double, double) { return -1.0; },
       [](double, double) { return 1.0; }},
      {54, [](double, double b) { return b; },
       [](double a, double) { return a; }},
      {55, [](double, double b) { return 1 / b; },
       [](double a, double b) { return -a / (b * b); }},
      {56, [](double a, double b) { return -b / (a * a); },
       [](double a, double) { return 1 / a; }},
      {57, [](double a, double b) { return b * std::pow(a, b - 1); },
       [](double a, double b) { return std::log(a) * std::pow(a, b); }},
  };
  const double dp1 = 0.05, dp2 = 0.02;
  for (const Case& c : cases) {
    // p1 stays positive because the slope of p1^p2 by p2 contains ln p1. For the product at 2.5
    // and 1.7 the parts are 1.7 * 0.05 = 0.085 and 2.5 * 0.02 = 0.05, together 0.0986.
    for (auto [p1, p2] : {std::pair{2.5, 1.7}, {0.6, -3.2}, {4.0, 0.5}}) {
      double expected = std::hypot(c.d1(p1, p2) * dp1, c.d2(p1, p2) * dp2);
      expect_close(value(c.n, p1, dp1, p2, dp2).dy, expected, 1e-13,
                   label(c.n, p1) + " p2=" + std::to_string(p2));
    }
  }
}

TEST(FunctionLibrary, ErrorsThatPassThrough) {
  EXPECT_EQ(value(0, 1.0, 0.3).dy, 0.3);
  EXPECT_EQ(value(50, 1.0, 0.3, 2.0, 0.4).dy, 0.4);
  // The remainder keeps the error of p1 and ignores that of p2. Minimum and maximum hand on the
  // error of the argument they choose: 1.0 with 0.3 for the one, 2.0 with 0.4 for the other.
  EXPECT_EQ(value(60, 7.5, 0.3, 2.0, 0.4).dy, 0.3);
  EXPECT_EQ(value(58, 1.0, 0.3, 2.0, 0.4).dy, 0.3);
  EXPECT_EQ(value(59, 1.0, 0.3, 2.0, 0.4).dy, 0.4);
}

// Equal arguments give their mean with half the quadrature error; a
// comparison with not-a-number counts as p1 < p2.
TEST(FunctionLibrary, MinimumAndMaximumOfEqualAndNotANumber) {
  for (int n : {58, 59}) {
    Out r = value(n, 3.0, 0.3, 3.0, 0.4);
    EXPECT_EQ(r.y, 3.0) << n;
    EXPECT_DOUBLE_EQ(r.dy, 0.25) << n;
  }
  // The result depends on the order of the arguments: with not-a-number as p1 the minimum returns
  // it with its error 0.3, while the maximum returns p2.
  Out min_nan = value(58, kNaN, 0.3, 2.0, 0.4);
  EXPECT_TRUE(std::isnan(min_nan.y));
  EXPECT_EQ(min_nan.dy, 0.3);
  Out max_nan = value(59, kNaN, 0.3, 2.0, 0.4);
  EXPECT_EQ(max_nan.y, 2.0);
  EXPECT_EQ(max_nan.dy, 0.4);
}

TEST(FunctionLibrary, NegativeOrUndefinedErrorsWarnAndGoOn) {
  // The test is written as !(d >= 0), so not-a-number warns like a negative error. The value 1 + 2
  // = 3 does not depend on either.
  Out r = value(51, 1.0, -0.3, 2.0, kNaN);
  EXPECT_EQ(r.printed,
            "Warning from FuVal : dx<0\nWarning from FuVal : dz<0\n");
  EXPECT_EQ(r.y, 3.0);
  EXPECT_EQ(value(0, 1.0, -0.3).printed, "Warning from FuVal : dx<0\n");
  // fuinv shares the check, so its warnings name FuVal too, and the error of y is reported as dx.
  Out inv = inverse(0, 1.0, kNaN, 0.0, -1.0);
  EXPECT_EQ(inv.printed,
            "Warning from FuVal : dx<0\nWarning from FuVal : dz<0\n");
  EXPECT_EQ(inv.y, 1.0);
}

// fuinv undoes fuval, and for the monotonic functions the error too.
TEST(FunctionLibrary, InverseUndoesTheFunction) {
  struct Case {
    int n;
    double p1;
    bool error_too;
  };
  // 10^x is inverted through 1 / 2.3026 (single precision), not through
  // the ln 10 of its exponent: the round trip is good to 1e-5.
  const Case cases[] = {
      {0, -2.5, true},   {1, 2.5, true},    {2, 2.5, true},
      {3, 1.3, true},    {3, -1.3, true},   {4, 1.5, true},
      {5, 2.5, true},    {6, 1.5, false},   {7, 2.5, true},
      {8, -0.4, true},   {9, 2.5, true},    {11, 0.7, false},
      {12, -0.5, false}, {13, 2.0, false},  {14, 0.5, false},
      {16, 3.0, false},  {16, -0.3, false}, {21, 40.0, false},
      {22, 0.3, false},  {23, 120.0, false}, {24, -0.6, false},
  };
  // The arguments lie on the branch that the inverse returns. x^2 and |x| come back positive, so a
  // p1 of -1.5 would return as 1.5; acos covers 0 to pi, which holds 2.0, and asin covers -pi/2 to
  // pi/2, which holds 0.7.
  for (const Case& c : cases) {
    Out f = value(c.n, c.p1, 0.01);
    Out g = inverse(c.n, f.y, f.dy);
    expect_close(g.y, c.p1, c.n == 6 ? 1e-5 : 1e-12, label(c.n, c.p1));
    // The error returns where both directions carry it: for e^x, dy / y gives 0.01 again. For 10^x
    // the factors 2.3 and 1 / 2.3026 would make it 0.009989, and the inverses of the trigonometric
    // functions give an error of 0.
    if (c.error_too) expect_close(g.dy, 0.01, 1e-12, label(c.n, c.p1));
  }
  // 50 is left out because its value does not depend on p1, and 58 to 60 because they have no
  // inverse. Both calls need the same p2: for 52, 2.5 - 1.7 = 0.8 and 0.8 + 1.7 = 2.5.
  for (int n : {51, 52, 53, 54, 55, 56, 57}) {
    Out f = value(n, 2.5, 0, 1.7, 0);
    expect_close(inverse(n, f.y, 0, 1.7, 0).y, 2.5, 1e-14, label(n, 2.5));
  }
}

// The inverse error is the quadrature sum of the slopes of p1(y, p2).
TEST(FunctionLibrary, ErrorOfInverseOperations) {
  const double y = 2.5, dy = 0.05, p2 = 1.7, dp2 = 0.02;
  struct Case {
    int n;
    double expected;
  };
  // The slopes are those of p1 as a function of y and p2. For 54, p1 = y / p2 gives 0.05 / 1.7 =
  // 0.0294 and 2.5 * 0.02 / 2.89 = 0.0173, together 0.0341. The inverse of the power does not
  // propagate errors and gives 0.
  const Case cases[] = {
      {50, dp2},
      {51, std::hypot(dy, dp2)},
      {52, std::hypot(dy, dp2)},
      {53, std::hypot(dy, dp2)},
      {54, std::hypot(dy / p2, y * dp2 / (p2 * p2))},
      {55, std::hypot(p2 * dy, y * dp2)},
      {56, std::hypot(dp2 / y, p2 * dy / (y * y))},
      {57, 0.0},
  };
  for (const Case& c : cases)
    expect_close(inverse(c.n, y, dy, p2, dp2).dy, c.expected, 1e-14,
                 std::to_string(c.n));
  expect_close(inverse(6, 0.01, 0.001).dy, 0.1 / double(2.3026f), 1e-7,
               "lg error");
  // A negative y leaves the error a magnitude: |0.1 / -2| = 0.05 for the logarithm, and 2 * |-2| *
  // 0.1 = 0.4 for the square.
  EXPECT_EQ(inverse(3, -2.0, 0.1).dy, 0.05);
  EXPECT_EQ(inverse(5, -2.0, 0.1).dy, 0.4);
}

TEST(FunctionLibrary, InverseWithoutInverse) {
  for (int n : {31, 32, 41}) {
    Out r = inverse(n, 1.5, 0.2);
    EXPECT_EQ(r.y, 1.5) << n;
    EXPECT_EQ(r.dy, 0.2) << n;
  }
  for (int n : {58, 59, 60}) {
    Out r = inverse(n, 1.5, 0.2, 1.0, 0.1);
    EXPECT_EQ(r.y, 0.0);
    EXPECT_EQ(r.dy, 0.0);
    EXPECT_EQ(r.printed, "WARNING/ Inverse of function no. " +
                             std::to_string(n) + " undefined\n");
  }
  // fuinv calls std::asin and std::acos without the interval test of fuval, so a y beyond [-1, 1]
  // gives not-a-number here instead of 0.
  EXPECT_TRUE(std::isnan(inverse(11, 2.0, 0).y));
  EXPECT_TRUE(std::isnan(inverse(23, -1.5, 0).y));
}

TEST(FunctionLibrary, DescriptionsWithNames) {
  struct Case {
    int n;
    std::string name1, name2, text;
  };
  // Trailing blanks of a name are dropped, an empty name2 leaves "x/", and a name2 is ignored when
  // the description has no p2. For name1 "p2" and name2 "1.5", two successive replacements would
  // give "1.5"; the single pass keeps "p2". The number 10 is a gap in the table, 100 and -1 lie
  // outside it.
  const Case cases[] = {
      {0, "energy (meV)", "", "energy (meV)"},
      {1, "energy  ", "", "ln energy"},
      {55, "x", "", "x/"},
      {55, "x", "y", "x/y"},
      {58, "a", "b", "min(a,b)"},
      {60, "x", "&exclu", "x|&exclu"},
      {5, "x", "&exclu", "x^1/2"},
      // A name that itself holds a placeholder stays as it is.
      {0, "p2", "1.5", "p2"},
      {51, "p1", "p2", "p1+p2"},
      {10, "x", "y", "&undefined"},
      {100, "x", "y", "&undefined"},
      {-1, "x", "y", "&undefined"},
  };
  for (const Case& c : cases) {
    // The old contents must vanish completely, also when the new text is shorter.
    Text<40> text("old contents");
    futxt(c.n, text, c.name1, c.name2);
    EXPECT_EQ(text.used(), c.text) << c.n;
  }
  // "energy+z" has eight characters and is cut at five without a message.
  Text<5> short_text;
  futxt(51, short_text, "energy", "z");
  EXPECT_EQ(short_text.str(), "energ");
}

TEST(FunctionLibrary, TableDefinesTheListedNumbers) {
  std::string defined;
  for (int n = 0; n < 100; ++n) {
    if (qfudefined(n)) defined += std::to_string(n) + " ";
    EXPECT_EQ(lenu(libfu.symbol[n]) > 0, qfudefined(n)) << n;
  }
  // The list is written out, so a function added to the table has to be added here and in the help
  // text below, besides the switches that evaluate it.
  EXPECT_EQ(defined,
            "0 1 2 3 4 5 6 7 8 9 11 12 13 14 16 21 22 23 24 31 32 41 "
            "50 51 52 53 54 55 56 57 58 59 60 ");
  EXPECT_FALSE(qfudefined(-1));
  EXPECT_FALSE(qfudefined(100));
}

TEST(FunctionLibrary, HelpListsEveryFunction) {
  std::ostringstream out;
  std::streambuf* old = std::cout.rdbuf(out.rdbuf());
  fuhelp("A", "B");
  std::cout.rdbuf(old);
  // Numbers take two columns and symbols are padded to five, which keeps the descriptions aligned.
  // Undefined numbers leave no line, so 9 is followed by 11.
  EXPECT_EQ(out.str(),
            " Functions of one argument :\n"
            "   0  (=    )   lhs = A\n"
            "   1  (ln   )   lhs = ln A\n"
            "   2  (lg   )   lhs = lg A\n"
            "   3  (e^   )   lhs = exp A\n"
            "   4  (^2   )   lhs = A^2\n"
            "   5  (^1/2 )   lhs = A^1/2\n"
            "   6  (10^  )   lhs = 10^A\n"
            "   7  (0-   )   lhs = -A\n"
            "   8  (1/   )   lhs = 1/A\n"
            "   9  (||   )   lhs = |A|\n"
            "  11  (sin  )   lhs = sin A\n"
            "  12  (asin )   lhs = asin A\n"
            "  13  (cos  )   lhs = cos A\n"
            "  14  (acos )   lhs = acos A\n"
            "  16  (atan )   lhs = atan A\n"
            "  21  (sind )   lhs = sind A\n"
            "  22  (asind)   lhs = asind A\n"
            "  23  (cosd )   lhs = cosd A\n"
            "  24  (acosd)   lhs = acosd A\n"
            "  31  (sinh )   lhs = sinh A\n"
            "  32  (cosh )   lhs = cosh A\n"
            "  41  (Gamma)   lhs = Gamma(A)\n"
            " Binary Operations :\n"
            "  50  (~    )   lhs = B\n"
            "  51  (+    )   lhs = A+B\n"
            "  52  (-    )   lhs = A-B\n"
            "  53  (~-   )   lhs = B-A\n"
            "  54  (*    )   lhs = A*B\n"
            "  55  (/    )   lhs = A/B\n"
            "  56  (~/   )   lhs = B/A\n"
            "  57  (^    )   lhs = A^B\n"
            "  58  (min  )   lhs = min(A,B)\n"
            "  59  (max  )   lhs = max(A,B)\n"
            "  60  (mod  )   lhs = A|B\n"
            "\n");
}

// The crash report saves a session dump in ~/: the crashing child gets a
// home of its own in the build tree, removed afterwards.
class FunctionLibraryDeath : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    char pattern[] = "function_library_home_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = std::filesystem::absolute(pattern).string();
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

  // Called inside EXPECT_EXIT, so HOME changes in the child alone and the test program keeps its
  // own. The directory is removed by the parent, since the child ends before TearDown.
  template <class F>
  void crash(F f) {
    setenv("HOME", home_.c_str(), 1);
    capture_crash(f);
  }

 private:
  std::string home_;
};

TEST_F(FunctionLibraryDeath, UndefinedNumbersEndTheProgram) {
  // 10 and -1 go to the functions of one argument, 61 and 100 to the binary ones, so the default
  // branch of both switches is reached.
  for (int n : {10, -1, 61, 100}) {
    EXPECT_EXIT(crash([n] {
                  double y, dy;
                  fuval(n, y, dy, 1, 0, 1, 0);
                }),
                testing::ExitedWithCode(1),
                testing::Eq(" function no. i = " + std::to_string(n) + "\n" +
                            absturz_report("FuVal",
                                           "Call to undefined function")))
        << n;
  }
  // fuinv stops without printing the number first, so the expected text is the report alone; 15 is
  // another gap in the table.
  EXPECT_EXIT(crash([] {
                double p1, dp1;
                fuinv(15, p1, dp1, 1, 0, 1, 0);
              }),
              testing::ExitedWithCode(1),
              testing::Eq(absturz_report("FuInv", "iFu o.o.r.")));
}

// The guarded edges: where a guard gives 0 the value is 0; where it
// clamps, the value is the bound; inside the domain the value is the
// function's own, also right at the edge (sqrt 0, 0^2).
TEST(FunctionLibrary, GuardedEdges) {
  // The bounds are approached from both sides: 10^17 needs the exponent 39.14 and passes, 10^18
  // needs 41.45 and is clamped. The power 10^20 goes through 20 * ln 10 = 46.05 and is clamped as
  // well, while 0^-1 gives 0.
  struct Case {
    int n;
    double p1, p2;
    Guard guard;
  } cases[] = {
      {1, -0.573, 0, Guard::zero},   {1, 0, 0, Guard::zero},
      {1, 1e-300, 0, Guard::none},   {2, -1, 0, Guard::zero},
      {5, -1e-9, 0, Guard::zero},    {5, 0, 0, Guard::none},
      {3, 41, 0, Guard::clamped},    {3, -41, 0, Guard::zero},
      {3, 40, 0, Guard::none},       {6, 18, 0, Guard::clamped},
      {6, 17, 0, Guard::none},       {8, 0, 0, Guard::zero},
      {12, 1.5, 0, Guard::zero},     {14, -1, 0, Guard::none},
      {22, -1.01, 0, Guard::zero},   {24, 2, 0, Guard::zero},
      {16, kNaN, 0, Guard::zero},    {41, -1, 0, Guard::clamped},
      {41, 121, 0, Guard::clamped},  {41, 5, 0, Guard::none},
      {55, 1, 0, Guard::zero},       {56, 0, 1, Guard::zero},
      {60, 3, 0, Guard::zero},       {57, -2, 0.5, Guard::zero},
      {57, -2, 3, Guard::none},      {57, 0, -1, Guard::zero},
      {57, 10, 20, Guard::clamped},  {57, 0, 2, Guard::none},
      {4, -3, 0, Guard::none},       {51, 1, 0, Guard::none},
  };
  for (const Case& c : cases) {
    const std::string what = label(c.n, c.p1) + " p2=" + std::to_string(c.p2);
    // fuguard works out its answer separately from fuval, so a bound changed in one of them and
    // not in the other shows up when both are asked for the same arguments.
    EXPECT_EQ(fuguard(c.n, c.p1, c.p2), c.guard) << what;
    const Out o = value(c.n, c.p1, 0, c.p2, 0);
    if (c.guard == Guard::zero) {
      EXPECT_EQ(o.y, 0.0) << what;
    }
    if (c.guard == Guard::clamped) {
      // 2e17 lies just below e^40 = 2.35e17, the value of a clamped exponential, and far below the
      // bound of Gamma, so one limit serves both.
      EXPECT_GE(o.y, 2e17) << what;
    }
  }
  EXPECT_DOUBLE_EQ(value(3, 41, 0).y, std::exp(40.0));
}

}  // namespace
}  // namespace orv
