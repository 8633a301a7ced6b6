#include "transform/multiple_scattering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gsl/gsl_integration.h>

#include "shell/memory/block_store.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/files/file_opening.h"
#include "support/scratch_directory_test.h"
#include "transform/cylinder_coefficients.h"
#include "transform/ms_geometry.h"
#include "transform/ms_law_test.h"
#include "transform/ms_log_lines.h"
#include "transform/ms_run.h"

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
  EXPECT_EQ(run({j}, kControl + kPerfect + kRod + kSample + kDetectors +
                         std::string(8, '\n')),
            "&ff")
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

  // The three diagnostic files follow the law file: SC, FS, PM; then the
  // four simulated spectra.
  ASSERT_EQ(memblockinq("nF"), 8);
  EXPECT_EQ(ms_text_of(2, "fil"), "law1sc");
  EXPECT_EQ(ms_text_of(3, "fil"), "law1fs");
  EXPECT_EQ(ms_text_of(4, "fil"), "law1pm");
  EXPECT_EQ(ms_text_of(2, "tit"), "SC(a,b) < test law");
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


// The runs: no array printing, no tracing, the seed, 2 groups of 100, at
// most 2 collisions.
std::string control(int seed = 12345, int collisions = 2, int groups = 2,
                    int neutrons = 100, int levarray = 0) {
  return std::to_string(levarray) + "\n0\n" + std::to_string(seed) + "\n" +
         std::to_string(neutrons) + "\n" + std::to_string(groups) + "\n" +
         std::to_string(collisions) + "\n" + (collisions == 0 ? "0.03\n" : "") + "n\n";
}
// The default names and titles of four output files.
const std::string kFourNames(8, '\n');

class MultipleScatteringRun : public MultipleScatteringSetup {
 protected:
  std::string doc_line(int j, int i) {
    Text<80> line;
    Err err;
    olfcomling(j, i, line, err);
    return line.used();
  }
  // Every y and dy of files first .. last.
  std::vector<double> values(int first, int last) {
    std::vector<double> v;
    for (int j = first; j <= last; ++j)
      for (int K = 1; K <= 4; ++K) {
        const MsSpectrum sp = ms_spectrum(j, K);
        v.insert(v.end(), sp.y.begin(), sp.y.end());
        v.insert(v.end(), sp.dy.begin(), sp.dy.end());
      }
    return v;
  }
  // The tiny run of law1 and the rod; the number of the law file.
  int tiny_run(int seed = 12345, int collisions = 2, const std::string& sym = "n\n") {
    const int j = ms_make_law(ms_law1());
    output();
    EXPECT_EQ(run({j}, control(seed, collisions) + kPerfect + kRod + kSample +
                           "1\n4\n" + sym + kFourNames),
              "&ff")
        << printed_;
    return j;
  }
};

