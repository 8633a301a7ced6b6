#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit/curve_commands.h"
#include "fit/models/catalogue.h"
#include "fit/models/model_test_support.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

using model_test::critical_a;
using model_test::grid;
using model_test::Values;
using model_test::values_at;

// #dezi, blocksize/2, tol, ht, W1, W2, F1, F2, v1, v2, vs, debug, amp,
// gaussW, time.
Values f12(double v1, double v2, double vs) {
  return {14, 64, 1e-12, 0.005, 1, 1, 0.5, 0.5, v1, v2, vs, 0, 1, 0, 0};
}

// The damped oscillator Phi'' + g Phi' + W^2 Phi = 0, Phi(0) = 1,
// Phi'(0) = 0, with W = 1.
double oscillator(double g, double t) {
  const double w = std::sqrt(1 - g * g / 4);
  return std::exp(-g * t / 2) * (std::cos(w * t) + g / (2 * w) * std::sin(w * t));
}

TEST(MctModels, Texts) {
  const char* const labels[] = {
      "F12/ PhiM",   "F12/ PhiS",   "F12/ ChiM'", "F12/ ChiS'",   "F12/ ChiM''",
      "F12/ ChiS''", "F12/ S_M''", "F12/ S_S''", "F12/ dPhiS_dt"};
  const char* const formulas[] = {"Phi_m(t)", "Phi_s(t)", "X_m'(w)",
                                  "X_s'(w)",  "X_m''(w)", "X_s''(w)",
                                  "S_m''(w)", "S_s''(w)", "dPhi_s(t)_dt"};
  std::vector<std::string> full;
  for (const char* l : labels) full.push_back(std::string("MCT/") + l);
  std::vector<model_test::RowTexts> rows;
  for (int i = 1; i <= 9; ++i)
    rows.push_back({400 + i, full[i - 1].c_str(), formulas[i - 1],
                    "#dezi;blocksize/2;tol;ht;W1;W2;F1;F2;v1;v2;vs;debug;amp;"
                    "gaussW;time",
                    "0,0;0,0;0,0;1,0;-1,0;-1,0;-1,0;-1,0;0,0;0,0;0,0;0,0;0,1;"
                    "1,0;0,0",
                    15});
  model_test::expect_texts(rows);
  Text<80> label, formula("kept"), names, units;
  int nP = 0;
  cufutext(400, label, formula, names, units, nP);
  EXPECT_EQ(label.used(), "&undefined");
  EXPECT_EQ(formula.used(), "kept");
}

TEST(MctModels, RefusedParameters) {
  struct Case {
    const char* what;
    int ifu;
    int k;  // parameter index from 1
    double value;
    const char* message;
  };
  const Case cases[] = {
      {"p12 = 10", 401, 12, 10, "MCT/ few-corr-models/ funtion not implemented"},
      {"400 without p12", 400, 12, 0,
       "MCT/ few-corr-models/ funtion not implemented"},
      {"N4 = 16385", 401, 2, 4096, "MCT/ too much work space required"},
      {"p5 = 0", 402, 5, 0, "Invalid Omega .le. 0"},
      {"p6 < 0", 401, 6, -1, "Invalid Omega .le. 0"},
      {"#dezi = -1", 401, 1, -1, "bad parameter: #dezi < 0"},
      {"blocksize/2 = 0", 401, 2, 0, "bad parameter: blocksize/2 < 1"},
  };
  for (const Case& k : cases) {
    Values p = f12(0, 0, 0);
    p[k.k - 1] = k.value;
    std::string message;
    values_at(k.ifu, p, {1.0}, &message);
    EXPECT_EQ(message, k.message) << k.what;
  }
  // (ND + 2) 2N + 1 against the 8000 entries of the table.
  Values p = {2, 1000, 1e-10, 0.01, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0};
  std::string message;
  values_at(401, p, {1.0}, &message);
  EXPECT_EQ(message, "MCT/ too much internal storage required");
  p[1] = 999;
  values_at(401, p, {1.0}, &message);
  EXPECT_EQ(message, "&ff");
}

