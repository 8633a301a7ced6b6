// Cells of the on-line memory: byte layout of integers and texts.
#include "shell/memory/cells.h"

#include <cstdint>
#include <cstring>

namespace orv {

void put_cell_int(double& cell, int value) {
  // Zeroing all eight bytes first fixes the upper four, so equal integers give identical cells;
  // assigning value to cell directly would store a floating-point number instead.
  unsigned char bytes[sizeof(double)] = {};
  const std::int32_t v = value;
  std::memcpy(bytes, &v, sizeof v);
  std::memcpy(&cell, bytes, sizeof cell);
}

int cell_int(const double& cell) {
  std::int32_t v;
  std::memcpy(&v, &cell, sizeof v);
  return v;
}

void put_cell_text(double* cells, int ncells, CTxt text) {
  const int n = ncells * kCellChars;
  // The cells are viewed as one run of characters, so a text may cross cell borders.
  char* bytes = reinterpret_cast<char*>(cells);
  Txt(bytes, n).set(text);
}

void cell_text(const double* cells, int ncells, Txt text) {
  const char* bytes = reinterpret_cast<const char*>(cells);
  text.set(CTxt(bytes, ncells * kCellChars));
}

}  // namespace orv
