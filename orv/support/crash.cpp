// Bell and crash reports.
#include "support/crash.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "support/console.h"
#include "support/ml/line_reader.h"
#include "support/ml/ml_commands.h"
#include "support/platform.h"
#include "support/terminal_control.h"

namespace orv {

void gong(int n) {
  if (terminal.bell_divisor <= 0) return;
  if (ml.InUnit == 0) {
    // A macro is running: one visible line, whatever the count.
    std::cout << " >>> GONG <<< " << '\a' << '\n';
  } else {
    int rings = n / terminal.bell_divisor;
    for (int i = 0; i < rings; ++i) std::cout << '\0' << '\a' << '\n';
  }
  std::cout.flush();
}

namespace {

void print_crash(CTxt routine, CTxt message) {
  std::cout << "CRASH in : " << routine.used() << "\n";
  std::cout << "MESSAGE  : " << message.used() << "\n";
}

// Waits for RETURN, read directly from the terminal, and ends the program.
// A crash ends with exit status 1, so that it is never taken for success.
[[noreturn]] void pause_and_stop() {
  std::cout << " Hit RETURN to stop" << std::endl;
  std::string line;
  read_console_line(line);
  std::exit(1);
}

}  // namespace

void absturz1(CTxt routine, CTxt message) {
  // Leave graphics mode, then reset the scroll region and put the cursor
  // on the last line, so that the report is readable on any terminal state.
  std::cout << " \x1d\x1b\\3\x18";
  reset_scroll_region();
  print_crash(routine, message);
  pause_and_stop();
}

void absturz(CTxt routine, CTxt message) {
  clearscroll();
  print_crash(routine, message);
  std::cout << "DUMP  -->  ~/Dump.ml\n";
  // A dump that cannot be written is lost silently: the reply is not used.
  Line dump("\\ws ~/Dump");
  Line reply;
  exeml(dump, reply);
  pause_and_stop();
}

}  // namespace orv
