// Cumulative distribution of curve files by repeated halving of their integrals.
#include "ops/cumulative_distribution.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include "core/dialog.h"
#include "core/error.h"
#include "core/interrupt.h"
#include "core/line_input.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"
#include "ops/curve_integral.h"

namespace {

// 2^30 + 1 points per scan are the most that an int index can count.
constexpr int max_divisions = 30;

// The record that Brent's method passes to IntervalDifference.
struct DifferenceData {
    NCurveFile::CumDisDatTyp* cd;  // curve scan and interval
    std::exception_ptr error;      // first failure inside the function
};

// Integral over [low, mid] minus integral over [mid, hig]: zero where mid
// halves the integral. Errors must not cross the C code of GSL: the first
// one is kept and thrown again after the solver step.
double IntervalDifference(double mid, void* data)
{
    DifferenceData* d = static_cast<DifferenceData*>(data);
    if (d->error)
        return 0;
    const NCurveFile::CumDisDatTyp& c = *d->cd;
    try {
        return NCurveFile::NumericIntegral(c.fc, nullptr, c.k, c.j, c.low, mid, c.ws) -
               NCurveFile::NumericIntegral(c.fc, nullptr, c.k, c.j, mid, c.hig, c.ws);
    } catch (...) {
        d->error = std::current_exception();
        return 0;
    }
}

// The difference is minus the integral at low and plus the integral at
// hig; without a finite non-zero integral the bracket holds no sign change
// and the solver's root would be undefined.
void require_sign_change(const NCurveFile::CumDisDatTyp& c)
{
    const double total =
        NCurveFile::NumericIntegral(c.fc, nullptr, c.k, c.j, c.low, c.hig, c.ws);
    if (std::isfinite(total) && total != 0)
        return;
    throw CError("integral of file " + strg(c.k) + " scan " + strg(c.j) + " over [" +
                 strg(c.low) + "," + strg(c.hig) + "] is " + strg(total) +
                 ": no cumulative distribution");
}

struct SolverFree {
    void operator()(gsl_root_fsolver* s) const { gsl_root_fsolver_free(s); }
};

void rethrow_if(const DifferenceData& d)
{
    if (d.error)
        std::rethrow_exception(d.error);
}

// The point that halves the integral over [cd.low, cd.hig], by Brent's method.
double halving_point(NCurveFile::CumDisDatTyp& cd)
{
    require_sign_change(cd);
    DifferenceData d{&cd, nullptr};
    gsl_function F{IntervalDifference, &d};
    std::unique_ptr<gsl_root_fsolver, SolverFree> s(
        gsl_root_fsolver_alloc(gsl_root_fsolver_brent));
    gsl_root_fsolver_set(s.get(), &F, cd.low, cd.hig);
    rethrow_if(d);
    double root = gsl_root_fsolver_root(s.get());
    for (int iter = 0; iter < 20; ++iter) {
        int status = gsl_root_fsolver_iterate(s.get());
        rethrow_if(d);
        if (status != GSL_SUCCESS)
            break;
        root = gsl_root_fsolver_root(s.get());
        if (gsl_root_test_interval(gsl_root_fsolver_x_lower(s.get()),
                                   gsl_root_fsolver_x_upper(s.get()), 0, 1e-10) == GSL_SUCCESS)
            break;
    }
    return root;
}

// Scan j of the distribution: n = 2^nb + 1 points from low to hig.
CScan distribution_scan(const COlc* fc, unsigned k, unsigned j, int nb, double low, double hig,
                        mystd::IntegrationWorkspace* ws)
{
    const int n = 1 << nb;
    CScan s;
    s.z = fc->VC[j].z;
    s.x.resize(n + 1);
    s.y.resize(n + 1);
    for (int i = 0; i <= n; ++i)
        s.x[i] = static_cast<double>(i) / n;
    s.y[0] = low;
    s.y[n] = hig;
    NCurveFile::CumDisDatTyp cd{fc, k, j, low, hig, ws};
    NCurveFile::DivideInterval(s.y, 0, n, cd);
    return s;
}

COld distribution_file(const COlc* fc, unsigned k, int nb, double low, double hig,
                       mystd::IntegrationWorkspace* ws)
{
    COld fout;
    fout.name = "Phi_" + fc->name;
    fout.xco = CCoord("r", "");
    fout.yco = CCoord("Phi^-1(r)", "");
    fout.ZCo = fc->ZCo;
    fout.lDoc = fc->lDoc;
    fout.lDoc.push_back("cumulative distribution");
    for (unsigned j = 0; j < fc->nScan(); ++j)
        fout.VS.push_back(distribution_scan(fc, k, j, nb, low, hig, ws));
    return fout;
}

}  // namespace

namespace NCurveFile {

void DivideInterval(std::vector<double>& Y, int ilow, int ihig, CumDisDatTyp& data)
{
    if (ihig - ilow < 2)
        return;
    data.low = Y[ilow];
    data.hig = Y[ihig];
    const int mid = (ilow + ihig) / 2;
    NInterrupt::check();
    Y[mid] = halving_point(data);
    DivideInterval(Y, ilow, mid, data);
    DivideInterval(Y, mid, ihig, data);
}

void CumulativeDistribution()
{
    static int nb = 3;
    static double low = -3, hig = 3;
    RestoreOnFailure keep_nb(&nb);
    RestoreOnFailure keep_low(&low);
    RestoreOnFailure keep_hig(&hig);
    nb = iask("How many twofold divisions", 1, nb);
    if (nb > max_divisions)
        throw CError("at most " + strg(max_divisions) + " twofold divisions");
    if (nb <= 0) {
        NRead::end_early();
        return;
    }
    low = dask("Lower bound for Phi^-1(r)", 1, low);
    hig = dask("Upper bound for Phi^-1(r)", 1, hig);
    if (!(low < hig)) {
        std::printf("! lower bound not below upper bound: nothing made\n");
        NRead::end_early();
        return;
    }
    if (!std::isfinite(low) || !std::isfinite(hig))
        throw CError("bounds for Phi^-1(r) must be finite");
    NOlm::IterateC fiter;
    NOlm::SelNew();
    mystd::IntegrationWorkspace ws;
    while (const COlc* fc = fiter()) {
        COld fout = distribution_file(fc, fiter.Sel.V[fiter.iV - 1], nb, low, hig, &ws);
        NOlm::OloAdd(&fout);
    }
}

}  // namespace NCurveFile
