// Test support of the self-absorption routines: reference values computed
// independently, by GSL's adaptive quadrature over the sample.
#pragma once

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace orv {

inline double deg(double a) { return a * std::numbers::pi / 180; }

// ∫ f over [a, b] by GSL's adaptive quadrature; the kinks where a path
// grazes a circle may keep it from its tolerance, which is then ignored.
inline double integral(const std::function<double(double)>& f, double a, double b) {
  gsl_error_handler_t* old = gsl_set_error_handler_off();
  gsl_integration_workspace* w = gsl_integration_workspace_alloc(2000);
  gsl_function g;
  g.function = [](double x, void* p) {
    return (*static_cast<const std::function<double(double)>*>(p))(x);
  };
  g.params = const_cast<std::function<double(double)>*>(&f);
  double result = 0, abserr = 0;
  gsl_integration_qags(&g, a, b, 1e-10, 1e-7, 2000, w, &result, &abserr);
  gsl_integration_workspace_free(w);
  gsl_set_error_handler(old);
  return result;
}

// The mean attenuation exp(-μi·Li - μf·Lf) over the depth z of a slab of
// thickness d: the incident path z / sin α; the scattered path to the back
// face (d - z) / sin β in transmission, to the front face z / |sin β| in
// reflection (β = α - 2θ).
inline double slab_depth_mean(double two_theta, double d, double alpha,
                              double mu_i, double mu_f) {
  // The scattered beam leaves by the far face when it points away from
  // the incident side, sin(alpha - 2th) > 0, whatever the turns of 360.
  const double sin_beta = std::sin(deg(alpha - two_theta));
  return integral(
             [&](double z) {
               const double Li = z / std::sin(deg(alpha));
               const double Lf = sin_beta > 0 ? (d - z) / sin_beta
                                              : z / std::fabs(sin_beta);
               return std::exp(-mu_i * Li - mu_f * Lf);
             },
             0, d) /
         d;
}

// An annulus of a cylindrical assembly: inner and outer radius, and its
// attenuation coefficients of the incident and the scattered beam.
struct Annulus {
  double inner, outer, mu_in, mu_out;
};
using Assembly = std::vector<Annulus>;

// The length of the ray from (px, py) in the direction (ux, uy) inside the
// circle of radius b, from the ray–circle intersections.
inline double inside_circle(double px, double py, double ux, double uy, double b) {
  const double pu = px * ux + py * uy;
  const double D = pu * pu - (px * px + py * py) + b * b;
  if (D <= 0) return 0;
  const double t2 = -pu + std::sqrt(D);
  const double t1 = -pu - std::sqrt(D);
  return std::max(0.0, t2 - std::max(t1, 0.0));
}

// The attenuation of the beam that reaches (px, py) along +x and leaves it
// in the direction turned by 2θ.
inline double assembly_attenuation(const Assembly& a, double px, double py,
                                   double two_theta) {
  const double ux = std::cos(deg(two_theta)), uy = std::sin(deg(two_theta));
  double L = 0;
  for (const Annulus& k : a) {
    L += k.mu_in * (inside_circle(px, py, -1, 0, k.outer) -
                    inside_circle(px, py, -1, 0, k.inner));
    L += k.mu_out * (inside_circle(px, py, ux, uy, k.outer) -
                     inside_circle(px, py, ux, uy, k.inner));
  }
  return L;
}

// ∫ exp(-L) dA over the annulus `layer` of the assembly.
inline double attenuated_area(const Assembly& a, const Annulus& layer,
                              double two_theta) {
  return integral(
      [&](double r) {
        return r * integral(
                       [&](double phi) {
                         return std::exp(-assembly_attenuation(
                             a, r * std::cos(phi), r * std::sin(phi), two_theta));
                       },
                       0, 2 * std::numbers::pi);
      },
      layer.inner, layer.outer);
}

inline double annulus_area(const Annulus& layer) {
  return std::numbers::pi * (layer.outer * layer.outer - layer.inner * layer.inner);
}

}  // namespace orv
