// Channel manipulations: "mco", the channels of every spectrum sorted by
// x, channels of equal x merged on request.
#include "directory/spectrum_numerics.h"
#include "manip/channels/channel_groups.h"
#include "manip/channels/channels.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

int average_equal = 1;  // the answer of the last use, the next default

}  // namespace

void orgchsort(int count, const int numbers[], int in_place, Err& error) {
  average_equal = qaskd(" Average channels with equal x", average_equal);
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, in_place, out, nK, nKout, error);
    for (int K = 1; K <= nK && error.ok(); ++K) {
      int n = read_input(j, K, error);
      if (!error.ok()) return;
      sortchannels(iwrk.x(1), iwrk.y(1), iwrk.dy(1), n, average_equal ? 1 : 0);
      olfcopz(j, out, K, K, error);
      if (error.ok())
        olfputxyd(out, K, n, iwrk.x(1), iwrk.y(1), iwrk.dy(1), error);
    }
    if (error.ok()) olfclos(out, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