TEST_F(MultipleScatteringRun, TinyRunStoresTheFourSpectraOfOneSection) {
  tiny_run();
  for (const char* line :
       {" MS enters the main loop", "1/2 end of group", "2/2 end of group",
        "Neutron history statistics :", " ... now save scattering laws ...",
        "  stored 4 spectra as file 2", "  stored 4 spectra as file 5",
        " simulation terminated successfully"})
    EXPECT_NE(printed_.find(std::string(line) + "\n"), std::string::npos) << line;
  EXPECT_NE(printed_.find(" => traced until death             "), std::string::npos);
  ASSERT_EQ(memblockinq("nF"), 5);
  const char* names[] = {"law1i", "law1s", "law1m", "law1t"};
  const char* titles[] = {"sim (ideal) ", "sim (singl) ", "sim (multi) ", "sim (total) "};
  for (int o = 0; o < 4; ++o) {
    const int j = o + 2;
    EXPECT_EQ(ms_text_of(j, "fil"), names[o]);
    EXPECT_EQ(ms_text_of(j, "tit"), std::string(titles[o]) + "test law");
    EXPECT_EQ(ms_coordinate(j, "y"), "S(2th,w)|meV-1");
    EXPECT_EQ(ms_coordinate(j, "z1"), "2th|");
    EXPECT_EQ(ms_coordinate(j, "x"), "w/2pi|meV");
    Err err;
    EXPECT_EQ(iolfg(j, "@sam-erg-gain", err), -1);
    EXPECT_EQ(doc_line(j, 1), "Simulated 2*100 neutrons up to order 2");
    EXPECT_EQ(doc_line(j, 2).substr(0, 15), "transmission = ");
    EXPECT_NE(doc_line(j, 2).find(", eff. thickness = "), std::string::npos);
    EXPECT_EQ(doc_line(j, 2).substr(doc_line(j, 2).size() - 2), "cm");
  }
  const MsLawFile law = ms_law1();
  const double angles[] = {22.5, 67.5, 112.5, 157.5};
  const double AC_max = std::pow(1.4391844114753427 * 3.0, 2) / kKT;
  for (int d = 1; d <= 4; ++d) {
    const MsSpectrum ideal = ms_spectrum(2, d), single = ms_spectrum(3, d), multi = ms_spectrum(4, d),
                   total = ms_spectrum(5, d);
    EXPECT_EQ(ideal.z, angles[d - 1]);
    ASSERT_EQ(ideal.y.size(), 200u);
    for (int k = 0; k < 200; ++k) {
      const double w = law.w[k], E = 3.27 + w;
      EXPECT_NEAR(ideal.x[k], w, 1e-12);
      // the law does not depend on q: the value of its channel times
      // e^(-beta/2) wherever the momentum transfer lies in the table
      const double alpha =
          (E + 3.27 - 2 * std::sqrt(3.27 * E) * std::cos(angles[d - 1] * M_PI / 180)) / kKT;
      if (std::fabs(alpha - AC_max) > 1e-6) {
        EXPECT_NEAR(ideal.y[k], alpha < AC_max ? law.s(0, w) * std::exp(-w / kKT / 2) : 0,
                    1e-9)
            << d << " " << k;
      }
      EXPECT_NEAR(total.y[k], single.y[k] + multi.y[k], 1e-12 * (1 + total.y[k]));
      EXPECT_NEAR(total.dy[k] * total.dy[k],
                  single.dy[k] * single.dy[k] + multi.dy[k] * multi.dy[k],
                  1e-12 * (1 + total.dy[k] * total.dy[k]));
    }
  }
}

TEST_F(MultipleScatteringRun, TheSameSeedGivesTheSameSpectraAnotherSeedOthers) {
  tiny_run(12345);
  const std::vector<double> first = values(3, 5);
  empty_online_memory();
  tiny_run(12345);
  EXPECT_EQ(values(3, 5), first);
  empty_online_memory();
  tiny_run(54321);
  EXPECT_NE(values(3, 5), first);
}

TEST_F(MultipleScatteringRun, OneCollisionLeavesNoMultipleScattering) {
  tiny_run(12345, 1);
  EXPECT_EQ(doc_line(4, 1), "Simulated 2*100 neutrons up to order 1");
  for (int d = 1; d <= 4; ++d) {
    for (double y : ms_spectrum(4, d).y) ASSERT_EQ(y, 0);
    EXPECT_EQ(ms_spectrum(5, d).y, ms_spectrum(3, d).y);
  }
}

TEST_F(MultipleScatteringRun, SymmetrisedOutputIsTheLawItself) {
  tiny_run(12345, 2, "y\n");
  EXPECT_EQ(ms_coordinate(2, "y"), "S~(2th,w)|meV-1");
  Err err;
  EXPECT_EQ(iolfg(3, "?det-bal-sym", err), 1);
  // exp(beta/2) undoes the factor of the table: S~ of the channel
  const MsLawFile law = ms_law1();
  const MsSpectrum ideal = ms_spectrum(2, 2);
  for (int k = 0; k < 200; k += 10) EXPECT_NEAR(ideal.y[k], law.s(0, law.w[k]), 1e-9);
}

TEST_F(MultipleScatteringRun, RouletteNamesItsCutOffWeight) {
  const int j = ms_make_law(ms_law1());
  output();
  EXPECT_EQ(run({j}, control(12345, 0) + kPerfect + kRod + kSample + kDetectors + kFourNames),
            "&ff");
  EXPECT_NE(doc_line(3, 1).find(" down to weight "), std::string::npos) << doc_line(3, 1);
}

