// Channel manipulations: "mch", the histogram of the y values of every
// spectrum, into a new file.
//
// n bins of width w = (ymax - ymin)/(n - 1) centred at ymin + (b - 0.5)w:
// bins 1 to n-1 tile ymin .. ymax and bin n lies just above ymax. A y
// midway between two centres, up to rounding, counts in the higher bin. With all y equal
// (w = 0) every count goes to the last bin; a single bin counts every
// channel at x = (ymin + ymax)/2.
#include <algorithm>
#include <cmath>
#include <vector>

#include "manip/channels/channels.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// The answer of the last use, the next default; the first default, 0, is
// refused by the limits.
int saved_bins = 0;

// Relative distance within which a value counts as lying on a bin edge.
constexpr double kEdgeRounding = 1e-11;

// The bin of y: bin b holds lo + (b - 1)w <= y < lo + b w, the last bin
// everything from lo + (nb - 1)w on. A y that equals an edge up to the
// rounding of the edge and of the data goes to the bin above it, as a y
// midway between two centres must.
int bin_of(double y, double lo, double w, int nb) {
  if (!(w > 0)) return nb;
  const double t = (y - lo) / w;
  const double k = std::floor(t + 0.5);
  const double edge = lo + k * w;
  const bool on_edge =
      std::fabs(y - edge) <= kEdgeRounding * (std::fabs(y) + std::fabs(edge));
  const double b = (on_edge ? k : std::floor(t)) + 1;
  return static_cast<int>(std::clamp(b, 1.0, double(nb)));
}

// The bins of the n values y into nb centres c and counts h. The bins are
// found in halves of the values (halving is exact), so that a range wider
// than the largest number still has a width; a centre beyond the largest
// number is not finite.
void bin(const double* y, int n, int nb, double* c, double* h) {
  const double lo = *std::min_element(y, y + n) / 2;
  const double hi = *std::max_element(y, y + n) / 2;
  std::fill(h, h + nb, 0.0);
  if (nb == 1) {
    c[0] = lo + hi;
    h[0] = n;
    return;
  }
  const double w = (hi - lo) / (nb - 1);
  for (int b = 1; b <= nb; ++b) c[b - 1] = 2 * (lo + (b - 0.5) * w);
  for (int i = 0; i < n; ++i) h[bin_of(y[i] / 2, lo, w, nb) - 1] += 1;
}

void name_axes(int j, int out, Err& error) {
  Text<kCoordChars> name, unit;
  olfcnug(j, "y", name, unit, error);
  if (error.ok()) olfcnup(out, "x", name, unit, error);
  if (error.ok())
    olfcnup(out, "y", Text<kCoordChars>("g(" + name.used() + ")"),
            Text<kCoordChars>(unit.used() + "-1"), error);
}

}  // namespace

void orghistmake(int count, const int numbers[], int /*in_place*/,
                 Err& error) {
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, 0, out, nK, nKout, error);
    if (error.ok()) name_axes(j, out, error);
    if (!error.ok()) return;
    saved_bins = iaskdmu(" Binning into how many channels", saved_bins, 1,
                         kMaxChannels);
    olfcomadd(out, "h",
              Text<25>("histogram binning, n=" + cl4(saved_bins).used()),
              error);
    for (int K = 1; K <= nK && error.ok(); ++K) {
      int n = 0;
      olfgety(j, K, n, iwrk.y(1), error);
      if (!error.ok()) return;
      bin(iwrk.y(1), n, saved_bins, iwrk.x(2), iwrk.y(2));
      zero_not_finite(K, saved_bins, iwrk.x(2), iwrk.y(2), nullptr);
      olfcopz(j, out, K, K, error);
      if (error.ok()) olfputxy0(out, K, saved_bins, iwrk.x(2), iwrk.y(2), error);
    }
    if (error.ok()) olfclos(out, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
