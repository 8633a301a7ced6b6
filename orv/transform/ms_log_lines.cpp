// Multiple-scattering simulation: log and terminal lines.
#include "transform/ms_log_lines.h"

#include <cstdio>
#include <iostream>

#include "transform/multiple_scattering.h"

namespace orv {

// Newlines stand between the lines only; ms_log_line and ms_say add the last one.
std::string ms_format(const char* format, std::initializer_list<OutItem> items) {
  std::string text;
  for (const std::string& line : FortranFormat::fixed(format).write(items)) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

void ms_log_line(const std::string& line) {
  if (std::ostream* log = ms_log()) *log << line << '\n';
}

void ms_log_format(const char* format, std::initializer_list<OutItem> items) {
  // The text is formatted even when the log is closed, so items must be valid in either case.
  ms_log_line(ms_format(format, items));
}

void ms_say(const std::string& line) { std::cout << line << '\n'; }

void ms_say_format(const char* format, std::initializer_list<OutItem> items) {
  ms_say(ms_format(format, items));
}

// Nine significant digits without trailing zeros: 3.27 stays 3.27.
MsFree::MsFree(double v) : number_(true) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  text_ = buffer;
}

std::string ms_free(std::initializer_list<MsFree> items) {
  std::string line;
  for (const MsFree& item : items) {
    // Texts bring their own spacing: "E=", 3.27, " meV" becomes "E= 3.27 meV".
    if (item.number()) line += ' ';
    line += item.text();
  }
  return line;
}

}  // namespace orv
