// Test support for the light-scattering readers: scan files written from
// the layout of the format (format line, keyed header, marker, counts).
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "shell/memory/documentation_lines.h"
#include "support/scripted_console_test.h"

namespace orv {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A header line: the key in columns 1-20, the value from column 22.
inline std::string header_line(const std::string& key,
                               const std::string& value) {
  std::string line = key;
  line.resize(21, ' ');
  return line + value + "\n";
}

// Counts eight a line, as the instruments write them.
inline std::string count_lines(const std::vector<double>& counts) {
  std::string text;
  for (size_t i = 0; i < counts.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, " %.17g", counts[i]);
    text += number;
    if (i % 8 == 7 || i + 1 == counts.size()) text += "\n";
  }
  return text;
}

// A whole scan file of the instrument ("Tandem" or "Raman").
inline std::string scan_file(const std::string& instrument,
                             const Entries& entries,
                             const std::vector<double>& counts) {
  std::string text = instrument + " raw data format 98\n";
  for (const auto& [key, value] : entries) text += header_line(key, value);
  return text + "------ data ------\n" + count_lines(counts);
}

// Runs a command on the typed lines after the setup lines ("\\p ..."); out
// is what it printed. The error text, " " when the command ended silently.
inline std::string run_command(void (*command)(Err&), const std::string& typed,
                               std::initializer_list<const char*> setup,
                               std::string& out) {
  ScriptedConsole console(typed);
  for (const char* line : setup) ml_reply(line);
  console.output();
  Err error;
  command(error);
  out = console.output();
  return error.silent() ? " " : error.used();
}

// Documentation line i of file j ("&eoc" after the last).
inline std::string doc(int j, int i) {
  Text<80> text;
  Err error;
  olfcomling(j, i, text, error);
  return text.used();
}

}  // namespace orv
