// Fourier transforms of the stretched exponential exp(-t^beta).
//
// Method: both transforms are computed in double precision by adaptive
// Gauss-Kronrod integration (GSL) of integrands that do not oscillate
// strongly, and rounded to single precision at the end.
// - Cosine: the symmetric stable density as Zolotarev's integral over an
//   angle, whose integrand g exp(-g) is positive; it is integrated in the
//   logarithm of the angle from either end and split at its peak (g = 1),
//   so that arbitrarily narrow peaks near an end are resolved.
// - Sine: the Fourier integral on a ray t = s exp(i theta) of the complex
//   plane, where the integrand decays exponentially; for small frequencies
//   the value at frequency 0 (real) is subtracted under the integral, so
//   that no cancellation remains.
// beta = 1 of the cosine transform (where Zolotarev's form is singular) and
// frequency 0 have closed forms. Relative accuracy about 1e-9.

#include "expr/kww.h"

#include <cmath>
#include <algorithm>
#include <complex>
#include <limits>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double epsrel = 1e-10;
constexpr size_t limit = 1000;

// A GSL integration workspace for one computation; the GSL error handler
// is switched off meanwhile: a tolerance not quite reached is not an error
// here, the best estimate is used.
class Quadrature {
public:
    Quadrature()
        : w_(gsl_integration_workspace_alloc(limit)),
          old_(gsl_set_error_handler_off()) {}
    ~Quadrature() {
        gsl_integration_workspace_free(w_);
        gsl_set_error_handler(old_);
    }
    Quadrature(const Quadrature&) = delete;
    Quadrature& operator=(const Quadrature&) = delete;

    // Integral over [a, b].
    double finite(gsl_function* f, double a, double b) {
        double r = 0, err = 0;
        gsl_integration_qag(f, a, b, 0, epsrel, limit, GSL_INTEG_GAUSS31, w_, &r, &err);
        return r;
    }
    // Integral over [a, inf).
    double above(gsl_function* f, double a) {
        double r = 0, err = 0;
        gsl_integration_qagiu(f, a, 0, epsrel, limit, w_, &r, &err);
        return r;
    }

private:
    gsl_integration_workspace* w_;
    gsl_error_handler_t* old_;
};

// ---- cosine transform: Zolotarev's integral ----

// kwwc(x) = alpha / (|alpha - 1| x) * integral over theta in (0, pi/2) of
// g exp(-g), with g = (x cos(theta) / sin(alpha theta))^(alpha/(alpha-1))
// * cos((alpha-1) theta) / cos(theta) monotone from 0 to infinity or back.
// The lower half theta <= pi/4 is integrated in u = ln theta, the upper
// half in u = ln phi with phi = pi/2 - theta.
struct Zolotarev {
    double alpha;     // the exponent beta
    double p;         // alpha / (alpha - 1)
    double logx;      // ln of the frequency
    double sd, cd;    // sin and cos of (2 - alpha) pi/2: sin(alpha pi/2) and
                      // -cos(alpha pi/2) without rounding trouble near alpha = 2
    bool upper;       // the half theta > pi/4

    Zolotarev(double x, double a)
        : alpha(a), p(a / (a - 1)), logx(std::log(x)),
          sd(std::sin((2 - a) * pi / 2)), cd(std::cos((2 - a) * pi / 2)), upper(false) {}

    // ln g at theta = v (lower half) or theta = pi/2 - v (upper half).
    double log_g(double v) const {
        double lc, ls, lm;  // ln cos theta, ln sin(alpha theta), ln cos((alpha-1) theta)
        if (!upper) {
            lc = std::log(std::cos(v));
            ls = std::log(std::sin(alpha * v));
            lm = std::log(std::cos((alpha - 1) * v));
        } else {
            lc = std::log(std::sin(v));
            ls = std::log(sd * std::cos(alpha * v) + cd * std::sin(alpha * v));
            lm = std::log(sd * std::cos((alpha - 1) * v) + cd * std::sin((alpha - 1) * v));
        }
        return p * (logx + lc - ls) + lm - lc;
    }
};

// g exp(-g) dv/du at v = exp(u).
double zolotarev_integrand(double u, void* data) {
    const auto* z = static_cast<const Zolotarev*>(data);
    double lg = z->log_g(std::exp(u));
    if (lg > 700) return 0;
    return std::exp(lg - std::exp(lg) + u);
}

// The u in [lo, hi] where ln g changes sign, by bisection; false when it
// does not change sign there.
bool zolotarev_peak(const Zolotarev& z, double lo, double hi, double* u) {
    bool below = z.log_g(std::exp(lo)) > 0;
    if ((z.log_g(std::exp(hi)) > 0) == below) return false;
    for (int n = 0; n < 200 && hi - lo > 1e-13 * (1 + std::fabs(lo)); ++n) {
        double mid = 0.5 * (lo + hi);
        if ((z.log_g(std::exp(mid)) > 0) == below) lo = mid; else hi = mid;
    }
    *u = 0.5 * (lo + hi);
    return true;
}

// |d y/du| at u by a central difference.
template <class F>
double slope(F y, double u) {
    const double h = 1e-7 * (1 + std::fabs(u));
    return std::fabs(y(u + h) - y(u - h)) / (2 * h);
}

