// Channel manipulations: "mcx", x and y exchanged with their names and
// units, into a new file; the channels keep their order.
#include <algorithm>

#include "manip/channels/channels.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/work_arrays.h"

namespace orv {

namespace {

// Both pairs are read from j before either is written crosswise to out; the first failure skips
// the remaining steps.
void exchange_names(int j, int out, Err& error) {
  Text<kCoordChars> xname, xunit, yname, yunit;
  olfcnug(j, "x", xname, xunit, error);
  if (error.ok()) olfcnug(j, "y", yname, yunit, error);
  if (error.ok()) olfcnup(out, "y", xname, xunit, error);
  if (error.ok()) olfcnup(out, "x", yname, yunit, error);
}

}  // namespace

// in_place is ignored: the 0 passed to olfheaddup asks for a new file whatever the caller wants.
void orgchexch(int count, const int numbers[], int /*in_place*/, Err& error) {
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, 0, out, nK, nKout, error);
    if (error.ok()) olfcomadd(out, "x", "x <-> y", error);
    if (error.ok()) exchange_names(j, out, error);
    for (int K = 1; K <= nK && error.ok(); ++K) {
      int n = 0;
      olfgetxy(j, K, n, iwrk.x(1), iwrk.y(1), error);
      if (!error.ok()) return;
      // Channels are not sorted afterwards, so y values 3, 1, 2 become an x scale in that same
      // order.
      std::swap_ranges(iwrk.x(1), iwrk.x(1) + n, iwrk.y(1));
      olfcopz(j, out, K, K, error);
      // Only x and y were read, so the dy of the input is not carried over.
      if (error.ok()) olfputxy0(out, K, n, iwrk.x(1), iwrk.y(1), error);
    }
    // Each input spectrum yields one output spectrum of the same number, hence nK.
    if (error.ok()) olfclos(out, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
