// Levenberg-Marquardt least squares over MINPACK's lmdif (forward-difference Jacobian).
//
// Mapping onto lmdif: ftol, xtol, gtol go unchanged; epsilon is lmdif's
// epsfcn (relative Jacobian step sqrt(epsilon)); stepbound is its factor;
// maxcall becomes maxfev = maxcall * (n_par + 1); the scaling is lmdif's
// own (mode 1); a printout callback is called on lmdif's iflag 0 (nprint
// 1). lmdif's info 0 .. 8 are the exit codes 0 .. 8, its user stop
// (negative info, after an evaluation set *info negative) is code 10, and
// work space that cannot be had is code 9. nfev counts our calls of the
// evaluation; fnorm is the norm of the residuals lmdif returns, which
// belong to the returned parameters (NaN on code 0, when none were computed).
#include "ops/lm_layer.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#if __has_include(<cminpack.h>)
#include <cminpack.h>
#else
#include <cminpack-1/cminpack.h>
#endif

#include "core/interrupt.h"

namespace {

constexpr double kUserTol = 30 * DBL_EPSILON;
constexpr int kUserBreak = 10;
constexpr int kNoMemory = 9;

// What lmdif's callback needs to reach the caller's functions.
struct Adapter {
    lm_evaluate_ftype* evaluate;  // the caller's residuals
    lm_print_ftype* printout;     // the caller's report, or null
    void* data;                   // the caller's record
    std::vector<double> par;      // a copy of lmdif's point, given to the caller
    int iter = 0;                 // iterations reported so far
    int nfev = 0;                 // evaluations so far
};

int call_back(void* p, int m, int n, const double* x, double* fvec, int iflag)
{
    Adapter* a = static_cast<Adapter*>(p);
    a->par.assign(x, x + n);
    if (iflag == 0) {
        if (a->printout)
            a->printout(n, a->par.data(), m, fvec, a->data, 0, ++a->iter, a->nfev);
        return 0;
    }
    // After SIGINT the minimisation stops; the fit's next safe point
    // throws the interrupt.
    if (NInterrupt::pending())
        return -1;
    int info = 0;
    try {
        a->evaluate(a->par.data(), m, fvec, a->data, &info);
    } catch (...) {
        info = -1;  // nothing may be thrown through lmdif
    }
    ++a->nfev;
    return info < 0 ? -1 : 0;
}

// lmdif with its work arrays; returns its info.
int run_lmdif(Adapter* a, int m, int n, double* par, std::vector<double>* fvec,
              const lm_control_type& c)
{
    const int ld = m > 1 ? m : 1;
    const size_t nn = n > 1 ? static_cast<size_t>(n) : 1;
    std::vector<double> diag(nn), fjac(static_cast<size_t>(ld) * nn), qtf(nn);
    std::vector<double> wa1(nn), wa2(nn), wa3(nn), wa4(static_cast<size_t>(ld));
    std::vector<int> ipvt(nn);
    int nfev = 0;
    return __cminpack_func__(lmdif)(call_back, a, m, n, par, fvec->data(), c.ftol, c.xtol,
                                    c.gtol, c.maxcall * (n + 1), c.epsilon, diag.data(), 1,
                                    c.stepbound, a->printout ? 1 : 0, &nfev, fjac.data(), ld,
                                    ipvt.data(), qtf.data(), wa1.data(), wa2.data(),
                                    wa3.data(), wa4.data());
}

}  // namespace

const char* const lm_shortmsg[] = {
    "invalid input",        "success (f)",         "success (p)",
    "success (f,p)",        "success (g)",         "call limit",
    "precision limit (f)",  "precision limit (p)", "precision limit (g)",
    "no memory",            "user break",
};

void lm_initialize_control(lm_control_type* control)
{
    control->ftol = kUserTol;
    control->xtol = kUserTol;
    control->gtol = kUserTol;
    control->epsilon = kUserTol;
    control->stepbound = 100.;
    control->maxcall = 100;
    control->fnorm = 0;
    control->nfev = 0;
    control->info = 0;
}

void lm_minimize(int m_dat, int n_par, double* par, lm_evaluate_ftype* evaluate,
                 lm_print_ftype* printout, void* data, lm_control_type* control)
{
    Adapter a{evaluate, printout, data, {}, 0, 0};
    control->nfev = 0;
    control->fnorm = std::numeric_limits<double>::quiet_NaN();
    try {
        a.par.reserve(n_par > 0 ? static_cast<size_t>(n_par) : 0);
        std::vector<double> fvec(m_dat > 1 ? static_cast<size_t>(m_dat) : 1);
        const int info = run_lmdif(&a, m_dat, n_par, par, &fvec, *control);
        control->info = info < 0 ? kUserBreak : info;
        if (info != 0)
            control->fnorm = __cminpack_func__(enorm)(m_dat, fvec.data());
    } catch (const std::bad_alloc&) {
        control->info = kNoMemory;
    }
    control->nfev = a.nfev;
}
