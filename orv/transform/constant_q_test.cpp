/*
 * Checks the constant-q interpolation against an independent calculation. Tests of the command
 * build an online file with known S(2th,w) values, queue the dialogue's answers in a scripted
 * console and then run it, so the console must exist before the call. Successful runs are read
 * back from the output file and compared with a bilinear value taken at the angle that bisection
 * finds for the same q and w. The remaining checks cover the slice weights, the remembered radius
 * and the error texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "directory/neutron_kinematics.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "transform/density_of_states.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// Goes both into the file's parameters and into the bisection; the expected angles match the
// command's only while both use one value.
constexpr double kE0 = 5.0;
// This grid and kX must rise strictly, since bilinear searches them upwards and divides by the
// spacing of neighbours.
const Values kAngles = {20, 30, 40, 50, 60, 70, 80, 90};
const Values kX = {-2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2};

// Smooth, not bilinear: the interpolation is checked, not reproduced.
double f(double th2, double w) { return th2 * th2 / 100 + w * w + th2 * w / 10; }

// Writes one spectrum per angle, numbered from 1, and returns the file number. The coordinate
// names are parameters so that a test can store ones the command rejects.
int file_of(const char* z_name, const char* y_name = "S(2th,w)") {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", "w", "meV", error);
  olfcnup(j, "y", y_name, "meV-1", error);
  olfcnup(j, "z1", z_name, " ", error);
  for (size_t K = 0; K < kAngles.size(); ++K) {
    Values y, dy;
    for (double w : kX) {
      y.push_back(f(kAngles[K], w));
      // The error is linear in the angle and independent of w, so at 2th = 40 the expected dy is
      // 0.4 in every channel.
      dy.push_back(0.01 * kAngles[K]);
    }
    olfputspe(j, static_cast<int>(K + 1), 1, &kAngles[K],
              static_cast<int>(kX.size()), kX.data(), y.data(), dy.data(),
              error);
  }
  rolfp(j, "E0", "meV", kE0, error);
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// The angle at which energy transfer w reaches q, by bisection on the
// kinematic q(w, 2th), which rises with the angle.
double angle_of(double q, double w) {
  // If q is out of reach at this w, the search runs to an end of the interval, which the caller
  // sees as outside the measured angles. 200 halvings go beyond the resolution of a double.
  double lo = 0, hi = 180;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (yq_of_w(w, kE0, mid) < q ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// Bilinear interpolation of f on the measured angles and channels.
double bilinear(double th2, double w) {
  // Needs 20 <= th2 < 90 and -2 <= w < 2, so that both searches stop inside the grids. For th2 =
  // 35 and w = 0.8, a = 1 and i = 5, hence t = 0.5, u = 0.6 and the value 16.0, whereas f itself
  // is 15.69.
  size_t a = 0;
  while (kAngles[a + 1] <= th2) ++a;
  size_t i = 0;
  while (kX[i + 1] <= w) ++i;
  const double t = (th2 - kAngles[a]) / (kAngles[a + 1] - kAngles[a]);
  const double u = (w - kX[i]) / (kX[i + 1] - kX[i]);
  auto at = [&](size_t A, size_t I) { return f(kAngles[A], kX[I]); };
  return (1 - t) * ((1 - u) * at(a, i) + u * at(a, i + 1)) +
         t * ((1 - u) * at(a + 1, i) + u * at(a + 1, i + 1));
}

struct Channel {
  double y, dy;
};
// The output as q -> (x -> channel).
std::map<double, std::map<double, Channel>> output_of(int j) {
  std::map<double, std::map<double, Channel>> out;
  Err error;
  int nK = 0;
  Values z(kMaxSpectra);
  olfget1zofk(j, 1, nK, z.data(), error);
  for (int K = 1; K <= nK; ++K) {
    Values x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
    int n = 0;
    olfgetxyd(j, K, n, x.data(), y.data(), dy.data(), error);
    // The keys are exact doubles, so a lookup succeeds only for a q or w with the same bits. A
    // spectrum without channels leaves no entry, and spectra of equal q merge.
    for (int i = 0; i < n; ++i) out[z[K - 1]][x[i]] = {y[i], dy[i]};
  }
  return out;
}

class ConstantQ : public OnlineMemoryTest {};

// q of every measured angle: at w = 0 each q lies on its own angle; off
// w = 0 the channel is the bilinear interpolation at the angle the
// kinematics give.
TEST_F(ConstantQ, ElasticQOfEachAngle) {
  const int j = file_of("2th");
  // An empty answer ends the energies. 0 is a measured channel and isolates the angle; -1.2 and
  // 0.8 fall between channels.
  ScriptedConsole console("21\n-1.2\n0\n0.8\n\n2\n1\n1\n");
  Err error;
  coq(1, &j, error);
  ASSERT_TRUE(error.ok()) << error.used() << console.output();
  const int out = memblockinq("nF");
  ASSERT_NE(out, j);
  Text<24> name, unit;
  olfcnug(out, "z1", name, unit, error);
  EXPECT_EQ(name.used() + "|" + unit.used(), "q|A-1");
  olfcnug(out, "y", name, unit, error);
  EXPECT_EQ(name.used() + "|" + unit.used(), "S(q,w)|meV-1");
  const auto spectra = output_of(out);
  int elastic_checked = 0, inelastic_checked = 0;
  // Leaves out the outermost angles, 20 and 90, which gives the 6 elastic checks counted below.
  for (size_t K = 1; K + 1 < kAngles.size(); ++K) {
    const double q = yq_of_0(kE0, kAngles[K]);
    const auto s = spectra.find(q);
    ASSERT_NE(s, spectra.end()) << "angle " << kAngles[K];
    const auto el = s->second.find(0.0);
    ASSERT_NE(el, s->second.end());
    EXPECT_NEAR(el->second.y, f(kAngles[K], 0), 1e-9);
    EXPECT_NEAR(el->second.dy, 0.01 * kAngles[K], 1e-11);
    ++elastic_checked;
    for (double w : {-1.2, 0.8}) {
      const auto ch = s->second.find(w);
      const double th2 = angle_of(q, w);
      // At fixed q the angle shifts with w and can leave the measured range; the channel must then
      // be absent, not extrapolated.
      if (th2 < kAngles.front() || th2 >= kAngles.back()) {
        EXPECT_EQ(ch, s->second.end()) << q << ' ' << w;
        continue;
      }
      ASSERT_NE(ch, s->second.end()) << q << ' ' << w;
      EXPECT_NEAR(ch->second.y, bilinear(th2, w), 1e-8) << q << ' ' << w;
      ++inelastic_checked;
    }
  }
  EXPECT_EQ(elastic_checked, 6);
  // At most 12 are possible; the lower bound stops the test from passing with most of them
  // skipped.
  EXPECT_GE(inelastic_checked, 8);
  EXPECT_NE(console.output().find(" elast. q min = "), std::string::npos);
}

// A q grid of one value with many slices: the result is the weighted
// mean of the single-slice results at the slice offsets.
TEST_F(ConstantQ, ArcSamplingAveragesTheSlices) {
  Values d, g;
  coqslices(30, 0.2, d, g);
  ASSERT_EQ(d.size(), 30u);
  EXPECT_NEAR(d.front(), -0.2, 1e-15);
  EXPECT_NEAR(d.back(), 0.2, 1e-15);
  double sum = 0;
  for (size_t m = 0; m < g.size(); ++m) {
    sum += g[m];
    EXPECT_NEAR(g[m], g[29 - m], 1e-15);
    EXPECT_NEAR(d[m], -d[29 - m], 1e-15);
  }
  EXPECT_NEAR(sum, 1.0, 1e-14);
  // The half circle has no height at its ends, so the ratio below divides by slice 1, not slice 0.
  // Taking a ratio also cancels the normalisation.
  EXPECT_EQ(g.front(), 0.0);
  EXPECT_NEAR(g[14] / g[0 + 1], std::sqrt(1 - std::pow(d[14] / 0.2, 2)) /
                                    std::sqrt(1 - std::pow(d[1] / 0.2, 2)),
              1e-12);

  // Through the command: 3 slices of radius 0.1 around q = 2.
  const int j = file_of("2th");
  ScriptedConsole console("21\n0.8\n\n4\n2\n\n3\n0.1\n1\n");
  Err error;
  coq(1, &j, error);
  ASSERT_TRUE(error.ok()) << error.used() << console.output();
  const auto spectra = output_of(memblockinq("nF"));
  ASSERT_EQ(spectra.size(), 1u);
  const double y = spectra.begin()->second.at(0.8).y;
  // Slices at 1.9, 2.0, 2.1 with weights 0, 1, 0.
  EXPECT_NEAR(y, bilinear(angle_of(2.0, 0.8), 0.8), 1e-8);
}

// A radius that was refused is not offered next time: RETURN then takes
// the last accepted one.
TEST_F(ConstantQ, RefusedRadiusIsNoDefault) {
  // The order of the runs matters because the radius is remembered between calls: the first stores
  // 0.1, the second enters 0, the third answers with an empty line.
  const char* const answers[] = {"21\n0.8\n\n4\n2\n\n3\n0.1\n1\n",
                                 "21\n0.8\n\n4\n2\n\n3\n0\n",
                                 "21\n0.8\n\n4\n2\n\n3\n\n1\n"};
  const char* const errors[] = {
      "&ff", "if no_of_slices > 0 then sampling_width > 0 required", "&ff"};
  std::string printed;
  for (int run = 0; run < 3; ++run) {
    const int j = file_of("2th");
    ScriptedConsole console(answers[run]);
    Err error;
    coq(1, &j, error);
    // Overwritten in each run, so the prompt check after the loop sees the third dialogue.
    printed = console.output();
    EXPECT_EQ(error.used(), errors[run]) << run << printed;
  }
  EXPECT_NE(printed.find("Radius of arc for Q sampling [0.1] ?"),
            std::string::npos)
      << printed;
}

TEST_F(ConstantQ, Refusals) {
  struct Case {
    const char* what;
    const char* z_name;
    const char* y_name;
    const char* typed;
    const char* error;
  };
  // The first two cases fail on a coordinate name, the others on an answer; -6 lies below -kE0 =
  // -5.
  const Case cases[] = {
      {"z1 q", "q", "S(2th,w)", "21\n0\n\n",
       " WARNING/ z-coordinate not 2th but q"},
      {"y counts", "2th", "counts", "21\n0\n\n",
       "y-coordinate not S(2th,w) but counts"},
      {"option 0", "2th", "S(2th,w)", "21\n0\n\n0\n", "invalid choice"},
      {"no radius", "2th", "S(2th,w)", "21\n0\n\n2\n5\n0\n",
       "if no_of_slices > 0 then sampling_width > 0 required"},
      {"w below -E0", "2th", "S(2th,w)", "21\n-6\n\n2\n1\n1\n",
       " Impossible energy scale"},
  };
  for (const Case& c : cases) {
    const int j = file_of(c.z_name, c.y_name);
    ScriptedConsole console(c.typed);
    Err error;
    coq(1, &j, error);
    EXPECT_EQ(error.used(), c.error) << c.what << console.output();
    empty_online_memory();
  }
}

}  // namespace
}  // namespace orv
