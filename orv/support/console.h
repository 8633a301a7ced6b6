// Console of orv: the input stream that stands for the terminal.
//
// Every line that orv reads comes from one input stream, standard input
// unless a test supplies another. Output goes to std::cout and is flushed
// before every read, so that a prompt stands on the screen (or in a piped
// transcript) before the answer is read.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace orv {

// Reads the terminal input from in from now on; in must outlive its use.
// Tests supply their typed lines this way.
void set_console_input(std::istream& in);

// Characters of a terminal line that are kept; the reader keeps one more,
// so that a caller sees that a line was longer.
inline constexpr std::size_t kConsoleLineLimit = 1 << 20;

// Reads one line directly from the terminal input, without the trailing
// newline (and carriage return). False at the end of the input. A read
// that Ctrl-C breaks gives an empty line (what was typed of it is dropped)
// and leaves the interrupt raised (support/interrupt.h).
bool read_console_line(std::string& line);

// What the program does when the terminal input is exhausted: the quit
// action that the command loop registers (what "qui" closes), then the
// end. At the command level the session has ended as on "qui" (exit
// status 0); with a question open, the commands behind it never ran: one
// line names the question, and the exit status is 1.
void set_quit_action(void (*action)());
[[noreturn]] void end_of_input(const std::string& question);

// While an object lives, input is read at the command level.
class CommandLevel {
 public:
  CommandLevel();
  ~CommandLevel();
  CommandLevel(const CommandLevel&) = delete;
  CommandLevel& operator=(const CommandLevel&) = delete;
};

}  // namespace orv
