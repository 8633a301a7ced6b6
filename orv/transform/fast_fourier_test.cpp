#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/spectra.h"
#include "support/numerics/discrete_fourier.h"
#include "transform/fourier_transforms.h"

namespace orv {
namespace {

using V = std::vector<double>;
const double kPi = std::acos(-1.0);

struct Out {
  V x, y, dy;
};

using Transform = void (*)(int, double, double, const double*, const double*,
                          double*, double*, double*, Err&);

Out run(Transform t, const V& y, const V& dy, double dx, double F) {
  const int n = static_cast<int>(y.size());
  Out o{V(2 * n), V(2 * n), V(2 * n)};
  Err error;
  t(n, dx, F, y.data(), dy.data(), o.x.data(), o.y.data(), o.dy.data(), error);
  EXPECT_TRUE(error.ok()) << error.used();
  o.x.resize(n), o.y.resize(n), o.dy.resize(n);
  return o;
}

Out t2f(const V& y, const V& dy, double dx, double F) {
  return run(trafouriert2f, y, dy, dx, F);
}
Out f2t(const V& y, const V& dy, double dx, double F) {
  return run(trafourierf2t, y, dy, dx, F);
}

// The sums written out: weights c, 2c cos(2 pi j k / e), c (-1)^k, and the
// errors as the root of the squared weights times the variances.
Out direct(const V& y, const V& dy, double c) {
  const int n = static_cast<int>(y.size()), e = 2 * n - 2;
  Out o{V(n), V(n), V(n)};
  for (int k = 0; k < n; ++k) {
    double s = 0, v = 0;
    for (int j = 0; j < n; ++j) {
      const double w =
          (j == 0 || j == n - 1 ? 1.0 : 2.0) * std::cos(2 * kPi * j * k / e);
      s += c * w * y[j];
      v += c * c * w * w * dy[j] * dy[j];
    }
    o.y[k] = s;
    o.dy[k] = std::sqrt(v);
  }
  return o;
}

TEST(DiscreteFourier, MatchesTheDefiningSums) {
  for (int e : {7, 12, 30}) {
    V a(e), x(e);
    for (int j = 0; j < e; ++j) a[j] = x[j] = std::sin(1.3 * j) + 0.1 * j;
    int ifail = 1;
    c06faf(a.data(), e, ifail);
    ASSERT_EQ(ifail, 0);
    for (int k = 0; k <= e / 2; ++k) {
      double re = 0, im = 0;
      for (int j = 0; j < e; ++j) {
        re += x[j] * std::cos(2 * kPi * j * k / e) / std::sqrt(e);
        im -= x[j] * std::sin(2 * kPi * j * k / e) / std::sqrt(e);
      }
      EXPECT_NEAR(a[k], re, 1e-12);
      if (k > 0 && 2 * k != e) {
        EXPECT_NEAR(a[e - k], im, 1e-12);
      }
    }
    c06fbf(a.data(), e, ifail);
    for (int j = 0; j < e; ++j) EXPECT_NEAR(a[j], x[j], 1e-12);
  }
}

TEST(FastFourier, AgainstTheDirectSums) {
  for (int n : {8, 15}) {
    V y, dy;
    for (int j = 0; j < n; ++j) {
      y.push_back(std::exp(-0.3 * j) + 0.2 * std::cos(j));
      dy.push_back(0.1 + 0.01 * j);
    }
    const double dx = 0.7, F = 1.519253;
    const Out a = t2f(y, dy, dx, F), b = direct(y, dy, F * dx / (2 * kPi));
    const Out c = f2t(y, dy, dx, F), d = direct(y, dy, dx);
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(a.y[k], b.y[k], 1e-6 * std::fabs(b.y[k]) + 1e-12) << n;
      EXPECT_NEAR(a.dy[k], b.dy[k], 1e-6 * b.dy[k]) << n << " " << k;
      EXPECT_NEAR(c.y[k], d.y[k], 1e-12) << n;
      EXPECT_NEAR(c.dy[k], d.dy[k], 1e-12) << n << " " << k;
      EXPECT_NEAR(c.x[k], k * 2 * kPi / (dx * F * (2 * n - 2)), 1e-12);
    }
  }
}

TEST(FastFourier, AgainstAnalyticTransforms) {
  // y = 1 at t = 0 .. 8: 16 / 2 pi at w = 0, 0 elsewhere, step 2 pi / 16.
  const Out one = t2f(V(9, 1.0), V(9, 0.0), 1.0, 1.0);
  EXPECT_NEAR(one.y[0], 16 / (2 * kPi), 1e-6);
  EXPECT_NEAR(one.y[0], 2.546, 5e-4);
  for (int k = 1; k < 9; ++k) EXPECT_NEAR(one.y[k], 0.0, 1e-7);
  EXPECT_NEAR(one.x[1], 2 * kPi / 16, 1e-7);
  V g, ex;
  for (int j = 0; j <= 200; ++j) g.push_back(std::exp(-0.5 * (0.05 * j) * (0.05 * j)));
  for (int j = 0; j <= 4000; ++j) ex.push_back(std::exp(-0.005 * j));
  const Out gg = t2f(g, V(g.size(), 0.0), 0.05, 1.0);
  // The output step and the factor 1 / (e h) carry 2 pi in single
  // precision (6.2831854820251465, 2.8e-8 high): undone here, the sums are
  // the Gaussian to 1e-10.
  const double single = 6.2831854820251465 / (2 * kPi);
  for (size_t k = 0; k < g.size(); k += 5) {
    const double w = gg.x[k] / single;
    EXPECT_NEAR(gg.y[k] * single, std::exp(-w * w / 2) / std::sqrt(2 * kPi),
                1e-10)
        << w;
    EXPECT_NEAR(gg.y[k], std::exp(-w * w / 2) / std::sqrt(2 * kPi), 3e-8);
  }
  const Out ee = t2f(ex, V(ex.size(), 0.0), 0.005, 1.0);
  for (size_t k = 0; k < 200; k += 10) {
    const double w = ee.x[k];
    // The trapezoid error of e^-t, (h^2 / 12) (1 - w^2) / pi to leading order.
    EXPECT_NEAR(ee.y[k], 1 / kPi / (1 + w * w), 3e-6) << w;
  }
}

// Errors whose squares leave the doubles: steps near 2.5e299 or errors
// near 1e299. The reference is the root of the squared weights times the
// variances, each error scaled by the largest before it is squared; an
// ordinary case runs the same check.
TEST(FastFourier, ErrorsBeyondTheSquares) {
  struct Case {
    double dx, dy;
  };
  const Case cases[] = {{2.5e299, 0.1}, {1.0, 1e299}, {1e-3, 1e-170},
                        {0.7, 0.1}};
  const int n = 9, e = 2 * n - 2;
  for (const Case& c : cases) {
    V y, dy;
    for (int j = 0; j < n; ++j) {
      y.push_back(1.0 / (1 + j));
      dy.push_back(c.dy * (1 + 0.25 * j));
    }
    const double dmax = dy.back();
    for (bool time : {true, false}) {
      // 1 / (e h), h carrying 2 pi in single precision
      const double weight = time ? c.dx / 6.2831854820251465 : c.dx;
      const Out o = time ? t2f(y, dy, c.dx, 1.0) : f2t(y, dy, c.dx, 1.0);
      for (int k = 0; k < n; ++k) {
        double v = 0;
        for (int j = 0; j < n; ++j) {
          const double w = (j == 0 || j == n - 1 ? 1.0 : 2.0) *
                           std::cos(2 * kPi * j * k / e);
          v += w * w * (dy[j] / dmax) * (dy[j] / dmax);
        }
        const double want = std::sqrt(v) * dmax * weight;
        EXPECT_NEAR(o.dy[k], want, 1e-9 * want)
            << c.dx << " " << c.dy << " " << time << " " << k;
      }
    }
  }
}

// The plain form written out: y1 + i y2 = dx sum_j y(j) e^(+2 pi i j k / n),
// the errors of each part from its own weights.
TEST(FastFourier, PlainFormAgainstTheDirectSums) {
  for (int n : {7, 10}) {
    V y, dy;
    for (int j = 0; j < n; ++j) {
      y.push_back(1.0 / (1 + j) - 0.1 * j);
      dy.push_back(0.05 + 0.02 * j);
    }
    const double dx = 0.3, F = 2.0;
    const int nout = n / 2 + 1;
    V x(n), y1(n), d1(n), y2(n), d2(n);
    Err error;
    trafourierplain(n, dx, F, y.data(), dy.data(), x.data(), y1.data(),
                    d1.data(), y2.data(), d2.data(), error);
    ASSERT_TRUE(error.ok());
    for (int k = 0; k < nout; ++k) {
      double re = 0, im = 0, vr = 0, vi = 0;
      for (int j = 0; j < n; ++j) {
        const double c = dx * std::cos(2 * kPi * j * k / n);
        const double s = dx * std::sin(2 * kPi * j * k / n);
        re += c * y[j];
        im += s * y[j];
        vr += c * c * dy[j] * dy[j];
        vi += s * s * dy[j] * dy[j];
      }
      EXPECT_NEAR(y1[k], re, 1e-12) << n << " " << k;
      EXPECT_NEAR(y2[k], im, 1e-12) << n << " " << k;
      EXPECT_NEAR(d1[k], std::sqrt(vr), 1e-12) << n << " " << k;
      EXPECT_NEAR(d2[k], std::sqrt(vi), 1e-7) << n << " " << k;
      EXPECT_NEAR(x[k], k * 2 * kPi / (dx * F * n), 1e-12);
    }
  }
}

// The plain form's errors where their squares leave the doubles, against
// the sums of the squared weights with each error scaled by the largest.
TEST(FastFourier, PlainFormErrorsBeyondTheSquares) {
  const double cases[][2] = {{2.5e299, 0.1}, {1.0, 1e299}, {0.3, 0.05}};
  const int n = 10, nout = n / 2 + 1;
  for (const auto& c : cases) {
    const double dx = c[0];
    V y, dy;
    for (int j = 0; j < n; ++j) {
      y.push_back(1.0 / (1 + j));
      dy.push_back(c[1] * (1 + 0.4 * j));
    }
    const double dmax = dy.back();
    V x(n), y1(n), d1(n), y2(n), d2(n);
    Err error;
    trafourierplain(n, dx, 1.0, y.data(), dy.data(), x.data(), y1.data(),
                    d1.data(), y2.data(), d2.data(), error);
    ASSERT_TRUE(error.ok());
    for (int k = 0; k < nout; ++k) {
      double vr = 0, vi = 0;
      for (int j = 0; j < n; ++j) {
        const double u = dy[j] / dmax;
        vr += std::pow(std::cos(2 * kPi * j * k / n) * u, 2);
        vi += std::pow(std::sin(2 * kPi * j * k / n) * u, 2);
      }
      EXPECT_NEAR(d1[k], std::sqrt(vr) * dmax * dx, 1e-9 * d1[k]) << dx << k;
      EXPECT_NEAR(d2[k], std::sqrt(vi) * dmax * dx, 1e-7 * d1[k]) << dx << k;
    }
  }
}

class FastFourierCommand : public OnlineMemoryTest {
 protected:
  // A closed file of one spectrum with x named xname in xunit.
  static int file(const char* xname, const char* xunit, const V& x,
                  const V& y) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcnup(j, "x", xname, xunit, error);
    olfcnup(j, "y", "S", "", error);
    const V dy(x.size(), 0.1);
    olfputspe(j, 1, 0, nullptr, static_cast<int>(x.size()), x.data(),
              y.data(), dy.data(), error);
    olfclos(j, 1, error);
    return j;
  }
};

