// Model catalogue: models 500 to 514, two Lorentzian or Gaussian
// broadenings of internal lines and Brownian oscillators seen through a
// Lorentzian or Gaussian resolution: lines j wB weighted by the Poisson
// terms of (Q d)^2, summed over a range of amplitudes, with two oscillator
// populations and a detailed-balance background; from 511 on a rotating
// fraction, by three-site jumps or isotropic rotational diffusion.
#include <cmath>

#include "fit/models/line_profiles.h"
#include "fit/models/model_row.h"
#include "support/numerics/constants.h"
#include "support/numerics/safe_math.h"

namespace orv {

namespace {

constexpr double kPi = 3.1415926536;
constexpr double kBoltzmann = 0.08617;
constexpr int kOrders = 12;

// j! as the product j (j - 1) ... 2.
double factorial(int j) {
  double f = 1;
  for (int k = 2; k <= j; ++k) f *= k;
  return f;
}

// s^(2j) by repeated multiplication; 1 for j = 0.
double even_power(double s, int j) {
  double v = 1;
  for (int k = 0; k < 2 * j; ++k) v *= s;
  return v;
}

// The Poisson weight of order j for the amplitude s, and its form over pi
// that the Lorentzian members use.
double poisson(int j, double s) {
  return dexp1(-s * s) * dquot0(even_power(s, j), factorial(j));
}
double poisson_pi(int j, double s) {
  return dquot0(even_power(s, j), factorial(j) * kPi) * dexp1(-s * s);
}

// w / ((x - c)^2 + w^2), guarded.
double lor(double x, double c, double w) {
  return dquot0(w, (x - c) * (x - c) + w * w);
}

// u / (exp(u / kT) - 1), kT where the divisor is below 1e-14.
double balance(double u, double t) {
  const double kt = kBoltzmann * t;
  return dquotz(u, dexp1(u / kt) - 1, kt);
}

// y = sum over j = 0..12 and m = 1..M of term(j, m, x), the orders
// outermost and the points innermost.
template <class Term>
void oscillator_sum(int m_max, const double x[], double y[], int n, Term term) {
  for (int i = 0; i < n; ++i) y[i] = 0;
  for (int j = 0; j <= kOrders; ++j)
    for (int m = 1; m <= m_max; ++m)
      for (int i = 0; i < n; ++i) y[i] += term(j, m, x[i]);
}

// y += weight p1 B(x - shift, T) for every point.
void add_background(const double x[], double y[], int n, double weight,
                    double shift, double t) {
  for (int i = 0; i < n; ++i) y[i] += weight * balance(x[i] - shift, t);
}

void two_lorentz_internal(const double p[], const double x[], double y[], int n,
                          Err&) {
  const double a1 = std::fabs(p[2]), a2 = std::fabs(p[4]);
  const double w0 = std::fabs(p[1]), w1 = std::fabs(p[3]), w2 = std::fabs(p[5]);
  each_point(x, y, n, [&](double t) {
    return (p[0] / kPi) *
           (a1 * a2 * lor(t, p[6], w0) +
            std::fabs(1 - a1) * a2 * lor(t, p[6], w0 + w1) +
            a1 * std::fabs(1 - a2) * lor(t, p[6], w0 + w2) +
            std::fabs(1 - a1) * std::fabs(1 - a2) * lor(t, p[6], w0 + w1 + w2));
  });
}

void gauss_two_internal(const double p[], const double x[], double y[], int n,
                        Err&) {
  const double a1 = std::fabs(p[2]), a2 = std::fabs(p[4]);
  each_point(x, y, n, [&](double t) {
    const double u = dquot0(t - p[6], p[1]);
    const double g = dquot0(1, std::sqrt(mathconst.twopi) * std::fabs(p[1])) *
                     dexp1(-0.5 * u * u);
    return p[0] *
           (a1 * a2 * g + std::fabs(1 - a1) * a2 * voigt(p[6], p[1], p[3], t) +
            a1 * std::fabs(1 - a2) * voigt(p[6], p[1], p[5], t) +
            std::fabs(1 - a1) * std::fabs(1 - a2) *
                voigt(p[6], p[1], std::fabs(p[3]) + std::fabs(p[5]), t));
  });
}

// The start of the grid search of the elastic line: the position found by
// the previous call of this thread.
thread_local int elastic_guess = 1;

void brownian_taylor(const double p[], const double x[], double y[], int n,
                     Err&) {
  const double s = p[1] * p[2], c = p[4];
  for (int i = 0; i < n; ++i) y[i] = 0;
  for (int j = 1; j <= kOrders; ++j)
    for (int i = 0; i < n; ++i)
      y[i] += dquot0(even_power(s, j), factorial(j) * kPi) *
              dquot0(std::fabs(p[3]) * j,
                     (x[i] - c) * (x[i] - c) + (j * p[3]) * (j * p[3]));
  add_grid_delta(x, y, n, c, 1.0, elastic_guess);
  const double scale = p[0] * dexp1(-s * s);
  for (int i = 0; i < n; ++i) y[i] *= scale;
}

void lorentz_brownian(const double p[], const double x[], double y[], int n,
                      Err&) {
  const double s = p[1] * p[2], bg = std::fabs(p[7]);
  oscillator_sum(1, x, y, n, [&](int j, int, double t) {
    return (1 - bg) * p[0] * poisson_pi(j, s) *
           lor(t, p[5], std::fabs(p[3]) + j * std::fabs(p[4]));
  });
  add_background(x, y, n, bg * p[0], 0.0, p[6]);
}

void gauss_brownian(const double p[], const double x[], double y[], int n,
                    Err&) {
  const double s = p[1] * p[2];
  oscillator_sum(1, x, y, n, [&](int j, int, double t) {
    return p[0] * poisson(j, s) * voigt(p[5], p[3], j * p[4], t);
  });
}

void lorentz_two_brownian(const double p[], const double x[], double y[], int n,
                          Err&) {
  const double s1 = p[2] * p[3], s2 = p[2] * p[4], f = std::fabs(p[1]);
  oscillator_sum(1, x, y, n, [&](int j, int, double t) {
    return p[0] * (f * poisson_pi(j, s1) *
                       lor(t, p[8], std::fabs(p[5]) + j * std::fabs(p[6])) +
                   std::fabs(1 - f) * poisson_pi(j, s2) *
                       lor(t, p[8], std::fabs(p[5]) + j * std::fabs(p[7])));
  });
}

void gauss_two_brownian(const double p[], const double x[], double y[], int n,
                        Err&) {
  const double s1 = p[2] * p[3], s2 = p[2] * p[4], f = std::fabs(p[1]);
  oscillator_sum(1, x, y, n, [&](int j, int, double t) {
    return p[0] *
           (f * poisson(j, s1) * voigt(p[8], p[5], j * p[6], t) +
            std::fabs(1 - f) * poisson(j, s2) * voigt(p[8], p[5], j * p[7], t));
  });
}

// Amplitudes summed over the fractions m / 12; the background grows with
// Q^2 and is taken at x - c.
void lorentz_sum_brownian(const double p[], const double x[], double y[], int n,
                          Err&) {
  const double g = std::fabs(p[1] * p[1] * p[7]);
  oscillator_sum(12, x, y, n, [&](int j, int m, double t) {
    const double s = p[1] * p[2] * m / 12;
    return (p[0] / 12) * (1 - g) * poisson_pi(j, s) *
           lor(t, p[5], std::fabs(p[3]) + j * std::fabs(p[4]) * m / 12);
  });
  add_background(x, y, n, g * p[0], p[5], p[6]);
}

void gauss_sum_brownian(const double p[], const double x[], double y[], int n,
                        Err&) {
  const double g = std::fabs(p[1] * p[1] * p[7]);
  oscillator_sum(12, x, y, n, [&](int j, int m, double t) {
    const double s = p[1] * p[2] * m / 12;
    return (p[0] / 12) * (1 - g) * poisson(j, s) *
           voigt(p[5], p[3], j * p[4] * m / 12, t);
  });
  add_background(x, y, n, g * p[0], p[5], p[6]);
}

void lorentz_two_sum_brownian(const double p[], const double x[], double y[],
                              int n, Err&) {
  const double bg = std::fabs(p[10]), f = std::fabs(p[1]);
  oscillator_sum(32, x, y, n, [&](int j, int m, double t) {
    const double s1 = p[2] * p[3] * m / 32, s2 = p[2] * p[4] * m / 32;
    return (p[0] / 32) * (1 - bg) *
           (f * poisson_pi(j, s1) *
                lor(t, p[8], std::fabs(p[5]) + j * std::fabs(p[6]) * m / 32) +
            std::fabs(1 - f) * poisson_pi(j, s2) *
                lor(t, p[8], std::fabs(p[5]) + j * std::fabs(p[7]) * m / 32));
  });
  add_background(x, y, n, bg * p[0], 0.0, p[9]);
}

void gauss_two_sum_brownian(const double p[], const double x[], double y[],
                            int n, Err&) {
  const double bg = std::fabs(p[10]), f = std::fabs(p[1]);
  oscillator_sum(32, x, y, n, [&](int j, int m, double t) {
    const double s1 = p[2] * p[3] * m / 32, s2 = p[2] * p[4] * m / 32;
    return (p[0] / 32) * (1 - bg) *
           (f * poisson(j, s1) * voigt(p[8], p[5], j * p[6] * m / 32, t) +
            std::fabs(1 - f) * poisson(j, s2) *
                voigt(p[8], p[5], j * p[7] * m / 32, t));
  });
  add_background(x, y, n, bg * p[0], 0.0, p[9]);
}

// J_(l+1/2)(z) for l = 0..12.
struct HalfBessel {
  double j[kOrders + 1];
  explicit HalfBessel(double z) {
    for (int l = 0; l <= kOrders; ++l) j[l] = std::cyl_bessel_j(l + 0.5, z);
  }
};

// The structure factor of jumps among three sites on a circle of radius r,
// (1 + 2 j0(z)) / 3 with z = sqrt(3) Q r; 1/3 at z = 0, where the guarded
// quotient stands for the limit.
double three_site_factor(double z) {
  const HalfBessel bessel(z);
  return (1 + 2 * bessel.j[0] * std::sqrt(dquot0(kPi, 2 * z))) / 3;
}

// Rotation of a fraction: three-site jumps on a circle (511), with the site
// factor of 513 and 514 and a Lorentzian of area 1 and width |wL| + |wR|.
// The form first written, (1 + 2 sqrt(2 pi / z) J_1/2(z)) / 3 = (1 + 4 j0)
// / 3 with the numerator |wL| + |wR| / pi, tended to 5/3 as Q r -> 0.
void lorentz_brownian_jumps(const double p[], const double x[], double y[],
                            int n, Err&) {
  const double c = p[8], rot = std::fabs(1 - std::fabs(p[1]));
  const double bg = std::fabs(p[10]), keep = std::fabs(1 - bg);
  const double r =
      three_site_factor(1.7320508075688772 * std::fabs(p[2] * p[4]));
  oscillator_sum(32, x, y, n, [&](int j, int m, double t) {
    const double s = p[2] * p[3] * m / 32;
    return (p[0] / 32) * std::fabs(p[1]) * keep * poisson_pi(j, s) *
           lor(t, c, std::fabs(p[5]) + j * std::fabs(p[6]) * m / 32);
  });
  const double w = std::fabs(p[5]) + std::fabs(p[7]);
  for (int i = 0; i < n; ++i) {
    const double d = x[i] - c;
    const double lr = dquot0(w / kPi, d * d + w * w);
    y[i] += p[0] * rot * keep * r * lr + bg * p[0] * balance(d, p[9]);
  }
}

// Rotation of a fraction by isotropic rotational diffusion (512): the line
// of order j has the Lorentzian width j (j + 1) |wR| + |d|, wR where the
// first form had wG, which left wR without effect.
void gauss_brownian_rotation(const double p[], const double x[], double y[],
                             int n, Err&) {
  const double c = p[8], f = std::fabs(p[1]), bg = std::fabs(p[10]);
  const double z = std::fabs(p[2] * p[4]);
  const HalfBessel bessel(z);
  const double xs = dquot0(kPi, 2 * z);
  oscillator_sum(32, x, y, n, [&](int j, int m, double t) {
    const double s = p[2] * p[3] * m / 32;
    const double jj = bessel.j[j];
    return (p[0] / 32) * f * (1 - bg) * poisson(j, s) *
               voigt(c, p[5], j * p[6] * m / 32, t) +
           (p[0] / 32) * std::fabs(1 - f) * (1 - bg) * (2 * j + 1) * xs * jj *
               jj *
               voigt(c, p[5], j * (j + 1) * std::fabs(p[7]) + std::fabs(p[3]),
                     t);
  });
  add_background(x, y, n, bg * p[0], c, p[9]);
}

// Two rotating populations: pH by rotational diffusion, pT by three-site
// jumps; the background weight grows with Q^2 (513, 514).
struct TwoRotations {
  double c, g, keep, osc, xh, a;
  HalfBessel h;
  explicit TwoRotations(const double p[])
      : c(p[11]),
        g(std::fabs(p[3] * p[3] * p[13])),
        keep(std::fabs(1 - g)),
        osc(std::fabs(1 - std::fabs(p[1]) - std::fabs(p[2]))),
        xh(dquot0(kPi, 2 * std::fabs(p[3] * p[5]))),
        a(three_site_factor(1.7320508075688772 * std::fabs(p[3] * p[6]))),
        h(std::fabs(p[3] * p[5])) {}
};

void lorentz_brownian_two_rotations(const double p[], const double x[],
                                    double y[], int n, Err&) {
  const TwoRotations r(p);
  oscillator_sum(12, x, y, n, [&](int j, int m, double t) {
    const double s = p[3] * p[4] * m / 12;
    return (p[0] / 12) * r.osc * r.keep * poisson_pi(j, s) *
           lor(t, r.c, std::fabs(p[7]) + j * std::fabs(p[8]) * m / 12);
  });
  for (int l = 0; l <= kOrders; ++l) {
    const double w = l * (l + 1) * std::fabs(p[9]) + std::fabs(p[7]);
    const double weight = p[0] * std::fabs(p[1]) * r.keep * (2 * l + 1) * r.xh *
                          r.h.j[l] * r.h.j[l];
    for (int i = 0; i < n; ++i) {
      const double d = x[i] - r.c;
      y[i] += weight * dquot0(w / kPi, d * d + w * w);
    }
  }
  const double w8 = std::fabs(p[7]), wt = w8 + std::fabs(p[10]);
  for (int i = 0; i < n; ++i) {
    const double d = x[i] - r.c;
    const double l0 = dquot0(w8 / kPi, d * d + p[7] * p[7]);
    const double lt = dquot0(wt / kPi, d * d + wt * wt);
    y[i] += p[0] * std::fabs(p[2]) * r.keep * (r.a * l0 + (1 - r.a) * lt) +
            r.g * p[0] * balance(d, p[12]);
  }
}

void gauss_brownian_two_rotations(const double p[], const double x[],
                                  double y[], int n, Err&) {
  const TwoRotations r(p);
  oscillator_sum(12, x, y, n, [&](int j, int m, double t) {
    const double s = p[3] * p[4] * m / 12;
    return (p[0] / 12) * r.osc * r.keep * poisson(j, s) *
           voigt(r.c, p[7], j * std::fabs(p[8]) * m / 12, t);
  });
  for (int l = 0; l <= kOrders; ++l) {
    const double weight = p[0] * std::fabs(p[1]) * r.keep * (2 * l + 1) * r.xh *
                          r.h.j[l] * r.h.j[l];
    for (int i = 0; i < n; ++i)
      y[i] += weight * voigt(r.c, p[7], l * (l + 1) * std::fabs(p[9]), x[i]);
  }
  for (int i = 0; i < n; ++i)
    y[i] += p[0] * std::fabs(p[2]) * r.keep *
                (r.a * voigt(r.c, p[7], 0, x[i]) +
                 (1 - r.a) * voigt(r.c, p[7], p[10], x[i])) +
            r.g * p[0] * balance(x[i] - r.c, p[12]);
}

constexpr const char* kLorentzFormula =
    "a*[exp(-Q**2d**2)*SUM_j=0^12 Q**2jn**2j/j!*L(wL+j*wB)]";
constexpr const char* kVoigtFormula =
    "a*[exp(-Q**2d**2)*SUM_j=0^12 Q**2jn**2j/j!*V(wG,j*wB)]";
constexpr const char* kInternalUnits = "0,1;1,0;0,0;1,0;0,0;1,0;1,0";
constexpr const char* kOneOscillatorNames = " a ; Q ; d ;wL ;wB ; c ; T ;bg";
constexpr const char* kOneOscillatorUnits = "0,1; ? ; ? ;1,0;1,0;1,0; ? ;0,1";
constexpr const char* kTwoOscillatorUnits =
    "0,1; ? ; ? ; ? ; ? ;1,0;1,0;1,0;1,0";
constexpr const char* kTwoSumUnits =
    "0,1;0,0; ? ;0,0;0,0;1,0;1,0;1,0;1,0; ? ;0,1";

constexpr const char* kRotationUnits =
    "0,1;0,0;0,0;0,0;0,0;1,0;1,0;1,0;1,0;0,0;0,1";
constexpr const char* kTwoRotationUnits =
    "0,1;0,0;0,0;0,0;0,0;0,0;0,0;1,0;1,0;0,0;1,0;1,0;0,0;0,1";

constexpr ModelRow kRows[] = {
    {500, "Lor(Diff)(x)2Lor(int)",
     "a*[A01A02L0 +(1-A01)A02L0+1 +A01(1-A02)L0+2 +(1-A01)(1-A02)L0+1+2]",
     " a ;wL0;A01;wL1;A02;wL2; c", kInternalUnits, 7, two_lorentz_internal},
    {501, "Gauss(flow)(x)2Lor(int)",
     "a*[A01A02G +(1-A01)A02V0,1 +A01(1-A02)V0,2 +(1-A01)(1-A02)V0,1+2]",
     " a ;wG ;A01;wL1;A02;wL2; c", kInternalUnits, 7, gauss_two_internal},
    {502, "Brownian Oscillator (Taylor)",
     "a*[exp(-Q**2d**2)*SUM_j=0^12 Q**2jn**2j/j!*L(j*wB)]",
     " a ; Q ; d ;wB ; c", "0,1; ? ; ? ;1,0;1,0", 5, brownian_taylor},
    {503, "Lor(diff)(x)Brownian Oscillator", kLorentzFormula,
     kOneOscillatorNames, kOneOscillatorUnits, 8, lorentz_brownian},
    {504, "Gauss(flow)(x)Brownian Oscillator", kVoigtFormula,
     " a ; Q ; d ;wG ;wB ; c", "0,1; ? ; ? ;1,0;1,0;1,0", 6, gauss_brownian},
    {505, "Lor(diff)(x)2Brownian Oscillators", kLorentzFormula,
     " a ; p ; Q ;d1 ;d2 ;wL ;wB1;wB2; c", kTwoOscillatorUnits, 9,
     lorentz_two_brownian},
    {506, "Gauss(flow)(x)2Brownian Oscillators", kVoigtFormula,
     " a ; p ; Q ;d1 ;d2 ;wG ;wB1;wB2; c", kTwoOscillatorUnits, 9,
     gauss_two_brownian},
    {507, "Lor(diff)(x)SUMBrownian Oscillators", kLorentzFormula,
     kOneOscillatorNames, kOneOscillatorUnits, 8, lorentz_sum_brownian},
    {508, "Gauss(flow)(x)SUMBrownian Oscillators", kVoigtFormula,
     " a ; Q ; d ;wG ;wB ; c ; T ;bg", "0,1; ? ; ? ;1,0;1,0;1,0;0,0;0,0", 8,
     gauss_sum_brownian},
    {509, "Lor(diff)(x)2*SUMBrownian Oscillators", kLorentzFormula,
     " a ; p ; Q ;d1 ;d2 ;wL ;wB1;wB2; c ; T ;bg", kTwoSumUnits, 11,
     lorentz_two_sum_brownian},
    {510, "Gauss(flow)(x)2*SUMBrownian Oscillators", kVoigtFormula,
     " a ; p ; Q ;d1 ;d2 ;wG ;wB1;wB2; c ; T ;bg", kTwoSumUnits, 11,
     gauss_two_sum_brownian},
    {511, "Lor(diff)(x)[SUMBrownian Oscillators+rot]", kLorentzFormula,
     " a ; p ; Q ; d ; r ;wL ;wB ;wR ; c ; T ;bg", kRotationUnits, 11,
     lorentz_brownian_jumps},
    {512, "Gauss(flow)(x)[SUMBrownian Oscillators+rot]", kVoigtFormula,
     " a ; p ; Q ; d ; r ;wG ;wB ;wR ; c ; T ;bg", kRotationUnits, 11,
     gauss_brownian_rotation},
    {513, "Lor(diff)(x)[SUMBrownian Oscillators+rot]", kLorentzFormula,
     " a ;pH ;pT ; Q ; d ;rH ;rT ;wL ;wB ;Dr ;wR ; c ; T ;bg",
     kTwoRotationUnits, 14, lorentz_brownian_two_rotations},
    {514, "Gauss(flow)(x)[SUMBrownian Oscillators+rot]", kVoigtFormula,
     " a ;pH ;pT ; Q ; d ;rH ;rT ;wG ;wB ;Dr ;wR ; c ; T ;bg",
     kTwoRotationUnits, 14, gauss_brownian_two_rotations},
};

}  // namespace

std::span<const ModelRow> oscillator_model_rows() { return kRows; }

}  // namespace orv
