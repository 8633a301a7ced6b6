// Grid commands without interpolation: "mga" and "mgd" group the channels
// of each grid interval, "mgr" redistributes the spectrum as a histogram,
// "mgh" counts channels per grid point.
#include <cmath>
#include <string>
#include <vector>

#include "directory/histogram_redistribution.h"
#include "manip/grid_commands.h"
#include "manip/grid_dialog.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/array_helpers.h"
#include "support/numerics/scaled_sums.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next.
struct Memory {
  int retain = 0;  // " Retain first and last group"
  int fill = 0;    // void option of "mgr"; 0 until 2 or 3 was given
  int choice = 2;  // "mgh": 1 x, 2 y
};
Memory mem;

// Column 1 of the work arrays, not storage of its own: two Inputs alive together would share the
// same data. Column 2 is left to the grid.
struct Input {
  int m = 0;
  double *x = iwrk.x(1), *y = iwrk.y(1), *dy = iwrk.dy(1);
};

// Reads spectrum j of k, which must be sorted, and its grid, copied into
// X 3 unless in_place_grid; n the grid length.
bool read_with_grid(int k, int j, Input& in, int& n, bool copy, Err& error) {
  olfgetxyd(k, j, in.m, in.x, in.y, in.dy, error);
  if (!error.ok()) return false;
  // Ascending x keeps the channels of one grid interval next to each other, which group() relies
  // on when it cuts the spectrum into runs.
  if (irsorted(in.x, in.m) < 2) {
    error.set(" x-scale of file f0 is not sorted");
    return false;
  }
  // Under spectrum-to-spectrum mapping this reads a new grid for each j. Otherwise it only returns
  // the length, and X 2 still holds the grid loaded earlier, so no caller may change X 2 between
  // spectra.
  setgridk(j, n, error);
  if (!error.ok()) return false;
  // The caller can hand X 3 on as output while X 2 keeps the grid for the next spectrum.
  if (copy) rcopy(iwrk.x(3), 1, n, 1, iwrk.x(2), 1, 1);
  // The position searches need an ascending grid.
  if (irsorted(iwrk.x(2), n) < 2) {
    error.set(" x-scale of file f1 is not sorted");
    return false;
  }
  return true;
}

// Opens the output of file k: the documentation line tag and text.
bool open_output(int k, int in_place, CTxt tag, const std::string& text,
                 int& jout, int& nK, Err& error) {
  int nKout = 0;
  olfheaddup(k, in_place, jout, nK, nKout, error);
  if (!error.ok()) return false;
  if (qolfgdef(k, "?cu", 0, error)) {
    error.set(" File is a curve");
    return false;
  }
  // Must run once per input file before any setgridk: it fixes the grid source and, with one
  // selected spectrum for all, loads that grid into X 2. A failure here shows in the return value
  // below.
  setgridj(k, error);
  olfcomadd(jout, tag, text, error);
  return error.ok();
}

