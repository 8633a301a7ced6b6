// Minimiser: Levenberg-Marquardt with a trust region on the scaled
// parameters, each step from the singular value decomposition of the
// scaled Jacobian (GSL), and the variances from the decomposition at the
// solution.
#include "fit/minimiser/least_squares.h"

#include <gsl/gsl_linalg.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "support/interrupt.h"

namespace orv {

namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();

using Matrix = std::unique_ptr<gsl_matrix, decltype(&gsl_matrix_free)>;
using Vector = std::unique_ptr<gsl_vector, decltype(&gsl_vector_free)>;

Matrix matrix(int rows, int columns) {
  return {gsl_matrix_alloc(rows, columns), gsl_matrix_free};
}
Vector vector(int n) { return {gsl_vector_alloc(n), gsl_vector_free}; }

double norm(const double a[], int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += a[i] * a[i];
  return std::sqrt(sum);
}

// The residual routine with its call count.
struct Residuals {
  LsqFun fun;
  int m, n;
  int calls = 0;
  int stop = 0;  // the negative iflag of a stop, else 0

  bool at(const double x[], double f[]) {
    // Ctrl-C ends the run as a stop of the residual routine would.
    if (interrupt_requested()) {
      stop = kInterruptedRun;
      return false;
    }
    ++calls;
    int iflag = 1;
    fun(iflag, m, n, x, f);
    if (iflag < 0) stop = iflag;
    return iflag >= 0;
  }
};

// Forward differences, column j with the step sqrt(eps) * |x(j)| (sqrt(eps)
// for x(j) = 0).
bool jacobian(Residuals& r, double x[], const double f[], double fjac[],
              int lj, double work[]) {
  const double h0 = std::sqrt(kEps);
  for (int j = 0; j < r.n; ++j) {
    const double keep = x[j];
    const double h = keep == 0.0 ? h0 : h0 * std::fabs(keep);
    x[j] = keep + h;
    const bool ok = r.at(x, work);
    x[j] = keep;
    if (!ok) return false;
    for (int i = 0; i < r.m; ++i) fjac[j * lj + i] = (work[i] - f[i]) / h;
  }
  return true;
}

// Central differences, column j with the step eps^(1/3) * |x(j)|: more
// accurate than forward differences, at twice the calls.
bool central_jacobian(Residuals& r, double x[], double fjac[], int lj,
                      double up[], double down[]) {
  const double h0 = std::cbrt(kEps);
  for (int j = 0; j < r.n; ++j) {
    const double keep = x[j];
    const double h = keep == 0.0 ? h0 : h0 * std::fabs(keep);
    x[j] = keep + h;
    bool ok = r.at(x, up);
    x[j] = keep - h;
    ok = ok && r.at(x, down);
    x[j] = keep;
    if (!ok) return false;
    for (int i = 0; i < r.m; ++i) fjac[j * lj + i] = (up[i] - down[i]) / (2 * h);
  }
  return true;
}

// The decomposition of J with column j divided by scale(j): a Householder
// QR factorisation J = Q R (on the columns, which lie contiguously), then
// the decomposition of the small R = U S V^T, so that J = (Q U) S V^T
// without forming Q U; g = (Q U)^T f is what the steps need of it.
struct Decomposition {
  int m, n;
  std::vector<double> a, qtf;  // the columns of J, reduced in place; Q^T f
  Matrix r, v;
  Vector s, work;
  std::vector<double> g;
  Decomposition(int m_, int n_)
      : m(m_), n(n_), a(static_cast<size_t>(m_) * n_), qtf(m_),
        r(matrix(n_, n_)), v(matrix(n_, n_)), s(vector(n_)),
        work(vector(n_)), g(n_) {}

  bool of(const double fjac[], int lj, const double scale[],
          const double f[]) {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) a[j * m + i] = fjac[j * lj + i] / scale[j];
    std::copy(f, f + m, qtf.begin());
    for (int k = 0; k < n; ++k) reflect(k);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        gsl_matrix_set(r.get(), i, j, j >= i ? a[j * m + i] : 0.0);
    if (gsl_linalg_SV_decomp(r.get(), v.get(), s.get(), work.get()) !=
        GSL_SUCCESS)
      return false;
    for (int i = 0; i < n; ++i) {
      double dot = 0.0;
      for (int k = 0; k < n; ++k) dot += gsl_matrix_get(r.get(), k, i) * qtf[k];
      g[i] = dot;
    }
    return true;
  }
  double sv(int i) const { return gsl_vector_get(s.get(), i); }
  double V(int l, int i) const { return gsl_matrix_get(v.get(), l, i); }

