#include "graphics/coordinate_system.h"

#include <gtest/gtest.h>

#include <limits>

namespace orv {
namespace {

// Page x of a linear x axis from lo to hi (the page is 10000 wide), also
// where the span of the limits is beyond the doubles.
TEST(CoordinateSystem, LinearAxisOverTheWholeDoubles) {
  const double dmax = std::numeric_limits<double>::max();
  const struct {
    double lo, hi, v;
    int ix;
  } cases[] = {
      {0, 4, 2, 5000},          {0, 4, 5, 12500},
      {-dmax, dmax, -dmax, 0},  {-dmax, dmax, 0, 5000},
      {-dmax, dmax, dmax, 10000}, {-1e308, 1e308, 5e307, 7500},
      {-1e308, 1e308, dmax, 13988},
  };
  for (const auto& c : cases) {
    glimit = GraLimit{};
    glimit.gmm[0][0] = c.lo, glimit.gmm[0][1] = c.hi;
    setcoord("PS");
    int ix = 0, iy = 0;
    coord(c.v, 0.5, 0, ix, iy);
    EXPECT_EQ(ix, c.ix) << c.lo << " .. " << c.hi << " at " << c.v;
    EXPECT_EQ(iy, 5000) << c.lo << " .. " << c.hi << " at " << c.v;
  }
  glimit = GraLimit{};
}

}  // namespace
}  // namespace orv
