#include "raw/light/susceptibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "raw/stored_files_test.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

// Planck's constant in meV per GHz and Boltzmann's in meV per K.
constexpr double kPlanck = 4.135667696e-3;
constexpr double kBoltzmannRef = 0.0861733;

// A file of spectra on x in unit, with the temperatures as z1 "T".
int frequency_file(const char* unit, const std::vector<double>& x,
                   const std::vector<double>& temperatures) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", "f", unit, error);
  olfcnup(j, "y", "Chi''(f)", " ", error);
  olfcnup(j, "z1", "T", "K", error);
  const int n = static_cast<int>(x.size());
  for (size_t K = 0; K < temperatures.size(); ++K) {
    std::vector<double> y(n), dy(n);
    for (int i = 0; i < n; ++i) {
      y[i] = 10.0 * (K + 1) + i;
      dy[i] = 0.5 + i;
    }
    olfputspe(j, K + 1, 1, &temperatures[K], n, x.data(), y.data(), dy.data(),
              error);
  }
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

class Susceptibility : public OnlineMemoryTest {};

TEST_F(Susceptibility, FabryPerotSegmentsAgainstDetailedBalance) {
  // Fabry-Perot spectra run from negative to positive shifts.
  const std::vector<double> x = {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5};
  const std::vector<double> T = {300, 100, 50};
  const int j = frequency_file("GHz", x, T);
  int nK = 0;
  Err error;
  susceptibility(j, 3, ScanKind::fabry_perot, nK, error);
  ASSERT_TRUE(error.ok()) << error.used();
  ASSERT_EQ(nK, 6);
  EXPECT_EQ(coordinate(j, "z2"), "iSEG ");
  for (int K = 0; K < 3; ++K) {
    const Stored plus = spectrum(j, 2 * K + 1), minus = spectrum(j, 2 * K + 2);
    EXPECT_EQ(plus.z, (Values{T[K], -1.0}));
    EXPECT_EQ(minus.z, (Values{T[K], 1.0}));
    ASSERT_EQ(plus.x, (Values{1, 2, 3, 4, 5}));   // input index 6 .. 10
    ASSERT_EQ(minus.x, (Values{1, 2, 3, 4, 5}));  // input index 4 .. 0
    for (int f = 1; f <= 5; ++f) {
      const double a = f * kPlanck / (kBoltzmannRef * T[K]);
      const double yp = 10.0 * (K + 1) + 5 + f, ym = 10.0 * (K + 1) + 5 - f;
      EXPECT_NEAR(plus.y[f - 1], yp * (std::exp(a) - 1), 1e-5 * yp * a);
      EXPECT_NEAR(plus.dy[f - 1], (0.5 + 5 + f) * (std::exp(a) - 1), 1e-4 * a);
      EXPECT_NEAR(minus.y[f - 1], ym * (1 - std::exp(-a)), 1e-5 * ym * a);
    }
  }
}

TEST_F(Susceptibility, RamanKeepsOnlySegmentsWithPointsAndBoundsTheFactor) {
  // Raman spectra run from negative to positive shifts.
  const int j = frequency_file("THz", {1.0, 0.5}, {300});
  int nK = 0;
  Err error;
  susceptibility(j, 1, ScanKind::raman, nK, error);
  ASSERT_TRUE(error.ok()) << error.used();
  ASSERT_EQ(nK, 1);
  const Stored s = spectrum(j, 1);
  EXPECT_EQ(s.z, (Values{300, -1}));
  EXPECT_EQ(s.x, (Values{0.5, 1.0}));
  const double a = 1.0 * 1000 * kPlanck / (kBoltzmannRef * 300);
  EXPECT_NEAR(s.y[1], 10 * (std::exp(a) - 1), 1e-4 * 10 * a);

  // Far below the thermal energy the mirrored points keep their y, far
  // above the factor stops at e^20 - 1.
  const int k = frequency_file("GHz", {-100, 100}, {0.1});
  susceptibility(k, 1, ScanKind::fabry_perot, nK, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(spectrum(k, 1).y, (Values{11 * (std::exp(20.0) - 1)}));
  EXPECT_EQ(spectrum(k, 2).y, (Values{10}));
}

TEST_F(Susceptibility, Refusals) {
  int nK = 0;
  Err error;
  const int j = frequency_file("GHz", {1, -1}, {300, 0.09});
  susceptibility(j, 2, ScanKind::fabry_perot, nK, error);
  EXPECT_EQ(error.used(), "temperature too low");
  EXPECT_EQ(spectrum(j, 2).z, (Values{300, -1}));  // the first converted

  // A Fabry-Perot segment without points is refused by the file layer.
  error.set("&ff");
  const int k = frequency_file("GHz", {1, 2}, {300});
  susceptibility(k, 1, ScanKind::fabry_perot, nK, error);
  EXPECT_EQ(error.used(), "OSP/ call with n=0 replaced by OlfDelSpe");
}

}  // namespace
}  // namespace orv