// "mga"/"mgd" on one spectrum; count the points stored in X 3, Y 2, DY 2.
bool group(int flag, const Input& in, int n, int& count, Err& error) {
  // A group starts wherever the grid position of a channel differs from that of the channel
  // before. Positions 0, 0, 1, 1, 2 would give starts at channels 2 and 4, because prev begins at
  // 0 and leading channels at position 0 open no group.
  const double* g = iwrk.x(2);
  std::vector<int> starts;
  int prev = 0;
  for (int i = 0; i < in.m; ++i) {
    const int c = irpos(g, n, in.x[i], "r");
    if (c != prev) starts.push_back(i);
    prev = c;
  }
  if (starts.empty()) {
    error.set(" no channels retained");
    return false;
  }
  const int groups = static_cast<int>(starts.size());
  // Without retain the two outermost groups are dropped: of 5 groups, 1 to 3 remain. With one or
  // two groups the range is empty, and the function returns true with count 0, which the caller
  // must handle.
  const int first = mem.retain ? 0 : 1;
  const int last = mem.retain ? groups - 1 : groups - 2;
  count = 0;
  for (int gi = first; gi <= last; ++gi) {
    const int a = starts[gi];
    // A group ends just before the next start; the last one runs to the final channel.
    const int b = gi + 1 < groups ? starts[gi + 1] - 1 : in.m - 1;
    ScaledSum sx, sy;
    QuadratureSum sd;
    for (int i = a; i <= b; ++i) {
      sx.add(in.x[i]);
      sy.add(in.y[i]);
      sd.add(in.dy[i]);
    }
    const int len = b - a + 1;
    // The x values go to column 3 because X 2 is the grid still needed for later spectra, whereas
    // Y 2 and DY 2 are free. With flag set, y is the mean over the group, not its total; otherwise
    // the first channel stands for the group and the others are dropped.
    iwrk.x(3)[count] = flag ? sx.mean(len) : in.x[a];
    iwrk.y(2)[count] = flag ? sy.mean(len) : in.y[a];
    iwrk.dy(2)[count] = flag ? sd.root_over(len) : in.dy[a];
    ++count;
  }
  return true;
}

}  // namespace

// Asks the grid and the retain question once, then treats the files in turn. An error ends the
// whole command at once, after earlier files have already been closed.
void gridsumcut(int flag, int count, const int numbers[], int in_place,
                Err& error) {
  if (count <= 0) return error.set(" ");
  Text<40> doc;
  setgridchoice(0, doc, error);
  if (!error.ok()) return;
  mem.retain = qaskd(" Retain first and last group", mem.retain);
  const std::string text =
      std::string(flag ? "summed chs/ " : "deleted chs/ ") + doc.used();
  for (int f = 0; f < count; ++f) {
    const int k = numbers[f];
    int jout = 0, nK = 0;
    if (!open_output(k, in_place, flag ? "s" : "d",
                     text.substr(0, flag ? 52 : 53), jout, nK, error))
      return;
    // A spectrum without groups left cannot be stored: a new output keeps
    // only its z values (the clean-up removes it), in place it is deleted
    // after the loop, last first.
    std::vector<int> emptied;
    // Output spectra keep the number of their input during this loop, which is why emptied ones
    // are only noted here.
    for (int j = 1; j <= nK; ++j) {
      Input in;
      int n = 0, m = 0;
      if (!read_with_grid(k, j, in, n, false, error)) return;
      if (!group(flag, in, n, m, error)) return;
      olfcopz(k, jout, j, j, error);
      if (m > 0) {
        zero_not_finite(j, m, iwrk.x(3), iwrk.y(2), iwrk.dy(2));
        olfputxyd(jout, j, m, iwrk.x(3), iwrk.y(2), iwrk.dy(2), error);
      } else {
        emptied.push_back(j);
      }
      if (!error.ok()) return;
    }
    // Going from the highest number down, say 5 before 2, means that no deletion can shift a
    // number still waiting in the list.
    if (in_place)
      for (auto it = emptied.rbegin(); it != emptied.rend() && error.ok(); ++it)
        olfdelspe(jout, *it, error);
    // Only in-place output shrinks: with 6 spectra and 2 emptied it is closed with 4, a new output
    // with 6.
    if (error.ok())
      olfclos(jout, nK - (in_place ? static_cast<int>(emptied.size()) : 0),
              error);
    if (!error.ok()) return;
  }
}

