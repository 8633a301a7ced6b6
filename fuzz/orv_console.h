// Console of orv's fuzz targets: output thrown away, typed lines from the
// input, and the end of the typed lines ending the input, not the target.
#pragma once

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "support/console.h"

namespace fuzzing {

// Thrown where orv would end: the input is over.
struct InputEnded {};

// Sends orv's output nowhere (the targets look for faults, not texts) and
// makes the end of the typed lines throw InputEnded.
inline void quiet_orv_console() {
  class NullBuffer : public std::streambuf {
   protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };
  static NullBuffer null_buffer;
  std::cout.rdbuf(&null_buffer);
  orv::set_quit_action([] { throw InputEnded{}; });
}

// The typed lines of one input, for as long as the object lives.
class TypedLines {
 public:
  explicit TypedLines(std::string text) : in_(std::move(text)) {
    orv::set_console_input(in_);
  }
  ~TypedLines() { orv::set_console_input(std::cin); }
  TypedLines(const TypedLines&) = delete;
  TypedLines& operator=(const TypedLines&) = delete;

 private:
  std::istringstream in_;
};

}  // namespace fuzzing
