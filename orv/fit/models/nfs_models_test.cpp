#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit/models/model_families.h"
#include "fit/models/model_test_support.h"

namespace orv {
namespace {

using namespace model_test;

const double kHbar = 658.218;
// The decay rate of the resonant amplitude and the natural lifetime.
const double kG = 2.3322869 / kHbar;
const double kTau = 1 / (2 * kG);

// The parameters of member 302, 307 or 317: amplitude, n/2, range,
// thickness, one bunch, then relAmp, w_sep, the width or rate and its
// second-line factor; no thickness distribution, no background.
Values nfs(double a, double half, double range, double L, double cutoff,
           double rel, double wsep, double p14, double p15) {
  return {a, half, range, L, 0, 0, 0, cutoff, 0, 1, 0, rel, wsep, p14, p15};
}

TEST(NfsTexts, ThreeMembersAppendToTheCommonPart) {
  const char* names =
      "A;n/2;range;L;dL;Lwid;Lcut;cutoff;bgr;no-bunch;dt-bunch;";
  const char* units = "0,1;0,0;1,0;0,0;0,0;0,0;0,0;0,0;0,1;0,0;1,0;";
  const std::string n(names), u(units);
  expect_texts({
      {302, "NFS/ 2 Gauss/ elastic", "I(t) < D(w)=2Gauss",
       (n + "relAmp;w_sep;Gwid;rGwid").c_str(), (u + "0,0;?;?;0,0").c_str(),
       15},
      {307, "NFS/ 2 delta lines/ exponential relaxation", "I(t) < D(w)=2delta",
       (n + "relAmp;w_sep;1/tau;_rel").c_str(), (u + "0,0;?;-1,0;0,0").c_str(),
       15},
      // 81 characters: the 80-character field that every caller passes
      // keeps "bet" of the last name
      {317, "NFS/ 2 delta lines/ Kohlrausch relaxation", "I(t) < D(w)=2delta",
       (n + "relAmp;w_sep;1/<tau>;bet").c_str(), (u + "0,0;?;-1,0;0,0").c_str(),
       15},
  });
  // Another member: "&undefined", the other outputs hold the common part.
  for (int ifu : {300, 301, 303, 310, 316, 318, 399}) {
    Text<80> label, formula, parnames, unitpowers;
    int nP = -1;
    cufutext(ifu, label, formula, parnames, unitpowers, nP);
    EXPECT_EQ(label.used(), "&undefined") << ifu;
    EXPECT_EQ(formula.used(), "I(t) < D(w)=") << ifu;
    EXPECT_EQ(parnames.used(), names) << ifu;
    EXPECT_EQ(unitpowers.used(), units) << ifu;
    EXPECT_EQ(nP, 11) << ifu;
  }
}

TEST(NfsValues, ParameterChecksInTheirOrder) {
  const Values ok = nfs(1, 32, 1, 5, 0.01, 0.5, 10, 0.01, 1);
  struct Case {
    const char* what;
    int ifu;
    std::vector<std::pair<int, double>> change;  // (k, pk)
    const char* message;
  };
  const Case cases[] = {
      {"n/2 = 2.4: N = 4",
       307,
       {{2, 2.4}},
       "bad parameter: not enough channels"},
      {"n/2 = 2.5: N = 6", 307, {{2, 2.5}}, "&ff"},
      {"n/2 = 8192.4: N = 16384", 307, {{2, 8192.4}}, "&ff"},
      {"n/2 = 8192.5: N = 16386",
       307,
       {{2, 8192.5}},
       "bad parameter: too many channels"},
      {"n/2 not a number",
       307,
       {{2, NAN}},
       "bad parameter: not enough channels"},
      {"no parameters: the channels are checked first",
       399,
       {{2, 0}},
       "bad parameter: not enough channels"},
      {"range 0", 307, {{3, 0}}, "bad parameter: nonpositive stepwidth"},
      {"a thickness distribution",
       302,
       {{5, 1}, {6, 1}, {7, 0.5}},
       "Dickenverteilung -> koennte Fehler enthalten"},
      {"a distribution cut at 1 is no distribution",
       302,
       {{5, 1}, {6, 1}, {7, 1}},
       "&ff"},
      {"undefined below 10", 303, {}, "NFS/ function undefined"},
      {"undefined from 10 on", 316, {}, "NFS/ function undefined"},
      {"undefined 399", 399, {}, "NFS/ function undefined"},
      {"a Gaussian width that is not a number",
       302,
       {{15, NAN}},
       "bad parameters: resonance distribution nonnormalizable"},
      {"the envelope of 317 above the cut at the end",
       317,
       {{8, 1e-3}, {14, 1e-4}},
       "S(qt)*e^{-G/2*t} does not decay below cut"},
      {"the envelope of 317 below the cut", 317, {{8, 1}, {14, 1e-4}}, "&ff"},
      {"0.4 bunches", 307, {{10, 0.4}}, "bad parameter: # bunches < 1"},
      {"20.4 bunches", 307, {{10, 20.4}, {11, 1e-4}}, "&ff"},
      {"20.5 bunches",
       307,
       {{10, 20.5}, {11, 1e-4}},
       "bad parameter: too many bunches required"},
      {"two bunches without spacing",
       307,
       {{10, 2}},
       "bad parameter: time between bunches nonpositive"},
      {"one bunch needs no spacing", 307, {{10, 1}, {11, -1}}, "&ff"},
      {"nor a spacing that is a number", 307, {{10, 1}, {11, NAN}}, "&ff"},
  };
  for (const Case& k : cases) {
    Values p = ok;
    for (auto [index, v] : k.change) p[index - 1] = v;
    std::string message;
    values_at(k.ifu, p, {0, 0.01, 0.02}, &message);
    EXPECT_EQ(message, k.message) << k.what;
  }
}

TEST(NfsValues, TimesOutsideTheGrid) {
  // N = 64, range 1: the time grid ends at 32 dt, dt = 6.2831853 / 658.218.
  const double end = 32 * (6.2831853 / 658.218);
  Values p = nfs(1, 32, 1, 5, 0.01, 0.5, 10, 0.01, 1);
  std::string message;
  values_at(307, p, {-0.001, 0.1}, &message);
  EXPECT_EQ(message, "unphysical data set: experimental times < 0");
  values_at(307, p, {0, end}, &message);
  EXPECT_EQ(message, "&ff");
  values_at(307, p, {0, 0.1, 3 * end}, &message);
  EXPECT_EQ(message, "t-step too short by a factor of 3");
  // The later bunches count: 0.5 + 2 * 0.5 of the grid.
  p[9] = 3, p[10] = 0.5 * end;
  values_at(307, p, {0, 0.5 * end}, &message);
  EXPECT_EQ(message, "t-step too short by a factor of 1.5");
}

TEST(NfsValues, NoThicknessGivesTheBackground) {
  for (int ifu : {302, 307, 317}) {
    Values p = nfs(3, 64, 2, -3, 1, 0.3, 20, 0.01, 1.5);
    p[8] = 0.25;
    for (double y : values_at(ifu, p, grid(0, 1, 7))) EXPECT_EQ(y, 0.25) << ifu;
  }
}

// With range 120 the time grid steps by dt = 2 pi 120 / hbar. The spectrum
// on the grid carries the alternating ripple that the Lorentzian tails cut
// at the ends of the frequency grid leave behind; halfway between two grid
// times the linear interpolation averages it out, and there the values are
// compared.
const double kDt = 6.2831853 * 120 / kHbar;

Values midpoints(int from, int to, int step) {
  Values t;
  for (int j = from; j < to; j += step) t.push_back((j + 0.5) * kDt);
  return t;
}

// The thin-sample limit: the field is i L/2 times the response, and the
// spectrum A L^2 / (16 tau^2) e^{-t/tau} |amplitude(t)|^2, where the
// amplitude of two lines at -+ws of weights r and 1 - r under a common
// envelope is env(t) (cos ws t + i (2r - 1) sin ws t).
double thin(double a, double L, double r, double wsep, double env, double t) {
  const double ws = 0.5 * wsep / kHbar;
  const double c = std::cos(ws * t), s = (2 * r - 1) * std::sin(ws * t);
  return a * L * L / (16 * kTau * kTau) * std::exp(-t / kTau) * env * env *
         (c * c + s * s);
}

TEST(NfsValues, ThinSampleLimitOfEachMember) {
  const double a = 1e6, L = 1e-3, peak = a * L * L / (16 * kTau * kTau);
  const double width = 20 / kHbar;  // Gaussian width of 20 neV
  const double rate = 0.004, beta = 0.5;
  const double kww = rate * std::tgamma(1 / beta) / beta;
  struct Case {
    const char* what;
    int ifu;
    Values p;
    double (*envelope)(double t, double width, double rate);
  };
  const Case cases[] = {
      {"307 one sharp line", 307, nfs(a, 1024, 120, L, 0, 1, 0, 0, 0),
       [](double, double, double) { return 1.0; }},
      {"307 two relaxing lines", 307, nfs(a, 1024, 120, L, 0, 0.2, 40, rate, 1),
       [](double t, double, double r) { return std::exp(-r * t); }},
      {"302 two Gaussian lines", 302,
       nfs(a, 1024, 120, L, 1e-9, 0.8, 40, 20, 1),
       [](double t, double w, double) { return std::exp(-w * w * t * t / 4); }},
      {"317 stretched relaxation", 317,
       nfs(a, 1024, 120, L, 0.05, 0.2, 40, rate, beta),
       [](double t, double, double r) { return std::exp(-std::sqrt(r * t)); }},
  };
  const Values t = midpoints(10, 700, 11);
  for (const Case& k : cases) {
    const double r = k.ifu == 317 ? kww : rate;
    const Values y = values_at(k.ifu, k.p, t);
    // member 302 puts relAmp at +ws, the others at -ws: the beat is the same
    for (size_t i = 0; i < t.size(); ++i)
      EXPECT_NEAR(
          y[i], thin(a, L, k.p[11], k.p[12], k.envelope(t[i], width, r), t[i]),
          2e-3 * peak)
          << k.what << " at t = " << t[i];
  }
}

TEST(NfsValues, OneLineFollowsTheBesselFormOfModel280) {
  // One sharp line, thickness 10, N = 16384: the first two beat minima
  // (the zeros of J1) lie near 207 and 695 ns. The difference to the
  // closed form is a floor that falls with dt^2; it shows beside the
  // small values at the minima only.
  const double a = 2, L = 10, spacing = 262 * kDt;
  for (int bunches : {1, 2}) {
    Values p = nfs(a, 8192, 120, L, 0, 1, 0, 0, 0);
    p[9] = bunches, p[10] = spacing;
    const Values t = midpoints(3, 870 - (bunches - 1) * 262, 3);
    const Values y = values_at(307, p, t);
    const Values ref =
        values_at(280, {a, L, 0, 141.11, 0, double(bunches), spacing}, t);
    int compared = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      const double j1 = std::cyl_bessel_j(1.0, std::sqrt(L * t[i] / 141.11));
      if (std::fabs(j1) < 0.1) continue;
      ++compared;
      EXPECT_NEAR(y[i] / ref[i], 1, 0.01) << bunches << " at t = " << t[i];
    }
    EXPECT_GT(compared, 150);
  }
}

TEST(NfsValues, OnTheTimeGridOneLineIsModel280LessTheCutTail) {
  // On the grid times t_k = k dt the transform of the frequency grid sums
  // the field's spectrum, about -i h g / w far out, over -N/2 .. N/2 - 1
  // only. The part beyond, a sum of sin(2 pi k j / N) / j over j > N/2,
  // alternates in sign with k; it is (pi - theta) / 2 less the partial sum
  // up to N/2 (theta = 2 pi k / N), so the grid value is 280's amplitude
  // e^{-gt} 2 J1(x) / x (x = sqrt(L t / tau)) less that tail over pi,
  // squared. At t = 0 the jump of the field is taken at its midpoint: a
  // quarter of 280's value.
  const double a = 2, L = 10, tau = 141.11, pi = std::acos(-1.0);
  const int N = 16384;
  Values t;
  for (int k = 0; k < 870; k += 2) t.push_back(k * kDt);
  const Values y = values_at(307, nfs(a, N / 2, 120, L, 0, 1, 0, 0, 0), t);
  const Values ref = values_at(280, {a, L, 0, tau, 0, 1, 0}, t);
  EXPECT_NEAR(y[0] / ref[0], 0.25, 0.0025);
  const double peak = ref[0];
  int compared = 0;
  for (size_t i = 1; i < t.size(); ++i) {
    const double x = std::sqrt(L * t[i] / tau);
    const double j1 = std::cyl_bessel_j(1.0, x);
    if (std::fabs(j1) < 0.1) continue;
    const int k = int(2 * i);
    const double theta = 2 * pi * k / N;
    double partial = 0;
    for (int j = 1; j <= N / 2; ++j) partial += std::sin(theta * j) / j;
    const double tail = (pi - theta) / 2 - partial;
    const double amp = std::exp(-t[i] / (2 * tau)) * 2 * j1 / x;
    // 280 itself, up to the sign of the amplitude
    EXPECT_NEAR(peak * amp * amp / ref[i], 1, 1e-6) << t[i];
    EXPECT_NEAR(y[i] / (peak * (amp - tail / pi) * (amp - tail / pi)), 1,
                1e-3)
        << "k = " << k;
    ++compared;
  }
  EXPECT_GT(compared, 300);
}

TEST(NfsValues, StretchedRelaxationWithBetaOneIsExponential) {
  // The response by transform against the response by lines. The
  // transform's sum over the time grid counts the envelope at t = 0 in
  // full, a response larger by g dt / 2 that lowers the spectrum by about
  // L g dt / 2 (0.4 % for L = 2).
  const Values t = midpoints(10, 350, 7);
  const Values p = nfs(1, 1024, 120, 2, 0.01, 0.3, 30, 0.002, 1);
  const Values lines = values_at(307, p, t), fft = values_at(317, p, t);
  for (size_t i = 0; i < t.size(); ++i)
    EXPECT_NEAR(fft[i] / lines[i], 1 - kG * kDt, 3e-3) << t[i];
}

TEST(NfsGaussComb, LinesEveryStepUnderTheEnvelope) {
  std::vector<double> pos(100), amp(100);
  int nl = 0;
  double norm = 0.5;
  // exp(-(k/2)^2) >= 0.3 for k <= 2: the centre and two pairs
  nfs_setgauss(2, 1.5, 0.2, 0.1, 0.3, 100, nl, pos.data(), amp.data(), norm);
  ASSERT_EQ(nl, 5);
  const double c1 = 2 * std::exp(-0.25), c2 = 2 * std::exp(-1.0);
  const double want_pos[] = {1.5, 1.4, 1.6, 1.3, 1.7};
  const double want_amp[] = {2, c1, c1, c2, c2};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(pos[k], want_pos[k], 1e-12) << k;
    EXPECT_NEAR(amp[k], want_amp[k], 1e-12) << k;
  }
  EXPECT_NEAR(norm, 0.5 + 2 + 2 * c1 + 2 * c2, 1e-12);
}

