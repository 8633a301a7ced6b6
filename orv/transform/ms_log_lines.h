// Multiple-scattering simulation: the lines that its routines write into
// the log "MScat.prt" and on the terminal, in fixed columns or in free
// format.
#pragma once

#include <initializer_list>
#include <string>

#include "support/text/fortran_format.h"

namespace orv {

// The lines of the record format with these items, joined by newlines.
std::string ms_format(const char* format, std::initializer_list<OutItem> items);

// Writes the line (or lines) into the log; nothing when the log is closed.
void ms_log_line(const std::string& line);
void ms_log_format(const char* format, std::initializer_list<OutItem> items);

// Prints the line on the terminal.
void ms_say(const std::string& line);
void ms_say_format(const char* format, std::initializer_list<OutItem> items);

// One item of a free-format line: a text, an integer or a real number.
class MsFree {
 public:
  MsFree(const char* text) : text_(text), number_(false) {}
  MsFree(const std::string& text) : text_(text), number_(false) {}
  MsFree(int v) : text_(std::to_string(v)), number_(true) {}
  MsFree(long long v) : text_(std::to_string(v)), number_(true) {}
  MsFree(double v);
  const std::string& text() const { return text_; }
  bool number() const { return number_; }

 private:
  std::string text_;
  bool number_;
};

// The items one after the other, a blank before each number.
std::string ms_free(std::initializer_list<MsFree> items);

}  // namespace orv
