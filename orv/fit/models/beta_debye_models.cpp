// Model catalogue: models 121 to 147, the interpolation of a susceptibility
// minimum, two power laws, the beta-scaling function in time and frequency,
// square-root laws of a non-ergodicity parameter, the mean square
// displacement and Debye-Waller factor of the Debye model, multiphonon
// terms, the Debye heat capacity and a recoil line.
#include <cmath>

#include "directory/beta_scaling.h"
#include "fit/models/model_row.h"
#include "support/numerics/constants.h"
#include "support/numerics/debye_displacement.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"

namespace orv {

namespace {

// The value written at every point when a time or frequency scale is not
// positive: a large value that drives a fit away.
constexpr double kBadScale = 10000.0;

void fill_bad_scale(double y[], int n) {
  for (int i = 0; i < n; ++i) y[i] = kBadScale;
}

void minimum_interpolation(const double p[], const double x[], double y[],
                           int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double u = dquot0(t, p[1]);
    return dquot0(p[0], p[2] + p[3]) *
           (p[3] * dpow0(u, p[2]) + p[2] * dpow0(u, -p[3]));
  });
}

void two_power_laws(const double p[], const double x[], double y[], int n,
                    Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] +
           p[1] * (p[2] * dpow0(t, -p[4]) - dpow0(dquot0(t, p[3]), p[5]));
  });
}

// f + h G(t / te) with the time scale te = p3; full selects the series.
template <int full>
void scaling_in_time(const double p[], const double x[], double y[], int n,
                     Err&) {
  if (!(p[2] > 0)) return fill_bad_scale(y, n);
  each_point(x, y, n, [&](double t) {
    return p[0] + p[1] * goetzeg(dquot0(t, p[2]), p[3], full);
  });
}

// X0 X(w / w0), optionally in units of the minimum and divided by w.
template <int full, int minscale, bool per_frequency>
void scaling_in_frequency(const double p[], const double x[], double y[], int n,
                          Err&) {
  if (!(p[1] > 0)) return fill_bad_scale(y, n);
  each_point(x, y, n, [&](double t) {
    const double v = goetzex(dquot0(t, p[1]), p[2], full, minscale);
    return (per_frequency ? dquot0(p[0], t) : p[0]) * v;
  });
}

// As scaling_in_time, the time scale following from the amplitude p2:
// te = p2^(-1/a) t_ampl.
void scaling_in_time_fixed(const double p[], const double x[], double y[],
                           int n, Err&) {
  double a = 0, b = 0;
  goetzeexp(p[3], a, b);
  const double te = dpow0(p[1], -dquot0(1, a)) * p[2];
  if (!(te > 0)) return fill_bad_scale(y, n);
  each_point(x, y, n, [&](double t) {
    return p[0] + p[1] * goetzeg(dquot0(t, te), p[3], 1);
  });
}

// fc + h sqrt(sigma) + a sigma below Tc (sigma > 0), fc + a' sigma above,
// sigma = (Tc - x) / Tc; a' is p4 or p5.
template <int hot_slope>
void square_root_law(const double p[], const double x[], double y[], int n,
                     Err&) {
  each_point(x, y, n, [&](double t) {
    const double s = dquot0(p[2] - t, p[2]);
    if (s > 0) return p[0] + p[1] * std::sqrt(s) + p[3] * s;
    return p[0] + p[hot_slope] * s;
  });
}

void square_root_exponential(const double p[], const double x[], double y[],
                             int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double s = dquot0(p[2] - t, p[2]);
    double v = p[0] * dexp1((p[2] - t) * p[3]);
    if (s > 0) v += p[1] * std::sqrt(s);
    return v;
  });
}

void debye_displacement(const double p[], const double x[], double y[], int n,
                        Err&) {
  each_point(x, y, n, [&](double t) { return u2debye(t, p[0], p[1], p[2]); });
}

void debye_displacement_change(const double p[], const double x[], double y[],
                               int n, Err&) {
  const double reference = u2debye(p[2], p[0], p[1], p[3]);
  each_point(x, y, n, [&](double t) {
    return u2debye(t, p[0], p[1], p[3]) - reference;
  });
}

void debye_waller(const double p[], const double x[], double y[], int n, Err&) {
  const double reference = u2debye(p[2], p[0], p[1], p[3]);
  each_point(x, y, n, [&](double t) {
    return p[5] *
           dexp1(-p[4] * p[4] * (u2debye(t, p[0], p[1], p[3]) - reference));
  });
}

void multiphonon_sum(const double p[], const double x[], double y[], int n,
                     Err&) {
  const long orders = nint(p[1]);
  each_point(x, y, n, [&](double t) {
    const double z = p[0] * t * t;
    double sum = 1, term = 1;
    for (long k = 1; k <= orders; ++k) {
      term *= z / double(k);
      sum += term;
    }
    return std::exp(-z) * sum;
  });
}

void multiphonon_term(const double p[], const double x[], double y[], int n,
                      Err&) {
  const long order = nint(p[2]);
  double factorial = 1;
  for (long k = 2; k <= order; ++k) factorial *= double(k);
  each_point(x, y, n, [&](double t) {
    const double z = p[1] * t * t;
    return p[0] * dexp1(-z) * std::pow(z, double(order)) / factorial;
  });
}

