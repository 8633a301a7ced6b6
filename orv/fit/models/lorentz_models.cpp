// Model catalogue: models 61 to 73, Lorentzian lines alone, in pairs, in
// sums, with backgrounds, raised to a power, beside a Gaussian and with an
// elastic line on the spectrum's own grid, and the structure factors of
// magnetic dimers and chains without form factor.
#include <cmath>

#include "fit/models/line_profiles.h"
#include "fit/models/model_row.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"

namespace orv {

namespace {

constexpr double kPi = 3.1415926536;

// Area-a Lorentzian of half width |w| at d: q(|w| a / pi, (x-d)^2 + w^2).
double lorentz(double x, double a, double d, double w) {
  return dquot0(std::fabs(w) * a / kPi, (x - d) * (x - d) + w * w);
}

// a / ((x - d)^2 + w^2), guarded.
double bare_lorentz(double x, double a, double d, double w) {
  return dquot0(a, (x - d) * (x - d) + w * w);
}

void lorentz_line(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return lorentz(t, p[0], p[1], p[2]); });
}

void two_lorentz(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return lorentz(t, p[0], p[4], p[1]) + lorentz(t, p[2], p[4], p[3]);
  });
}

// The start index of the elastic line's grid search: the position found by
// the previous call of this thread, so that a fit's repeated calls find it
// at once; on ascending abscissae it decides nothing but the walk.
thread_local int elastic_guess = 1;

// A Lorentzian of weight p2 and an elastic line of weight 1 - p2 at p5 on
// the grid of the call, shared between the two neighbouring points so that
// its integral over the grid is (1 - p2) p1.
void lorentz_elastic(const double p[], const double x[], double y[], int n,
                     Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * lorentz(t, p[1], p[2], p[3]) + p[5];
  });
  add_grid_delta(x, y, n, p[4], (1 - p[1]) * p[0], elastic_guess);
}

void polynomial6_lorentz(const double p[], const double x[], double y[], int n,
                         Err&) {
  each_point(x, y, n, [&](double t) {
    double b = p[9];
    for (int k = 8; k >= 3; --k) b = b * t + p[k];
    return b + bare_lorentz(t, p[0], p[1], p[2]);
  });
}

void lorentz_sum(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    double v = p[0];
    for (int k = 1; k <= 5; ++k)
      v += bare_lorentz(t, std::fabs(p[2 * k] * p[2 * k + 1]), p[1],
                        p[2 * k + 1]);
    return v;
  });
}

void power_laws_lorentz(const double p[], const double x[], double y[], int n,
                        Err&) {
  each_point(x, y, n, [&](double t) {
    const double u = t / p[2];
    return p[0] + p[1] * (dpow0(u, p[3]) + dpow0(u, -p[4])) +
           bare_lorentz(t, p[5], p[6], p[7]);
  });
}

void lorentz_power(const double p[], const double x[], double y[], int n,
                   Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * dpow0(bare_lorentz(t, p[2] * p[2], p[1], p[2]), p[3]);
  });
}

void polynomial4_lorentz(const double p[], const double x[], double y[], int n,
                         Err&) {
  each_point(x, y, n, [&](double t) {
    double b = p[9];
    for (int k = 8; k >= 5; --k) b = b * t + p[k];
    return b + bare_lorentz(t, p[0] + p[1] * t + p[2] * t * t, p[3], p[4]);
  });
}

void gauss_lorentz(const double p[], const double x[], double y[], int n,
                   Err&) {
  each_point(x, y, n, [&](double t) {
    const double u = dquot0(t - p[5], p[6]);
    return p[0] + lorentz(t, p[1], p[2], p[3]) + p[4] * dexp1(-u * u);
  });
}

// Two doublets of equal lines; plain divisions.
void lorentz_doublets(const double p[], const double x[], double y[], int n,
                      Err&) {
  each_point(x, y, n, [&](double t) {
    auto line = [&](double a, double c, double w) {
      return a / ((t - c) * (t - c) + w * w);
    };
    return p[0] + line(p[1], p[2], p[4]) + line(p[1], p[3], p[4]) +
           line(p[5], p[6], p[8]) + line(p[5], p[7], p[8]);
  });
}

