/*
 * Checks the guarded arithmetic at and just beyond the edges where it switches from the ordinary
 * formula to its fixed value. Fixed values and exactly representable results are compared with
 * EXPECT_EQ, while results that carry rounding mostly get EXPECT_DOUBLE_EQ or a relative
 * tolerance. The last test covers shared constants instead of functions.
 */
#include "support/numerics/safe_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/numerics/constants.h"

namespace orv {
namespace {

TEST(SafeMath, QuotientsAtTheEdge) {
  EXPECT_EQ(dquot0(1, 0), 0.0);
  EXPECT_EQ(dquot0(1, -0.0), 0.0);
  EXPECT_EQ(dquot0(3, 1e-300), 3e300);
  EXPECT_EQ(dquot1(1, 1e-15), 1.0);
  EXPECT_EQ(dquot1(2, 4), 0.5);
  EXPECT_EQ(dquotz(1, -1e-15, 7), 7.0);
  // The limit is strict: a divisor of exactly 1e-14 is still divided by.
  EXPECT_DOUBLE_EQ(dquotz(1, 1e-14, 7), 1e14);
  EXPECT_EQ(dnquot(5, 0), 0.0);
  EXPECT_EQ(dnquot(5, -2), -2.5);
}

TEST(SafeMath, QuotientWithErrors) {
  // Starting at -1 shows that both outputs are written, even when the divisor is 0.
  double q = -1, dq = -1;
  dequot0(q, dq, 6, 0.3, 2, 0.4);
  EXPECT_DOUBLE_EQ(q, 3.0);
  // Relative errors add in quadrature: dq/q = sqrt(0.05^2 + 0.2^2).
  EXPECT_DOUBLE_EQ(dq, 3.0 * std::hypot(0.3 / 6, 0.4 / 2));
  dequot0(q, dq, 6, 0.3, 0, 0.4);
  EXPECT_EQ(q, 0.0);
  EXPECT_EQ(dq, 0.0);
}

TEST(SafeMath, FunctionsOutsideTheirDomainGiveZero) {
  EXPECT_EQ(dln0(0), 0.0);
  EXPECT_EQ(dln0(-3), 0.0);
  EXPECT_DOUBLE_EQ(dln0(std::exp(2.5)), 2.5);
  EXPECT_EQ(dlg0(-1), 0.0);
  EXPECT_DOUBLE_EQ(dlg0(1000), 3.0);
  EXPECT_EQ(dsqrt0(-4), 0.0);
  EXPECT_EQ(dsqrt0(16), 4.0);
  EXPECT_EQ(dasin0(1.0000001), 0.0);
  EXPECT_EQ(dasin0(-1.0000001), 0.0);
  EXPECT_DOUBLE_EQ(dasin0(1), M_PI / 2);
  EXPECT_DOUBLE_EQ(dasin0(-0.5), -M_PI / 6);
}

TEST(SafeMath, RemainderIsNeverNegative) {
  // fmod keeps the sign of x, so -7 by -3 gives -1, and adding |y| makes it 2. For 1e17 the
  // quotient has more digits than a double holds, so a remainder taken from a rounded quotient
  // could miss the 1.
  struct Case { double x, y, r; };
  for (Case c : {Case{-1, 3, 2}, Case{7, -3, 1}, Case{5, 0, 0},
                 Case{7, 3, 1}, Case{-7, -3, 2}, Case{6, 3, 0},
                 Case{-6.5, 2, 1.5}, Case{1e17, 3, 1}}) {
    EXPECT_EQ(dmod0(c.x, c.y), c.r) << c.x << " mod " << c.y;
  }
}

TEST(SafeMath, ExponentialsClampUnevenly) {
  EXPECT_EQ(dexp1(-41), 0.0);
  EXPECT_EQ(dexp1(41), dexp1(40));
  EXPECT_DOUBLE_EQ(dexp1(40), std::exp(40.0));
  // The bounds themselves belong to the ordinary range; only values beyond them are clamped.
  EXPECT_DOUBLE_EQ(dexp1(-40), std::exp(-40.0));
  EXPECT_DOUBLE_EQ(dexp1(1), M_E);
  EXPECT_DOUBLE_EQ(dexp2(20), std::exp(20.0));
  EXPECT_EQ(dexp2(25), std::exp(20.0));
  EXPECT_EQ(dexp2(-20.5), 0.0);
  EXPECT_EQ(dexp1(std::numeric_limits<double>::infinity()), std::exp(40.0));
}

TEST(SafeMath, IntegerPowers) {
  EXPECT_EQ(dpowii(3, 4), 81.0);
  EXPECT_EQ(dpowii(-2, 3), -8.0);
  EXPECT_EQ(dpowii(7, 0), 1.0);
  // A negative exponent runs no multiplication and gives 1, not a reciprocal.
  EXPECT_EQ(dpowii(7, -2), 1.0);
  // Computed in doubles: no integer overflow.
  EXPECT_EQ(dpowii(10, 20), 1e20);
}

TEST(SafeMath, Lorentzian) {
  EXPECT_DOUBLE_EQ(dlorentz(0, 2), 0.5);
  EXPECT_DOUBLE_EQ(dlorentz(2, 2), 0.25);
  EXPECT_DOUBLE_EQ(dlorentz(2, -2), 0.25);
  EXPECT_EQ(dlorentz(0, 0), 0.0);
  // With g = 0 and x = 3 the quotient is an ordinary 0 / 9; only x = g = 0 needs the guard.
  EXPECT_EQ(dlorentz(3, 0), 0.0);
}

TEST(SafeMath, GammaWithinItsRange) {
  EXPECT_DOUBLE_EQ(dgamma1(5), 24.0);
  EXPECT_DOUBLE_EQ(dgamma1(0.5), std::sqrt(M_PI));
  EXPECT_DOUBLE_EQ(dgamma1(1.5), std::sqrt(M_PI) / 2);
  EXPECT_DOUBLE_EQ(dgamma1(1), 1.0);
  // 119! from its logarithm (lgamma is independent of tgamma's path).
  EXPECT_NEAR(dgamma1(120) / std::exp(std::lgamma(120.0)), 1.0, 1e-12);
  // Near 0 the gamma function approaches 1 / x, so the product with x must be 1. The result, about
  // 1e198, stays below the 1e199 returned outside the range.
  EXPECT_NEAR(dgamma1(1e-198) * 1e-198, 1.0, 1e-12);
  for (double x : {0.0, -0.5, -3.0, 9e-199, 120.0001, 1e300,
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(dgamma1(x), 1e199) << x;
  }
}

TEST(Constants, SinglePrecisionValues) {
  // The expected numbers are single-precision values widened to double; constants held to full
  // double precision would fail these exact comparisons.
  EXPECT_EQ(mathconst.twopi, 6.2831854820251465);
  EXPECT_EQ(physconst.hbar, 0.6582180261611938);
  EXPECT_EQ(physconst.kb, 0.0861700028181076);
}

}  // namespace
}  // namespace orv
