/*
 * Checks the preparation and evaluation of the resolution convolution against sums worked out by
 * hand, refused inputs, a complete fit and a Voigt profile. Nearly every test stores its
 * resolution as a spectrum file, hands the file number to cuconvprep and reads the model back
 * through cuconvval, which uses whatever this thread prepared last. Questions are answered, and
 * printed warnings caught, by a ScriptedConsole that must exist before the call that asks. The
 * zero-point tolerance is kept for the run, so an answer given in one test outlives it within the
 * process.
 */
#include "fit/convolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit/curve_commands.h"
#include "fit/spectrum_file_test.h"
#include "fit/fit_settings.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// Each abscissa is computed from its index, so rounding does not build up along the grid. A
// negative step gives a descending grid.
Values grid(int n, double first, double step) {
  Values x(n);
  for (int i = 0; i < n; ++i) x[i] = first + i * step;
  return x;
}

// Model 6 as the Lorentzian p1 / (1 + p7 x^2).
Values lorentzian(double amplitude, double inverse_width2) {
  return {amplitude, 0, 0, 0, 1, 0, inverse_width2, 0};
}

double lorentz(double a, double k, double x) { return a / (1 + k * x * x); }

// Not normalised: the peak is 1, and whoever uses the values divides by their sum.
Values gauss(const Values& x, double sigma) {
  Values r;
  for (double t : x) r.push_back(std::exp(-0.5 * t * t / (sigma * sigma)));
  return r;
}

class Convolution : public OnlineMemoryTest {};

// Equal steps of 0.1 take the branch with a single model evaluation. The zero channel is the 11th
// of 21, so the extended grid has 101 + 21 - 1 = 121 points and runs from -1.0 to 11.0.
TEST_F(Convolution, EquidistantSumOnTheExtendedGrid) {
  // Resolution -1 .. 1 in steps 0.1, data 0 .. 10 in steps 0.1: nE = n + 20.
  const Values xr = grid(21, -1.0, 0.1);
  Values r(21);
  // The values 1, 2, 3, 1, ... are not symmetric about the middle, so a sum that ran through the
  // resolution backwards would fail the test.
  for (int i = 0; i < 21; ++i) r[i] = 1 + i % 3;  // any shape
  const int kR = spectrum_file(xr, r);
  const Values x = grid(101, 0.0, 0.1);
  Err error;
  cuconvprep(x.data(), 101, kR, 1, error);
  ASSERT_TRUE(error.ok()) << error.used();
  double sum = 0;
  for (double v : r) sum += v;
  // Model 6 as 1 / (1 + 1e30 x^2) is 1 at x = 0 and 0 one step away: a
  // delta at x = 0, which the sum turns into r shifted to each point.
  const double p[20] = {1, 0, 0, 0, 1, 0, 1e30, 0};
  Values y(101);
  cuconvval(6, p, y.data(), error);
  ASSERT_TRUE(error.ok()) << error.used();
  for (int i = 0; i < 101; ++i) {
    // y(x_i) = sum_j r_j f(x_i - xr_j): only xr_j = x_i contributes.
    const int j = static_cast<int>(std::lround(x[i] / 0.1)) + 10;
    // The sum of r is 42. At x = 0, j is 10 and 2/42 is expected; at x = 1.0, j is 20 and 3/42;
    // from x = 1.1 on the resolution no longer reaches back to 0.
    const double expected = j >= 0 && j < 21 ? r[j] / sum : 0.0;
    EXPECT_NEAR(y[i], expected, 1e-12) << i;
  }
}

// With file number 0 the model is evaluated straight into y at the given abscissae. Nothing is
// summed or normalised, so exact equality can be asked for.
TEST_F(Convolution, PlainWithoutResolution) {
  const Values x = grid(5, 1.0, 0.5);
  Err error;
  cuconvprep(x.data(), 5, 0, 0, error);
  const double p[20] = {2, 3};
  Values y(5);
  cuconvval(1, p, y.data(), error);
  EXPECT_TRUE(error.ok());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(y[i], 2 + 3 * x[i]);
}

