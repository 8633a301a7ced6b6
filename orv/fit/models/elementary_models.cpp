// Model catalogue: models 1 to 24, polynomials, rational functions, power
// laws and sums of exponentials.
//
// Every row is a plain function of x, evaluated point by point in double
// precision. The guarded routines of the support library fix the values at
// the edges (a quotient by 0 is 0, exponents are clamped at +-40, a power
// of a non-positive base is 0 unless the exponent is a positive whole
// number), so none of these rows reports an error.
#include <cmath>

#include "fit/models/model_row.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"

namespace orv {

namespace {

void linear(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return p[0] + p[1] * t; });
}

void quartic(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double t2 = t * t, t3 = t2 * t, t4 = t2 * t2;
    return p[0] + p[1] * t + p[2] * t2 + p[3] * t3 + p[4] * t4;
  });
}

// Horner's rule for c[0] + c[1] t + ... + c[degree] t^degree.
double horner(const double c[], int degree, double t) {
  double v = c[degree];
  for (int k = degree - 1; k >= 0; --k) v = v * t + c[k];
  return v;
}

void polynomial7(const double p[], const double x[], double y[], int n,
                 Err&) {
  each_point(x, y, n, [&](double t) { return horner(p, 7, t); });
}

void linear_through(const double p[], const double x[], double y[], int n,
                    Err&) {
  each_point(x, y, n, [&](double t) { return p[0] * (t - p[1]); });
}

void taylor(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return horner(p + 1, 6, t - p[0]); });
}

// c[0] + c[1] t + c[2] t^2 + c[3] t^3, added from the constant upward.
double cubic(const double c[], double t, double t2, double t3) {
  return c[0] + c[1] * t + c[2] * t2 + c[3] * t3;
}

void rational33(const double p[], const double x[], double y[], int n,
                Err&) {
  each_point(x, y, n, [&](double t) {
    const double t2 = t * t, t3 = t2 * t;
    return dquot0(cubic(p, t, t2, t3), cubic(p + 4, t, t2, t3));
  });
}

void cubic_plus_rational33(const double p[], const double x[], double y[],
                           int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double t2 = t * t, t3 = t2 * t;
    return cubic(p, t, t2, t3) +
           dquot0(cubic(p + 4, t, t2, t3), cubic(p + 8, t, t2, t3));
  });
}

// Fast background of a copper analyser: the static d-spacing enters as
// p5, and 20.45 keeps its single-precision value. c / x and the division
// by p5 are plain: the arcsine guard turns their infinite or undefined
// results into a zero term.
void analyser_background(const double p[], const double x[], double y[],
                         int n, Err&) {
  const double c = double(20.45f);
  each_point(x, y, n, [&](double t) {
    return p[0] + dquot0(p[1], t) + dquot0(p[2], t * t) +
           p[3] * dasin0(dsqrt0(c / t) / p[4]);
  });
}

void square_root(const double p[], const double x[], double y[], int n,
                 Err&) {
  each_point(x, y, n, [&](double t) {
    const double u = dquot0(p[1] + t, p[1]);
    return u > 0 ? p[0] * std::sqrt(u) : 0.0;
  });
}

void jump_relaxation(const double p[], const double x[], double y[], int n,
                     Err&) {
  each_point(x, y, n,
             [&](double t) { return p[0] + dquot0(p[0], p[1] * t * t); });
}

void power_law(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return p[0] * dpow0(t, p[1]); });
}

void fix_plus_power_law(const double p[], const double x[], double y[],
                        int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] + p[1] * dpow0(dquot0(t, p[2]), p[3]);
  });
}

void critical(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * dpow0(dquot0(t - p[1], p[1]), p[2]);
  });
}

void type_a_polynomial(const double p[], const double x[], double y[], int n,
                       Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * (t * t - 2 * p[1] * t + p[1] * p[1]);
  });
}

void exponential_rate(const double p[], const double x[], double y[], int n,
                      Err&) {
  each_point(x, y, n, [&](double t) { return p[0] * dexp1(-p[1] * t); });
}

void exponential_time(const double p[], const double x[], double y[], int n,
                      Err&) {
  each_point(x, y, n,
             [&](double t) { return p[0] * dexp1(-dquot0(t, p[1])); });
}

void fix_plus_exponential(const double p[], const double x[], double y[],
                          int n, Err&) {
  each_point(x, y, n,
             [&](double t) { return p[0] + p[1] * dexp1(-p[2] * t); });
}

