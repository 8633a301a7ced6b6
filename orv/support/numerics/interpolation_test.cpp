/*
 * Checks interpolation, table lookup and integral on tables small enough to work out by hand. The
 * lookup remembers the interval of its last success, so calls made in one process share that
 * state, and the expected results must not depend on it. Refused calls are recognised by a start
 * value of the result that has to survive.
 */
#include "support/numerics/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/text/error_text.h"

namespace orv {
namespace {

TEST(Interpolation, LinearWithErrors) {
  double y = 0, dy = 0;
  linintpol(1.5, 1, 3, 10, 30, 0.4, 0.8, y, dy);
  EXPECT_DOUBLE_EQ(y, 15.0);
  // Weights g = 3/4 and h = 1/4 of the two end errors.
  EXPECT_DOUBLE_EQ(dy, std::hypot(0.75 * 0.4, 0.25 * 0.8));
  linintpol(3, 1, 3, 10, 30, 0.4, 0.8, y, dy);
  EXPECT_DOUBLE_EQ(y, 30.0);
  EXPECT_DOUBLE_EQ(dy, 0.8);
  // Here h = 2 and g = -1: the line runs on to 10 + 20 * 2 = 50, and the weights enter squared, so
  // the minus sign drops out.
  linintpol(5, 1, 3, 10, 30, 0.4, 0.8, y, dy);  // extrapolated
  EXPECT_DOUBLE_EQ(y, 50.0);
  EXPECT_DOUBLE_EQ(dy, std::hypot(-1 * 0.4, 2 * 0.8));
}

TEST(Interpolation, EqualAbscissasGiveTheMean) {
  double y = 0, dy = 0;
  linintpol(7, 2, 2, 10, 20, 3, 4, y, dy);
  EXPECT_EQ(y, 15.0);
  EXPECT_EQ(dy, 2.5);
  linintpol1(7, 2, 2, 10, 20, y);
  EXPECT_EQ(y, 15.0);
  linintpol1(2.5, 2, 4, 10, 20, y);
  EXPECT_EQ(y, 12.5);
}

TEST(Interpolation, TrapezoidIntegral) {
  std::vector<double> x{0, 1, 3};
  std::vector<double> one{1, 1, 1};
  EXPECT_EQ(rintegralxy(x.data(), one.data(), 3), 3.0);
  std::vector<double> y{0, 2, 4};
  EXPECT_EQ(rintegralxy(x.data(), y.data(), 2), 1.0);  // one trapezoid
  // The second trapezoid adds (3 - 1) * (4 + 2) / 2 = 6.
  EXPECT_EQ(rintegralxy(x.data(), y.data(), 3), 1.0 + 6.0);
  EXPECT_EQ(rintegralxy(x.data(), y.data(), 1), 0.0);
  // Exact for a straight line: the integral of 2x over 0 .. 3 is 9.
  std::vector<double> line{0, 2, 6};
  EXPECT_EQ(rintegralxy(x.data(), line.data(), 3), 9.0);
}

TEST(Interpolation, TableWithOverhang) {
  std::vector<double> x{1, 2, 3};
  std::vector<double> y{10, 20, 40};
  struct Case { double v, r; };
  // The slopes 10 and 20 differ, so a result tells which interval was used: 3.5 gives 20 + 20 *
  // 1.5 = 50 from the second. 3.5 and 0.5 lie exactly on the overhang limits, which still count as
  // inside.
  for (Case c : {Case{3.5, 50}, Case{2.5, 30}, Case{1, 10}, Case{3, 40},
                 Case{0.5, 5}, Case{1.5, 15}, Case{2, 20}}) {
    Err e;
    double r = -1;
    linintpolarray(x.data(), y.data(), 3, c.v, r, 0.5, e);
    EXPECT_TRUE(e.ok()) << c.v << ": " << e.used();
    EXPECT_DOUBLE_EQ(r, c.r) << c.v;
  }
}

TEST(Interpolation, TableRefusals) {
  std::vector<double> x{1, 2, 3};
  std::vector<double> y{10, 20, 40};
  struct Case { std::vector<double> x; double v; const char* msg; };
  for (const Case& c :
       {Case{x, 3.6, " LinIntPolArray/ x above 3.5"},
        Case{x, 0.4, " LinIntPolArray/ x below 0.5"},
        Case{{1, 3, 2}, 2, " LinIntPolArray/ at present, data must be sorted"},
        Case{{1, 1, 2}, 2, " LinIntPolArray/ at present, data must be sorted"},
        Case{{1}, 1, " LinIntPolArray/ n<2"}}) {
    Err e;
    double r = -1;
    linintpolarray(c.x.data(), y.data(), int(c.x.size()), c.v, r, 0.5, e);
    EXPECT_EQ(e.used(), c.msg);
    EXPECT_EQ(r, -1.0);
  }
  Err pending(" earlier");
  double r = -1;
  linintpolarray(x.data(), y.data(), 3, 2, r, 0.5, pending);
  EXPECT_EQ(pending.used(), " earlier");
  EXPECT_EQ(r, -1.0);
  Err e;
  // With overhang 0 the limit is the last x itself; the Err is a new one because a pending error
  // would end the call at once.
  linintpolarray(x.data(), y.data(), 3, 3.01, r, 0, e);  // no overhang
  EXPECT_EQ(e.used(), " LinIntPolArray/ x above 3");
}

TEST(InterpolationDeath, NegativeOverhang) {
  std::vector<double> x{1, 2, 3};
  Err e;
  double r = 0;
  // EXPECT_EXIT runs the call in a child process, since the overhang check ends the program.
  EXPECT_EXIT(linintpolarray(x.data(), x.data(), 3, 2, r, -0.1, e),
              testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace orv
