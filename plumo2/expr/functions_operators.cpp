// Kernels of the operators of the expression language, and of min and max.
#include "expr/functions.h"

#include <cmath>
#include <cstdint>

#include <gsl/gsl_sf_gamma.h>

namespace {

// Truncation toward zero to a 32-bit integer; beyond its range the value
// saturates, and not-a-number gives 0, so that no conversion is undefined.
std::int32_t trunc_int32(double a)
{
    if (std::isnan(a))
        return 0;
    if (a >= 2147483647.0)
        return INT32_MAX;
    if (a <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(a);
}

bool nonzero(double a) { return a != 0; }  // not-a-number counts as non-zero

}  // namespace

double func_add(double a, double b) { return a + b; }
double func_sub(double a, double b) { return a - b; }
double func_mul(double a, double b) { return a * b; }
double func_div(double a, double b) { return b == 0 ? 0 : a / b; }

double func_pow(double a, double b)
{
    if (a < 0 && b != trunc_int32(b))
        return 0;
    if (a == 0 && b <= 0)
        return 0;
    return std::pow(a, b);
}

double func_eq(double a, double b) { return a == b; }
double func_ne(double a, double b) { return !(a == b); }
double func_gt(double a, double b) { return a > b; }
double func_ge(double a, double b) { return a >= b; }
double func_lt(double a, double b) { return a < b; }
double func_le(double a, double b) { return a <= b; }
double func_and(double a, double b) { return nonzero(a) && nonzero(b); }
double func_or(double a, double b) { return nonzero(a) || nonzero(b); }
double func_xor(double a, double b) { return nonzero(a) != nonzero(b); }
double func_mod(double a, double b) { return std::fmod(a, b); }

// The quotient is formed in 64 bits, so that INT32_MIN div -1 is defined.
double func_idiv(double a, double b)
{
    std::int64_t n = trunc_int32(a), d = trunc_int32(b);
    return d == 0 ? 0 : static_cast<double>(n / d);
}

// Gamma(a+1) overflows for a beyond about 170.6; there the quotient is
// formed from logarithms of the gamma function, which it does not exceed.
double func_over(double a, double b)
{
    if (!(a >= 0 && b >= 0 && a >= b && a <= 171))
        return 0;
    if (a + 1 < GSL_SF_GAMMA_XMAX)
        return gsl_sf_gamma(a + 1) / gsl_sf_gamma(b + 1) / gsl_sf_gamma(a - b + 1);
    return std::exp(gsl_sf_lngamma(a + 1) - gsl_sf_lngamma(b + 1) - gsl_sf_lngamma(a - b + 1));
}

double func_neg(double a) { return -a; }
double func_not(double a) { return a == 0; }
double func_condass(double a, double b, double c) { return nonzero(a) ? b : c; }

double func_min(double a, double b) { return b > a ? a : b; }
double func_max(double a, double b) { return a > b ? a : b; }
