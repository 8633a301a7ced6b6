/*
 * Pins the grid checks and the position searches with small grids whose answers can be worked out
 * by hand. Each position case goes through the plain scan and then through the walk from several
 * guesses, so a result that depended on the guess would show. Unsorted grids have tests of their
 * own, because there the two nearest-point searches part: one may end the program where the other
 * still answers.
 */
#include "support/numerics/sorted_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orv {
namespace {

TEST(SortedGrid, Sortedness) {
  const double nan = std::nan("");
  struct Case { std::vector<double> x; int r; };
  // Equal ends count as ascending, hence 1 and not -1 for {5, 5, 5}. A NaN compares as equal to
  // both neighbours.
  for (const Case& c : {Case{{1, 2, 3}, 2}, Case{{1, 1}, 1}, Case{{2, 1, 1}, -1},
                        Case{{1, 3, 2}, 0}, Case{{3, 2, 1}, -2},
                        Case{{5, 5, 5}, 1}, Case{{3, 1, 2}, 0},
                        Case{{1, nan, 3}, 1}, Case{{7}, 3}, Case{{}, 3}}) {
    EXPECT_EQ(irsorted(c.x.data(), int(c.x.size())), c.r)
        << testing::PrintToString(c.x);
  }
}

TEST(SortedGrid, Equidistance) {
  std::vector<double> x{0, 1, 2.0001};
  bool eq = false;
  double step = -1;
  checkscale(3, x.data(), 1e-3, eq, step);
  EXPECT_TRUE(eq);
  EXPECT_DOUBLE_EQ(step, 1.00005);
  // The intervals 1 and 1.0001 both miss the step by 0.00005: within 1e-3 of it, but not within
  // 1e-5.
  checkscale(3, x.data(), 1e-5, eq, step);
  EXPECT_FALSE(eq);
  std::vector<double> down{4, 2, 0};
  checkscale(3, down.data(), 0, eq, step);
  EXPECT_TRUE(eq);
  EXPECT_EQ(step, -2.0);
  // A marker value, to show that a single point leaves step untouched.
  step = 42;
  checkscale(1, x.data(), 1e-3, eq, step);
  EXPECT_FALSE(eq);
  EXPECT_EQ(step, 42.0);
}

// Both searches must agree with each other and with the definitions,
// whatever the guess.
TEST(SortedGrid, Positions) {
  std::vector<double> x{1, 2, 3};
  struct Case { double v; const char* dir; int r; };
  for (Case c : {Case{2.5, "n", 3}, Case{2.5, "l", 3}, Case{2.5, "r", 2},
                 Case{0.5, "r", 0}, Case{0.5, "l", 1}, Case{0.5, "n", 1},
                 Case{2, "l", 2}, Case{2, "r", 2}, Case{2.4, "n", 2},
                 Case{3.5, "l", 4}, Case{3.5, "r", 3}, Case{3.5, "n", 3},
                 Case{3, "n", 3}, Case{1, "r", 1}, Case{1.6, "n", 2}}) {
    EXPECT_EQ(irpos(x.data(), 3, c.v, c.dir), c.r) << c.v << " " << c.dir;
    // -5, 0 and 9 lie outside the grid and test the clamp.
    for (int guess : {-5, 0, 1, 2, 3, 9}) {
      EXPECT_EQ(irposopt(x.data(), 3, c.v, c.dir, guess), c.r)
          << c.v << " " << c.dir << " from " << guess;
    }
  }
}

TEST(SortedGrid, PositionsWithEqualPoints) {
  std::vector<double> x{1, 2, 2, 2, 5};
  EXPECT_EQ(irpos(x.data(), 5, 2, "l"), 2);
  EXPECT_EQ(irpos(x.data(), 5, 2, "r"), 4);
  // Guess 1 has to climb over the equal points, 5 has to come down to them.
  for (int guess : {1, 3, 5}) {
    EXPECT_EQ(irposopt(x.data(), 5, 2, "r", guess), 4);
    EXPECT_EQ(irposopt(x.data(), 5, 2, "l", guess), 2);
  }
}

TEST(SortedGridDeath, ProgramErrors) {
  std::vector<double> x{1, 3, 2, 4};
  EXPECT_EXIT(irpos(x.data(), 4, 3.5, "n"), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(irpos(x.data(), 4, 2, "x"), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(irposopt(x.data(), 4, 2, "", 1), testing::ExitedWithCode(1), "");
}

TEST(SortedGrid, NearestSearchChecksOnlyBeforeTheInterval) {
  std::vector<double> x{1, 3, 2, 4};
  EXPECT_EQ(irpos(x.data(), 4, 1.5, "n"), 1);  // the fall lies behind v
  // The walk stops at point 3, and 3.5 is nearer to 4 than to 2.
  EXPECT_EQ(irposopt(x.data(), 4, 3.5, "n", 1), 4);  // walks past the fall
}

}  // namespace
}  // namespace orv
