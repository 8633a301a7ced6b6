// Logical windows: the plotting parameters of one combination of units.
//
// Windows 1 .. 9 are numbered windows, slot 10 the spare that serves when
// nine windows of other units exist. Axis a runs 1 (x), 2 (y), 3 (z); all
// arrays are indexed [a][w] from 1, as the windows and axes are numbered.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

constexpr int kWindows = 10;
constexpr int kNumberedWindows = 9;

struct GraWdw {
  int iwdw = 1;  // the current logical window, 1 .. 10
  int nwdw = 0;  // windows in use, 0 .. 9
};

struct GraCs {
  int ifu[4][kWindows + 1] = {};        // axis function (0: the value)
  double farg[4][kWindows + 1] = {};    // its second argument
  double cmin[4][kWindows + 1] = {};    // axis range, in function values
  double cmax[4][kWindows + 1] = {};
};

struct GraSca {
  int qlog[4][kWindows + 1] = {};  // 1 logarithmic axis
};

struct GraAx {
  GraAx();
  double cross[4][kWindows + 1] = {};   // where the axes cross
  double angle[3][kWindows + 1] = {};   // angles of x and z of a 3-D frame
  double rellen[4][kWindows + 1];       // relative axis lengths
  int ncoord[kWindows + 1];             // 2 or 3 coordinates
  int qbox[kWindows + 1];               // 1: a box frame (2-D only)
};

struct GraSpe {
  GraSpe();
  int qerrbar[kWindows + 1] = {};  // 1: error bars with symbols
  int qdefsym[kWindows + 1];       // 1: default styles without asking
  double radius[kWindows + 1];     // symbol radius
  int qforce[4][kWindows + 1];     // 1: symbols outside moved onto the frame
};

struct GraLab {
  Text<40> cname[4][kWindows + 1];  // coordinate names
  Text<40> cunit[4][kWindows + 1];  // units; they identify the window
};

extern GraWdw grawdw;
extern GraCs gracs;
extern GraSca grasca;
extern GraAx graax;
extern GraSpe graspe;
extern GraLab gralab;

// Chooses or creates the logical window of a frame with ncoord (2 or 3)
// coordinates of these names and units (arrays of 3, from 0).
void grasetwdw(int ncoord, const Text<40> names[3], const Text<40> units[3],
               Err& error);
// The frame geometry dialog of the current window.
void grasetaxs(Err& error);
// The 40-character label of axis a of the current window: the axis
// function's text with the name and unit ("energy (meV)") put in.
void gralabel(int a, Txt label);
// The settings of axis "x", "y" or "z" of the current window.
void grainquirecs(CTxt axis, double& cmin, double& cmax, int& ifu,
                  double& farg, int& qlog);
void wdwpreset();

}  // namespace orv
