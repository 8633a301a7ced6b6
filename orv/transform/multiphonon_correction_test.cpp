/*
 * Runs the multiphonon correction dos() end to end on small synthetic spectra, and mphmatch() on
 * its own with hand-worked pairs. The end-to-end tests build an input with file_of, feed the
 * dialog answers as one string through ScriptedConsole, then check the error text, the printed
 * output or the stored results. Answers are consumed in order, so a prompt added to or removed
 * from dos() shifts those behind it. Accepted answers persist between calls of dos(), which the
 * grouping test relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "transform/density_of_states.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// kT is the temperature in kelvin as stored under "T"; the thermal energy in meV is kTm, computed
// where it is needed.
constexpr double kT = 100.0, kMass = 50.0, kQ = 2.0;
constexpr int kN = 20;

// One spectrum S(q,w) of tiny weight on x = x0, x0 + 0.5, ... meV at
// constant q.
int file_of(int gain, double x0 = 0.0) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", "w", "meV", error);
  olfcnup(j, "y", "S(q,w)", "meV-1", error);
  olfcnup(j, "z1", "q", "A-1", error);
  Values x, y, dy;
  for (int i = 0; i < kN; ++i) {
    x.push_back(x0 + 0.5 * i);
    y.push_back(1e-10 * (1 + 0.1 * i));
    dy.push_back(1e-12 * (1 + i));
  }
  const double z = kQ;
  olfputspe(j, 1, 1, &z, kN, x.data(), y.data(), dy.data(), error);
  rolfp(j, "T", "K", kT, error);
  rolfp(j, "E0", "meV", 10.0, error);
  rolfp(j, "at-mass", "amu", kMass, error);
  iolfp(j, "@sam-erg-gain", gain, error);
  iolfp(j, "?det-bal-sym", 0, error);
  olfclos(j, 0, error);
  // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and cannot
  // stand in a function returning int.
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// The dialog up to the iterations: multiphonon expansion, g-scale, no
// guess, region w1/w2, cut-off 9, orders 3 / 2.
std::string dialog(const char* region) {
  return std::string("0\n1\nn\n0\n0,0\n") + region + "\n0\n9\n1\n3,2\n6\n0.8\n5\n";
}

class Multiphonon : public OnlineMemoryTest {};

TEST_F(Multiphonon, MatchOfTwoEstimates) {
  // Expected lambda is -log10(sum (new-old)^2 / sum new*old): the 10 % case gives 0.05/5.5, about
  // 2.04. Identical inputs would make it infinite, hence the ceiling 99.9. A channel with old = 0
  // is left out of the ratio but still counts in lambda, as 1/4 shows.
  struct Case {
    const char* what;
    Values g_new, g_old;
    double ratio, lambda;
    const char* printed;
  };
  const Case cases[] = {
      {"perfect", {1, 2, 3}, {1, 2, 3}, 1.0, 99.9, ""},
      {"off by 10 %", {1.1, 2.2}, {1, 2}, 1.1,
       -std::log10((0.01 + 0.04) / (1.1 + 4.4)), ""},
      {"old zero where new is not", {1, 2}, {0, 2}, 1.0,
       -std::log10(1.0 / 4.0), ""},
      {"old all zero", {1, 2}, {0, 0}, 0.0, 0.0, " old guess g_1(w) == 0."},
      {"new all zero", {0, 0}, {1, 2}, 0.0, 0.0, " new guess g_1(w) == 0. ?!"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console("");
    const MatchResult r = mphmatch(c.g_new, c.g_old);
    EXPECT_NEAR(r.ratio, c.ratio, 1e-12) << c.what;
    EXPECT_NEAR(r.lambda, c.lambda, 1e-12) << c.what;
    // An empty printed text is found at position 0, so those rows demand nothing of the output.
    EXPECT_NE(console.output().find(c.printed), std::string::npos) << c.what;
  }
}

// Negligible multiphonon terms: the first order is the converted spectrum
// S 3B/A above the extrapolated low-w channel.
TEST_F(Multiphonon, TinySpectrumKeepsItsOnePhononTerm) {
  const int j = file_of(-1);
  ScriptedConsole console(dialog("0.4,1.1") + "n\n");
  Err error;
  dos(1, &j, error);
  const std::string out = console.output();
  ASSERT_TRUE(error.ok()) << error.used() << out;
  for (const char* line : {" iter : 1", "  end of iteration  1",
                           ", ratio = 1.0000", " m-phonon contributions ->"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  // The outputs are expected in the two file numbers directly after the input.
  const int J1 = j + 1, J2 = j + 2;
  Text<24> name, unit;
  olfcnug(J1, "y", name, unit, error);
  EXPECT_EQ(name.used(), "g_1(q,w)");
  olfcnug(J2, "y", name, unit, error);
  EXPECT_EQ(name.used(), "g_2(q,w)");
  bool documented = false;
  for (int iP = 1; iP <= 5; ++iP) {
    Text<80> line;
    // A separate Err per line keeps a failed lookup from spoiling error, which is used again
    // below.
    Err probe;
    olfcomling(J2, iP, line, probe);
    if (probe.ok() &&
        line.used().rfind("2-phn guess/ w = 0.4/1.1-9, (m)<=3", 0) == 0)
      documented = true;
  }
  EXPECT_TRUE(documented);

  Values x(kMaxChannels), g1(kMaxChannels), e(kMaxChannels);
  int n = 0;
  olfgetxyd(J1, 1, n, x.data(), g1.data(), e.data(), error);
  ASSERT_EQ(n, kN);
  // The constant stays single precision: its rounding can exceed the relative tolerance of 1e-9
  // used below.
  const double kTm = 0.0861733f * kT;
  const double A =
      kQ * kQ * 1.97329e6 * 1.97329e6 / (2 * kMass * 9.3148e11 * kTm);
  // Channel 1 has W = 0, so both the expected value and its tolerance would be 0. For i = 1, W =
  // 0.5/8.617 = 0.058 and want is about 5.9e-11.
  for (int i = 1; i < kN - 1; ++i) {  // channels 2 .. n - 1
    const double W = x[i] / kTm;
    const double S = 1e-10 * (1 + 0.1 * i);
    const double want = S * 3 * W * (std::exp(W) - 1) / A;
    EXPECT_NEAR(g1[i], want, 1e-9 * want) << "channel " << i + 1;
  }
}

// A grouping of 0 is refused and not offered next time: RETURN then takes
// the last accepted grouping.
TEST_F(Multiphonon, RefusedGroupingIsNoDefault) {
  const std::string head = "0\n1\nn\n0\n0,0\n0.4,1.1\n0\n9\n";
  const std::string tail = "\n3,2\n6\n0.8\n5\nn\n";
  // The order matters: 2 is accepted, 0 is refused, and the last run sends an empty line, since
  // head ends and tail begins with a newline.
  const std::string answers[] = {head + "2" + tail, head + "0\n",
                                 head + tail};
  const char* const errors[] = {"&ff", "Ruecksprung leider unerwuenscht",
                                "&ff"};
  std::string printed;
  for (int run = 0; run < 3; ++run) {
    const int j = file_of(-1);
    ScriptedConsole console(answers[run]);
    Err error;
    dos(1, &j, error);
    // Overwritten on each run, so the prompt check after the loop sees the last run alone.
    printed = console.output();
    EXPECT_EQ(error.used(), errors[run]) << run << printed;
  }
  EXPECT_NE(printed.find("Grouping for convolution [ 0..4096 ; def=2 ] ?"),
            std::string::npos)
      << printed;
}

TEST_F(Multiphonon, Refusals) {
  struct Case {
    const char* what;
    int gain;
    double x0;
    std::string typed;
    const char* error;
  };
  // Typed answers stop where the refusal is due. For the wide region, x runs from 0 to 9.5, and
  // the upper end 5 lies above its half, 4.75.
  const Case cases[] = {
      {"loss convention", 1, 0.0, "0\n1\nn\n",
       " works only for neutron energy gain convention"},
      {"first channel not at 0", -1, 0.3, dialog("0.4,1.1"),
       " X(1)<>0 in g(w), spectrum 1"},
      {"region too wide", -1, 0.0, dialog("0.4,5"),
       " Extrapolating over more than half the w-range"},
      {"grouping 0", -1, 0.0, "0\n1\nn\n0\n0,0\n0.4,1.1\n0\n9\n0\n",
       "Ruecksprung leider unerwuenscht"},
      {"quit at iterations", -1, 0.0,
       "0\n1\nn\n0\n0,0\n0.4,1.1\n0\n9\n1\n3,2\n6\n0.8\n-1\n",
       "Ruecksprung leider unerwuenscht"},
  };
  for (const Case& c : cases) {
    const int j = file_of(c.gain, c.x0);
    ScriptedConsole console(c.typed);
    Err error;
    dos(1, &j, error);
    EXPECT_EQ(error.used(), c.error) << c.what << console.output();
    empty_online_memory();
  }
}

}  // namespace
}  // namespace orv
