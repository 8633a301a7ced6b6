#include "support/numerics/finite_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace orv {
namespace {

using Column = std::vector<double>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kMax = std::numeric_limits<double>::max();

// A channel counts once however many of its values are not finite; every
// such value becomes 0 and every finite one, the largest and the smallest
// included, stays; a column left out (null) is not looked at.
TEST(FiniteValues, ChannelsThatAreNotFiniteAreSetToZeroAndCounted) {
  struct Case {
    Column x, y, dy;
    bool with_x;
    int count;
    Column new_x, new_y, new_dy;
    const char* printed;
  };
  const Case cases[] = {
      {{1, 2, 3}, {kMax, -kMax, 4.9e-324}, {0, 1, 2}, true, 0,
       {1, 2, 3}, {kMax, -kMax, 4.9e-324}, {0, 1, 2}, ""},
      {{1, kNaN, 3}, {kInf, kNaN, 5}, {0, -kInf, kNaN}, true, 3,
       {1, 0, 3}, {0, 0, 5}, {0, 0, 0},
       " 3 channels not finite in spectrum 7: set to 0\n"},
      {{kNaN, 2}, {1, -kInf}, {0.5, 0.5}, false, 1,
       {kNaN, 2}, {1, 0}, {0.5, 0.5},
       " 1 channels not finite in spectrum 7: set to 0\n"},
  };
  for (const Case& c : cases) {
    Case r = c;
    std::ostringstream out;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    const int count = zero_not_finite(7, static_cast<int>(r.y.size()),
                                      r.with_x ? r.x.data() : nullptr,
                                      r.y.data(), r.dy.data());
    std::cout.rdbuf(old);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(out.str(), c.printed);
    for (size_t i = 0; i < c.y.size(); ++i) {
      // the NaN left in an unchecked column compares unequal to itself
      if (c.with_x) {
        EXPECT_EQ(r.x[i], c.new_x[i]) << i;
      }
      EXPECT_EQ(r.y[i], c.new_y[i]) << i;
      EXPECT_EQ(r.dy[i], c.new_dy[i]) << i;
    }
    if (!c.with_x) {
      EXPECT_TRUE(std::isnan(r.x[0]));
    }
  }
}

}  // namespace
}  // namespace orv
