// Self-absorption of cylinder samples: midpoint rule on a polar grid.
#include "transform/cylinder_coefficients.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

// π of the area's scale factor, as the program has always had it.
constexpr double kAreaPi = 3.14159;

// Half the chord of the circle with squared radius RR at the distance
// y² from the path: 0 where the path misses the circle.
double half_chord(double RR, double ysq) {
  const double a = RR - ysq;
  return a > 0 ? std::sqrt(a) : 0;
}

// The attenuation along a beam that runs along +x' and ends at the point
// (x, y) of layer s: once through each outer layer and the outer side of
// layer s; when the point lies beyond the axis (x > 0), also twice through
// each inner layer and the near side of layer s.
double path_attenuation(double x, double ysq, int first, int last, int s,
                        const LayerValues& RR, const LayerValues& mu) {
  double L = 0;
  for (int k = s + 1; k <= last; ++k)
    L += mu[k] * (half_chord(RR[k], ysq) - half_chord(RR[k - 1], ysq));
  L += mu[s] * (half_chord(RR[s], ysq) - std::fabs(x));
  if (x > 0) {
    for (int k = first; k <= s - 1; ++k)
      L += 2 * mu[k] * (half_chord(RR[k], ysq) - half_chord(RR[k - 1], ysq));
    L += 2 * mu[s] * (x - half_chord(RR[s - 1], ysq));
  }
  return L;
}

}  // namespace

void abscyl(double two_theta, double wB, double yB, int first, int last, int s,
            const LayerValues& b, const LayerValues& mu_in,
            const LayerValues& mu_out, int n_phi, int n_r, double& C,
            double& W, Err& error) {
  C = 0;
  W = 0;
  if (n_phi <= 0 || n_r <= 0) {
    error.set("area .le. 0");
    return;
  }
  LayerValues RR{};
  for (int k = 1; k <= last; ++k) RR[k] = b[k] * b[k];
  const double dr = (b[s] - b[s - 1]) / n_r;
  const double dphi = 360.0 / n_phi;
  const double rad = std::numbers::pi / 180;
  const double lo = yB - wB / 2;
  const double hi = yB + wB / 2;
  for (int t = 1; t <= n_phi; ++t) {
    const double phi = (t - 0.5) * dphi;
    // The scattered path from the element is the incident path of a beam
    // coming from the opposite direction, at the angle psi.
    const double psi = phi + 180 - two_theta;
    const double sin_phi = std::sin(phi * rad), cos_phi = std::cos(phi * rad);
    const double sin_psi = std::sin(psi * rad), cos_psi = std::cos(psi * rad);
    if (wB > 0) {
      const double inner = b[s - 1] * sin_phi, outer = b[s] * sin_phi;
      if ((inner < lo && outer < lo) || (inner > hi && outer > hi)) continue;
    }
    for (int k = 1; k <= n_r; ++k) {
      const double r = b[s - 1] + (k - 0.5) * dr;
      if (wB > 0 && (r * sin_phi < lo || r * sin_phi > hi)) continue;
      const double y_in = r * sin_phi, y_out = r * sin_psi;
      const double L =
          path_attenuation(r * cos_phi, y_in * y_in, first, last, s, RR, mu_in) +
          path_attenuation(r * cos_psi, y_out * y_out, first, last, s, RR, mu_out);
      C += r * std::exp(-L);
      W += r;
    }
  }
  const double scale = dr * dphi * kAreaPi / 180;
  C *= scale;
  W *= scale;
  if (!(W > 0)) error.set("area .le. 0");
}

void tracyl(int first, int last, const LayerValues& b, const LayerValues& mu,
            double R, double& T) {
  constexpr int kStrips = 100;
  T = 0;
  for (int k = 1; k <= kStrips; ++k) {
    const double y = (k - 0.5) * R / kStrips;
    const double ysq = y * y;
    double L = 0;
    for (int i = first; i <= last; ++i)
      L += mu[i] * (half_chord(b[i] * b[i], ysq) - half_chord(b[i - 1] * b[i - 1], ysq));
    T += std::exp(-2 * L);
  }
  T /= kStrips;
}

namespace {

// The sum of C over the container walls present, and the W of the last.
void container_integral(double two_theta, double wB, double yB, int first,
                        int last, const LayerValues& b, const LayerValues& mu_in,
                        const LayerValues& mu_out, int n_phi, int n_r,
                        double& sum, double& area, Err& error) {
  sum = 0;
  for (int s : {2, 4}) {
    if ((s == 2 && first != 2) || (s == 4 && last != 4)) continue;
    double C = 0;
    abscyl(two_theta, wB, yB, first, last, s, b, mu_in, mu_out, n_phi, n_r, C,
           area, error);
    if (!error.ok()) return;
    sum += C;
  }
}

}  // namespace

void cocacyl(double two_theta, double wB, double yB, double fB, double d,
             double R, double ti, double di, double ta, double da, double mu_i,
             double mu_f, double& A1, double& A2, double& T, int n_phi,
             int n_r, double& area, Err& error) {
  LayerValues b{0, R - d - di, R - d, R, R + da};
  LayerValues mu_in{}, mu_out{};
  // A wall's transmission is that of a beam crossing it twice.
  if (di > 0) mu_in[2] = mu_out[2] = -std::log(ti) / (2 * di);
  mu_in[3] = mu_i;
  mu_out[3] = mu_f;
  if (da > 0) mu_in[4] = mu_out[4] = -std::log(ta) / (2 * da);
  const int first = di > 0 ? 2 : 3;
  const int last = da > 0 ? 4 : 3;

  double C3 = 0;
  abscyl(two_theta, wB, yB, first, last, 3, b, mu_in, mu_out, n_phi, n_r, C3,
         area, error);
  if (!error.ok()) return;
  A1 = C3 / area;
  tracyl(first, last, b, mu_out, R, T);
  if (fB > 0) A1 *= 1 - fB + fB * T;
  if (first == last) {
    A2 = 1;
    return;
  }

  // The container's scattering with the sample in place, whose
  // back-scattered share crosses the sample as that of the sample does...
  double F = 0;
  container_integral(two_theta, wB, yB, first, last, b, mu_in, mu_out, n_phi,
                     n_r, F, area, error);
  if (!error.ok()) return;
  if (fB > 0) F *= 1 - fB + fB * T;
  // ...and without it.
  mu_in[3] = mu_out[3] = 0;
  double I = 0;
  container_integral(two_theta, wB, yB, first, last, b, mu_in, mu_out, n_phi,
                     n_r, I, area, error);
  if (!error.ok()) return;
  if (fB > 0) {
    double T0 = 0;
    tracyl(first, last, b, mu_out, R, T0);
    I *= 1 - fB + fB * T0;
  }
  A2 = F / I;
}

}  // namespace orv
