// Channel manipulations: "mcaa", groups of neighbouring channels formed
// under four limits and each averaged into one channel.
#include <string>

#include "manip/channels/channel_groups.h"
#include "manip/channels/channels.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next.
struct Limits {
  // 0 switches this limit off.
  double dy_over_y = 0.001;
  double multiplicator = 1;
  double increment = 0;
  int group_size = 7;
};
Limits mem;

// Whether the group g, opened at x0, is closed before channel xm joins.
bool closed(const Limits& l, const ChannelGroup& g, double x0, double xm) {
  // The first two tests look at the group as it stands, the last two at the channel about to join.
  // With y 100, dy 10 and limit 0.05, four channels reach 20/400, so the fifth opens a new group.
  if (l.dy_over_y > 0 && error_within(g, l.dy_over_y, true, true)) return true;
  if (g.n >= l.group_size) return true;
  // A channel exactly on the limit still joins: with multiplicator 2 a group opened at 3 takes 4,
  // 5 and 6.
  if (l.multiplicator > 1 && xm > l.multiplicator * x0) return true;
  return l.increment > 0 && xm > x0 + l.increment;
}

// Reads into work array 1 and collects the averages in work array 2, with ng counting the groups
// stored; nothing is written to the output before all groups are formed.
void group_spectrum(int j, int out, int K, Err& error) {
  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  double* dy = iwrk.dy(1);
  const int n = read_input(j, K, error);
  if (!error.ok()) return;
  // The x limits measure upwards from the first channel of a group, so they need ascending x. A
  // spectrum of one channel is refused here too.
  if (irsorted(x, n) != 2) return error.set("Spectrum not in ascending order");
  // x[0] is the smallest x, so one test covers all groups; from x0 = 0 the product would stay 0
  // and close every group at once.
  if (mem.multiplicator > 1 && x[0] <= 0)
    return error.set("x multiplicator incompatible with X()<0");
  int ng = 0;
  ChannelGroup g;
  double x0 = x[0];
  for (int i = 0; i < n; ++i) {
    if (g.n > 0 && closed(mem, g, x0, x[i])) {
      store_group(g, iwrk.x(2), iwrk.y(2), iwrk.dy(2), ng);
      g = ChannelGroup{};
    }
    // Must follow the reset above, so that a channel that closed one group becomes the origin of
    // the next.
    if (g.n == 0) x0 = x[i];
    g.add(x[i], y[i], dy[i]);
  }
  // The loop stores a group only when a further channel arrives, so the last one is still open
  // here.
  store_group(g, iwrk.x(2), iwrk.y(2), iwrk.dy(2), ng);
  zero_not_finite(K, ng, iwrk.x(2), iwrk.y(2), iwrk.dy(2));
  olfcopz(j, out, K, K, error);
  if (error.ok())
    olfputxyd(out, K, ng, iwrk.x(2), iwrk.y(2), iwrk.dy(2), error);
}

}  // namespace

// The questions are asked once and the answers serve all files; the first error ends the command.
void orgchsauto(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return;
  mem.dy_over_y = raskdmu(" Limit for dy/y", mem.dy_over_y, 0, 1);
  mem.multiplicator = raskdmu(" Maximum multiplicator for x-steps (1=off)",
                              mem.multiplicator, 0, 1000);
  mem.increment = raskdmu(" Maximum increment for x-steps (0=off)",
                          mem.increment, 0, 1000);
  mem.group_size =
      iaskdmu(" Maximal # channels / group", mem.group_size, 1, kMaxChannels);
  const Text<40> doc("add chs/ dy/y < " + nice_text(mem.dy_over_y) +
                     "; mulX < " + nice_text(mem.multiplicator) +
                     "; maxgr=" + cl4(mem.group_size).used());
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, in_place, out, nK, nKout, error);
    if (error.ok()) olfcomadd(out, "C", doc, error);
    for (int K = 1; K <= nK && error.ok(); ++K)
      group_spectrum(j, out, K, error);
    if (error.ok()) olfclos(out, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
