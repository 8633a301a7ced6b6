// Channel manipulations: "mcg", the groups that a relative-error limit
// forms, shown in y: the number of each channel's group, or a mark on the
// first channel of every group.
#include <iostream>

#include "manip/channels/channel_groups.h"
#include "manip/channels/channels.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next.
struct Memory {
  double relative_error = 0.1;
  int option = 1;  // 1 the group number, 2 the first channel of each group
};
Memory mem;

void mark_spectrum(int j, int out, int K, Err& error) {
  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  double* dy = iwrk.dy(1);
  const int n = read_input(j, K, error);
  if (!error.ok()) return;
  int group = 1;
  ChannelGroup g;
  for (int i = 0; i < n; ++i) {
    const bool opens = g.n == 0;
    g.add(x[i], y[i], dy[i]);
    y[i] = mem.option == 1 ? group : (opens ? 1 : 0);
    if (error_within(g, mem.relative_error, false, false)) {
      g = ChannelGroup{};
      ++group;
    }
  }
  olfcopz(j, out, K, K, error);
  if (error.ok()) olfputxy0(out, K, n, x, y, error);
}

}  // namespace

void orgchgroup(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) {
    std::cout << "   orv> ? determine optimal grouping of channels\n";
    return;
  }
  mem.relative_error =
      raskdlu(" Maximum relative error of groups", mem.relative_error, 0, 10);
  mem.option =
      iaskdmu(" Save no.-of-group (1), new/old (2)", mem.option, 1, 2);
  const Text<43> doc("groups with rel.err. < " +
                     nice_text(mem.relative_error));
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, in_place, out, nK, nKout, error);
    if (error.ok()) olfcomadd(out, "#", doc, error);
    if (error.ok()) olfcnup(out, "y", "# group", " ", error);
    for (int K = 1; K <= nK && error.ok(); ++K) mark_spectrum(j, out, K, error);
    if (error.ok()) olfclos(out, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
