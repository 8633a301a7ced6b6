// Device windows: the table of the nine screen layouts.
#include "graphics/device_windows.h"

#include <algorithm>

#include "support/crash.h"

namespace orv {

DeviceWindow graph;
Viewport viewport;
std::array<TextPosition, kTextPositions + 1> infpos;

namespace {

struct Layout {
  DeviceWindow box;
  int ixright;
  TextPosition xlabel, ylabel;  // the label size in both
  int legend_x0, legend_y0, legend_step, legend_size;
};

// Windows 7 and 8 draw no legend lines, as 3 and 4: a legend size of 10,
// which no character size accepts, would end the run.
constexpr Layout kLayouts[9] = {
    {{590, 2000, 1750, 3030, 30, 12, 3, 120}, 4080, {2000, 1610, 3},
     {500, 3080, 3}, 540, 1540, 48, 4},
    {{2590, 4000, 1750, 3030, 30, 12, 3, 120}, 4080, {4000, 1610, 3},
     {2500, 3080, 3}, 2540, 1540, 48, 4},
    {{800, 2350, 720, 2920, 40, 0, 1, 300}, 4080, {2350, 600, 1},
     {800, 2880, 1}, 0, 0, 0, 0},
    {{800, 3000, 1000, 2550, 40, 0, 1, 300}, 4080, {2000, 750, 1},
     {800, 2620, 1}, 0, 0, 0, 0},
    {{695, 4000, 940, 3060, 36, 20, 2, 160}, 4080, {2700, 2900, 2},
     {2700, 2780, 2}, 0, 3080, 44, 3},
    {{1300, 2700, 2200, 3060, 36, 20, 2, 160}, 4080, {3000, 2880, 2},
     {3000, 3000, 2}, 0, 3080, 44, 3},
    {{500, 1000, 500, 1240, 36, 20, 2, 0}, 2950, {700, 900, 2},
     {700, 780, 2}, 0, 0, 0, 0},
    {{500, 1240, 500, 1000, 36, 20, 2, 0}, 2950, {700, 900, 2},
     {700, 780, 2}, 0, 0, 0, 0},
    {{695, 4080, 135, 3060, 54, 18, 2, 175}, 2950, {4050, 2960, 2},
     {4050, 2840, 2}, 0, 3070, 44, 3},
};

constexpr CharCell kCells[4] = {
    {55.14, 87.43}, {50.37, 80.53}, {33.72, 52.76}, {30.68, 47.81}};

}  // namespace

CharCell chararea(int size) { return kCells[std::clamp(size, 1, 4) - 1]; }

void setwindow(int w) {
  if (w < 1 || w > 9) absturz("SetWindow", "iW o.o.r.");
  const Layout& l = kLayouts[w - 1];
  graph = l.box;
  viewport.ixright = l.ixright;
  infpos.fill(TextPosition{});
  infpos[2] = l.xlabel;
  infpos[3] = l.ylabel;
  for (int i = 11; i <= 100; ++i)
    infpos[i] = {l.legend_x0, l.legend_y0 - (i - 11) * l.legend_step,
                 l.legend_size};
}

}  // namespace orv
