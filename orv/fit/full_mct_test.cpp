#include "fit/full_mct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "fit/models/percus_yevick.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "shell/selection.h"

namespace orv {
namespace {

using Values = std::vector<double>;

struct Quantity {
  const char* name;
  const char* unit;
  double value;
};

// The state of a hard-sphere liquid as z values, diameter 1 A.
std::vector<Quantity> state(double eta) {
  return {{"eta", " ", eta},       {"diam", "A", 1.0},
          {"<v^2>", "(A/psec)^2", 1.0}, {"Omega2_rel", " ", 100.0},
          {"Friction", "psec", 100.0}, {"Omega2_rel_self", " ", 50.0},
          {"Friction_self", "psec", 100.0}};
}

// One spectrum of an S(q) file: its z values and S on the grid.
struct Spectrum {
  std::vector<Quantity> z;
  Values s;
};

// A closed file of S(q) spectra on the grid q, the z coordinates named by
// the first spectrum.
int sq_file(const Values& q, const std::vector<Spectrum>& spectra,
            const char* xname = "q") {
  int j = 0, count = 0;
  Err error;
  olfcreate(j, count, "&noask", "&noask", error);
  olfcnup(j, "x", xname, "A-1", error);
  olfcnup(j, "y", "S(q)", " ", error);
  const std::vector<Quantity>& names = spectra.front().z;
  for (size_t c = 0; c < names.size(); ++c)
    olfcnup(j, zlabel(int(c) + 1), names[c].name, names[c].unit, error);
  const Values dy(q.size(), 0.0);
  for (size_t K = 0; K < spectra.size(); ++K) {
    Values z;
    for (const Quantity& v : spectra[K].z) z.push_back(v.value);
    olfputspe(j, int(K) + 1, int(z.size()), z.data(), int(q.size()), q.data(),
              spectra[K].s.data(), dy.data(), error);
  }
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// The grid (i - 0.5) dq, i = 1 .. n.
Values half_grid(int n, double dq) {
  Values q(n);
  for (int i = 0; i < n; ++i) q[i] = (i + 0.5) * dq;
  return q;
}

Values percus_yevick(const Values& q, double eta) {
  Values s;
  for (double v : q) s.push_back(percyevs(v, eta));
  return s;
}

// Runs "_fmm" on file k with the typed answers.
std::string run_fmm(int k, const std::string& typed, Err& error) {
  ScriptedConsole console(typed);
  FileSelection selection;
  selection.count = 1;
  selection.numbers[0] = k;
  error.clear();
  fullmct(selection.count, selection.numbers.data(), error);
  return console.output();
}

Values spectrum_y(int j, int K, Values* x = nullptr, Values* z = nullptr) {
  Values xs(kMaxChannels), ys(kMaxChannels), zs(kMaxZ);
  int n = 0, nz = 0;
  Err error;
  olfgetxy(j, K, n, xs.data(), ys.data(), error);
  olfgetz(j, K, nz, zs.data(), error);
  EXPECT_TRUE(error.ok()) << error.used();
  xs.resize(n);
  ys.resize(n);
  zs.resize(nz);
  if (x != nullptr) *x = xs;
  if (z != nullptr) *z = zs;
  return ys;
}

class FullMct : public OnlineMemoryTest {};

TEST_F(FullMct, NonErgodicityParameterOfHardSpheres) {
  // 100 wave numbers with dq d = 0.4: the transition lies near eta = 0.516.
  const Values q = half_grid(100, 0.4);
  const int k = sq_file(q, {{state(0.50), percus_yevick(q, 0.50)},
                            {state(0.54), percus_yevick(q, 0.54)}});
  Err error;
  const std::string out = run_fmm(k, "1\n5\n1e-8\n2000\n", error);
  ASSERT_TRUE(error.ok()) << error.used() << out;
  const int jout = k + 1;
  const Values liquid = spectrum_y(jout, 1), glass = spectrum_y(jout, 2);
  ASSERT_EQ(liquid.size(), 100u);
  EXPECT_LT(*std::max_element(liquid.begin(), liquid.end()), 1e-6);
  for (double f : glass) {
    EXPECT_GT(f, 0);
    EXPECT_LT(f, 1);
  }
  // The peak of S near q d = 7 carries the largest f.
  EXPECT_GT(glass[17], 0.8);
  Text<40> name, unit;
  olfcnug(jout, "y", name, unit, error);
  EXPECT_EQ(name.used(), "f(q)");
  EXPECT_NE(out.find(" found eta = 0.54"), std::string::npos);
  EXPECT_NE(out.find(" now calculate f(q)"), std::string::npos);
}

TEST_F(FullMct, TransitionOfHardSpheresOnTheStandardGrid) {
  // On 100 wave numbers with dq d = 0.4 the published transition of
  // Percus-Yevick hard spheres lies at eta = 0.5159: f vanishes at 0.515 and
  // jumps to a plateau near 0.85 at the peak of S at 0.517.
  const Values q = half_grid(100, 0.4);
  const int k = sq_file(q, {{state(0.515), percus_yevick(q, 0.515)},
                            {state(0.517), percus_yevick(q, 0.517)}});
  Err error;
  run_fmm(k, "1\n5\n1e-8\n20000\n", error);
  ASSERT_TRUE(error.ok()) << error.used();
  const Values liquid = spectrum_y(k + 1, 1), glass = spectrum_y(k + 1, 2);
  EXPECT_LT(*std::max_element(liquid.begin(), liquid.end()), 1e-6);
  EXPECT_GT(glass[17], 0.8);
  EXPECT_LT(glass[17], 0.95);
}

TEST_F(FullMct, RefusedInputs) {
  const Values fine = half_grid(3, 0.1);
  const Values shifted = {0.1, 0.2, 0.3};
  const Values s = {1.2, 0.9, 1.1};
  auto without = [](const char* name) {
    std::vector<Quantity> z;
    for (const Quantity& v : state(0.3))
      if (std::string(v.name) != name) z.push_back(v);
    return z;
  };
  std::vector<Quantity> both = state(0.3);
  both.push_back({"q0", "A-1", 7.0});
  struct Case {
    const char* what;
    int file;
    const char* message;  // the error text begins with it
  };
  const Case cases[] = {
      {"x is Q", sq_file(fine, {{state(0.3), s}}, "Q"),
       " x-coordinate not q but Q"},
      {"diam and q0", sq_file(fine, {{both, s}}), "found both diam and q0"},
      {"neither", sq_file(fine, {{without("diam"), s}}), "&pnf"},
      {"grid from the step", sq_file(shifted, {{state(0.3), s}}),
       "S(q): grid must start at 0.5 stepwidth"},
      {"eta missing", sq_file(fine, {{without("eta"), s}}), "&pnf"},
      {"S <= 0", sq_file(fine, {{state(0.3), {1, 0, 1}}}), "S(q) <= 0"},
      {"one round only", sq_file(fine, {{state(0.3), s}}), " did not converge"},
  };
  for (const Case& c : cases) {
    Err error;
    const std::string typed =
        std::string("1\n5\n1e-8\n") +
        (std::string(c.what) == "one round only" ? "1\n" : "100\n");
    run_fmm(c.file, typed, error);
    EXPECT_EQ(error.used().rfind(c.message, 0), 0u)
        << c.what << ": " << error.used();
  }
  // The grid from half the step passes.
  Err error;
  run_fmm(sq_file(fine, {{state(0.3), s}}), "1\n5\n1e-8\n100\n", error);
  EXPECT_TRUE(error.ok()) << error.used();
}

TEST_F(FullMct, NoRoundsEndSilently) {
  const Values q = half_grid(3, 0.1);
  const int k = sq_file(q, {{state(0.3), {1.2, 0.9, 1.1}}});
  const int files = memblockinq("nF");
  Err error;
  run_fmm(k, "1\n5\n1e-8\n0\n", error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(memblockinq("nF"), files);
}

// Without structure (S = 1) the kernels vanish: every correlator is the
// damped oscillator of Omega^2 = v^2 Omega2_rel q^2, gamma = v^2 Friction q^2
// (density, w2 = g = 100) or Omega2_rel_self, Friction_self (tagged, w2 =
// 50, g = 100).
double oscillator(double q, double t, double w2 = 100, double g = 100) {
  w2 *= q * q;
  g *= q * q;
  const std::complex<double> root = std::sqrt(std::complex<double>(g * g - 4 * w2));
  const std::complex<double> r1 = (-g + root) / 2.0, r2 = (-g - root) / 2.0;
  return ((r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1)).real();
}

TEST_F(FullMct, CorrelatorsWithoutStructureAreOscillators) {
  const Values q = half_grid(4, 0.1);
  const int k = sq_file(q, {{state(0.3), Values(4, 1.0)}});
  Err error;
  const std::string out = run_fmm(k, "1\n1\n1e-12\n10\n16\n0.01\n", error);
  ASSERT_TRUE(error.ok()) << error.used() << out;
  const int jout = k + 1;
  for (int iq = 0; iq < 4; ++iq) {
    Values t, z;
    const Values phi = spectrum_y(jout, iq + 1, &t, &z);
    ASSERT_EQ(phi.size(), size_t(2 * 16 * 10 + 4 * 16 + 1));
    ASSERT_EQ(z.size(), 8u);
    EXPECT_DOUBLE_EQ(z[7], q[iq]);
    for (size_t i = 0; i < t.size(); i += 7)
      EXPECT_NEAR(phi[i], oscillator(q[iq], t[i]), 1e-2) << iq << " " << t[i];
  }
  Text<40> name, unit;
  olfcnug(jout, "z8", name, unit, error);
  EXPECT_EQ(name.used() + " " + unit.used(), "q A-1");
  olfcnug(jout, "x", name, unit, error);
  EXPECT_EQ(name.used() + " " + unit.used(), "t psec");
  EXPECT_NE(out.find(" longest time will be "), std::string::npos);
  EXPECT_NE(out.find(" end of iterations"), std::string::npos);

  // The tagged correlators of choice 2.
  run_fmm(k, "2\n1\n1e-12\n10\n16\n0.01\n", error);
  ASSERT_TRUE(error.ok()) << error.used();
  for (int iq = 0; iq < 4; ++iq) {
    Values t;
    const Values phi = spectrum_y(k + 2, iq + 1, &t);
    for (size_t i = 0; i < t.size(); i += 7)
      EXPECT_NEAR(phi[i], oscillator(q[iq], t[i], 50, 100), 1e-2)
          << iq << " " << t[i];
  }
}

TEST_F(FullMct, SusceptibilityWithoutStructure) {
  const Values q = half_grid(2, 0.1);
  const int k = sq_file(q, {{state(0.3), Values(2, 1.0)}});
  Err error;
  const std::string out =
      run_fmm(k, "1\n3\n1e-12\n12\n64\n0.01\n0.1\n40\n", error);
  ASSERT_TRUE(error.ok()) << error.used() << out;
  for (int iq = 0; iq < 2; ++iq) {
    Values w;
    const Values chi = spectrum_y(k + 1, iq + 1, &w);
    ASSERT_EQ(chi.size(), 40u);
    const double w2 = 100 * q[iq] * q[iq], g = w2;
    for (size_t i = 0; i < w.size(); ++i) {
      const double v = w[i];
      const double ref = v * g * w2 / ((w2 - v * v) * (w2 - v * v) + g * g * v * v);
      EXPECT_NEAR(chi[i], ref, 1e-2 * std::max(1.0, ref)) << iq << " " << v;
    }
  }
  // S~ (output 4): 2 Re P(iw) / 2pi on both sides of 0, 2n + 1 points for
  // n = (np - 1) / 2 frequencies.
  run_fmm(k, "1\n4\n1e-12\n12\n64\n0.01\n0.1\n41\n", error);
  ASSERT_TRUE(error.ok()) << error.used();
  Values w;
  const Values s = spectrum_y(k + 2, 1, &w);
  ASSERT_EQ(s.size(), 41u);
  EXPECT_EQ(w[20], 0);
  const double w2 = 100 * q[0] * q[0], g = w2, twopi = 2 * std::acos(-1.0);
  for (int i = 1; i <= 20; ++i) {
    const double v = w[20 + i];
    EXPECT_EQ(w[20 - i], -v);
    EXPECT_EQ(s[20 - i], s[20 + i]);
    const double ref =
        2 * g * w2 / ((w2 - v * v) * (w2 - v * v) + g * g * v * v) / twopi;
    EXPECT_NEAR(s[20 + i], ref, 1e-2 * std::max(1.0, ref)) << v;
  }
  EXPECT_EQ(s[20], std::max(0.0, (s[19] + s[21]) / 2));
}

TEST_F(FullMct, GlassCorrelatorsEndOnTheNonErgodicityParameter) {
  // The same coarse grid of hard spheres deep in the glass: the long-time
  // limit of Phi(q, t) is the fixed point of the f(q) iteration. The first
  // step keeps gamma h below 2 up to the largest q, as the explicit start
  // needs.
  const Values q = half_grid(25, 1.6);
  const int k = sq_file(q, {{state(0.6), percus_yevick(q, 0.6)}});
  Err error;
  run_fmm(k, "1\n5\n1e-12\n1000\n", error);
  ASSERT_TRUE(error.ok()) << error.used();
  const Values f = spectrum_y(k + 1, 1);
  run_fmm(k, "1\n1\n1e-12\n30\n16\n1e-6\n", error);
  ASSERT_TRUE(error.ok()) << error.used();
  for (int iq = 0; iq < 25; ++iq) {
    const Values phi = spectrum_y(k + 2, iq + 1);
    EXPECT_NEAR(phi.back(), f[iq], 1e-3) << iq;
  }
  EXPECT_GT(f[4], 0.5);
}

// Blocks and time steps that were refused are not offered next time:
// RETURN then takes the last accepted ones.
TEST_F(FullMct, RefusedAnswersAreNoDefaults) {
  const int k = sq_file(half_grid(2, 0.1), {{state(0.3), Values(2, 1.0)}});
  const char* const accepted = "1\n1\n1e-12\n10\n16\n0.01\n";
  const char* const defaults = "1\n1\n1e-12\n\n\n\n";
  struct Case {
    const char* refused;
    const char* error;
  };
  const Case cases[] = {
      {"1\n1\n1e-12\n1000\n4\n", "MCT/ too much internal storage required"},
      {"1\n1\n1e-12\n10\n16\n-1\n", "initial time step must be positive"},
  };
  for (const Case& c : cases) {
    Err error;
    run_fmm(k, accepted, error);
    ASSERT_TRUE(error.ok()) << error.used();
    run_fmm(k, c.refused, error);
    EXPECT_EQ(error.used(), c.error);
    const std::string out = run_fmm(k, defaults, error);
    EXPECT_TRUE(error.ok()) << c.refused << ": " << error.used();
    for (const char* offered : {"# decimations [10] ?", "1/2 blocksize [16] ?",
                                "initial time step (psec) [1e-2] ?"})
      EXPECT_NE(out.find(offered), std::string::npos)
          << c.refused << "\n" << out;
  }
}

TEST_F(FullMct, BlockLimits) {
  const Values q = half_grid(2, 0.1);
  const int k = sq_file(q, {{state(0.3), Values(2, 1.0)}});
  Err error;
  run_fmm(k, "1\n1\n1e-12\n1000\n4\n", error);
  EXPECT_EQ(error.used(), "MCT/ too much internal storage required");
}

}  // namespace
}  // namespace orv