TEST(MctModels, WithoutCouplingBothCorrelatorsAreDampedOscillators) {
  const Values t = {0, 0.3, 1, 2.5, 5, 10, 20};
  for (int ifu : {401, 402}) {
    const Values y = values_at(ifu, f12(0, 0, 0), t);
    for (size_t j = 0; j < t.size(); ++j)
      EXPECT_NEAR(y[j], oscillator(0.5, t[j]), 5e-3) << ifu << " " << t[j];
  }
  // -amp dPhi/dt, also at the last abscissa; its table begins half a step
  // after t = 0.
  Values p = f12(0, 0, 0);
  p[12] = 2;
  const Values d = values_at(409, p, Values(t.begin() + 1, t.end()));
  const double w = std::sqrt(1 - 0.0625);
  for (size_t j = 0; j + 1 < t.size(); ++j)
    EXPECT_NEAR(d[j], 2 * std::exp(-t[j + 1] / 4) * std::sin(w * t[j + 1]) / w,
                1e-2)
        << t[j + 1];
  std::string message;
  values_at(409, p, {0.0}, &message);
  EXPECT_EQ(message.rfind(" LinIntPolArray/ x below", 0), 0u) << message;
}

TEST(MctModels, SusceptibilitiesOfTheOscillator) {
  // chi'' = w Re P(iw), chi' = w (-Im P(iw)) of the Laplace transform
  // P(s) = (s + g) / (s^2 + g s + 1), g = 0.5.
  const Values w = {0.1, 0.5, 0.9, 1.0, 1.5, 3.0};
  const Values imag = values_at(405, f12(0, 0, 0), w);
  const Values real = values_at(403, f12(0, 0, 0), w);
  Values p = f12(0, 0, 0);
  p[11] = 5;  // the output of 405 through the debug selection
  const Values chosen = values_at(401, p, w);
  for (size_t j = 0; j < w.size(); ++j) {
    const double g = 0.5, v = w[j];
    const double d = (1 - v * v) * (1 - v * v) + g * g * v * v;
    EXPECT_NEAR(imag[j], v * g / d, 1e-2 * std::max(1.0, v * g / d)) << v;
    const double sine = (g * g * v - v * (1 - v * v)) / d;
    EXPECT_NEAR(real[j], v * sine, 1e-2 * std::max(1.0, std::fabs(v * sine)))
        << v;
    EXPECT_EQ(chosen[j], imag[j]) << v;
  }
}

TEST(MctModels, F12PlateauAndTheGaussianOfItsSpectrum) {
  // v1 = 0, v2 = 5: f / (1 - f) = v2 f^2 has the root (1 + sqrt(1 - 4/v2))/2.
  Values p = f12(0, 5, 0);
  p[0] = 20;
  const double f = (1 + std::sqrt(1 - 4.0 / 5)) / 2;
  EXPECT_NEAR(values_at(401, p, {1e5})[0], f, 1e-3);
  // Without tagged coupling Phi2 decays to 0.
  EXPECT_NEAR(values_at(402, p, {1e5})[0], 0, 1e-6);

  const Values w = grid(-3, 3, 601);
  p[12] = 2;  // amp
  const Values without = values_at(407, p, w);
  p[13] = 0.5;  // gaussW
  const Values with = values_at(407, p, w);
  double area = 0;
  for (size_t j = 1; j < w.size(); ++j)
    area += 0.5 * ((with[j] - without[j]) + (with[j - 1] - without[j - 1])) *
            (w[j] - w[j - 1]);
  EXPECT_NEAR(area, 2 * f, 2e-3);
  EXPECT_NEAR(with[300] - without[300],
              2 * f / std::sqrt(std::acos(-1.0)) / 0.5, 2e-3);
}

TEST(MctModels, CriticalDecayOnTheTransitionLine) {
  // On the F12 transition line v1 = (2 lambda - 1) / lambda^2,
  // v2 = 1 / lambda^2 the correlator creeps onto the plateau f = 1 - lambda
  // by Phi - f ~ t^-a, a from Gamma(1 - a)^2 / Gamma(1 - 2a) = lambda: at
  // v2 = 4 (lambda = 1/2) f = 1/2, a = 0.395. The local exponent between
  // decades tests the moments and the decimation over 25 levels.
  for (double lambda : {0.5, 0.7}) {
    const double v1 = (2 * lambda - 1) / (lambda * lambda),
                 v2 = 1 / (lambda * lambda), f = 1 - lambda;
    const Values p = {26, 64, 1e-10, 0.005, 1, 1, 1, 1, v1, v2, 0, 0, 1, 0, 0};
    const Values t = {1e5, 1e6, 1e7};
    const Values y = values_at(401, p, t);
    for (size_t j = 1; j < t.size(); ++j) {
      const double local = -std::log((y[j] - f) / (y[j - 1] - f)) /
                           std::log(t[j] / t[j - 1]);
      EXPECT_NEAR(local, critical_a(lambda), 1e-3) << lambda << " " << t[j];
    }
    EXPECT_GT(y.back() - f, 0) << lambda;
    EXPECT_LT(y.back() - f, 5e-3) << lambda;
  }
}

