// Model catalogue: models 25 to 41, an Arrhenius law, Bose and Fermi
// factors, Gaussian lines alone, in sums and beside a Voigt profile, a
// free-volume viscosity law, a free-flight line with two internal Voigt
// lines and a logarithmic scaling law.
//
// Quotients written q() use the guarded dquot0 (0 for a zero divisor);
// the Arrhenius, Bose, Fermi and viscosity laws divide plainly and pass an
// infinite or undefined value on where their divisor vanishes.
#include <cmath>

#include "fit/models/line_profiles.h"
#include "fit/models/model_row.h"
#include "support/numerics/constants.h"
#include "support/numerics/safe_math.h"

namespace orv {

namespace {

constexpr double kPi = 3.1415926536;
// Boltzmann constant in meV/K, as a single-precision constant.
const double kBoltzmann = double(0.0861739f);

// exp1(-q(x - d, b)^2): a Gaussian of 1/e half width |b|; 1 for b = 0.
double gauss(double x, double d, double b) {
  const double u = dquot0(x - d, b);
  return dexp1(-u * u);
}

void arrhenius(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return p[0] * dexp1(-(p[1] / t)); });
}

void exponential_ratio(const double p[], const double x[], double y[], int n,
                       Err&) {
  each_point(x, y, n, [&](double t) {
    return dquot0(1 - std::exp(-t * t * p[0] * p[1]),
                  1 - std::exp(-t * t * p[0] * p[2]));
  });
}

void bose_of_temperature(const double p[], const double x[], double y[], int n,
                         Err&) {
  each_point(x, y, n, [&](double t) {
    return 1 / (1 - std::exp(-p[0] / (kBoltzmann * t)));
  });
}

void bose(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n,
             [&](double t) { return p[0] / (1 - std::exp(dquot0(t, p[1]))); });
}

void fermi(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n,
             [&](double t) { return p[0] / (std::exp(dquot0(t, p[1])) + 1); });
}

void linear_gauss(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] + p[1] * t + p[2] * gauss(t, p[4], p[3]);
  });
}

void gauss_line(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return p[0] * gauss(t, p[2], p[1]); });
}

void gauss_centred(const double p[], const double x[], double y[], int n,
                   Err&) {
  each_point(x, y, n, [&](double t) { return p[0] * dexp1(-p[1] * t * t); });
}

// Six Gaussians (a, b, d); p1 is the total amplitude, the first amplitude
// what the other five leave of it.
void gaussians(const double p[], const double x[], double y[], int n, Err&) {
  const double a1 = p[0] - p[3] - p[6] - p[9] - p[12] - p[15];
  each_point(x, y, n, [&](double t) {
    double v = a1 * gauss(t, p[2], p[1]);
    for (int k = 1; k < 6; ++k)
      v += p[3 * k] * gauss(t, p[3 * k + 2], p[3 * k + 1]);
    return v;
  });
}

// Six centred Gaussians (a, u) with the total amplitude p1.
void gaussians_centred(const double p[], const double x[], double y[], int n,
                       Err&) {
  const double a1 = p[0] - p[2] - p[4] - p[6] - p[8] - p[10];
  each_point(x, y, n, [&](double t) {
    double v = a1 * dexp1(-p[1] * t * t);
    for (int k = 1; k < 6; ++k) v += p[2 * k] * dexp1(-p[2 * k + 1] * t * t);
    return v;
  });
}

void gauss_background(const double p[], const double x[], double y[], int n,
                      Err&) {
  each_point(x, y, n,
             [&](double t) { return p[0] + p[1] * gauss(t, p[3], p[2]); });
}

void polynomial_gauss(const double p[], const double x[], double y[], int n,
                      Err&) {
  each_point(x, y, n, [&](double t) {
    return (p[0] + p[1] * t + p[2] * t * t) * gauss(t, p[3], p[4]);
  });
}

void two_gauss_background(const double p[], const double x[], double y[], int n,
                          Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] + p[1] * gauss(t, p[3], p[2]) + p[4] * gauss(t, p[6], p[5]);
  });
}

// p3 is both the 1/e half width of the Gaussian and the standard deviation
// of the Voigt profile.
void gauss_voigt(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] + p[1] * gauss(t, p[3], p[2]) +
           p[5] * voigt(p[3], p[2], p[4], t);
  });
}

void free_volume_viscosity(const double p[], const double x[], double y[],
                           int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double d = t - p[1];
    return p[0] * dexp1((p[2] + p[2]) / (d + std::sqrt(d * d + p[3] * t)));
  });
}