// Six exponentials; p1 is the total amplitude (the value at x = 0), so the
// first amplitude is what the other five leave of it.
void exponentials(const double p[], const double x[], double y[], int n,
                  Err&) {
  const double a1 = p[0] - p[2] - p[4] - p[6] - p[8] - p[10];
  each_point(x, y, n, [&](double t) {
    double v = a1 * dexp1(-dquot0(t, p[1]));
    for (int k = 2; k <= 6; ++k)
      v += p[2 * k - 2] * dexp1(-dquot0(t, p[2 * k - 1]));
    return v;
  });
}

constexpr ModelRow kRows[] = {
    {1, "linear", "p1 + p2 * x", "a;b;", "0,1;-1,1", 2, linear},
    {2, " polyn. 4. Grades", "a0 + ... + p4 * x^4", "a0;a1;a2;a3;a4;",
     "0,0;0,0;0,0;0,0;0,0", 5, quartic},
    {3, "polynomial", "p1 + .. + p7 * x^7", "a0;a1;a2;a3;a4;a5;a6;a7",
     "0,1;-1,1;-2,1;-3,1;-4,1;-5,1;-6,1;-7,1", 8, polynomial7},
    {4, "linear", "p1 * (x-p2)", "a;xc;", "-1,1;1,0", 2, linear_through},
    {5, "Taylor", "p2+p3*(x-p1)+p4*()^2+...", "x0;a0;a1;a2;a3;a4;a5;a6",
     "1,0;0,1;-1,1;-2,1;-3,1;-4,1;-5,1;-6,1", 8, taylor},
    {6, "rational 3/3", "p1+p2*x+p3*x^2+p4*x^3 / p5+p6*x+p7*x^2+p8*x^3",
     "a0;a1;a2;a3;b0;b1;b2;b3", "0,1;-1,1;-2,1;-3,1;0,0;-1,0;-2,0;-3,0", 8,
     rational33},
    {7, "rational 3+3/3",
     "p1+p2*x+p3*x^2+p4*x^3 + p5+p6*x+p7*x^2+p8*x^3 / "
     "p9+p10*x+p11*x^2+p12*x^3",
     "c0;c1;c2;c3;a0;a1;a2;a3;b0;b1;b2;b3",
     "0,1;-1,1;-2,1;-3,1;0,1;-1,1;-2,1;-3,1;0,0;-1,0;-2,0;-3,0", 12,
     cubic_plus_rational33},
    {8, "FANS fast bg Cu (p5 static dspace = 1.27)",
     "p1+p2/x+p3/x^2+p4*sin-1(sqrt(20.45/x)/p5)", "a0;a1;a2;a3;a4", "", 5,
     analyser_background},
    {9, "sqrt(1+x)", "p1*sqrt(1+x/p2)", "a;b", "", 2, square_root},
    {10, "jump relaxation", "p1 + p1 / p2*x^2", "taub;l02", "", 2,
     jump_relaxation},
    {11, "power law", "p1*x^p2", "h;s;", "?;0,0", 2, power_law},
    {12, "fix + power law", "p1+p2*(x/p3)^p4", "f;h;tau;s;", "0,1;1,0;0,1;0,0",
     4, fix_plus_power_law},
    {13, "critical", "p1 * ((x-p2)/p2)^p3", "a;xc;g", "0,1;1,0;0,0", 3,
     critical},
    {14, "Type A polynom ts", "p1 * (x^2-2xp2 + p2^2)", "A;Tc", "0,0;0,0", 2,
     type_a_polynomial},
    {21, "exponential", "p1*exp(-p2*x)", "a;k", "0,1;-1,0", 2,
     exponential_rate},
    {22, "Exponential", "p1*exp(-x/p2)", "a;b", "0,1;1,0", 2,
     exponential_time},
    {23, "Fix + Exponential", "p1 + p2*exp(-p3*x)", "c;a;k", "0,1;0,1;-1,0", 3,
     fix_plus_exponential},
    {24, "Exponentials", "sum a_*e(-x/b_)",
     "aTOT;b1;a2;b2;a3;b3;a4;b4;a5;b5;a6;b6;", "", 12, exponentials},
};

}  // namespace

std::span<const ModelRow> elementary_model_rows() { return kRows; }

}  // namespace orv
