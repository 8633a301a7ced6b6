/*
 * Feeds typed answers to setgridreg through a scripted console and compares the points, the
 * description and the error text with fixed expectations. One helper runs a single dialog and
 * bundles its outcome, so each case reads as text in, grid out. The answers stand in the order of
 * the prompts, so reordering prompts breaks the cases.
 */
#include "manip/grid_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

struct Grid {
  std::vector<double> x;
  std::string doc, error, printed;
};

Grid regular(int mode, const std::string& typed, int capacity = 16384) {
  ScriptedConsole console(typed);
  double a = 0, b = 0;
  int p = 0, n = 0;
  std::vector<double> x(capacity);
  Text<40> doc;
  Err error;
  setgridreg(mode, a, b, p, x.data(), capacity, n, doc, error);
  // A refused grid can leave n above 0, since blocks fails only after filling some points; it is
  // returned here without points.
  x.resize(error.ok() ? n : 0);
  return {x, doc.used(), error.used(), console.output()};
}

// Regular grids against values computed independently of the dialog.
TEST(GridDialog, RegularGrids) {
  const Grid log = regular(3, "1\n1000\n10\n");
  ASSERT_EQ(log.x.size(), 31u) << log.error;
  for (int k = 0; k <= 30; ++k)
    EXPECT_NEAR(log.x[k], std::pow(10.0, k / 10.0), 1e-12 * log.x[k]);
  EXPECT_EQ(log.doc, "log 1..1000; 10/dec");

  // Maximum first, then crossover: ln(999) / 0.2302585 + 1 is 30.99, cut to 30 points each side of
  // 0, so 61 in all.
  const Grid half = regular(2, "1000\n1\n10\n");
  ASSERT_EQ(half.x.size(), 61u) << half.error;
  EXPECT_EQ(half.x[30], 0.0);
  EXPECT_NEAR(half.x[60], 999.0, 0.01);
  EXPECT_EQ(half.x[0], -half.x[60]);
  EXPECT_NEAR(half.x[31], 0.258925, 1e-6);  // e^(ln 10 / 10) - 1
  EXPECT_EQ(half.doc, "1/2log 1..1000; 10/dec");

  // The first block 0 to 4 already passes 3, yet one block of doubled step, 6 and 8, is still
  // added because the loop tests at its end.
  const Grid blocks = regular(4, "1\n3\n2\n");
  EXPECT_EQ(blocks.x, (std::vector<double>{0, 1, 2, 3, 4, 6, 8}));
  EXPECT_EQ(blocks.doc, "lin 1..3; 2/block");

  const Grid lin = regular(1, "0.5\n1\n3.5\n");
  EXPECT_EQ(lin.x, (std::vector<double>{0.5, 1.5, 2.5, 3.5}));
  EXPECT_EQ(lin.doc, " 0.5(1)3.5");
}

TEST(GridDialog, RefusedGrids) {
  struct Case {
    int mode;
    const char* typed;
    int capacity;
    const char* error;
  };
  const Case cases[] = {
      {3, "1\n2\n2\n", 16384, " less than two points in grid f1"},
      // B at most A: the logarithm counts as 0, one point each side.
      {2, "1\n2\n10\n", 16384, "&ff"},
      // 2u + 1 points beyond the room.
      {2, "1e15\n1e-15\n100\n", 1000, " too many points required"},
      {4, "1\n1000\n4\n", 20, " too many points required"},
      {4, "1\n3\n0\n", 16384, ""},
      {3, "-1\nn\n", 16384, ""},
      {7, "", 16384, "SetGridReg/ iMod not implemented"},
  };
  for (const Case& c : cases) {
    const Grid g = regular(c.mode, c.typed, c.capacity);
    EXPECT_EQ(g.error, c.error) << c.mode << " " << c.typed;
  }
  const Grid three = regular(2, "1\n2\n10\n");
  ASSERT_EQ(three.x.size(), 3u);
  // Repeats the dialog's rounded 2.302585 for ln 10; the exact value would miss this tight
  // tolerance.
  EXPECT_NEAR(three.x[2], 2 * (std::exp(0.2302585) - 1), 1e-12);
  EXPECT_EQ(three.x[1], 0.0);
}

}  // namespace
}  // namespace orv