// A Gaussian of free flight (standard deviation |p2|, unit area) and the
// Voigt lines of two internal motions of widths |p4|, |p6| and both, with
// the weights of the elastic fractions A01 = p3 and A02 = p5. The Voigt
// terms are divided by (w/2) pi^2, not normalised.
void free_flight(const double p[], const double x[], double y[], int n, Err&) {
  const double wg = std::fabs(p[1]), w1 = std::fabs(p[3]), w2 = std::fabs(p[5]),
               w12 = w1 + w2;
  const double a1 = std::fabs(p[2]), a2 = std::fabs(p[4]);
  each_point(x, y, n, [&](double t) {
    const double u = dquot0(t - p[6], p[1]);
    const double g =
        dquot0(1, std::sqrt(mathconst.twopi) * wg) * dexp1(-0.5 * u * u);
    auto line = [&](double w) {
      return dquot0(voigt(p[6], wg, w, t), (w * 0.5 * kPi) * kPi);
    };
    return std::fabs(p[0]) *
           (std::fabs(a1 * a2) * g + std::fabs((1 - a1) * a2) * line(w1) +
            std::fabs(a1 * (1 - a2)) * line(w2) +
            std::fabs((1 - a1) * (1 - a2)) * line(w12));
  });
}

void log_scaling(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] - p[1] * dln0(dquot0(std::fabs(t - p[2]), p[2]));
  });
}

constexpr ModelRow kRows[] = {
    {25, "Arrhenius", "D0*e(-b/x)", "D0;b", " ", 2, arrhenius},
    {26, "special function exponential", "1-e(-x^2 D c1) / 1-e(-x^2 D c2)",
     "D;c1;c2", " ", 3, exponential_ratio},
    {27, "Bose special T", "1/1-e(-E/kb T)", "E", "0,1", 1,
     bose_of_temperature},
    {28, "Bose", "p1/(e^-x/p2 - 1)", "A;kT", "0,1;1,0", 2, bose},
    {29, "Fermi", "p1/(e^-x/p2 + 1)", "A;kT", "0,1;1,0", 2, fermi},
    {30, "linear + Gauss", "p1+ p2*x + p3*exp(-((x-p5)/p4)^2)", "bg;m;a;b;d",
     "0,1;-1,1;0,1;1,0;1,0", 5, linear_gauss},
    {31, "Gauss", "p1*exp(-((x-p3)/p2)^2)", "a;b;d;", "0,1;1,0;1,0", 3,
     gauss_line},
    {32, "Gauss 2", "p1*exp(-p2*x^2)", "a;u^2;", "0,1;2,0", 2, gauss_centred},
    {33, "Gaussians", "sum a_*e-((x-d_)/b_)^2",
     "aTOT;b1;d1;a2;b2;d2;a3;b3;d3;a4;b4;d4;a5;b5;d5;a6;b6;d6;", " ", 18,
     gaussians},
    {34, "Gaussians 2", "sum a_*e(-u_*x^2)",
     "aTOT;u1;a2;u2;a3;u3;a4;u4;a5;u5;a6;u6;", " ", 12, gaussians_centred},
    {35, "Gauss + bg", "p1+p2*exp(-((x-p4)/p3)^2)", "bg;a;b;d;",
     "0,1;0,1;1,0;1,0", 4, gauss_background},
    {36, "Polynom*Gauss", "(p1+p2*x+p3*x^2)*exp(-((x-p4)/p5)^2)",
     "a0;a1;a2;d;b", "0,1;-1,1;-2,1;1,0;1,0", 5, polynomial_gauss},
    {37, "2*Gauss+bg)", "p1+p2*exp(-((x-p4)/p3)^2)+p5*exp(-((x-p7)/p6)^2)",
     "bg;a1;b1;d1;a2;b2;d2", "0,1;0,1;1,0;1,0;0,1;1,0;1,0", 7,
     two_gauss_background},
    {38, "Gauss + Voigt + bg", "b0+ag*exp(-((x-d)/bg)^2)+av*Voigt(d,bg,bl,x)",
     "b0;ag;bg;d;bl;av", "", 6, gauss_voigt},
    {39, "free-volume viscosity law", "no*exp(2*c1/(T-T0+sqrt[(T-T0)^2+c2*T])",
     "no;T0;c1;c2", "", 4, free_volume_viscosity},
    {40, "Gauss(free flight)+2intern",
     "a*(A01A02G+(1-A01)A02V0,1+A01(1-A02)V0,2+(1-A01)(1-A02)V0,1+2)",
     "a;wG;A01;wL1;A02;wL2;c", "", 7, free_flight},
    {41, "ln Scaling", "p1 - p2 ln (|x-p3| / p3)", "a;c;T_0;", "0,1;0,1;1,0", 3,
     log_scaling},
};

}  // namespace

std::span<const ModelRow> gauss_voigt_model_rows() { return kRows; }

}  // namespace orv
