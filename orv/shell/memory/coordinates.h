// On-line file layer: coordinate names and units (block 5).
//
// Each coordinate is an entry labelled "x", "y" or "z1", "z2", ... (the z
// values of the spectra in order) holding a name and a unit of 24
// characters each. A blank name is never stored: storing one removes the
// coordinate.
#pragma once

#include "shell/memory/labelled_entries.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

constexpr int kCoordChars = 24;  // characters of a coordinate name or unit

// The label of z coordinate number c: "z" and c left-aligned in 2 columns.
Text<3> zlabel(int c);

// Name and unit of the coordinate with this label.
void olfcnug(int j, Label label, Txt name, Txt unit, Err& error);
// Stores name and unit; a blank name deletes the coordinate; the label
// "z+" is the z coordinate after those that spectrum 1 holds now.
void olfcnup(int j, CTxt label, CTxt name, CTxt unit, Err& error);
// Compares name and unit of one coordinate in files j1 and j2. A mode of 0
// or less ignores a difference, 1 asks whether to go on (no leaves the
// silent abort " "), 2 or more refuses it.
void olfcnucheck2(int j1, int j2, CTxt label, int name_mode, int unit_mode,
                  Err& error);

}  // namespace orv
