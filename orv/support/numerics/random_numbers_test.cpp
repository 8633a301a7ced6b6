/*
 * Tests the generator by the statistics of long runs of draws and by replaying a seed. All draws
 * come from one shared stream, so each test seeds it first and its results then repeat from run to
 * run.
 */
#include "support/numerics/random_numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {
namespace {

// Statistics of 10^5 draws: the mean within 5 standard errors, the spread
// within 2 %, every uniform draw inside its bounds.
TEST(RandomNumbers, UniformBetweenBoundsAndNormal) {
  g05cbf(1234);
  const int n = 100000;
  double sum = 0, sum2 = 0;
  for (int i = 0; i < n; ++i) {
    const double u = g05daf(-1.0, 3.0);
    ASSERT_GT(u, -1.0);
    ASSERT_LT(u, 3.0);
    sum += u;
    sum2 += u * u;
  }
  const double sd_uniform = 4.0 / std::sqrt(12.0);
  EXPECT_NEAR(sum / n, 1.0, 5 * sd_uniform / std::sqrt(n));
  EXPECT_NEAR(std::sqrt(sum2 / n - (sum / n) * (sum / n)), sd_uniform,
              0.02 * sd_uniform);

  sum = sum2 = 0;
  for (int i = 0; i < n; ++i) {
    const double x = g05ddf(5.0, 2.0);
    sum += x;
    sum2 += x * x;
  }
  EXPECT_NEAR(sum / n, 5.0, 5 * 2.0 / std::sqrt(n));
  EXPECT_NEAR(std::sqrt(sum2 / n - (sum / n) * (sum / n)), 2.0, 0.04);
  // With sd 0 the normal term vanishes exactly, since u1 > 0 keeps its logarithm finite.
  EXPECT_EQ(g05ddf(7.5, 0.0), 7.5);
}

TEST(RandomNumbers, SameSeedSameStream) {
  g05cbf(42);
  // The declarators are evaluated left to right, so a takes the first number of the stream and b
  // the next two.
  const double a = g05daf(0, 1), b = g05ddf(0, 1);
  g05cbf(42);
  EXPECT_EQ(g05daf(0, 1), a);
  EXPECT_EQ(g05ddf(0, 1), b);
}

}  // namespace
}  // namespace orv