void lorentz_peak(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return bare_lorentz(t, p[2] * p[2] * p[0], p[1], p[2]);
  });
}

void dimer_structure(const double p[], const double x[], double y[], int n,
                     Err&) {
  each_point(x, y, n,
             [&](double t) { return p[0] * (1 - sinc0(p[1], t)) + p[2]; });
}

void chain_structure_factor(const double p[], const double x[], double y[],
                            int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * chain_structure(t, p[1], p[2], p[3]) + p[4];
  });
}

constexpr ModelRow kRows[] = {
    {61, "Lorentz", "p1*|p3|/pi/((x-p2)^2+p3^2)", "a;d;w;", "1,1;1,0;1,0", 3,
     lorentz_line},
    {62, "2 Lorentz", "p1*|p2|/pi((x-p5)^2+p2^2)+dito(p3,p4)", "a1;w1;a2;w2;d",
     "1,1;1,0;1,0;1,0;1,0", 5, two_lorentz},
    {63, "Lorentz + elastic + bg",
     "p1[p2*|p4|/pi/((x-p3)^2+p4^2)+(1-p2)d(x-p5)]+p6", "a;aL;dL;wL;dD;bg",
     "1,1;0,0;1,0;1,0;1,0;0,0", 6, lorentz_elastic},
    {64, "bg + Lorentz", "p4+p5*x+..p10*x^6+p1/((x-p2)^2+p3^2)",
     "a;xc;xw;b0;b1;b2;b3;b4;b5;b6;", " ", 10, polynomial6_lorentz},
    {65, "bg + SUM Lorentz", "p1  + SUM p2/((x-p3)^2+p4^2)",
     "b0;c;a1;w1;a2;w2;a3;w3;a4;w4;a5;w5", " ", 12, lorentz_sum},
    {66, "Power laws and Lorentzian",
     "p1+p2*((x/p3)^p4+(p3/x)^p5)+p6/((x-p7)^2+p8^2)", "bg;H;ws;a;b;L;xc;xw;",
     " ", 8, power_laws_lorentz},
    {67, "Lorentz^n", "p1*(p3^2/(x-p2)^2+p3^2)^p4", "a;c;w;n;",
     "0,1;1,0;1,0;0,0", 4, lorentz_power},
    {68, "Polynome bg + Lorentz",
     "p6+p7*x+..p10*x^4+(p1+..+p3*x^2)/((x-p4)^2+p5^2)",
     "a0;a1;a2;xc;xw;b0;b1;b2;b3;b4;", " ", 10, polynomial4_lorentz},
    {69, "bg + Gauss + Lorentz",
     "p1+p2*|p4|/pi/((x-p3)^2+p4^2)+p5*exp(-((x-p6)/p7)^2)",
     "bg;aL;dL;bL;aG;dG;bG;", " ", 7, gauss_lorentz},
    {70, "2 * Lorentz doublet", "p1 + Lorentz(p2,p3,p4,p5)+ dito(p6,p7,p8,p9)",
     "bg;a1;c1;c1*;w1;a2;c2;c2*;w2", " ", 9, lorentz_doublets},
    {71, "Lorentz (a=max)", "p1*p3^2/((x-p2)^2+p3^2)", "a;d;w;", "0,1;1,0;1,0",
     3, lorentz_peak},
    {72, "S(Q)_dimer", "A*(1-sin(Qd)/(Qd))+bg", "A;d;bg", "0,1;1,0;0,0", 3,
     dimer_structure},
    {73, "S(Q)_ach", "A*(1-sin(Qd)/(Qd)+alpha*f(q,d,b))+bg", "A;d;alpha;b;bg",
     "0,0;0,0;0,0;0,0;0,0", 5, chain_structure_factor},
};

}  // namespace

std::span<const ModelRow> lorentz_model_rows() { return kRows; }

}  // namespace orv
