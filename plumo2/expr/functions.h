// Kernels of the function catalogue: the plain numeric functions behind operators and named functions.
//
// Each kernel takes and returns doubles and keeps no state, except the
// Gaussian cache of func_skww; out-of-domain arguments give the fixed
// values that the catalogue documents instead of failing. Only func_data_intp_lin
// reads the on-line memory and can throw. func.cpp registers them under
// their names; a kernel added here needs its line there.
#pragma once

#include <vector>

// Operators.
double func_add(double a, double b);
double func_sub(double a, double b);
double func_mul(double a, double b);
double func_div(double a, double b);    // 0 when b is 0
double func_pow(double a, double b);    // 0 for a negative base with a non-integer exponent, and for 0^b, b <= 0
double func_eq(double a, double b);
double func_ne(double a, double b);
double func_gt(double a, double b);
double func_ge(double a, double b);
double func_lt(double a, double b);
double func_le(double a, double b);
double func_and(double a, double b);
double func_or(double a, double b);
double func_xor(double a, double b);
double func_mod(double a, double b);    // fmod; NaN when b is 0
double func_idiv(double a, double b);   // truncated 32-bit division; 0 when the divisor is 0
double func_over(double a, double b);   // binomial coefficient a over b
double func_neg(double a);
double func_not(double a);
double func_condass(double a, double b, double c);

// Elementary functions of one argument.
double func_ln(double a);
double func_lg(double a);
double func_sqr(double a);
double func_sqrt(double a);
double func_abs(double a);
double func_exp(double a);
double func_sin(double a);
double func_cos(double a);
double func_tan(double a);
double func_cot(double a);
double func_sind(double a);
double func_cosd(double a);
double func_tand(double a);
double func_cotd(double a);
double func_asin(double a);
double func_acos(double a);
double func_atan(double a);
double func_acot(double a);
double func_asind(double a);
double func_acosd(double a);
double func_atand(double a);
double func_acotd(double a);
double func_sinc(double a);
double func_ceil(double a);
double func_floor(double a);
double func_nint(double a);

// Special functions through GSL.
double func_gamma(double a);
double func_erf(double a);
double func_erfc(double a);
double func_erfQ(double a);
double func_erfP(double a);

// Functions of two or three arguments.
double func_min(double a, double b);
double func_max(double a, double b);
double func_ran(double a, double b);
double func_in(double a, std::vector<double> b);

// Line shapes and scattering kinematics.
double func_gauss(double x, double s);
double func_gaussnn(double x, double s);
double func_cauchy(double x, double s);
// The factor |s| / pi of func_cauchy, which it divides by x^2 + s^2; the
// whole-scan kernel of eval.cpp computes it once for all x.
double cauchy_height(double s);
double func_cauchy2(double x, double p, double w);
double func_kwwc(double w, double beta);
double func_kwws(double w, double beta);
double func_skww(double w, double beta, double wc);
double func_q4w(double hbarw, double Ei, double twotheta);

// Linear interpolation at v in scan j of on-line data file k.
double func_data_intp_lin(double v, double k, double j);
