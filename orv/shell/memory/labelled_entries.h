// On-line file layer: labelled entries of the header blocks 2 to 5.
//
// An entry is a 24-character label (3 cells) followed by nR value cells
// (at most 10); a block of length L holds L / (nR + 3) entries. Free
// entries carry the label "&empty" and stand behind all used ones. An
// entry is found by its label (blank-padded, case-sensitive comparison) or
// by position: the label "&pbn i" asks for entry i, whatever its label,
// and gives back "&eop" for the position after the last entry. A label
// that is not there gives an error text beginning "&pnf".
#pragma once

#include <string>

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

constexpr int kLabelChars = 24;  // characters of a label
constexpr int kLabelCells = 3;   // cells of a label
constexpr int kMaxEntryCells = 13;

// The label argument of the entry readers. A literal or a read-only text is
// only read; a writable text (a Txt or a Text<N> variable) also receives
// the label found when it asks by position ("&pbn i").
class Label {
 public:
  Label(const char* text) : text_(text) {}
  Label(CTxt text) : text_(text) {}
  Label(const std::string& text) : text_(text) {}
  Label(Txt text) : text_(text), out_(text.data()) {}
  template <int N>
  Label(Text<N>& text) : Label(text.view()) {}
  template <int N>
  Label(const Text<N>& text) : Label(text.view()) {}

  CTxt text() const { return text_; }
  // Gives found back to a writable label, cut or blank-padded to its length.
  void give_back(CTxt found) const;

 private:
  CTxt text_;
  char* out_ = nullptr;  // the caller's characters when writable
};

// Gets the nR values of the entry of block k of file j with this label,
// or of the entry at a position together with its label.
void olflabg(int j, int k, Label label, double* values, int nR, Err& error);
// Replaces the values of the entry with this label, or adds the entry
// (the block grows from nP to 2 nP + 8 entries when it has no free one).
void olflabp(int j, int k, CTxt label, const double* values, int nR,
             Err& error);
// Deletes the entry with this label; the entries behind it close up.
void olflabdel(int j, int k, CTxt label, int nR, Err& error);

}  // namespace orv
