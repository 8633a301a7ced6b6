#include "transform/ms_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/online_memory_test.h"
#include "transform/ms_grids.h"

namespace orv {
namespace {

constexpr double kKT = 300 * 0.0861733;

struct Grid {
  double wMin = 0, wMax = 0;
  int nEC = 0, iE0 = 0;
  double EC[kMsMEC] = {};
  std::string err;
};

Grid grid_of(const std::vector<double>& BC, double Erg0, double width,
             double kT = kKT) {
  Grid g;
  Err err;
  getec(static_cast<int>(BC.size()), BC.data(), kT, Erg0, width, g.wMin, g.wMax,
        g.nEC, g.EC, g.iE0, err);
  g.err = err.used();
  return g;
}

// beta of w = -1 .. 1 meV in steps of 0.01 at 300 K.
std::vector<double> law1_beta() {
  std::vector<double> BC(201);
  for (int c = 0; c <= 200; ++c) BC[c] = (-1 + 2.0 * c / 200) / kKT;
  return BC;
}

class EnergyGrid : public OnlineMemoryTest {};

TEST_F(EnergyGrid, GridOfLaw1) {
  const Grid g = grid_of(law1_beta(), 3.27, 0);
  ASSERT_EQ(g.err, "&ff");
  EXPECT_EQ(g.nEC, 200);
  EXPECT_EQ(g.iE0, 101);
  EXPECT_NEAR(g.EC[0], 2.27, 1e-12);
  EXPECT_NEAR(g.EC[199], 4.26, 1e-12);
  EXPECT_NEAR(g.EC[100], 3.27, 1e-12);
  EXPECT_LT(g.wMin, -1);
  EXPECT_LT(g.wMax, 1);
}

TEST_F(EnergyGrid, SpreadUpToHalfTheSmallerRangeIsAccepted) {
  std::vector<double> BC = {-2, -1, 0, 1, 2, 3};  // kT = 1: range -2 .. 3
  EXPECT_EQ(grid_of(BC, 10, 1.0, 1).err, "&ff");
  EXPECT_EQ(grid_of(BC, 10, 1.01, 1).err,
            "(spread in incident energy) > 0.5 * (maximum energy transfer)");
  EXPECT_NE(output().find(" nBC, BC(1), BC(nBC), T, Erg0width 6 -2 3 1 1.01\n"),
            std::string::npos);
}

TEST_F(EnergyGrid, GridBeginsAboveOnePercentOfTheIncidentEnergy) {
  std::vector<double> BC = {-12, -11, -10, -9.95, -9, -5, 0, 5};  // kT 1, Erg0 10
  const Grid g = grid_of(BC, 10, 0, 1);
  ASSERT_EQ(g.err, "&ff");
  ASSERT_EQ(g.nEC, 3);  // 0.05 lies below 0.1; 15 is the upper end, left out
  EXPECT_NEAR(g.EC[0], 1, 1e-12);
  EXPECT_NEAR(g.EC[1], 5, 1e-12);
  EXPECT_NEAR(g.EC[2], 10, 1e-12);
}

TEST_F(EnergyGrid, CountOfGridEnergiesIsBounded) {
  // 481 energies inside the range: more than the grid holds
  std::vector<double> BC(482);
  for (int j = 0; j < 482; ++j) BC[j] = -240 + j;
  EXPECT_EQ(grid_of(BC, 1000, 0, 1).err, "MEC exceeded");
  BC.pop_back();  // 480 inside
  const Grid g = grid_of(BC, 1000, 0, 1);
  EXPECT_EQ(g.err, "&ff");
  EXPECT_EQ(g.nEC, 480);
  EXPECT_EQ(grid_of({-1, 0, 1}, 10, 0, 1).err, "(almost) no points in energy grid");
}

TEST_F(EnergyGrid, GridThatDoesNotReachTheIncidentEnergyIsRefused) {
  struct Case {
    std::vector<double> BC;  // kT = 1
    double Erg0;
  };
  const Case cases[] = {
      // one positive transfer only, the last, which lies outside: 9, 9.1, 9.2
      {{-1, -0.9, -0.8, 1}, 10},
      // no incident energy: the grid 0.5, 1, 2 above it
      {{-1, 0.5, 1, 2, 3}, 0},
      // every energy loss below 1 % of Erg0: the grid 1.5, 3.5, 5.5
      {{-5, -3, -1, 1, 3, 5, 7}, 0.5},
  };
  for (const Case& c : cases) {
    const Grid g = grid_of(c.BC, c.Erg0, 0, 1);
    EXPECT_EQ(g.nEC, 3) << c.Erg0;
    EXPECT_EQ(g.err, "Erg0 outside the internal energy grid") << c.Erg0;
  }
  // Erg0 at the end of the grid is inside: 9, 9.5, 10
  const Grid g = grid_of({-1, -0.5, 0, 1}, 10, 0, 1);
  EXPECT_EQ(g.err, "&ff");
  EXPECT_EQ(g.iE0, 3);
}

class SamplingTables : public OnlineMemoryTest {
 protected:
  SamplingTables() : s(ms_context().sim) {
    s.take_arrays();
    ms_context().convert.kT = 1;
    ms_context().convert.CvErg = 522.710022;
    ms_context().current.MatPresent[1] = 1;
    ms_context().current.MatPresent[2] = 0;
    ms_context().current.MatPresent[3] = 0;
    s.LevArray = 0;
  }
  // alpha 0 .. 20 and beta -2 .. 2 on fine grids, S = 1 everywhere.
  void flat_law(int nA, int nB) {
    s.nAC = nA;
    s.nBC = nB;
    for (int i = 1; i <= nA; ++i) s.AC[i] = 20.0 * (i - 1) / (nA - 1);
    for (int j = 1; j <= nB; ++j) s.BC[j] = -2 + 4.0 * (j - 1) / (nB - 1);
    for (int j = 1; j <= nB; ++j)
      for (int i = 1; i <= nA; ++i) s.SC(i, j, 1) = 1;
    s.SigSCb[1] = 2;
    s.SigABb[1] = 0.5;
  }
  MsSimulation& s;
};

// The area of the allowed band inside the grid, alpha_bec(beta, E, +1) ..
// min(alpha_bec(beta, E, -1), 20), over beta -E .. 2 (and -2 .. 2), by a
// fine midpoint sum.
double band_area(double E) {
  const int n = 200000;
  const double lo = std::max(-E, -2.0), hi = 2;
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const double b = lo + (hi - lo) * (i + 0.5) / n;
    const double aL = 2 * E + b - 2 * std::sqrt(E * (E + b));
    const double aH = std::min(2 * E + b + 2 * std::sqrt(E * (E + b)), 20.0);
    area += std::max(aH - aL, 0.0) * (hi - lo) / n;
  }
  return area;
}

TEST_F(SamplingTables, DistributionOfBetaIsTheKinematicBandOfTheLaw) {
  flat_law(81, 401);
  s.nEC = 3;
  s.EC[1] = 0.5;  // threshold inside the beta grid
  s.EC[2] = 1;
  s.EC[3] = 3;    // the whole beta grid allowed
  Err err;
  ms_sampling_tables(s, err);
  ASSERT_TRUE(err.ok()) << err.used();
  for (int k = 1; k <= 3; ++k) {
    const double E = s.EC[k];
    EXPECT_NEAR(s.SigSC(k, 1, 1), band_area(E) * 2 / E * 0.25, 2e-3 * s.SigSC(k, 1, 1))
        << E;
    EXPECT_EQ(s.PM(s.nBC, k, 1), 1);
    for (int j = 2; j <= s.nBC; ++j) ASSERT_GE(s.PM(j, k, 1), s.PM(j - 1, k, 1));
    EXPECT_NEAR(s.SigTT(k, 1, 1), s.SigSC(k, 1, 1) + std::sqrt(25.3 / E) * 0.5, 1e-12);
  }
  // up to the threshold beta = -E the distribution is 0
  EXPECT_EQ(s.PM(int(1 + (2 - 0.5) / 0.01), 1, 1), 0);
  EXPECT_GT(s.PM(int(1 + (2 - 0.5) / 0.01) + 2, 1, 1), 0);
  // the alpha integral of S = 1 is alpha itself
  for (int i = 1; i <= s.nAC; i += 10) EXPECT_NEAR(s.FS(i, 7, 1), s.AC[i], 1e-12);
}

TEST_F(SamplingTables, EnergyWithoutAllowedScatteringKeepsAZeroRow) {
  flat_law(21, 41);
  // S vanishes wherever the band of the lowest energy lies
  for (int j = 1; j <= s.nBC; ++j)
    for (int i = 1; i <= s.nAC; ++i) s.SC(i, j, 1) = s.AC[i] > 10 ? 1 : 0;
  s.nEC = 3;
  s.EC[1] = 0.1;
  s.EC[2] = 2;
  s.EC[3] = 3;
  Err err;
  ms_sampling_tables(s, err);
  ASSERT_TRUE(err.ok());
  for (int j = 1; j <= s.nBC; ++j) ASSERT_EQ(s.PM(j, 1, 1), 0);
  EXPECT_EQ(s.SigSC(1, 1, 1), 0);
  EXPECT_EQ(s.PM(s.nBC, 3, 1), 1);
}

TEST_F(SamplingTables, TimeChannelsOfThreeEnergiesAndTheElasticChannel) {
  s.nEC = 3;
  s.EC[1] = 3;
  s.EC[2] = 3.27;
  s.EC[3] = 3.5;
  s.Erg0 = 3.27;
  s.DistSD = 300;
  Err err;
  ms_time_channels(s, err);
  ASSERT_TRUE(err.ok());
  EXPECT_EQ(s.dEC[1], 0);
  EXPECT_EQ(s.dEC[3], 0);
  EXPECT_DOUBLE_EQ(s.dEC[2], 0.25);
  EXPECT_EQ(s.dTofC[1], 0);
  const double t = [](double E) { return std::sqrt(522.710022 / E) * 300; }(3.27);
  EXPECT_DOUBLE_EQ(s.TofEl, t);
  EXPECT_EQ(s.iChEl, 2);
  EXPECT_DOUBLE_EQ(s.dTofC[2], std::sqrt(522.710022 / 3.145) * 300 -
                                   std::sqrt(522.710022 / 3.395) * 300);
  // the elastic time outside every channel: a warning, the run goes on
  s.Erg0 = 3.45;
  ms_time_channels(s, err);
  EXPECT_TRUE(err.ok());
  EXPECT_EQ(s.iChEl, 0);
  EXPECT_NE(output().find(" WARNUNG/ No elastic channel found"), std::string::npos);
}

}  // namespace
}  // namespace orv
