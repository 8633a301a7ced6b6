// Self-absorption of a flat slab sample.
#include "transform/slab_coefficients.h"

#include <cmath>
#include <numbers>

namespace orv {

void cocaslab(double two_theta, double fB, double d, double alpha, double ti,
              double /*ta*/, double mu_i, double mu_f, double& A1, double& A2,
              Err& /*error*/) {
  // beta: the angle between the slab plane and the scattered beam, taken
  // within -180 .. 180; it is negative in reflection, where the scattered
  // beam leaves by the face the incident beam entered (a negative 2th far
  // enough back puts alpha - 2th beyond 180, and that is reflection too).
  const double beta = std::remainder(alpha - two_theta, 360.0);
  if (alpha > 179.99 || alpha < 0.01 || std::fabs(beta) < 0.01) {
    A1 = 0;
    A2 = 0;
    return;
  }
  const double rad = std::numbers::pi / 180;
  const double sin_alpha = std::sin(alpha * rad);
  const double sin_beta = std::sin(beta * rad);
  const double ai = d * mu_i / sin_alpha;
  const double af = d * mu_f / sin_beta;
  const double Ei = std::exp(-ai);
  const double Ef = std::exp(-std::fabs(af));
  const bool transmission = beta > 0;

  // Mean attenuation over the depth; the first-order form where the two
  // exponents nearly agree avoids dividing by their difference.
  double A;
  if (std::fabs(ai - af) < 1e-8) {
    A = transmission ? Ei * (1 - (af - ai) / 2) : 1 + (af - ai) / 2;
  } else if (transmission) {
    A = (std::exp(-ai) - std::exp(-af)) / (af - ai);
  } else {
    A = (std::exp(af - ai) - 1) / (af - ai);
  }

  const double c = -std::log(ti);
  const double Ci = std::exp(-c / sin_alpha);
  const double Cf = std::exp(-c / std::fabs(sin_beta));

  // The back-scattered share s of the beam crosses the sample once more.
  const double s = fB * std::fabs(sin_beta);
  const double Q = (1 - s) + s * Cf * Cf * Ef;
  const double Rb = Q / ((1 - s) + s * Cf * Cf);

  A1 = Ci * A * Cf * Q;
  A2 = transmission ? (Ef * Cf + Ci * Ei) / (Ci + Cf) * Rb
                    : (1 + Ci * Ei * Ef * Cf) / (1 + Ci * Cf) * Rb;
}

}  // namespace orv
