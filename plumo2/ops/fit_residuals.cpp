// Residuals of a curve fit: model values of the curve file against the y values of its data scan.
#include "ops/fit_residuals.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <stdexcept>

#include "core/error.h"
#include "expr/tree.h"

namespace {

// par is indexed by position in r.free: with free parameters 0 and 2, par[1] goes to P[2]. Fixed
// parameters keep their values.
void set_parameters(const FitRecord& r, const double* par)
{
    std::vector<double>& P = r.fc->VC.at(r.j).P;
    for (size_t n = 0; n < r.free.size(); ++n)
        P.at(r.free[n]) = par[n];
}

// The residual of logarithmic weighting; 0 where y or f is below 1e-99.
double log_residual(double y, double f)
{
    // Such a point adds nothing to the sum of squares, and the logarithm never sees a zero or
    // negative argument.
    if (y < 1e-99 || f < 1e-99)
        return 0;
    return std::log(y / f);
}

void residuals(const FitRecord& r, const double* par, int m_dat, double* fvec)
{
    // A timeout of 0 means no limit. The clock is read once per evaluation, so an evaluation
    // already running is not cut short.
    if (r.timeout != 0 && static_cast<double>(std::time(nullptr)) > r.timeout)
        throw CError("reached fit time out");
    // This must precede the evaluation, which receives only x, k and j and no parameter values.
    set_parameters(r, par);
    const CScan& s = r.fd->VS.at(r.j);
    // Kept from one evaluation to the next, so that its storage is reused.
    thread_local std::vector<double> f;
    r.fc->T->tree_curve_val_vec(&f, s.x, r.k, r.j);
    const size_t n = static_cast<size_t>(m_dat);
    // The loops below use raw pointers up to n, so both lengths are checked first.
    if (f.size() < n || s.y.size() < n)
        throw std::out_of_range("model or data shorter than the points of the fit");
    const double* model = f.data();
    const double* y = s.y.data();
    for (size_t i = 0; i < n; ++i)
        if (model[i] > DBL_MAX)
            throw CError("function evaluation return INFINITY");
    if (r.fc->weight_y_log)
        for (size_t i = 0; i < n; ++i)
            fvec[i] = log_residual(y[i], model[i]);
    else
        for (size_t i = 0; i < n; ++i)
            fvec[i] = y[i] - model[i];
}

}  // namespace

// The indices come in ascending order, which also fixes the order of par in the fit. A parameter
// beyond the end of Fixed counts as free.
std::vector<unsigned> free_parameters(const COlc& fc, unsigned j)
{
    std::vector<unsigned> free;
    const unsigned np = fc.T->npar();
    for (unsigned ip = 0; ip < np; ++ip)
        if (ip >= fc.Fixed.size() || !fc.Fixed[ip].contains(j))
            free.push_back(ip);
    return free;
}

// The exception is caught here so that it does not pass through the minimiser. The negative info
// tells it to stop, and fit_scan recognises the failure by outcome 10.
void globalEvaluate(double* par, int m_dat, double* fvec, void* data, int* info)
{
    const FitRecord& r = *static_cast<const FitRecord*>(data);
    try {
        residuals(r, par, m_dat, fvec);
    } catch (const std::exception& e) {
        // Scans fitted by the pool collect their messages, which fit_file prints in scan order; a
        // single fit writes at once.
        if (r.messages) {
            *r.messages += std::string("\n") + e.what() + "\n";
        } else {
            std::fflush(stdout);
            std::fprintf(stderr, "\n%s\n", e.what());
        }
        *info = -1;
    }
}

// The minimiser calls this to report progress; it stays silent because print_result writes the
// line for each scan.
void globalPrintout(int, double*, int, double*, void*, int, int, int) {}
