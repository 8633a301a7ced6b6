// Segment clipping: sectboxlin and qsectlinlin.
#include "graphics/segment_clipping.h"

#include <algorithm>

namespace orv {

namespace {

// Strict on both sides, so an end lying on an edge is no crossing. A true result also proves e1 !=
// e2, which the divisions in qsectlinlin() rely on.
bool strictly_between(double v, double e1, double e2) {
  return v > std::min(e1, e2) && v < std::max(e1, e2);
}

bool in_box(const double box[4], const double p[2]) {
  return p[0] >= box[0] && p[0] <= box[1] && p[1] >= box[2] && p[1] <= box[3];
}

}  // namespace

bool qsectlinlin(const double edge[4], const double a[2], const double b[2],
                 double& xs, double& ys) {
  if (edge[0] == edge[2]) {  // vertical edge x = edge[0]
    const double x = edge[0];
    if (!strictly_between(x, a[0], b[0])) return false;
    // b[0] - a[0] cannot be zero after the check above. Example: a = (-5, 4), b = (5, 8) and edge
    // x = 0 give y = 4 + 5 * 4 / 10 = 6.
    const double y = a[1] + (x - a[0]) * (b[1] - a[1]) / (b[0] - a[0]);
    if (!strictly_between(y, edge[1], edge[3])) return false;
    xs = x;
    ys = y;
    return true;
  }
  const double y = edge[1];  // horizontal edge y = edge[1]
  if (!strictly_between(y, a[1], b[1])) return false;
  const double x = a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
  if (!strictly_between(x, edge[0], edge[2])) return false;
  xs = x;
  ys = y;
  return true;
}

void sectboxlin(const double box[4], const double a[2], const double b[2],
                bool& qin1, bool& qin2, int& nsect, double xs[2],
                double ys[2]) {
  qin1 = in_box(box, a);
  qin2 = in_box(box, b);
  nsect = 0;
  // xs and ys stay untouched here; callers may read only the first nsect entries.
  if (qin1 && qin2) return;
  const double xlo = box[0], xhi = box[1], ylo = box[2], yhi = box[3];
  const double left[4] = {xlo, ylo, xlo, yhi};
  const double top[4] = {xlo, yhi, xhi, yhi};
  const double bottom[4] = {xlo, ylo, xhi, ylo};
  const double right[4] = {xhi, ylo, xhi, yhi};
  const bool top_first = b[1] <= a[1];
  const double* edges[4] = {left, top_first ? top : bottom,
                            top_first ? bottom : top, right};
  for (const double* edge : edges) {
    // Must come before the call, since xs and ys have room for two. A failed call writes nothing,
    // so the next edge reuses the same slot.
    if (nsect == 2) break;
    if (qsectlinlin(edge, a, b, xs[nsect], ys[nsect])) ++nsect;
  }
}

}  // namespace orv
