/*
 * Compares the catalogue rows 550 to 599 with independently written expectations: first the texts
 * that cufutext hands out, then function values at chosen points. Expected values come from closed
 * forms, from GSL's Bessel function and from identities between models. Edge cases fix what the
 * guarded quotients yield for zero divisors.
 */
#include <gsl/gsl_sf_bessel.h>
#include <gtest/gtest.h>

#include <cmath>

#include "fit/models/model_test_support.h"

namespace orv {
namespace {

using model_test::value_at;
using model_test::Values;
using model_test::values_at;

TEST(EisfWidthModels, Texts) {
  const char* jump = "hbar/t*(1-exp(-Q**2DtRsqlsq))/(1+Q**2Dt)";
  model_test::expect_texts({
      {550, "GAMMA(Q): diffusion", "hbar*D*Q^2", " D", "0,0", 1},
      {551, "GAMMA(Q): singwi sjoelander jump",
       "hbar/tau(1-exp(-0.5Q**2R**2)/(1+DQ**2tau))", " D ;Rsq;tau",
       "0,0;0,0;0,0", 3},
      {575, "EISF(Q): gauss, fraction p participating",
       "a*( p*exp(-usq*Q^2)+(1-p) )", "a;p;usq", "", 3},
      {576, "EISF(Q): diff inside sphere, fraction p",
       "a*( p*(3*j1(QR)/(QR))**2 +(1-p))", "a;R;p", "", 3},
      {577, "EISF(Q): diff inside spheres, increasing radii, fraction p",
       "a*( p*(sum 3*j1(QRn)/(QRn))**2)+(1-p)", "a;N;Rmin;Rmax;p", "", 5},
      {578, "EISF(Q): singwi sjoelander x=Q", jump, "D;t;Rsqlsq", "", 3},
      {579, "EISF(Q): singwi sjoelander x=Q**2", jump, "D;t;Rsqlsq", "", 3},
      {598, "Lorentz+sigmoid, twice",
       "F1*L(wL1,c1)+B1+(A1-B1)/(1+exp((x-c1)/wS1))+dito2",
       "c1 ;F1 ;wL1;A1 ;B1 ;wS1;c2 ;F2 ;wL2;A2 ;B2 ;wS2", "", 12},
      {599, "Lorentz+sigmoid", "F1*L(wL1,c1)+B1+(A1-B1)/(1+exp((x-c1)/wS1))",
       "c1 ;F1 ;wL1;A1 ;B1 ;wS1", "", 6},
  });
  // 251 and 255 have rows that evaluate, but their texts are null, so they report as undefined
  // just like numbers in the gaps. nP starts at -1 to show that the call leaves it alone.
  for (int ifu : {251, 255, 420, 499, 515, 549, 552, 574, 580, 597, 600}) {
    Text<80> label, formula{"f"}, names, units;
    int nP = -1;
    cufutext(ifu, label, formula, names, units, nP);
    EXPECT_EQ(label.used(), "&undefined") << ifu;
    EXPECT_EQ(nP, -1) << ifu;
  }
  Text<80> label, formula, names, units;
  int nP = -1;
  cufutext(601, label, formula, names, units, nP);
  EXPECT_EQ(label.used(), "&lastentry");
}

TEST(EisfWidthModels, ClosedFormsAndEdges) {
  // 9 (j1(u)/u)^2 from GSL's spherical Bessel function.
  auto sphere = [](double u) {
    // Divides plainly, so u must not be 0; the rows with u = 0 spell out their value instead.
    const double f = gsl_sf_bessel_j1(u) / u;
    return 9 * f * f;
  };
  const double pi = 3.1415926536;
  // At u = 0 the sphere term is 0, so 576 leaves 3 * (1 - 0.4) = 1.8. In 577 a p2 of 0.5 truncates
  // to no spheres, giving the same 1.8; N = 3 from 1 to 2 uses radii 1, 1.5 and 2. With wS = 0 the
  // exponent becomes 0, so the sigmoid sits halfway: 1 + (3 - 1) / 2 = 2. At u = 0.001 the series
  // 1 - u^2 / 5 gives 0.9999998.
  model_test::expect_points(
      {
          {"550", 550, {2}, 3, 0.658212 * 2 * 9},
          {"551",
           551,
           {2, 0.5, 4},
           1,
           0.658212 / 4 * (1 - std::exp(-0.25) / (2 * 4 + 1))},
          {"575 at 0", 575, {-3, 0.4, 2}, 0, 3},
          {"575 far out", 575, {-3, 0.4, 2}, 10, 3 * 0.6},
          {"576 at 0", 576, {-3, 1.5, 0.4}, 0, 3 * 0.6},
          {"576 with R = 0", 576, {-3, 0, 0.4}, 2, 3 * 0.6},
          {"576", 576, {-3, 1.5, 0.4}, 2, 3 * (0.4 * sphere(3) + 0.6)},
          {"576 at u = 0.001", 576, {1, 1, 1}, 0.001, 0.9999998},
          {"577 p2 = 0.5", 577, {-3, 0.5, 1, 2, 0.4}, 2, 3 * 0.6},
          {"577 three radii",
           577,
           {2, 3, 1, 2, 0.5},
           1.3,
           2 * (0.5 * (sphere(1.3) + sphere(1.5 * 1.3) + sphere(2.6)) / 3 +
                0.5)},
          {"578 at 0", 578, {1, 2, 3}, 0, 0},
          {"579 at 0", 579, {1, 2, 3}, 0, 0},
          {"578 p2 = 0", 578, {1, 0, 3}, 2, 0},
          {"578",
           578,
           {1, 2, 3},
           0.5,
           double(0.658f) * (1 - std::exp(-0.25 * 6) / (0.25 * 2 + 1)) / 2},
          {"579",
           579,
           {1, 2, 3},
           0.25,
           double(0.658f) * (1 - std::exp(-0.25 * 6) / (0.25 * 2 + 1)) / 2},
          {"599 wS = 0",
           599,
           {1, 2, 0.5, 3, -1, 0},
           1.5,
           2 / pi * 0.5 / 0.5 + 1 + 1},
          {"599 at c", 599, {1, 0, 0.5, 3, -1, 0.2}, 1, 2},
          {"599 far below", 599, {1, 0, 0.5, 3, -1, 0.2}, -30, 3},
          {"599 far above", 599, {1, 0, 0.5, 3, -1, 0.2}, 30, 1},
      },
      1e-7);
  // 577 with one radius is 576 with R = p3, p = p5; 598 adds two steps.
  for (double x : {0.3, 1.0, 4.0}) {
    // With N = 1 the radius step is 0 / 0, guarded to 0, so Rmax = 9 has no influence.
    EXPECT_NEAR(value_at(577, {2, 1, 1.5, 9, 0.3}, x),
                value_at(576, {2, 1.5, 0.3}, x), 1e-15);
    const Values a = {1, 2, 0.5, 3, -1, 0.2}, b = {-2, 1, 0.3, 1, 2, 0.5};
    Values both = a;
    // Order matters: 598 reads its second step from p + 6.
    both.insert(both.end(), b.begin(), b.end());
    EXPECT_NEAR(value_at(598, both, x),
                value_at(599, a, x) + value_at(599, b, x), 1e-14);
  }
}

TEST(EisfWidthModels, NumbersWithoutTextsEvaluateAs575To579) {
  // Five values suit the longest model, 253; the others read the first three.
  const Values p = {1.3, 0.7, 2.1, 1.8, 0.45};
  const Values x = {0, 0.2, 1, 3.5};
  // Exact equality holds because both numbers point to the same function.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(values_at(251 + k, p, x), values_at(575 + k, p, x)) << 251 + k;
}

}  // namespace
}  // namespace orv
