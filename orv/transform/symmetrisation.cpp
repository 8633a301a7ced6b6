// "ts": each spectrum split into its parts symmetric and antisymmetric in
// x about x = 0, in two new files.
#include <cmath>
#include <iostream>

#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/interrupt.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/work_arrays.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/real_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"
#include "transform/axis_transforms.h"

namespace orv {

namespace {

// The answers of the last use, for the whole run.
struct Memory {
  // The ints are yes/no flags. trasymm overwrites them before the first file, so they stay as the
  // next defaults even if a file then fails.
  int symmetric = 1;
  int antisymmetric = 0;
  int both_sides = 0;
  double tolerance = 1e-5;
};
Memory mem;

// A view of one work column that owns no storage. set() takes a 0-based index and leaves n alone,
// so whoever fills the column must set n afterwards.
struct Channels {
  int n = 0;
  double* x;
  double* y;
  double* dy;
  void set(int i, double xi, double yi, double dyi) {
    x[i] = xi;
    y[i] = yi;
    dy[i] = dyi;
  }
};

Channels column(int c) {
  return {0, iwrk.x(c), iwrk.y(c), iwrk.dy(c)};
}

// The two parts of spectrum K from s (channels 1-based through s.x[i - 1]).
void split(const Channels& s, int K, Channels& sym, Channels& anti,
           Err& error) {
  const int n = s.n;
  if (n <= 3) return error.set("spectrum too short");
  if (irsorted(s.x, n) != 2) return error.set("spectrum not sorted");
  const int i0 = irposopt(s.x, n, 0.0, "n", n / 2);
  // At least two channels are needed on each side of the 1-based i0: with n = 5 only i0 = 3
  // passes, and n = 4 cannot pass.
  if (i0 <= 2 || i0 >= n - 1) {
    std::cout << " elastic channel, total channels :" << cr5(i0).str()
              << cr5(n).str() << '\n';
    return error.set("not enough channels in spectrum " + cl3(K).str());
  }
  auto X = [&](int i) { return s.x[i - 1]; };
  auto Y = [&](int i) { return s.y[i - 1]; };
  auto D = [&](int i) { return s.dy[i - 1]; };
  const double tol = mem.tolerance;
  // The channel at i0 may miss 0 by tol times the mean spacing to its neighbours: spacing 0.1 and
  // tol 1e-5 allow 1e-6.
  if (std::fabs(X(i0)) > tol * (X(i0 + 1) - X(i0 - 1)) / 2)
    return error.set("no entry x=0 in spectrum " + cl3(K).str());
  // Both counts include channel i0: n = 10 with i0 = 7 gives nL = 7 and nR = 4, so entries 2 to 4
  // are pairs and 5 to 7 come from the left side alone.
  const int nL = i0;
  const int nR = n - i0 + 1;
  const int nmin = std::min(nL, nR);
  const int nmax = std::max(nL, nR);
  sym.set(0, 0.0, Y(i0), D(i0));
  anti.set(0, 0.0, 0.0, 0.0);
  for (int k = 2; k <= nmin; ++k) {
    const int r = i0 + k - 1;
    const int l = i0 - k + 1;
    // The allowed mismatch is relative to x, so it grows with the distance from 0.
    if (std::fabs(X(r) + X(l)) > tol * X(r))
      return error.set("grid not symmetric");
    // Half sum and half difference share one error, the two errors added in quadrature and halved:
    // 0.3 and 0.4 give 0.25.
    const double e = std::sqrt(D(r) * D(r) + D(l) * D(l)) / 2;
    sym.set(k - 1, X(r), (Y(r) + Y(l)) / 2, e);
    anti.set(k - 1, X(r), (Y(r) - Y(l)) / 2, e);
  }
  // The longer side goes on in the symmetric part alone, at positive x.
  const int side = nR >= nL ? 1 : -1;
  // Unpaired channels keep their full y and dy, not halved. With n = 10 and i0 = 7, k = 5 takes m
  // = 3 and stores x as -X(3).
  for (int k = nmin + 1; k <= nmax; ++k) {
    const int m = i0 + (k - 1) * side;
    sym.set(k - 1, side * X(m), Y(m), D(m));
  }
  sym.n = nmax;
  anti.n = nmin;
}

void symmetrise_file(int jin, Err& error) {
  int jsym = 0, janti = 0, nK = 0, nKout = 0;
  olfheaddup(jin, 0, jsym, nK, nKout, error);
  olfcomadd(jsym, "|", "symmetric part", error);
  olfheaddup(jin, 0, janti, nK, nKout, error);
  olfcomadd(janti, "|", "antisymmetric part", error);
  if (!error.ok()) return;
  Channels s = column(1), sym = column(2), anti = column(3);
  for (int K = 1; K <= nK; ++K) {
    interruption_point();
    olfgetxyd(jin, K, s.n, s.x, s.y, s.dy, error);
    if (!error.ok()) return;
    split(s, K, sym, anti, error);
    if (!error.ok()) return;
    if (mem.both_sides) return error.set("doubling spectra out of use");
    if (mem.symmetric) {
      olfcopz(jin, jsym, K, K, error);
      zero_not_finite(K, sym.n, sym.x, sym.y, sym.dy);
      olfputxyd(jsym, K, sym.n, sym.x, sym.y, sym.dy, error);
    }
    if (mem.antisymmetric) {
      olfcopz(jin, janti, K, K, error);
      zero_not_finite(K, anti.n, anti.x, anti.y, anti.dy);
      olfputxyd(janti, K, anti.n, anti.x, anti.y, anti.dy, error);
    }
    if (!error.ok()) return;
  }
  // Closing waits until all spectra are stored, so an error in one of them returns with neither
  // output closed.
  if (mem.symmetric) olfclos(jsym, nK, error);
  if (mem.antisymmetric && error.ok()) olfclos(janti, nK, error);
}

}  // namespace

void trasymm(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  mem.symmetric = qaskd(" Take symmetric part", mem.symmetric);
  mem.antisymmetric = qaskd(" Take antisymmetric part", mem.antisymmetric);
  mem.both_sides = qaskd(" Set also x<0 side", mem.both_sides);
  mem.tolerance =
      raskdmu(" Tolerance for x-scale", mem.tolerance, 1e-14, 1.0);
  for (int f = 0; f < count && error.ok(); ++f)
    symmetrise_file(numbers[f], error);
}

}  // namespace orv
