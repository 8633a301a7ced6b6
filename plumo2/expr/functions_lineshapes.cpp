// Kernels of the line shapes and of the momentum transfer of neutron scattering.
#include "expr/functions.h"

#include <cmath>
#include <limits>

#include "expr/func.h"
#include "expr/kww.h"

namespace {

bool kww_domain(double beta) { return beta >= 0.1 && beta <= 2; }

// v rounded to single precision; beyond its range infinite (a plain
// conversion would be undefined there).
float to_float(double v)
{
    if (std::fabs(v) > std::numeric_limits<float>::max())
        return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// The stretched-exponential transforms take and return single precision.
double kwwc(double w, double beta)
{
    return kwwcf(to_float(w), to_float(beta));
}

// The Gaussian that replaces the centre of skww: it meets the cosine
// transform at the cut-off wc in value and logarithmic slope. Renewed only
// when beta or wc change; each thread that evaluates has its own.
struct SkwwCache {
    double b = 0;     // the shape parameter it was made for
    double wc = 0;    // the cut-off it was made for
    double sig2 = 0;  // variance of the Gaussian
    double amp = 0;   // its amplitude
};
thread_local SkwwCache skww_cache;

void skww_renew(double beta, double wc)
{
    SkwwCache& c = skww_cache;
    c.b = beta;
    c.wc = wc;
    double wcf = to_float(wc);
    c.sig2 = -0.0002 * wc * wc / (std::log(kwwc(1.0001 * wcf, beta)) - std::log(kwwc(0.9999 * wcf, beta)));
    c.amp = std::exp(wc * wc * 0.5 / c.sig2) * kwwc(wc, beta);
}

}  // namespace

double func_gauss(double x, double s)
{
    return s == 0 ? 0 : std::exp(-x * x / (2 * s * s)) / std::sqrt(twopi) / s;
}

double func_gaussnn(double x, double s)
{
    return s == 0 ? 0 : std::exp(-x * x / (2 * s * s));
}

double cauchy_height(double s)
{
    return std::fabs(s) * 2 / twopi;
}

// The whole-scan kernel of eval.cpp evaluates the same quotient.
double func_cauchy(double x, double s)
{
    return s == 0 ? 0 : cauchy_height(s) / (x * x + s * s);
}

double func_cauchy2(double x, double p, double w)
{
    if (w == 0)
        return 0;
    return w * 2 / twopi * (1 / (w * w + (x - p) * (x - p)) + 1 / (w * w + (x + p) * (x + p)));
}

double func_kwwc(double w, double beta)
{
    return kww_domain(beta) ? kwwc(w, beta) : 0;
}

double func_kwws(double w, double beta)
{
    if (!kww_domain(beta))
        return 0;
    return kwwsf(to_float(w), to_float(beta));
}

double func_skww(double w, double beta, double wc)
{
    if (!kww_domain(beta) || wc <= 0)
        return 0;
    if (beta != skww_cache.b || wc != skww_cache.wc)
        skww_renew(beta, wc);
    if (std::fabs(w) >= wc)
        return kwwc(w, beta);
    return skww_cache.amp * std::exp(-0.5 * w * w / skww_cache.sig2);
}

double func_q4w(double hbarw, double Ei, double twotheta)
{
    if (hbarw > Ei)
        return -1;
    return std::sqrt(0.4825967201404584 *
                     (2 * Ei - hbarw - 2 * std::cos(twotheta * twopi / 360) * std::sqrt(Ei * (Ei - hbarw))));
}