TEST_F(MultipleScatteringRun, AContainerGivesSevenFiles) {
  const int j = ms_make_law(ms_law1());
  output();
  const std::string rod_and_can = "2\n0\n3\ny\ny\nn\n1\n1\n4\n0.5\n0.1\n";
  const std::string can = "3\n0\n0\n3e22\n";
  EXPECT_EQ(run({j, j}, control() + kPerfect + rod_and_can + kSample + can + "1\n" +
                            kDetectors + std::string(14, '\n')),
            "&ff")
      << printed_;
  ASSERT_EQ(memblockinq("nF"), 8);
  EXPECT_EQ(ms_text_of(8, "fil"), "law1a");
  EXPECT_EQ(ms_text_of(8, "tit"), "sim (absrp) test law");
  const MsLawFile law = ms_law1();
  for (int d = 1; d <= 4; ++d) {
    for (double y : ms_spectrum(8, d).y) ASSERT_EQ(y, 0);
    // the ideal laws of sample and container added: twice law1
    const MsSpectrum ideal = ms_spectrum(2, d);
    EXPECT_NEAR(ideal.y[100], 2 * law.s(0, 0), 1e-9);
  }
}

TEST_F(MultipleScatteringRun, RunsThatCannotGoOnEndWithTheirMessage) {
  const int j = ms_make_law(ms_law1());
  output();
  // the beam 10 cm beside the rod
  const std::string beside = "2\n10\n3\ny\nn\nn\n1\n1\n4\n0.5\n";
  EXPECT_EQ(run({j}, control() + kPerfect + beside + kSample + kDetectors),
            "ini neutron / seldom if ever hitting target");
  EXPECT_EQ(memblockinq("nF"), 1);
  const std::string every_beta = "0\n0\n12345\n100\n2\n2\ny\n";
  EXPECT_EQ(run({j}, every_beta + kPerfect + kRod + kSample + kDetectors),
            "beta-equiprobable does not yet work");
  EXPECT_EQ(memblockinq("nF"), 1);
}

// An energy transfer between wMin and the first beta point lies below the
// table: the channel counts as lost instead of stopping the program.
TEST_F(MultipleScatteringRun, ATransferJustBelowTheBetaGridIsLost) {
  tiny_run();
  MsContext& c = ms_context();
  MsSimulation& s = c.sim;
  for (int i = 1; i <= 3; ++i) c.neutpos.Pos[i] = 0;  // the rod's axis
  c.neutpos.Dir[1] = c.neutpos.Dir[3] = 0;
  c.neutpos.Dir[2] = 1;
  const double edge = c.convert.kT * s.BC[1];
  c.current.ErgN = s.EC[1] - edge * (1 + 5e-9);
  ASSERT_GT(s.EC[1] - c.current.ErgN, s.wMin);
  ASSERT_LT((s.EC[1] - c.current.ErgN) / c.convert.kT, s.BC[1]);
  const long long lost = s.nLost[1];
  ms_score_collision(c, 1, 1, 1.0, s.SigSC(1, 1, 1));
  EXPECT_EQ(s.nLost[1], lost + 4);
}

// A new energy between a grid energy where no scattering is allowed (a PM
// row of zeros) and the next one leaves the tables like a momentum transfer
// out of range.
TEST_F(MultipleScatteringRun, NoScatteringAllowedAtTheLowerGridEnergyIsOutOfQ) {
  tiny_run();
  MsContext& c = ms_context();
  MsSimulation& s = c.sim;
  s.Erg0 = (s.EC[1] + s.EC[2]) / 2;  // every neutron starts there
  for (int j = 1; j <= s.nBC; ++j) s.PM(j, 1, 1) = 0;
  Err err;
  ScriptedConsole console;
  ms_main_loop(c, err);
  EXPECT_TRUE(err.ok()) << err.used();
  EXPECT_EQ(s.nOutQ, 200);
  EXPECT_GT(s.WgtOutQ, 0);
  EXPECT_EQ(s.nBelow + s.nAbove, 0);
  EXPECT_GT(s.WgtColl[1], 0);
  EXPECT_EQ(s.WgtColl[2], 0);
}