void gridredis(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  Text<40> doc;
  setgridchoice(0, doc, error);
  if (!error.ok()) return;
  // The answer is stored before it is tested, so a 0 also becomes the next default.
  mem.fill = iaskdumu("Fill voids: with two points(2) fully(3)", mem.fill, 0, 3);
  if (mem.fill == 0) return error.set(" ");
  const std::string text = ("redistribute " + doc.used()).substr(0, 53);
  for (int f = 0; f < count; ++f) {
    const int k = numbers[f];
    int jout = 0, nK = 0;
    if (!open_output(k, in_place, "r", text, jout, nK, error)) return;
    for (int j = 1; j <= nK; ++j) {
      Input in;
      int n = 0;
      if (!read_with_grid(k, j, in, n, true, error)) return;
      // Input comes from column 1, the grid from its copy in X 3, and X 4 and X 5 are further
      // arrays lent to the routine. The results stored below are taken from X 3, Y 2 and DY 2.
      redistrhistogr(WorkArrays::kChannels, in.m, in.x, iwrk.x(4), in.y,
                     in.dy, WorkArrays::kChannels, n, iwrk.x(3), iwrk.x(5),
                     iwrk.y(2), iwrk.dy(2), mem.fill, error);
      olfcopz(k, jout, j, j, error);
      zero_not_finite(j, n, iwrk.x(3), iwrk.y(2), iwrk.dy(2));
      olfputxyd(jout, j, n, iwrk.x(3), iwrk.y(2), iwrk.dy(2), error);
      if (!error.ok()) return;
    }
    olfclos(jout, nK, error);
    if (!error.ok()) return;
  }
}

void gridhist(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  Text<40> doc;
  setgridchoice(0, doc, error);
  if (!error.ok()) return;
  // A local takes the answer first, so that 0 leaves the remembered choice at 1 or 2.
  const int choice =
      iaskdumu(" One-dimensional data from x(1) or y(2)", mem.choice, 0, 2);
  if (choice == 0) return;
  mem.choice = choice;
  const char* label = choice == 1 ? "x" : "y";
  const std::string text = ("group into histogra" + doc.used()).substr(0, 59);
  for (int f = 0; f < count; ++f) {
    const int k = numbers[f];
    // Tested before the header is duplicated, so a curve is refused before an output is opened for
    // it.
    if (qolfgdef(k, "?cu", 0, error)) return error.set(" File is a curve");
    if (!error.ok()) return;
    int jout = 0, nK = 0, nKout = 0;
    olfheaddup(k, in_place, jout, nK, nKout, error);
    Text<40> name, unit;
    // Name and unit are read before either coordinate is rewritten; in place, the renaming could
    // otherwise destroy what is still to be read. The chosen coordinate becomes the new x.
    olfcnug(k, label, name, unit, error);
    olfcnup(jout, "x", name, unit, error);
    // A coordinate E in meV gives the y name "#[E]" with unit "meV^-1"; without a unit the new one
    // stays empty too.
    const std::string hname = "#[" + name.used() + "]";
    const std::string hunit = unit.used().empty() ? "" : unit.used() + "^-1";
    olfcnup(jout, "y", hname, hunit, error);
    setgridj(k, error);
    olfcomadd(jout, "h", text, error);
    if (!error.ok()) return;
    for (int j = 1; j <= nK; ++j) {
      Input in;
      int n = 0;
      if (!read_with_grid(k, j, in, n, false, error)) return;
      const double* g = iwrk.x(2);
      double* h = iwrk.y(2);
      // Y 2 may still hold the previous histogram or the y values of the grid's spectrum, so the
      // counts must start from 0.
      rset(h, 1, n, 1, 0.0);
      const double* v = choice == 1 ? in.x : in.y;
      // Each channel adds one count at its grid point, whatever its y or dy. Positions count from
      // 1, hence the -1; a position outside 1 to n would write outside the histogram.
      for (int i = 0; i < in.m; ++i) h[irpos(g, n, v[i], "n") - 1] += 1.0;
      // The error of a count is its square root: 9 channels give 3, an empty point gives 0.
      for (int i = 0; i < n; ++i) iwrk.dy(2)[i] = std::sqrt(h[i]);
      olfcopz(k, jout, j, j, error);
      olfputxyd(jout, j, n, iwrk.x(2), h, iwrk.dy(2), error);
      if (!error.ok()) return;
    }
    olfclos(jout, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
