// Terminal settings of the graphics, read from the setup keys at every new
// frame (frame_start.cpp); zero until the first frame.
#pragma once

namespace orv {

struct GraTerm {
  int qmultiwdw = 0;  // 1: graphics and text in separate terminal windows
  int qoverlay = 0;   // 1: graphics overlay a scrolling text area
  int qoldadr = 0;    // 1: addresses in short form (changed bytes only)
};

struct GraPlus {
  int igrap = 0;    // >= 1 (and iescape < 1): the "+"-prefixed variant
  int iescape = 0;  // >= 1: the escape variant; takes precedence
};

struct ScrollLines {
  int nscrocur = 0;  // scrolling text lines set on the terminal now
  int nscrogra = 0;  // scrolling text lines while a frame is shown
};

struct WindowFormat {
  int ifmtscr = 0;  // device window of the screen, 1 .. 9
  int ifmtlas = 0;  // laser format: 1 paste-in, 2 portrait, 3 landscape
  int ifmtps = 0;   // PostScript format: 2 portrait, 3 landscape
};

extern GraTerm graterm;
extern GraPlus graplus;
extern ScrollLines scroll;
extern WindowFormat format;

}  // namespace orv
