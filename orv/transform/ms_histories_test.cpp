// The neutron after its first collision: for a scattering law that does not
// depend on the momentum transfer, the new direction is isotropic and the
// energy transfer follows the law times the ratio of the wave numbers, the
// band of allowed momentum transfers growing with the final wave number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "shell/memory/online_memory_test.h"
#include "support/scratch_directory_test.h"
#include "transform/ms_geometry.h"
#include "transform/ms_law_test.h"
#include "transform/multiple_scattering.h"

namespace orv {
namespace {

constexpr double kKT = 300 * 0.0861733;
constexpr double kE0 = 1.0, kWidth = 0.2, kStep = 0.02;

// Gaussians of unit area and 0.2 meV deviation at every q, w -0.8 .. 0.8
// meV in steps of 0.02, E0 1 meV: the final wave number changes by a tenth
// across the law, so its factor moves the mean energy transfer by
// width^2 / (2 E0) = 0.02 meV.
MsLawFile low_energy_law() {
  MsLawFile f;
  f.q = ms_steps(0.1, 3.0, 29);
  f.w = ms_steps(-0.8, 0.8, 80);
  f.s = [](double, double w) { return ms_unit_gaussian(w, kWidth); };
  f.E0 = kE0;
  return f;
}

class FirstCollision : public OnlineMemoryTest {
 protected:
  FirstCollision() {
    ms_context().sim = MsSimulation{};
    ms_context().trace = MsTrace{};
    reset_target_geometry();
  }
  std::string run(const std::string& typed, int laws = 1) {
    const int j = ms_make_law(low_energy_law());
    const int files[] = {j, j};
    ScriptedConsole console(typed);
    Err err;
    try {
      mscat(laws, files, err);
    } catch (const ScriptedConsole::InputExhausted&) {
      err.set("input exhausted");
    }
    return err.used();
  }
  ScratchDirectory dir_;
};

TEST_F(FirstCollision, DirectionIsIsotropicAndTheTransferCarriesTheWaveNumberRatio) {
  // tracing level 4, seed 2024, 2 groups of 3000, two collisions; perfect
  // resolution; the rod of radius 0.5 cm, 5 barns; one detector
  const int nNeutr = 3000, nGroup = 2;
  const std::string typed = "0\n4\n2024\n" + std::to_string(nNeutr) + "\n" +
                            std::to_string(nGroup) + "\n2\nn\n" + "0\n300\n" +
                            "2\n0\n3\ny\nn\nn\n1\n1\n4\n0.5\n" + "5\n0\n0\n3e22\n" +
                            "1\n1\nn\n" + std::string(8, '\n');
  ASSERT_EQ(run(typed), "&ff");
  std::ifstream in("MScat.prt");
  std::vector<double> cth, dz, w;
  bool turned = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("> scattered by ", 0) == 0) {
      cth.push_back(std::stod(line.substr(15, 8)));
      dz.push_back(std::stod(line.substr(43 + 16, 8)));
      turned = true;
    } else if (turned && line.rfind(">>  fly with w, E, D", 0) == 0) {
      w.push_back(std::stod(line.substr(46, 8)) - kE0);
      turned = false;
    }
  }
  // every history turns once, unless its new energy left the grid
  const double n = static_cast<double>(cth.size());
  ASSERT_GT(n, 0.99 * nNeutr * nGroup);
  ASSERT_EQ(w.size(), cth.size());

  // cos(theta) uniform in [-1, 1]: chi-square over 20 bins below the upper
  // 0.1 % point of 19 degrees of freedom
  std::vector<double> bins(20, 0.0);
  for (double c : cth) bins[std::min(19, static_cast<int>((c + 1) * 10))] += 1;
  double chi2 = 0;
  for (double b : bins) chi2 += (b - n / 20) * (b - n / 20) / (n / 20);
  EXPECT_LT(chi2, 43.82);
  // the new direction's vertical component: mean 0 and mean square 1/3
  double mz = 0, mz2 = 0;
  for (double z : dz) mz += z / n, mz2 += z * z / n;
  EXPECT_NEAR(mz, 0, 4 * std::sqrt(1.0 / 3 / n));
  EXPECT_NEAR(mz2, 1.0 / 3, 4 * std::sqrt((1.0 / 5 - 1.0 / 9) / n));

