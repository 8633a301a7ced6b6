// Frame start: grasetup, setscroll, settek, graplotcs, graquit.
#include "graphics/frame_start.h"

#include <algorithm>
#include <iostream>

#include "graphics/device_windows.h"
#include "graphics/graphic_register.h"
#include "graphics/logical_windows.h"
#include "graphics/tek_stream.h"
#include "graphics/tek_text.h"
#include "graphics/terminal_frame.h"
#include "graphics/terminal_settings.h"
#include "support/ml/parameter_register.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// Takes the terminal from dialog to a fresh frame and back. graplotcs reads the setup keys first,
// because settek needs the scroll lines and screen format they give; it then empties the register,
// prepares and clears the screen, and draws the axes and their labels from the arrays of the
// current logical window. The settings pass between these steps through the shared graterm, scroll
// and format. graquit returns to text mode.
constexpr int kScreenLines = 25;
constexpr int kDefaultDeviceWindow = 5;

int flag(const char* key) { return iexemlp(key) != 0 ? 1 : 0; }

// A screen format that names no device window would end the run.
void check_device_window() {
  // Outlives the call, because each new frame reads the key again and would repeat the warning.
  static bool warned = false;
  const int w = format.ifmtscr;
  if (w >= 1 && w <= 9) return;
  if (!warned) {
    std::cout << " WARNING/ su-tekwdw-Scr = " << cl6(w).used()
              << " names no device window 1..9: window 5 is used\n";
    warned = true;
  }
  format.ifmtscr = kDefaultDeviceWindow;
}

}  // namespace

void grasetup() {
  graterm.qmultiwdw = flag("su-gra-window");
  graterm.qoverlay = flag("su-gra-ovrlay");
  graterm.qoldadr = flag("su-gra-oldAdr");
  graplus.igrap = iexemlp("su-gra-iGraP");
  graplus.iescape = iexemlp("su-gra-Escape");
  scroll.nscrocur = iexemlp("su-scroll-ist");
  scroll.nscrogra = std::clamp(iexemlp("su-scroll-gra"), 0, kScreenLines);
  format.ifmtscr = iexemlp("su-tekwdw-Scr");
  format.ifmtlas = iexemlp("su-tekwdw-Las");
  check_device_window();
}

void setscroll(int n) {
  scrollarea(n, kScreenLines);
  if (n > 0) {
    overlayon();
  } else {
    overlayoff();
  }
  scroll.nscrocur = n;
}

void settek() {
  if (graterm.qoverlay && scroll.nscrocur != scroll.nscrogra)
    setscroll(scroll.nscrogra);
  teksetdevice(6);
  setwindow(format.ifmtscr);
}

void graplotcs(Err& error) {
  grasetup();
  Text<40> xlabel, ylabel;
  gralabel(1, xlabel);
  gralabel(2, ylabel);
  grareset(xlabel, ylabel);
  // Has to follow grareset, which sets the text count to 0: mode 3 stores this marker as the first
  // text line and restarts the legend.
  gratext("&start_text", 3);
  settek();
  gmode(1);
  cleargraphic();
  gmode(1);
  const int w = grawdw.iwdw;
  int qlog[3];
  double range[6], cross[3], length[3];
  for (int a = 1; a <= 3; ++a) {
    qlog[a - 1] = grasca.qlog[a][w];
    range[a - 1] = gracs.cmin[a][w];
    // Three lower limits come first, then three upper ones: x fills range[0] and range[3], z
    // range[2] and range[5].
    range[a + 2] = gracs.cmax[a][w];
    cross[a - 1] = graax.cross[a][w];
    length[a - 1] = graax.rellen[a][w];
  }
  const double angle[2] = {graax.angle[1][w], graax.angle[2][w]};
  const int box = graax.ncoord[w] == 2 && graax.qbox[w] ? 1 : 0;
  tekplotcs(qlog, range, cross, angle, length, graax.ncoord[w], box, error);
  // Text positions 2 and 3 hold the axis labels; 47 characters are the 7 of "&right " plus a full
  // label of 40.
  tektext(2, Text<47>("&right " + xlabel.used()));
  tektext(3, Text<47>("&right " + ylabel.used()));
}

void graquit() {
  if (!graterm.qoverlay && !graterm.qmultiwdw) {
    Text<80> answer;
    fragec(" Say something to continue", answer);
  }
  gmode(0);
}

}  // namespace orv
