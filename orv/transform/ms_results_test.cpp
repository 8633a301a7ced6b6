/*
 * Checks ms_results() by giving it hand-made scores in place of a traced run and reading back the
 * on-line files it stores. The fixture resets the simulation in the shared ms_context() and fills
 * its grids, laws, sums and scores with round numbers. A test may then alter settings through s,
 * calls run(), and inspects the error text, the printed lines and the files. Expected spectra are
 * worked out from a_of() and b_of() through group_estimate(). Settings have to be changed before
 * run(), because ms_results() takes its input from that context.
 */
#include "transform/ms_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/text/nice_number.h"
#include "transform/ms_law_test.h"

namespace orv {
namespace {

// Scores of two groups of 10 neutrons on a 3 x 3 grid: kind 1 scored a in
// group 1 and b in group 2, kind 4 half of that.
class SimulatedSpectra : public OnlineMemoryTest {
 protected:
  SimulatedSpectra() : s(ms_context().sim) {
    MsContext& c = ms_context();
    // The context outlives a single test, so the simulation is reset before anything is set.
    // take_arrays() follows the reset and comes before the first array write.
    s = MsSimulation{};
    s.take_arrays();
    c.convert.kT = 1;
    for (int m = 1; m <= 3; ++m) c.current.MatPresent[m] = m == 1;
    s.Erg0 = 3;
    s.Temp = 11.6;
    s.FilIn.set("law");
    s.TitIn.set("t");
    s.UnitX.set("meV");
    s.nAC = s.nBC = s.nEC = 3;
    // Element 0 is a filler, since the grids count from 1. With E0 = 3 the energies 2, 3, 4 mean w
    // = -1, 0, 1, which at kT = 1 are just the BC nodes.
    const double AC[] = {0, 0, 10, 20}, BC[] = {0, -1, 0, 1}, EC[] = {0, 2, 3, 4};
    for (int i = 1; i <= 3; ++i) {
      s.AC[i] = AC[i];
      s.BC[i] = BC[i];
      s.EC[i] = EC[i];
    }
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        // Flat laws: the weights of a bilinear interpolation add up to 1, so the expected ideal
        // values don't depend on the alpha that a detector angle leads to.
        s.SC(i, j, 1) = 2;
        s.SC(i, j, 2) = 0.5;
      }
    s.nDet = 2;
    s.Ang2th[1] = 30;
    s.Ang2th[2] = 90;
    s.nGroup = 2;
    s.nNeutr = 10;
    s.nCollMax = 2;
    s.nMat = 1;
    s.iNormMat = 1;
    s.SigSCb[1] = 0.5;
    // Sums over the 2 * 10 = 20 histories, which the report turns back into a mean transmission of
    // 0.4 and a mean thickness of 0.8 cm.
    s.SumTrans = 0.4 * 20;
    s.TarThick = 0.8 * 20;
    for (int k = 1; k <= 3; ++k)
      for (int d = 1; d <= 2; ++d) {
        const double a = a_of(k, d), b = b_of(k, d);
        // For k = 1, d = 1 the groups scored 6 and 7: kind 1 holds the sum 13 and the squares 36 +
        // 49 = 85, kind 4 holds 6.5 and 85 / 4 = 21.25.
        s.Scor(k, d, 1) = a + b;
        s.Scor2(k, d, 1) = a * a + b * b;
        s.Scor(k, d, 4) = (a + b) / 2;
        s.Scor2(k, d, 4) = (a * a + b * b) / 4;
      }
  }
  // At k = 2, d = 2 both groups score 8, so one point has no spread at all: 128 - 16 * 16 / 2 = 0.
  static double a_of(int k, int d) { return 4 + k + d; }
  static double b_of(int k, int d) { return 6 - k + 2 * d; }

