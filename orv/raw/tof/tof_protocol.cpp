// Time-of-flight reduction: the protocol file and free-format lines.
#include "raw/tof/tof_protocol.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <map>

#include "support/files/file_opening.h"
#include "support/files/file_units.h"

namespace orv {

namespace {

// Ties the free functions below to the lifetime of a TofProtocol object: its constructor sets the
// flag and its destructor clears it, so callers need no reference to that object.
bool protocol_is_open = false;

}  // namespace

TofProtocol::TofProtocol(Err& error) {
  openfile(kProtocolUnit, "inz", "log", "e", error);
  // Both conditions are needed: after a failed opening the flag stays false, and lines are then
  // dropped or printed instead of written.
  protocol_is_open = error.ok() && unit_stream(kProtocolUnit) != nullptr;
}

TofProtocol::~TofProtocol() {
  close_unit(kProtocolUnit);
  protocol_is_open = false;
}

bool tof_protocol_open() { return protocol_is_open; }

void tof_protocol(const std::string& line) {
  if (!protocol_is_open) return;
  if (std::fstream* out = unit_stream(kProtocolUnit)) *out << line << '\n';
}

void tof_protocol_or_terminal(const std::string& line) {
  if (protocol_is_open)
    tof_protocol(line);
  else
    std::cout << line << '\n';
}

std::string exact_text(double v) {
  char buffer[64];
  // No terminating null is written, so the text ends at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

FreeItem::FreeItem(int v) : text_(std::to_string(v)) {}
FreeItem::FreeItem(double v) : text_(exact_text(v)) {}

std::string free_format(std::initializer_list<FreeItem> items) {
  std::string line;
  for (const FreeItem& item : items) {
    // An empty first item adds no blank, an empty later one does: {"", 5} gives "5", but {"a", "",
    // 5} gives "a", two blanks and "5".
    if (!line.empty()) line += ' ';
    line += item.text();
  }
  return line;
}

const FortranFormat& reader_format(const char* text) {
  static std::map<std::string, FortranFormat> parsed;
  auto it = parsed.find(text);
  // Map nodes never move, so references handed out earlier stay valid when further formats are
  // added.
  if (it == parsed.end())
    it = parsed.emplace(text, FortranFormat::fixed(text)).first;
  return it->second;
}

}  // namespace orv
