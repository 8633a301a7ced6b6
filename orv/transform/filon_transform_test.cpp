#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "transform/fourier_transforms.h"

namespace orv {
namespace {

using V = std::vector<double>;
const double kPi = std::acos(-1.0);

V transform(int mode, int direction, const V& x, const V& y, const V& w,
            std::vector<int> ends = {}) {
  if (ends.empty()) ends = {1, static_cast<int>(x.size())};
  V r(w.size());
  intgrfilon(mode, static_cast<int>(ends.size()) - 1, ends.data(), x.data(),
             y.data(), direction, 1.0, static_cast<int>(w.size()), w.data(),
             r.data());
  return r;
}

V samples(double step, double last, const std::function<double(double)>& f,
          V* x) {
  V y;
  x->clear();
  const int n = static_cast<int>(std::lround(last / step));
  for (int i = 0; i <= n; ++i) {
    x->push_back(i * step);
    y.push_back(f(i * step));
  }
  return y;
}

// Closed forms of the cosine and sine transforms, F = 1.
TEST(Filon, AgainstClosedForms) {
  V x;
  const V ex = samples(0.01, 20, [](double t) { return std::exp(-t); }, &x);
  const V w{0, 0.5, 1, 2, 5, 10, 30};
  const V c = transform(1, 1, x, ex, w), s = transform(0, 1, x, ex, w);
  for (size_t i = 0; i < w.size(); ++i) {
    EXPECT_NEAR(c[i], 1 / kPi / (1 + w[i] * w[i]), 1e-8) << w[i];
    EXPECT_NEAR(s[i], w[i] / kPi / (1 + w[i] * w[i]), 1e-8) << w[i];
  }
  const V g =
      samples(0.01, 20, [](double t) { return std::exp(-t * t / 2); }, &x);
  const V cg = transform(1, 1, x, g, w);
  for (size_t i = 0; i < w.size(); ++i)
    EXPECT_NEAR(cg[i], std::exp(-w[i] * w[i] / 2) / std::sqrt(2 * kPi), 1e-9);
  // Frequency to time: a unit-area Lorentzian of half width 0.5 on w >= 0
  // gives exp(-0.5 t), but for the tail cut at w = 400 (2/pi 0.5/400).
  const double G = 0.5;
  const V lor = samples(
      0.005, 400, [&](double v) { return G / kPi / (G * G + v * v); }, &x);
  const V t{0, 1, 2, 4};
  const V ct = transform(1, 0, x, lor, t);
  EXPECT_NEAR(ct[0], 1.0, 2 * G / kPi / 400 + 1e-6);
  for (size_t i = 1; i < t.size(); ++i)
    EXPECT_NEAR(ct[i], std::exp(-G * t[i]), 1e-4) << t[i];
  // y = 1 on 0 .. 10: 2 x 10 at W = 0.
  const V one = samples(0.1, 10, [](double) { return 1.0; }, &x);
  EXPECT_NEAR(transform(1, 0, x, one, {0})[0], 20, 1e-12);
}

// Two blocks (steps 0.1 then 0.2, joined at x = 1) integrate as one.
TEST(Filon, BlocksOfDifferentSteps) {
  V x, y;
  for (int i = 0; i <= 10; ++i) x.push_back(0.1 * i);
  for (int i = 1; i <= 10; ++i) x.push_back(1 + 0.2 * i);
  for (double v : x) y.push_back(std::exp(-v));
  const V w{0, 1, 3};
  const V r = transform(1, 0, x, y, w, {1, 11, 21});
  for (size_t i = 0; i < w.size(); ++i) {
    // 2 times the integral of e^-x cos(w x) over 0 .. 3.
    const double W = w[i], e = std::exp(-3.0);
    const double exact =
        2 * (1 - e * (std::cos(3 * W) - W * std::sin(3 * W))) / (1 + W * W);
    EXPECT_NEAR(r[i], exact, 5e-5) << W;  // Filon's h^4 error at h = 0.2
  }
}

// Blocks of an odd number of intervals, and a last block of one: Filon's
// rule over the even part and the last interval taken as a straight line
// make the integral exact for a straight line y = 1 + x, at every W
// (below and above the phase step where the series take over).
TEST(Filon, OddBlocksExactForAStraightLine) {
  struct Case {
    const char* what;
    V x;
    std::vector<int> ends;
  };
  const Case cases[] = {
      {"3 intervals", {0, 1, 2, 3}, {1, 4}},
      {"1 interval", {0, 3}, {1, 2}},
      {"3 then 1", {0, 0.5, 1, 1.5, 3}, {1, 4, 5}},
      {"3 then 3", {0, 0.25, 0.5, 0.75, 1.5, 2.25, 3}, {1, 4, 7}},
  };
  const V w{0, 1e-3, 0.05, 0.3, 1, 2.5, 7};
  for (const Case& c : cases) {
    V y;
    for (double v : c.x) y.push_back(1 + v);
    const V r = transform(1, 0, c.x, y, w, c.ends);
    const V si = transform(0, 0, c.x, y, w, c.ends);
    for (size_t i = 0; i < w.size(); ++i) {
      const double W = w[i];
      // 2 times the integrals of (1 + x) cos(W x) and -(1 + x) sin(W x)
      // over 0 .. 3.
      double cosine = 2 * (3 + 4.5), sine = 0;
      if (W != 0) {
        const double s3 = std::sin(3 * W), c3 = std::cos(3 * W);
        const double half = std::sin(1.5 * W) / W;  // (1 - c3) = 2 sin^2
        cosine = 2 * (s3 / W + 3 * s3 / W - 2 * half * half);
        sine = -2 * (2 * half * half * W + (s3 - 3 * W * c3) / (W * W));
      }
      EXPECT_NEAR(r[i], cosine, 1e-12) << c.what << " W " << W;
      EXPECT_NEAR(si[i], sine, 1e-12) << c.what << " W " << W;
    }
  }
  // y = 1 on 0, 1, 2, 3: 6 at W = 0, as 0 .. 4 gives 8.
  EXPECT_NEAR(transform(1, 0, {0, 1, 2, 3}, {1, 1, 1, 1}, {0})[0], 6, 1e-14);
  EXPECT_NEAR(transform(1, 0, {0, 1, 2, 3, 4}, {1, 1, 1, 1, 1}, {0})[0], 8,
              1e-14);
}

// exp(-x) on an even and an odd number of channels: both twice the
// integral to the accuracy of Filon's rule at the step (h^4), at W = 0 and
// beyond; 40 channels of step 0.5 give 2 at W = 0.
TEST(Filon, EvenChannelCountsAgainstTheIntegral) {
  struct Case {
    double step;
    int n;
    double tolerance;
  };
  const Case cases[] = {
      {0.5, 40, 3e-3}, {0.5, 41, 3e-3}, {0.05, 400, 1e-6}, {0.05, 401, 1e-6}};
  for (const Case& c : cases) {
    V x, y;
    for (int i = 0; i < c.n; ++i) {
      x.push_back(c.step * i);
      y.push_back(std::exp(-c.step * i));
    }
    const double L = x.back(), e = std::exp(-L);
    const V w{0, 0.5, 2};
    const V r = transform(1, 0, x, y, w);
    for (size_t i = 0; i < w.size(); ++i) {
      const double W = w[i];
      const double exact = 2 *
          (1 - e * (std::cos(L * W) - W * std::sin(L * W))) / (1 + W * W);
      EXPECT_NEAR(r[i], exact, W == 0 ? c.tolerance / 3 : c.tolerance)
          << c.n << " W " << W;
    }
  }
}

class FilonCommand : public OnlineMemoryTest {
 protected:
  int file(const V& x, const V& y, const char* xname, const char* xunit,
           const char* yname = "S", const char* yunit = "") {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcnup(j, "x", xname, xunit, error);
    olfcnup(j, "y", yname, yunit, error);
    V dy(x.size(), 0.0);
    olfputspe(j, 1, 0, nullptr, static_cast<int>(x.size()), x.data(),
              y.data(), dy.data(), error);
    olfclos(j, 1, error);
    return j;
  }
  std::string run(int k, const std::string& typed, int mode = 1) {
    ScriptedConsole console(typed);
    Err error;
    const int numbers[] = {k};
    trafilon(1, numbers, 0, mode, error);
    printed = console.output();
    return error.used();
  }
  std::string printed;
};

TEST_F(FilonCommand, UnitsAndRefusals) {
  const int k = file({0, 1, 2, 3, 4}, {1, 1, 1, 1, 1}, "t", "psec", "I(t)");
  // lin-FFT grid; output w in meV.
  ASSERT_EQ(run(k, "5\nw\nmeV\n\n\n"), "&ff");
  const int j = k + 1;
  Text<40> name, unit;
  Err error;
  olfcnug(j, "y", name, unit, error);
  EXPECT_EQ(name.used() + "|" + unit.used(), "I(w)|meV-1");
  V x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  int n = 0;
  olfgetxyd(j, 1, n, x.data(), y.data(), dy.data(), error);
  const double F = 1.519253;
  EXPECT_NEAR(x[1], 2 * kPi / (F * 4), 1e-6);
  // y = 1 on 0 .. 4 at W = 0: F / pi times 4.
  EXPECT_NEAR(y[0], F / kPi * 4, 1e-5);

  const int w = file({0, 1, 2, 3}, {1, 1, 1, 1}, "w", "meV", "S", "meV-1");
  ASSERT_EQ(run(w, "5\n\nnsec\n\n\n"), "&ff");
  olfcnug(w + 1, "y", name, unit, error);
  EXPECT_EQ(unit.used(), "");
  olfcnug(w + 1, "x", name, unit, error);
  EXPECT_EQ(name.used(), "t");

  const int shortf = file({0, 1}, {1, 1}, "t", "sec");
  EXPECT_EQ(run(shortf, "5\n\nsec-1\n\n\n"),
            "file " + std::to_string(shortf) + ", spectrum 1:  # channels <= 3");
  const int late = file({0.5, 1, 1.5, 2}, {1, 1, 1, 1}, "t", "sec");
  EXPECT_EQ(run(late, "5\n\nsec-1\n\n\nn\n"),
            "file " + std::to_string(late) + ", spectrum 1:  agreed on exit");
  const int bad = file({0, 1, 2, 2.5, 4, 5}, {1, 1, 1, 1, 1, 1}, "t", "sec");
  EXPECT_EQ(run(bad, "5\n\nsec-1\n\n\n"),
            "file " + std::to_string(bad) + ", spectrum 1:  block too short");
  EXPECT_NE(printed.find(" i X :   4  "), std::string::npos) << printed;
}

// The command finds the two blocks of steps 0.1 and 0.2 itself.
TEST_F(FilonCommand, TwoStepsMakeTwoBlocks) {
  V x, y;
  for (int i = 0; i <= 10; ++i) x.push_back(0.1 * i);
  for (int i = 1; i <= 10; ++i) x.push_back(1 + 0.2 * i);
  for (double v : x) y.push_back(std::exp(-v));
  const int k = file(x, y, "w", "sec-1");
  // Grid 0 (1) 3, output t in sec.
  ASSERT_EQ(run(k, "1\n0\n1\n3\n\nsec\n\n\n"), "&ff");
  V xo(kMaxChannels), yo(kMaxChannels), dy(kMaxChannels);
  int n = 0;
  Err error;
  olfgetxyd(k + 1, 1, n, xo.data(), yo.data(), dy.data(), error);
  ASSERT_EQ(n, 4);
  for (int i = 0; i < n; ++i) {
    const double W = xo[i], e = std::exp(-3.0);
    const double exact =
        2 * (1 - e * (std::cos(3 * W) - W * std::sin(3 * W))) / (1 + W * W);
    EXPECT_NEAR(yo[i], exact, 5e-5) << W;
  }
}

// The command finds blocks by comparing steps with a hundredth of the
// step, whatever the size of x: steps 200 then 400 are two blocks, steps
// of 1e-20 one. y = 1 gives twice the length at W = 0.
TEST_F(FilonCommand, BlocksByTheirStep) {
  struct Case {
    V x;
    double at_zero;
  };
  const Case cases[] = {
      {{0, 200, 400, 600, 1000, 1400, 1800}, 3600},
      {{0, 1e-20, 2e-20, 3e-20, 4e-20}, 8e-20},
      {{0, 1, 2, 3}, 6},
  };
  for (const Case& c : cases) {
    const int k = file(c.x, V(c.x.size(), 1.0), "w", "sec-1");
    // Grid 0 (1) 3, output t in sec.
    ASSERT_EQ(run(k, "1\n0\n1\n3\n\nsec\n\n\n"), "&ff") << printed;
    V xo(kMaxChannels), yo(kMaxChannels), dy(kMaxChannels);
    int n = 0;
    Err error;
    olfgetxyd(k + 1, 1, n, xo.data(), yo.data(), dy.data(), error);
    ASSERT_EQ(xo[0], 0.0);
    EXPECT_NEAR(yo[0], c.at_zero, 1e-12 * c.at_zero) << c.x[1];
    empty_online_memory();
  }
}

}  // namespace
}  // namespace orv