  // the energy transfer: in the cell ending at each grid transfer w_j the
  // weight g(w_j) exp(-w_j / 2kT) sqrt(E0 + w_j - h/2), uniform across the
  // cell; against the law alone the mean lies 0.02 meV lower
  double sum = 0, first = 0, second = 0, law_sum = 0, law_first = 0;
  for (int i = 1; i <= 80; ++i) {
    const double wj = -0.8 + kStep * i, mid = wj - kStep / 2;
    const double law = ms_unit_gaussian(wj, kWidth) * std::exp(-wj / (2 * kKT));
    const double f = law * std::sqrt(kE0 + mid);
    sum += f;
    first += f * mid;
    second += f * (mid * mid + kStep * kStep / 12);
    law_sum += law;
    law_first += law * mid;
  }
  const double mean = first / sum, var = second / sum - mean * mean;
  double mw = 0;
  for (double x : w) mw += x / n;
  EXPECT_NEAR(mw, mean, 3 * std::sqrt(var / n) + 1e-5);
  EXPECT_GT(mean - law_first / law_sum, 5 * std::sqrt(var / n));
}

// A1 of a disc of radius R for the beam along +y and the way out along
// (sin 2th, cos 2th): the mean of exp(-mu_in Lin - mu_out Lout) over its
// area, by the midpoint rule in x = R sin(s) and y = h u.
double disc_absorption(double R, double mu_in, double mu_out, double two_theta) {
  const double sn = std::sin(two_theta * M_PI / 180), cs = std::cos(two_theta * M_PI / 180);
  const int n = 400;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const double t = -M_PI / 2 + M_PI * (i + 0.5) / n;
    const double x = R * std::sin(t), h = R * std::cos(t);
    for (int j = 0; j < n; ++j) {
      const double y = h * (-1 + 2 * (j + 0.5) / n);
      const double in = y + h;
      const double pu = x * sn + y * cs;
      const double out = -pu + std::sqrt(pu * pu - (x * x + y * y - R * R));
      sum += std::exp(-mu_in * in - mu_out * out) * h * std::cos(t);
    }
  }
  return sum * (M_PI / n) * (2.0 / n) * R / (M_PI * R * R);
}

// A time-of-flight instrument without spread, its detectors 1000 m away so
// that the size of the rod does not shift the times: each channel scores at
// energies drawn across its time, the wave number from the remaining path
// and time, and the single scattering of the rod is the ideal law times the
// disc's absorption factor at every energy transfer near the line. (The
// spectrum is interpolated linearly between the grid energies there, which
// lifts it by h^2 S''/8S, below 1 % where |w| <= 0.3 meV.)
TEST_F(FirstCollision, TimeOfFlightSingleScatteringIsTheLawTimesTheAbsorptionFactor) {
  const int nNeutr = 1000, nGroup = 10;
  const std::string typed = "0\n0\n777\n" + std::to_string(nNeutr) + "\n" +
                            std::to_string(nGroup) + "\n1\nn\n" + "2\n0\n0\n0\n0\n100000\n" +
                            "2\n0\n3\ny\nn\nn\n1\n1\n4\n0.5\n" + "50\n0\n0\n3e22\n" +
                            "1\n4\nn\n" + std::string(8, '\n');
  ASSERT_EQ(run(typed), "&ff");
  const MsSimulation& s = ms_context().sim;
  ASSERT_EQ(s.iTof, 0);
  const double R = 0.5, mu_in = s.SigTT(s.iE0, 1, 1);
  ASSERT_GT(mu_in * 2 * R, 1);  // a thick disc: A1 well below 1
  for (int d = 1; d <= 4; ++d) {
    const MsSpectrum ideal = ms_spectrum(2, d), single = ms_spectrum(3, d);
    for (int k = 1; k <= s.nEC; ++k) {
      const double x = single.x[k - 1];
      if (std::fabs(x) > 0.3 || k % 3 != 0) continue;
      const double a1 = disc_absorption(R, mu_in, s.SigTT(k, 1, 1), ideal.z);
      const double ratio = single.y[k - 1] / ideal.y[k - 1];
      EXPECT_NEAR(ratio, a1,
                  3 * single.dy[k - 1] / ideal.y[k - 1] / std::sqrt(double(nGroup)) +
                      0.01 * a1)
          << "2th " << ideal.z << " w " << x;
    }
  }
}

