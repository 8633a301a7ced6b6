// "rh": the history tables of the light-scattering controller, one line
// per time point with the time (sec) and nine logged quantities, read in
// number order into nine new files, one per quantity, with one spectrum
// per history file on one continuing time axis.
//
// History file h is "shist-" and h in two digits (default extension
// "tab"), after the prefix of the setup key "dir-raw-hist" (unset: the
// working directory).
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "raw/raw_file.h"
#include "raw/text_scans/text_lines.h"
#include "raw/text_scans/text_scan_commands.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/ml/parameter_register.h"
#include "support/questions/integer_question.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr int kQuantities = 9;
constexpr int kMaxPoints = 16384;
constexpr int kMaxHistories = 920;
constexpr int kLineColumns = 240;
constexpr int kLineNumbers = 20;

struct Quantity {
  const char* name;
  const char* unit;
};
constexpr Quantity kQuantity[kQuantities] = {
    {"ps", "cts"}, {"lhs", "cts"}, {"rhs", "cts"}, {"zz", "V"}, {"dz", "V"},
    {"x1", "V"},   {"y1", "V"},    {"x2", "V"},    {"y2", "V"},
};

// Kept for the whole run.
struct Memory {
  Text<40> base{"shist"};  // base name of the output files
  Text<64> title{"History"};
};
Memory mem;

// One history file: the times and the nine quantities.
struct Table {
  std::vector<double> t;
  std::array<std::vector<double>, kQuantities> q;
};

// Reads history file h; false with the error text.
bool read_table(int h, Table& table, Err& error) {
  Text<80> dir, path;
  texemlp("dir-raw-hist", dir);
  raw_file_name(dir, {}, "shist-" + cv2(h).str(), path, "RRawHistory", error);
  if (!error.ok()) return false;
  RawFile file(kRawUnit, "RRawHistory", path, "tab");
  if (!file.open(error)) return false;
  std::cout << " reading from file " << path.used() << '\n';
  std::string line;
  if (!file.next_line(line) || !file.next_line(line))
    return refuse(error, " no 1st line in file");
  double a[kLineNumbers + 1];
  while (static_cast<int>(table.t.size()) < kMaxPoints) {
    if (!file.next_line(line)) break;
    if (line.size() > kLineColumns) line.resize(kLineColumns);
    int count = 0;
    RawFile::free_numbers(line, kLineNumbers, count, a);
    if (count == 0) return refuse(error, " No x value !");
    if (count < 1 + kQuantities) return refuse(error, " trouble with y");
    table.t.push_back(a[0]);
    for (int q = 0; q < kQuantities; ++q) table.q[q].push_back(a[1 + q]);
    if (static_cast<int>(table.t.size()) == kMaxPoints) {
      gong(6);
      std::cout << " Maximum number of channels reached\n";
    }
  }
  if (table.t.empty()) return refuse(error, " empty x-range entered");
  return true;
}

// The nine output files, in the order of the quantities.
bool create_outputs(std::array<int, kQuantities>& j, Err& error) {
  for (int q = 0; q < kQuantities; ++q) {
    int nK = 0;
    const std::string name = mem.base.used() + "-" + kQuantity[q].name;
    olfcreate(j[q], nK, name, mem.title, error);
    if (!error.ok()) return false;
    tolfg(j[q], "tit", mem.title, error);
    olfcnup(j[q], "x", "t", "sec", error);
    olfcnup(j[q], "y", kQuantity[q].name, kQuantity[q].unit, error);
    olfcnup(j[q], "z1", "no-of-hist", " ", error);
    if (!error.ok()) return false;
  }
  return true;
}

bool outside(int h) { return h < 1 || h > 99; }

}  // namespace

void rrawhistory(Err& error) {
  std::cout << " read CIC history file \n";
  const int first = iask(" starting with no.");
  const int last = iask("     ... up to no.");
  // Only 1 to 99 name a history file.
  if (outside(first) || outside(last)) return error.set(" ");
  fragecd(" output files", mem.base, mem.base);
  std::array<int, kQuantities> j{};
  if (!create_outputs(j, error)) return;
  const std::vector<double> zeros(kMaxPoints, 0.0);
  double t0 = 0.0;
  int k = 0;
  for (int h = first;;) {
    Table table;
    if (!read_table(h, table, error)) return;
    const int n = static_cast<int>(table.t.size());
    for (double& t : table.t) t += t0;
    const double z = ++k;
    for (int q = 0; q < kQuantities; ++q) {
      olfputspe(j[q], k, 1, &z, n, table.t.data(), table.q[q].data(),
                zeros.data(), error);
      if (!error.ok()) return;
    }
    if (h == last) break;
    h = h == 99 ? 1 : h + 1;
    t0 += n;
    if (k == kMaxHistories) {
      gong(3);
      std::cout << " maximum number of spectra created\n";
      break;
    }
  }
  for (int q = 0; q < kQuantities && error.ok(); ++q) olfclos(j[q], k, error);
}

}  // namespace orv
