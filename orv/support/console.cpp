// Console of orv: terminal input and the end of input.
#include "support/console.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "support/interrupt.h"

namespace orv {

namespace {

std::istream* console_in = &std::cin;
void (*quit_action)() = nullptr;
int command_level = 0;  // CommandLevel objects alive

// A read that Ctrl-C broke ends like the end of the input; the stream is
// made readable again, since more lines follow.
bool broken_by_interrupt(std::istream& in) {
  if (!interrupt_requested() || in.bad()) return false;
  in.clear();
  if (&in == &std::cin) clearerr(stdin);
  return true;
}

}  // namespace

void set_console_input(std::istream& in) { console_in = &in; }

bool read_console_line(std::string& line) {
  std::cout.flush();
  line.clear();
  std::istream& in = *console_in;
  int c = in.get();
  if (c == std::char_traits<char>::eof()) {
    // Ctrl-C while waiting: the line read is empty; the reader sees the
    // interrupt next.
    return broken_by_interrupt(in);
  }
  // Beyond the limit the characters are read and dropped, so that an
  // endless line never fills the memory.
  while (c != std::char_traits<char>::eof() && c != '\n') {
    if (line.size() <= kConsoleLineLimit) line.push_back(static_cast<char>(c));
    c = in.get();
  }
  // Ctrl-C in the middle of a line discards what was typed of it.
  if (c == std::char_traits<char>::eof() && broken_by_interrupt(in)) line.clear();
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
