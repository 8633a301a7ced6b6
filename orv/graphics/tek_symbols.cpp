// Tektronix symbols, points and curves.
#include "graphics/tek_symbols.h"

#include <cmath>

#include "graphics/coordinate_system.h"
#include "graphics/device_windows.h"
#include "graphics/tek_stream.h"
#include "support/crash.h"

namespace orv {

// Shared between teksetsymbol, which fills it, and tekplotsymbol, which reads it, so a symbol must
// be loaded before it is plotted and stays loaded until the next call.
TekSymbol teksymbol;

namespace {

struct SymbolShape {
  int npoly, nseg;
  double scale;
  int vertices[12];  // x, y alternating, in symbol units
};

// A row uses npoly * 2 * (nseg + 1) numbers, and a closed outline repeats its first vertex. The
// star needs 3 * 2 * 2 = 12, the full room here and in TekSymbol::ioff.
constexpr SymbolShape kSymbols[11] = {
    {1, 4, 0.08, {-1, 1, 1, 1, 1, -1, -1, -1, -1, 1}},    // square
    {1, 4, 0.12, {0, 1, 1, 0, 0, -1, -1, 0, 0, 1}},       // diamond
    {1, 4, 0.09, {-1, 1, 1, -1, -1, -1, 1, 1, -1, 1}},    // hourglass
    {1, 4, 0.09, {-1, 1, 1, -1, 1, 1, -1, -1, -1, 1}},    // bow tie
    {1, 3, 0.016, {-7, -4, 0, 8, 7, -4, -7, -4}},         // triangle up
    {1, 3, 0.016, {7, 4, 0, -8, -7, 4, 7, 4}},            // triangle down
    {2, 1, 0.1, {-1, 0, 1, 0, 0, -1, 0, 1}},              // plus
    {2, 1, 0.08, {-1, 1, 1, -1, -1, -1, 1, 1}},           // cross
    {3, 1, 0.02, {-5, 0, 5, 0, -4, -3, 4, 3, -4, 3, 4, -3}},  // star
    {1, 3, 0.016, {-4, -7, 8, 0, -4, 7, -4, -7}},         // triangle right
    {1, 3, 0.016, {4, -7, -8, 0, 4, 7, 4, -7}},           // triangle left
};

int nint(double v) { return static_cast<int>(std::lround(v)); }

// Both limits count as inside; a NaN fails the comparison and is outside.
bool inside(double v, int a) {
  return v >= glimit.gmm[a][0] && v <= glimit.gmm[a][1];
}

double clamped(double v, int a) {
  return std::fmin(std::fmax(v, glimit.gmm[a][0]), glimit.gmm[a][1]);
}

}  // namespace

void teksetsymbol(int symbol, double size) {
  teklinprint(1);
  // The second modulo keeps the row in 0 .. 10 for zero and negative numbers too: 12 gives row 0,
  // 22 gives row 10 and 0 also gives row 10.
  const SymbolShape& shape = kSymbols[((symbol - 1) % 11 + 11) % 11];
  teksymbol.npoly = shape.npoly;
  teksymbol.nseg = shape.nseg;
  const int count = shape.npoly * 2 * (shape.nseg + 1);
  // For the square at size 160, 1 * 0.08 * 160 = 12.8 becomes 13 units. Entries past count keep
  // old values, which tekplotsymbol does not reach.
  for (int i = 0; i < count; ++i)
    teksymbol.ioff[i] = nint(shape.vertices[i] * shape.scale * size);
}

void tekplotsymbol(int ix, int iy) {
  const int* off = teksymbol.ioff;
  for (int p = 0; p < teksymbol.npoly; ++p) {
    teklingoto(ix + off[0], iy + off[1]);
    for (int s = 1; s <= teksymbol.nseg; ++s)
      teklindrawto(ix + off[2 * s], iy + off[2 * s + 1]);
    off += 2 * (teksymbol.nseg + 1);
  }
}

void tekpoint(const double* x, const double* y, const double* dy, int n,
              double z, int symbol, double radius, int qerrbar) {
  if (symbol <= 0) absturz("TekPoint", "iSymb <= 0");
  teksetsymbol(symbol, graph.isym * radius);
  setcoord("TEK");
  for (int i = 0; i < n; ++i) {
    // Only the centre is tested, so a symbol on the frame's edge may stick out of it.
    if (!inside(x[i], 0) || !inside(y[i], 1)) continue;
    int ix, iy;
    coord(x[i], y[i], z, ix, iy);
    tekplotsymbol(ix, iy);
    if (qerrbar == 0) continue;
    int ux, uy, lx, ly;
    // The ends are cut in data units before the mapping: y 1 with dy 5 over the range 0 .. 100
    // gives a bar from 0 to 6, not from -4.
    coord(x[i], clamped(y[i] - dy[i], 1), z, lx, ly);
    coord(x[i], clamped(y[i] + dy[i], 1), z, ux, uy);
    teklin(lx, ly, ux, uy);
  }
}

void tekcurve(const double* x, const double* y, int n, double z, int style) {
  if (style <= 0) absturz("TekCurve", "iLine <= 0");
  teklinprint(style);
  setcoord("TEK");
  for (int i = 0; i < n; ++i) {
    int ix, iy;
    coord(x[i], y[i], z, ix, iy);
    // The first point is a dark move, so a single point leaves no vector and n = 0 writes only the
    // style.
    if (i == 0) {
      teklingoto(ix, iy);
    } else {
      teklindrawto(ix, iy);
    }
  }
}

}  // namespace orv
