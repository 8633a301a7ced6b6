/*
 * Drives the instrument dialog with typed answers and checks what it leaves in the simulation
 * context, then draws neutrons from that state and compares them with the cuts, the grid or the
 * expected moments. The fixture resets the context's ergin record before each of its tests, and
 * dialog() must run before impacttof, which reads that record. Random tests set a fixed seed
 * first, so their statistical tolerances give the same verdict on each run. The time channels and
 * the truncated normal draw are tested without the dialog.
 */
#include "transform/ms_instrument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "support/numerics/random_numbers.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"
#include "transform/multiple_scattering.h"

namespace orv {
namespace {

constexpr double kCvErg = 522.710022;

// Only the context is reset here. The choice and file name remembered inside the dialog survive
// from test to test, which is why each script types them anew.
class Instrument : public testing::Test {
 protected:
  Instrument() {
    ms_context().convert.CvErg = kCvErg;
    ms_context().ergin = MsErgin{};
  }
  // The dialog at 3.27 meV with the typed answers; the error text.
  std::string dialog(const std::string& typed) {
    // Takes the answers in the order of the questions: the choice, then for time-of-flight the
    // kind of distribution and the beam's spreads, then the detector distance, and last the file
    // name.
    ScriptedConsole console(typed);
    Err err;
    getinst(iTof_, DistSD_, 3.27, width_, err);
    printed_ = console.output();
    return err.used();
  }
  // The values -1 cannot result from a successful dialog, so they show whether getinst has set its
  // outputs.
  int iTof_ = -1;
  double DistSD_ = 250, width_ = -1;
  std::string printed_;
};

TEST_F(Instrument, GaussianBeamAtThreePointTwoSevenMeV) {
  // "&ff" is the text found in err after a dialog without error.
  EXPECT_EQ(dialog("2\n0\n1\n2.5\n100\n300\n"), "&ff");
  const MsErgin& e = ms_context().ergin;
  EXPECT_NEAR(e.VInv0, 12.643, 5e-4);
  EXPECT_NEAR(e.VInvSig, 0.12643, 5e-6);
  EXPECT_NEAR(e.VInvLo, 12.011, 5e-4);
  EXPECT_NEAR(e.VInvHi, 13.275, 5e-4);
  EXPECT_NEAR(width_, 0.353, 5e-4);
  // The upper side decides: the cut at VInvLo lies 0.353 meV above 3.27, the cut at VInvHi only
  // 0.304 below.
  EXPECT_DOUBLE_EQ(width_, kCvErg / (e.VInvLo * e.VInvLo) - 3.27);
  EXPECT_EQ(iTof_, 0);
  EXPECT_EQ(e.lResTab, 0);
  EXPECT_EQ(DistSD_, 300);
  EXPECT_EQ(e.TimHi, 12.5);
  EXPECT_EQ(e.TimLo, -12.5);
  EXPECT_EQ(e.DistCS, 100);
}

TEST_F(Instrument, SpreadsOfTwentyPercentAndMoreAreRefused) {
  // 20 % is the limit itself, where the lower cut is 0; at 25 % it is negative.
  for (const char* spread : {"20", "25"}) {
    EXPECT_EQ(dialog(std::string("2\n0\n") + spread + "\n0\n0\n"),
              "Vof_variance too large => Vof<0 not excuded")
        << spread;
  }
}

TEST_F(Instrument, NegativeSpreadsAndDistancesAreAskedAgain) {
  // Each of the three questions gets one negative answer before an accepted one; the zero for the
  // time spread must pass.
  EXPECT_EQ(dialog("2\n0\n-1\n1\n-3\n0\n-100\n100\n300\n"), "&ff");
  EXPECT_EQ(ms_context().ergin.TimSig, 0);
  EXPECT_EQ(ms_context().ergin.DistCS, 100);
  size_t refused = 0;
  for (size_t p = 0; (p = printed_.find(" negative values are refused", p)) !=
                     std::string::npos;
       ++p)
    ++refused;
  EXPECT_EQ(refused, 3u);
}

TEST_F(Instrument, PerfectResolutionGivesEveryNeutronTheIncidentEnergy) {
  // A stale width that the dialog has to replace by 0, or impacttof would take the Gaussian
  // branch.
  width_ = 7;
  EXPECT_EQ(dialog("0\n300\n"), "&ff");
  EXPECT_EQ(iTof_, 1);
  EXPECT_EQ(width_, 0);
  double TimN = 1, ErgN = 0;
  impacttof(iTof_, 3.27, TimN, ErgN, width_, 100, 200);  // whatever the grid
  EXPECT_EQ(ErgN, 3.27);
  EXPECT_EQ(TimN, 0);
}

TEST_F(Instrument, GaussianNeutronsLieInsideTheGridAndTheCuts) {
  EXPECT_EQ(dialog("2\n0\n1\n2\n100\n300\n"), "&ff");
  const MsErgin& e = ms_context().ergin;
  g05cbf(4711);
  for (int i = 0; i < 2000; ++i) {
    double TimN = 0, ErgN = 0;
    // The grid is narrower than the cuts, which reach from about 2.97 to 3.62 meV, so energies are
    // redrawn on both sides.
    impacttof(iTof_, 3.27, TimN, ErgN, width_, 3.1, 3.4);
    ASSERT_GT(ErgN, 3.1);
    ASSERT_LT(ErgN, 3.4);
    // Recovers the inverse velocity from the energy and takes its flight time off TimN; what
    // remains is the draw at the chopper, bounded by five times 2 us.
    const double r = std::sqrt(kCvErg / ErgN);
    const double jitter = TimN - (r - e.VInv0) * e.DistCS;
    ASSERT_GT(jitter, e.TimLo);
    ASSERT_LT(jitter, e.TimHi);
  }
}

TEST_F(Instrument, TabulatedResolutionIsReadAndDrawnFrom) {
  ScratchDirectory dir;
  // The blank line in the middle must be skipped without counting, hence nRes = 3.
  std::ofstream("res.dat") << "-0.1 1\n0 1\n\n0.1 1\n";
  EXPECT_EQ(dialog("1\n300\nres.dat\n"), "&ff");
  const MsErgin& e = ms_context().ergin;
  EXPECT_EQ(iTof_, 1);
  ASSERT_EQ(e.nRes, 3);
  EXPECT_EQ(e.lResTab, 1);
  EXPECT_DOUBLE_EQ(e.ResCum[2], 0.5);
  EXPECT_DOUBLE_EQ(e.ResCum[3], 1);
  // uniform over 3.17 .. 3.37: the mean and the spread of 4000 draws
  g05cbf(99);
  double sum = 0, sum2 = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    double TimN = 1, ErgN = 0;
    impacttof(iTof_, 3.27, TimN, ErgN, 0, 2, 5);
    ASSERT_EQ(TimN, 0);
    // The margin allows for rounding in the interpolation at the ends of the table.
    ASSERT_GE(ErgN, 3.17 - 1e-12);
    ASSERT_LE(ErgN, 3.37 + 1e-12);
    sum += ErgN - 3.27;
    sum2 += (ErgN - 3.27) * (ErgN - 3.27);
  }
  // Variance of a uniform distribution of width 0.2, about 0.00333. The mean may differ by four
  // standard errors, about 0.0037 for 4000 draws.
  const double var = 0.2 * 0.2 / 12;
  EXPECT_NEAR(sum / n, 0, 4 * std::sqrt(var / n));
  EXPECT_NEAR(sum2 / n, var, 0.1 * var);
}

TEST_F(Instrument, BadResolutionFilesAreRefusedByName) {
  ScratchDirectory dir;
  std::string many;
  // One line more than the table holds; the 256 lines further down are just accepted.
  for (int i = 0; i < 257; ++i) many += std::to_string(i) + " 1\n";
  // The first seven are refused while reading. The later ones are read without complaint and fail
  // in the cumulation: 1e308 - (-1e308) and 1e308 + 1e308 overflow to infinity, and the densities
  // 1 and -1 have the mean 0.
  const struct { const char* text; const char* err; } cases[] = {
      {"0 1\n", "GetInst/ bad resolution file res.dat"},
      {"", "GetInst/ bad resolution file res.dat"},
      {"0 1\n0 1\n", "GetInst/ bad resolution file res.dat"},
      {"0 1\n-1 1\n", "GetInst/ bad resolution file res.dat"},
      {"0 1 2\n1 1\n", "GetInst/ bad resolution file res.dat"},
      {"0 one\n1 1\n", "GetInst/ bad resolution file res.dat"},
      {many.c_str(), "GetInst/ bad resolution file res.dat"},
      {"-1e308 1\n1e308 1\n", "GetInst/ bad resolution file res.dat"},
      {"0 1e308\n1 1e308\n2 1\n", "GetInst/ bad resolution file res.dat"},
      // an area that underflows to 0: nothing to normalise by
      {"0 1e-300\n1e-30 1e-300\n", "GetInst/ bad resolution file res.dat"},
      {"0 1\n1 -1\n2 1\n", "Resolution contains S<0"},
  };
  for (const auto& c : cases) {
    std::ofstream("res.dat") << c.text;
    EXPECT_EQ(dialog("1\n300\nres.dat\n"), c.err) << c.text;
  }
  std::string lines256;
  for (int i = 0; i < 256; ++i) lines256 += std::to_string(i) + " 1\n";
  std::ofstream("res.dat") << lines256;
  EXPECT_EQ(dialog("1\n300\nres.dat\n"), "&ff");
  EXPECT_EQ(ms_context().ergin.nRes, 256);
}

TEST(TimeChannels, ChannelOfAFlightTime) {
  ms_context().trace.LevTrace = 0;
  // The channels cover 28 to 32, 18 to 22 and 8 to 12. The cases include edges, which belong to
  // their channel, a gap (25) and times beyond both ends (33 and 7).
  const double TofC[] = {30, 20, 10}, dTofC[] = {4, 4, 4};
  const struct { double t; int channel; } cases[] = {
      {21, 2}, {25, 0}, {33, 0}, {7, 0}, {30, 1}, {8, 3}, {12, 3}, {32, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(indextim(3, TofC, dTofC, nullptr, nullptr, 3, c.t), c.channel) << c.t;
}

// Mean and variance of the normal distribution (0, 1) cut to (a, b).
void truncated_moments(double a, double b, double& mean, double& var) {
  auto phi = [](double x) { return std::exp(-x * x / 2) / std::sqrt(2 * M_PI); };
  auto Phi = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
  // Probability left between the cuts, by which the moments are normalised. For (-1, 2) it is
  // 0.819 and the mean is (0.242 - 0.054) / 0.819 = 0.230.
  const double Z = Phi(b) - Phi(a);
  mean = (phi(a) - phi(b)) / Z;
  var = 1 + (a * phi(a) - b * phi(b)) / Z - mean * mean;
}

TEST(TruncatedNormal, MomentsOfTheCutDistribution) {
  g05cbf(12345);
  // A lopsided cut, one so wide that it hardly matters, and one that excludes the mean itself.
  const struct { double a, b; } cuts[] = {{-1, 2}, {-5, 5}, {0.5, 3}};
  for (const auto& c : cuts) {
    const double m = 2, sd = 0.5;
    const int n = 20000;
    double sum = 0, sum2 = 0;
    for (int i = 0; i < n; ++i) {
      double x = 0;
      truncgauss(x, m, sd, m + c.a * sd, m + c.b * sd);
      ASSERT_GT(x, m + c.a * sd);
      ASSERT_LT(x, m + c.b * sd);
      sum += (x - m) / sd;
      sum2 += (x - m) / sd * (x - m) / sd;
    }
    double mean = 0, var = 0;
    truncated_moments(c.a, c.b, mean, var);
    // The samples are reduced to mean 0 and deviation 1, the scale of truncated_moments; four
    // standard errors are allowed for the mean.
    EXPECT_NEAR(sum / n, mean, 4 * std::sqrt(var / n)) << c.a << " " << c.b;
    EXPECT_NEAR(sum2 / n - (sum / n) * (sum / n), var, 0.05 * var);
  }
  double x = 0;
  truncgauss(x, 3, 0, 3, 3);  // no spread: the mean, without a redraw
  EXPECT_EQ(x, 3);
}

}  // namespace
}  // namespace orv
