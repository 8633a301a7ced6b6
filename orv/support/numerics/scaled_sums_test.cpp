#include "support/numerics/scaled_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace orv {
namespace {

using Values = std::vector<double>;

const double kInf = std::numeric_limits<double>::infinity();
const double kMax = std::numeric_limits<double>::max();

ScaledSum sum_of(const Values& v) {
  ScaledSum s;
  for (double t : v) s.add(t);
  return s;
}

QuadratureSum squares_of(const Values& v) {
  QuadratureSum s;
  for (double t : v) s.add(t);
  return s;
}

// Means against the exact rational mean rounded once (computed apart with
// Python's fractions), except where the plain sum holds: there the plain
// running sum is kept to the bit, its rounding included.
TEST(ScaledSums, MeansStayFiniteWhereTheyFit) {
  struct Case {
    Values terms;
    double sum, mean;
    bool plain;  // whether the plain sum still holds it
  };
  const Case cases[] = {
      // the plain sum's rounding: the exact mean is 0.2
      {{0.1, 0.2, 0.3}, 0.6000000000000001, 0.20000000000000004, true},
      {{1.5e308, 1.6e308, 1.7e308}, kInf, 1.6e308, false},
      // the running sum leaves the doubles and comes back
      {{1.7e308, 1.7e308, -1.7e308, -1.7e308, 6}, 6, 1.2, false},
      {{kMax, kMax}, kInf, kMax, false},
      {{-kMax, 4.9e-324}, -kMax, -kMax / 2, true},
      {{}, 0, 0, true},
  };
  for (const Case& c : cases) {
    const ScaledSum s = sum_of(c.terms);
    const double n = c.terms.empty() ? 1.0 : double(c.terms.size());
    EXPECT_EQ(s.plain_holds(), c.plain) << c.terms.size();
    EXPECT_EQ(s.sum(), c.sum) << c.terms.size();
    EXPECT_DOUBLE_EQ(s.mean(n), c.mean) << c.terms.size();
    if (c.plain) {
      EXPECT_EQ(s.mean(n), c.mean) << c.terms.size();
    }
  }
}

// A weighted sum of products w * v whose plain products overflow: the
// weighted mean (4 * 1.5e308 + 1.6e308) / 5 = 1.52e308.
TEST(ScaledSums, WeightedTermsWhoseProductsOverflow) {
  ScaledSum s, w;
  s.add(4, 1.5e308);
  s.add(1, 1.6e308);
  w.add(4);
  w.add(1);
  EXPECT_FALSE(s.plain_holds());
  EXPECT_DOUBLE_EQ(s.mean(w.sum()), 1.52e308);
  ScaledSum plain;
  plain.add(0.5, 0.1);
  plain.add(3, 0.7);
  EXPECT_EQ(plain.sum(), 0.5 * 0.1 + 3 * 0.7);
}

// Roots of sums of squares against the root computed apart with 60-digit
// decimals; where the plain sum holds, the plain root to the bit.
TEST(ScaledSums, RootsOfSquaresThatOverflowOrUnderflow) {
  struct Case {
    Values terms;
    double divisor, root;
    bool plain;
  };
  const Case cases[] = {
      {{0.1, 0.2, 0.3}, 3, std::sqrt(0.1 * 0.1 + 0.2 * 0.2 + 0.3 * 0.3) / 3,
       true},
      {{3, -4}, 1, 5, true},
      // one group error of 1e307: its square overflows
      {{1e307}, 1, 1e307, false},
      {{1e307, 1e307}, 2, 7.071067811865475e306, false},
      {{1e200, -1e200}, 1, 1.414213562373095e200, false},
      {{1.5e308, 1.6e308, 1.7e308}, 3, 9.24962461700774e307, false},
      // squares below the smallest double
      {{1e-170, 1e-170, 1e-170, 1e-170}, 4, 5e-171, false},
      {{3e-200, 4e-200}, 1, 5e-200, false},
      {{0, 0}, 2, 0, true},
  };
  for (const Case& c : cases) {
    const QuadratureSum s = squares_of(c.terms);
    EXPECT_EQ(s.plain_holds(), c.plain) << c.root;
    EXPECT_DOUBLE_EQ(s.root_over(c.divisor), c.root) << c.root;
    if (c.plain) {
      EXPECT_EQ(s.root_over(c.divisor), c.root) << c.root;
    }
  }
  EXPECT_EQ(squares_of({kMax, kMax}).root(), kInf);  // beyond the doubles
  EXPECT_DOUBLE_EQ(squares_of({kMax, kMax}).root_over(2), kMax / std::sqrt(2.0));
}

}  // namespace
}  // namespace orv
