// Model catalogue: the Fourier transform of the stretched exponential by
// quadrature along a ray in the complex plane.
//
// F(u) = integral over t >= 0 of exp(i u t - t^beta). On the ray
// t = s e^(i phi) the factor exp(i u t) has the modulus exp(-u s sin phi)
// and exp(-t^beta) the modulus exp(-s^beta cos(beta phi)); phi is
// min(pi/2, pi/(4 beta)), so that both decay at least as fast as they
// oscillate, and the arc at infinity contributes nothing. In x = ln s the
// integrand is smooth at s -> 0, where t^beta has no derivative.
#include "fit/models/kww_transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orv {

namespace {

constexpr int kPoints = 16;

// Nodes and weights of the Gauss-Legendre rule on [-1, 1], by Newton's
// method on the Legendre polynomial.
struct GaussLegendre {
  std::array<double, kPoints> node{};
  std::array<double, kPoints> weight{};
  GaussLegendre() {
    const double pi = std::acos(-1.0);
    for (int i = 0; i < kPoints; ++i) {
      double z = std::cos(pi * (i + 0.75) / (kPoints + 0.5));
      double dp = 1.0;
      for (int iteration = 0; iteration < 100; ++iteration) {
        double p0 = 1.0, p1 = 0.0;
        for (int k = 1; k <= kPoints; ++k) {
          const double p2 = p1;
          p1 = p0;
          p0 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p2) / k;
        }
        dp = kPoints * (z * p0 - p1) / (z * z - 1.0);
        const double step = p0 / dp;
        z -= step;
        if (std::fabs(step) < 1e-16) break;
      }
      node[i] = z;
      weight[i] = 2.0 / ((1.0 - z * z) * dp * dp);
    }
  }
};

const GaussLegendre& rule() {
  static const GaussLegendre gl;
  return gl;
}

// The integrand in x = ln s, without the constant factor e^(i phi).
struct RayIntegrand {
  std::complex<double> a;  // i u e^(i phi)
  std::complex<double> b;  // e^(i beta phi)
  double beta;
  std::complex<double> operator()(double x) const {
    const double s = std::exp(x);
    return s * std::exp(a * s - b * std::pow(s, beta));
  }
};

}  // namespace

std::complex<double> kww_fourier(double u, double beta) {
  const double pi = std::acos(-1.0);
  const double phi = std::min(pi / 2.0, pi / (4.0 * beta));
  const std::complex<double> ray = std::polar(1.0, phi);
  const RayIntegrand f{std::complex<double>(0.0, u) * ray,
                       std::polar(1.0, beta * phi), beta};
  // The integrand is below e^-60 of its scale beyond s_hi, and the part
  // below s_lo is at most s_lo.
  const double damping = 60.0;
  double s_hi = std::pow(damping / std::cos(beta * phi), 1.0 / beta);
  if (u > 0.0) s_hi = std::min(s_hi, damping / (u * std::sin(phi)));
  const double x_hi = std::log(s_hi);
  const double x_lo = -std::log(std::max(u, 1.0)) - 36.0;
  const GaussLegendre& gl = rule();
  std::complex<double> sum = 0.0;
  for (double x = x_lo; x < x_hi;) {
    // Rate of change of the exponent at the end of a trial piece.
    double width = 0.5;
    for (int pass = 0; pass < 2; ++pass) {
      const double end = std::min(x + width, x_hi);
      const double rate =
          1.0 + u * std::exp(end) + beta * std::exp(beta * end);
      width = std::min(0.5, 3.0 / rate);
    }
    const double end = std::min(x + width, x_hi);
    const double half = (end - x) / 2.0, mid = (end + x) / 2.0;
    std::complex<double> piece = 0.0;
    for (int i = 0; i < kPoints; ++i)
      piece += gl.weight[i] * f(mid + half * gl.node[i]);
    sum += half * piece;
    x = end;
  }
  return ray * sum;
}

}  // namespace orv
