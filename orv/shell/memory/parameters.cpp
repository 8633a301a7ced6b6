// On-line file layer: parameters.
#include "shell/memory/parameters.h"

#include <iostream>

#include "shell/memory/block_store.h"
#include "shell/memory/cells.h"
#include "shell/memory/online_file.h"

namespace orv {

namespace {

constexpr int kTextBlock = 2;
constexpr int kIntegerBlock = 3;
constexpr int kRealBlock = 4;
constexpr int kTextCells = kTextParChars / kCellChars;   // 8
constexpr int kRealCells = 1 + kUnitChars / kCellChars;  // value and unit
// The first block after the six of the header; its size is the number of z values.
constexpr int kZBlockOfSpectrum1 = 7;

// Derived from the number of blocks and not stored: 14 blocks give 2. An incomplete group of four
// is rounded down, so 7 to 9 blocks give 0 without an error.
int spectra_count(int j, Err& error) {
  const int nb = memblocknum(j);
  if (nb > kHeaderBlocks) return (nb - kHeaderBlocks) / 4;
  if (nb >= 1) {
    error.set("iOlfG/ File has uncomplete header");
  } else {
    error.set("iOlfG/ File does not exist");
  }
  return 0;
}

// Reads spectrum 1 only and takes its count for the whole file. Size 0 is a valid answer, no z
// values; a negative size means the block could not be measured.
int z_count(int j, Err& error) {
  const int n = memblocksiz(j, kZBlockOfSpectrum1);
  if (n >= 0) return n;
  error.set("iOlfG/ PROGRAM ERROR/ MemBlockSize=-1");
  return 0;
}

}  // namespace

// Clears the error only when its text begins with "&pnf"; other errors stay set, so a default
// never covers up a damaged or absent file.
bool absent_to_default(Err& error) {
  if (!qsubstreq(error, 1, "&pnf")) return false;
  error.clear();
  return true;
}

// Compares the texts without converting: a value in K is refused when mK is wanted.
bool unit_agrees(CTxt name, CTxt stored, CTxt wanted, Err& error) {
  if (stored == wanted) return true;
  compose3(error, "coordinate " + name.used(), " has unit " + stored.used(),
           " instead of requested " + wanted.str());
  return false;
}

// ---- Text parameters ----

void tolfg(int j, Label label, Txt text, Err& error) {
  double cells[kTextCells];
  olflabg(j, kTextBlock, label, cells, kTextCells, error);
  // On failure text keeps what it held before the call.
  if (error.ok()) cell_text(cells, kTextCells, text);
}

void tolfp(int j, CTxt label, CTxt text, Err& error) {
  double cells[kTextCells];
  put_cell_text(cells, kTextCells, text);
  olflabp(j, kTextBlock, label, cells, kTextCells, error);
}

// ---- Integer and yes/no parameters ----

int iolfg(int j, Label label, Err& error) {
  // These two labels are answered from the block structure and never looked up in block 3.
  if (label.text() == "#spectra") return spectra_count(j, error);
  if (label.text() == "#Z") return z_count(j, error);
  // Set to 0 because a failed lookup may leave the cell unwritten, and it is converted in either
  // case.
  double cell = 0.0;
  olflabg(j, kIntegerBlock, label, &cell, 1, error);
  return cell_int(cell);
}

void iolfp(int j, CTxt label, int value, Err& error) {
  // The count follows from the blocks, so a stored entry of this name would never be read back by
  // iolfg.
  if (label == "#spectra")
    return error.set("PROGR ERR/ cannot modify #spectra via iOlfP");
  double cell;
  put_cell_int(cell, value);
  olflabp(j, kIntegerBlock, label, &cell, 1, error);
}

// def replaces an absent entry only. After another failure the value of iolfg is returned with
// error still set.
int iolfgdef(int j, Label label, int def, Err& error) {
  const int value = iolfg(j, label, error);
  return absent_to_default(error) ? def : value;
}

bool qolfg(int j, Label label, Err& error) {
  return iolfg(j, label, error) != 0;
}

bool qolfgdef(int j, Label label, int def, Err& error) {
  return iolfgdef(j, label, def, error) != 0;
}

// Nothing is written to jto unless the read succeeded, so an absent entry does not become a stored
// 0.
void iolfcopy(int jfrom, int jto, CTxt label, Err& error) {
  const int value = iolfg(jfrom, label, error);
  if (error.ok()) iolfp(jto, label, value, error);
}

// ---- Real parameters ----

double rolfg(int j, Label label, Txt unit, Err& error) {
  // The value takes the first cell and the unit the rest, the same layout that rolfp writes; the
  // two must change together.
  double cells[kRealCells];
  olflabg(j, kRealBlock, label, cells, kRealCells, error);
  if (!error.ok()) return 0.0;
  cell_text(cells + 1, kRealCells - 1, unit);
  return cells[0];
}

void rolfp(int j, CTxt label, CTxt unit, double value, Err& error) {
  if (!error.ok()) {
    std::cout << "error on entry in rOlfP\n";
    return;
  }
  double cells[kRealCells];
  cells[0] = value;
  put_cell_text(cells + 1, kRealCells - 1, unit);
  olflabp(j, kRealBlock, label, cells, kRealCells, error);
  if (!error.ok()) std::cout << "rOlfP\n";
}

void rolfdel(int j, CTxt label, Err& error) {
  // The cell count must be the one used for storing, since it fixes the length of an entry in this
  // block.
  olflabdel(j, kRealBlock, label, kRealCells, error);
}

// When def is returned unit is not set, so the caller must give it a value first if it is used
// afterwards.
double rolfgdef(int j, Label label, Txt unit, double def, Err& error) {
  const double value = rolfg(j, label, unit, error);
  return absent_to_default(error) ? def : value;
}

// Takes the unit as a demand: a mismatch sets the error and gives 0 instead of the stored value.
double rolfgg(int j, Label label, CTxt unit, Err& error) {
  Text<kUnitChars> stored;
  const double value = rolfg(j, label, stored, error);
  if (!error.ok()) return 0.0;
  return unit_agrees(label.text(), stored, unit, error) ? value : 0.0;
}

double rolfggdef(int j, Label label, CTxt unit, double def, Err& error) {
  Text<kUnitChars> stored;
  const double value = rolfg(j, label, stored, error);
  // The default is returned before the unit check, so def is taken to be in the wanted unit
  // already. A stored value with another unit is still an error and not replaced by def.
  if (absent_to_default(error)) return def;
  if (!error.ok()) return 0.0;
  return unit_agrees(label.text(), stored, unit, error) ? value : 0.0;
}

// The unit travels with the value, and a failed read leaves jto unchanged.
void rolfcopy(int jfrom, int jto, CTxt label, Err& error) {
  Text<kUnitChars> unit;
  const double value = rolfg(jfrom, label, unit, error);
  if (error.ok()) rolfp(jto, label, unit, value, error);
}

}  // namespace orv
