// Model catalogue: models 261 to 293, hard-sphere structure factors of the
// Percus-Yevick approximation, a tube profile, Voigt lines, nuclear
// forward scattering after one or more bunches, Debye-model intermediate
// scattering functions and an average over azimuths on a cone.
#include <cmath>

#include "fit/models/line_profiles.h"
#include "fit/models/model_row.h"
#include "fit/models/percus_yevick.h"
#include "support/numerics/constants.h"
#include "support/numerics/safe_math.h"

namespace orv {

namespace {

// Serves the constant results of early exits and clears y before a sum is accumulated in it.
void fill(double y[], int n, double v) {
  for (int i = 0; i < n; ++i) y[i] = v;
}

void py_direct_correlation(const double p[], const double x[], double y[],
                           int n, Err&) {
  each_point(x, y, n, [&](double t) { return percyevc(p[0] * t, p[1]); });
}

void py_structure(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return percyevs(p[0] * t, p[1]); });
}

void py_structure_at_peak(const double p[], const double x[], double y[], int n,
                          Err&) {
  // The peak position p[0] and eta fix the diameter, so it is worked out once here and then scales
  // every x as p[0] does in model 262.
  const double d = percyevdiam(p[0], p[1]);
  each_point(x, y, n, [&](double t) { return percyevs(d * t, p[1]); });
}

void py_vertex(const double p[], const double x[], double y[], int n, Err&) {
  const double d = p[0];
  // Written as a negated comparison so that a NaN diameter also ends here, before the division by
  // d cubed below.
  if (!(d > 0)) return fill(y, n, -164.1);
  const double twopi = mathconst.twopi;
  // Number density from packing fraction eta = p[1], that is 6 eta / (pi d^3); d = 1 and eta = 0.3
  // give about 0.573.
  const double rho = 12 * p[1] / (twopi * d * d * d);
  each_point(x, y, n, [&](double t) {
    const double q = d * t, k = d * p[2], pp = d * p[3];
    const double sq = percyevs(q, p[1]), sk = percyevs(k, p[1]),
                 sp = percyevs(pp, p[1]);
    // Guards the divisions by sk, sp and q^5 below. A zero k or p argument, a negative x or a NaN
    // factor yields 0 for that point only.
    if (!(sq > 0 && sk > 0 && sp > 0 && q > 0)) return 0.0;
    const double q2 = q * q, k2 = k * k, p2 = pp * pp;
    // If q, k and p close a triangle, q2 + k2 - p2 is twice the dot product of the vectors q and
    // k, and likewise for p. Each is weighted by 1 - 1/S.
    const double bracket =
        (q2 + k2 - p2) * (sk - 1) / sk + (q2 + p2 - k2) * (sp - 1) / sp;
    return (0.125 / (twopi * twopi) / rho) * sq * sk * sp *
           (k * pp / std::pow(q, 5)) * bracket * bracket;
  });
}

// 99 diameters d0 (1 + p3 cos phi) weighted by sin phi; the weights sum to
// 1.010018 and are kept so, as stored fits rely on it.
void py_distributed(const double p[], const double x[], double y[], int n,
                    Err&) {
  const double twopi = mathconst.twopi;
  const double d0 = percyevdiam(p[0], p[1]);
  // The loops add one diameter at a time to the whole curve, so y must start from zero.
  fill(y, n, 0.0);
  for (int k = 1; k <= 99; ++k) {
    const double phi = k * twopi / 200;
    const double c = 1 + p[2] * std::cos(phi);
    // The step pi/2 is divided by 99 while phi advances by pi/100. The sines sum to about 63.6567,
    // and times 0.0158666 that gives 1.010018, so changing either constant rescales model 265.
    const double w = std::sin(phi) * twopi * 0.25 / 99;
    for (int i = 0; i < n; ++i) y[i] += w * percyevs(d0 * c * x[i], p[1]);
  }
}

void tube_profile(const double p[], const double x[], double y[], int n, Err&) {
  // The wall thickness e is held in 0 .. 1, with NaN going to 0. At e = 0 the inner radius a is 1,
  // both roots below are equal and r vanishes.
  double e = p[0] > 0 ? p[0] : 0.0;
  if (e > 1) e = 1;
  const double a = 1 - e;
  const double d = mathconst.twopi * 0.125 * (1 - a * a) * e;
  // d is 0 for e = 0, hence dquot0 instead of a plain division. For e = 0.5, d = 0.785398 * 0.75 *
  // 0.5 = 0.294524 and c = 6.790611.
  const double c = 2 * dquot0(1, d);
  each_point(x, y, n, [&](double t) {
    const double u = std::fabs(t);
    if (u > 1) return 0.0;
    if (u <= a) {
      // Half the chord of the outer circle less half that of the inner one leaves the wall on one
      // side. For e = 0.5 at t = 0, r = 0.5 and the value is c / 4 = 1.697653.
      const double r = std::sqrt(1 - u * u) - std::sqrt(a * a - u * u);
      return c * r * r;
    }
    // Past the inner radius the whole half chord lies in the wall. Both branches agree at u = a,
    // where the inner root is 0.
    return c * (1 - u * u);
  });
}

