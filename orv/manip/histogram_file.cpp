// "fmh": histograms of an event log, normalised to a total weight of 1.
#include "manip/histogram_file.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "manip/grid_dialog.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/pair_questions.h"
#include "support/questions/text_question.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next (all but the z
// name, which is asked afresh).
struct Memory {
  Text<80> name, title;
  Text<40> xname, xunit, zname, zunit;
  int cx = 0, cw = 0, cz = 0;  // columns of x, weight and z
};
Memory mem;

constexpr int kSpectra = WorkArrays::kFileSpectra;
constexpr int kChannels = WorkArrays::kChannels;

struct Histograms {
  bool with_z = false;
  int nspec = 0;
  double z[kSpectra] = {};
  double total = 0;
};

// The spectrum of z, a new one for a z not met before; 0 when there is no
// room for it.
int spectrum_of(Histograms& h, double z) {
  for (int k = 0; k < h.nspec; ++k)
    if (h.z[k] == z) return k + 1;
  if (h.nspec == kSpectra) return 0;
  h.z[h.nspec++] = z;
  return h.nspec;
}

// The columns of x, weight and (with z) z, until they name columns of a
// line: x and z from column 1, the weight from column 0 (weight 1). A
// refused answer is not the next default.
void ask_columns(bool with_z) {
  for (;;) {
    int cx = 0, cw = 0, cz = mem.cz;
    if (with_z) {
      i3fraged(" Columns of x,weight,z", cx, cw, cz, mem.cx, mem.cw, mem.cz);
    } else {
      i2fraged(" Columns of x,weight", cx, cw, mem.cx, mem.cw);
    }
    if (cx >= 1 && cw >= 0 && (!with_z || cz >= 1)) {
      mem.cx = cx;
      mem.cw = cw;
      mem.cz = cz;
      return;
    }
    gong(3);
    std::cout << " BAD INPUT/ columns of x and z from 1, of weight from 0\n";
  }
}

void ask_coordinates(int j, Histograms& h, Err& error) {
  fragetd(" x Coordinate name", mem.xname, mem.xname);
  fragecd(" Unit", mem.xunit, mem.xunit);
  olfcnup(j, "x", mem.xname, mem.xunit, error);
  const std::string yname = "#[" + mem.xname.used() + "]";
  const std::string yunit =
      mem.xunit.used().empty() ? "" : mem.xunit.used() + "^-1";
  olfcnup(j, "y", Text<40>(yname), yunit, error);
  // No default: a blank answer must be able to mean no z after a run
  // with z.
  fragec(" z Coordinate name", mem.zname);
  h.with_z = lenu(mem.zname) > 0;
  if (!h.with_z) {
    std::cout << " no z given - only one spectrum can be read\n";
    ask_columns(false);
    h.nspec = 1;
    return;
  }
  fragecd(" Unit", mem.zunit, mem.zunit);
  olfcnup(j, "z1", mem.zname, mem.zunit, error);
  ask_columns(true);
  h.nspec = 0;
}

// The event loop; a failure of the command comes back in the error text.
void read_events(int n, double* table, Histograms& h, Err& error) {
  const double* grid = iwrk.x(2);
  int i = 1;
  for (;;) {
    Text<80> line;
    fragec(" > ", line);
    if (lenu(line) == 0) return;
    double v[10];
    int count = 0;
    findr(line, 10, count, v, 0);
    count = std::min(count, 10);
    auto number = [&](int column) { return v[column - 1]; };
    if (count < mem.cx) {
      std::cout << " No x value !\n";
      gong(1);
      return;
    }
    i = irposopt(grid, n, number(mem.cx), "n", i);
    int k = 1;
    if (h.with_z) {
      if (count < mem.cz) {
        std::cout << " No z value !\n";
        gong(1);
        return;
      }
      k = spectrum_of(h, number(mem.cz));
      if (k == 0) return error.set("too many different z");
    }
    double w = 1.0;
    if (mem.cw != 0) {
      if (count < mem.cw) {
        std::cout << " No weight !\n";
        gong(1);
        return;
      }
      w = number(mem.cw);
      if (w < 0) return error.set("negative weight");
    }
    table[static_cast<long>(k - 1) * kChannels + (i - 1)] += w;
    h.total += w;
  }
}

}  // namespace

void filemakehist(Err& error) {
  int j = 0, nK = 0;
  olfcreate(j, nK, mem.name, mem.title, error);
  if (!error.ok()) return;
  tolfg(j, "fil", mem.name, error);
  tolfg(j, "tit", mem.title, error);
  Histograms h;
  ask_coordinates(j, h, error);
  if (!error.ok()) return;
  Text<80> doc;
  setgridchoice(0, doc, error);
  if (!error.ok()) return;
  // The new file has no spectra to pair with a grid.
  if (setgridfrominput())
    return error.set("fmh/ the grid must come from one spectrum");
  setgridj(j, error);
  int n = 0;
  setgridk(1, n, error);
  if (!error.ok()) return;
  if (n < 1) return error.set(" no points in grid f1");
  double* table = iwrk.file_area(static_cast<long>(kChannels) * kSpectra);
  std::fill(table, table + static_cast<long>(kChannels) * kSpectra, 0.0);
  double* dy = iwrk.dy(1);
  std::fill(dy, dy + n, 0.0);
  read_events(n, table, h, error);
  if (!error.ok()) return;
  if (!(h.total > 0)) return error.set("total weight not > 0");
  for (int k = 1; k <= h.nspec && error.ok(); ++k) {
    double* y = table + static_cast<long>(k - 1) * kChannels;
    for (int i = 0; i < n; ++i) y[i] /= h.total;
    zero_not_finite(k, n, iwrk.x(2), y, dy);
    olfputspe(j, k, h.with_z ? 1 : 0, &h.z[k - 1], n, iwrk.x(2), y, dy, error);
  }
  if (error.ok()) olfclos(j, h.nspec, error);
}

}  // namespace orv