// The length of the ray from P along D inside the circle of radius r about
// the axis.
double inside(const double P[2], const double D[2], double r) {
  const double b = P[0] * D[0] + P[1] * D[1];
  const double disc = b * b - (P[0] * P[0] + P[1] * P[1] - r * r);
  if (disc <= 0) return 0;
  const double t1 = -b - std::sqrt(disc), t2 = -b + std::sqrt(disc);
  return std::max(0.0, t2 - std::max(t1, 0.0));
}

// The absorption factors of a rod of radius R in a container wall up to Rc
// (attenuations mu_s and mu_c) for the beam along +y and the way out at
// two-theta: the mean of exp(-(mu_s Ls + mu_c Lc) in and out) over the
// sample's disc (A_s) and over the container's ring (A_c), by the midpoint
// rule in polar coordinates.
void rod_and_can_absorption(double R, double Rc, double mu_s, double mu_c,
                            double two_theta, double& A_s, double& A_c) {
  const double back[2] = {0, -1};
  const double out[2] = {std::sin(two_theta * M_PI / 180), std::cos(two_theta * M_PI / 180)};
  auto attenuation = [&](const double P[2]) {
    double tau = 0;
    for (const double* D : {back, out}) {
      const double ls = inside(P, D, R);
      tau += mu_s * ls + mu_c * (inside(P, D, Rc) - ls);
    }
    return std::exp(-tau);
  };
  auto mean_over = [&](double r0, double r1) {
    const int nr = 200, nphi = 400;
    double sum = 0, area = 0;
    for (int i = 0; i < nr; ++i) {
      const double r = r0 + (r1 - r0) * (i + 0.5) / nr;
      for (int j = 0; j < nphi; ++j) {
        const double phi = 2 * M_PI * (j + 0.5) / nphi;
        const double P[2] = {r * std::cos(phi), r * std::sin(phi)};
        sum += attenuation(P) * r;
        area += r;
      }
    }
    return sum / area;
  };
  A_s = mean_over(0, R);
  A_c = mean_over(R, Rc);
}

// Sample and container, one collision each: the sample's part is its ideal
// law times its absorption factor in the presence of the container, the
// container's part its own law times its factor, in proportion to its
// scattering power over the sample's (the normalising section).
TEST_F(FirstCollision, RodAndContainerScatterEachWithItsOwnAbsorptionFactor) {
  const int nNeutr = 1000, nGroup = 10;
  const std::string typed = "0\n0\n4242\n" + std::to_string(nNeutr) + "\n" +
                            std::to_string(nGroup) + "\n1\nn\n" + "0\n300\n" +
                            "2\n0\n3\ny\ny\nn\n1\n1\n4\n0.5\n0.1\n" +
                            "50\n0\n0\n3e22\n" + "30\n0\n0\n3e22\n" + "1\n" +
                            "1\n4\nn\n" + std::string(14, '\n');
  ASSERT_EQ(run(typed, 2), "&ff");
  const MsSimulation& s = ms_context().sim;
  const double R = 0.5, Rc = 0.6;
  const double mu_s = s.SigTT(s.iE0, 1, 1), mu_c = s.SigTT(s.iE0, 2, 1);
  const double power = s.SigSCb[2] * (Rc * Rc - R * R) / (s.SigSCb[1] * R * R);
  ASSERT_NEAR(power, 0.6 * 0.44, 1e-6);
  const int k = s.iE0 - 1;  // the channel of zero energy transfer
  for (int d = 1; d <= 4; ++d) {
    const MsSpectrum ideal = ms_spectrum(2, d), sample = ms_spectrum(6, d),
                     can = ms_spectrum(7, d);
    ASSERT_NEAR(ideal.x[k], 0, 1e-12);
    const double law = ideal.y[k] / 2;  // the same law for both sections
    double A_s = 0, A_c = 0;
    rod_and_can_absorption(R, Rc, mu_s, mu_c, ideal.z, A_s, A_c);
    const double n = std::sqrt(double(nGroup));
    EXPECT_NEAR(sample.y[k] / law, A_s, 3 * sample.dy[k] / law / n + 0.005 * A_s)
        << ideal.z;
    EXPECT_NEAR(can.y[k] / law, power * A_c, 3 * can.dy[k] / law / n + 0.005 * power * A_c)
        << ideal.z;
  }
}

}  // namespace
}  // namespace orv
