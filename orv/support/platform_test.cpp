/*
 * Checks the fixed clock, the limits and signs of the two power functions, and the CPU accounting
 * per unit. The accounting lives in globals, so its tests share a fixture that resets them before
 * and after each test. As the clock stands still, switching units adds no time, and the listing
 * test writes its seconds into the table directly.
 */
#include "support/platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace orv {
namespace {

TEST(Platform, FixedClock) {
  int d = 0, m = 0, y = 0;
  sysdat(d, m, y);
  EXPECT_EQ(d, 12);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(y, 2000);
  Text<2> h, mi, s;
  systim(h, mi, s);
  EXPECT_EQ(h.str(), "0 ");
  EXPECT_EQ(mi.str(), "0 ");
  EXPECT_EQ(s.str(), "12");
  EXPECT_EQ(cpuseconds(), 0.0);
  EXPECT_EQ(impltn.str(), "X11 ");
}

TEST(Platform, PowersNeverFail) {
  const double e40 = std::exp(40.0);
  struct Case { double x, y, r; };
  // 20 ln 10 is about 46, above the limit of 40, so 10^20 gives e^40. The exponent 1e10 is whole
  // but above INT_MAX, so it gives 0 without a multiplication loop.
  for (Case c : {Case{0, 0, 0}, Case{-2, 3, -8}, Case{-2, 0.5, 0},
                 Case{10, 20, e40}, Case{10, -20, 0}, Case{0, 3, 0},
                 Case{-2, 0, 0}, Case{-2, -2, 0}, Case{-3, 2, 9},
                 Case{4, 0.5, 2}, Case{2, 0, 1}, Case{-2, 1e10, 0}}) {
    // The tolerance is relative, so an expected 0 must be met exactly.
    EXPECT_NEAR(dpow0(c.x, c.y), c.r, 1e-12 * std::fabs(c.r))
        << c.x << " ^ " << c.y;
  }
  // Comparisons with NaN are false, so neither branch of dpow0 is taken.
  EXPECT_EQ(dpow0(-2, std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(Platform, IntegerPowersKeepTheSign) {
  struct Case { double x; int n; double r; };
  // The sign is applied after the limit, hence -e^40 for (-10)^101. A zero base gives 0 even for
  // the power 0.
  for (Case c : {Case{-2, 3, -8}, Case{-2, -1, -0.5}, Case{0, -2, 0},
                 Case{0, 0, 0}, Case{-2, 2, 4}, Case{-2, -2, 0.25},
                 Case{3, 0, 1}, Case{-3, 0, 1}, Case{10, 100, std::exp(40.0)},
                 Case{-10, 101, -std::exp(40.0)}, Case{10, -100, 0}}) {
    EXPECT_NEAR(dpowi(c.x, c.n), c.r, 1e-12 * std::fabs(c.r))
        << c.x << " ^ " << c.n;
  }
}

class CpuAccounting : public testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    cpuzz = CpuZz();
    cpuswitch = CpuSwitch();
    system = 0;
  }
};

TEST_F(CpuAccounting, ReturnGoesBackToThePreviousUnit) {
  chaunit(3, "read");
  chaunit(5, "fit");
  // The name is not compared on a return with -1. Each return also makes the unit just left the
  // previous one, so two in a row end at 5 again.
  chaunit(-1, "anything");
  EXPECT_EQ(cpuswitch.current, 3);
  chaunit(-1, " ");
  EXPECT_EQ(cpuswitch.current, 5);
  chaunit(0, " ");
  EXPECT_EQ(cpuswitch.current, 0);
  EXPECT_EQ(cpuzz.names[2].used(), "read");
  EXPECT_EQ(cpuzz.names[4].used(), "fit");
  EXPECT_EQ(cpuzz.names[0].used(), "?");
  chaunit(3, "read");  // the same name again is fine
  EXPECT_EQ(cpuswitch.current, 3);
}

TEST_F(CpuAccounting, ListingOnlyWhenSwitchedOn) {
  chaunit(2, "transform of all spectra at once");
  std::ostringstream out;
  listcps(6, out);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(cpuswitch.current, 2);  // not stopped either
  system = 1;
  cpuzz.cpu[1] = 12.346;
  cpuzz.names[10].set("plot");
  cpuzz.cpu[10] = 1.5;
  cpuzz.names[99].set("last");
  cpuzz.cpu[99] = 123456.0;  // too wide for its field
  // The sum, 123469.85, needs nine columns and turns into stars like the last entry; unit 100 does
  // not fit its two columns either. Names are cut at 17 characters.
  listcps(6, out);
  EXPECT_EQ(cpuswitch.current, 0);
  EXPECT_EQ(out.str(),
            "\n"
            " CPU-Zeit-Verbrauch : \n"
            "\n"
            " Im Programmteil  2 = transform of all  :    12.35\n"
            " Im Programmteil 11 = plot              :     1.50\n"
            " Im Programmteil ** = last              : ********\n"
            "\n"
            " Summe                                  : ********\n"
            " Total                                  :     0.00\n"
            "\n");
}

TEST_F(CpuAccounting, ListingToNoUnitOnlyStops) {
  system = 1;
  chaunit(4, "x");
  std::ostringstream out;
  // The accounting is paused before the unit is looked at.
  listcps(0, out);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(cpuswitch.current, 0);
}

TEST_F(CpuAccounting, ProgramErrors) {
  EXPECT_EXIT(chaunit(101, "x"), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(chaunit(-2, "x"), testing::ExitedWithCode(1), "");
  // Gives unit 7 its name, so that the next call fails on the clash of names.
  chaunit(7, "first");
  EXPECT_EXIT(chaunit(7, "second"), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace orv