  // The tests type two empty lines per expected file, 8 for four files and 14 for seven. The
  // result is "&ff" when no error was set.
  std::string run(const std::string& typed) {
    ScriptedConsole console(typed);
    Err err;
    ms_results(ms_context(), err);
    printed_ = console.output();
    return err.used();
  }
  // The estimate of one group: its score per neutron, per thickness and
  // scattering power, times sqrt(E0 / E).
  double group_estimate(double score, int k) const {
    // A score of 6 at k = 1 gives 6 / 10 / 0.8 = 0.75, times sqrt(3 / 2) and divided by 0.5, which
    // is 1.837.
    return score / 10 / 0.8 * std::sqrt(3.0 / s.EC[k]) / 0.5;
  }

  MsSimulation& s;
  std::string printed_;
};

TEST_F(SimulatedSpectra, FourFilesOfOneSectionWithTheSpreadOfTheGroups) {
  ASSERT_EQ(run(std::string(8, '\n')), "&ff") << printed_;
  ASSERT_EQ(memblockinq("nF"), 4);
  const char* names[] = {"lawi", "laws", "lawm", "lawt"};
  const char* titles[] = {"sim (ideal) t", "sim (singl) t", "sim (multi) t",
                          "sim (total) t"};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(ms_text_of(j, "fil"), names[j - 1]);
    EXPECT_EQ(ms_text_of(j, "tit"), titles[j - 1]);
    EXPECT_EQ(ms_coordinate(j, "x"), "w/2pi|meV");
    EXPECT_EQ(ms_coordinate(j, "y"), "S(2th,w)|meV-1");
    EXPECT_EQ(ms_coordinate(j, "z1"), "2th|");
    Err err;
    EXPECT_EQ(iolfg(j, "@sam-erg-gain", err), -1);
    EXPECT_EQ(iolfg(j, "?det-bal-sym", err), 0);
    EXPECT_EQ(rolfgg(j, "E0", "meV", err), 3);
    EXPECT_EQ(rolfgg(j, "T", "K", err), 11.6);
    Text<80> line;
    olfcomling(j, 1, line, err);
    EXPECT_EQ(line.used(), "Simulated 2*10 neutrons up to order 2");
    olfcomling(j, 2, line, err);
    EXPECT_EQ(line.used(), "transmission = 0.4, eff. thickness = 0.8cm");
    EXPECT_TRUE(err.ok()) << err.used();
  }
  for (int d = 1; d <= 2; ++d) {
    const MsSpectrum ideal = ms_spectrum(1, d), single = ms_spectrum(2, d),
                   multi = ms_spectrum(3, d), total = ms_spectrum(4, d);
    EXPECT_EQ(single.z, s.Ang2th[d]);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_DOUBLE_EQ(single.x[k - 1], s.EC[k] - 3);
      EXPECT_DOUBLE_EQ(ideal.y[k - 1], 2);
      EXPECT_EQ(ideal.dy[k - 1], 0);
      // the mean of the two group estimates and their spread
      const double g1 = group_estimate(a_of(k, d), k), g2 = group_estimate(b_of(k, d), k);
      EXPECT_NEAR(single.y[k - 1], (g1 + g2) / 2, 1e-12);
      // |g1 - g2| / sqrt(2) is the standard deviation of two values with one degree of freedom:
      // 1.837 and 2.143 at k = 1, d = 1 give 0.2165.
      EXPECT_NEAR(single.dy[k - 1], std::fabs(g1 - g2) / std::sqrt(2.0), 1e-12);
      EXPECT_NEAR(multi.y[k - 1], (g1 + g2) / 4, 1e-12);
      EXPECT_NEAR(total.y[k - 1], single.y[k - 1] + multi.y[k - 1], 1e-12);
      // The errors of single and multiple scattering add in quadrature, so the squares are
      // compared.
      EXPECT_NEAR(total.dy[k - 1] * total.dy[k - 1],
                  single.dy[k - 1] * single.dy[k - 1] + multi.dy[k - 1] * multi.dy[k - 1],
                  1e-12);
    }
  }
  for (const char* line :
       {"Neutron history statistics :", " => traced until death                    20",
        " ... now save scattering laws ...", " simulation terminated successfully",
        "Transmission             0.40000", "Target thickness (cm)    0.80000"})
    EXPECT_NE(printed_.find(std::string(line) + "\n"), std::string::npos) << line;
}

