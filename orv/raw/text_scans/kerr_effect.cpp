// "ro": optical Kerr-effect decay curves, two numbers a line (time in ps
// and intensity), from the files "B" + number (default extension "Y01")
// of one directory, one spectrum per file in one new file; and the empty
// test command "__".
#include <vector>

#include "raw/raw_file.h"
#include "raw/text_scans/text_lines.h"
#include "raw/text_scans/text_scan_commands.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr int kMaxLines = 2500;
constexpr int kMaxFiles = 920;

// Kept for the whole run.
struct Memory {
  double temperature = 0.0;  // K
  Text<40> dir;              // the raw-data directory
};
Memory mem;

// The curve of Kerr-effect file number; false with the error text.
bool read_curve(int number, std::vector<double>& t, std::vector<double>& I,
                Err& error) {
  Text<80> path;
  raw_file_name(mem.dir, {}, "/B" + cl6(number).used(), path, "RRawOke", error);
  if (!error.ok()) return false;
  std::vector<Text<80>> lines;
  if (!read_text_lines(path, "Y01", kMaxLines, lines, error)) return false;
  t.clear();
  I.clear();
  double a[4];
  for (size_t i = 0; i < lines.size(); ++i) {
    if (line_numbers(lines[i], 3, a) != 2)
      return refuse(error, "RR Oke not 2 numbers in line " +
                               cl4(static_cast<int>(i) + 1).str());
    t.push_back(a[0]);
    I.push_back(a[1]);
  }
  return true;
}

}  // namespace

void rrawoke(Err& error) {
  int j = 0, nK = 0;
  olfcreate(j, nK, "&nodef", "&olddef", error);
  olfcnup(j, "x", "t", "psec", error);
  olfcnup(j, "y", "I", "arb. units", error);
  olfcnup(j, "z1", "Num", " ", error);
  if (!error.ok()) return;
  mem.temperature = raskdmu("Temperature [K]", mem.temperature, 1.0, 500.0);
  fragecd("Raw data directory", mem.dir, mem.dir);
  rolfp(j, "T", "K", mem.temperature, error);
  if (!error.ok()) return;
  std::vector<double> t, I;
  for (int f = 0; f < kMaxFiles; ++f) {
    const int number = iaskdu("Raw data number [quit] ?", 0);
    if (number == 0) break;
    if (!read_curve(number, t, I, error)) return;
    const std::vector<double> zeros(t.size(), 0.0);
    const double z = number;
    olfputspe(j, ++nK, 1, &z, static_cast<int>(t.size()), t.data(), I.data(),
              zeros.data(), error);
    if (!error.ok()) return;
  }
  olfclos(j, nK, error);
}

void orvtest(int, const int[], Err&) {}

}  // namespace orv
