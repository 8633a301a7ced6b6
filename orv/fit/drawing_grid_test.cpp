/*
 * Checks the grid that cunice builds for curves of known shape: how many points it holds, where
 * they lie, which values belong to them and which messages appear. Each test calls one helper,
 * which supplies the arrays, runs cunice with a fixed step fraction under a scripted console and
 * returns results, error and printed text together. The tests then compare these with values
 * worked out from the formula, or with the exact error text.
 */
#include "fit/drawing_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/online_memory_test.h"

namespace orv {
namespace {

struct Grid {
  int n = 0;
  std::vector<double> x, y, w;
  Err error;
  std::string printed;
};

constexpr int kL = 2000;

Grid nice(int ifu, std::vector<double> p, double xfrom, double xto, int xlog,
          double yfrom, double yto, int ylog, int nS) {
  // cunice gets only a bare pointer, so short parameter lists are padded with zeros to 20 entries.
  p.resize(20, 0.0);
  ScriptedConsole console("");
  Grid g;
  // The arrays start at -1, so zeros found in w later must have been written by cunice.
  g.x.assign(kL, -1);
  g.y.assign(kL, -1);
  g.w.assign(kL, -1);
  cunice(ifu, p.data(), 0, 0, 0, 0, xfrom, xto, 0, 0.0, xlog, yfrom, yto, 0,
         0.0, ylog, nS, 0.01, kL, g.n, g.x.data(), g.y.data(), g.w.data(),
         g.error);
  g.printed = console.output();
  return g;
}

int count(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = text.find(line); at != std::string::npos;
       at = text.find(line, at + 1))
    ++n;
  return n;
}

TEST(DrawingGrid, StraightLineNeedsNoRefinement) {
  // The range up to 21 matters: neighbouring values differ by 20 / 99, about 0.202, just under the
  // limit 0.01 * 21 = 0.21.
  const Grid g = nice(1, {1, 2}, 0, 10, 0, 0, 21, 0, 100);
  ASSERT_TRUE(g.error.ok()) << g.error.used();
  EXPECT_EQ(g.n, 100);
  EXPECT_EQ(g.printed, "");
  EXPECT_DOUBLE_EQ(g.x[0], 0);
  EXPECT_DOUBLE_EQ(g.x[99], 10);
  for (int i = 0; i < g.n; ++i) EXPECT_DOUBLE_EQ(g.y[i], 1 + 2 * g.x[i]);
  for (double v : g.w) EXPECT_EQ(v, 0.0);
}

TEST(DrawingGrid, NarrowPeakGetsPointsAroundIt) {
  // Model 6 as the Lorentzian 1 / (1 + 1e2 x^2) on -10 .. 10.
  const Grid g = nice(6, {1, 0, 0, 0, 1, 0, 1e2, 0}, -10, 10, 0, 0, 1, 0, 101);
  ASSERT_TRUE(g.error.ok()) << g.error.used();
  const int passes = count(g.printed, " .. improving grid for curve\n");
  EXPECT_GE(passes, 2);
  EXPECT_LE(passes, 10);
  EXPECT_GT(g.n, 101);
  int near_peak = 0;
  for (int i = 0; i < g.n; ++i) {
    EXPECT_DOUBLE_EQ(g.y[i], 1 / (1 + 1e2 * g.x[i] * g.x[i])) << i;
    if (i > 0) {
      EXPECT_GT(g.x[i], g.x[i - 1]) << i;
    }
    if (std::fabs(g.x[i]) < 0.2) ++near_peak;
  }
  EXPECT_GE(near_peak, 10);
}

// On a logarithmic y axis the step is the ratio of a value to the one before it. A falling
// positive curve keeps it below 1, while the limit here is about 1.38.
TEST(DrawingGrid, FallingCurveOnLogarithmicYIsNotRefined) {
  const Grid g = nice(21, {1, 3}, 0, 10, 0, 1e-14, 1, 1, 10);
  ASSERT_TRUE(g.error.ok()) << g.error.used();
  EXPECT_EQ(g.n, 10);
}

TEST(DrawingGrid, LogarithmicXStartsGeometrically) {
  // A constant: no interval is refined.
  const Grid g = nice(1, {5, 0}, 1, 1000, 1, 0, 1000, 0, 4);
  ASSERT_TRUE(g.error.ok()) << g.error.used();
  EXPECT_NEAR(g.x[0], 1, 1e-12);
  // The tolerances widen with x because the float exponent makes the growth factor slightly
  // inexact.
  EXPECT_NEAR(g.x[1], 10, 1e-5);
  EXPECT_NEAR(g.x[2], 100, 1e-4);
}

TEST(DrawingGrid, RefusedRangesAndCounts) {
  struct Case {
    const char* what;
    double xfrom, xto;
    int xlog;
    double yfrom, yto;
    int ylog, nS;
    const char* message;
  };
  // Every row breaks one rule only, so its message shows which check refused it.
  const Case cases[] = {
      {"one point", 0, 1, 0, 0, 1, 0, 1,
       "Calculate curve/ less than 2 interpolation points demanded"},
      {"log x from 0", 0, 10, 1, 0, 1, 0, 10, "Negative plotrange <-> log mode"},
      {"log x reversed", 5, 1, 1, 0, 1, 0, 10, "CuNice/ log x-range is bad"},
      {"lin x reversed", 5, 1, 0, 0, 1, 0, 10, "CuNice/ lin x-range is bad"},
      {"log y from 0", 0, 1, 0, 0, 1, 1, 10, "CuNice/ log y-range is bad"},
      {"lin y reversed", 0, 1, 0, 1, 0, 0, 10, "CuNice/ lin y-range is bad"},
      {"model without value", 0, 1, 0, 0, 1, 0, 10, "CuFuVal/ ifc o.o.r."},
  };
  for (const Case& k : cases) {
    const int ifu = std::string(k.what) == "model without value" ? 42 : 1;
    const Grid g = nice(ifu, {0, 1}, k.xfrom, k.xto, k.xlog, k.yfrom, k.yto,
                        k.ylog, k.nS);
    EXPECT_EQ(g.error.used(), k.message) << k.what;
  }
  // Two points are the smallest count accepted.
  const Grid two = nice(1, {5, 0}, 0, 1, 0, 0, 1, 0, 2);
  EXPECT_TRUE(two.error.ok());
  EXPECT_EQ(two.n, 2);
}

}  // namespace
}  // namespace orv
