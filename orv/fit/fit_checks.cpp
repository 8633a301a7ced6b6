// Curve commands: the checks around one spectrum's fit.
#include "fit/fit_checks.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

#include "fit/models/catalogue.h"
#include "support/text/fixed_text.h"

namespace orv {

// Guards a fit at three moments: the points before it, the start values, and the numbers that come
// out. Points that are not finite are squeezed out of the arrays, a trial step up and down in each
// free parameter finds those the residuals do not react to, and finiteness tests catch a broken
// residual or sum of squares. The functions share no state beyond this message; the names built
// here can serve as labels for the slope test, which expects them in the order of the free values.
const char* const kResidualNotFinite = "sum of squares is not a number";

int leave_out_nonfinite_points(int m, double x[], double y[], double dy[],
                               bool with_dy) {
  int kept = 0;
  for (int i = 0; i < m; ++i) {
    // dy is tested only when it is used as a weight, but it is moved with x and y in either case,
    // so the three arrays stay aligned.
    if (!std::isfinite(x[i]) || !std::isfinite(y[i]) ||
        (with_dy && !std::isfinite(dy[i])))
      continue;
    // Since kept never exceeds i, packing in place overwrites no unread point: x = {1, nan, 3}
    // becomes {1, 3, 3} with 2 returned, and the tail is stale.
    x[kept] = x[i];
    y[kept] = y[i];
    dy[kept] = dy[i];
    ++kept;
  }
  if (kept < m)
    std::cout << " WARNING/ left out " << m - kept
              << " points that are not numbers\n";
  return kept;
}

std::vector<std::string> free_parameter_names(int ifu, int nP,
                                              const bool fixed[]) {
  Text<80> label, formula, names, units;
  int count = 0;
  cufutext(ifu, label, formula, names, units, count);
  const std::string all = names.used();
  std::vector<std::string> free;
  size_t start = 0;
  for (int k = 1; k <= nP; ++k) {
    // A missing ';' gives npos, cut here to the text's length. "a; b" with nP = 3 yields "a", "b"
    // and an empty name, so the third is plain "p3".
    const size_t end = std::min(all.find(';', start), all.size());
    std::string name = start < all.size() ? all.substr(start, end - start) : "";
    start = end + 1;
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    // Fixed parameters are skipped only after start has moved on, otherwise later names would
    // shift to wrong numbers.
    if (fixed[k - 1]) continue;
    free.push_back("p" + std::to_string(k) +
                   (name.empty() ? "" : " (" + name + ")"));
  }
  return free;
}

void warn_parameters_without_effect(const ResidualRoutine& residuals, int m,
                                    int n, const double x[],
                                    const std::vector<std::string>& names,
                                    std::ostream& out) {
  // A central difference: a model even in a parameter at its start (a width
  // of 0 under a guarded quotient) has no slope there, although a forward
  // step would see the jump to a line of no width.
  const double step = std::cbrt(std::numeric_limits<double>::epsilon());
  std::vector<double> xc(x, x + n), up(m), down(m);
  for (int l = 0; l < n; ++l) {
    // The step is relative for large values and absolute below 1: about 6e-6 at x = 0, 6e-3 at x =
    // 1000.
    const double h = step * std::max(std::fabs(x[l]), 1.0);
    int iflag = 1;
    xc[l] = x[l] + h;
    residuals(iflag, m, n, xc.data(), up.data());
    xc[l] = x[l] - h;
    if (iflag >= 0) residuals(iflag, m, n, xc.data(), down.data());
    // Restored before the error return and the next column, so that one parameter at a time is
    // displaced.
    xc[l] = x[l];
    if (iflag < 0) return;
    // Exact equality is meant: the slightest reaction of one residual suppresses the warning.
    if (up == down)
      out << " WARNING/ the model does not change with " << names[l]
                << " at its start\n";
  }
}

bool residuals_finite(int m, const double fvec[]) {
  return std::all_of(fvec, fvec + m, [](double f) { return std::isfinite(f); });
}

void check_sum_of_squares(double fsumsq, Err& error) {
  if (error.ok() && !std::isfinite(fsumsq))
    error.set(std::string("fit stopped/ ") + kResidualNotFinite);
}

}  // namespace orv