TEST(NfsGaussComb, ACutOfZeroFillsTheList) {
  const int nmax = 16384;
  std::vector<double> pos(nmax), amp(nmax);
  int nl = 0;
  double norm = 0;
  nfs_setgauss(0.7, 0.01, 0.05, 1e-3, 0, nmax, nl, pos.data(), amp.data(),
               norm);
  EXPECT_EQ(nl, 16383);
  EXPECT_NEAR(pos[16382], 0.01 + 8191e-3, 1e-9);
  EXPECT_NEAR(norm, 0.7 * std::sqrt(std::acos(-1.0)) * 50, 1e-9);
  nfs_setgauss(0.3, -0.01, 0.05, 1e-3, 0, nmax, nl, pos.data(), amp.data(),
               norm);
  EXPECT_EQ(nl, 16384);
  EXPECT_EQ(pos[16383], -0.01);
  EXPECT_EQ(amp[16383], 0.3);
  // a full list takes nothing more
  nfs_setgauss(0.3, 0.5, 0.05, 1e-3, 0, nmax, nl, pos.data(), amp.data(), norm);
  EXPECT_EQ(nl, 16384);
}

TEST(NfsValues, AFullLineListLeavesTheSecondLineSharp) {
  // Member 302 with cutoff 0 fills the list with the first comb (16383
  // lines); the second comb gets only its centre line, as a second
  // Gaussian too narrow for one pair gives it.
  const Values t = grid(0, 5, 6);
  const Values full =
      values_at(302, nfs(1, 32, 60, 5, 0, 0.6, 100, 300, 1.2), t);
  const Values sharp =
      values_at(302, nfs(1, 32, 60, 5, 1e-13, 0.6, 100, 300, 1e-6), t);
  for (size_t i = 0; i < t.size(); ++i)
    EXPECT_NEAR(full[i], sharp[i], 1e-9 * std::fabs(sharp[i])) << t[i];
}

}  // namespace
}  // namespace orv
