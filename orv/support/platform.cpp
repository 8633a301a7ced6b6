// Platform layer: fixed clock and the preset platform records.
#include "support/platform.h"

namespace orv {

Terminal terminal;
Text<4> impltn("X11 ");

double cpuseconds() { return 0.0; }

void sysdat(int& day, int& month, int& year) {
  day = 12;
  month = 12;
  year = 2000;
}

void systim(Txt hour, Txt minute, Txt second) {
  hour.set("0 ");
  minute.set("0 ");
  second.set("12");
}

}  // namespace orv
