// Console of orv: terminal input and the end of input.
#include "support/console.h"

#include <cstdlib>
#include <iostream>

namespace orv {

namespace {

std::istream* console_in = &std::cin;
void (*quit_action)() = nullptr;

}  // namespace

void set_console_input(std::istream& in) { console_in = &in; }

bool read_console_line(std::string& line) {
  std::cout.flush();
  line.clear();
  std::istream& in = *console_in;
  int c = in.get();
  if (c == std::char_traits<char>::eof()) return false;
  // Beyond the limit the characters are read and dropped, so that an
  // endless line never fills the memory.
  while (c != std::char_traits<char>::eof() && c != '\n') {
    if (line.size() <= kConsoleLineLimit) line.push_back(static_cast<char>(c));
    c = in.get();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void set_quit_action(void (*action)()) { quit_action = action; }

void end_of_input() {
  // The prompt of the read that found the end stays without a line end;
  // close its line, so that the output ends with a complete line.
  std::cout << '\n';
  if (quit_action) quit_action();
  std::cout.flush();
  std::exit(0);
}

}  // namespace orv
