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
};

// nK spectra S(2th,w) at the angles 20, 40, ... degrees on x = 0, 0.5, ...
// meV, with T, E0 and the atomic mass.
int file_of(const Shape& shape) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", shape.x_name, "meV", error);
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
