// Minimiser: unconstrained nonlinear least squares from function values
// only, and the variances of the parameters after it.
//
// e04fcf minimises F(X) = sum of fvec(i)^2, i = 1 .. m, over X(1 .. n) by a
// Levenberg-Marquardt trust-region method with a forward-difference
// Jacobian (each column costs one call of the residual routine, counted
// against maxcal). It returns the solution, the sum of squares, the
// residuals, the Jacobian at the solution and its singular value
// decomposition J = U S V^T (S descending, V as columns). e04ycf turns S
// and V into the diagonal of the variance-covariance matrix.
//
// Outcomes, as ifail on return:
//   0  converged: the trust region shrank below xtol relative to the
//      scaled solution, or both the actual and the predicted relative
//      reduction of F fell below ftol = max(xtol^2, 1e-14), or the
//      residuals vanished
//   1  bad input (m < n, n < 1, xtol < 0, maxcal < 1, lj < m, lv < n)
//   2  maxcal calls of the residual routine used without convergence
//   3  no lower point can be found: the tolerances are below the machine
//      precision for this problem (the point returned is the best found)
//   4  the singular value decomposition of the Jacobian failed
//   the negative iflag that the residual routine set: it stopped the run
//   kInterruptedRun  Ctrl-C was pressed (support/interrupt.h): the run
//      stopped before the next evaluation of the residuals
// With xtol below 1e-6 up to three Gauss-Newton steps on a central-
// difference Jacobian follow convergence, each kept only when it lowers F:
// near the minimum of an ill-conditioned problem the error of forward
// differences would otherwise bound the accuracy.
// eta (the line-search accuracy) has no counterpart in this method;
// stepmx bounds the first trust region: its radius is factor times the
// scaled norm of X with factor = min(100, stepmx / |X|) (100 for X = 0).
//
// e04ycf (job 0): cj(l) = fsumsq / (m - n) * sum over i of V(l,i)^2 / S(i)^2
// over the singular values S(i) > max(m, n) * eps * S(1). ifail 1 for
// m < n, n < 1 or fsumsq < 0; a rank r < n gives ifail r + 2 (the sum then
// runs over the r values kept).
#pragma once

namespace orv {

// ifail of a run that Ctrl-C stopped.
inline constexpr int kInterruptedRun = -2;

// Residuals fvec[0..m-1] at xc[0..n-1]. Setting iflag negative stops the
// minimisation, which then returns that value in ifail.
using LsqFun = void (*)(int& iflag, int m, int n, const double xc[],
                        double fvec[]);
// Called every iprint iterations (and before the first) when iprint > 0:
// fjac holds the Jacobian column by column with leading dimension lj, s
// its singular values, igrade its rank; niter iterations and nf residual
// calls so far.
using LsqMon = void (*)(int m, int n, const double xc[], const double fvec[],
                        const double fjac[], int lj, const double s[],
                        int igrade, int niter, int nf);

// x holds the start on entry, the solution on return. fjac has lj * n
// places, v lv * n places (V(l,i) at v[(i-1)*lv + l-1]), s n places.
void e04fcf(int m, int n, LsqFun lsqfun, LsqMon lsqmon, int iprint,
            int maxcal, double eta, double xtol, double stepmx, double x[],
            double& fsumsq, double fvec[], double fjac[], int lj, double s[],
            double v[], int lv, int& niter, int& nf, int& ifail);

void e04ycf(int job, int m, int n, double fsumsq, const double s[],
            const double v[], int lv, double cj[], int& ifail);

}  // namespace orv