void four_voigt(const double p[], const double x[], double y[], int n, Err&) {
  // Each pair of lines sits at p[0] plus up or down times its own splitting, p[2] or p[4]. With
  // p[1] = 0.1 the factors are 0.6 and -0.4; fabs below keeps the widths from turning negative for
  // such a factor.
  const double up = p[1] + 0.5, down = p[1] - 0.5;
  each_point(x, y, n, [&](double t) {
    const double v1 = voigt(p[0] + up * p[2], std::fabs(up) * p[3], p[10], t);
    const double v2 =
        voigt(p[0] + down * p[2], std::fabs(down) * p[3], p[10], t);
    const double v3 = voigt(p[0] + up * p[4], std::fabs(up) * p[5], p[10], t);
    const double v4 =
        voigt(p[0] + down * p[4], std::fabs(down) * p[5], p[10], t);
    return p[6] * v1 + p[11] + p[7] * v2 + p[8] * v3 + p[9] * v4;
  });
}

void voigt_background(const double p[], const double x[], double y[], int n,
                      Err&) {
  each_point(x, y, n, [&](double t) {
    return p[3] * voigt(p[0], p[1], p[2], t) + p[4];
  });
}

// J1(sqrt(v))^2, with 0 for a negative v (a negative time or parameter).
double bessel_j1_squared(double v) {
  // The test comes before the root, which would be NaN for a negative v; a NaN v gives 0 too.
  if (!(v >= 0)) return 0.0;
  const double j = std::cyl_bessel_j(1.0, std::sqrt(v));
  return j * j;
}

// Forward scattering after nb bunches, with the beat of two lines of
// splitting p8 when beat is set.
template <bool beat>
void nfs_bunches(const double p[], const double x[], double y[], int n,
                 Err& error) {
  // The count is rounded before it is checked, so 0.4 fails as 0 and 20.5 as 21. All checks return
  // before y is written.
  const long nb = nint(p[5]);
  if (nb < 1) return error.set("bad parameter: # bunches < 1");
  if (nb > 20) return error.set("bad parameter: too many bunches required");
  // A single bunch uses only m = 0, where p[6] drops out, so its separation may be 0.
  if (nb > 1 && !(p[6] > 0))
    return error.set("bad parameter: time between bunches nonpositive");
  if (!(p[3] > 0)) return error.set("natural lifetime tau_0 <= 0");
  const double scale = p[0] * p[1] * p[1] * 0.0625 / (p[3] * p[3]);
  // The beat doubles the lifetime in a and in the Bessel argument only; scale and the decay e keep
  // p[3].
  const double tau = beat ? 2 * p[3] : p[3];
  const double omega = beat ? p[7] / (2 * 0.658211915 * 1000) : 0.0;
  each_point(x, y, n, [&](double x0) {
    double v = p[2];
    for (long m = 0; m < nb; ++m) {
      // Bunch m came m separations earlier, so its response is read at a later time.
      const double t = m * p[6] + x0;
      const double e = dexp1(-t / p[3] - 2 * p[4] * t);
      const double a = dquot0(tau, p[1] * t);
      // With z = p[1] t / tau, J1(sqrt(z))^2 tends to z / 4, so 4 a J1^2 tends to 1 as t goes to
      // 0.
      double term = 4 * e * a * bessel_j1_squared(p[1] * t / tau);
      if (beat) term *= std::cos(omega * t) * std::cos(omega * t);
      // At t == 0 exactly the Bessel factor is 0, so that limit 1 is added by hand. For p[0] = 2,
      // p[1] = 3 and p[3] = 1.5, scale is 18 / 36 = 0.5.
      v += scale * (term + (t == 0 ? 1.0 : 0.0));
    }
    return v;
  });
}

void fe3si_three_bunches(const double p[], const double x[], double y[], int n,
                         Err&) {
  // Keeps the single-precision value of the constant, which differs slightly from the double
  // 141.11; the test forms it the same way.
  const double period = double(141.11f);
  const double shift = dquot0(176, period);
  each_point(x, y, n, [&](double x0) {
    double v = p[4];
    // Time runs in units of period, so each of the three bunches advances t by 176 / 141.11, about
    // 1.247.
    double t = x0 / period;
    for (int k = 0; k < 3; ++k, t += shift)
      v += p[0] * (dexp1(-t) + p[3] * dexp1(-p[1] * t)) * dquot0(p[2], t) *
           bessel_j1_squared(p[2] * t);
    return v;
  });
}

void debye_inelastic(const double p[], const double x[], double y[], int n,
                     Err&) {
  const double a = p[0] * p[0] * p[1];
  each_point(x, y, n, [&](double t) {
    const double u = p[2] * t;
    // Replaces 0/0 at u = 0 by the limit 1, where the result is 1 - exp(-a), or 0.632121 for a =
    // 1.
    const double s = std::fabs(u) < 1e-20 ? 1.0 : std::sin(u) / u;
    // Subtracting 1 removes the part exp(-a) that remains at long times, so the curve decays to 0;
    // it dips below 0 where s is negative.
    return std::exp(-a) * (std::exp(a * s) - 1);
  });
}