// Energy transfers forced to the ends of the beta grid carry the neutrons
// out of the energy range: above with a log line whatever the tracing
// level, below without one.
TEST_F(MultipleScatteringRun, LossesAboveAndBelowTheEnergyRangeAreCounted) {
  tiny_run();
  MsContext& c = ms_context();
  MsSimulation& s = c.sim;
  const struct { int start, step; bool above; } cases[] = {{150, s.nBC, true}, {50, 2, false}};
  for (const auto& t : cases) {
    s.Erg0 = s.EC[t.start];
    for (int k = 1; k <= s.nEC; ++k)
      for (int j = 1; j <= s.nBC; ++j) s.PM(j, k, 1) = j >= t.step ? 1 : 0;
    Err err;
    ScriptedConsole console;
    {
      openfile(16, "MScat.prt", "lis", "e", err);
      UnitCloser log_unit(16);
      ms_main_loop(c, err);
    }
    EXPECT_TRUE(err.ok()) << err.used();
    EXPECT_EQ(t.above ? s.nAbove : s.nBelow, 200);
    EXPECT_EQ(t.above ? s.nBelow : s.nAbove, 0);
    size_t lines = 0;
    const std::string text = log();
    for (size_t p = 0; (p = text.find("\nloss E>EC(n): ", p)) != std::string::npos; ++p)
      ++lines;
    EXPECT_EQ(lines, t.above ? 200u : 0u);
  }
}

// Incident energies from a table that lies wholly outside the energy grid
// could never be drawn: the set-up refuses them instead of hanging.
TEST_F(MultipleScatteringRun, AResolutionTableOutsideTheGridIsRefused) {
  const int j = ms_make_law(ms_law1());
  output();
  std::ofstream("res.dat") << "5 1\n6 1\n";
  const std::string backscattering = "1\n300\nres.dat\n";
  EXPECT_EQ(run({j}, control() + backscattering + kRod + kSample),
            "GetInst/ resolution table lies outside the energy grid");
  std::ofstream("res.dat") << "-0.1 1\n0.1 1\n";
  EXPECT_EQ(run({j}, control() + backscattering + kRod + kSample + kDetectors + kFourNames),
            "&ff");
  EXPECT_EQ(ms_context().ergin.nRes, 2);
}

// A number that follows the label in a printed line.
double number_after(const std::string& text, const std::string& label) {
  const size_t p = text.find(label);
  EXPECT_NE(p, std::string::npos) << label;
  return p == std::string::npos ? 0 : std::stod(text.substr(p + label.size()));
}

// The disc of radius R, beam along +y: the path inside to (x, y) and out of
// it along (sin 2th, cos 2th).
struct Disc {
  double R, mu, s, c;
  double attenuation(double x, double y) const {
    const double in = y + std::sqrt(R * R - x * x);
    const double pu = x * s + y * c;
    const double out = -pu + std::sqrt(pu * pu - (x * x + y * y - R * R));
    return std::exp(-mu * (in + out));
  }
};

// A1 of the disc: the mean attenuation over its area, by GSL's adaptive
// quadrature in y inside x.
double disc_absorption(double R, double mu, double two_theta) {
  const Disc disc{R, mu, std::sin(two_theta * M_PI / 180), std::cos(two_theta * M_PI / 180)};
  struct Inner {
    const Disc* disc;
    double x;
  };
  gsl_integration_workspace* wi = gsl_integration_workspace_alloc(200);
  gsl_integration_workspace* wo = gsl_integration_workspace_alloc(200);
  struct Outer {
    const Disc* disc;
    gsl_integration_workspace* wi;
  } outer{&disc, wi};
  gsl_function fo;
  fo.params = &outer;
  fo.function = [](double x, void* p) {
    auto* o = static_cast<Outer*>(p);
    Inner in{o->disc, x};
    gsl_function fi;
    fi.params = &in;
    fi.function = [](double y, void* q) {
      auto* i = static_cast<Inner*>(q);
      return i->disc->attenuation(i->x, y);
    };
    const double h = std::sqrt(std::max(o->disc->R * o->disc->R - x * x, 0.0));
    double v = 0, e = 0;
    gsl_integration_qags(&fi, -h, h, 1e-12, 1e-10, 200, o->wi, &v, &e);
    return v;
  };
  double v = 0, e = 0;
  gsl_integration_qags(&fo, -R, R, 1e-12, 1e-9, 200, wo, &v, &e);
  gsl_integration_workspace_free(wi);
  gsl_integration_workspace_free(wo);
  return v / (M_PI * R * R);
}

