// Kernels of the elementary and special functions of one argument.
#include "expr/functions.h"

#include <cmath>

#include <gsl/gsl_sf_erf.h>
#include <gsl/gsl_sf_gamma.h>

#include "expr/func.h"

namespace {

double rad(double deg) { return deg * twopi / 360; }
double deg(double rad) { return rad * (360 / twopi); }

}  // namespace

// The comparison is false for not-a-number too, so that also gives 0; func_sqrt behaves alike.
double func_ln(double a) { return a > 0 ? std::log(a) : 0; }
double func_lg(double a) { return a > 0 ? std::log10(a) : 0; }
double func_sqr(double a) { return a * a; }
double func_sqrt(double a) { return a >= 0 ? std::sqrt(a) : 0; }
double func_abs(double a) { return a >= 0 ? a : -a; }
double func_exp(double a) { return std::exp(a); }

double func_sin(double a) { return std::sin(a); }
double func_cos(double a) { return std::cos(a); }
double func_tan(double a) { return std::tan(a); }
// Only an exactly zero tangent is replaced by 0, as at a = 0; otherwise the reciprocal is
// returned, however large.
double func_cot(double a)
{
    double t = std::tan(a);
    return t == 0 ? 0 : 1 / t;
}
double func_sind(double a) { return std::sin(rad(a)); }
double func_cosd(double a) { return std::cos(rad(a)); }
double func_tand(double a) { return std::tan(rad(a)); }
double func_cotd(double a) { return func_cot(rad(a)); }

double func_asin(double a) { return a >= -1 && a <= 1 ? std::asin(a) : 0; }
double func_acos(double a) { return a >= -1 && a <= 1 ? std::acos(a) : 0; }
double func_atan(double a) { return std::atan(a); }
// The result has the sign of a: acot(-1) is -pi/4, not 3 pi/4. At 0 the limit from above, pi/2, is
// taken.
double func_acot(double a) { return a == 0 ? twopi * 0.25 : std::atan(1 / a); }
double func_asind(double a) { return deg(func_asin(a)); }
// Outside [-1, 1] func_acos has already given 0, so acosd(2) equals acosd(1).
double func_acosd(double a) { return deg(func_acos(a)); }
double func_atand(double a) { return deg(std::atan(a)); }
double func_acotd(double a) { return a == 0 ? 90 : deg(std::atan(1 / a)); }

// 0/0 would be not-a-number; 1 is the limit.
double func_sinc(double a) { return a == 0 ? 1 : std::sin(a) / a; }
double func_ceil(double a) { return std::ceil(a); }
double func_floor(double a) { return std::floor(a); }
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
double func_nint(double a) { return std::round(a); }

double func_gamma(double a) { return a > 0 ? gsl_sf_gamma(a) : 0; }
double func_erf(double a) { return gsl_sf_erf(a); }
double func_erfc(double a) { return gsl_sf_erfc(a); }
double func_erfQ(double a) { return gsl_sf_erf_Q(a); }
// GSL's Q is the upper tail of the unit normal distribution, so its complement is the lower tail;
// both are 0.5 at a = 0.
double func_erfP(double a) { return 1 - gsl_sf_erf_Q(a); }