void gauss_debye_inelastic(const double p[], const double x[], double y[],
                           int n, Err&) {
  const double a = p[0] * p[0] * p[1];
  each_point(x, y, n, [&](double t) {
    // Same form as debye_inelastic with a Gaussian in place of sin(u) / u; for a >= 0 the result
    // cannot turn negative.
    const double g = std::exp(-0.25 * (p[2] * t) * (p[2] * t));
    return std::exp(-a) * (std::exp(a * g) - 1);
  });
}

// The average over N azimuths on a cone of half angle p1 (degrees) of
// sin(x) sin(angle to the cone direction); 0 when N rounds to 0 or below.
void cone_average(const double p[], const double x[], double y[], int n, Err&) {
  const double deg = 0.017453292519943295;
  const long count = nint(p[1]);
  if (count <= 0) return fill(y, n, 0.0);
  const double c1 = std::cos(p[0] * deg), s1 = std::sin(p[0] * deg);
  each_point(x, y, n, [&](double t) {
    const double sx = std::sin(t * deg), cx = std::cos(t * deg);
    double sum = 0;
    for (long k = 1; k <= count; ++k) {
      // Midpoints of count equal steps round the cone: 45, 135, 225 and 315 degrees for 4, and 180
      // alone for 1.
      const double phi = (double(k) - 0.5) * 360 / double(count) * deg;
      const double c = cx * c1 + sx * s1 * std::cos(phi);
      // c is the cosine of the angle between the two directions. Rounding can push c * c just past
      // 1, which a plain sqrt would turn into NaN.
      sum += sx * dsqrt0(1 - c * c);
    }
    return sum / double(count);
  });
}

constexpr const char* kNfsNames =
    "A;L0f;bgr;tau_0;1/t_diff;no.bunches;t_bunchsep";

// The number before the function is its parameter count and must cover the highest p[] index it
// reads, as 12 does for p[11] in four_voigt. Names stand in the order of p[], and the texts are
// repeated in the test.
constexpr ModelRow kRows[] = {
    {261, "Percus-Yevick direct correlation", "nC(k)", "diam;eta", "-1,0;0,0",
     2, py_direct_correlation},
    {262, "Percus-Yevick structure factor", "S(k)", "diam;eta", "-1,0;0,0", 2,
     py_structure},
    {263, "Percus-Yevick structure factor with variable diameter", "S(k)",
     "q0;eta", "1,0;0,0", 2, py_structure_at_peak},
    {264, "Percus-Yevick vertex", "V(q;k,p;d,e)", "diam;eta;k;p",
     "-1,0;0,0;1,0;1,0", 4, py_vertex},
    {265, "PY structure factor with distributed and variable diameter", "S(k)",
     "q0;eta;drelrad", "1,0;0,0;0,0", 3, py_distributed},
    {272, "tube <y^2>", "see C2, 145ff.", "eps", "0,0", 1, tube_profile},
    {273, "4 Voigt + bg", "4 Voigt lines",
     "d0;d1;q1;b1;q2;b2;a1;a2;a3;a4;gl;bg", " ", 12, four_voigt},
    {274, "Voigt + bg", "a*Voigt(d,bg,bl,x) + b0", "d;bg;bl;a;b0", " ", 5,
     voigt_background},
    {280, "NFS: FT{e^(i*Lorentz)}", "p1*decay(x/p5)", kNfsNames,
     "0,1;0,0;0,1;1,0;-1,0;0,0;1,0", 7, nfs_bunches<false>},
    {281, "NFS: zwei FT{e^(i*Lorentz)} (Ferrocene)",
     "p1*decay(x/p5)*interf(p8)",
     "A;L0f;bgr;tau_0;1/t_diff;no.bunches;t_bunchsep;w_sep",
     "0,1;0,0;0,1;1,0;-1,0;0,0;1,0;?", 8, nfs_bunches<true>},
    {282, "Fe3Si N\"aherung", "2 exponentials", "A;q;L;V;B", " ", 5,
     fe3si_three_bunches},
    {291, "Debye-S(t) [inelastic part]", "e^-2W(0) (e^2W(p1,x;a=p2,wD=p3)-1)",
     "q;r0^2;wD", "0,0;0,0;-1,0", 3, debye_inelastic},
    {292, "Gauss-Debye-S(t) [inelastic part]",
     "e^-2W(0) (e^2W(p1,x;a=p2,wD=p3)-1)", "q;r0^2;wD", "0,0;0,0;-1,0", 3,
     gauss_debye_inelastic},
    {293, "provis. C2,156", "f(tau1)", "2th;n", "0,0;0,0", 2, cone_average},
};

}  // namespace

// The span refers to a static constant array, so it stays valid for the whole run.
std::span<const ModelRow> structure_voigt_model_rows() { return kRows; }

}  // namespace orv