TEST_F(Convolution, RefusedResolutions) {
  struct Case {
    const char* what;
    Values xr;
    Values r;
    int n;  // data points, step 0.1
    const char* message;
  };
  // The preparation checks in a fixed order: sorting, first point, zero channel, tolerance,
  // normalisation, length. Each case must pass all checks before its own. In "zero at index 2" the
  // zero is channel 2, while 3 is the lowest accepted. In "too long" the data alone fit, but 16365
  // + 21 - 1 = 16385 is one point above the maximum.
  const Case cases[] = {
      {"first point 0.5", grid(11, 0.5, 0.1), Values(11, 1.0), 10,
       "Convolution impossible/ conv-file doesn't contain 0."},
      {"zero at index 2", grid(11, -0.1, 0.1), Values(11, 1.0), 10,
       "Convolution impossible/ not enough positiv or negativ channels in "
       "conv-file"},
      {"not sorted", {-0.2, -0.1, 0.0, 0.2, 0.1, 0.3}, Values(6, 1.0), 10,
       "Convolution impossible/ conv-file not sorted"},
      {"zero sum", grid(11, -0.5, 0.1), Values(11, 0.0), 10,
       "Convolution impossible/ conv-file data are zero or negative"},
      {"negative integral, not equidistant", {-0.5, -0.3, -0.1, 0.0, 0.1, 0.4, 0.5},
       Values(7, -1.0), 10,
       "Convolution impossible/ conv-file data are zero or negative"},
      // Negative channels whose integral is positive (0.05) or whose sum is
      // positive: refused in both branches.
      {"negative channels, not equidistant",
       {-1, -0.6, -0.3, 0, 0.2, 0.5, 1}, {-1, -1, -1, 0, 1, 1, 1}, 10,
       "Convolution impossible/ conv-file data are zero or negative"},
      {"negative channels, equidistant", grid(7, -0.3, 0.1),
       {-0.1, 1, 2, 3, 2, 1, 0.5}, 10,
       "Convolution impossible/ conv-file data are zero or negative"},
      {"too long", grid(21, -1.0, 0.1), Values(21, 1.0), 16365,
       "Convolution impossible/ spectra too long"},
  };
  for (const Case& k : cases) {
    const int kR = spectrum_file(k.xr, k.r);
    const Values x = grid(k.n, 0.0, 0.1);
    // The preparation gives up once it finds a text here after reading the resolution, so the
    // message of the previous case must not be passed in.
    Err error;
    cuconvprep(x.data(), k.n, kR, 1, error);
    EXPECT_EQ(error.used(), k.message) << k.what;
  }
  // The data must ascend.
  const int kR = spectrum_file(grid(11, -0.5, 0.1), Values(11, 1.0));
  // A step of -0.1 is still equidistant; the sign of the step is what gets refused, before the
  // resolution is read.
  const Values down = grid(10, 1.0, -0.1);
  Err error;
  cuconvprep(down.data(), 10, kR, 1, error);
  EXPECT_EQ(error.used(), "Convolution impossible/ 1st file not in ascending order");
}

