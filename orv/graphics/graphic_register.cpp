// Graphic register: grareset, grapaint and gratext.
#include "graphics/graphic_register.h"

#include <algorithm>
#include <iostream>

#include "graphics/logical_windows.h"
#include "graphics/segment_clipping.h"
#include "graphics/tek_stream.h"
#include "graphics/tek_symbols.h"
#include "graphics/tek_text.h"
#include "support/numerics/function_library.h"
#include "support/questions/integer_question.h"

namespace orv {

// Turns spectra into the points that are really drawn and keeps them, with the text lines, in
// grareg. grapaint settles the style, build transforms and clips into one reused buffer, store
// copies that buffer into the register, and the same buffer is then drawn, even when store found
// no room. The current logical window selects the ranges, axis functions and symbol settings. A
// new frame starts with grareset; "&start_text" restarts the legend separately.
GraReg grareg;

namespace {

// Tested before each step, so a step starts with at most 40958 points and adds at most 3, which
// the 40963 places of Points can hold.
constexpr int kLineLimit = kSpectrumPoints - 2;  // line points before overflow
constexpr int kFirstLegendLine = 11;

int legend_line = kFirstLegendLine;

// One spectrum as transformed and clipped; room for the last step of a
// line, which may add two crossings and its point beyond the limit.
struct Points {
  std::vector<double> x, y, dy;
  int n = 0;
  void reset() {
    // The arrays get their full size once and are then reused, so n, not the vector size, tells
    // how many points are valid.
    if (x.empty()) x.resize(kSpectrumPoints + 3), y = x, dy = x;
    n = 0;
  }
  void add(double px, double py, double pdy) {
    x[n] = px, y[n] = py, dy[n] = pdy;
    ++n;
  }
};

void overflow() {
  gmode(0);
  std::cout << " Graphic overflow/ too many points\n";
}

// The value through the axis function of axis a; false when a logarithm
// meets a value that is not positive.
bool through_axis_function(int a, int w, double v, double dv, double& out,
                           double& dout) {
  const int f = gracs.ifu[a][w];
  if (f == 0) {
    out = v, dout = dv;
    return true;
  }
  if ((f == 1 || f == 2) && v <= 0) return false;
  fuval(f, out, dout, v, dv, gracs.farg[a][w], 0.0);
  return true;
}

// Moves a symbol coordinate onto the frame when forced; false to drop it.
bool forced(double& v, int a, int w) {
  const double lo = gracs.cmin[a][w], hi = gracs.cmax[a][w];
  if (v >= lo && v <= hi) return true;
  if (!graspe.qforce[a][w]) return false;
  v = v < lo ? lo : hi;
  return true;
}

int choose_style(int w, int defsty, int sty) {
  if (graspe.qdefsym[w]) return defsty;
  gmode(0);
  // Proposes the next style away from zero: after 3 comes 4, after -3 comes -4. The first spectrum
  // of a frame gets the default.
  const int def = grareg.nspec > 0 ? (sty > 0 ? sty + 1 : sty - 1) : defsty;
  return iaskd(" Linestyle(>0) or plotsymbol(<0)", def);
}

// Builds the points; false when a line overflowed (draw, do not store).
bool build(const double* x, const double* y, const double* dy, int n, int w,
           int sty, Points& p) {
  const double box[4] = {gracs.cmin[1][w], gracs.cmax[1][w],
                         gracs.cmin[2][w], gracs.cmax[2][w]};
  bool have_previous = false;
  double previous[2] = {0, 0};
  for (int i = 0; i < n; ++i) {
    double px, py, pdy, unused;
    // A skipped point leaves the previous one in place, so a line joins the valid points on either
    // side of the gap.
    if (!through_axis_function(1, w, x[i], 0.0, px, unused)) continue;
    if (!through_axis_function(2, w, y[i], dy[i], py, pdy)) continue;
    if (sty < 0) {
      if (forced(px, 1, w) && forced(py, 2, w)) p.add(px, py, pdy);
      continue;
    }
    if (p.n > kLineLimit) {
      overflow();
      return false;
    }
    const double here[2] = {px, py};
    if (!have_previous) {
      // The first point has no segment to clip. If it lies outside it is not added, but it still
      // becomes the previous point, so that the next segment can enter the box at the right place.
      if (px >= box[0] && px <= box[1] && py >= box[2] && py <= box[3])
        p.add(px, py, pdy);
    } else {
      bool in1, in2;
      int nsect;
      double xs[2], ys[2];
      sectboxlin(box, previous, here, in1, in2, nsect, xs, ys);
      for (int s = 0; s < nsect; ++s) p.add(xs[s], ys[s], 0.0);
      if (in2) p.add(px, py, pdy);
    }
    // Keeps the unclipped point, since the next segment must be cut along its true direction.
    previous[0] = px, previous[1] = py;
    have_previous = true;
  }
  return true;
}

void store(const Points& p, double z, int sty) {
  const int start = grareg.iend[grareg.nspec];
  if (start + p.n > kRegisterPoints) {
    std::cout << "GraReg overflow/ too many points\n";
    return;
  }
  if (grareg.nspec >= kRegisterSpectra) {
    std::cout << "GraReg overflow/ too many spectra\n";
    return;
  }
  const int s = ++grareg.nspec;
  // Ends accumulate from iend[0] = 0: spectra of 5 and 2 points give iend[1] = 5 and iend[2] = 7.
  grareg.iend[s] = start + p.n;
  grareg.isty[s] = sty;
  grareg.zval[s] = z;
  for (auto [to, from] : {std::pair{&grareg.x, &p.x}, std::pair{&grareg.y, &p.y},
                          std::pair{&grareg.dy, &p.dy}}) {
    // Also cuts off points left from an earlier frame, as grareset only resets the counts.
    to->resize(start + p.n);
    std::copy(from->begin(), from->begin() + p.n, to->begin() + start);
  }
}

void store_text_line(CTxt line) {
  if (grareg.ntext >= kRegisterTexts) return;
  if (static_cast<int>(grareg.text.size()) <= grareg.ntext)
    grareg.text.resize(grareg.ntext + 1);
  grareg.text[grareg.ntext++] = Text<80>(line);
}

}  // namespace

void grareset(CTxt xlabel, CTxt ylabel) {
  grareg.nspec = 0;
  grareg.ntext = 0;
  grareg.iend[0] = 0;
  grareg.xlabel = Text<80>(xlabel);
  grareg.ylabel = Text<80>(ylabel);
}

void grapaint(const double* x, const double* y, const double* dy, int n,
              double z, int defsty, int& sty) {
  if (n > kSpectrumPoints) return overflow();
  const int w = grawdw.iwdw;
  sty = choose_style(w, defsty, sty);
  if (sty == 0) return;
  static Points p;
  p.reset();
  // After an overflow in build the points collected so far are still drawn below, but not stored.
  if (build(x, y, dy, n, w, sty, p)) store(p, z, sty);
  gmode(1);
  if (sty > 0) {
    tekcurve(p.x.data(), p.y.data(), p.n, z, sty);
  } else {
    tekpoint(p.x.data(), p.y.data(), p.dy.data(), p.n, z, -sty,
             graspe.radius[w], graspe.qerrbar[w]);
  }
}

void gratext(CTxt text, int mode) {
  if (mode == 2 || mode == 3) {
    const int L = lenu(text);
    store_text_line(text.sub(1, 80));
    if (L > 80) {
      // Rounds up (L - 80) / 75: a text of 200 characters gives 194 / 75 = 2 continuations, from
      // characters 81 and 156.
      const int continuations = (L - 6) / 75;
      for (int c = 0; c < continuations; ++c) {
        const int from = 81 + 75 * c;
        store_text_line("... " + text.sub(from, from + 74).str());
      }
    }
  }
  if (mode == 1 || mode == 3) {
    if (text == "&start_text") {
      legend_line = kFirstLegendLine;
      return;
    }
    tektext(legend_line++, text);
  }
}

}  // namespace orv
