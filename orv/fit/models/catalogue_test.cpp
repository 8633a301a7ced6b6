/*
 * Tests the model catalogue through its two public entry points, cufuval for values and cufutext
 * for texts. Values are compared with closed forms chosen at zeros, cut-offs and branch edges, and
 * unknown numbers with their messages. Outputs are filled with recognisable marks before a call,
 * so that a test can tell a written result from one left alone. The last test walks through the
 * numbers 1 to 600 and counts the defined rows, which catches a row that is lost or added
 * unnoticed.
 */
#include "fit/models/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orv {
namespace {

using Values = std::vector<double>;

// One value of model ifu at x.
double value(int ifu, const Values& p, double x) {
  Values padded(p);
  // Rows read their parameters through a bare pointer without a length, so the list is filled with
  // zeros to 20, the largest count a row may declare.
  padded.resize(20, 0.0);
  // An unlikely value that shows up in the comparison if the row writes nothing.
  double y = -777.0;
  Err error;
  cufuval(ifu, padded.data(), &x, &y, 1, error);
  // Does not stop the test: y is still returned and compared.
  EXPECT_TRUE(error.ok()) << error.used();
  return y;
}

TEST(ModelValues, EdgesAgainstClosedForms) {
  // The widened constant lies slightly above the double 20.45. At x = c the arcsine argument is
  // exactly 1 and gives pi/2; at x = 20.45 it exceeds 1 and the term is expected to be 0.
  const double c = 20.450000762939453;  // single-precision 20.45, widened
  const double pi = std::acos(-1.0);
  struct Case {
    const char* what;
    int ifu;
    Values p;
    double x;
    double expected;
  };
  // Each entry pins one branch. Row 9 is p1 * sqrt(u) with u = 1 + x/p2: for 5, 1 and x = 3, u = 4
  // gives 10, while a negative u or p2 = 0 gives 0. Row 13 below xc computes 2 * ((1 - 2)/2)^2 =
  // 0.5 for a whole exponent, but a broken power of a negative base gives 0. Row 21 cuts its
  // exponent differently on the two sides.
  const Case cases[] = {
      {"1 line", 1, {2, 3}, 4, 14},
      {"2 quartic", 2, {1, 2, 3, 4, 5}, 2, 1 + 4 + 12 + 32 + 80},
      {"3 degree 7", 3, {1, 1, 1, 1, 1, 1, 1, 2}, 2, 127 + 256},
      {"4 line through xc", 4, {3, 2}, 5, 9},
      {"5 Taylor about p1", 5, {1, 2, 3, 0, 0, 0, 0, 1}, 3, 2 + 6 + 64},
      {"6 quotient", 6, {1, 1, 0, 0, 2, 0, 0, 0}, 3, 2},
      {"6 zero denominator", 6, {1, 2, 3, 4, 0, 0, 0, 0}, 3, 0},
      {"7 cubic where the quotient vanishes", 7,
       {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}, 2, 1 + 4 + 12 + 32},
      {"7 cubic plus quotient", 7, {1, 0, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0}, 5, 4},
      {"8 at x = 0", 8, {7, 1, 1, 1, 1}, 0, 7},
      {"8 at x = c: arcsine of 1", 8, {0, 0, 0, 2, 1}, c, 2 * pi / 2},
      {"8 at the double 20.45: argument above 1", 8, {0, 0, 0, 2, 1}, 20.45, 0},
      {"8 with p5 = 0.5 below 4c", 8, {0, 0, 0, 2, 0.5}, 4 * c - 1, 0},
      {"8 terms p2/x and p3/x^2", 8, {1, 4, 8, 0, 1}, 2, 1 + 2 + 2},
      {"8 with p5 = 0 is the bare sum", 8, {1, 4, 0, 2, 0}, 2, 3},
      {"9 u = -1", 9, {5, -1}, 2, 0},
      {"9 u = 4", 9, {5, 1}, 3, 10},
      {"9 p2 = 0", 9, {5, 0}, 3, 0},
      {"10 at x = 0", 10, {3, 2}, 0, 3},
      {"10 p1 + p1/(p2 x^2)", 10, {3, 2}, 0.5, 3 + 6},
      {"10 p2 = 0", 10, {3, 0}, 1, 3},
      {"11 whole power of -3", 11, {2, 2}, -3, 18},
      {"11 broken power of -3", 11, {2, 2.5}, -3, 0},
      {"11 0^0 is 0", 11, {2, 0}, 0, 0},
      {"11 positive base", 11, {2, 0.5}, 9, 6},
      {"12 fix + power", 12, {1, 2, 2, 3}, 4, 1 + 16},
      {"13 above xc", 13, {2, 2, 2}, 6, 8},
      {"13 below xc, broken exponent", 13, {2, 2, 1.5}, 1, 0},
      {"13 below xc, whole exponent", 13, {2, 2, 2}, 1, 0.5},
      {"14 square of x - Tc", 14, {3, 2}, 5, 27},
      {"21 exponent -50 is cut to 0", 21, {3, 5}, 10, 0},
      {"21 exponent 50 is held at 40", 21, {3, -5}, 10, 3 * std::exp(40.0)},
      {"21 plain", 21, {3, 0.5}, 2, 3 * std::exp(-1.0)},
      {"22 p2 = 0", 22, {3, 0}, 2, 3},
      {"22 plain", 22, {3, 2}, 2, 3 * std::exp(-1.0)},
      {"23 fix + exponential", 23, {1, 3, 0.5}, 2, 1 + 3 * std::exp(-1.0)},
      {"24 all b = 0 gives aTOT", 24, {5, 0, 1, 0, 2, 0, 3, 0, 4, 0, 6, 0},
       1.7, 5},
  };
  // The tolerance is absolute for expected values up to 1 and relative above, which the case with
  // exp(40) needs.
  for (const Case& k : cases)
    EXPECT_NEAR(value(k.ifu, k.p, k.x), k.expected,
                1e-12 * std::max(1.0, std::fabs(k.expected)))
        << k.what;
}

TEST(ModelValues, ExponentialSumIsTheDirectSum) {
  // aTOT, then (a_k, b_k) for k = 2..6; a1 is what they leave of aTOT.
  const Values p = {10, 0.5, 1, 2, -2, 3, 0.5, 0.1, 4, 7, 1.5, 0.0};
  // The amplitudes of terms 2 to 6 add up to 5, so 5 of the total 10 remains for the first term.
  const double a1 = 10 - 1 + 2 - 0.5 - 4 - 1.5;
  for (double x : {0.0, 0.3, 1.0, 4.0, -2.0}) {
    double direct = a1 * std::exp(-x / 0.5);
    // Term k has its amplitude at index 2k - 2 and its decay constant at 2k - 1, so k = 2 reads
    // p[2] and p[3].
    for (int k = 2; k <= 5; ++k)
      direct += p[2 * k - 2] * std::exp(-x / p[2 * k - 1]);
    direct += 1.5;  // b6 = 0: exp(-q(x, 0)) = 1
    EXPECT_NEAR(value(24, p, x), direct, 1e-12 * std::fabs(direct)) << x;
  }
  // At x = 0 each exponential is 1 and the sum must return the total itself.
  EXPECT_DOUBLE_EQ(value(24, p, 0.0), 10.0);
}

TEST(ModelValues, WritesEveryPointAndNoneForNoPoints) {
  const double p[20] = {2, 3};
  const double x[3] = {0, 1, 2};
  double y[3] = {-1, -1, -1};
  Err error;
  // The call without points comes first, while y still holds its marks.
  cufuval(1, p, x, y, 0, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(y[0], -1);
  cufuval(1, p, x, y, 3, error);
  EXPECT_EQ(y[0], 2);
  // The last of three points, 2 + 3 * 2 = 8, shows that the loop reaches the end.
  EXPECT_EQ(y[2], 8);
}

TEST(ModelValues, NumbersWithoutValueCase) {
  struct Case {
    int ifu;
    const char* message;
  };
  // Covers gaps inside the table, both ends and values far outside. 400 and 410 are handed to the
  // mode-coupling families, which answer with their own messages; for 410 the all-zero parameters
  // fail on the block size.
  const Case cases[] = {
      {42, "CuFuVal/ ifc o.o.r."},  {15, "CuFuVal/ ifc o.o.r."},
      {600, "CuFuVal/ ifc o.o.r."}, {0, "CuFuVal/ ifc o.o.r."},
      {-3, "CuFuVal/ ifc o.o.r."},  {1000, "CuFuVal/ ifc o.o.r."},
      {400, "MCT/ few-corr-models/ funtion not implemented"},
      {410, "bad parameter: blocksize/2 < 1"},
  };
  for (const Case& k : cases) {
    const double p[20] = {};
    const double x[2] = {1, 2};
    double y[2] = {-5, -6};
    Err error;
    cufuval(k.ifu, p, x, y, 2, error);
    EXPECT_EQ(error.used(), k.message) << k.ifu;
    // Only the catalogue's own refusal promises to leave y alone, so the family numbers are
    // exempt.
    if (k.ifu < 300 || k.ifu > 419) {
      EXPECT_EQ(y[0], -5) << k.ifu;
      EXPECT_EQ(y[1], -6) << k.ifu;
    }
  }
}

// Every field starts with old content, and nP with a count no row can have, so untouched outputs
// can be recognised.
struct Texts {
  Text<80> label{"old label"}, formula{"old formula"}, names{"old names"},
      units{"old units"};
  int nP = -9;
};

Texts texts_of(int ifu) {
  Texts t;
  cufutext(ifu, t.label, t.formula, t.names, t.units, t.nP);
  return t;
}

TEST(ModelTexts, MarkersLeaveTheOtherOutputs) {
  struct Case {
    int ifu;
    const char* label;
  };
  // 600 and 601 lie on the two sides of kLastModelNumber, where the marker changes.
  const Case cases[] = {{0, "&undefined"},   {-3, "&undefined"},
                        {15, "&undefined"},  {20, "&undefined"},
                        {42, "&undefined"},  {600, "&undefined"},
                        {601, "&lastentry"}, {1000, "&lastentry"}};
  for (const Case& k : cases) {
    const Texts t = texts_of(k.ifu);
    EXPECT_EQ(t.label.used(), k.label) << k.ifu;
    EXPECT_EQ(t.formula.used(), "old formula") << k.ifu;
    EXPECT_EQ(t.names.used(), "old names") << k.ifu;
    EXPECT_EQ(t.units.used(), "old units") << k.ifu;
    EXPECT_EQ(t.nP, -9) << k.ifu;
  }
}

TEST(ModelTexts, DefinedRows) {
  struct Case {
    int ifu;
    const char* label;
    const char* formula;
    const char* names;
    const char* units;
    int nP;
  };
  // A sample of rows compared literally, including leading blanks and trailing separators, because
  // the texts must come through unchanged.
  const Case cases[] = {
      {1, "linear", "p1 + p2 * x", "a;b;", "0,1;-1,1", 2},
      {2, " polyn. 4. Grades", "a0 + ... + p4 * x^4", "a0;a1;a2;a3;a4;",
       "0,0;0,0;0,0;0,0;0,0", 5},
      {8, "FANS fast bg Cu (p5 static dspace = 1.27)",
       "p1+p2/x+p3/x^2+p4*sin-1(sqrt(20.45/x)/p5)", "a0;a1;a2;a3;a4", "", 5},
      {11, "power law", "p1*x^p2", "h;s;", "?;0,0", 2},
      {24, "Exponentials", "sum a_*e(-x/b_)",
       "aTOT;b1;a2;b2;a3;b3;a4;b4;a5;b5;a6;b6;", "", 12},
  };
  for (const Case& k : cases) {
    const Texts t = texts_of(k.ifu);
    EXPECT_EQ(t.label.used(), k.label) << k.ifu;
    EXPECT_EQ(t.formula.used(), k.formula) << k.ifu;
    EXPECT_EQ(t.names.used(), k.names) << k.ifu;
    EXPECT_EQ(t.units.used(), k.units) << k.ifu;
    EXPECT_EQ(t.nP, k.nP) << k.ifu;
  }
}

TEST(ModelTexts, EveryDefinedRowIsComplete) {
  int defined = 0;
  for (int ifu = 1; ifu <= 600; ++ifu) {
    const Texts t = texts_of(ifu);
    // A gap in the numbering is no error. The loop ends at 600, so the marker for numbers past the
    // end cannot appear here.
    if (t.label == "&undefined") continue;
    ++defined;
    EXPECT_LE(lenu(t.label), 80) << ifu;
    EXPECT_GE(t.nP, 1) << ifu;
    // The same limit as the padding in value(); a row with more parameters would read past it.
    EXPECT_LE(t.nP, 20) << ifu;
    EXPECT_LE(lenu(t.formula), 80) << ifu;
  }
  // 1 to 24, 25 to 147, 151 to 197, 200 to 249, 261 to 293, 302, 307,
  // 317, 401 to 409, 411 to 414, 500 to 514, 550 to 599.
  EXPECT_EQ(defined, 18 + 84 + 47 + 21 + 14 + 3 + 9 + 4 + 15 + 9);
}

}  // namespace
}  // namespace orv
