// Ticks of plumo2's PostScript axes.
#include "plot/ticks.h"

#include <cmath>

#include "core/error.h"
#include "core/utilities.h"

namespace {

// The largest number of tacks of a logarithmic axis.
constexpr unsigned max_log_tacks = 30;

// A tack step of 1, 2, 2.5 or 5 times a power of ten, chosen from the
// range, with its number of subdivisions.
void linear_step(double vmin, double vmax, double* dtack, int* ntpt)
{
    const double r = std::log10(vmax - vmin);
    const double ir = r >= 0 ? std::trunc(r) : std::trunc(r - 1);
    const double rd = std::pow(10.0, r - ir);
    const double p = std::pow(10.0, ir);
    if (rd > 9.99999) {
        *dtack = 2.5 * p;
        *ntpt = 5;
    } else if (rd > 5.00001) {
        *dtack = 2 * p;
        *ntpt = 4;
    } else if (rd > 2.500005) {
        *dtack = p;
        *ntpt = 5;
    } else if (rd > 1.600003) {
        *dtack = 0.5 * p;
        *ntpt = 5;
    } else if (rd > 1.250002) {
        *dtack = 0.4 * p;
        *ntpt = 4;
    } else {
        *dtack = 0.25 * p;
        *ntpt = 5;
    }
}

void linear_ticks(double vmin, double vmax, std::vector<double>* tack, int* ntpt,
                  double* ticklim)
{
    double dtack;
    linear_step(vmin, vmax, &dtack, ntpt);
    const double q0 = vmin / dtack;
    const double t0 = q0 <= 0 ? std::trunc(q0) - 1 : std::trunc(q0);
    const double tack0 = t0 * dtack;
    const double q1 = vmax / dtack;
    const double tn = q1 < 0 ? std::trunc(q1) - 1 : std::trunc(q1);
    double nt = std::trunc(((tn + 1) * dtack - tack0) / dtack);
    // Counted in steps where the span of the trial values passes the
    // largest double, so that the loop below ends.
    if (!std::isfinite(nt))
        nt = tn + 1 - t0;
    const double vsub = vmin - 0.0001 * (vmax - vmin);
    const double vsup = vmax + 0.0001 * (vmax - vmin);
    for (double i = 0; i <= nt + 2; ++i) {
        double v = tack0 + i * dtack;
        if (vsub <= v && v <= vsup)
            tack->push_back(v);
    }
    if (tack->empty())
        throw CError("PROGRAM ERROR/ Ticks/ Bad Limits: " + strg(vmin) + ", " + strg(vmax));
    ticklim[0] = tack0;
    ticklim[1] = tack->back() + dtack;
}

// The exponent of the decade of lg (a decimal logarithm), with a margin
// that keeps exact powers of ten in their own decade.
double decade_of(double lg)
{
    return lg > 0 ? std::trunc(lg + 1e-6) : std::trunc(lg - 1e-6) - 1;
}

// Decades between tacks: 1 below 14 decades of range, 3 below 28, 6 below
// 35, and 9 from 35 to 40, so that the tack loop always advances.
double decade_step(double rlgrel)
{
    double incr = std::trunc(rlgrel / 7 + 1);
    if (incr == 2)
        return 1;
    if (incr > 3)
        return 3 * (incr - 3);
    return incr;
}

void log_ticks(double vmin, double vmax, std::vector<double>* tack, int* ntpt,
               double* ticklim)
{
    if (vmin <= 0)
        throw CError("PROGRAM ERROR/ Ticks/ negative log argument");
    const double rlgmin = std::log10(vmin);
    const double rlgmax = std::log10(vmax);
    const double rlgrel = rlgmax - rlgmin;
    if (rlgrel > 40)
        throw CError("Excessive log range");
    double minexp = decade_of(rlgmin);
    double maxexp = decade_of(rlgmax);
    const double incr = decade_step(rlgrel);
    if (incr > 1) {
        minexp -= std::fmod(minexp, incr);
        maxexp -= std::fmod(maxexp, incr);
    }
    for (double i = minexp; i <= maxexp; i += incr) {
        double v = std::pow(10.0, i);
        if (vmin / 1.000001 <= v && v <= vmax * 1.000001) {
            if (tack->size() == max_log_tacks)
                throw CError("PROG ERR too many tacks");
            tack->push_back(v);
        }
    }
    if (tack->empty()) {
        ticklim[0] = std::pow(10.0, minexp);
        ticklim[1] = std::pow(10.0, maxexp + 1);
    } else {
        ticklim[0] = tack->front() / std::pow(10.0, incr);
        ticklim[1] = tack->back() * std::pow(10.0, incr);
    }
    if (incr == 1)
        *ntpt = rlgrel <= 7 ? 9 : 1;
    else
        *ntpt = -static_cast<int>(incr);
}

}  // namespace

namespace plotaux {

void calc_ticks(int logscale, double vmin, double vmax, std::vector<double>* tack,
                int* ntpt, double* ticklim)
{
    // Written so that a NaN limit, or a range too wide for a double, is
    // refused too.
    if (!(vmin < vmax) || !std::isfinite(vmax - vmin))
        throw CError("PROGRAM ERROR/ Ticks/ Bad Limits: " + strg(vmin) + ", " + strg(vmax));
    tack->clear();
    if (logscale)
        log_ticks(vmin, vmax, tack, ntpt, ticklim);
    else
        linear_ticks(vmin, vmax, tack, ntpt, ticklim);
}

}  // namespace plotaux
