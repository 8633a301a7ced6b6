// Redistribution of histograms: the value of each output bin is the mean of
// the input densities weighted by the overlap of the bins, its error the
// errors combined with the same weights.
#include "directory/histogram_redistribution.h"

#include <algorithm>
#include <string>

#include "shell/memory/bin_bounds.h"
#include "support/numerics/scaled_sums.h"
#include "support/numerics/sorted_grid.h"

namespace orv {

namespace {

void prefixed(const char* prefix, Err& error) {
  const std::string text = prefix + error.used();
  error.set(text);
}

// Fill 2: of every run of points with no input x between them only the
// first and the last remain.
void keep_run_ends(int n1, const double* x1, int& n2, double* x2, double* y2,
                   double* dy2) {
  auto cell = [&](double v) {
    return std::make_pair(irpos(x1, n1, v, "r"), irpos(x1, n1, v, "l"));
  };
  int kept = 0;
  for (int w = 0; w < n2; ++w) {
    const bool inner = w > 0 && w + 1 < n2 && cell(x2[w - 1]) == cell(x2[w]) &&
                       cell(x2[w]) == cell(x2[w + 1]);
    if (inner) continue;
    x2[kept] = x2[w];
    y2[kept] = y2[w];
    dy2[kept] = dy2[w];
    ++kept;
  }
  n2 = kept;
}

}  // namespace

void redistrhistogr(int m1, int n1, const double* x1, double* bounds1,
                    const double* y1, const double* dy1, int m2, int& n2,
                    double* x2, double* bounds2, double* y2, double* dy2,
                    int fill, Err& error) {
  coordbins(m1, n1, x1, bounds1, error);
  if (!error.ok()) return prefixed("RedistrHistogr/ input grid/ ", error);
  coordbins(m2, n2, x2, bounds2, error);
  if (!error.ok()) return prefixed("RedistrHistogr/ output grid/ ", error);
  int first = 0;
  while (first < n2 && bounds2[first] < bounds1[0]) ++first;
  int last = n2 - 1;
  while (last >= 0 && bounds2[last + 1] > bounds1[n1]) --last;
  if (last - first + 1 < 2)
    return error.set(" No overlap of new and old grid");
  int j = 0;  // the input bin where the scan stands
  for (int b = first; b <= last; ++b) {
    const double c = bounds2[b], d = bounds2[b + 1];
    while (j < n1 && bounds1[j + 1] <= c) ++j;
    ScaledSum sum;
    QuadratureSum var;
    for (int i = j; i < n1 && bounds1[i] < d; ++i) {
      const double overlap = std::min(d, bounds1[i + 1]) - std::max(c, bounds1[i]);
      if (!(overlap > 0)) return error.set("PROGRAM ERROR/ dx3 <= 0.d0");
      const double w = overlap / (d - c);
      sum.add(w, y1[i]);
      var.add(w * dy1[i]);
    }
    const int out = b - first;
    x2[out] = x2[b];
    y2[out] = sum.sum();
    dy2[out] = var.root();
  }
  n2 = last - first + 1;
  if (fill == 3) return;
  if (fill != 2) return error.set("this fill option not implemented");
  keep_run_ends(n1, x1, n2, x2, y2, dy2);
}

}  // namespace orv
