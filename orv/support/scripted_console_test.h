// Test support for the line reader and everything that prints: a fresh ML
// state, typed input from a string, and the output captured.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "support/console.h"
#include "support/ml/line_reader.h"
#include "support/ml/ml_commands.h"

namespace orv {

class ScriptedConsole {
 public:
  // Thrown where the program would end at the end of the typed input, so
  // that a test sees it instead of the test program ending.
  struct InputExhausted {};

  // input: the typed lines, each ended by "\n".
  explicit ScriptedConsole(const std::string& input = "") : in_(input) {
    ml = MlState{};
    set_console_input(in_);
    set_quit_action([] { throw InputExhausted{}; });
    saved_ = std::cout.rdbuf(out_.rdbuf());
  }
  ~ScriptedConsole() {
    ml = MlState{};
    std::cout.rdbuf(saved_);
    set_console_input(std::cin);
    set_quit_action(nullptr);
  }
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  // What was printed since the last call.
  std::string output() {
    std::string s = out_.str();
    out_.str("");
    return s;
  }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::streambuf* saved_;
};

// One question through the line reader: the answer's used part.
inline std::string ask(CTxt prompt) {
  Line answer;
  lies(prompt, answer);
  return answer.used();
}

// One ML line run as a routine runs it, not through the line reader: the
// reply's used part.
inline std::string ml_reply(const std::string& text) {
  Line line(text);
  Line reply;
  exeml(line, reply);
  return reply.used();
}

// n rings of the bell at the terminal: lines of NUL and BEL.
inline std::string bells(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("\0\a\n", 3);
  return s;
}

}  // namespace orv
