// Model catalogue: Percus-Yevick direct correlation, structure factor and
// the diameter of a given peak position.
#include "fit/models/percus_yevick.h"

#include <cmath>

namespace orv {

namespace {

// Evaluates the hard-sphere direct correlation, turns it into the structure factor and estimates a
// sphere diameter from a peak position. percyevs calls percyevc and forms 1 / (1 - nC);
// percyevdiam is an independent polynomial in eta - 0.5. All three first reject a packing fraction
// outside 0 to 1, and a value that is no number fails the same test.
bool physical(double eta) { return eta > 0 && eta < 1; }

}  // namespace

double percyevc(double x, double eta) {
  if (!physical(eta)) return 1.0;
  if (!(x >= 0)) return 1.0;
  const double m4 = std::pow(1 - eta, 4);
  const double alpha = (1 + 2 * eta) * (1 + 2 * eta) / m4;
  const double beta = -6 * eta * (1 + eta / 2) * (1 + eta / 2) / m4;
  const double gamma = eta * alpha / 2;
  // Near 0 the closed form divides tiny differences by powers up to x^6 and loses its digits; the
  // series keeps the finite limit.
  if (x < double(0.02f)) {
    const double x2 = x * x / 6, x4 = x * x * x * x / 120;
    return -24 * eta *
           (alpha * (1.0 / 3 - x2 / 5 + x4 / 7) +
            beta * (0.25 - x2 / 6 + x4 * (1.0 / 8)) +
            gamma * (1.0 / 6 - x2 * (1.0 / 8) + x4 / 10));
  }
  const double s = std::sin(x), c = std::cos(x);
  const double x2 = x * x, x3 = x2 * x, x4 = x2 * x2;
  return -(24 * eta / x3) *
         (alpha * (s - x * c) + (beta / x) * (2 * x * s - (x2 - 2) * c - 2) +
          (gamma / x3) *
              ((4 * x3 - 24 * x) * s - (x4 - 12 * x2 + 24) * c + 24));
}

double percyevs(double x, double eta) {
  if (!physical(eta)) return 0.0;
  const double c = percyevc(x, eta);
  if (!(c < 1)) return 0.0;
  return 1 / (1 - c);
}

double percyevdiam(double q, double eta) {
  if (!physical(eta) || !(q > 0)) return 0.0;
  const double t = eta - 0.5;
  const double xmax = double(7.00637f) +
                      t * (double(3.99569f) +
                           t * (double(3.0433f) + t * (double(-3.37543f) +
                                                       t * double(-11.6586f))));
  return xmax / q;
}

}  // namespace orv
