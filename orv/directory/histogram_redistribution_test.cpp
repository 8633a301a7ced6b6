#include "directory/histogram_redistribution.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/memory/bin_bounds.h"

namespace orv {
namespace {

using V = std::vector<double>;

TEST(BinBounds, MidpointsAndRefusals) {
  V xb(4);
  Err error;
  coordbins(10, 3, V{0, 1, 3}.data(), xb.data(), error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(xb, (V{-0.5, 0.5, 2, 4}));
  struct Case {
    int m, n;
    V x;
    const char* error;
  };
  const Case cases[] = {
      {10, 3, {0, 2, 0}, " grid not in ascending order"},
      {2, 3, {0, 1, 2}, "SEVERE PROGRAM ERROR: n>M"},
      {3, 3, {0, 1, 2}, " spectrum has maximum length - shorten by one"},
      {10, 0, {0}, "SEVERE PROGRAM ERROR: n<=M"},
      {10, 2, {0, 1}, " Input spectrum too short"},
  };
  for (const Case& c : cases) {
    Err e;
    V b(c.x.size() + 1);
    coordbins(c.m, c.n, c.x.data(), b.data(), e);
    EXPECT_EQ(e.used(), c.error) << c.n;
  }
}

struct Result {
  V x, y, dy;
  std::string error;
};

Result redistribute(const V& x1, const V& y1, const V& dy1, V x2, int fill) {
  V b1(x1.size() + 1), b2(x2.size() + 1), y2(x2.size()), dy2(x2.size());
  int n2 = static_cast<int>(x2.size());
  Err error;
  redistrhistogr(100, static_cast<int>(x1.size()), x1.data(), b1.data(),
                 y1.data(), dy1.data(), 100, n2, x2.data(), b2.data(),
                 y2.data(), dy2.data(), fill, error);
  if (!error.ok()) return {{}, {}, {}, error.used()};
  x2.resize(n2);
  y2.resize(n2);
  dy2.resize(n2);
  return {x2, y2, dy2, ""};
}

// A constant density stays constant on any grid inside the input, and the
// sum of y times bin width over the filled bins is kept.
TEST(HistogramRedistribution, KeepsDensityAndContent) {
  const V x1{0, 1, 2, 3, 4, 5}, c(6, 2.0), d(6, 0.5);
  const Result r = redistribute(x1, c, d, {0.25, 0.75, 1.25, 2.5, 3.75}, 3);
  ASSERT_EQ(r.error, "");
  for (double y : r.y) EXPECT_DOUBLE_EQ(y, 2.0);
  // Bins of width 0.5 inside one channel bin: the error stays that bin's.
  EXPECT_DOUBLE_EQ(r.dy[0], 0.5);
  const V y1{1, 3, 2, 5, 4, 1};
  const Result s = redistribute(x1, y1, d, {0, 2, 4, 5}, 3);
  // Output bins [-1, 1], [1, 3], [3, 4.5], [4.5, 5.5]; the first and last
  // overhang the input (-0.5 .. 5.5) and the first is dropped.
  ASSERT_EQ(s.x, (V{2, 4, 5}));
  EXPECT_DOUBLE_EQ(s.y[0], (0.5 * 3 + 1 * 2 + 0.5 * 5) / 2);
  EXPECT_DOUBLE_EQ(s.y[1], (0.5 * 5 + 1 * 4) / 1.5);
}

// Errors whose squares overflow: on the bins [1, 3] and [3, 4.5] the
// channel bins weigh 0.25, 0.5, 0.25 and 1/3, 2/3 (references from
// 60-digit decimals); y near the largest double keeps its density.
TEST(HistogramRedistribution, LargeErrorsInQuadrature) {
  const V x1{0, 1, 2, 3, 4, 5}, y1(6, 1.7e308), d(6, 1e200);
  const Result r = redistribute(x1, y1, d, {0, 2, 4, 5}, 3);
  ASSERT_EQ(r.x, (V{2, 4, 5}));
  EXPECT_DOUBLE_EQ(r.y[0], 1.7e308);
  EXPECT_DOUBLE_EQ(r.dy[0], 6.123724356957945e199);
  EXPECT_DOUBLE_EQ(r.y[1], 1.7e308);
  EXPECT_DOUBLE_EQ(r.dy[1], 7.453559924999299e199);
}

TEST(HistogramRedistribution, FillTwoKeepsRunEnds) {
  const V x1{0, 1, 2}, y1(3, 1.0), d(3, 0.0);
  V grid;
  for (int i = 0; i <= 10; ++i) grid.push_back(-0.25 + 0.2 * i);
  const Result full = redistribute(x1, y1, d, grid, 3);
  const Result two = redistribute(x1, y1, d, grid, 2);
  ASSERT_EQ(full.error, "");
  // Between 0 and 1 lie 0.15, 0.35, 0.55, 0.75, 0.95: only the ends stay.
  EXPECT_EQ(two.x.size(), 6u);
  EXPECT_DOUBLE_EQ(two.x[2], 0.15);
  EXPECT_DOUBLE_EQ(two.x[3], 0.95);
  EXPECT_EQ(redistribute(x1, y1, d, grid, 1).error,
            "this fill option not implemented");
  EXPECT_EQ(redistribute(x1, y1, d, {10, 11, 12}, 3).error,
            " No overlap of new and old grid");
  EXPECT_EQ(redistribute({0, 1}, {1, 1}, {0, 0}, grid, 3).error,
            "RedistrHistogr/ input grid/  Input spectrum too short");
}

}  // namespace
}  // namespace orv
