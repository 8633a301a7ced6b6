// Terminal control of orv: VT100 sequences.
#include "support/terminal_control.h"

#include <iostream>

#include "support/platform.h"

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

void clearscroll() {
  if (impltn == "X11 ") return;
  reset_scroll_region();
}

void reset_scroll_region() {
  std::cout << ' ' << ESC << "[0;25r" << ESC << "[25;1H\n";
}

}  // namespace orv
