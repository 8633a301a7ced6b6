// Bell and crash reports.
#include "support/crash.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "support/platform.h"

namespace orv {

void gong(int n) {
  if (terminal.bell_divisor <= 0) return;
  int rings = n / terminal.bell_divisor;
  for (int i = 0; i < rings; ++i) std::cout << '\0' << '\a' << '\n';
  std::cout.flush();
}

namespace {

void print_crash(CTxt routine, CTxt message) {
  std::cout << "CRASH in : " << routine.used() << "\n";
  std::cout << "MESSAGE  : " << message.used() << "\n";
}

// Waits for RETURN, read directly from the terminal, and ends the program.
[[noreturn]] void pause_and_stop() {
  std::cout << " Hit RETURN to stop" << std::endl;
  std::string line;
  std::getline(std::cin, line);
  std::exit(1);
}

}  // namespace

void absturz1(CTxt routine, CTxt message) {
  // Leave graphics mode, then reset the scroll region and put the cursor
  // on the last line, so that the report is readable on any terminal state.
  std::cout << " \x1d\x1b\\3\x18";
  std::cout << " \x1b[0;25r\x1b[25;1H\n";
  print_crash(routine, message);
  pause_and_stop();
}

void absturz(CTxt routine, CTxt message) {
  print_crash(routine, message);
  std::cout << "DUMP  -->  ~/Dump.ml\n";
  pause_and_stop();
}

}  // namespace orv
