// Coordinate system: setcoord, coord, ps_coord.
#include "graphics/coordinate_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/device_windows.h"

namespace orv {

// Fits the projected axes into a rectangle and turns data values into points of it. setcoord reads
// glimit, and for a device other than "PS" also the frame box in graph, and leaves an origin and
// one step per axis in gcoord. coord adds the steps to that origin but still takes the lower
// limits and log flags from glimit. So setcoord must run again after a change of limits, axes,
// device or device window, before coord or ps_coord is used.
GraLimit glimit;
GraCoord gcoord;

void setcoord(CTxt device) {
  double width = 0, height = 0, x0 = 0, y0 = 0;
  double c[3], s[3];
  for (int i = 0; i < glimit.naxis; ++i) {
    const double a = glimit.axangle[i] * std::numbers::pi / 180.0;
    const double L = glimit.axlength[i];
    c[i] = std::cos(a);
    s[i] = std::sin(a);
    width += std::abs(c[i]) * L;
    height += std::abs(s[i]) * L;
    // An axis pointing left or down moves the origin inwards, so that the projected box starts at
    // 0: length 1 at 180 degrees gives x0 = 1.
    x0 -= std::min(0.0, c[i] * L);
    y0 -= std::min(0.0, s[i] * L);
  }
  double fx, fy;
  if (device == "PS") {
    fx = 10000.0 / width;
    fy = 10000.0 / height;
    gcoord.xorg = fx * x0;
    gcoord.yorg = fy * y0;
  } else {
    fx = (graph.ixmax - graph.ixmin) / width;
    fy = (graph.iymax - graph.iymin) / height;
    gcoord.xorg = graph.ixmin + fx * x0;
    gcoord.yorg = graph.iymin + fy * y0;
  }
  for (int i = 0; i < glimit.naxis; ++i) {
    const double lo = glimit.gmm[i][0], hi = glimit.gmm[i][1];
    const double span = glimit.qlog[i] ? std::log10(hi / lo) : hi - lo;
    double si = glimit.axlength[i] / span;
    // A linear span beyond the doubles (-1e308 .. 1e308) is measured from
    // half the limits.
    if (!glimit.qlog[i] && std::isinf(span))
      si = glimit.axlength[i] / 2 / (hi / 2 - lo / 2);
    // With the default axes on "PS", limits 0 .. 4 give 10000 * 1/4 = 2500 per unit, so the value
    // 2 lands at 5000.
    gcoord.xper[i] = fx * si * c[i];
    gcoord.yper[i] = fy * si * s[i];
  }
}

void coord(double x, double y, double z, int& ix, int& iy) {
  const double v[3] = {x, y, z};
  double px = gcoord.xorg, py = gcoord.yorg;
  for (int i = 0; i < glimit.naxis; ++i) {
    double units, per = 1;
    if (glimit.qlog[i]) {
      if (v[i] <= 0) continue;
      units = std::log10(v[i] / glimit.gmm[i][0]);
    } else {
      units = v[i] - glimit.gmm[i][0];
      // A distance beyond the doubles counts in halves, twice as far each.
      if (std::isinf(units)) units = v[i] / 2 - glimit.gmm[i][0] / 2, per = 2;
    }
    px += units * (per * gcoord.xper[i]);
    py += units * (per * gcoord.yper[i]);
  }
  // Far outside any device; kept within int before rounding.
  constexpr double kFar = 1e9;
  ix = static_cast<int>(std::lround(std::clamp(px, -kFar, kFar)));
  iy = static_cast<int>(std::lround(std::clamp(py, -kFar, kFar)));
}

void ps_coord(double x, double y, double z, double& px, double& py) {
  int ix = 0, iy = 0;
  coord(x, y, z, ix, iy);
  px = ix / 1000.0;
  py = iy / 1000.0;
}

}  // namespace orv
