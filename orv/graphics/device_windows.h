// Device windows: the nine fixed screen layouts of a frame.
//
// Each gives the frame box, the tick lengths, the sizes of tick labels and
// symbols, the right edge of left-aligned texts and the text positions:
// line 2 the x-axis label, 3 the y-axis label, 11 .. 100 the legend.
#pragma once

#include <array>

namespace orv {

struct DeviceWindow {
  int ixmin = 0, ixmax = 0, iymin = 0, iymax = 0;  // frame box, screen units
  int ltack = 0;  // length of a labelled tick
  int ltick = 0;  // length of a minor tick
  int ichar = 1;  // character size of the tick labels, 1 .. 4
  int isym = 0;   // symbol size, times the window's symbol radius
};

struct Viewport {
  int ixright = 4080;  // a left-aligned text ends before this x
};

// Where a text line starts and its size; size 0: no such line.
struct TextPosition {
  int x = 0, y = 0, size = 0;
};

constexpr int kTextPositions = 200;

extern DeviceWindow graph;
extern Viewport viewport;
extern std::array<TextPosition, kTextPositions + 1> infpos;  // 1 .. 200

// Width and height of one character cell of sizes 1 .. 4.
struct CharCell {
  double width, height;
};
CharCell chararea(int size);

// Loads device window w (1 .. 9; another is a program error).
void setwindow(int w);

}  // namespace orv
