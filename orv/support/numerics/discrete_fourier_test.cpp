/*
 * Compares the complex transform with a direct evaluation of its defining sum, and checks that
 * conjugation turns it into its own inverse and that a length of 0 is refused. The routines work
 * in place, so the first two tests keep the input in x and y and transform copies.
 */
#include "support/numerics/discrete_fourier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace orv {
namespace {

using V = std::vector<double>;
const double kPi = std::acos(-1.0);

TEST(ComplexFourier, MatchesTheDefiningSum) {
  // Lengths with large prime factors as well: every length is taken.
  for (int e : {1, 6, 7, 16, 97, 2 * 3 * 5 * 7 * 11}) {
    V x(e), y(e);
    for (int j = 0; j < e; ++j) {
      x[j] = std::sin(1.3 * j) + 0.1 * j;
      y[j] = std::cos(0.7 * j * j) - 0.05 * j;
    }
    V re = x, im = y;
    int ifail = 7;
    c06fcf(re.data(), im.data(), e, ifail);
    ASSERT_EQ(ifail, 0) << e;
    // the rounding of either sum grows with the sum of the moduli
    double size = 0;
    for (int j = 0; j < e; ++j) size += std::hypot(x[j], y[j]);
    const double tolerance = 1e-14 * size;
    for (int k = 0; k < e; ++k) {
      std::complex<double> z = 0;
      // j * k is reduced modulo e so that the angle stays below one turn and loses no accuracy;
      // for e = 2310 the product reaches 2309 * 2309 = 5331481, which an int holds.
      for (int j = 0; j < e; ++j)
        z += std::complex<double>(x[j], y[j]) *
             std::polar(1.0, -2 * kPi * double((j * k) % e) / e);
      z /= std::sqrt(double(e));
      EXPECT_NEAR(re[k], z.real(), tolerance) << e << " " << k;
      EXPECT_NEAR(im[k], z.imag(), tolerance) << e << " " << k;
    }
  }
}

TEST(ComplexFourier, TwoConjugatedTransformsGiveTheSequenceBack) {
  // conj F conj is the inverse of the unitary F.
  const int e = 30;
  V x(e), y(e);
  for (int j = 0; j < e; ++j) x[j] = std::exp(-0.1 * j), y[j] = 0.3 * j - 2;
  V re = x, im = y;
  int ifail = 1;
  for (int round = 0; round < 2; ++round) {
    c06fcf(re.data(), im.data(), e, ifail);
    ASSERT_EQ(ifail, 0);
    c06gcf(im.data(), e, ifail);
    ASSERT_EQ(ifail, 0);
  }
  for (int j = 0; j < e; ++j) {
    EXPECT_NEAR(re[j], x[j], 1e-12) << j;
    EXPECT_NEAR(im[j], y[j], 1e-12) << j;
  }
}

TEST(ComplexFourier, RefusesAnEmptySequence) {
  double x = 1, y = 2;
  int ifail = 0;
  // The refusal comes before the arrays are touched, so x and y keep 1 and 2.
  c06fcf(&x, &y, 0, ifail);
  EXPECT_EQ(ifail, 3);
  c06gcf(&y, 0, ifail);
  EXPECT_EQ(ifail, 3);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
}

}  // namespace
}  // namespace orv