 private:
  // The reflector that clears column k below its diagonal, applied to the
  // columns after it and to Q^T f.
  void reflect(int k) {
    double* col = a.data() + static_cast<size_t>(k) * m;
    double norm2 = 0.0;
    for (int i = k; i < m; ++i) norm2 += col[i] * col[i];
    if (norm2 == 0.0) return;
    const double alpha = col[k] > 0 ? -std::sqrt(norm2) : std::sqrt(norm2);
    const double v0 = col[k] - alpha;
    // |v|^2 = 2 (|x|^2 - alpha x(k)): both terms of one sign, no cancellation.
    const double vnorm2 = 2 * (norm2 - alpha * col[k]);
    col[k] = v0;
    auto apply = [&](double* y) {
      double dot = 0.0;
      for (int i = k; i < m; ++i) dot += col[i] * y[i];
      const double t = 2 * dot / vnorm2;
      for (int i = k; i < m; ++i) y[i] -= t * col[i];
    };
    for (int j = k + 1; j < n; ++j) apply(a.data() + static_cast<size_t>(j) * m);
    apply(qtf.data());
    col[k] = alpha;
    for (int i = k + 1; i < m; ++i) col[i] = 0.0;
  }
};

// The number of singular values above max(m, n) * eps * S(1).
int rank_of(const double s[], int m, int n) {
  int r = 0;
  const double limit = std::max(m, n) * kEps * s[0];
  for (int i = 0; i < n; ++i)
    if (s[i] > limit) ++r;
  return r;
}

// The scaled step for the trust radius delta: with a(i) = S(i) g(i) and
// g = U^T f, pt = -sum over i of V(:,i) a(i) / (S(i)^2 + lambda), lambda 0
// when the Gauss-Newton step lies within 1.1 delta, else the lambda whose
// step has the length delta within 10 % (Newton on 1 / |pt|, kept inside a
// bracket). Returns lambda.
double scaled_step(const Decomposition& d, int n, double delta,
                   std::vector<double>& pt) {
  const std::vector<double>& g = d.g;
  const double kept = n * kEps * d.sv(0);
  auto length2 = [&](double lambda, double* slope) {
    double sum = 0.0, dsum = 0.0;
    for (int i = 0; i < n; ++i) {
      const double si = d.sv(i);
      if (lambda == 0.0 && si <= kept) continue;
      const double q = si * si + lambda;
      const double a = si * g[i];
      sum += a * a / (q * q);
      dsum -= 2 * a * a / (q * q * q);
    }
    if (slope) *slope = dsum;
    return sum;
  };
  double lambda = 0.0;
  double phi = std::sqrt(length2(0.0, nullptr));
  if (phi > 1.1 * delta) {
    double sg = 0.0;
    for (int i = 0; i < n; ++i) sg += std::pow(d.sv(i) * g[i], 2);
    double low = 0.0, high = std::sqrt(sg) / delta;
    for (int it = 0; it < 60 && std::fabs(phi - delta) > 0.1 * delta; ++it) {
      if (phi > delta) low = lambda;
      else high = lambda;
      double d2 = 0.0;
      phi = std::sqrt(length2(lambda, &d2));
      const double dphi = d2 / (2 * phi);
      double next = dphi < 0 ? lambda + (phi - phi * phi / delta) / dphi : -1;
      if (!(next > low && next < high)) next = 0.5 * (low + high);
      lambda = next;
      phi = std::sqrt(length2(lambda, nullptr));
    }
  }
  std::fill(pt.begin(), pt.end(), 0.0);
  for (int i = 0; i < n; ++i) {
    const double si = d.sv(i);
    if (lambda == 0.0 && si <= kept) continue;
    const double c = si * g[i] / (si * si + lambda);
    for (int l = 0; l < n; ++l) pt[l] -= d.V(l, i) * c;
  }
  return lambda;
}

// The decomposition of the unscaled Jacobian into s and v.
bool unscaled_svd(Decomposition& d, const double fjac[], int lj,
                  const double f[], double s[], double v[], int lv) {
  const std::vector<double> one(d.n, 1.0);
  if (!d.of(fjac, lj, one.data(), f)) return false;
  for (int i = 0; i < d.n; ++i) {
    s[i] = d.sv(i);
    for (int l = 0; l < d.n; ++l) v[i * lv + l] = d.V(l, i);
  }
  return true;
}

