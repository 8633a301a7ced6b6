// Model catalogue: models 550 to 599, line widths Gamma(Q) of diffusion
// models, elastic incoherent structure factors and jump-diffusion widths
// in Q, and steps of Lorentzian lines on sigmoid backgrounds; 251 to 255
// evaluate as 575 to 579 without texts of their own.
#include <cmath>

#include "fit/models/model_row.h"
#include "support/numerics/safe_math.h"

namespace orv {

namespace {

constexpr double kHbar = 0.658212;
const double kHbarSingle = double(0.658f);
constexpr double kPi = 3.1415926536;

void diffusion_width(const double p[], const double x[], double y[], int n,
                     Err&) {
  each_point(x, y, n, [&](double t) { return p[0] * kHbar * t * t; });
}

void jump_width(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double q2 = t * t;
    return dquot0(kHbar, p[2]) *
           (1 - dquot0(dexp1(-0.5 * q2 * std::fabs(p[1])),
                       std::fabs(p[0]) * q2 * std::fabs(p[2]) + 1));
  });
}

void eisf_gauss(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double f = std::fabs(p[1]);
    return std::fabs(p[0]) * (f * dexp1(-std::fabs(p[2]) * t * t) + 1 - f);
  });
}

// (sin u - u cos u) / u^3, 0 at u = 0: j1(u) / u.
double sphere_term(double u) {
  return dquot0(std::sin(u) - u * std::cos(u), u * u * u);
}

void eisf_sphere(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double f = sphere_term(p[1] * t), w = std::fabs(p[2]);
    return std::fabs(p[0]) * (9 * w * f * f + 1 - w);
  });
}

// N spheres with radii from |p3| to |p4|; each term divided by p2 itself.
void eisf_spheres(const double p[], const double x[], double y[], int n, Err&) {
  const long count = static_cast<long>(std::trunc(p[1]));
  const double r0 = std::fabs(p[2]), r1 = std::fabs(p[3]);
  each_point(x, y, n, [&](double t) {
    double s = 0;
    for (long k = 1; k <= count; ++k) {
      const double r =
          r0 + dquot0(double(k - 1), std::fabs(p[1]) - 1) * (r1 - r0);
      const double f = sphere_term(r * t);
      s += dquot0(9 * f * f, p[1]);
    }
    return std::fabs(p[0]) * (std::fabs(p[4] * s) + 1 - std::fabs(p[4]));
  });
}

// The jump width at z = Q^2 (z = x^2 for 578, z = x for 579).
double jump_eisf(const double p[], double z) {
  const double e = dexp1(-z * std::fabs(p[0] * p[1] * p[2]));
  return kHbarSingle *
         dquot0(1 - dquot0(e, z * std::fabs(p[0] * p[1]) + 1), std::fabs(p[1]));
}

void jump_eisf_q(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return jump_eisf(p, t * t); });
}

void jump_eisf_q2(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return jump_eisf(p, t); });
}

// A Lorentzian of area |F| and half width |wL| at c on a sigmoid step from
// |A| below c to |B| above it, of width |wS|.
double step(const double q[], double x) {
  const double c = q[0], wl = q[2];
  return (std::fabs(q[1]) / kPi) *
             dquot0(std::fabs(wl), wl * wl + (x - c) * (x - c)) +
         std::fabs(q[4]) +
         dquot0(std::fabs(q[3]) - std::fabs(q[4]),
                1 + dexp1(dquot0(x - c, std::fabs(q[5]))));
}

void two_steps(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return step(p, t) + step(p + 6, t); });
}

void one_step(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return step(p, t); });
}

constexpr const char* kJumpFormula = "hbar/t*(1-exp(-Q**2DtRsqlsq))/(1+Q**2Dt)";

constexpr ModelRow kRows[] = {
    {251, nullptr, nullptr, nullptr, nullptr, 3, eisf_gauss},
    {252, nullptr, nullptr, nullptr, nullptr, 3, eisf_sphere},
    {253, nullptr, nullptr, nullptr, nullptr, 5, eisf_spheres},
    {254, nullptr, nullptr, nullptr, nullptr, 3, jump_eisf_q},
    {255, nullptr, nullptr, nullptr, nullptr, 3, jump_eisf_q2},
    {550, "GAMMA(Q): diffusion", "hbar*D*Q^2", " D", "0,0", 1, diffusion_width},
    {551, "GAMMA(Q): singwi sjoelander jump",
     "hbar/tau(1-exp(-0.5Q**2R**2)/(1+DQ**2tau))", " D ;Rsq;tau", "0,0;0,0;0,0",
     3, jump_width},
    {575, "EISF(Q): gauss, fraction p participating",
     "a*( p*exp(-usq*Q^2)+(1-p) )", "a;p;usq", " ", 3, eisf_gauss},
    {576, "EISF(Q): diff inside sphere, fraction p",
     "a*( p*(3*j1(QR)/(QR))**2 +(1-p))", "a;R;p", " ", 3, eisf_sphere},
    {577, "EISF(Q): diff inside spheres, increasing radii, fraction p",
     "a*( p*(sum 3*j1(QRn)/(QRn))**2)+(1-p)", "a;N;Rmin;Rmax;p", " ", 5,
     eisf_spheres},
    {578, "EISF(Q): singwi sjoelander x=Q", kJumpFormula, "D;t;Rsqlsq", " ", 3,
     jump_eisf_q},
    {579, "EISF(Q): singwi sjoelander x=Q**2", kJumpFormula, "D;t;Rsqlsq", " ",
     3, jump_eisf_q2},
    {598, "Lorentz+sigmoid, twice",
     "F1*L(wL1,c1)+B1+(A1-B1)/(1+exp((x-c1)/wS1))+dito2",
     "c1 ;F1 ;wL1;A1 ;B1 ;wS1;c2 ;F2 ;wL2;A2 ;B2 ;wS2", " ", 12, two_steps},
    {599, "Lorentz+sigmoid", "F1*L(wL1,c1)+B1+(A1-B1)/(1+exp((x-c1)/wS1))",
     "c1 ;F1 ;wL1;A1 ;B1 ;wS1", " ", 6, one_step},
};

}  // namespace

std::span<const ModelRow> eisf_width_model_rows() { return kRows; }

}  // namespace orv
