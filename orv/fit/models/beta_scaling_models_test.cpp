#include <gsl/gsl_sf_gamma.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit/models/catalogue.h"
#include "fit/models/model_test_support.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

using model_test::critical_a;
using model_test::exponent;
using model_test::Values;
using model_test::values_at;

// #dezi, blocksize/2, tol, ht, t0, lambda, sigma, delta, h, f, alg, deb.
Values scaling(double lambda, double sigma, double delta, int alg) {
  return {20, 64, 1e-12, 1e-6, 1, lambda, sigma, delta, 1, 0, double(alg), 0};
}

TEST(BetaScalingModels, Texts) {
  const char* const texts[] = {"Phi(t,sig,del)", "Chi'(w,sig,del)",
                               "Chi''(w,sig,del)", "S(w,sig,del)"};
  std::vector<std::string> labels;
  for (const char* t : texts) labels.push_back(std::string("MCT/") + t);
  std::vector<model_test::RowTexts> rows;
  for (int i = 11; i <= 14; ++i)
    rows.push_back({400 + i, labels[i - 11].c_str(), texts[i - 11],
                    "#dezi;blocksize/2;tol;ht;t0;lambda;sigma;delta;h;f;alg;deb",
                    "0,0;0,0;0,0;1,0;1,0;0,0;0,0;1,0;0,1;0,1;0,0;0,0", 12});
  model_test::expect_texts(rows);
  for (int ifu : {410, 415, 416, 417, 419}) {
    Text<80> label, formula, names, units;
    int nP = 0;
    cufutext(ifu, label, formula, names, units, nP);
    EXPECT_EQ(label.used(), "&undefined") << ifu;
  }
}

TEST(BetaScalingModels, RefusedParameters) {
  struct Case {
    const char* what;
    int ifu;
    int k;  // parameter index from 1; 0 changes nothing
    double value;
    double x;
    const char* message;
    const char* line;  // printed before the failure, or ""
  };
  const Case cases[] = {
      {"alg 4", 411, 11, 4, 1, "Algorithm must be reg.falsi(1) simple iter(2) "
                               "sqrt(3)", ""},
      {"deb 7", 411, 12, 7, 1, "MCT/ SkaFu/ funtion not implemented",
       " function no. 7 < 11"},
      {"member 17", 417, 0, 0, 1, "MCT/ SkaFu/ funtion not implemented",
       " function no. 7 < 17"},
      {"414 always", 414, 0, 0, 1, " riskiere div / 0", ""},
      {"beyond the longest time", 411, 0, 0, 1e4,
       " iteration does not extend far enough", " longest time "},
      {"N4 = 16385", 411, 2, 4096, 1, "MCT/ too much work space required", ""},
      {"storage", 411, 1, 200, 1, "MCT/ too much internal storage required",
       " internal storage required 25857 available 18000"},
      {"#dezi < 0", 411, 1, -1, 1, "bad parameter: #dezi < 0", ""},
      {"blocksize/2 < 1", 413, 2, 0, 1, "bad parameter: blocksize/2 < 1", ""},
  };
  for (const Case& k : cases) {
    Values p = scaling(0.7, 0, 0, 3);
    if (k.k > 0) p[k.k - 1] = k.value;
    ScriptedConsole console;
    std::string message;
    values_at(k.ifu, p, {k.x}, &message);
    EXPECT_EQ(message, k.message) << k.what;
    EXPECT_NE(console.output().find(k.line), std::string::npos) << k.what;
  }
  // With one decimation the table ends before the longest time.
  Values p = scaling(0.7, 0, 0, 3);
  p[0] = 1;
  std::string message;
  values_at(411, p, {5.09e-4}, &message);
  EXPECT_NE(message, "&ff");
  EXPECT_EQ(message.rfind(" LinIntPolArray/ x above", 0), 0u) << message;
}

TEST(BetaScalingModels, ExponentsOfTheRelation) {
  // The exponent relation, solved here with GSL, against the identity
  // Gamma(1 - a)^2 / Gamma(1 - 2a) = Gamma(1 + b)^2 / Gamma(1 + 2b).
  for (double lambda : {0.6, 0.7, 0.8}) {
    const double a = critical_a(lambda), b = exponent(lambda, 1, 1e-6, 1.0);
    const double ga = gsl_sf_gamma(1 - a), gb = gsl_sf_gamma(1 + b);
    EXPECT_NEAR(ga * ga / gsl_sf_gamma(1 - 2 * a), lambda, 1e-12);
    EXPECT_NEAR(gb * gb / gsl_sf_gamma(1 + 2 * b), lambda, 1e-12);
  }
}