// Eight channels of a frequency spectrum: two outputs of five channels,
// the imaginary part 0 at both ends; a time input warns.
TEST_F(FastFourierCommand, PairRealToHermitian) {
  const int j = file("w", "sec-1", {0, 1, 2, 3, 4, 5, 6, 7},
                     {8, 5, 3, 2, 1, 1, 0, 1});
  Err error;
  {
    ScriptedConsole console("0\n\nsec\n\n\n");
    const int numbers[] = {j};
    Err e;
    trafftpair(1, numbers, e);
    ASSERT_TRUE(e.ok()) << e.used();
    EXPECT_EQ(console.output().find("WARNING/ qH2R <> qT2F"),
              std::string::npos);
  }
  for (int out : {j + 1, j + 2}) {
    V xo(kMaxChannels), yo(kMaxChannels), d(kMaxChannels);
    int n = 0;
    olfgetxyd(out, 1, n, xo.data(), yo.data(), d.data(), error);
    EXPECT_EQ(n, 5);
    if (out == j + 2) {
      EXPECT_EQ(yo[0], 0.0);
      EXPECT_EQ(yo[4], 0.0);
      EXPECT_NE(yo[1], 0.0);
    } else {
      EXPECT_DOUBLE_EQ(yo[0], 21.0);
    }
  }
  const int t = j + 1;  // the transformed file has x "t"
  const int tn[] = {t};
  ScriptedConsole again("0\n\nsec-1\n\n\n");
  Err e3;
  trafftpair(1, tn, e3);
  EXPECT_NE(again.output().find("WARNING/ qH2R <> qT2F"), std::string::npos);
}

