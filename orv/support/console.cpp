// Console of orv: terminal input and the end of input.
#include "support/console.h"

#include <cstdlib>
#include <iostream>

namespace orv {

namespace {

std::istream* console_in = &std::cin;
void (*quit_action)() = nullptr;
int command_level = 0;  // CommandLevel objects alive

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

void end_of_input(const std::string& question) {
  // The prompt of the read that found the end stays without a line end;
  // close its line, so that the output ends with a complete line.
  std::cout << '\n';
  const bool open = command_level == 0;
  if (open) {
    const size_t first = question.find_first_not_of(' ');
    const size_t last = question.find_last_not_of(' ');
    const std::string name =
        first == std::string::npos ? "" : question.substr(first, last - first + 1);
    std::cout << "end of input at the question \"" << name << "\"\n";
  }
  if (quit_action) quit_action();
  std::cout.flush();
  std::exit(open ? 1 : 0);
}

CommandLevel::CommandLevel() { ++command_level; }
CommandLevel::~CommandLevel() { --command_level; }

}  // namespace orv