// Integral of one half. From the peak of the integrand (g = 1, or the top
// end of the range where g does not cross 1) the range is cut into pieces
// that begin at the width of the peak and double, so that even a very
// narrow peak is resolved; downward, where the integrand falls
// monotonically once past its maximum, the pieces stop when it is
// negligible.
double zolotarev_half(Zolotarev z, bool upper, Quadrature& q) {
    z.upper = upper;
    gsl_function f{zolotarev_integrand, &z};
    const double top = std::log(pi / 4);
    const double bottom = -745;  // below any positive double
    double start = top, rate;
    if (zolotarev_peak(z, bottom, top, &start))
        rate = slope([&z](double u) { return z.log_g(std::exp(u)); }, start);
    else
        rate = slope([&z](double u) { return std::log(zolotarev_integrand(u, &z) + 1e-300); }, start);
    const double width = 1 / std::max(rate, 1e-3);
    double peak = 1e-300, sum = 0;
    for (double a = start, w = width; a > bottom; a -= w, w *= 2) {
        double b = std::max(a - w, bottom);
        sum += q.finite(&f, b, a);
        double hb = zolotarev_integrand(b, &z);
        peak = std::max({peak, hb, zolotarev_integrand(a, &z)});
        if (hb < 1e-20 * peak) break;
    }
    for (double a = start, w = width; a < top; a += w, w *= 2)
        sum += q.finite(&f, a, std::min(a + w, top));
    return sum;
}

double cosine_transform(double x, double beta) {
    if (x == 0) return std::tgamma(1 + 1 / beta);
    if (beta == 1) return 1 / (1 + x * x);
    Quadrature q;
    Zolotarev z(x, beta);
    double integral = zolotarev_half(z, false, q) + zolotarev_half(z, true, q);
    return beta / (std::fabs(beta - 1) * x) * integral;
}

// ---- sine transform: integral on a ray ----

// F(x) = integral of exp(i x t - t^beta) over t > 0 equals, on the ray
// t = s exp(i theta) with theta <= pi/2 and beta theta <= pi/4,
// exp(i theta) * integral of exp(i x t) exp(-t^beta) ds. The sine
// transform is Im F. With subtract, F(0) = Gamma(1 + 1/beta), which is
// real, is taken off under the integral: exp(i x t) becomes
// exp(i x t) - 1. The variable is w with s = scale w^order.
struct Ray {
    double x;       // frequency
    double beta;    // exponent
    double theta;   // angle of the ray
    double scale;   // s per unit of w^order
    double order;   // 1 for beta >= 1, else 1/beta
    bool subtract;  // take F(0) off

    double integrand(double w) const {
        if (w <= 0) return 0;
        double s = scale * std::pow(w, order);
        double dsdw = scale * order * std::pow(w, order - 1);
        std::complex<double> ray = std::polar(1.0, theta);
        std::complex<double> tb = std::polar(std::pow(s, beta), beta * theta);
        std::complex<double> ixt = std::complex<double>(0, x * s) * ray;
        std::complex<double> osc;
        if (subtract) {
            // exp(z) - 1 without cancellation for small |z|.
            double em = std::expm1(ixt.real());
            double half = std::sin(0.5 * ixt.imag());
            osc = {em * std::cos(ixt.imag()) - 2 * half * half,
                   (em + 1) * std::sin(ixt.imag())};
        } else {
            osc = std::exp(ixt);
        }
        return (ray * osc * std::exp(-tb)).imag() * dsdw;
    }
};

double ray_integrand(double w, void* data) {
    return static_cast<const Ray*>(data)->integrand(w);
}

double sine_transform(double x, double beta) {
    if (x == 0) return 0;
    Ray r;
    r.x = x;
    r.beta = beta;
    r.theta = std::min(pi / 2, pi / (4 * beta));
    r.order = beta >= 1 ? 1 : 1 / beta;
    // Mean of s under exp(-s^beta): beyond its inverse the subtraction
    // would cost more than it saves.
    double smean = std::exp(std::lgamma(2 / beta) - std::lgamma(1 / beta));
    r.subtract = x * smean < 1;
    r.scale = std::min(1.0, 1 / x);
    Quadrature q;
    gsl_function f{ray_integrand, &r};
    return q.above(&f, 0);
}

// Common checks: not-a-number beyond the domain, 0 at infinite frequency.
bool outside(float w, float beta, double* result) {
    if (std::isnan(w) || !(beta >= 0.1f && beta <= 2.0f)) {
        *result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (std::isinf(w)) {
        *result = 0;
        return true;
    }
    return false;
}

}  // namespace

float kwwcf(float w, float beta) {
    double r;
    if (outside(w, beta, &r)) return static_cast<float>(r);
    return static_cast<float>(cosine_transform(std::fabs(double(w)), beta));
}

float kwwsf(float w, float beta) {
    double r;
    if (outside(w, beta, &r)) return static_cast<float>(r);
    double v = sine_transform(std::fabs(double(w)), beta);
    return static_cast<float>(w < 0 ? -v : v);
}
