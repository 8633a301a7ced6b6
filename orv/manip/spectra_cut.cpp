// Spectra organisation: "msd", spectra deleted by number or kept by the
// ranges of one of their z values.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "directory/z_helpers.h"
#include "manip/organisation.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/range_tests.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/subrange_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/list_syntax.h"

namespace orv {

namespace {

constexpr int kRangeValues = 10;  // five subranges

// What selects the spectra of a file: a list of spectra to delete, or
// the ranges of a z value that keep a spectrum.
struct Selection {
  Text<320> list{"1"};
  Text<320> range_text;
  double ranges[kRangeValues] = {};
  int nranges = 0;
};

// The answers of the last use, the defaults of the next. A selection that
// was refused (a list the decoder rejects, one that deletes every
// spectrum) is not kept: the next use offers the last accepted one.
struct Memory {
  int same_files = 1;
  int by = 1;  // 1 by number, 2 by value
  int iz = 0;
  Selection selection;
};
Memory mem;

// Asks how to select into sel; false after the silent abort or a list
// the decoder refuses.
bool ask_selection(int nK, Selection& sel, Err& error) {
  std::cout << " there are " << nK << " spectra\n";
  mem.by = iaskdmu(" Select by no.(1) by value(2)", mem.by, 0, 2);
  if (mem.by < 1) {
    error.set(" ");
    return false;
  }
  if (mem.by == 1) {
    fragenlist(" Delete which spectra", sel.list, nK);
    if (sel.list == "-") {
      mem.selection.list = sel.list;
      error.set(" ");
      return false;
    }
    bool deleted[kMaxSpectra];
    decnlist(sel.list, deleted, nK, error);
    return error.ok();
  }
  std::cout << " currently only one option: select from z-range\n";
  mem.iz = iaskdmu(" Select according to which z", mem.iz, 0, 19);
  if (mem.iz < 1) {
    error.set(" ");
    return false;
  }
  raskonoff(" Retain range", sel.range_text, sel.ranges, kRangeValues,
            sel.nranges);
  return true;
}

// keep[K - 1] for the spectra of file j by the selection.
void kept(int j, int nK, const Selection& sel, std::vector<bool>& keep,
          Err& error) {
  if (mem.by == 1) {
    bool deleted[kMaxSpectra];
    decnlist(sel.list, deleted, nK, error);
    for (int K = 0; K < nK; ++K) keep[K] = !deleted[K];
    return;
  }
  std::vector<double> z(kMaxSpectra);
  int n = 0;
  olfget1zofk(j, mem.iz, n, z.data(), error);
  for (int K = 0; K < nK && error.ok(); ++K) {
    keep[K] = false;
    for (int r = 0; r + 1 < sel.nranges; r += 2)
      if (qrinside(z[K], sel.ranges[r], sel.ranges[r + 1])) keep[K] = true;
  }
}

}  // namespace

void orgspectracut(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  int first_nK = 0;
  bool reuse = false;
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, in_place, out, nK, nKout, error);
    if (!error.ok()) return;
    if (nK == 1) return error.set("there is only one spectrum");
    if (f == 0) first_nK = nK;
    if (f == 1 && nK == first_nK)
      reuse = (mem.same_files =
                   qaskd(" Same selection for all files", mem.same_files)) != 0;
    bool ask = f == 0 || !reuse;
    if (f >= 2 && reuse && nK != first_nK) {
      gong(2);
      std::cout << " cannot use same selection : different number of spectra\n";
      ask = true;
    }
    if (f == 1 && nK != first_nK) ask = true;
    Selection sel = mem.selection;
    if (ask && !ask_selection(nK, sel, error)) return;
    std::vector<bool> keep(nK);
    kept(j, nK, sel, keep, error);
    if (!error.ok()) return;
    // A file of no spectra cannot be stored; refused before anything
    // changes, so that an edit in place leaves the file as it was.
    if (std::find(keep.begin(), keep.end(), true) == keep.end())
      return error.set("cannot delete all spectra");
    mem.selection = sel;
    olfcomadd(out, "s",
              "deleted sptra " +
                  (mem.by == 1 ? sel.list.used() : sel.range_text.used()),
              error);
    for (int K = 1; K <= nK && error.ok(); ++K)
      if (keep[K - 1]) olfcopspe(j, out, K, ++nKout, error);
    for (int K = nK; in_place && K > nKout && error.ok(); --K)
      olfdelspe(out, K, error);
    tensorcheckz(out, error);
    if (error.ok()) olfclos(out, nKout, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
