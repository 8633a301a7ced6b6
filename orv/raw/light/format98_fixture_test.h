// Test support for the light-scattering readers: scan files written from
// the layout of the format (format line, keyed header, marker, counts).
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace orv
