// Levenberg-Marquardt least squares: the minimiser interface of the fit, over MINPACK's lmdif.
#pragma once

// Settings and results of one minimisation.
struct lm_control_type {
    double ftol;       // stop when the relative reduction of the sum of squares is at most ftol
    double xtol;       // stop when the relative change of the parameters is at most xtol
    double gtol;       // stop when the residuals are orthogonal to the Jacobian within gtol
    double epsilon;    // square of the relative step of the finite-difference Jacobian
    double stepbound;  // factor of the initial bound on the step
    double fnorm;      // result: Euclidean norm of the residuals at the returned parameters
    int maxcall;       // at most maxcall * (number of parameters + 1) evaluations
    int nfev;          // result: number of evaluations
    int info;          // result: exit code 0 .. 10, texts in lm_shortmsg
};

// Residuals of the parameters par into fvec[0 .. m_dat-1]; setting *info
// negative stops the minimisation (exit code 10), and so does a throw.
using lm_evaluate_ftype = void(double* par, int m_dat, double* fvec, void* data, int* info);
// Progress report, called with iflag 0 at the start of every iteration.
using lm_print_ftype = void(int n_par, double* par, int m_dat, double* fvec, void* data,
                            int iflag, int iter, int nfev);

// Fills the control record with the defaults: ftol, xtol, gtol and
// epsilon 30 times the machine precision of double, stepbound 100,
// maxcall 100.
void lm_initialize_control(lm_control_type* control);

// Minimises the sum of squares of the m_dat residuals over the n_par
// parameters par, starting from the values in par. On return par holds the
// minimiser's solution (on exit code 10 the parameters reached so far, not
// a solution), and control has fnorm, nfev and info. printout may be null.
void lm_minimize(int m_dat, int n_par, double* par, lm_evaluate_ftype* evaluate,
                 lm_print_ftype* printout, void* data, lm_control_type* control);

// Short texts of the exit codes 0 .. 10.
extern const char* const lm_shortmsg[];
