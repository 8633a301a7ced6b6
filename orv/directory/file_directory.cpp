// Directory listings: "df", one line per on-line file.
#include <array>
#include <cstdio>
#include <iostream>
#include <utility>

#include "directory/listings.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/text/integer_fields.h"
#include "support/text/messages.h"

namespace orv {

namespace {

using Row = Text<80>;

// " 1234567 lines free in run-time memory (4.0%)".
void print_free_memory() {
  const int free = memblockinq("fE");
  const int all = memblockinq("ME");
  char percent[16];
  std::snprintf(percent, sizeof percent, "%5.1f",
                100.0 * static_cast<double>(free) / all);
  Text<5> shown(percent);
  delleft(shown);
  say4(" " + cl8(free).str(), " lines free in run-time memory (",
       shown, "%)");
}

// The documentation column: a text of up to 11 characters whole, a longer
// one as ".." and its last 9 characters.
Text<11> doc_column(CTxt doc) {
  const int L = lenu(doc);
  if (L <= 11) return Text<11>(doc.sub(1, 11));
  Text<11> shown(doc.sub(L - 10, L));
  shown.sub(1, 2).set("..");
  return shown;
}

// The channel count shared by all spectra, or 0 when they differ.
int common_channels(int nK, const int* n) {
  for (int K = 1; K < nK; ++K)
    if (n[K] != n[0]) return 0;
  return nK > 0 ? n[0] : 0;
}

// The line of file j; false with the error text set when a read fails.
bool file_row(int j, Row& row, Err& error) {
  int status = 0;
  memfilestatg(j, status, error);
  if (!error.ok()) return false;
  Text<40> fil, tit, doc, name, unit, xname, yname;
  for (auto [label, text] : {std::pair<const char*, Txt>{"fil", fil},
                             {"tit", tit}, {"doc", doc}}) {
    tolfg(j, label, text, error);
    if (!error.ok()) return false;
  }
  if (status & 4) doc.set("read-only");
  olfcnug(j, "x", xname, unit, error);
  if (!error.ok()) return false;
  olfcnug(j, "y", yname, unit, error);
  if (!error.ok()) return false;
  int nK = 0;
  static std::array<int, kMaxSpectra> n;
  olfgetnofk(j, nK, n.data(), error);
  if (!error.ok()) return false;

  row.blank();
  row.sub(2, 3).set(cr2(j));
  if ((status & 2) == 0) row(4) = '=';
  row.sub(5, 19).set(fil);
  row.sub(21, 31).set(doc_column(doc));
  row.sub(33, 58).set(tit);
  row.sub(60, 62).set(xname);
  row.sub(64, 69).set(yname);
  row.sub(71, 73).set(cr3(nK));
  row(74) = '*';
  const int channels = common_channels(nK, n.data());
  if (channels != 0) {
    row.sub(75, 78).set(cr4(channels));
  } else {
    row.sub(75, 77).set("  ?");
  }
  return true;
}

}  // namespace

void meminfof(Err& error) {
  print_free_memory();
  const int nF = memblockinq("nF");
  for (int j = 1; j <= nF; ++j) {
    Row row;
    if (!file_row(j, row, error)) {
      row.set(" " + cr2(j).str() + " ILLISIBLE: " + error.used());
      error.clear();
    }
    std::cout << row.str() << '\n';
  }
}

}  // namespace orv
