// On-line file layer: labelled entries.
#include "shell/memory/labelled_entries.h"

#include <algorithm>
#include <iostream>

#include "shell/memory/block_store.h"
#include "shell/memory/cells.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

void Label::give_back(CTxt found) const {
  if (out_ != nullptr) Txt(out_, text_.len()).set(found);
}

namespace {

constexpr int kFreeEntries = 8;  // an empty block grows to this many entries

// Entries of block k of file j for entries of width w; a block or a file
// that does not exist counts as empty.
int entry_count(int j, int k, int w) {
  return std::max(memblocksiz(j, k), 0) / w;
}

bool is_position_form(CTxt label) { return qsubstreq(label, 1, "&pbn"); }

bool is_free(const double* entry) {
  Text<kLabelChars> label;
  cell_text(entry, kLabelCells, label);
  return label == "&empty";
}

bool has_label(const double* entry, CTxt label) {
  Text<kLabelChars> stored;
  cell_text(entry, kLabelCells, stored);
  return stored == label;
}

// Builds an entry of label and nR values in entry.
void make_entry(double* entry, CTxt label, const double* values, int nR) {
  put_cell_text(entry, kLabelCells, label);
  std::copy(values, values + nR, entry + kLabelCells);
}

// "&pbn i": the number i, or false with the error text set.
bool position_of(CTxt label, int& i, Err& error) {
  std::string working = label.str();
  i = 0;
  fi1n(Txt(working), i);
  if (!(CTxt(working) == "&pbn #")) {
    error.set("OlfLabG/ invalid Macro " + working);
    return false;
  }
  return true;
}

void get_by_position(int j, int k, const Label& label, double* values, int nR,
                     Err& error) {
  const int w = nR + kLabelCells;
  const int nP = entry_count(j, k, w);
  int i = 0;
  if (!position_of(label.text(), i, error)) return;
  if (i < 1) return error.set("OlfLabG/ invalid iP<1");
  if (i == nP + 1) return label.give_back("&eop");
  if (i > nP + 1) return error.set("OlfLabG/ invalid iP>>nP");
  double entry[kMaxEntryCells];
  memblsubget(j, k, (i - 1) * w, w, entry, error);
  if (!error.ok()) return;
  Text<kLabelChars> found;
  cell_text(entry, kLabelCells, found);
  label.give_back(found);
  std::copy(entry + kLabelCells, entry + w, values);
}

// Position of the entry with this label among the entries of width w, its
// cells in entry; 0 when there is none or a read failed (see error).
int find_entry(int j, int k, CTxt label, int w, double* entry, Err& error) {
  const int nP = entry_count(j, k, w);
  for (int i = 1; i <= nP; ++i) {
    memblsubget(j, k, (i - 1) * w, w, entry, error);
    if (!error.ok()) return 0;
    if (has_label(entry, label)) return i;
  }
  return 0;
}

// The "&pnf" text of an absent label; by names the operation.
void not_found(int k, CTxt label, CTxt by, Err& error) {
  compose3(error, "&pnf (" + cl2(k).str(), ") \"" + label.str(),
           "\"" + by.str());
}

void get_by_label(int j, int k, CTxt label, double* values, int nR,
                  Err& error) {
  const int w = nR + kLabelCells;
  double entry[kMaxEntryCells];
  if (find_entry(j, k, label, w, entry, error) > 0) {
    std::copy(entry + kLabelCells, entry + w, values);
  } else if (error.ok()) {
    not_found(k, label, " by OlfLabG in j=" + cl3(j).str(), error);
  }
}

// Grows a block without a free entry and writes the new entry behind the
// old ones, then the free entries.
void add_entry(int j, int k, int nP, const double* entry, int w, Err& error) {
  memblsubadd(j, k, nP * w, (nP + kFreeEntries) * w, error);
  if (!error.ok()) return insert(error, 1, "OlfLabP (add many)/ ");
  memblsubput(j, k, nP * w, w, entry, error);
  if (!error.ok()) return insert(error, 1, "OlfLabP (put-new)/ ");
  double free_entry[kMaxEntryCells] = {};
  put_cell_text(free_entry, kLabelCells, "&empty");
  for (int i = nP + 2; i <= 2 * nP + kFreeEntries; ++i) {
    memblsubput(j, k, (i - 1) * w, w, free_entry, error);
    if (!error.ok()) return insert(error, 1, "OlfLabP (put-void)/ ");
  }
}

}  // namespace

void olflabg(int j, int k, Label label, double* values, int nR, Err& error) {
  if (nR + kLabelCells > kMaxEntryCells) return error.set("OlfLabG/ nR>MRmax");
  if (is_position_form(label.text()))
    return get_by_position(j, k, label, values, nR, error);
  get_by_label(j, k, label.text(), values, nR, error);
}

void olflabp(int j, int k, CTxt label, const double* values, int nR,
             Err& error) {
  if (!error.ok()) {
    std::cout << "error on entry in OlfLabP\n";
    return;
  }
  if (nR + kLabelCells > kMaxEntryCells) return error.set("OlfLabP/ nR>MRmax");
  const int w = nR + kLabelCells;
  const int nP = entry_count(j, k, w);
  double entry[kMaxEntryCells];
  make_entry(entry, label, values, nR);
  double old[kMaxEntryCells];
  for (int i = 1; i <= nP; ++i) {
    memblsubget(j, k, (i - 1) * w, w, old, error);
    if (!error.ok()) return insert(error, 1, "OlfLabP (get-old)/ ");
    if (is_free(old) || has_label(old, label)) {
      memblsubput(j, k, (i - 1) * w, w, entry, error);
      if (!error.ok()) insert(error, 1, "OlfLabP (put-ovr) / ");
      return;
    }
  }
  add_entry(j, k, nP, entry, w, error);
}

void olflabdel(int j, int k, CTxt label, int nR, Err& error) {
  const int w = nR + kLabelCells;
  double entry[kMaxEntryCells];
  const int i = find_entry(j, k, label, w, entry, error);
  if (i > 0) return memblsubdel(j, k, (i - 1) * w, w, error);
  if (error.ok()) not_found(k, label, " in OlfLabDel", error);
}

}  // namespace orv
