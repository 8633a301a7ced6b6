/*
 * Checks the grid searches and the alpha band against values worked out by hand. Both searches
 * share one four-point grid, so their index conventions can be compared directly, above all at
 * X(1), where bisection gives 1 and hunting gives 2. Calls that end the program run as death
 * tests, which match the crash report in a child process. Warnings are caught by swapping the
 * buffer of std::cout.
 */
#include "transform/ms_grids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>

#include "support/crash_capture_test.h"

namespace orv {
namespace {

const double kGrid[] = {1, 2, 3, 4};

TEST(GridSearch, BisectionFindsTheIntervalThatHoldsTheValue) {
  const struct { double x; int i; } cases[] = {{2.5, 3}, {3, 3}, {1, 1}, {4, 4},
                                               {1.000001, 2}};
  for (const auto& c : cases) EXPECT_EQ(index1(kGrid, 4, c.x), c.i) << c.x;
}

TEST(GridSearch, HuntingFromAPreviousIndexAgreesWithTheTable) {
  // The starts lie below, at and above the answer, so both directions of the hunt run; x = 2
  // belongs to the interval that ends there.
  const struct { double x; int ilast, j; } cases[] = {
      {3.5, 2, 4}, {2, 2, 2}, {1.5, 2, 2}, {1, 2, 2},
      {3.5, 1, 4}, {1.5, 4, 2}, {2.5, 4, 3}, {4, 3, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(index2(kGrid, 4, c.x, c.ilast), c.j) << c.x << " from " << c.ilast;
}

TEST(GridSearch, HuntingJustAboveTheGridWarnsAndGivesTheLastIndex) {
  std::ostringstream out;
  auto* saved = std::cout.rdbuf(out.rdbuf());
  // The tolerance reaches 4.00000004, so 4 + 1e-9 is still accepted.
  const int j = index2(kGrid, 4, 4 + 1e-9, 2);
  // The buffer goes back before the checks, so that std::cout never points at a destroyed stream.
  std::cout.rdbuf(saved);
  EXPECT_EQ(j, 4);
  EXPECT_EQ(out.str(), "WARNING/ Index2 above limits\n");
}

TEST(GridSearchDeath, BisectionBelowTheGridStops) {
  EXPECT_DEATH(capture_crash([] { index1(kGrid, 4, 0.5); }),
               " N X\\(1,2,N\\) x :   4 +1\\.000 +2\\.000 +4\\.000 .*0\\.5000.*"
               "CRASH in : Index1\nMESSAGE  : xi<X\\(1\\)");
}

TEST(GridSearchDeath, HuntingFarOutsideTheGridStops) {
  EXPECT_DEATH(capture_crash([] { index2(kGrid, 4, 4.1, 2); }),
               "CRASH in : Index2\nMESSAGE  : xind>XN");
  EXPECT_DEATH(capture_crash([] { index2(kGrid, 4, 0.9, 2); }),
               "CRASH in : Index2\nMESSAGE  : xind<X\\(1\\)");
}

TEST(KinematicBand, AlphaLimitsOfForwardBackwardAndFullLoss) {
  EXPECT_DOUBLE_EQ(alpha_bec(0, 1, 1), 0);   // elastic forward scattering
  EXPECT_DOUBLE_EQ(alpha_bec(0, 1, -1), 4);  // elastic backscattering
  // Full loss leaves no final energy: the root vanishes and alpha is 2 - 1 = 1 at every angle.
  for (double c : {-1.0, 0.0, 0.3, 1.0}) EXPECT_DOUBLE_EQ(alpha_bec(-1, 1, c), 1);
  // against hbar^2 q^2 / 2m from the two wave vectors of the neutron
  const double E = 3.27, w = 0.8, c = std::cos(0.7);
  // Energies serve as squared wave numbers, so the law of cosines gives q squared directly.
  const double k2i = E, k2f = E + w;  // in units of 2m / hbar^2
  EXPECT_NEAR(alpha_bec(w, E, c), k2i + k2f - 2 * c * std::sqrt(k2i * k2f), 1e-12);
}

TEST(KinematicBandDeath, AFinalEnergyBelowZeroStops) {
  EXPECT_DEATH(capture_crash([] { alpha_bec(-1.5, 1, 1); }),
               "CRASH in : Alpha_BEC\nMESSAGE  : arg\\(sqrt\\)<0");
}

// The cells start or end on each ramp, on the flat top and outside. For 0.5 .. 0.7 the rising ramp
// gives 0.245 - 0.125 = 0.12.
TEST(KinematicBand, BandIntegralOverCellsOfTheTrapezoid) {
  // rising 0..1, flat 1..3, falling 3..4: area 3
  const struct { double rL, rH, area; } cases[] = {
      {0, 4, 3}, {0.5, 2, 1.375}, {3.5, 5, 0.125}, {5, 6, 0}, {0.5, 0.7, 0.12},
      {-1, 0.5, 0.125}, {3.2, 3.4, 0.2 * (0.8 + 0.6) / 2}, {-3, 9, 3}};
  for (const auto& c : cases) {
    Err err;
    EXPECT_NEAR(alpha_base(c.rL, c.rH, 0, 1, 3, 4, err), c.area, 1e-14)
        << c.rL << " .. " << c.rH;
    // A cell beyond the band, such as 5 .. 6, is a valid zero and not an error.
    EXPECT_TRUE(err.ok());
  }
  // the limits given the other way round across the cell: the same band
  Err err;
  EXPECT_NEAR(alpha_base(0.5, 2, 1, 0, 4, 3, err), 1.375, 1e-14);
}

TEST(KinematicBand, BandIntegralRefusesBadLimits) {
  // Each row passes the checks before the one it names. In the last, both upper limits exceed
  // their lower ones, yet the larger lower limit 2.5 lies above the smaller upper limit 1.
  const struct { double rL, rH, gL1, gL2, gH1, gH2; const char* text; } cases[] = {
      {2, 1, 0, 1, 3, 4, "FracMS: rH < rL"},
      {0, 1, 3, 1, 2, 4, "FracMS: gH1 < gL1"},
      {0, 1, 0, 5, 3, 4, "FracMS: gH2 < gL2"},
      {0, 4, 0, 2.5, 1, 4, "Alpha_Base: gLi>gHi not forseen"}};
  for (const auto& c : cases) {
    Err err;
    std::ostringstream out;
    // The last row also prints its limits, which are kept out of the test output.
    auto* saved = std::cout.rdbuf(out.rdbuf());
    EXPECT_EQ(alpha_base(c.rL, c.rH, c.gL1, c.gL2, c.gH1, c.gH2, err), 0);
    std::cout.rdbuf(saved);
    EXPECT_EQ(err.used(), c.text);
  }
}

}  // namespace
}  // namespace orv
