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

}  // namespace
}  // namespace orv
