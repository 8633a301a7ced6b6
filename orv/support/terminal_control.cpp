// Terminal control of orv: VT100 sequences.
#include "support/terminal_control.h"

#include <iostream>

#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr char ESC = 27;

void device_control(char mode) {
  std::cout << ' ' << ESC << "PMK" << mode << ESC << '\\' << "        \n";
}

}  // namespace

void scrollon() { device_control('1'); }
void scrolloff() { device_control('0'); }

void purgesc() { std::cout << ' ' << ESC << "[2J\n"; }

void poslin(int n) {
  std::cout << '+' << ESC << '[' << cv2(n).str() << ";0H\n";
}

// orv runs under the implementation tag "X11 " (platform.h), whose
// terminal keeps no scroll region: there is nothing to reset.
void clearscroll() {}

void reset_scroll_region() {
  std::cout << ' ' << ESC << "[0;25r" << ESC << "[25;1H\n";
}

}  // namespace orv
