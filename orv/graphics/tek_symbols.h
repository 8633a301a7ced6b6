// Tektronix symbols, points and curves: spectra drawn on the terminal in
// data coordinates of the current frame.
#pragma once

namespace orv {

// The loaded symbol: npoly polylines of nseg segments, vertex offsets in
// screen units (x and y alternating, polyline after polyline).
struct TekSymbol {
  int npoly = 1;
  int nseg = 1;
  int ioff[12] = {};
};

extern TekSymbol teksymbol;

// Solid line style, and symbol s (its row repeats after 11) at the size.
void teksetsymbol(int symbol, double size);
// The loaded symbol centred at the screen point.
void tekplotsymbol(int ix, int iy);
// Symbol `symbol` at the points inside the frame ranges, with error bars
// of +- dy cut at the y range when qerrbar is not 0; the size is the
// window's isym times radius. A symbol <= 0 is a program error.
void tekpoint(const double* x, const double* y, const double* dy, int n,
              double z, int symbol, double radius, int qerrbar);
// The polyline through the points in line style `style` (> 0, else a
// program error); the caller clips to the frame.
void tekcurve(const double* x, const double* y, int n, double z, int style);

}  // namespace orv
