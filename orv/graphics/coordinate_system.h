// Coordinate system: the axes of the current frame and the transformation
// from data values to device units.
//
// Device "TEK" maps the projected box of the axes onto the frame box of the
// current device window (screen units); device "PS" onto 0 .. 10000 in both
// directions (page units, shown as 0 to 10 with three decimals).
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// The axes of the last frame (written only by tekplotcs). Axis a = 0 x,
// 1 y, 2 z.
struct GraLimit {
  double gmm[3][2] = {{0, 1}, {0, 1}, {0, 1}};  // lower, upper limit
  int qlog[3] = {0, 0, 0};           // 1 logarithmic
  int naxis = 2;                     // 2 or 3
  double axangle[3] = {0, 90, 0};    // degrees from the screen x direction
  double axlength[3] = {1, 1, 1};    // relative lengths
  double cross[3] = {0, 0, 0};       // the point where the axes cross
};

// The transformation (written only by setcoord).
struct GraCoord {
  double xorg = 0, yorg = 0;  // device point of the lower limits
  double xper[3] = {0, 0, 0};  // device x per unit (per decade on log)
  double yper[3] = {0, 0, 0};
};

extern GraLimit glimit;
extern GraCoord gcoord;

// Recomputes gcoord from glimit for "TEK" or "PS".
void setcoord(CTxt device);
// The device point of (x, y, z), to the nearest integers; a value <= 0 on
// a logarithmic axis contributes nothing.
void coord(double x, double y, double z, int& ix, int& iy);
// coord's integers divided by 1000.
void ps_coord(double x, double y, double z, double& px, double& py);

}  // namespace orv
