#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "transform/density_of_states.h"

namespace orv {
namespace {

using Values = std::vector<double>;

constexpr double kT = 100.0, kMass = 50.0, kE0 = 3.0, kStep = 0.5;
constexpr double kDegree = 0.017453292519943295;
constexpr double kBoltzmannMeV = 0.0861771796027442;
const double kAngles[] = {20, 40, 60, 80, 100, 120};

double y_of(int K, int i) {
  const double x = kStep * i;
  return (1 + 0.1 * K) * std::exp(-std::pow((x - 8) / 4, 2)) + 0.01 * K;
}
double dy_of(int K, int i) { return 0.001 * (1 + i) * K; }

struct Shape {
  int nK = 5;
  int n = 40;
  const char* y_name = "S(2th,w)";
  const char* x_name = "w";
  const char* x_unit = "meV";
};

// nK spectra S(2th,w) at the angles 20, 40, ... degrees on x = 0, 0.5, ...
// meV, with T, E0 and the atomic mass.
int file_of(const Shape& shape) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", shape.x_name, shape.x_unit, error);
  olfcnup(j, "y", shape.y_name, " ", error);
  olfcnup(j, "z1", "2th", "deg", error);
  for (int K = 1; K <= shape.nK; ++K) {
    Values x, y, dy;
    for (int i = 0; i < shape.n; ++i) {
      x.push_back(kStep * i);
      y.push_back(y_of(K, i));
      dy.push_back(dy_of(K, i));
    }
    const double z = kAngles[K - 1];
    olfputspe(j, K, 1, &z, shape.n, x.data(), y.data(), dy.data(), error);
  }
  rolfp(j, "T", "K", kT, error);
  rolfp(j, "E0", "meV", kE0, error);
  rolfp(j, "at-mass", "amu", kMass, error);
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// The settings: 3 terms, iteration of DWF, itmax, switch, D 0.05, lowch 5.
std::string settings(int itmax, int switch_it, int dwf = 1) {
  return "3\n" + std::to_string(dwf) + "\n" + std::to_string(itmax) + "\n" +
         std::to_string(switch_it) + "\n0.05\n5\n";
}

struct Spectrum {
  int n = 0;
  Values x, y, dy;
  double z = 0;
};
Spectrum spectrum(int j, int K = 1) {
  Spectrum s;
  s.x.assign(kMaxChannels, 0);
  s.y.assign(kMaxChannels, 0);
  s.dy.assign(kMaxChannels, 0);
  Err error;
  olfgetxyd(j, K, s.n, s.x.data(), s.y.data(), s.dy.data(), error);
  olfget1z(j, K, 1, s.z, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return s;
}

std::string y_name(int j) {
  Text<40> name;
  Text<24> unit;
  Err error;
  olfcnug(j, "y", name, unit, error);
  return name.used();
}

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++count;
  return count;
}

// "_muc" on file j with the typed answers; what it printed.
std::string run(int j, const std::string& typed, Err& error) {
  ScriptedConsole console(typed);
  muphdos(1, &j, error);
  return console.output();
}

class MultiphononScheme : public OnlineMemoryTest {};

// The summed spectrum against the trapezoidal rule of y sin(th/2) over the
// half angles, written out per interval; its errors through the weight of
// each spectrum. Spectrum 0 and a range of one spectrum are asked again.
TEST_F(MultiphononScheme, SinThetaSumOverTheAngularRange) {
  const int j = file_of(Shape{});
  Err error;
  const std::string out = run(j, settings(0, 0) + "0\n2\n2\n4\nn\n", error);
  ASSERT_TRUE(error.ok()) << error.used() << out;
  EXPECT_EQ(occurrences(out, "number min of spectrum for int"), 2) << out;
  EXPECT_EQ(occurrences(out, "number max of spectrum for int"), 2) << out;
  for (const char* line : {"nZ = 1\n", "nK = 5\n", "outer: 40 80\n",
                           "Saved sin theta summed spectrum, 1\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  EXPECT_NE(out.find("jin neu = " + std::to_string(j + 1)), std::string::npos);
  EXPECT_EQ(out.find("Iteration number"), std::string::npos);

  const Spectrum s = spectrum(j + 1);
  ASSERT_EQ(s.n, 40);
  EXPECT_EQ(s.z, 60);  // the middle spectrum of 2..4
  for (int i = 0; i < s.n; ++i) {
    double sum = 0, var = 0;
    for (int K = 2; K < 4; ++K) {  // intervals [phi_K, phi_K+1]
      const double p0 = kAngles[K - 1] / 2, p1 = kAngles[K] / 2;
      const double f0 = y_of(K, i) * std::sin(p0 * kDegree);
      const double f1 = y_of(K + 1, i) * std::sin(p1 * kDegree);
      sum += (f0 + f1) / 2 * (p1 - p0);
    }
    for (int K = 2; K <= 4; ++K) {
      const double lo = K > 2 ? kAngles[K - 2] : kAngles[K - 1];
      const double hi = K < 4 ? kAngles[K] : kAngles[K - 1];
      const double c = std::sin(kAngles[K - 1] / 2 * kDegree) * (hi - lo) / 4;
      var += std::pow(c * dy_of(K, i), 2);
    }
    EXPECT_NEAR(s.y[i], sum, 1e-12 * sum) << "channel " << i + 1;
    EXPECT_NEAR(s.dy[i], std::sqrt(var), 1e-12 * std::sqrt(var));
  }
  // "no" to "Continue at 1" leaves the other outputs empty.
  int n2 = 0;
  olfgetn(j + 2, 1, n2, error);
  EXPECT_EQ(n2, 0);
}

// One iteration with itmax 0: the orders J(5) .. J(8), then the three
// outputs against the formulas written out from the summed spectrum.
TEST_F(MultiphononScheme, OneIterationAndTheThreeOutputs) {
  const int j = file_of(Shape{});
  Err error;
  const std::string out = run(j, settings(0, 0) + "1\n5\ny\ny\n", error);
  ASSERT_TRUE(error.ok()) << error.used() << out;
  EXPECT_EQ(occurrences(out, "Iteration number: "), 1) << out;
  EXPECT_NE(out.find("Iteration number: 1\n"), std::string::npos);
  EXPECT_NE(out.find("Settings:  nPHO 3 iVIT: 0\n"), std::string::npos);
  for (int L = 5; L <= 8; ++L)
    EXPECT_NE(out.find("Saved multiplot 1, " + std::to_string(L) + "\n"),
              std::string::npos)
        << L << out;
  EXPECT_EQ(out.find("Saved multiplot 1, 9"), std::string::npos);
  for (const char* line :
       {"da und nicht da\n", "in it\n", "Test\n", "rQUAV: ", "rgnorm: ",
        "rQUAV (EQUI): ", "EN = ", "bin hier an Partest 10\n",
        "saved TOF distribution\nsaved Input distribution\n"
        "saved density of state calculated\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;

  const int J1 = j + 1;
  const Spectrum sum = spectrum(J1);
  const Spectrum tof = spectrum(j + 2), input = spectrum(j + 3),
                 dos = spectrum(j + 4);
  EXPECT_EQ(y_name(j + 2), "ESYEQ");
  EXPECT_EQ(y_name(j + 3), "YEQF");
  EXPECT_EQ(y_name(j + 4), "YM1");
  Text<64> title;
  tolfg(j + 4, "tit", title, error);
  EXPECT_EQ(title.used(), "multiphonon DOS input Z1(N)");
  ASSERT_EQ(tof.n, 40);
  ASSERT_EQ(dos.n, 40);
  EXPECT_EQ(dos.z, sum.z);
  const double kTm = kT * kBoltzmannMeV;
  // Angles 20 .. 100 degrees: the range of the sum.
  const double cmin = std::cos(20 * kDegree), cmax = std::cos(100 * kDegree);
  const double cmean = std::cos(60 * kDegree) * std::cos(40 * kDegree);
  double area = 0;
  for (int i = 0; i < 40; ++i) {
    const double x = sum.x[i], Ef = kE0 + x, v = Ef / kE0;
    const double want_tof = v * v * sum.y[i];
    EXPECT_NEAR(tof.y[i], want_tof, 1e-12 * want_tof);
    EXPECT_EQ(tof.dy[i], 0);
    // Q^2 at the mean angle times the angular width, and the detailed
    // balance x (e^(x/kT) - 1).
    const double en =
        (kE0 + Ef - 2 * std::sqrt(kE0 * Ef) * cmean) * (cmin - cmax);
    const double want_in =
        want_tof * x * std::expm1(x / kTm) * kE0 / (en * Ef * Ef);
    EXPECT_NEAR(input.y[i], want_in, 1e-9 * std::fabs(want_in) + 1e-300);
    EXPECT_GE(dos.y[i], 0);
    if (i >= 1) area += dos.y[i] * kStep;
  }
  EXPECT_NEAR(area, 1, 1e-12);

  // The orders on 2n points on the continued energy grid; Z of unit area
  // over the n channels, the orders of unit area together.
  const Spectrum Z = spectrum(j + 5);
  ASSERT_EQ(Z.n, 80);
  EXPECT_DOUBLE_EQ(Z.x[79], 79 * kStep);
  double zarea = 0, orders = 0;
  for (int i = 0; i < 40; ++i) zarea += Z.y[i] * kStep;
  for (int L = 6; L <= 8; ++L) {
    const Spectrum o = spectrum(j + L);
    ASSERT_EQ(o.n, 80);
    for (int i = 0; i < 80; ++i) orders += o.y[i] * kStep;
  }
  EXPECT_NEAR(zarea, 1, 1e-12);
  EXPECT_NEAR(orders, 1, 1e-12);
}

// After a switch at iteration 3 of 4 the next use offers 0, and with the
// iteration of DWF the last estimate D' = m/M sum Z coth(x/2kT)/x dx, from
// the density of states of the last iteration.
TEST_F(MultiphononScheme, SwitchAndDebyeWallerFactorBecomeTheNextDefaults) {
  const int j = file_of(Shape{});
  Err first;
  const std::string log = run(j, settings(4, 3) + "1\n5\ny\ny\n", first);
  ASSERT_TRUE(first.ok()) << first.used() << log;
  EXPECT_EQ(occurrences(log, "Iteration number: "), 4);
  const Spectrum Z = spectrum(j + 5);
  const double kTm = kT * kBoltzmannMeV;
  double D = 0;
  for (int i = 1; i < 40; ++i)
    D += Z.y[i] / std::tanh(Z.x[i] / (2 * kTm)) / Z.x[i] * kStep;
  D *= static_cast<double>(1.0087f) / kMass;

  // The next use, on a file it refuses once the settings are asked.
  Err error;
  const std::string out =
      run(file_of({5, 40, "counts", "w"}), "\n\n\n\n\n\n", error);
  EXPECT_NE(out.find("change from Dif to Quot: [0] ?"), std::string::npos)
      << out;
  const std::string prompt = "Debye Waller factor (first guess): [";
  const size_t at = out.find(prompt);
  ASSERT_NE(at, std::string::npos) << out;
  const double shown = std::atof(out.c_str() + at + prompt.size());
  EXPECT_NEAR(shown, D, 1e-4 * D) << out;
  EXPECT_NE(D, static_cast<double>(0.05f));
}

// Two files in one command: each is treated with the answered settings, so
// two equal files give equal results, although the first one's iteration
// set the switch to 0 and replaced D; its values are the next defaults.
// "no" to "Continue at 1" ends the command before the second file.
TEST_F(MultiphononScheme, SeveralFilesInOneCommand) {
  const int j1 = file_of(Shape{});
  const int j2 = file_of(Shape{});
  const int files[] = {j1, j2};
  const std::string range = "1\n5\ny\ny\n";
  Err error;
  std::string out;
  {
    ScriptedConsole console(settings(4, 3) + range + range);
    muphdos(2, files, error);
    out = console.output();
  }
  ASSERT_TRUE(error.ok()) << error.used() << out;
  EXPECT_EQ(occurrences(out, "Iteration number: "), 8) << out;
  EXPECT_EQ(occurrences(out, "Settings:  nPHO 3 iVIT: 3\n"), 2) << out;
  // Outputs J(1) .. J(8) of each file, the second file's after the first's.
  const int first = j2 + 1, second = first + 8;
  for (int L : {1, 4, 5, 6}) {
    const Spectrum a = spectrum(first + L - 1), b = spectrum(second + L - 1);
    ASSERT_EQ(a.n, b.n) << "J(" << L << ")";
    for (int i = 0; i < a.n; ++i)
      EXPECT_NEAR(b.y[i], a.y[i], 1e-12 * std::fabs(a.y[i]))
          << "J(" << L << ") channel " << i + 1;
  }
  Err next;
  const std::string defaults =
      run(file_of({5, 40, "counts", "w"}), "\n\n\n\n\n\n", next);
  EXPECT_NE(defaults.find("change from Dif to Quot: [0] ?"), std::string::npos)
      << defaults;
  EXPECT_EQ(defaults.find("(first guess): [5e-2]"), std::string::npos)
      << defaults;

  empty_online_memory();
  const int k1 = file_of(Shape{});
  const int k2 = file_of(Shape{});
  const int both[] = {k1, k2};
  Err stopped;
  ScriptedConsole console(settings(0, 0) + "1\n5\nn\n");
  muphdos(2, both, stopped);
  EXPECT_TRUE(stopped.ok()) << stopped.used();
  EXPECT_EQ(occurrences(console.output(), "number min of spectrum for int"), 1)
      << console.output();
  EXPECT_EQ(memblockinq("nF"), k2 + 8);  // the first file's outputs only
}

// The scheme's last steps for the test file summed over 20 .. 100 degrees
// with 3 terms, D = 0.05 kept fixed and lowch 5, written out from the
// formulas: the kinematic and thermal factors on the continued grid, the
// measured density of states, the orders as pair sums, the Debye-Waller
// integrals as incomplete gamma functions in closed form.
constexpr int kTerms = 3, kLowch = 5;
constexpr double kFixedD = 0.05;

struct LastSteps {
  Values orders[kTerms + 1];  // [k](i): order k over its common area
  Values Z;                   // the corrected Z over its area, 1..2n
  Values dos;                 // the final density of states, 1..n
};

// Gamma(k + 1, u) = k! e^-u sum over j <= k of u^j / j!.
double upper_gamma(int k, double u) {
  double term = 1, sum = 1, factorial = 1;
  for (int j = 1; j <= k; ++j) {
    term *= u / j;
    sum += term;
    factorial *= j;
  }
  return factorial * std::exp(-u) * sum;
}

// Zs: the density of states the last iteration started from (J(5)), 2n
// points; y: the summed spectrum.
LastSteps last_steps(const Values& y, const Values& Zs, bool additive) {
  const int n = 40, N = 80;
  const double kTm = kT * kBoltzmannMeV, dx = kStep;
  const double cmin = std::cos(20 * kDegree), cmax = std::cos(100 * kDegree);
  const double cmean = std::cos(60 * kDegree) * std::cos(40 * kDegree);
  const double mass_ratio = static_cast<double>(1.0087f) / kMass;
  Values x(N + 1), h(N + 1), sh(N + 1), EF(N + 1), Qb(N + 1), Qc(N + 1);
  Values G0(N + 1, 0.0), tofd(N + 1, 0.0);
  std::vector<Values> Qtab(kTerms + 1, Values(N + 1));
  for (int i = 1; i <= N; ++i) {
    x[i] = (i - 1) * kStep;
    h[i] = std::exp(x[i] / (2 * kTm));
    sh[i] = 2 * x[i] * std::sinh(x[i] / (2 * kTm));
    EF[i] = kE0 + x[i];
    Qb[i] = kE0 + EF[i] - 2 * std::sqrt(kE0 * EF[i]) * cmax;
    Qc[i] = kE0 + EF[i] - 2 * std::sqrt(kE0 * EF[i]) * cmin;
    for (int k = 1; k <= kTerms; ++k)
      Qtab[k][i] =
          (std::pow(Qb[i], k + 1) - std::pow(Qc[i], k + 1)) / (2 * (k + 1));
  }
  for (int i = 1; i <= n; ++i) {
    const double v = EF[i] / kE0;
    tofd[i] = v * v * y[i - 1];
    if (i > kLowch) G0[i] = std::sqrt(v) * y[i - 1] * sh[i] * h[i] / Qtab[1][i];
  }
  double c2 = 0;
  for (int i = kLowch + 1; i <= kLowch + 3; ++i) c2 += G0[i] / (x[i] * x[i]) / 3;
  for (int i = 1; i <= kLowch; ++i) G0[i] = c2 * x[i] * x[i];

  // The orders of Z / (2 x sinh(x/2kT)) on the symmetric grid.
  Values T1(N + 1, 0.0), P(N + 1);
  for (int i = 2; i <= n; ++i) T1[i] = Zs[i - 1] / sh[i];
  for (int b = 1; b <= N; ++b) P[b] = b <= n ? T1[n + 1 - b] : T1[b - n];
  std::vector<Values> conv(kTerms + 1, Values(N + 1, 0.0));
  Values R(N + 1, 0.0), next(N + 1, 0.0);
  conv[1] = T1;
  double fact = 1;
  for (int k = 1; k < kTerms; ++k) {
    fact /= k + 1;
    for (int i = 1; i <= N; ++i) {
      double sum = 0;
      for (int b = 1; b <= N; ++b) {
        const int c = k == 1 ? i + N - b : n + i - b;
        if (c > N) continue;
        if (k == 1) {
          if (c >= 1) sum += P[b] * P[c];
        } else {
          sum += P[b] * (c >= 1 ? R[c] : R[1 - c]);
        }
      }
      next[i] = dx * sum;
    }
    R = next;
    for (int i = 1; i <= N; ++i) conv[k + 1][i] = R[i] * fact;
  }

  LastSteps out;
  std::vector<Values> with_dw(kTerms + 1, Values(N + 1, 0.0));
  Values M(N + 1), Msum(N + 1);
  double area = 0;
  for (int i = 1; i <= N; ++i) {
    double dw = 0, plain = 0;
    for (int k = 1; k <= kTerms; ++k) {
      const double I = upper_gamma(k, kFixedD * Qc[i]) -
                       upper_gamma(k, kFixedD * Qb[i]);
      const double Pk = std::pow(mass_ratio, k);
      with_dw[k][i] =
          I * Pk * conv[k][i] / (h[i] * 2 * std::pow(kFixedD, k + 1));
      area += with_dw[k][i] * dx;
      dw += with_dw[k][i];
      plain += Pk * Qtab[k][i] * conv[k][i];
    }
    M[i] = dw / (Qtab[1][i] * mass_ratio) * sh[i] * h[i];
    Msum[i] = plain / (Qtab[1][i] * mass_ratio) * sh[i];
  }
  for (int k = 1; k <= kTerms; ++k) {
    out.orders[k].assign(N, 0.0);
    for (int i = 1; i <= N; ++i) out.orders[k][i - 1] = with_dw[k][i] / area;
  }
  // The correction by the measured over the calculated spectrum.
  double Msum_all = 0, G0_all = 0, rat_all = 0;
  Values rat(N + 1);
  for (int i = 1; i <= n; ++i) {
    rat[i] = M[i] != 0 ? G0[i] / M[i] : 1;
    Msum_all += M[i];
    G0_all += G0[i];
    rat_all += rat[i];
  }
  const double rgnorm = Msum_all / G0_all;
  Values Z(N + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    const double r = rat[i] * rgnorm;
    Z[i] = additive ? Zs[i - 1] + (r - 1) * Msum[i] : Zs[i - 1] * r;
    if (G0[i] == 0) Z[i] = 0;
  }
  const double edge = Z[n - 20];
  for (int i = n - 20; i <= n; ++i) Z[i] = 0.0025 * edge * (n - i) * (n - i);
  double zarea = 0;
  for (int i = 1; i <= n; ++i) zarea += Z[i] * dx;
  out.Z.assign(N, 0.0);
  for (int i = 1; i <= N; ++i) out.Z[i - 1] = Z[i] / zarea;
  // The one-phonon part: the spectrum over the mean ratio less the
  // multiphonon terms, of unit area over channels 2 .. n.
  const double q = rat_all / n;
  Values Z1(n + 1, 0.0);
  double m = 0;
  for (int j = 1; j <= n; ++j) {
    const double EN =
        (kE0 + EF[j] - 2 * std::sqrt(kE0 * EF[j]) * cmean) * (cmin - cmax);
    const double U = tofd[j] * sh[j] * h[j] * kE0 / (EN * EF[j] * EF[j]);
    Z1[j] = std::max(U / q - (M[j] - Z[j]), 0.0);
    if (j >= 2) m += dx * Z1[j];
  }
  out.dos.assign(n, 0.0);
  for (int j = 1; j <= n; ++j) out.dos[j - 1] = Z1[j] / m;
  return out;
}

double largest(const Values& v) {
  double big = 0;
  for (double e : v) big = std::max(big, std::fabs(e));
  return big;
}

// The multiplicative correction up to the switch iteration, the additive
// one after it. Each run's orders and final density of states against the
// last steps written out from its J(5); the runs of 1, 2, 3 iterations
// continue into the next: its J(5) is the corrected Z of the one before.
TEST_F(MultiphononScheme, SwitchFromMultiplicativeToAdditiveCorrection) {
  struct Case {
    int itmax, switch_it;
    bool additive;  // the correction of the last iteration
  };
  const Case cases[] = {
      {1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 3, true}, {1, 0, true}};
  LastSteps before;
  int before_itmax = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE("itmax " + std::to_string(c.itmax) + " switch " +
                 std::to_string(c.switch_it));
    empty_online_memory();
    const int j = file_of(Shape{});
    Err error;
    const std::string out =
        run(j, settings(c.itmax, c.switch_it, 0) + "1\n5\ny\ny\n", error);
    ASSERT_TRUE(error.ok()) << error.used() << out;
    const Spectrum sum = spectrum(j + 1), Zs = spectrum(j + 5);
    const Spectrum dos = spectrum(j + 4);
    ASSERT_EQ(Zs.n, 80);
    ASSERT_EQ(dos.n, 40);
    if (before_itmax == c.itmax - 1) {
      const double scale = largest(before.Z);
      for (int i = 0; i < 80; ++i)
        EXPECT_NEAR(Zs.y[i], before.Z[i], 1e-9 * scale) << "J(5) " << i + 1;
    }
    const LastSteps want = last_steps(sum.y, Zs.y, c.additive);
    for (int k = 1; k <= kTerms; ++k) {
      const Spectrum order = spectrum(j + 5 + k);
      const double scale = largest(want.orders[k]);
      for (int i = 0; i < 80; ++i)
        EXPECT_NEAR(order.y[i], want.orders[k][i], 1e-9 * scale)
            << "order " << k << " point " << i + 1;
    }
    const double scale = largest(want.dos);
    for (int i = 0; i < 40; ++i)
      EXPECT_NEAR(dos.y[i], want.dos[i], 1e-9 * scale) << "YM1 " << i + 1;
    // The other correction gives a visibly different result.
    const LastSteps other = last_steps(sum.y, Zs.y, !c.additive);
    double apart = 0;
    for (int i = 0; i < 40; ++i)
      apart = std::max(apart, std::fabs(other.dos[i] - want.dos[i]));
    EXPECT_GT(apart, 1e-4 * scale);
    before = want;
    before_itmax = c.additive ? -1 : c.itmax;
  }
}

TEST_F(MultiphononScheme, Refusals) {
  struct Case {
    const char* what;
    Shape shape;
    std::string typed;
    const char* error;  // "" for the silent end (a single blank)
  };
  const std::string full = settings(0, 0) + "1\n5\n";
  const Case cases[] = {
      {"not S",
       {5, 40, "counts", "w"},
       settings(0, 0),
       "y-Coord is not S(..) but counts"},
      {"x not w, no", {5, 40, "S(2th,w)", "t"}, settings(0, 0) + "n\n", ""},
      {"x unit unknown",
       {5, 40, "S(2th,w)", "w", "furlong"},
       settings(0, 0),
       "UnitConv/ input unit furlong not known"},
      {"fewer than 21 channels",
       {5, 20, "S(2th,w)", "w"},
       full + "y\n",
       " summed spectrum has less than 21 channels"},
      {"no at point 10", {5, 40, "S(2th,w)", "w"}, full + "y\nn\n", ""},
  };
  for (const Case& c : cases) {
    Err error;
    const std::string out = run(file_of(c.shape), c.typed, error);
    EXPECT_FALSE(error.ok()) << c.what;
    EXPECT_EQ(error.used(), c.error) << c.what << out;
    empty_online_memory();
  }
  // Two spectra: spectrum 3 is missing, the memory's message ends it
  // before the range is asked.
  Err error;
  const std::string out =
      run(file_of({2, 40, "S(2th,w)", "w"}), settings(0, 0), error);
  EXPECT_FALSE(error.ok());
  EXPECT_NE(error.used(), "");
  EXPECT_EQ(out.find("number min"), std::string::npos);
}

// The two convolutions against their sums over all pairs of points whose
// indices add up to the output's: i + N for the self-convolution, n + i
// with a mirrored below 1 for the others.
TEST(MultiphononConvolution, AgainstThePairSums) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int n : {1, 3, 6}) {
    const int N = 2 * n;
    Values p(N), a(N), out;
    for (double& v : p) v = u(gen);
    for (double& v : a) v = u(gen);
    const double dx = 0.25;
    for (int mode : {1, 2, 5}) {
      vipho(a, out, p, dx, n, mode);
      ASSERT_EQ(static_cast<int>(out.size()), N);
      for (int i = 1; i <= N; ++i) {
        double want = 0;
        for (int b = 1; b <= N; ++b) {
          if (mode == 1) {
            const int c = i + N - b;
            if (c >= 1 && c <= N) want += p[b - 1] * p[c - 1];
          } else {
            const int c = n + i - b;
            if (c >= 1 && c <= N) want += p[b - 1] * a[c - 1];
            if (c <= 0) want += p[b - 1] * a[-c];
          }
        }
        EXPECT_NEAR(out[i - 1], dx * want, 1e-13)
            << "n " << n << " mode " << mode << " i " << i;
      }
    }
  }
}

}  // namespace
}  // namespace orv