// Transmission of the beam uniform across the disc, and its mean square.
void disc_transmission(double R, double mu, double& T, double& T2) {
  const int n = 200000;
  T = T2 = 0;
  for (int i = 0; i < n; ++i) {
    const double x = -R + 2 * R * (i + 0.5) / n;
    const double t = std::exp(-2 * mu * std::sqrt(R * R - x * x));
    T += t / n;
    T2 += t * t / n;
  }
}

// The single-scattering limit: the first collision's direction is the
// beam's, so at zero energy transfer the scored law is the ideal one and
// the ratio of the two is the first-order absorption factor of the disc.
TEST_F(MultipleScatteringRun, SingleScatteringOfASolidRodIsItsAbsorptionFactor) {
  const int j = ms_make_law(ms_law1());
  output();
  const std::string strong = "50\n0\n0\n3e22\n";  // 1.5 per cm bound
  EXPECT_EQ(run({j}, control(4711, 1, 10, 2000, 2) + kPerfect + kRod + strong +
                         kDetectors + kFourNames),
            "&ff")
      << printed_;
  const MsSimulation& s = ms_context().sim;
  const double R = 0.5, mu = s.SigTT(s.iE0, 1, 1), nTot = 20000;
  const std::string text = log();
  EXPECT_NE(text.find(ms_format("(i3,2x,4(g11.6,2x))",
                                {s.iE0, s.EC[s.iE0], s.SigSC(s.iE0, 1, 1), 0.0, mu})),
            std::string::npos);
  // thickness pi R / 2 and half the beam missing, within 3 standard errors
  const double thickness = number_after(printed_, "Target thickness (cm) ");
  const double chord_var = 8 * R * R / 3 - std::pow(M_PI * R / 2, 2);
  EXPECT_NEAR(thickness, M_PI * R / 2, 3 * std::sqrt(chord_var / nTot));
  const double missed = number_after(printed_, " of which missing the sample       ");
  const double all = nTot + missed;
  EXPECT_NEAR(missed / all, 0.5, 3 * std::sqrt(0.25 / all));
  double T = 0, T2 = 0;
  disc_transmission(R, mu, T, T2);
  const double transmission = number_after(printed_, "Transmission          ");
  EXPECT_NEAR(transmission, T, 3 * std::sqrt((T2 - T * T) / nTot) + 1e-5);
  EXPECT_NEAR(number_after(printed_, "   coll. no.  1: <wgt> = "), 1 - transmission, 2e-5);
  for (int d = 1; d <= 4; ++d) {
    const MsSpectrum ideal = ms_spectrum(2, d), single = ms_spectrum(3, d), multi = ms_spectrum(4, d);
    const int k = s.iE0 - 1;  // the channel of zero energy transfer
    ASSERT_NEAR(single.x[k], 0, 1e-12);
    const double ratio = single.y[k] / ideal.y[k];
    const double a1 = disc_absorption(R, mu, ideal.z);
    EXPECT_NEAR(ratio, a1, 3 * single.dy[k] / ideal.y[k] / std::sqrt(10.0)) << ideal.z;
    double A1 = 0, A2 = 0, Tc = 0, area = 0;
    Err err;
    cocacyl(ideal.z, 0, 0, 0, R, R, 1, 0, 1, 0, mu, mu, A1, A2, Tc, 200, 200, area, err);
    EXPECT_NEAR(A1, a1, 0.01 * a1) << err.used();
    for (double y : multi.y) ASSERT_EQ(y, 0);
  }
}
}  // namespace
}  // namespace orv
