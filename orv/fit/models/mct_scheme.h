// Model catalogue: the decimation scheme of the mode-coupling equations.
//
// Correlators Phi_c(t), Phi_c(0) = 1, dPhi_c/dt(0) = 0, obey
//   Phi_c'' + gamma_c Phi_c' + Omega_c^2 Phi_c
//     + Omega_c^2 int_0^t m_c(t - s) Phi_c'(s) ds = 0
// with memory kernels m_c that depend on the correlators at the same time.
// A block of 4N+1 time points (index 1 is t = 0) is solved: the first half
// of the first block by explicit steps, the second half of every block by
// an implicit second-order step whose new value is found by fixed-point
// rounds. Then the step is doubled, the block halved, and the next block's
// second half follows, so that ND decimations span ND + 1 blocks of time.
//
// Arrays in this header are 1-based as the scheme counts them: element 0
// is unused.
#pragma once

#include <functional>
#include <vector>

#include "support/text/error_text.h"

namespace orv {

// The fixed-point and secant loops of the mode-coupling models end after
// this many rounds with the message of mct_not_converged.
constexpr int kMctRounds = 1000;
// Points of a block, and of an output spectrum of the full solver.
constexpr int kMctBlockPoints = 16384;

// A count parameter: the nearest whole number, held to +-1e9; 0 for NaN.
int mct_count(double v);

// "MCT/ iteration does not converge at t = " and the time.
void mct_not_converged(double t, Err& error);

// The block and storage tests common to the models: nd < 0 and n < 1 are
// refused, 4n + 1 above kMctBlockPoints ("too much work space") and
// (nd + 2) 2n + 1 above table_limit ("too much internal storage").
// storage_line prints the need and the limit before that failure.
void mct_check_blocks(int nd, int n, int table_limit, bool storage_line,
                      Err& error);

// One decimation of a block: the step doubles, so the values at the odd
// points 1, 3, ..., 4n+1 become points 1 .. 2n+1; the interval moments of
// the first n intervals are the means of two old ones, those of the next n
// the Simpson means of the old values. v and dv have 4n + 2 elements.
void mct_decimate(std::vector<double>& v, std::vector<double>& dv, int n);

// The time table of one correlator over the whole range: ot(1 .. lt),
// ov(1 .. lt), in segments s = 0, 1, ... of 2n intervals each, the segment
// from entry 2ns + 1 to entry 2ns + 2n + 1 at one step.
struct MctTable {
  std::vector<double> ot, ov;
  int lt = 0;
};

// The Fourier integral of ov over segments 0 .. last at the frequency w:
// per segment the trapezoid sum corrected by the Filon-type weights
// (sin(th/2)/(th/2))^2 and (th - sin th)/th^2, th = w * step. sine selects
// the sine integral, else the cosine integral.
double mct_fourier(const MctTable& table, int n, int last, double w, bool sine);

// Phi(infinity), the mean of the last 2n entries; when their variance
// exceeds 1e-12 prints " Phi(infty) Phi(sigma) " with both values and
// fails with "Phi(t) converges only within +- " and the variance.
double mct_long_time_value(const MctTable& table, int n, Err& error);

// y[j] = the table ot(1 .. lt), ov(1 .. lt) at x[j], j = 0 .. count-1, by
// linear interpolation without overhang; the interpolation's message on
// failure.
void mct_read_table(const std::vector<double>& ot, const std::vector<double>& ov,
                    int lt, const double x[], double y[], int count,
                    Err& error);

// The correlators of one problem and how their kernels are computed.
struct MctProblem {
  int nd = 0;                  // decimations
  int n = 1;                   // half the half block: 4n + 1 points
  double h = 0;                // initial time step
  double tol = 0;              // tolerance of the fixed-point rounds
  std::vector<double> omega2;  // Omega_c^2 per correlator c = 0 .. nc-1
  std::vector<double> gamma;   // gamma_c
  // Correlators solved together, as [first, first + count); a later group
  // may depend on earlier ones, which are then held at their new values.
  std::vector<std::pair<int, int>> groups;
  // kernels(phi, m, first, count): m[c] for c in [first, first + count)
  // from the values phi[0 .. nc-1] at one time point.
  std::function<void(const double* phi, double* m, int first, int count)>
      kernels;
  std::vector<int> saved;      // the correlators whose tables are kept
  bool check_pivot = true;     // refuse a vanishing pivot of the step
  bool report = false;         // print the progress lines of "_fmm"
};

// Solves the problem; tables[s] is the table of correlator saved[s], with
// lt = 2n nd + 4n + 1 entries. On failure the error text is set.
void mct_solve(const MctProblem& problem, std::vector<MctTable>& tables,
               Err& error);

}  // namespace orv
