// Logical windows: the window records, the window choice, the geometry
// dialog and the axis labels.
#include "graphics/logical_windows.h"

#include <algorithm>
#include <iostream>

#include "support/crash.h"
#include "support/numerics/function_library.h"
#include "support/questions/pair_questions.h"
#include "support/text/nice_number.h"

namespace orv {

// The functions below take their window from grawdw.iwdw, so grasetwdw has to choose it before the
// geometry dialog, the labels or the axis settings are used.
GraWdw grawdw;
GraCs gracs;
GraSca grasca;
GraAx graax;
GraSpe graspe;
GraLab gralab;

GraAx::GraAx() {
  // The loops include the unused index 0; these arrays have no initializer in the struct, so each
  // element gets its value here.
  for (int w = 0; w <= kWindows; ++w) {
    for (int a = 0; a < 4; ++a) rellen[a][w] = 1.0;
    ncoord[w] = 2;
    qbox[w] = 1;
  }
}

// Every window forces y and neither x nor z into the frame at first.
GraSpe::GraSpe() {
  for (int w = 0; w <= kWindows; ++w) {
    qdefsym[w] = 1;
    radius[w] = 1.0;
    for (int a = 0; a < 4; ++a) qforce[a][w] = a == 2 ? 1 : 0;
  }
}

namespace {

// Only units decide, axis by axis in order; names are not compared, so two quantities in the same
// units share a window. The argument counts from 0, the stored table from 1.
bool same_units(int w, int ncoord, const Text<40> units[3]) {
  for (int a = 1; a <= ncoord; ++a)
    if (!(units[a - 1] == gralab.cunit[a][w])) return false;
  return true;
}

// Slot w becomes a new window; axes whose unit equals that of the window
// current before take over its range and log flag.
void configure_new(int w, int start, int ncoord, const Text<40> units[3]) {
  graax.ncoord[w] = ncoord;
  for (int a = 1; a <= ncoord; ++a) gralab.cunit[a][w] = units[a - 1];
  // Slot 10 is never counted: with w = 10 nwdw becomes 9, so the spare is still above nwdw at the
  // next frame and is configured afresh.
  grawdw.nwdw = std::min(w, kNumberedWindows);
  for (int a = 1; a <= ncoord; ++a) {
    // An axis with another unit keeps the range slot w already held, which is 0 .. 0 in a slot not
    // used before.
    if (!(units[a - 1] == gralab.cunit[a][start])) continue;
    grasca.qlog[a][w] = grasca.qlog[a][start];
    gracs.cmin[a][w] = gracs.cmin[a][start];
    gracs.cmax[a][w] = gracs.cmax[a][start];
  }
}

bool outside(double v, int a, int w) {
  // Both limits count as inside, so a cross point at the lower limit, as offered below, is
  // accepted.
  return v < gracs.cmin[a][w] || v > gracs.cmax[a][w];
}

// A cross point outside an axis range cannot be accepted, so it is not
// offered: such a coordinate is offered as the lower limit of its range.
void offer_cross_inside(double* cross[4], int naxes, int w) {
  for (int a = 1; a <= naxes; ++a)
    if (outside(*cross[a], a, w)) *cross[a] = gracs.cmin[a][w];
}

void refuse_cross() {
  gong(1);
  std::cout << " Axes cross must be within coordinate limits\n";
}

}  // namespace

void grasetwdw(int ncoord, const Text<40> names[3], const Text<40> units[3],
               Err& error) {
  if (!error.ok()) return;
  const int start = grawdw.iwdw;
  // Searches downward from the current window, wrapping from 1 to nwdw. With nwdw = 3 and start =
  // 2 it tries 2, 1 and 3, then comes back to 2 and moves on to 4, which is above nwdw and becomes
  // a new window. With nwdw = 0 the first pass already creates one.
  for (;;) {
    const int w = grawdw.iwdw;
    if (w > grawdw.nwdw) {
      configure_new(w, start, ncoord, units);
      break;
    }
    if (graax.ncoord[w] == ncoord && same_units(w, ncoord, units)) break;
    grawdw.iwdw = w - 1;
    if (grawdw.iwdw <= 0) grawdw.iwdw = grawdw.nwdw;
    // Has to follow the wrap, since start may itself be nwdw: from 3 of 3 the search goes 3, 2, 1,
    // back to 3, then 4.
    if (grawdw.iwdw == start) grawdw.iwdw = grawdw.nwdw + 1;
  }
  // A window found by its units also takes the new names, so its labels follow the latest frame.
  for (int a = 1; a <= ncoord; ++a)
    gralab.cname[a][grawdw.iwdw] = names[a - 1];
}

// The axis ranges must be set before this call, because the cross point is checked against them.
void grasetaxs(Err& error) {
  if (!error.ok()) return;
  const int w = grawdw.iwdw;
  // Pointers into the window's record let offer_cross_inside correct the stored values; entry 0 is
  // a filler so that axes count from 1.
  double* cross[4] = {nullptr, &graax.cross[1][w], &graax.cross[2][w],
                      &graax.cross[3][w]};
  if (graax.ncoord[w] == 3) {
    for (;;) {
      offer_cross_inside(cross, 3, w);
      rasktrip(" x/y/z Axes cross in point", *cross[1], *cross[2], *cross[3],
               *cross[1], *cross[2], *cross[3]);
      rasktrip(" Relative length of axes", graax.rellen[1][w],
               graax.rellen[2][w], graax.rellen[3][w], graax.rellen[1][w],
               graax.rellen[2][w], graax.rellen[3][w]);
      bool inside = true;
      // Stops at the first axis outside, so the bell rings once per refused answer; both questions
      // are then asked again.
      for (int a = 1; a <= 3 && inside; ++a) inside = !outside(*cross[a], a, w);
      if (inside) break;
      refuse_cross();
    }
    raskpair(" And x/z axes have angles", graax.angle[1][w],
             graax.angle[2][w], graax.angle[1][w], graax.angle[2][w]);
    return;
  }
  // A box frame has no cross point to ask for, so the 2-D dialog appears only once qbox is 0.
  if (graax.qbox[w]) return;
  for (bool again = true; again;) {
    offer_cross_inside(cross, 2, w);
    raskpair(" x/y Axes cross in point", *cross[1], *cross[2], *cross[1],
             *cross[2]);
    again = false;
    for (int a = 1; a <= 2 && !again; ++a) {
      if (outside(*cross[a], a, w)) {
        refuse_cross();
        again = true;
      } else {
        graax.rellen[a][w] = 1.0;
      }
    }
  }
}

void gralabel(int a, Txt label) {
  const int w = grawdw.iwdw;
  Text<40> p1(gralab.cname[a][w]);
  // Without a unit the name stands alone, with no empty parentheses.
  if (lenu(gralab.cunit[a][w]) > 0)
    compose4(p1, gralab.cname[a][w], " (", gralab.cunit[a][w], ")");
  Text<40> p2(nice_text(gracs.farg[a][w]));
  Text<40> text;
  futxt(gracs.ifu[a][w], text, p1, p2);
  label.set(text);
}

void grainquirecs(CTxt axis, double& cmin, double& cmax, int& ifu,
                  double& farg, int& qlog) {
  // Text other than "y" or "z" is taken as x, without an error.
  const int a = axis == "y" ? 2 : axis == "z" ? 3 : 1;
  const int w = grawdw.iwdw;
  cmin = gracs.cmin[a][w];
  cmax = gracs.cmax[a][w];
  ifu = gracs.ifu[a][w];
  farg = gracs.farg[a][w];
  qlog = grasca.qlog[a][w];
}

void wdwpreset() {}

}  // namespace orv