// After convergence to a tolerance below 1e-6: Gauss-Newton steps on a
// central-difference Jacobian while they lower F, at most three. Near the minimum of an ill-conditioned
// problem the error of a forward-difference Jacobian, not the tolerance,
// limits how close the trust region comes; these steps remove most of it.
// False when the residual routine stopped.
bool polish(Residuals& r, Decomposition& d, double x[], double fvec[],
            double& fnorm, double fjac[], int lj) {
  const int m = r.m, n = r.n;
  std::vector<double> up(m), down(m), x1(n), pt(n);
  const std::vector<double> one(n, 1.0);
  for (int pass = 0; pass < 3 && fnorm > 0.0; ++pass) {
    if (!central_jacobian(r, x, fjac, lj, up.data(), down.data())) return false;
    if (!d.of(fjac, lj, one.data(), fvec)) return true;
    scaled_step(d, n, std::numeric_limits<double>::infinity(), pt);
    for (int j = 0; j < n; ++j) x1[j] = x[j] + pt[j];
    if (!r.at(x1.data(), up.data())) return false;
    const double fnorm1 = norm(up.data(), m);
    if (!(fnorm1 < fnorm)) return true;
    std::copy(x1.begin(), x1.end(), x);
    std::copy(up.begin(), up.end(), fvec);
    fnorm = fnorm1;
  }
  return true;
}

// Outcome codes of the iteration, mapped onto ifail at the end.
enum class Outcome { converged, calls, precision, stopped, svd };

}  // namespace

