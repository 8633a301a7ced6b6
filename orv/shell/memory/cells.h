// Cells of the on-line memory: how integers and texts sit in 8-byte cells.
//
// Blocks of the on-line memory travel as arrays of doubles. A cell holds a
// double, or a 32-bit two's-complement integer in its first four bytes (the
// other four bytes zero), or 8 characters of text; a text of 8m characters
// takes m consecutive cells, its characters in order. Every routine here
// copies bytes, never arithmetic values, so the bit patterns stay exact.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

constexpr int kCellChars = 8;  // characters of text in one cell

// Writes value into the first four bytes of cell and zeros the rest.
void put_cell_int(double& cell, int value);
// The integer in the first four bytes of cell.
int cell_int(const double& cell);

// Writes text, cut or blank-padded to 8 * ncells characters, into
// cells(1 .. ncells).
void put_cell_text(double* cells, int ncells, CTxt text);
// text becomes the 8 * ncells characters of cells(1 .. ncells), cut or
// blank-padded to the length of text.
void cell_text(const double* cells, int ncells, Txt text);

}  // namespace orv
