// Tests of the quasielastic rows against closed forms, sum rules and the
// elastic line on small grids.
#include <gsl/gsl_sf_bessel.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fit/models/catalogue.h"
#include "fit/models/sphere_roots.h"

namespace orv {
namespace {

using Values = std::vector<double>;

Values values(int ifu, Values p, const Values& x) {
  p.resize(20, 0.0);
  Values y(x.size(), -777.0);
  Err error;
  cufuval(ifu, p.data(), x.data(), y.data(), static_cast<int>(x.size()),
          error);
  EXPECT_TRUE(error.ok()) << ifu << ": " << error.used();
  return y;
}

double value(int ifu, const Values& p, double x) {
  return values(ifu, p, {x})[0];
}

const double kPi = 3.1415926536;

// "0,0;" n times: the unit powers of rows without units.
std::string times(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "0,0;";
  return s;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(QuasielasticModels, TextsOfTheRows) {
  struct Case {
    int ifu;
    const char* label;
    const char* formula;
    const char* parnames;
    std::string units;
    int nP;
  };
  const Case cases[] = {
      {151, "1-phonon Q-dependance", "p1 x^2 * exp(-p2^2 x^2)", "a;u;", " ", 2},
      {152, "for g(w) - i", "(p2*u^2+p3*u^3+p4*u^4+p5*u^5)e(-u^2/2),u=x/p1",
       "w0;a2;a3;a4;a5;", " ", 5},
      {153, "for g(w) - ii", "(p2*u^2+p3*u^3+p4*u^4+p5*u^5)e(-u),u=x/p1",
       "w0;a2;a3;a4;a5;", " ", 5},
      {154, "Debye-Gauss components", "SUM a(w^2/u^3)exp(-w^2/2u^2)",
       "a1;w1;a2;w2;a3;w3;a4;w4;a5;w5;a6;w6;a7;w7;a8;w8;a9;w9;a10;w10;", " ",
       20},
      {155, "Debye-Lorentz components", "SUM a(w^2/u^3)exp(-w/u)",
       "a1;w1;a2;w2;a3;w3;a4;w4;a5;w5;a6;w6;a7;w7;a8;w8;a9;w9;a10;w10;", " ",
       20},
      {156, "sharp Debye components", "SUM a(3w^2/u^3) for w<=u",
       "a1;w1;a2;w2;a3;w3;a4;w4;a5;w5;a6;w6;a7;w7;a8;w8;a9;w9;a10;w10;", " ",
       20},
      {157, "SUM(Lorentz) + elastic + bg",
       "a[SUM(an*L(wn,dn))+(1-SUM(an))*d(x-dD)+bg]",
       "a;a1;d1;w1;a2;d2;w2;a3;d3;w3;b;dD", " ", 12},
      {158, "2 * Lorentz (normalized)",
       "F*[|A0|*L(w1,d0)+(1-|A0|)*L(w1+w2,d0)]+bg", "F;A0;d0;w1;w2;bg;",
       "0,0;0,0;1,0;1,0;1,0;1,0;", 6},
      {159, "long range diff. & iso. rot. diff.",
       "a*[A0(|aq|)*L(d1,w1)+SUM[AN(|aq|)*L(d2,Dr)]+bg", "a;aq;d1;w1;d2;Dr;bg;",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7},
      {160, "long range diff. & uniaxial rot. diff.",
       "a*[A0(|aq|)*L(d1,w1)+SUM[AN(|aq|)*F(|tr|)]+bg", "a;aq;d1;w1;tr;bg;",
       "0,0;0,0;0,0;0,0;0,0;0,0;", 6},
      {161, "long range diff. & 2 uniaxial rot. diff.",
       "a*[Tr(D)+Rot1(a1,t1)+Rot2(a2,t2)]+bg", "a;D;a1;t1;a2;t2;bg;",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7},
      {162, "jump model among N equiv. sites on a circle",
       "F*Rot(tau,Qr,d,ae,N,bg)", "F;r(Angstr.);tau(1/meV);d;ae;N;Q;bg",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 8},
      {163, "3-fold jump rotation", "F*Rot(3,Gamma,r,d,ae,Q)+bg",
       "F;r;Gamma;d;ae;bg;Q", "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7},
      {164, "RRDM, n-fold rot. diff.", "a*Rot(Qr,g0,s,d,ae)+bg",
       "a;r;g0;s;d;cfix;bg;Q", times(8), 8},
      {165, "long range diff. & iso. rot. diff.",
       "A*[A0(|aQ|)*L(wT)+SUM[AN(|aQ|)*L(wT,Dr)]+bg", "A;a;d0;wT;Q;Dr;bg",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7},
      {166, "F*(2 Lorentzians)+bg", "F0[SUM Fn*wn/((x-d0)^2+wn^2)]+bg",
       "F0;F1;w1;F2;w2;bg;bg2;d0", "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 8},
      {167, "3-fold rot. diff.", "F*(A0+(1-A0)/pi*L(Gamma))+bg",
       "F;A0;Gamma;d;ae;bg;", "0,0;0,0;0,0;0,0;0,0;0,0;", 6},
      {168, "3-fold rot. diff. & long range dif",
       "F*[A0*L(wD)+(1-A0)L(wD+wCH3)]+bg", "F;r;wD;wCH3;bg;Q;d0;cfix",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 8},
      {169, "3-fold rot. diff., 2 Lorentzian", "F*[A0+(1-A0)[L(w1)+L(w2)]+bg",
       "F;r;w1;d;ae;bg;Q;w2", "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0", 8},
      {170, "iso. rot. diff., 40 multipoles of one width",
       "A*[A1/pi*L(d1,w1)+A2/piSUM[j(Qr)*L(w1,d2,Dr)]+bg",
       "A;r;d1;w1;d2;Dr;bg;Q;A1;A2", times(10), 10},
      {171, "2-fold jump model & long range diff",
       "F*[A0*L(wD)+(1-A0)L(wD+wj)]+bg", "F;r;wD;wj;ae;bg;Q",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7},
      {172, "Chudley-Elliot model", "F*[1/pi*L(G)+bg,G=1/tau(1-sin(Ql)/(Ql)",
       "F;t;d1;l;Q;bg", "0,0;0,0;0,0;0,0;0,0;", 6},
      {173, "6-fold jump rot. & long range diff",
       "F*[A0*L(G)+A1*L(G+tau)+A2*L(G+tau)+A3*L(G+tau)]+bg", "F;r;wD;Q;tau;bg",
       "0,0;0,0;0,0;0,0;0,0;0,0;", 6},
      {174, "uniaxial & long-range diff.",
       "F*[SUM(A0|Qr|)*L(wD)+SUM[AN(|Qr|)*L(wD+Dr*l^2)]+bg", "F;r;wD;Q;Dr;N;bg",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7},
      {175, "I(Q,t) KWW", "P1*exp((-x/tau)^beta)", "F;tau;beta", "0,0;0,0;0,0",
       3},
      {176, "1 exponential+1KWW", "P1*exp(-x/DQ^2)+(1-P1)*exp(-(x/tau2)^beta)",
       "F;Q;D;tau2;beta", "0,0;0,0;0,0;0,0;0,0", 5},
      {177, "isotr.rot. diff. & long range dif",
       "F*[j0^2(Qr)*L(wD)+3*j1^2(Qr)*L(wD+wRot)]+bg", "F;r;wD;wRot;ae;bg;Q",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7},
      {178, "isotr.rot.diff.& long-range diff& jump model N sites",
       "F*[A*L(wT)+B*L(wT+wj)+C*L(wT+wRot)+D*L(wj+wT+wR)]+bg",
       "F;rj;rRot;wT;wRot;wj;Q;bg;N", times(9), 9},
      {179, "isotr.rot.diff.& long-range diff& CH3 jump model",
       "F*[A*L(T)+B*L(T+M)+C*L(T+2DRot)+D*L(wM+wT+2DRot)]+bg",
       "F;rM;rRot;wT;wM;DRot;Q;bg", times(8), 8},
      {180, "isotr.rot.diff.& long-range diff& internal",
       "F*[A*L(T)+B*L(T+M)+C*L(T+DRot)+D*L(wM+wT+DRot)]+bg",
       "F;rM;rRot;wT;wM;DRot;Q;bg;d0", times(9), 9},
      {181, "long-range diff& diff. inside a sphere",
       "F*[A0*L(wT)+SUM SUM A(l,n)*L(wT+D)]+bg", "F;wT;a;d0;D;bg;Q",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7},
      {182, "long-range diff& diff. inside a sphere versch.Radien",
       "F*[A0*L(wT)+SUM SUM A(l,n)*L(wT+D)]+bg", "F;wT;K;d0;D;bg;Q;Rmin;Rmax",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 9},
      {183, "sum of 2 exponentials", "F1*exp(-x*D*Q^2)+(1-F1)*exp(-x/tau2)",
       "F1;Q;D;tau2", "0,0;0,0;0,0;0,0;", 4},
      {184, "3-fold jump rotation",
       "F*[[(1-ae)A0+ae]d(w)+F2*(A1*G1+A2*G2+A3*G3)+bg]",
       "F;r;Gamma1;d;ae;bg;Q;A1;A2;Gamma2;A3;Gamma3", times(12), 12},
      {185, "3-fold rot. diff.,EISF, 2 Lorentzian",
       "F*[A0+(1-A0)[L(w1)+L(w2)]+bg", "F;EISF;w1;d;ae;bg;w2",
       "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7},
      {186, "CH3 rotational tunneling", "F*(A0d(w)+(1-A0)/2*(A*Lc+L1+L2))+bg",
       "F;r;Gamma1;wt1;ae;bg;Q;d;Gammacenter;wt2;Gamma2;A", times(12), 12},
      {187, "CH3 rotational tunneling", "F*(A0d(w)+(1-A0)/2*(L1+L2))+bg",
       "F;r;Gamma1;wt1;wt2;bg;Q;d;Gamma2;ae", times(10), 10},
      {188, "CH3 rotational tunneling", "F*(A*d(w)+B*(L1+L2))+bg",
       "F;A;Gamma1;wt1;Gamma2;wt2;bg;d;ae;B", times(10), 10},
      {189, "3-fold rot. diff. & long range dif",
       "F*[A0*L(wD)+(1-A0)L(wD+wCH3)]+bg",
       "F;r;wD;wCH3;bg;Q;d0;sigmainc;S(Q);tau;D", times(11), 11},
      {190, "3-fold rot. diff. & long range dif",
       "F*[A0*L(wD)+(1-A0)L(wD+wCH3)]+bg",
       "F;r;wD;wCH3;bg;Q;d0;sigmainc;S(Q);D", times(10), 10},
      {191, "RRDM, n-fold rot. diff.", "F*Rot(Qr,g0,s,d,ae)+bg",
       "F;EISF;g0;s;d;cfix;bg", times(7), 7},
      {192, "T-Scan RRDM, 3-fold rot. diff.",
       "A0+(1-A0)*SUMgi*arctan(Gres/Ginf(exp-Gi/kT)+bg",
       "du^2/dT;r;E0;s;Gres;cfix;EA;Q;Ginf", times(9), 9},
      {193, "RRDM + long-range diff.", "a*Rot(Qr,g0,s,d,ae)+bg",
       "a;r;g0;s;d;cfix;bg;Q;wT", times(9), 9},
      {194, "Rouse: Product of 2 exponentials",
       "F1*exp(-t*D*Q^2))*exp(-(t/tau2)^0.5)", "F1;Q;D;tau_self",
       "0,0;0,0;0,0;0,0;", 4},
      {195, "RRDM x KWW.", "RRDM(tau) * KWW+bg",
       "F;r;tauM;sigma;tauS;beta;bg;Q;cfix", times(9), 9},
      {196, "cfixisotr.rot.diff.& long-range diff& internal",
       "F*[A*L(T)+B*L(T+M)+C*L(T+DRot)+D*L(wM+wT+DRot)]+bg",
       "F;rM;rRot;wT;wM;DRot;Q;bg;d0;cfix", times(10), 10},
      {197, "Rouse: Product of 2 exponentials",
       "F1*exp(-t*D*Q^2))*exp(-(t/tau2)^alpha)", "F1;Q;D;tau_self;alpha",
       "0,0;0,0;0,0;0,0;0,0;", 5},
  };
  for (const Case& c : cases) {
    Text<80> label, formula, parnames, units;
    int nP = 0;
    cufutext(c.ifu, label, formula, parnames, units, nP);
    EXPECT_EQ(label.used(), c.label) << c.ifu;
    EXPECT_EQ(formula.used(), c.formula) << c.ifu;
    EXPECT_EQ(parnames.used(), c.parnames) << c.ifu;
    EXPECT_EQ(units.used(), trimmed(c.units)) << c.ifu;
    EXPECT_EQ(nP, c.nP) << c.ifu;
  }
  for (int ifu : {150, 198, 199}) {
    Text<80> label, formula, parnames, units;
    int nP = 0;
    cufutext(ifu, label, formula, parnames, units, nP);
    EXPECT_EQ(label.used(), "&undefined") << ifu;
  }
}

TEST(QuasielasticModels, ElasticLineOnTheGrid) {
  // 157 with no quasielastic line: the background p1*p11 and an elastic
  // line of area p1 at p12.
  const double p1 = 2.0;
  auto line = [&](const Values& x, double d) {
    return values(157, {p1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0.5, d}, x);
  };
  const Values grid = {0, 1, 2, 3};
  struct Case {
    const char* what;
    Values x;
    double d;
    Values y;
  };
  const Case cases[] = {
      {"between points 2 and 3", grid, 1.25, {1, 1 + 0.75 * p1, 1 + 0.25 * p1, 1}},
      {"on point 2", grid, 1.0, {1, 1 + p1, 1, 1}},
      {"on the first point, wide step", {0, 2, 3}, 0.0, {1 + p1 / 2, 1, 1}},
      {"on the last point", grid, 3.0, {1, 1, 1, 1}},
      {"left of the grid", grid, -0.5, {1, 1, 1, 1}},
      {"right of the grid", grid, 7.0, {1, 1, 1, 1}},
      {"neighbours closer than 1e-20", {0, 1e-30, 2e-30, 3}, 1.5e-30,
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const Values y = line(c.x, c.d);
    for (size_t i = 0; i < y.size(); ++i)
      EXPECT_DOUBLE_EQ(y[i], c.y[i]) << c.what << " point " << i + 1;
  }
  // The search starts where the last one ended; a far jump finds the
  // same points.
  EXPECT_DOUBLE_EQ(line(grid, 2.5)[2], 1 + 0.5 * p1);
  EXPECT_DOUBLE_EQ(line(grid, 0.5)[0], 1 + 0.5 * p1);
}

// The trapezoid over x = -L .. L in steps h.
double trapezoid(int ifu, const Values& p, double L, double h) {
  Values x;
  for (double t = -L; t <= L + h / 2; t += h) x.push_back(t);
  const Values y = values(ifu, p, x);
  double s = 0.0;
  for (size_t i = 1; i < y.size(); ++i) s += 0.5 * (y[i] + y[i - 1]) * h;
  return s;
}

// Area of a Lorentzian of unit area and half width w within -L .. L.
double within(double w, double L) { return 2.0 / kPi * std::atan(L / w); }

TEST(QuasielasticModels, AreasOfThreeSiteJumps) {
  const double L = 200.0, h = 0.01;
  const double F = 3.0, r = 1.1, Q = 1.7, ae = 0.2, Gamma = 0.5;
  const double z = r * Q * std::sqrt(3.0);
  const double A3 = (1 + 2 * std::sin(z) / z) / 3;
  // 163: elastic part |F| (ae + (1 - ae) A3) plus the quasielastic line.
  const double quasi163 = F * (1 - ae) * (1 - A3) * within(Gamma, L);
  EXPECT_NEAR(trapezoid(163, {F, r, Gamma, 0.3, ae, 0, Q}, L, h),
              F * (ae + (1 - ae) * A3) + quasi163, 1e-4);
  // 168: no elastic line, both lines broadened.
  const double wD = 0.2, wCH3 = 0.7, c = 0.1;
  const double A1 = c + (1 - c) * A3;
  EXPECT_NEAR(trapezoid(168, {F, r, wD, wCH3, 0, Q, 0.0, c}, L, h),
              F * (A1 * within(wD, L) +
                   (1 - A3) * (1 - c) * within(wD + wCH3, L)),
              1e-4);
  // 185: the given EISF and two lines at d.
  const double eisf = 0.4;
  EXPECT_NEAR(trapezoid(185, {F, eisf, 0.3, 0.1, ae, 0, 0.9}, L, h),
              F * (ae + (1 - ae) * eisf) +
                  F * (1 - ae) * (1 - eisf) / 2 *
                      (within(0.3, L - 0.1) / 2 + within(0.3, L + 0.1) / 2 +
                       within(0.9, L - 0.1) / 2 + within(0.9, L + 0.1) / 2),
              1e-4);
}

TEST(QuasielasticModels, AreasOfTheOtherThreeSiteAndTunnellingRows) {
  // Over x = -L .. L an elastic line keeps its whole area, a Lorentzian
  // |w| / ((x - d)^2 + w^2) / pi its share (2/pi) atan of the distances
  // to the ends, the background the width 2L.
  const double L = 200.0, h = 0.01;
  auto share = [&](double w, double d) {
    return (within(w, L - d) + within(w, L + d)) / 2;
  };
  auto sinc = [](double v) { return std::sin(v) / v; };
  // The rows take sqrt(3) and the 2pi of 169 in single precision.
  const double sqrt3 = double(std::sqrt(3.0f)), twopi = double(6.2831853f);
  const double F = -2.0, r = 1.1, Q = 1.7, ae = 0.2, bg = 0.01, d = 0.3;
  const double f = std::fabs(F), z = r * Q * sqrt3;
  const double A3 = (1 + 2 * sinc(z)) / 3, At = (5 + 4 * sinc(z)) / 9;
  const double elastic = f * (ae + (1 - ae) * A3);
  // The coherent line of 189 and 190: S(Q) = 0.8, tau = 2, D = 0.5 at
  // Q = 1.2 with the incoherent fraction 0.7; its area is (1 - 0.7) S for
  // 190 and (1 - 0.7) S / |Q| for 189, whose width carries |Q| once.
  const double hbar = double(0.6582f), Qc = 1.2, zc = r * Qc * sqrt3;
  const double A3c = (1 + 2 * sinc(zc)) / 3, wD = 0.1, wCH3 = 0.6;
  const double sig = 0.7, S = 0.8, tau = 2.0, D = 0.5;
  const double E = std::exp(-D * Qc * Qc * tau / S);
  const double G189 = hbar / tau * Qc * (1 - E), G190 = hbar * D * Qc * Qc / S;
  const double incoherent =
      sig * (A3c * share(wD, d) + (1 - A3c) * share(wD + wCH3, d));
  struct Case {
    const char* what;
    int ifu;
    Values p;
    double area;
  };
  const Case cases[] = {
      {"167, EISF above 1: a negative line",
       167,
       {F, 1.3, 0.4, d, ae, bg},
       f * (ae + (1 - ae) * 1.3) + f * (1 - ae) * (1 - 1.3) * share(0.4, d)},
      {"169, two lines at 0",
       169,
       {F, r, 0.3, d, ae, bg, Q, 0.9},
       elastic + f * (1 - ae) * (1 - A3) * kPi / twopi *
                     (share(0.3, 0) + share(0.9, 0))},
      {"184, three lines at d",
       184,
       {F, r, 0.3, d, ae, bg, Q, 0.5, -0.3, 0.8, 0.2, 1.5},
       elastic + f * (1 - ae) * (1 - A3) *
                     (0.5 * share(0.3, d) + 0.3 * share(0.8, d) +
                      0.2 * share(1.5, d))},
      {"187, tunnelling lines without 1/pi",
       187,
       {F, r, 0.1, -1.0, 1.5, bg, Q, d, 0.2, ae},
       f * (ae + (1 - ae) * At) + f * (1 - ae) * (1 - At) * 0.5 * kPi *
                                      (share(0.1, -1.0) + share(0.2, 1.5))},
      {"189",
       189,
       {F, r, wD, wCH3, bg, Qc, d, sig, S, tau, D},
       f * (incoherent + (1 - sig) * S / Qc * share(G189, d))},
      {"190",
       190,
       {F, r, wD, wCH3, bg, Qc, d, sig, S, D},
       f * (incoherent + (1 - sig) * S * share(G190, d))},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(trapezoid(c.ifu, c.p, L, h), c.area + bg * 2 * L, 1e-8)
        << c.what;
  // Where the lines stand: 169's at 0 (not at d), 187's at -|wt1| and
  // +|wt2|; on one point there is no elastic line.
  EXPECT_NEAR(value(169, {F, r, 0.3, d, ae, bg, Q, 0.9}, 0.0),
              (1 / 0.3 + 1 / 0.9) * (1 - A3) / twopi * (1 - ae) * f + bg,
              1e-12);
  EXPECT_NEAR(
      value(187, {F, r, 0.1, -1.0, 1.5, bg, Q, d, 0.2, ae}, -1.0),
      (1 / 0.1 + 0.2 / (2.5 * 2.5 + 0.04)) * (1 - At) * 0.5 * (1 - ae) * f + bg,
      1e-12);
}

TEST(QuasielasticModels, AreasOfRateDistributedLines) {
  // 164 and 191 over a wide fine grid: the elastic line of area
  // |F| (cfix + (1 - cfix) A0), each of the 21 lines of weight w_k / S
  // with its share (2/pi) atan(L / Gamma_k) inside the grid, and the
  // background over the width 2L. The rates Gamma_k = g0 e^(s t_k) and
  // the Gaussian weights of t_k = 0.3 (k - 1) - 3 are formed here.
  const double L = 200.0, h = 0.01;
  const double g0 = 0.4, s = 0.6, d = 0.3, cfix = 0.15, bg = 0.01;
  auto quasielastic = [&] {
    double S = 0.0, share = 0.0;
    for (int k = 1; k <= 21; ++k) {
      const double t = 0.3 * (k - 1) - 3, w = std::exp(-t * t / 2);
      const double G = g0 * std::exp(s * t);
      S += w;
      share += w * (within(G, L - d) + within(G, L + d)) / 2;
    }
    return share / S;
  };
  struct Case {
    const char* what;
    int ifu;
    Values p;
    double F, A0;
  };
  const double r = 1.1, Q = 1.7, z = r * Q * std::sqrt(3.0);
  const double A3 = (1 + 2 * std::sin(z) / z) / 3;
  const Case cases[] = {
      {"164, three-site factor", 164, {2.5, r, g0, s, d, cfix, bg, Q}, 2.5, A3},
      {"164, F < 0", 164, {-2.5, r, g0, -s, d, -cfix, bg, Q}, 2.5, A3},
      {"191, given EISF", 191, {3, 0.35, g0, s, d, cfix, bg}, 3, 0.35},
      {"191, F < 0", 191, {-3, 0.35, -g0, s, d, cfix, bg}, 3, 0.35},
  };
  for (const Case& c : cases) {
    const double elastic = c.F * (cfix + (1 - cfix) * c.A0);
    const double lines = c.F * (1 - cfix) * (1 - c.A0) * quasielastic();
    EXPECT_NEAR(trapezoid(c.ifu, c.p, L, h), elastic + lines + bg * 2 * L, 1e-8)
        << c.what;
  }
}

TEST(QuasielasticModels, ClosedFormsAtChosenPoints) {
  const double e = std::exp(1.0);
  struct Case {
    const char* what;
    int ifu;
    Values p;
    double x;
    double y;
  };
  const Case cases[] = {
      {"151 at x = 0", 151, {2, 1}, 0.0, 0.0},
      {"151 beyond the clamp", 151, {2, 1}, 7.0, 0.0},
      {"151 inside", 151, {2, 0.5}, 2.0, 2 * 4 / e},
      {"152 at u = 1", 152, {2, 1, 1, 1, 1}, 2.0, 4 * std::exp(-0.5)},
      {"153 at u = 1", 153, {2, 1, 1, 1, 1}, 2.0, 4 / e},
      {"154 with all widths 0", 154, {1, 0, 2, 0}, 1.5, 0.0},
      {"155 one pair", 155, {3, 2}, 2.0, 4 * 3 / e / 8},
      {"156 one pair below its width", 156, {1, 2}, 1.5, 1.5 * 1.5 / 8},
      {"156 negative x", 156, {1, 2}, -1.0, 1.0 / 8},
      {"156 above its width", 156, {1, 2}, 2.5, 0.0},
      {"156 negative width", 156, {1, -2}, 1.0, 0.0},
      {"158 with |A0| = 1", 158, {2, 1, 0.5, 0.3, 9, 0.1}, 0.8,
       2 * 0.3 / (0.09 + 0.09) / kPi + 0.1},
      {"158 with A0 = 0", 158, {2, 0, 0, 0.3, 0.2, 0.1}, 0.0,
       2 / 0.5 / kPi + 0.1},
      {"166 at x = 1, no bg2", 166, {1, 1, 1, 0, 1, 0.5, 7, 1}, 1.0,
       1 / kPi + 0.5},
      {"175 at x = 0", 175, {3, 2, 0.5}, 0.0, 3.0},
      {"175 with beta 0", 175, {3, 2, 0}, 5.0, 3 / e},
      {"176 with F 1", 176, {1, 2, -0.5, 1, 1}, 1.0, std::exp(-2.0)},
      {"183 absolute times", 183, {0, -2, 1, -1}, 1.0, 1 / e},
      {"194", 194, {2, 1, -1, -4}, 4.0, 2 * std::exp(-4.0) / e},
      {"197", 197, {2, 1, 1, -4, -2}, 4.0, 2 * std::exp(-4.0) / e},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(value(c.ifu, c.p, c.x), c.y, 1e-12 * (1 + std::fabs(c.y)))
        << c.what;
  // r = 0 makes sin(z)/z 0/0: no number.
  EXPECT_TRUE(std::isnan(value(163, {1, 0, 1, 0, 0, 0, 1}, 0.5)));
}

TEST(QuasielasticModels, TwoAndSixSitesChudleyElliotAndTunnelling) {
  const Values x = {-1.5, -0.2, 0.0, 0.3, 2.0};
  auto lorentz = [](double w, double d, double t) {
    return std::fabs(w) / ((t - d) * (t - d) + w * w);
  };
  for (double t : x) {
    // 173 with tau -> infinity: one line of width |wD| (A0 + ... + A3 = 1).
    EXPECT_NEAR(value(173, {2, 1.3, -0.4, 0.8, 1e15, 0.1}, t),
                2 * lorentz(0.4, 0, t) / kPi + 0.1, 1e-12)
        << t;
    // 171 at small r Q: only the narrow line.
    EXPECT_NEAR(value(171, {2, 1e-6, 0.4, 0.9, 0.25, 0.1, 1e-3}, t),
                2 * 0.75 * lorentz(0.4, 0, t) / kPi + 0.1, 1e-12)
        << t;
    // 186 with Gammacenter 0: the central term adds p12 (1 - |ae|) |F|.
    const Values tunnel = {2, 1, 0.1, 1, 0.5, 0.05, 1.2, 0, 0, 0.8, 0.2, 3};
    Values without = tunnel;
    without[11] = 0;
    EXPECT_NEAR(value(186, tunnel, t) - value(186, without, t),
                3 * 0.5 * 2, 1e-12)
        << t;
  }
  // 172 at the centre: p1 / (pi G) + p6, G = (1 - sin(Ql)/(Ql)) / |t|.
  const double Ql = 2.5 * 1.2, G = (1 - std::sin(Ql) / Ql) / 0.7;
  EXPECT_NEAR(value(172, {3, -0.7, 0.4, 2.5, -1.2, 0.1}, 0.4),
              3 / (kPi * G) + 0.1, 1e-12);
  // 187 and 188 outside the grid: no elastic line, the lines alone.
  EXPECT_NEAR(values(188, {2, 0.3, 0.1, 1, 0.2, 1.5, 0.05, 9, 0.5, 0.7},
                     {0, 1})[1],
              (lorentz(0.1, -1, 1) + lorentz(0.2, 1.5, 1)) * 0.7 * 0.5 * 2 +
                  0.05,
              1e-12);
  const Values grid = {0, 1, 2};
  const Values with = values(188, {2, 0.3, 0.1, 1, 0.2, 1.5, 0, 1, 0.5, 0}, grid);
  EXPECT_NEAR(with[1], 2 * (0.5 + 0.5 * 0.3), 1e-12);
}

TEST(QuasielasticModels, RotationOnACircle) {
  const Values grid = {-1, 0, 1, 2};
  const double F = 2.0, ae = 0.25, bg = 0.1;
  // 162 with N = 1: the background and an elastic line of area |F| at d.
  const Values one = values(162, {F, 1.2, 0.5, 0, ae, 1.7, 0.9, bg}, grid);
  EXPECT_NEAR(one[1], bg + F, 1e-9);
  EXPECT_NEAR(one[0], bg, 1e-12);
  EXPECT_NEAR(one[2], bg, 1e-12);
  // 162 with N = 3: the elastic weight of the three-site factor, up to the
  // single-precision sqrt(3) of 163.
  const double r = 1.1, Q = 1.7, z = r * Q * std::sqrt(3.0);
  const double A3 = (1 + 2 * std::sin(z) / z) / 3;
  const Values three = values(162, {F, r, 1e-12, 0, ae, 3, Q, 0}, grid);
  EXPECT_NEAR(three[1], F * (ae + (1 - ae) * A3), 1e-7);
  // 174 with Dr = 0: every line at |wD|, the factors adding up to 1.
  for (double t : grid)
    EXPECT_NEAR(value(174, {F, r, 0.3, Q, 0, 6, bg}, t),
                F * 0.3 / (kPi * (t * t + 0.09)) + bg, 1e-6)
        << t;
  // 160 with a = 0: only the Lorentzian at d1 (B_1 .. B_11 vanish up to
  // the single-precision 2pi of their cosines).
  for (double t : grid)
    EXPECT_NEAR(value(160, {F, 0, 0.5, 0.2, 1, bg}, t),
                F * 0.2 / kPi / ((t - 0.5) * (t - 0.5) + 0.04) + bg, 1e-6)
        << t;
  // Fewer than one site is refused.
  for (int ifu : {162, 174}) {
    Values p(20, 1.0), y(1, -7.0);
    p[5] = 0.5;
    const double x = 0.0;
    Err error;
    cufuval(ifu, p.data(), &x, y.data(), 1, error);
    EXPECT_EQ(error.used(), "bad parameter: N < 1") << ifu;
  }
}

TEST(QuasielasticModels, TwelveSiteCoefficientsAgainstGsl) {
  // 161 with both radii 0 keeps T0 and T4 only (and rounding residues of
  // the single-precision 2pi in the cosines):
  // |D| / (pi (x^2 + D^2)) + |D| / (sqrt(2 pi^3) (D^2 + x^2)), times 2pi p1.
  const double D = 0.4, twopi = double(6.2831853f);
  for (double t : {0.0, 0.5, 2.0}) {
    const double lor = D / (D * D + t * t);
    EXPECT_NEAR(value(161, {1.5, D, 0, 1, 0, 2, 0.1}, t),
                (lor / kPi + lor / std::sqrt(2 * kPi * kPi * kPi)) * twopi *
                        1.5 +
                    0.1,
                1e-6)
        << t;
  }
  // 160's elastic weight B_12 against GSL's J0: (1/12) sum of J0.
  const double a = 1.3;
  double b12 = 0.0;
  for (int b = 1; b <= 12; ++b) b12 += gsl_sf_bessel_J0(2 * a * std::sin(b * kPi / 12));
  b12 /= 12;
  // With huge tr the rotational lines are all but flat zero.
  EXPECT_NEAR(value(160, {1, a, 0, 0.2, 1e12, 0}, 0.0), b12 / (kPi * 0.2),
              1e-9);
}

TEST(QuasielasticModels, IsotropicRotationAgainstGsl) {
  const double Q = 1.6, r = 2.5, a = Q * r;  // a = 4, past pi
  auto lor = [](double w, double d, double t) {
    return std::fabs(w) / ((t - d) * (t - d) + w * w);
  };
  const double j0 = std::sin(a) / a, j1 = (j0 - std::cos(a)) / a;
  EXPECT_LT(j0, 0.0);
  EXPECT_LT(j0 * j0 + 3 * j1 * j1, 1.0);
  for (double t : {-1.0, 0.0, 0.7}) {
    // 177: two multipoles in closed form.
    EXPECT_NEAR(value(177, {2, r, 0.2, 0.5, 0.25, 0.1, Q}, t),
                (j0 * j0 / kPi * lor(0.2, 0, t) +
                 3 / kPi * j1 * j1 * lor(0.7, 0, t)) *
                        0.75 * 2 +
                    0.1,
                1e-12)
        << t;
    // 165 against GSL's j_l, orders 0 to 12.
    double s = gsl_sf_bessel_j0(a) * gsl_sf_bessel_j0(a) * lor(0.2, 0.3, t) / kPi;
    for (int l = 1; l <= 12; ++l) {
      const double W = l * (l + 1) * 0.05 + 0.2, jl = gsl_sf_bessel_jl(l, a);
      s += (2 * l + 1) * jl * jl * lor(W, 0.3, t) / kPi;
    }
    EXPECT_NEAR(value(165, {1.5, r, 0.3, 0.2, Q, 0.05, 0.1}, t), 1.5 * s + 0.1,
                1e-10)
        << t;
    // 159 against GSL's J_n of integer order.
    double c = std::pow(gsl_sf_bessel_Jn(1, a), 2) * lor(0.2, 0.3, t) / kPi;
    for (int l = 2; l <= 10; ++l) {
      const double V = l * (l + 1) * 0.05;
      c += (2 * l + 1) * std::pow(gsl_sf_bessel_Jn(l, a), 2) * lor(V, -0.1, t) / kPi;
    }
    EXPECT_NEAR(value(159, {1.5, a, 0.3, 0.2, -0.1, 0.05, 0.1}, t),
                1.5 * c + 0.1, 1e-10)
        << t;
    // 179 against GSL with the three-site factor.
    const double z = 1.1 * Q * std::sqrt(3.0);
    const double M0 = (1 + 2 * std::sin(z) / z) / 3, wT = 0.2, wM = 0.4;
    const double g0 = gsl_sf_bessel_j0(a);
    double m = g0 * g0 * M0 * lor(wT, 0, t) / kPi +
               (1 - M0) * g0 * g0 / kPi * lor(wT + wM, 0, t);
    for (int l = 1; l <= 10; ++l) {
      const double V = l * (l + 1) * 0.05 + wT, jl = gsl_sf_bessel_jl(l, a);
      m += (2 * l + 1) * jl * jl *
           (M0 * lor(V, 0, t) + (1 - M0) * lor(V + wM, 0, t)) / kPi;
    }
    EXPECT_NEAR(value(179, {1.5, 1.1, r, wT, wM, 0.05, Q, 0.1}, t),
                1.5 * m + 0.1, 1e-6)
        << t;
  }
  // 180 against GSL's j_l, orders 0 to 30, lines at d0.
  {
    const double z = 1.1 * Q * std::sqrt(3.0);
    const double M0 = (1 + 2 * std::sin(z) / z) / 3, wT = 0.2, wM = 0.4;
    for (double t : {-1.0, 0.2, 0.7}) {
      double first = 0.0, second = 0.0;
      for (int l = 0; l <= 30; ++l) {
        const double V = l * (l + 1) * 0.05 + wT, jl = gsl_sf_bessel_jl(l, a);
        first += (2 * l + 1) * jl * jl * lor(V, 0.2, t);
        second += (2 * l + 1) * jl * jl * lor(V + wM, 0.2, t);
      }
      EXPECT_NEAR(value(180, {1.5, 1.1, r, wT, wM, 0.05, Q, 0.1, 0.2}, t),
                  1.5 * (M0 * first + (1 - M0) * second) / kPi + 0.1, 1e-6)
          << t;
    }
  }
  // 170: the weights of orders 1 to 40 give 1 - j0^2 for Qr well below 40.
  EXPECT_NEAR(value(170, {1, r, 0, 1, 0.5, 0.3, 0, Q, 0, 1}, 0.5),
              (1 - j0 * j0) / (kPi * 0.3), 1e-10);
  // 165 at small Qr: only the line of width |wT|.
  EXPECT_NEAR(value(165, {1.5, 1e-4, 0.3, 0.2, 1e-3, 0.05, 0.1}, 0.0),
              1.5 * lor(0.2, 0.3, 0.0) / kPi + 0.1, 1e-9);
  // 178 with N = 1: no jump lines.
  EXPECT_NEAR(value(178, {2, 1.1, r, 0.2, 0.5, 9, Q, 0.1, 1}, 0.3),
              2 * (j0 * j0 / kPi * lor(0.2, 0, 0.3) +
                   3 / kPi * j1 * j1 * lor(0.7, 0, 0.3)) +
                  0.1,
              1e-9);
  // 196 with cfix 0 is 180 (orders past 20 vanish at Qr = 4); with cfix 1
  // only the first sum remains.
  const Values internal = {1.5, 1.1, r, 0.2, 0.4, 0.05, Q, 0.1, 0.2};
  Values fixed0 = internal, fixed1 = internal;
  fixed0.push_back(0);
  fixed1.push_back(1);
  Values only_first = internal;
  only_first[1] = 1e-5;  // M0 -> 1: the second sum weighs 0
  for (double t : {-0.5, 0.2}) {
    EXPECT_NEAR(value(196, fixed0, t), value(180, internal, t), 1e-12) << t;
    Values first = only_first;
    first.push_back(0);
    EXPECT_NEAR(value(196, fixed1, t), value(196, first, t), 1e-9) << t;
  }
}

TEST(QuasielasticModels, RateDistributions) {
  // 164 with cfix 1: the background and an elastic line of area |F|.
  const Values grid = {-1, 0, 1, 2};
  const Values fixed = values(164, {2, 1.1, 0.3, 0.5, 0, 1, 0.1, 1.7}, grid);
  EXPECT_NEAR(fixed[1], 0.1 + 2, 1e-12);
  EXPECT_NEAR(fixed[2], 0.1, 1e-12);
  // 192 at T = 0 yields 1; at very high T the arctangent of |Gres|/|Ginf|.
  EXPECT_NEAR(value(192, {0.01, 1.1, 30, 10, 0.2, 0.1, 5, 1.7, 4}, 0.0), 1.0,
              1e-10);
  const double z = 1.1 * 1.7 * std::sqrt(3.0);
  const double A1 = 0.1 + 0.9 * (1 + 2 * std::sin(z) / z) / 3;
  const double T = 1e9;
  EXPECT_NEAR(value(192, {1e-12, 1.1, 30, 10, 0.2, 0.1, 5, 1.7, 4}, T),
              (A1 + (1 - A1) * 2 / kPi * std::atan(0.2 / 4)) *
                  std::exp(-1e-12 * T * 1.7 * 1.7),
              1e-6);
  // 195 at t = 0 yields p1 + p7: the correlation starts at 1.
  EXPECT_NEAR(value(195, {3, 1.1, 0.5, 1.2, 2, 0.7, 0.1, 1.7, 0.2}, 0.0),
              3.1, 1e-12);
  // 193 with wT = 0 away from d: the quasielastic part of 164.
  const Values p164 = {2, 1.1, 0.3, 0.5, 0.2, 0.25, 0.1, 1.7};
  Values p193 = p164;
  p193.push_back(0);
  EXPECT_NEAR(value(193, p193, 1.3), value(164, p164, 1.3), 1e-12);
  // The normalised weights do not depend on s: with every rate far
  // below |x - d| the rate-distributed line is sum w_k/S Gamma_k / (pi x^2).
  for (double s : {0.2, 0.7}) {
    const double x = 1e3, g0 = 1e-3;
    double expected = 0.0, S = 0.0;
    for (int k = 1; k <= 21; ++k) {
      const double t = 0.3 * (k - 1) - 3, w = std::exp(-t * t / 2);
      S += w;
      expected += w * g0 * std::exp(t * s) / (kPi * x * x);
    }
    expected /= S;
    EXPECT_NEAR(value(164, {1, 1.1, g0, s, 0, 0, 0, 1.7}, x) / (1 - (A1 - 0.1) / 0.9),
                expected, 1e-6 * expected)
        << s;
  }
}

TEST(QuasielasticModels, DiffusionInsideSpheres) {
  const Values sphere = {2, 0.1, 1.5, 0.05, 0.8, 0.3, 1.2};
  for (double t : {-0.4, 0.05, 1.0}) {
    // 181 at small Q a: the elastic term alone.
    Values small = sphere;
    small[6] = 1e-4;
    EXPECT_NEAR(value(181, small, t),
                2 * 0.1 / ((t - 0.05) * (t - 0.05) + 0.01) + 0.3, 1e-6)
        << t;
    // 182 with one radius Rmin is 181 with a = Rmin; with K = 0 the
    // background; with Rmin = Rmax and K = 3 three radii summed.
    const Values spheres = {2, 0.1, 1, 0.05, 0.8, 0.3, 1.2, 1.5, 4};
    EXPECT_NEAR(value(182, spheres, t), value(181, sphere, t), 1e-12) << t;
    Values half = spheres;
    half[2] = 0.5;
    EXPECT_NEAR(value(182, half, t), value(181, sphere, t), 1e-12) << t;
    Values none = spheres;
    none[2] = 0;
    EXPECT_EQ(value(182, none, t), 0.3) << t;
    Values three = spheres;
    three[2] = 3;
    three[8] = 1.5;
    EXPECT_NEAR(value(182, three, t), 3 * value(181, sphere, t) - 2 * 0.3,
                1e-11)
        << t;
  }
  // Q a on the stored root 4.493409 of j_0': the special coefficient is
  // the limit of the general one (up to the single precision of the root,
  // so the neighbour lies well off it).
  Values on_root = sphere;
  on_root[2] = 1;
  on_root[6] = double(4.493409f);
  Values near_root = on_root;
  near_root[6] *= 1 + 1e-3;
  const double y = value(181, on_root, 0.2);
  EXPECT_TRUE(std::isfinite(y));
  EXPECT_NEAR(y, value(181, near_root, 0.2), 1e-2 * std::fabs(y));
}

// j_l'(x) from GSL: j_(l-1)(x) - (l + 1) / x j_l(x), for l = 0 -j_1(x).
double gsl_derivative(int l, double x) {
  return l == 0 ? -gsl_sf_bessel_j1(x)
                : gsl_sf_bessel_jl(l - 1, x) -
                      (l + 1) / x * gsl_sf_bessel_jl(l, x);
}

// The positive roots of j_l' below 27, to double precision, by GSL.
std::vector<double> find_gsl_roots(int l) {
  std::vector<double> roots;
  const double step = 1e-3;
  for (double a = step; a + step < 27.0; a += step) {
    double lo = a, hi = a + step;
    if ((gsl_derivative(l, lo) < 0) == (gsl_derivative(l, hi) < 0)) continue;
    for (int i = 0; i < 80; ++i) {
      const double mid = 0.5 * (lo + hi);
      if ((gsl_derivative(l, mid) < 0) == (gsl_derivative(l, lo) < 0))
        lo = mid;
      else
        hi = mid;
    }
    roots.push_back(0.5 * (lo + hi));
  }
  return roots;
}

const std::vector<double>& gsl_roots(int l) {
  static const std::vector<std::vector<double>> table = [] {
    std::vector<std::vector<double>> t;
    for (int k = 0; k <= 24; ++k) t.push_back(find_gsl_roots(k));
    return t;
  }();
  return table[l];
}

// Diffusion inside a sphere of radius a at z = Q a: the elastic factor
// (3 j_1(z) / z)^2 with the line of width |wT|, and over l = 0 .. 24 and
// the roots r of j_l' the lines of width |D| r^2 / a^2 + |wT| with the
// weights 6 (2l+1) r^2 / (r^2 - l(l+1)) ((z j_(l+1) - l j_l) / (z^2 - r^2))^2;
// no 1/pi.
double sphere_by_gsl(double F, double wT, double a, double d0, double D,
                     double bg, double Q, double x) {
  const double z = a * Q, dx2 = (x - d0) * (x - d0);
  const double A0 = std::pow(3 * gsl_sf_bessel_j1(z) / z, 2);
  double s = std::fabs(wT) * A0 / (dx2 + wT * wT);
  for (int l = 0; l <= 24; ++l)
    for (double r : gsl_roots(l)) {
      const double G = std::fabs(D) * r * r / (a * a) + std::fabs(wT);
      const double c = 6 * (2 * l + 1) * r * r / (r * r - l * (l + 1)) *
                       std::pow((z * gsl_sf_bessel_jl(l + 1, z) -
                                 l * gsl_sf_bessel_jl(l, z)) /
                                    (z * z - r * r),
                                2);
      s += c * G / (G * G + dx2);
    }
  return F * s + bg;
}

TEST(QuasielasticModels, SphereAgainstTheDoubleSumOfGslRoots) {
  // The stored roots are single-precision numbers: the two sums agree to
  // about that precision.
  struct Case {
    double F, wT, a, d0, D, bg, Q;
  };
  const Case cases[] = {
      {2, 0.1, 1.5, 0.05, 0.8, 0.3, 1.2},
      {-1, 0.02, 3.0, 0.0, 2.5, 0.0, 1.9},
      {1, 0.3, 2.0, -0.2, 0.1, 0.05, 0.4},
  };
  for (const Case& c : cases)
    for (double t : {-2.0, -0.1, 0.0, 0.05, 1.5}) {
      const double expected =
          sphere_by_gsl(c.F, c.wT, c.a, c.d0, c.D, c.bg, c.Q, t);
      EXPECT_NEAR(value(181, {c.F, c.wT, c.a, c.d0, c.D, c.bg, c.Q}, t),
                  expected, 1e-6 * std::fabs(expected))
          << c.a * c.Q << " at " << t;
    }
  // With D = 0 every line has the width |wT|: at x = d0 the value is
  // (A0 + sum of the weights) / |wT|, and the weights complete A0 to 1
  // (up to the roots beyond 27 that the sum leaves out).
  for (double z : {0.5, 2.0, 4.0}) {
    const double wT = 0.25;
    EXPECT_NEAR(value(181, {1, wT, 1, 0.1, 0, 0, z}, 0.1) * wT, 1.0, 1e-3) << z;
  }
}

TEST(QuasielasticModels, RootsOfTheSphericalBesselDerivatives) {
  struct Case {
    int n, l;
    double root;
  };
  const Case cases[] = {
      {1, 0, 0.0},      {2, 0, 4.493409}, {3, 0, 7.725252},
      {4, 0, 10.904122}, {1, 1, 2.081576}, {2, 1, 5.940370},
      {3, 1, 9.205840}, {1, 24, 26.758684},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(sphere_root(c.n, c.l), c.root, 2e-7 * std::max(1.0, c.root))
        << c.n << " " << c.l;  // a few single-precision steps
  const int counts[25] = {8, 8, 8, 7, 7, 6, 6, 5, 5, 5, 4, 4, 4,
                          3, 3, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1};
  for (int l = 0; l <= 24; ++l) {
    int found = 0;
    for (int n = 1; n <= 9; ++n) {
      const double r = sphere_root(n, l);
      if (r == 0.0) continue;
      ++found;
      // A root of j_l' against GSL's j_(l-1) - (l+1)/x j_l (or -j_1).
      const double d = l == 0 ? -gsl_sf_bessel_j1(r)
                              : gsl_sf_bessel_jl(l - 1, r) -
                                    (l + 1) / r * gsl_sf_bessel_jl(l, r);
      EXPECT_NEAR(d, 0.0, 1e-6) << n << " " << l;
      EXPECT_EQ(r, double(float(r)));
    }
    EXPECT_EQ(found, counts[l]) << l;
  }
}

}  // namespace
}  // namespace orv