// 3R n (4 D3(u) - 3 u / (e^u - 1)), u = TD / T, the Debye function D3 by
// the midpoint rule over K equal steps. A sum over the right ends of the
// steps, as first written, overshoots the Dulong-Petit limit 3R n at high
// T by about 6/K; the midpoint sum lies below the integral there and within
// 1e-6 of it at K = 1000 from T/TD = 0.01 to 10.
void debye_heat_capacity(const double p[], const double x[], double y[], int n,
                         Err&) {
  const double r3 = double(24.9432f);
  const long steps = nint(p[2]);
  each_point(x, y, n, [&](double t) {
    if (t <= 0) return 0.0;
    const double u = p[0] / t;
    double integral = 0;
    for (long k = 1; k <= steps; ++k) {
      const double s = (double(k) - 0.5) * u / double(steps);
      integral += (u / double(steps)) * 3 / (u * u * u) *
                  dquot0(s * s * s, dexp1(s) - 1);
    }
    return p[1] * r3 * (4 * integral - 3 * dquot0(u, dexp1(u) - 1));
  });
}

// A Gaussian of area p1 at the recoil energy of momentum transfer p2 and
// mass p3, its variance growing with the temperature p4.
void recoil(const double p[], const double x[], double y[], int n, Err&) {
  constexpr double kH = 3.89387e12, kM = 9.3148e11;
  const double kb = double(0.08617f);
  const double e = dquot0(p[1] * kH, p[2] * kM);
  double s = dquot0(p[1] * kH * kb * p[3], p[2] * kM);
  if (s <= 0) s = 1;
  const double norm = p[0] / std::sqrt(mathconst.twopi) / std::sqrt(s);
  each_point(x, y, n, [&](double t) {
    return norm * dexp1(-(t - e) * (t - e) / (s + s));
  });
}

constexpr ModelRow kRows[] = {
    {121, "minimum in w", "p1 (p4*x/p2^p3+p3*p2/x^p4)/p3+p4", "c;ws;a;b;", " ",
     4, minimum_interpolation},
    {122, "Two power laws", "p1+p2*p3/x^p5-p2*(x/p4)^p6)", "f;h;A;tau;a;b", " ",
     6, two_power_laws},
    {123, "Goetze f+h*G(t) liquid", "p1+p2*G(t)", "f;h*s;te;lambda",
     "0,1;0,1;1,0;0,0", 4, scaling_in_time<1>},
    {124, "Goetze f+h*G(t) .. short", "p1+p2*G(t)..short", "f;h*s;te;lambda",
     "0,1;0,1;1,0;0,0", 4, scaling_in_time<0>},
    {125, "Goetze X(w)", "p1*w/p2*g_p3(w/p2)", "X0;w0;lambda", "0,1;1,0;0,0", 3,
     scaling_in_frequency<1, 0, false>},
    {126, "Goetze X(w) .. short", "p1*w/p2*g'_p3(w/p2)", "X0;w0;lambda",
     "0,1;1,0;0,0", 3, scaling_in_frequency<0, 0, false>},
    {127, "Goetze S(w)", "p1/p2*g_p3(w/p2)", "X0;w0;lambda", " ", 3,
     scaling_in_frequency<1, 0, true>},
    {128, "Goetze f+h*G(t) liquid t-fix", "p1+p2*G(t)", "f;h*s;t_ampl;lambda",
     " ", 4, scaling_in_time_fixed},
    {129, "Goetze X(w/wmin)/Xmin", "p1*w/p2*g_p3(w/p2)", "Xmin;wmin;lambda",
     "0,1;1,0;0,0", 3, scaling_in_frequency<1, 1, false>},
    {131, "square root law", "p1+Th(si)p2*sqrt(si)+p4*si, si=p3-x/p3",
     "fc;h;Tc;a", " ", 4, square_root_law<3>},
    {132, "square root law (two lin slopes)",
     "p1+Th(si)p2*sqrt(si)+Th(si)p4*si+Th(-si)p5*si, si=p3-x/p3",
     "fc;h;Tc;a_cold;a_hot", " ", 5, square_root_law<4>},
    {133, "square root law", "p1*e^(p4(p3-x)) + (if x>p3)p2*sqrt((p3-x)/p3)",
     "fc;h;Tc;a", " ", 4, square_root_exponential},
    {141, "Debye <u^2>", "<u^2 (x,p1,p2)>", "TD;m;eps;", "1,0;0,0;1,0", 3,
     debye_displacement},
    {142, "Debye <u^2>", "<u^2 (x,p1,p2)> - <u^2 (p3,..)>", "TD;m;T0;eps;",
     "1,0;0,0;1,0;0,0", 4, debye_displacement_change},
    {143, "Debye-Waller factor from Debye <u^2>",
     "p6*exp-p5^2*(<u^2 (x,p1,p2)> - <u^2 (p3,..)>)", "TD;m;T0;eps;q;A", " ", 6,
     debye_waller},
    {144, "m-phonon Q-integral", "sum^m (u2 x^2)^m/m! * exp(-u2 x^2)", "u2;m;",
     " ", 2, multiphonon_sum},
    {145, "m-phonon contribution", "a (u2 x^2)^m/m! * exp(-u2 x^2)", "a;u2;m;",
     " ", 3, multiphonon_term},
    {146, "Debye C(T)", "3R*n*c(T/TD)", "TD;n;nint;", " ", 3,
     debye_heat_capacity},
    {147, "Recoil", "p1*S_rec(p2,x;p3,p4)", "a;q;m;T", " ", 4, recoil},
};

}  // namespace

std::span<const ModelRow> beta_debye_model_rows() { return kRows; }

}  // namespace orv