TEST_F(FastFourierCommand, UnequalStepsRefused) {
  const int j = file("t", "sec", {0, 1, 2, 4}, {1, 1, 1, 1});
  ScriptedConsole console("w\nsec-1\n\n\n");
  const int numbers[] = {j};
  Err e;
  trafftsingle(1, numbers, e);
  EXPECT_EQ(e.used(), " x-scales not equidistant");
}

// A Gaussian half listed with x decreasing transforms as the same channels
// listed ascending: sqrt(2 pi) exp(-t^2 / 2) from frequency to time, with
// t running from 0 upwards.
TEST_F(FastFourierCommand, DescendingGridAsAscending) {
  V up, down, y;
  for (int j = 0; j <= 200; ++j) {
    up.push_back(0.05 * j);
    down.push_back(0.05 * (200 - j));
  }
  auto gauss = [](const V& x) {
    V g;
    for (double v : x) g.push_back(std::exp(-v * v / 2));
    return g;
  };
  Out results[2];
  for (int i = 0; i < 2; ++i) {
    const V& x = i == 0 ? up : down;
    const int j = file("w", "sec-1", x, gauss(x));
    ScriptedConsole console("\nsec\n\n\n");
    const int numbers[] = {j};
    Err e;
    trafftsingle(1, numbers, e);
    ASSERT_TRUE(e.ok()) << e.used();
    Out& o = results[i];
    o = Out{V(kMaxChannels), V(kMaxChannels), V(kMaxChannels)};
    int n = 0;
    olfgetxyd(j + 1, 1, n, o.x.data(), o.y.data(), o.dy.data(), e);
    ASSERT_EQ(n, 201);
    o.x.resize(n), o.y.resize(n), o.dy.resize(n);
    empty_online_memory();
  }
  EXPECT_EQ(results[1].x, results[0].x);
  EXPECT_EQ(results[1].y, results[0].y);
  EXPECT_EQ(results[1].dy, results[0].dy);
  const Out& o = results[1];
  for (int k = 0; k < 40; k += 4) {
    EXPECT_GE(o.x[k], 0.0);
    EXPECT_NEAR(o.y[k], std::sqrt(2 * kPi) * std::exp(-o.x[k] * o.x[k] / 2),
                1e-10)
        << o.x[k];
  }
}

}  // namespace
}  // namespace orv
