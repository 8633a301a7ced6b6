// On-line file layer: coordinates.
#include "shell/memory/coordinates.h"

#include <iostream>

#include "shell/memory/cells.h"
#include "shell/memory/parameters.h"
#include "support/text/integer_fields.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

constexpr int kCoordBlock = 5;
constexpr int kNameCells = kCoordChars / kCellChars;  // 3
constexpr int kEntryCells = 2 * kNameCells;           // name and unit

void store_coordinate(int j, CTxt label, CTxt name, CTxt unit, Err& error) {
  // Cells 0 to 2 take the name and 3 to 5 the unit. With the 3 label cells that olflabp puts in
  // front, each coordinate is 9 cells wide, and readers and deleters must pass the same
  // kEntryCells or positions in the block shift.
  double cells[kEntryCells];
  put_cell_text(cells, kNameCells, name);
  put_cell_text(cells + kNameCells, kNameCells, unit);
  olflabp(j, kCoordBlock, label, cells, kEntryCells, error);
}

void print_passed_through(CTxt label) {
  std::cout << "error passed through OlfCnuP (" << label.view() << ")\n";
}

// One comparison of olfcnucheck2: what ("coordinates" or "units") of the
// coordinate label differ as a and b; false when the caller must stop.
bool accept_difference(CTxt label, CTxt what, CTxt a, CTxt b, int mode,
                       Err& error) {
  // Equal texts pass in every mode, so the mode matters only once a difference exists.
  if (a == b || mode <= 0) return true;
  Text<80> text;
  compose3(text, "files have different " + label.used(),
           " " + what.str() + " " + a.used(), " and " + b.str());
  if (mode >= 2) {
    error.set(text);
    return false;
  }
  Text<80> question;
  compose2(question, text, " - continue ?");
  if (qask(question)) return true;
  // The blank text carries the refusal to the caller of olfcnucheck2, which does not look at the
  // result of its second comparison.
  error.set(" ");
  return false;
}

}  // namespace

Text<3> zlabel(int c) {
  Text<3> label;
  compose2(label, "z", cl2(c));
  return label;
}

void olfcnug(int j, Label label, Txt name, Txt unit, Err& error) {
  double cells[kEntryCells];
  olflabg(j, kCoordBlock, label, cells, kEntryCells, error);
  // On failure the function leaves before name and unit are written, so the caller's texts keep
  // their earlier content.
  if (!error.ok()) {
    std::cout << "error passed through OlfCnuG (" << label.text().view()
              << ")\n";
    return;
  }
  cell_text(cells, kNameCells, name);
  cell_text(cells + kNameCells, kNameCells, unit);
}

void olfcnup(int j, CTxt label, CTxt name, CTxt unit, Err& error) {
  if (!error.ok()) {
    std::cout << "BAD PROGRAMMING STYLE/ error on entry in OlfCnuP\n";
    return;
  }
  if (lenu(name) == 0) {
    olflabdel(j, kCoordBlock, label, kEntryCells, error);
    if (!error.ok()) std::cout << "error passed through OlfCnuP (' ')\n";
    return;
  }
  if (!(label == "z+")) {
    store_coordinate(j, label, name, unit, error);
    if (!error.ok()) print_passed_through(label);
    return;
  }
  // The next number comes from "#Z", not from counting the entries of block 5: with nZ = 2 the
  // entry is labelled "z3", whether or not "z1" and "z2" have names.
  const int nZ = iolfg(j, "#Z", error);
  if (!error.ok()) {
    std::cout << "OlfCnuP/ error in iOlfG\n";
    return;
  }
  store_coordinate(j, zlabel(nZ + 1), name, unit, error);
  if (!error.ok()) print_passed_through("z+");
}

void olfcnucheck2(int j1, int j2, CTxt label, int name_mode, int unit_mode,
                  Err& error) {
  if (!error.ok()) return;
  // Each text is wider than the 24 stored characters; cell_text fills the remainder with blanks,
  // which keeps the comparisons exact.
  Text<40> name1, unit1, name2, unit2;
  olfcnug(j1, label, name1, unit1, error);
  if (!error.ok()) return;
  olfcnug(j2, label, name2, unit2, error);
  if (!error.ok()) return;
  // Names are compared before units, and a refused name ends the check, so the user is never asked
  // about units after saying no to the name.
  if (!accept_difference(label, "coordinates", name1, name2, name_mode, error))
    return;
  accept_difference(label, "units", unit1, unit2, unit_mode, error);
}

}  // namespace orv
