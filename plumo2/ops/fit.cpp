// Curve fitting: checks, the minimisation of each scan, quality values and the fit's printed lines.
#include "ops/fit.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/error.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "expr/tree.h"
#include "ops/fit_residuals.h"
#include "ops/fit_tune.h"

namespace NCurveFile {

namespace {

// allow_slow_conv as the command asks, and true again however it ends.
class SlowConvolution {
public:
    explicit SlowConvolution(bool allow) { allow_slow_conv = allow; }
    ~SlowConvolution() { allow_slow_conv = true; }
    SlowConvolution(const SlowConvolution&) = delete;
    SlowConvolution& operator=(const SlowConvolution&) = delete;
};

// The data file of curve file c, checked for a fit.
const COld& data_of(const COlc& c)
{
    if (!c.T->has_farg)
        throw CError("curve has no formal argument t");
    if (c.kd >= NOlm::MOM.size())
        throw CError("number of data file out of range");
    const COld* d = NOlm::MOM[c.kd].D();
    if (!d)
        throw CError("is not a data file");
    if (d->nScan() != c.nScan())
        throw CError("data file and curve file have different number of scans");
    return *d;
}

// Coefficient of determination; the spread of y is summed about the mean,
// the same value as sum y^2 - (sum y)^2 / n without its cancellation.
double determination(const std::vector<double>& y, double fnorm)
{
    double mean = 0;
    for (double v : y)
        mean += v;
    mean /= static_cast<double>(y.size());
    double spread = 0;
    for (double v : y)
        spread += (v - mean) * (v - mean);
    if (spread == 0)
        return -1;
    return 1 - fnorm * fnorm / spread;
}

void store_quality(CCurve* cu, const CScan& s, const lm_control_type& control)
{
    const double nd = static_cast<double>(s.y.size());
    cu->Quality[0] = control.info;
    cu->Quality[1] = determination(s.y, control.fnorm);
    cu->Quality[2] = control.fnorm * control.fnorm / nd;
}

void print_result(const CCurve& cu, const std::vector<unsigned>& free,
                  const lm_control_type& control)
{
    for (unsigned ip : free)
        std::printf(" %12g", cu.P[ip]);
    std::printf(" (%3d->%9.7g)%s\n", control.nfev, cu.Quality[NFitTune::mFitMetric],
                lm_shortmsg[control.info]);
}

void fit_file(COlc* c, unsigned k, bool show_k)
{
    const COld& d = data_of(*c);
    if (c->ProtectedScans.size() > 0)
        std::printf("some scans are protected\n");
    c->lDoc.push_back("fitted to file " + strg(c->kd) + " " + d.name);
    lm_control_type control = FitControl();
    for (unsigned j = 0; j < c->nScan(); ++j) {
        if (c->ProtectedScans.contains(j))
            continue;
        if (show_k)
            std::printf("%3d", static_cast<int>(k));
        std::printf("%3d", static_cast<int>(j));
        const std::vector<unsigned> free = free_parameters(*c, j);
        if (free.empty())
            continue;
        if (NFitTune::nPrint != 0)
            std::printf("\n");
        FitScan(k, j, &control);
        print_result(c->VC[j], free, control);
    }
}

}  // namespace

lm_control_type FitControl()
{
    lm_control_type control;
    lm_initialize_control(&control);
    control.epsilon = NFitTune::Epsilon;
    control.stepbound = NFitTune::Factor;
    control.maxcall = NFitTune::nCall;
    return control;
}

void FitScan(unsigned k, unsigned j, lm_control_type* control)
{
    FitRecord r;
    r.fc = NOlm::MOM.at(k).C();
    if (!r.fc)
        throw CError("is not a curve file");
    r.fd = &data_of(*r.fc);
    r.k = k;
    r.j = j;
    r.free = free_parameters(*r.fc, j);
    if (r.free.empty())
        return;
    CCurve& cu = r.fc->VC.at(j);
    const std::vector<double> start = cu.P;
    std::vector<double> par;
    for (unsigned ip : r.free)
        par.push_back(cu.P.at(ip));
    r.timeout = static_cast<double>(std::time(nullptr)) + NFitTune::maxtime;
    const CScan& s = r.fd->VS.at(j);
    lm_minimize(static_cast<int>(s.size()), static_cast<int>(par.size()), par.data(),
                globalEvaluate, globalPrintout, &r, control);
    if (control->info == 10) {
        cu.P = start;
        throw CError("exception in fit function");
    }
    for (size_t n = 0; n < r.free.size(); ++n)
        cu.P[r.free[n]] = par[n];
    store_quality(&cu, s, *control);
}

void Fit(bool _allow_slow_conv)
{
    SlowConvolution slow(_allow_slow_conv);
    const bool show_k = NOlm::FSel.size() > 1;
    NOlm::IterateC fiter;
    while (COlc* c = fiter())
        fit_file(c, fiter.Sel.V[fiter.iV - 1], show_k);
}

}  // namespace NCurveFile