TEST_F(Convolution, ZeroPointOutsideTheTolerance) {
  // The point nearest to 0 lies 0.3 of a step from it.
  const Values xr = grid(11, -0.47, 0.1);
  const int kR = spectrum_file(xr, Values(11, 1.0));
  const Values x = grid(10, 0.0, 0.1);
  {
    // An answer of 0 quits and leaves the kept tolerance as it was, which is why the same
    // preparation asks again below. The error is a blank text without the usual prefix.
    ScriptedConsole console("0\n");
    Err error;
    cuconvprep(x.data(), 10, kR, 1, error);
    EXPECT_TRUE(error.silent()) << error.used();
    EXPECT_NE(console.output().find(
                  " grid of conv-file doesn't contain an entry 0."),
              std::string::npos);
  }
  // The nearest point is 0.03 and half the distance between its neighbours is 0.1, so a tolerance
  // of 0.5 allows 0.05 and the point is accepted.
  ScriptedConsole console("0.5\n");
  Err error;
  cuconvprep(x.data(), 10, kR, 1, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_NE(console.output().find(" Tolerance (0=quit)"), std::string::npos);
  // The accepted tolerance holds for the run: no question any more.
  ScriptedConsole quiet("");
  cuconvprep(x.data(), 10, kR, 1, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(quiet.output().find(" Tolerance"), std::string::npos);
}

TEST_F(Convolution, UnevenResolutionIsNormalisedByItsIntegral) {
  const Values xr = {-0.4, -0.3, -0.1, 0.0, 0.1, 0.2, 0.5};
  const int kR = spectrum_file(xr, Values(7, 2.0));  // integral 2 * 0.9
  const Values x = grid(3, 0.0, 0.1);
  ScriptedConsole console("");
  Err error;
  cuconvprep(x.data(), 3, kR, 1, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_NE(console.output().find(" WARNING/ Conv File not equidist/ not tested"),
            std::string::npos);
  const double p[20] = {1};  // model 1: the constant 1
  Values y(3);
  cuconvval(1, p, y.data(), error);
  // The weights are 2 / 1.8 each, and the evaluation adds all seven without channel widths, so the
  // constant 1 comes out as about 7.78.
  for (double v : y) EXPECT_NEAR(v, 7 * 2.0 / 1.8, 1e-12);
}

// Either flag at 0 returns before the question and leaves the remembered file number alone.
TEST_F(Convolution, NoQuestionWithoutTheFlag) {
  ScriptedConsole console("");
  EXPECT_EQ(jcuconvask(1, 0), 0);
  EXPECT_EQ(jcuconvask(0, 1), 0);
  EXPECT_EQ(console.output(), "");
}

// The discrete sum of the resolution (a Gaussian sampled at the data's
// step) over the Lorentzian, as the convolution forms it.
Values convolved(const Values& x, double h, double sigma, double a, double k,
                 int half) {
  // An odd number of points puts 0 on the middle channel, as the preparation requires.
  const Values xr = grid(2 * half + 1, -half * h, h);
  const Values g = gauss(xr, sigma);
  double sum = 0;
  for (double v : g) sum += v;
  Values y;
  for (double t : x) {
    double v = 0;
    for (size_t j = 0; j < xr.size(); ++j) v += g[j] / sum * lorentz(a, k, t - xr[j]);
    y.push_back(v);
  }
  return y;
}

TEST_F(Convolution, FitThroughAGaussianResolution) {
  const FitSettings saved = fitset;
  fitset.tolerance = 1e-10;
  fitset.calls = 10000;
  const double h = 0.05, sigma = 0.2;
  const Values x = grid(161, -4.0, h);
  // 30 steps of 0.05 reach 1.5, which is 7.5 sigma, where the Gaussian has dropped to about 6e-13.
  const int half = 30;
  // The data come from the same discrete sum that the fit evaluates, so amplitude 3 and p7 = 4
  // solve it exactly and can be checked to 1e-8.
  const int data = spectrum_file(x, convolved(x, h, sigma, 3.0, 4.0, half));
  const Values xr = grid(2 * half + 1, -half * h, h);
  const int kR = spectrum_file(xr, gauss(xr, sigma));
  // "cc" model 6 from 1 and 1, p1 and p7 free, convolved.
  std::string typed = "6\n1\n0\n0\n0\n1\n0\n1\n0\n\n\n\n\n\ny\n";
  int numbers[1] = {data};
  {
    ScriptedConsole console(typed);
    Err error;
    // Replaces the data file's number in numbers[0] by that of the new curve file, which
    // everything below refers to.
    cucreate(1, numbers, error);
    ASSERT_TRUE(error.ok()) << error.used();
    int nK = 0;
    olfopen(numbers[0], 1, nK, error);
    // Parameter i has bit i in the mask. The sum is 380, which lacks 2 and 128, the bits of p1 and
    // p7.
    iolfp(numbers[0], "@fixed", 2 * (2 + 4 + 8 + 16 + 32 + 128), error);
    olfclos(numbers[0], 0, error);
  }
  // The empty line accepts the default data file; the second line names the resolution file.
  ScriptedConsole console("\n" + std::to_string(kR) + "\n");
  Err error;
  cufitcall(1, numbers, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_NE(console.output().find("success"), std::string::npos);
  Values cx(kMaxChannels), cy(kMaxChannels);
  int n = 0;
  olfgetxy(numbers[0], 1, n, cx.data(), cy.data(), error);
  // The curve's spectrum holds the parameters as its y values, p1 at index 0 and p7 at index 6.
  EXPECT_NEAR(cy[0], 3.0, 1e-8);
  EXPECT_NEAR(cy[6], 4.0, 1e-8);
  fitset = saved;
}

// The Voigt profile: the Lorentzian under a normalised Gaussian, by the
// trapezoid rule on a step much finer than any of the sums below.
double voigt(double a, double k, double sigma, double x) {
  // At 8 sigma the Gaussian is about 1e-14, so the half weights of the trapezoid rule at both ends
  // can be left out. The extra half step in the loop keeps rounding from dropping the last point.
  const double step = 1e-4, reach = 8 * sigma;
  double sum = 0;
  for (double t = -reach; t <= reach + step / 2; t += step) {
    const double w = std::exp(-0.5 * t * t / (sigma * sigma));
    sum += w * lorentz(a, k, x - t);
  }
  return sum * step / (sigma * std::sqrt(2 * std::acos(-1.0))) ;
}

TEST_F(Convolution, FineStepMeetsTheVoigtProfile) {
  const double sigma = 0.2, a = 3.0, k = 4.0;
  const Values probes = {-1.0, -0.3, 0.0, 0.25, 0.8};
  double previous = 1e9;
  for (double h : {0.04, 0.02, 0.01}) {
    // The resolution covers 8 sigma on either side at every step: 40 channels a side at 0.04, 160
    // at 0.01.
    const int half = static_cast<int>(std::lround(8 * sigma / h));
    const Values xr = grid(2 * half + 1, -half * h, h);
    const int kR = spectrum_file(xr, gauss(xr, sigma));
    const Values x = grid(static_cast<int>(std::lround(2.0 / h)) + 1, -1.0, h);
    Err error;
    cuconvprep(x.data(), static_cast<int>(x.size()), kR, 1, error);
    ASSERT_TRUE(error.ok()) << error.used();
    const Values p = lorentzian(a, k);
    Values y(x.size());
    cuconvval(6, p.data(), y.data(), error);
    double worst = 0;
    for (double t : probes) {
      // A probe need not lie on the grid: 0.25 at step 0.04 gives index 31, which is x = 0.24. The
      // profile is therefore taken at x[i] and not at t, so that this shift does not count as an
      // error.
      const int i = static_cast<int>(std::lround((t + 1.0) / h));
      worst = std::max(worst, std::fabs(y[i] - voigt(a, k, sigma, x[i])));
    }
    // The sampling error of the sum falls with the step.
    EXPECT_LT(worst, 0.5 * h * h * a) << h;
    EXPECT_LT(worst, previous) << h;
    previous = worst;
  }
}

}  // namespace
}  // namespace orv
