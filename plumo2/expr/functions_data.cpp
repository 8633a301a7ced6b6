// Kernels that draw on data: random numbers, membership in a vector, interpolation in on-line files.
#include "expr/functions.h"

#include <cmath>
#include <string>

#include "core/error.h"
#include "core/online_memory.h"
#include "core/random_numbers.h"

namespace {

// round(v) when it is an index below n; n otherwise (also for negative
// values and not-a-number).
unsigned rounded_index(double v, unsigned n)
{
    double r = std::round(v);
    return r >= 0 && r < n ? static_cast<unsigned>(r) : n;
}

// Linear interpolation in ascending x; 0 outside [x first, x last]. A scan
// of one point has the value at that x alone.
double interpolate(const CScan& s, double v)
{
    unsigned n = s.size();
    if (n == 0 || v < s.x[0] || v > s.x[n - 1])
        return 0;
    if (n == 1)
        return s.y[0];
    unsigned lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        unsigned mid = (lo + hi) / 2;
        if (v < s.x[mid])
            hi = mid;
        else
            lo = mid;
    }
    return s.y[lo] + (v - s.x[lo]) / (s.x[hi] - s.x[lo]) * (s.y[hi] - s.y[lo]);
}

}  // namespace

double func_ran(double a, double b)
{
    double lo = a < b ? a : b;
    double hi = a < b ? b : a;
    return lo + NRNG::uniform() * (hi - lo);
}

double func_in(double a, std::vector<double> b)
{
    for (double v : b)
        if (a == v)
            return 1;
    return 0;
}

double func_data_intp_lin(double v, double k, double j)
{
    unsigned nk = NOlm::MOM.size();
    unsigned kk = rounded_index(k, nk);
    if (kk == nk)
        throw CError("intp: invalid k");
    const COld* d = NOlm::MOM[kk].D();
    if (!d)
        throw CError("f" + std::to_string(kk) + " is no data file");
    unsigned nj = d->nScan();
    unsigned jj = rounded_index(j, nj);
    if (jj == nj)
        throw CError("intp: invalid j");
    return interpolate(d->VS[jj], v);
}
