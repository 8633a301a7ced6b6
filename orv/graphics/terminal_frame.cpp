// Terminal frame: tekaxis and tekplotcs.
#include "graphics/terminal_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/coordinate_system.h"
#include "graphics/device_windows.h"
#include "graphics/tek_stream.h"
#include "graphics/ticks.h"
#include "support/crash.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

// Room for the marks that ticks may return: ticks are the minor marks, tacks the major ones that
// carry labels.
constexpr int kTickRoom = 100;
constexpr int kTackRoom = 10;

int nint(double v) { return static_cast<int>(std::lround(v)); }

struct AxisPoint {
  double v[3];
  void device(int& ix, int& iy) const { coord(v[0], v[1], v[2], ix, iy); }
};

// Draws a mark of the vector (vx, vy) at every value of axis a.
void draw_marks(const AxisPoint& p0, int a, const double* values, int n,
                int vx, int vy) {
  for (int i = 0; i < n; ++i) {
    // Only coordinate a varies; the other two stay at the axis start, which keeps the marks on the
    // axis. The mark vector itself is in screen units.
    AxisPoint p = p0;
    p.v[a] = values[i];
    int ix, iy;
    p.device(ix, iy);
    teklin(ix, iy, ix + vx, iy + vy);
  }
}

void draw_labels(const AxisPoint& p0, int a, const double* tacks, int n,
                 double u, double w, double sinA) {
  tekcharsize(graph.ichar);
  const CharCell cell = chararea(graph.ichar);
  const int ox = nint(0.7 * cell.width * u);
  const int oy = nint(1.4 * cell.height * w);
  for (int i = 0; i < n; ++i) {
    AxisPoint p = p0;
    p.v[a] = tacks[i];
    int jx, jy;
    p.device(jx, jy);
    Text<20> label;
    int length = 0;
    nicenum(tacks[i], label, length);
    const int lw = nint(length * cell.width);
    const int lh = nint(cell.height);
    // Centres the label on its tack and moves it along the mark direction (u, w). With a cell of
    // 50.37 x 80.53 and a downward mark at (695, 940), "0" gets x = 695 - 25 = 670 and y = 940 -
    // 113 - 26.73, rounded to 800.
    double x = jx + 1.35 * ox - 0.5 * lw;
    const double y = jy + oy - 0.33 * lh;
    // On an axis that is not level, another half label width makes the text end beside its mark
    // instead of running across it, whatever its length.
    if (std::abs(sinA) > 0.03) x += (u >= 0 ? 1 : -1) * std::max(0.0, 0.5 * lw);
    // tekchar drops a text with a negative coordinate, so a label near the border is pushed back
    // onto the screen.
    tekchar(std::clamp(nint(x), 0, kScreenMaxX - lw),
            std::clamp(nint(y), 0, kScreenMaxY - lh), label, length);
  }
}

}  // namespace

void tekaxis(int a, double x, double y, double z, int qticks, int qlabels,
             Err& error) {
  // An earlier error turns the call into a no-op, which lets tekplotcs call one axis after another
  // without checking in between.
  if (!error.ok()) return;
  const AxisPoint p0{{x, y, z}};
  AxisPoint p1 = p0;
  p1.v[a] = glimit.gmm[a][1];
  setcoord("TEK");
  teklinprint(1);
  int x0, y0, x1, y1;
  p0.device(x0, y0);
  p1.device(x1, y1);
  teklin(x0, y0, x1, y1);
  if (qticks != 1) return;
  const int dx = x1 - x0, dy = y1 - y0;
  // An axis seen end-on maps to a single point and has no direction for marks.
  if (dx == 0 && dy == 0) return;
  const double A = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  const double rad = A * std::numbers::pi / 180.0;
  // (u, w) is the axis direction turned clockwise by 90 degrees, and is flipped outside -135 .. 45
  // degrees. At 0 degrees it is (0, -1), down; at 90 degrees (1, 0) becomes (-1, 0), left.
  double u = std::sin(rad), w = -std::cos(rad);
  if (!(A >= -135 && A <= 45)) u = -u, w = -w;
  if (glimit.gmm[a][0] >= glimit.gmm[a][1])
    return error.set("PROGRAM ERROR/ TekAxis/ GMM(1,1)>=GMM(1,2)");
  double tick[kTickRoom], tack[kTackRoom], range[2] = {0, 0};
  int ntick = 0, ntack = 0, nsub = 0;
  ticks(glimit.qlog[a], glimit.gmm[a][0], glimit.gmm[a][1], tick, kTickRoom,
        ntick, tack, kTackRoom, ntack, range, nsub, error);
  if (!error.ok()) return;
  draw_marks(p0, a, tick, ntick, nint(graph.ltick * u), nint(graph.ltick * w));
  draw_marks(p0, a, tack, ntack, nint(graph.ltack * u), nint(graph.ltack * w));
  if (qlabels != 1) return;
  draw_labels(p0, a, tack, ntack, u, w, std::sin(rad));
}

void tekplotcs(const int qlog[3], const double range[6],
               const double cross[3], const double angle[2],
               const double length[3], int naxes, int qbox, Err& error) {
  glimit.naxis = naxes;
  for (int a = 0; a < naxes; ++a) {
    // The three lower limits come first, then the three upper ones, also when only two axes are
    // drawn.
    const double lo = range[a], hi = range[3 + a];
    // Written as a negation so that a NaN limit is refused as well as an empty or reversed range.
    if (!(hi > lo)) absturz("TekPlotCS", "bad range");
    if (qlog[a] && lo <= 0)
      absturz("TekPlotCS",
              "logarithmic scale incompatibel with negative lower limit");
    if (qbox != 1 && (cross[a] < lo || cross[a] > hi))
      absturz("TekPlotCS", "axes cross outside coordinate range");
    if (length[a] <= 0) absturz("TekPlotCS", " axis length not > 0");
    // tekaxis takes the upper end and the tick range from glimit, and tekpoint its clipping
    // limits, so these must be stored before anything is drawn.
    glimit.gmm[a][0] = lo;
    glimit.gmm[a][1] = hi;
    glimit.qlog[a] = qlog[a];
    glimit.axlength[a] = length[a];
    glimit.cross[a] = cross[a];
  }
  glimit.axangle[0] = naxes == 3 ? angle[0] : 0;
  glimit.axangle[1] = 90;
  glimit.axangle[2] = naxes == 3 ? angle[1] : 0;
  resetoldadress();
  setcoord("TEK");
  const double xmin = range[0], ymin = range[1], zmin = range[2];
  const double xmax = range[3], ymax = range[4];
  if (naxes == 2 && qbox == 1) {
    // The bottom and left edges carry the labels. Marks point down or left on all four edges, so
    // they leave the box there and enter it at the top and right.
    tekaxis(0, xmin, ymin, 0, 1, 1, error);
    tekaxis(0, xmin, ymax, 0, 1, 0, error);
    tekaxis(1, xmin, ymin, 0, 1, 1, error);
    tekaxis(1, xmax, ymin, 0, 1, 0, error);
  } else if (naxes == 2) {
    // Each axis starts at its own lower limit and runs at the other's crossing value: with cross
    // (10, 50) the x axis lies at y 50 and the y axis at x 10.
    tekaxis(0, xmin, cross[1], 0, 1, 1, error);
    tekaxis(1, cross[0], ymin, 0, 1, 1, error);
  } else {
    tekaxis(0, xmin, cross[1], cross[2], 1, 1, error);
    tekaxis(1, cross[0], ymin, cross[2], 1, 1, error);
    tekaxis(2, cross[0], cross[1], zmin, 1, 1, error);
  }
}

}  // namespace orv