TEST_F(SimulatedSpectra, SymmetrisedOutputCarriesTheDetailedBalanceFactor) {
  s.lSym = 1;
  ASSERT_EQ(run(std::string(8, '\n')), "&ff");
  EXPECT_EQ(ms_coordinate(2, "y"), "S~(2th,w)|meV-1");
  Err err;
  EXPECT_EQ(iolfg(2, "?det-bal-sym", err), 1);
  const MsSpectrum ideal = ms_spectrum(1, 1), single = ms_spectrum(2, 1);
  for (int k = 1; k <= 3; ++k) {
    // This undoes the e^(-beta/2) held in the SC table. At k = 1, w = -1 the factor is 0.607 and
    // the ideal value 1.213; at w = 0 it is 1.
    const double factor = std::exp((s.EC[k] - 3) / 2);
    EXPECT_NEAR(ideal.y[k - 1], 2 * factor, 1e-12);
    const double g1 = group_estimate(a_of(k, 1), k), g2 = group_estimate(b_of(k, 1), k);
    EXPECT_NEAR(single.y[k - 1], (g1 + g2) / 2 * factor, 1e-12);
  }
}

TEST_F(SimulatedSpectra, TwoSectionsGiveSevenFiles) {
  ms_context().current.MatPresent[2] = 1;
  s.nMat = 2;
  ASSERT_EQ(run(std::string(14, '\n')), "&ff");
  ASSERT_EQ(memblockinq("nF"), 7);
  EXPECT_EQ(ms_text_of(5, "tit"), "sim (sampl) t");
  EXPECT_EQ(ms_text_of(6, "fil"), "lawc");
  EXPECT_EQ(ms_text_of(7, "fil"), "lawa");
  for (int d = 1; d <= 2; ++d) {
    for (double y : ms_spectrum(1, d).y) EXPECT_NEAR(y, 2.5, 1e-12);  // both laws
    // Only kinds 1 and 4 were given scores, so the files of the other contributions hold zeros and
    // the sample file equals the total.
    EXPECT_EQ(ms_spectrum(7, d).y, std::vector<double>(3, 0.0));
    EXPECT_EQ(ms_spectrum(6, d).y, std::vector<double>(3, 0.0));
    const MsSpectrum sample = ms_spectrum(5, d), total = ms_spectrum(4, d);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sample.y[k], total.y[k], 1e-12);
  }
}

TEST_F(SimulatedSpectra, NoCrossingOfTheNormalisingSectionLeavesEmptyFiles) {
  // A zero thickness can't serve as the divisor of the estimates. The four files exist by the time
  // the error is set, but the total has no spectra.
  s.TarThick = 0;
  EXPECT_EQ(run(std::string(8, '\n')), "PROGRAM ERROR ? TarThick <= 0");
  ASSERT_EQ(memblockinq("nF"), 4);
  Err err;
  EXPECT_EQ(iolfg(4, "#spectra", err), 0);
}

TEST_F(SimulatedSpectra, RouletteRunsNameTheirCutOffWeight) {
  // With nCollMax = 0 the comment line names the weight limit instead of a collision order. Having
  // no detectors is no error: the file is stored with zero spectra.
  s.nCollMax = 0;
  s.WgtCut = 0.03;
  s.nDet = 0;
  ASSERT_EQ(run(std::string(8, '\n')), "&ff");
  Text<80> line;
  Err err;
  olfcomling(2, 1, line, err);
  EXPECT_EQ(line.used(), "Simulated 2*10 neutrons down to weight " + nice_text(0.03));
  EXPECT_EQ(iolfg(2, "#spectra", err), 0);
}

}  // namespace
}  // namespace orv
