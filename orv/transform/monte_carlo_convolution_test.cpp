#include "transform/monte_carlo_convolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "manip/operation_files_test.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using V = std::vector<double>;


class MonteCarlo : public OnlineMemoryTest {
 protected:
  int file(const V& x, const V& y) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    const V dy(x.size(), 0.0);
    olfputspe(j, 1, 0, nullptr, static_cast<int>(x.size()), x.data(),
              y.data(), dy.data(), error);
    olfclos(j, 1, error);
    return j;
  }
  // runs, seed, a linear grid first (step) last, the resolution file.
  std::string run(int k, int runs, int seed, double first, double step,
                  double last, int res) {
    const std::string typed = std::to_string(runs) + "\n" +
                              std::to_string(seed) + "\n1\n" + num(first) +
                              num(step) + num(last) + std::to_string(res) +
                              "\n";
    ScriptedConsole console(typed);
    Err error;
    const int numbers[] = {k};
    mc_conv(1, numbers, error);
    return error.used();
  }
  static std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.10g\n", v);
    return b;
  }
  V y_of(int j) {
    V x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
    int n = 0;
    Err error;
    olfgetxyd(j, 1, n, x.data(), y.data(), dy.data(), error);
    y.resize(n);
    return y;
  }
};

V gaussian(const V& x, double sigma) {
  V y;
  for (double v : x) y.push_back(std::exp(-v * v / (2 * sigma * sigma)));
  return y;
}

V range(double first, double step, int n) {
  V x;
  for (int i = 0; i < n; ++i) x.push_back(first + i * step);
  return x;
}

// Only one channel non-zero in each: a trapezium from E - (w + v)/2 to
// E + (w + v)/2 with a flat top of width |w - v|, all samples on the grid.
TEST_F(MonteCarlo, TrapeziumOfTwoBins) {
  const int res = file({-1, 0, 1}, {0, 1, 0});             // w = 1 about 0
  const int spec = file({3, 5, 7}, {0, 1, 0});            // v = 2 about 5
  ASSERT_EQ(run(spec, 32768, 7, 0, 0.1, 10, res), "&ff");
  const V y = y_of(last_file());
  double sum = 0, inside = 0;
  for (size_t i = 0; i < y.size(); ++i) {
    sum += y[i];
    const double x = 0.1 * i;
    if (x < 3.5 - 0.05 || x > 6.5 + 0.05) {
      EXPECT_EQ(y[i], 0.0) << x;
    }
    if (x > 4.55 && x < 5.45) inside += y[i];
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
  // The flat top 4.5 .. 5.5 holds half the area: nine bins inside it.
  EXPECT_NEAR(inside, 0.45, 0.02);
}

TEST_F(MonteCarlo, GaussiansAddTheirVariances) {
  const V xr = range(-5, 0.05, 201), xs = range(-10, 0.05, 401);
  const int res = file(xr, gaussian(xr, 0.6));
  const int spec = file(xs, gaussian(xs, 0.8));
  ASSERT_EQ(run(spec, 32768, 11, -6, 0.05, 6, res), "&ff");
  const V y = y_of(last_file());
  double m0 = 0, m2 = 0;
  for (size_t i = 0; i < y.size(); ++i) {
    const double x = -6 + 0.05 * i;
    m0 += y[i];
    m2 += y[i] * x * x;
  }
  // Variance 0.36 + 0.64 = 1, plus the bins' own 2 x 0.05^2 / 12 each;
  // the sampling error of the second moment is about sqrt(2 / N).
  EXPECT_NEAR(m2 / m0, 1.0 + 3 * 0.05 * 0.05 / 12, 0.03);
}

TEST_F(MonteCarlo, SeedsRefusalsAndSilentEnd) {
  const int res = file({-1, 0, 1}, {1, 2, 1});
  const int spec = file({0, 1, 2, 3}, {1, 3, 2, 1});
  ASSERT_EQ(run(spec, 1000, 42, -2, 0.25, 5, res), "&ff");
  const V first = y_of(last_file());
  ASSERT_EQ(run(spec, 1000, 42, -2, 0.25, 5, res), "&ff");
  EXPECT_EQ(y_of(last_file()), first);
  const int negative = file({-1, 0, 1}, {1, -2, 1});
  EXPECT_EQ(run(spec, 10, 1, 0, 1, 3, negative),
            " negative entries in the resolution");
  const int zero = file({0, 1, 2}, {0, 0, 0});
  EXPECT_EQ(run(zero, 10, 1, 0, 1, 3, res), "vanishing scattering law");
  ScriptedConsole console("0\n");
  Err error;
  const int numbers[] = {spec};
  mc_conv(1, numbers, error);
  EXPECT_EQ(error.used(), "");
}

}  // namespace
}  // namespace orv