TEST(BetaScalingModels, CriticalLawAtTheTransition) {
  // sigma = delta = 0: g stays (t0 / t)^a, the deviation (415) near 0.
  const Values t = {1e-5, 1e-3, 0.1, 1, 30};
  for (int alg : {1, 2, 3}) {
    const double lambda = 0.7, a = critical_a(lambda);
    Values p = scaling(lambda, 0, 0, alg);
    p[8] = 2;    // h
    p[9] = 0.5;  // f
    const Values y = values_at(411, p, t);
    const Values deviation = values_at(415, p, t);
    for (size_t j = 0; j < t.size(); ++j) {
      const double g = std::pow(t[j], -a);
      EXPECT_NEAR((y[j] - 0.5) / 2 / g, 1, 1e-2) << alg << " " << t[j];
      EXPECT_NEAR((deviation[j] - 0.5) / 2 / g, 0, 1e-2) << alg << " " << t[j];
    }
  }
}

TEST(BetaScalingModels, SusceptibilityOfTheCriticalLaw) {
  // chi'' = h Gamma(1 - a) sin(pi a / 2) (w t0)^a,
  // and the -h times the cosine transform of dg/dt: -h Gamma(1 - a)
  // cos(pi a / 2) (w t0)^a.
  const double lambda = 0.75, a = critical_a(lambda), pi = std::acos(-1.0);
  Values p = scaling(lambda, 0, 0, 3);
  p[8] = 3;
  const Values w = {1e-2, 1, 100, 1e4};
  const Values imag = values_at(413, p, w);
  const Values real = values_at(412, p, w);
  for (size_t j = 0; j < w.size(); ++j) {
    const double scale = 3 * gsl_sf_gamma(1 - a) * std::pow(w[j], a);
    EXPECT_NEAR(imag[j] / (scale * std::sin(pi * a / 2)), 1, 2e-2) << w[j];
    EXPECT_NEAR(real[j] / (-scale * std::cos(pi * a / 2)), 1, 2e-2) << w[j];
  }
}

TEST(BetaScalingModels, GlassPlateauAndClampedLambda) {
  // sigma > 0: g tends to sqrt(sigma / (1 - lambda)).
  for (int alg : {1, 2, 3}) {
    const Values p = scaling(0.7, 0.1, 0, alg);
    EXPECT_NEAR(values_at(411, p, {200})[0], std::sqrt(0.1 / 0.3), 1e-2) << alg;
  }
  // lambda outside [0.5, 1] is held at the ends.
  const Values t = {1e-3, 1, 100};
  EXPECT_EQ(values_at(411, scaling(0.3, 0.1, 0, 3), t),
            values_at(411, scaling(0.5, 0.1, 0, 3), t));
  EXPECT_EQ(values_at(411, scaling(2, -0.1, 0, 3), t),
            values_at(411, scaling(1, -0.1, 0, 3), t));
  // deb 5 on 411 is the output of 415.
  Values p = scaling(0.7, -0.1, 0.01, 3);
  const Values deviation = values_at(415, p, t);
  p[11] = 5;
  EXPECT_EQ(values_at(411, p, t), deviation);
}

TEST(BetaScalingModels, VonSchweidlerLawInTheLiquid) {
  // sigma < 0: g ends as -B (t / t_sigma)^b with t_sigma = t0 |sigma|^(-1/2a),
  // g = |sigma|^(1/2) G(t / t_sigma). lambda = 1/2 has b = 1: g grows
  // linearly, and sigma ten times larger gives g larger by
  // 10^(1/2 + b/2a) at the same late time.
  const double a = critical_a(0.5), b = 1;
  for (int alg : {1, 3}) {
    Values p = scaling(0.5, -0.1, 0, alg);
    p[0] = 26;
    p[3] = 1e-4;
    const Values t = {1e4, 1e5, 1e6};
    const Values y = values_at(411, p, t);
    for (size_t j = 1; j < t.size(); ++j)
      EXPECT_NEAR(std::log(y[j] / y[j - 1]) / std::log(t[j] / t[j - 1]), b,
                  1e-3)
          << alg << " " << t[j];
    p[6] = -0.01;
    const double weaker = values_at(411, p, {1e6})[0];
    EXPECT_NEAR(y.back() / weaker / std::pow(10, 0.5 + b / (2 * a)), 1, 1e-2)
        << alg;
  }
}

TEST(BetaScalingModels, NonConvergingRoundsEnd) {
  // Simple iteration with tol = 0 where no real root exists.
  Values p = scaling(0.7, 100, 0, 2);
  p[0] = 2;
  p[2] = 0;
  p[3] = 1;
  std::string message;
  values_at(411, p, {1.0}, &message);
  EXPECT_EQ(message.rfind("MCT/ iteration does not converge at t = ", 0), 0u)
      << message;
}

}  // namespace
}  // namespace orv