TEST(MctModels, TaggedPlateauAndTheImplicitStepsAtLargeFriction) {
  // In the glass (v2 = 5) the tagged kernel vs Phi1 Phi2 holds Phi2 at
  // fs / (1 - fs) = vs f fs, fs = 1 - 1 / (vs f).
  const double f = (1 + std::sqrt(1 - 4.0 / 5)) / 2;
  const Values glass = {20, 64, 1e-12, 0.005, 1, 1.5, 0.5, 0.7,
                        0,  5,  5,     0,     1, 0,   0};
  EXPECT_NEAR(values_at(402, glass, {1e5})[0], 1 - 1 / (5 * f), 1e-6);
  // Overdamped without coupling (gamma = 100, W = 1): the explicit start
  // keeps gamma h below 2; the implicit levels after it follow the closed
  // form up to gamma h = 3e4.
  const Values p = {14, 64, 1e-12, 0.019, 1, 1, 100, 100,
                    0,  0,  0,     0,     1, 0, 0};
  const double g = 100, r1 = (-g + std::sqrt(g * g - 4)) / 2,
               r2 = (-g - std::sqrt(g * g - 4)) / 2;
  const Values t = {0.5, 2, 10, 100, 300, 1000};
  const Values y = values_at(401, p, t);
  for (size_t j = 0; j < t.size(); ++j) {
    const double ref =
        (r2 * std::exp(r1 * t[j]) - r1 * std::exp(r2 * t[j])) / (r2 - r1);
    EXPECT_NEAR(y[j] / ref, 1, 1e-2) << t[j];
  }
}

TEST(MctModels, UnsettledCorrelatorRefusesSpectraOnly) {
  Values p = f12(0, 0, 0);
  p[0] = 0;  // one block: t up to 1.28
  std::string message;
  for (int ifu : {403, 404, 405, 406, 407, 408}) {
    ScriptedConsole console;
    values_at(ifu, p, {1.0}, &message);
    EXPECT_EQ(message.rfind("Phi(t) converges only within +- ", 0), 0u)
        << ifu << ": " << message;
    EXPECT_NE(console.output().find(" Phi(infty) Phi(sigma) "),
              std::string::npos);
  }
  for (int ifu : {401, 402, 409}) {
    values_at(ifu, p, {1.0}, &message);
    EXPECT_EQ(message, "&ff") << ifu;
  }
  // Beyond the last table time the interpolation refuses.
  values_at(401, p, {2.0}, &message);
  EXPECT_NE(message, "&ff");
}

TEST(MctModels, NonConvergingRoundsEnd) {
  // tol = 0 with a map whose rounds do not settle at the step.
  Values p = {4, 8, 0, 2, 1, 1, 0, 0, 0, 1000, 0, 0, 1, 0, 0};
  std::string message;
  values_at(401, p, {1.0}, &message);
  EXPECT_EQ(message.rfind("MCT/ iteration does not converge at t = ", 0), 0u)
      << message;
}

TEST(MctModels, CatalogueListingHoldsEveryDefinedModelOnce) {
  int defined = 0;
  for (int ifu = 1; ifu <= 600; ++ifu) {
    Text<80> label, formula, names, units;
    int nP = 0;
    cufutext(ifu, label, formula, names, units, nP);
    if (!(label == "&undefined")) ++defined;
  }
  ScriptedConsole console(std::string(40, '\n'));
  EXPECT_EQ(list_models(cufutext), 0);
  const std::string out = console.output();
  int pauses = 0;
  for (size_t at = 0;
       (at = out.find(" Function no. [continue help]", at)) != std::string::npos;
       ++at)
    ++pauses;
  EXPECT_EQ(pauses, defined / 23);
  for (const char* row : {" 302  NFS/ 2 Gauss/ elastic",
                          " 307  NFS/ 2 delta lines/ exp",
                          " 317  NFS/ 2 delta lines/ Koh",
                          " 401  MCT/F12/ PhiM", " 409  MCT/F12/ dPhiS_dt",
                          " 411  MCT/Phi(t,sig,del)",
                          " 414  MCT/S(w,sig,del)"}) {
    const size_t at = out.find(row);
    EXPECT_NE(at, std::string::npos) << row;
    EXPECT_EQ(out.find(row, at + 1), std::string::npos) << row;
  }
  EXPECT_EQ(out.find(" 415  "), std::string::npos);
  // -1 at a pause ends the listing silently.
  ScriptedConsole again("\n-1\n");
  EXPECT_EQ(list_models(cufutext), -1);
}

}  // namespace
}  // namespace orv
