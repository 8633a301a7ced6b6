#include "transform/multiple_scattering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/scratch_directory_test.h"
#include "transform/ms_geometry.h"
#include "transform/ms_law_test.h"

namespace orv {
namespace {

constexpr double kKT = 300 * 0.0861733;

// Typed answers of the set-up, section by section.
// Log level 3 (the diagnostic files), no tracing, seed 12345, 2 groups of
// 100 neutrons, at most 2 collisions, not every beta equally probable.
const std::string kControl = "3\n0\n12345\n100\n2\n2\nn\n";
// Perfect resolution, detectors at 300 cm.
const std::string kPerfect = "0\n300\n";
// Beam 2 cm wide at 0, 3 cm high; sample only; one solid rod 4 cm high of
// radius 0.5 cm.
const std::string kRod = "2\n0\n3\ny\nn\nn\n1\n1\n4\n0.5\n";
// 5 barns, no absorption, number density 3e22 per cm3.
const std::string kSample = "5\n0\n0\n3e22\n";
// 4 equidistant detectors, no symmetrisation.
const std::string kDetectors = "1\n4\nn\n";

class MultipleScatteringSetup : public OnlineMemoryTest {
 protected:
  MultipleScatteringSetup() {
    ms_context().sim = MsSimulation{};
    ms_context().trace = MsTrace{};
    reset_target_geometry();
  }
  // Runs "_mss" on the files with the typed answers; the error text, the
  // terminal in printed_.
  std::string run(const std::vector<int>& files, const std::string& typed) {
    ScriptedConsole console(typed);
    Err err;
    try {
      mscat(static_cast<int>(files.size()), files.data(), err);
    } catch (const ScriptedConsole::InputExhausted&) {
      err.set("input exhausted");
    }
    printed_ = console.output();
    return err.used();
  }
  std::string log() {
    std::ifstream in("MScat.prt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // y of spectrum K of file j.
  std::vector<double> y_of(int j, int K, double* z = nullptr) {
    std::vector<double> x(kMaxChannels), y(kMaxChannels);
    int n = 0;
    Err err;
    olfgetxy(j, K, n, x.data(), y.data(), err);
    if (z) olfget1z(j, K, 1, *z, err);
    EXPECT_TRUE(err.ok()) << err.used();
    return std::vector<double>(y.begin(), y.begin() + n);
  }
  std::string text_of(int j, const char* label) {
    Text<80> value;
    Err err;
    tolfg(j, label, value, err);
    return value.used();
  }

  ScratchDirectory dir_;
  std::string printed_;
};

TEST_F(MultipleScatteringSetup, NoFileOrFourFilesEndBeforeAnyQuestion) {
  EXPECT_EQ(run({}, ""), " no file given/ input must contain scattering law(s)");
  EXPECT_EQ(printed_, "");
  const int j = ms_make_law(ms_law1());
  output();
  EXPECT_EQ(run({j, j, j, j}, ""),
            " too much files given/ input are scattering laws of sample sections");
  EXPECT_EQ(printed_, "");
}

TEST_F(MultipleScatteringSetup, Law1AndOneRodBuildTheGridAndTheTables) {
  const MsLawFile law = ms_law1();
  const int j = ms_make_law(law);
  output();
  EXPECT_EQ(run({j}, kControl + kPerfect + kRod + kSample + kDetectors), "&ff")
      << printed_;
  const std::string text = log();
  EXPECT_EQ(text.substr(0, 12), "ORV / MScat\n");
  for (const char* line :
       {"SETUP", "Target geometry :", "Program Control :",
        " Random generator start value    12345",
        " Time [usec] from sample to detector :"})
    EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos) << line;
  EXPECT_NE(text.find(" internal energy grid: iE0, nEC, Erg0, wMin, wMax, EC(1), EC(n) "
                      " 101 200  3.27000 "),
            std::string::npos);
  // the elastic time sqrt(CvErg / 3.27) 300 us in channel 101
  const MsSimulation& s = ms_context().sim;
  EXPECT_NEAR(s.TofEl, std::sqrt(522.710022 / 3.27) * 300, 1e-9);
  EXPECT_EQ(s.iChEl, 101);
  EXPECT_NE(printed_.find(" Elastic channel number =     101 with width (usec) = "),
            std::string::npos);
  EXPECT_NEAR(s.EC[1], 2.27, 1e-12);
  EXPECT_NEAR(s.EC[200], 4.26, 1e-12);
  const double angles[] = {22.5, 67.5, 112.5, 157.5};
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(s.Ang2th[d], angles[d - 1]);

  // The three diagnostic files follow the law file: SC, FS, PM.
  ASSERT_EQ(memblockinq("nF"), 4);
  EXPECT_EQ(text_of(2, "fil"), "law1sc");
  EXPECT_EQ(text_of(3, "fil"), "law1fs");
  EXPECT_EQ(text_of(4, "fil"), "law1pm");
  EXPECT_EQ(text_of(2, "tit"), "SC(a,b) < test law");
  // SC: spectrum 1 the alpha = 0 spike, spectrum i the Gaussian of q(i-1)
  // times kT e^(-beta/2); z the alpha of q
  double z = -1;
  const std::vector<double> spike = y_of(2, 1, &z);
  EXPECT_EQ(z, 0);
  ASSERT_EQ(spike.size(), 201u);
  EXPECT_NEAR(spike[100], 2 / (0.02 / kKT), 1e-9);
  EXPECT_EQ(spike[99], 0);
  std::vector<std::vector<double>> sc(31);
  for (int i = 2; i <= 31; ++i) {
    const double q = law.q[i - 2];
    sc[i - 1] = y_of(2, i, &z);
    EXPECT_NEAR(z, std::pow(1.4391844 * q, 2) / kKT, 1e-6 * z);
    for (int c = 0; c < 201; c += 25) {
      const double w = law.w[c];
      EXPECT_NEAR(sc[i - 1][c], kKT * law.s(q, w) * std::exp(-w / kKT / 2), 1e-9);
    }
  }
  sc[0] = spike;
  // FS: the trapezoid integral over alpha
  for (int c = 0; c < 201; c += 40) {
    double integral = 0, alpha_prev = 0;
    for (int i = 1; i <= 31; ++i) {
      double alpha = 0;
      const std::vector<double> fs = y_of(3, i, &alpha);
      if (i > 1) integral += (alpha - alpha_prev) * (sc[i - 1][c] + sc[i - 2][c]) / 2;
      EXPECT_NEAR(fs[c], integral, 1e-9 * (1 + integral));
      alpha_prev = alpha;
    }
  }
  // PM before normalisation, one spectrum per grid energy: rising to a
  // positive end
  for (int k : {1, 101, 200}) {
    double E = 0;
    const std::vector<double> pm = y_of(4, k, &E);
    EXPECT_NEAR(E, s.EC[k], 1e-12);
    for (size_t c = 1; c < pm.size(); ++c) ASSERT_GE(pm[c], pm[c - 1]);
    EXPECT_GT(pm.back(), 0);
  }
}

TEST_F(MultipleScatteringSetup, LawsOfTooSmallQForTheIncidentEnergyAreRefused) {
  MsLawFile law = ms_law1();
  law.q = ms_steps(0.1, 2.0, 19);
  const int j = ms_make_law(law);
  output();
  EXPECT_EQ(run({j}, kControl + kPerfect + kRod + kSample),
            "Erg0 too high or given Q values too small");
  EXPECT_NE(printed_.find(" ratio "), std::string::npos);
}

TEST_F(MultipleScatteringSetup, AContainerWithoutItsLawIsRefused) {
  const int j = ms_make_law(ms_law1());
  output();
  // sample and container: the container wall 0.1 cm
  const std::string rod_and_can = "2\n0\n3\ny\ny\nn\n1\n1\n4\n0.5\n0.1\n";
  EXPECT_EQ(run({j}, kControl + kPerfect + rod_and_can + kSample),
            "not enough ideal scattering laws given");
  EXPECT_EQ(printed_.find("Scattering properties of the container"), std::string::npos);
}

TEST_F(MultipleScatteringSetup, AWideSpreadOfTheIncidentEnergyIsRefused) {
  const int j = ms_make_law(ms_law1());
  output();
  // time-of-flight, Gaussian, 2 % spread: 0.767 meV against 1 meV transfers
  const std::string gaussian = "2\n0\n2\n0\n0\n300\n";
  EXPECT_EQ(run({j}, kControl + gaussian + kRod + kSample),
            "(spread in incident energy) > 0.5 * (maximum energy transfer)");
}

}  // namespace
}  // namespace orv
