// Model catalogue: relaxation helper functions (Havriliak-Negami and the
// Kohlrausch transforms of the stretched exponential).
#include "fit/models/relaxation.h"

#include <cmath>
#include <complex>
#include <iomanip>
#include <iostream>

#include "fit/models/kww_transform.h"
#include "support/crash.h"
#include "support/numerics/constants.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"

namespace orv {

namespace {

double half_pi() { return mathconst.twopi / 4.0; }

// The pair cos((pi/2)(1 - alpha)), sin((pi/2)(1 - alpha)) of the last
// havneg call with first = 1.
struct HavnegAngles {
  double c = 1.0;  // cos a = sin(pi alpha / 2)
  double s = 0.0;  // sin a = cos(pi alpha / 2)
};
HavnegAngles havneg_angles;

// Limits of the method bands: beta up to the bound, then the scaled
// frequencies from which the sine uses series 7, the sine integrates, the
// cosine uses series 5 and the cosine integrates.
struct KohlrauschBand {
  double beta_max;
  double sine_series;
  double sine_integral;
  double cosine_series;
  double cosine_integral;
};
constexpr KohlrauschBand kBands[] = {
    {0.3, 0.0021, 0.001, 0.001, 0.0001}, {0.4, 0.01, 0.001, 0.03, 0.002},
    {0.5, 0.025, 0.01, 0.03, 0.01},      {0.6, 0.06, 0.045, 0.15, 0.05},
    {0.7, 0.15, 0.1, 0.25, 0.1},         {0.8, 0.35, 0.25, 0.45, 0.25},
    {0.9, 0.65, 0.5, 0.85, 0.4},         {1.0, 2.0, 1.0, 2.0, 0.5},
};

const KohlrauschBand* band_of(double beta) {
  for (const KohlrauschBand& band : kBands)
    if (beta <= band.beta_max) return &band;
  return nullptr;
}

void print_sine_method(int method, double w) {
  std::cout << "sin trafo (" << method << ") of " << std::setprecision(7)
            << w << '\n';
}

// The k-th term of series mode, without its sign.
double series_term(double omega, double beta, int mode, int k) {
  switch (mode) {
    case 5:
    case 7: {
      const double kb = k * beta;
      const double angle = k * half_pi() * beta;
      const double trig = mode == 5 ? std::sin(angle) : std::cos(angle);
      return dgamma1(kb + 1.0) / (dgamma1(k + 1.0) * std::pow(omega, kb + 1.0)) *
             trig;
    }
    default: {
      const int m = mode == 6 ? 2 * k - 1 : 2 * k;
      return std::pow(omega, m - 1) * dgamma1(m / beta) / (dgamma1(m) * beta);
    }
  }
}

}  // namespace

void havneg(int first, double omega, double tau, double eps0, double epsinf,
            double alpha, double gamma, double& re, double& im) {
  const double u = dpow0(omega * tau, alpha);
  if (first == 1) {
    const double a = half_pi() * (1.0 - alpha);
    havneg_angles = {std::cos(a), std::sin(a)};
  }
  const double c = havneg_angles.c, s = havneg_angles.s;
  const double phi = gamma * std::atan(u * c / (1.0 + u * s));
  const double modulus = std::pow(1.0 + 2.0 * u * s + u * u, gamma / 2.0);
  re = epsinf + dquot0((eps0 - epsinf) * std::cos(phi), modulus);
  im = dquot0((eps0 - epsinf) * std::sin(phi), modulus);
}

double rauschfunc(int kind, double theta, double beta, double omega) {
  if (kind != 0 && kind != 1) absturz("RauschFunc", "flag oor");
  const double t = std::tan(theta);
  const double e = theta == 0.0 ? 1.0 : std::exp(-std::pow(t, beta));
  const double c = std::cos(theta);
  const double wave = kind == 0 ? std::cos(omega * t) : std::sin(omega * t);
  return wave * e / (c * c);
}

double rauschinteg(double omega, double beta, int kind) {
  int N = 20;
  double previous = 0.0;
  for (;;) {
    const double h = half_pi() / (N + 1);
    double sum = 0.0;
    for (int b = 1; b <= N; ++b)
      sum += rauschfunc(kind, (b - 0.5) * h, beta, omega);
    const double S = h * sum;
    if (N > 50000) return S;
    if (previous > 0.0 && std::fabs(S - previous) < 1e-4 * S) return S;
    previous = S;
    N *= 2;
  }
}

namespace {

// A partial sum of a series and whether it holds the transform to near
// 1e-7. The series' own stop (a term below 1e-5 of the sum after more than
// 40 terms) does not promise that: the small-frequency series are
// asymptotic below beta = 1 and then as accurate as their smallest term,
// and a convergent series stopped where its terms grow a while is far off.
// The sum is taken as the transform where the last term kept lies below
// 1e-7 of it. A partial sum that turns <= 0 ends the series and is kept,
// so that its caller decides whether it is reported.
struct SeriesSum {
  double sum = 0.0;        // the sum returned, or the first one <= 0
  bool converged = false;  // the sum holds the transform to near 1e-7
};

SeriesSum series_sum(double omega, double beta, int mode) {
  const double accuracy = double(1e-5f), accepted = 1e-7;
  const bool small_omega = mode == 6 || mode == 8;
  const int first = mode == 7 ? 0 : 1;
  double sum = 0.0, sign = 1.0, last_ratio = 0.0;
  for (int k = first; k <= 150; ++k) {
    const double term = sign * series_term(omega, beta, mode, k);
    sign = -sign;
    const double before = sum;
    sum += term;
    if (sum <= 0.0) return {sum, false};
    const double ratio = std::fabs(term / sum);
    if (ratio < accuracy && k > 40) return {sum, ratio < accepted};
    // An asymptotic series: once the terms grow, the sum before is best.
    if (small_omega && k >= 3 && ratio > last_ratio)
      return {before, last_ratio < accepted};
    last_ratio = ratio;
  }
  return {sum, last_ratio < accepted};
}

// The transform by the quadrature of the numeric tables.
double quadrature(int kind, double omega, double beta) {
  const std::complex<double> k = kww_fourier(omega, beta);
  return kind == 0 ? k.imag() : k.real();
}

// A series that the band table picked but that stops short of its accuracy
// (a convergent series stopped by the rule for asymptotic ones, or one
// whose partial sums turned negative, for beta near 1 in the middle of a
// spectrum) gives a wrong value without a word; the value then comes from
// the quadrature, so that a model neither fits a hole of zeros nor a value
// some per cent off. A negative partial sum is then no result, and nothing
// is reported about it.
double series_or_quadrature(int kind, double omega, double beta, int mode) {
  const SeriesSum s = series_sum(omega, beta, mode);
  return s.converged ? s.sum : quadrature(kind, omega, beta);
}

}  // namespace

double rauschreihe(double omega, double beta, int mode) {
  const SeriesSum s = series_sum(omega, beta, mode);
  if (s.sum > 0.0) return s.sum;
  std::cout << ' ' << std::setprecision(7) << omega << ' ' << beta << ' '
            << mode << ' ' << s.sum << '\n'
            << "SEVERE : result <= 0\n";
  return 0.0;
}

// Where the band table asks for integration, the midpoint sum of
// rauschinteg, which stops when two sums agree to 1e-4, is off by up to
// 1e-3 below beta = 1 and by orders of magnitude at large frequencies above
// it: the quadrature takes its place. At omega = 0 the cosine transform is
// Gamma(1 + 1/beta), the area of the stretched exponential.
double rauschkohl(int kind, double omega, double beta) {
  if (beta <= double(0.2f)) return 0.0;
  if (omega == 0.0 && kind != 0) return dgamma1(1.0 + 1.0 / beta);
  if (omega <= 0.0) return 0.0;
  const double w = dgamma1(1.0 / beta) * omega / beta;
  const KohlrauschBand* band = band_of(beta);
  if (kind == 0) {
    if (band != nullptr && w >= band->sine_series) {
      print_sine_method(7, w);
      return series_or_quadrature(kind, omega, beta, 7);
    }
    if (band == nullptr || w >= band->sine_integral) {
      print_sine_method(1, w);
      return quadrature(kind, omega, beta);
    }
    print_sine_method(8, w);
    return series_or_quadrature(kind, omega, beta, 8);
  }
  if (band != nullptr && w >= band->cosine_series)
    return series_or_quadrature(kind, omega, beta, 5);
  if (band == nullptr || w >= band->cosine_integral)
    return quadrature(kind, omega, beta);
  return series_or_quadrature(kind, omega, beta, 6);
}

}  // namespace orv