void e04fcf(int m, int n, LsqFun lsqfun, LsqMon lsqmon, int iprint,
            int maxcal, double, double xtol, double stepmx, double x[],
            double& fsumsq, double fvec[], double fjac[], int lj, double s[],
            double v[], int lv, int& niter, int& nf, int& ifail) {
  niter = 0;
  nf = 0;
  if (n < 1 || m < n || xtol < 0 || maxcal < 1 || lj < m || lv < n) {
    ifail = 1;
    return;
  }
  const double ftol = std::max(xtol * xtol, 1e-14);
  Residuals r{lsqfun, m, n};
  // Work arrays kept from one call to the next, so that a run of fits of
  // one size allocates once; one set per thread, which fits apart.
  thread_local std::vector<double> f1, x1, diag, jnorm, pt;
  f1.assign(m, 0.0);
  for (std::vector<double>* a : {&x1, &diag, &jnorm, &pt}) a->assign(n, 0.0);
  thread_local std::unique_ptr<Decomposition> kept;
  if (!kept || kept->m != m || kept->n != n)
    kept = std::make_unique<Decomposition>(m, n);
  Decomposition& d = *kept;
  Outcome outcome = Outcome::converged;
  double fnorm = 0.0, xnorm = 0.0, delta = 0.0;
  const double xlen = norm(x, n);
  const double factor = xlen == 0.0 ? 100.0 : std::min(100.0, stepmx / xlen);

  auto finish = [&](Outcome o) { outcome = o; };
  if (!r.at(x, fvec)) {
    finish(Outcome::stopped);
  } else {
    fnorm = norm(fvec, m);
    for (bool done = false; !done;) {
      if (!jacobian(r, x, fvec, fjac, lj, f1.data())) {
        finish(Outcome::stopped);
        break;
      }
      if (iprint > 0 && niter % iprint == 0 &&
          unscaled_svd(d, fjac, lj, fvec, s, v, lv))
        lsqmon(m, n, x, fvec, fjac, lj, s, rank_of(s, m, n), niter, r.calls);
      for (int j = 0; j < n; ++j) jnorm[j] = norm(fjac + j * lj, m);
      if (niter == 0) {
        for (int j = 0; j < n; ++j) diag[j] = jnorm[j] == 0.0 ? 1.0 : jnorm[j];
        for (int j = 0; j < n; ++j) x1[j] = diag[j] * x[j];
        xnorm = norm(x1.data(), n);
        delta = xnorm == 0.0 ? factor : factor * xnorm;
      } else {
        for (int j = 0; j < n; ++j) diag[j] = std::max(diag[j], jnorm[j]);
      }
      // The cosine of the largest angle between f and a column of J.
      double gnorm = 0.0;
      if (fnorm != 0.0)
        for (int j = 0; j < n; ++j) {
          if (jnorm[j] == 0.0) continue;
          double dot = 0.0;
          for (int i = 0; i < m; ++i) dot += fjac[j * lj + i] * fvec[i];
          gnorm = std::max(gnorm, std::fabs(dot / fnorm / jnorm[j]));
        }
      if (gnorm <= 0.0) break;  // residuals orthogonal to J, or zero
      if (!d.of(fjac, lj, diag.data(), fvec)) {
        finish(Outcome::svd);
        break;
      }
      // The relative reduction that a full Gauss-Newton step would give:
      // a small reduction of a step held back by the trust region does not
      // yet mean that F cannot be reduced further.
      double full_reduction = 0.0;
      for (int i = 0; i < n; ++i)
        if (d.sv(i) > n * kEps * d.sv(0)) full_reduction += d.g[i] * d.g[i];
      full_reduction /= fnorm * fnorm;
      for (;;) {
        const double lambda = scaled_step(d, n, delta, pt);
        const double pnorm = norm(pt.data(), n);
        if (niter == 0) delta = std::min(delta, pnorm);
        for (int j = 0; j < n; ++j) x1[j] = x[j] + pt[j] / diag[j];
        if (!r.at(x1.data(), f1.data())) {
          finish(Outcome::stopped);
          done = true;
          break;
        }
        const double fnorm1 = norm(f1.data(), m);
        const double actred =
            0.1 * fnorm1 < fnorm ? 1 - (fnorm1 / fnorm) * (fnorm1 / fnorm) : -1;
        double jp2 = 0.0;
        for (int i = 0; i < n; ++i) {
          const double si = d.sv(i);
          const double q = si * si + lambda;
          if (q == 0.0) continue;
          jp2 += std::pow(si * si * d.g[i] / q, 2);
        }
        const double t1 = std::sqrt(jp2) / fnorm;
        const double t2 = std::sqrt(lambda) * pnorm / fnorm;
        const double prered = t1 * t1 + t2 * t2 / 0.5;
        const double dirder = -(t1 * t1 + t2 * t2);
        const double ratio = prered != 0.0 ? actred / prered : 0.0;
        if (ratio <= 0.25) {
          double t = actred >= 0 ? 0.5 : 0.5 * dirder / (dirder + 0.5 * actred);
          if (0.1 * fnorm1 >= fnorm || t < 0.1) t = 0.1;
          delta = t * std::min(delta, pnorm / 0.1);
        } else if (lambda == 0.0 || ratio >= 0.75) {
          delta = pnorm / 0.5;
        }
        const bool accepted = ratio >= 1e-4;
        if (accepted) {
          std::copy(x1.begin(), x1.end(), x);
          std::copy(f1.begin(), f1.end(), fvec);
          for (int j = 0; j < n; ++j) x1[j] = diag[j] * x[j];
          xnorm = norm(x1.data(), n);
          fnorm = fnorm1;
          ++niter;
        }
        const bool small_reduction = std::fabs(actred) <= ftol &&
                                     prered <= ftol && 0.5 * ratio <= 1 &&
                                     full_reduction <= ftol;
        if (small_reduction || delta <= xtol * xnorm || fnorm == 0.0) {
          done = true;
          break;
        }
        if (r.calls >= maxcal) {
          finish(Outcome::calls);
          done = true;
          break;
        }
        if ((std::fabs(actred) <= kEps && prered <= kEps && 0.5 * ratio <= 1) ||
            delta <= kEps * xnorm || gnorm <= kEps) {
          finish(Outcome::precision);
          done = true;
          break;
        }
        if (accepted) break;
      }
    }
  }
  // Tolerances from 1e-6 up stay far above what forward differences limit.
  const bool tight = xtol < 1e-6;
  if (tight && (outcome == Outcome::converged || outcome == Outcome::precision))
    if (!polish(r, d, x, fvec, fnorm, fjac, lj)) outcome = Outcome::stopped;
  fsumsq = fnorm * fnorm;
  nf = r.calls;
  if (outcome == Outcome::stopped) {
    ifail = r.stop;
    return;
  }
  // The Jacobian at the solution and its decomposition for the caller.
  Residuals once{lsqfun, m, n};
  if (!jacobian(once, x, fvec, fjac, lj, f1.data())) {
    ifail = once.stop;
    return;
  }
  if (outcome != Outcome::svd && !unscaled_svd(d, fjac, lj, fvec, s, v, lv))
    outcome = Outcome::svd;
  switch (outcome) {
    case Outcome::converged: ifail = 0; break;
    case Outcome::calls: ifail = 2; break;
    case Outcome::precision: ifail = 3; break;
    case Outcome::svd: ifail = 4; break;
    case Outcome::stopped: break;
  }
}

void e04ycf(int, int m, int n, double fsumsq, const double s[],
            const double v[], int lv, double cj[], int& ifail) {
  if (m < n || n < 1 || fsumsq < 0) {
    ifail = 1;
    return;
  }
  const int r = rank_of(s, m, n);
  const double sigma2 = m > n ? fsumsq / (m - n) : 0.0;
  for (int l = 0; l < n; ++l) {
    double sum = 0.0;
    for (int i = 0; i < r; ++i) sum += std::pow(v[i * lv + l] / s[i], 2);
    cj[l] = sigma2 * sum;
  }
  ifail = r < n ? r + 2 : 0;
}

}  // namespace orv
