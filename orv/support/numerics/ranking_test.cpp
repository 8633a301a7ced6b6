#include "support/numerics/ranking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orv {
namespace {

TEST(Ranking, StableRanksRearrangeAndInvert) {
  struct Case {
    const char* order;
    std::vector<double> values;
    std::vector<int> ranks;
  };
  const Case cases[] = {
      {"a", {3, 1, 2, 1}, {4, 1, 3, 2}},  // equal values keep their order
      {"d", {3, 1, 2, 1}, {1, 3, 2, 4}},
      {"A", {5}, {1}},
      {"D", {2, 2, 2}, {1, 2, 3}},
      // A NaN comes after every number, in either order.
      {"a", {NAN, 2, NAN, 1}, {3, 2, 4, 1}},
      {"d", {NAN, 2, NAN, 1}, {3, 1, 4, 2}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.values.size());
    std::vector<int> ranks(n, 0);
    int ifail = 1;
    m01daf(c.values.data(), 1, n, c.order, ranks.data(), ifail);
    EXPECT_EQ(ifail, 0);
    EXPECT_EQ(ranks, c.ranks) << c.order;
    std::vector<double> sorted = c.values;
    m01eaf(sorted.data(), 1, n, ranks.data(), ifail);
    EXPECT_EQ(ifail, 0);
    // An integer list carried along follows the same places.
    std::vector<int> carried(n);
    for (int i = 0; i < n; ++i) carried[i] = i + 1;
    m01ebf(carried.data(), 1, n, ranks.data(), ifail);
    EXPECT_EQ(ifail, 0);
    for (int i = 0; i < n; ++i) EXPECT_EQ(ranks[carried[i] - 1], i + 1);
    for (int i = 1; i < n; ++i) {
      EXPECT_FALSE(std::isnan(sorted[i - 1]) && !std::isnan(sorted[i]));
      if (std::isnan(sorted[i])) continue;
      EXPECT_TRUE(c.order[0] == 'a' || c.order[0] == 'A'
                      ? sorted[i - 1] <= sorted[i]
                      : sorted[i - 1] >= sorted[i]);
    }
    std::vector<int> index = ranks;
    m01zaf(index.data(), 1, n, ifail);
    EXPECT_EQ(ifail, 0);
    for (int k = 1; k <= n; ++k) EXPECT_EQ(ranks[index[k - 1] - 1], k);
  }
}

// A part of a vector: only elements m1 .. m2 are ranked and moved.
TEST(Ranking, PartOfAVector) {
  std::vector<double> v = {9, 3, 1, 2, 0};
  std::vector<int> ranks(5, 0);
  int ifail = 1;
  m01daf(v.data(), 2, 4, "a", ranks.data(), ifail);
  EXPECT_EQ((std::vector<int>{0, 4, 2, 3, 0}), ranks);
  m01eaf(v.data(), 2, 4, ranks.data(), ifail);
  EXPECT_EQ((std::vector<double>{9, 1, 2, 3, 0}), v);
}

// Rows of a matrix ranked by their columns, the first most significant;
// equal rows keep their order; no column is a failure.
TEST(Ranking, RowsOfAMatrix) {
  // Four rows, two columns, leading dimension 5: (1,2) (1,1) (0,9) (1,1).
  const std::vector<double> a = {1, 1, 0, 1, -1, 2, 1, 9, 1, -1};
  std::vector<int> ranks(4, 0);
  int ifail = 1;
  m01def(a.data(), 5, 1, 4, 1, 2, "a", ranks.data(), ifail);
  EXPECT_EQ(ifail, 0);
  EXPECT_EQ(ranks, (std::vector<int>{4, 2, 1, 3}));
  m01def(a.data(), 5, 1, 4, 2, 2, "a", ranks.data(), ifail);
  EXPECT_EQ(ranks, (std::vector<int>{3, 1, 4, 2}));
  ifail = 1;
  m01def(a.data(), 5, 1, 4, 1, 0, "a", ranks.data(), ifail);
  EXPECT_EQ(ifail, 1);
}

TEST(Ranking, SoftFailures) {
  std::vector<double> v = {1, 2, 3};
  std::vector<int> ranks(3, 0);
  int ifail = 1;
  m01daf(v.data(), 2, 1, "a", ranks.data(), ifail);
  EXPECT_EQ(ifail, 1);
  ifail = 1;
  m01daf(v.data(), 1, 3, "x", ranks.data(), ifail);
  EXPECT_EQ(ifail, 2);
  std::vector<int> out_of_range = {1, 4, 2};
  ifail = 1;
  m01eaf(v.data(), 1, 3, out_of_range.data(), ifail);
  EXPECT_EQ(ifail, 2);
  std::vector<int> twice = {1, 1, 2};
  ifail = 1;
  m01zaf(twice.data(), 1, 3, ifail);
  EXPECT_EQ(ifail, 3);
  EXPECT_EQ((std::vector<double>{1, 2, 3}), v);
}

}  // namespace
}  // namespace orv
