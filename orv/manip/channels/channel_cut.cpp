// Channel manipulations: "mcd", only the channels of the channel selection
// kept; a spectrum left without channels is dropped.
#include <vector>

#include "directory/channel_selection.h"
#include "manip/channels/channel_groups.h"
#include "manip/channels/channels.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/work_arrays.h"

namespace orv {

namespace {

// Keeps the selected channels of spectrum K of file j as the next
// spectrum nKout of the output when any is left.
void cut_spectrum(int j, int out, int K, int& nKout, Err& error) {
  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  double* dy = iwrk.dy(1);
  const int n = read_input(j, K, error);
  if (!error.ok()) return;
  std::vector<int> flags(n, 0);
  selectchget(K, n, x, y, dy, flags.data(), error);
  if (!error.ok()) return;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (!flags[i]) continue;
    x[m] = x[i];
    y[m] = y[i];
    dy[m] = dy[i];
    ++m;
  }
  if (m == 0) return;
  ++nKout;
  olfcopz(j, out, K, nKout, error);
  if (error.ok()) olfputxyd(out, nKout, m, x, y, dy, error);
}

}  // namespace

void orgchcut(int count, const int numbers[], int in_place, Err& error) {
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, in_place, out, nK, nKout, error);
    Text<40> selection;
    if (error.ok()) selectchset("Retain", j, f + 1, selection, error);
    if (error.ok())
      olfcomadd(out, "c", Text<49>("chs kept " + selection.used()), error);
    for (int K = 1; K <= nK && error.ok(); ++K)
      cut_spectrum(j, out, K, nKout, error);
    for (int K = nK; in_place && K > nKout && error.ok(); --K)
      olfdelspe(out, K, error);
    if (error.ok()) olfclos(out, nKout, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
