// Unit names and conversion: the factor between two energy, frequency or
// flight-time units.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// factor = size of unit_in / size of unit_out among "neV", "ueV", "meV",
// "eV", "MHz", "GHz", "THz" and "msec/m" (the same size as "meV"), so that
// a value in unit_in times factor is the value in unit_out. Names are
// compared as blank-padded texts, case-sensitive. An unknown name sets
// "UnitConv/ input unit ..." or "UnitConv/ output unit ... not known" and
// leaves factor; the error text is not touched on success.
void unitconv(CTxt unit_in, CTxt unit_out, double& factor, Err& error);

// The size of one unit in SI base units of its dimension: 1 time (sec), 2
// frequency or energy (sec-1 of angular frequency), 0 anything else. A
// name outside the table of the dimension (and every name of dimension 0)
// is asked for, with the previous answer of that dimension as default;
// the answer is returned untested. Another dimension is a program error.
double unitsi(CTxt label, CTxt unit, int dimension);

}  // namespace orv
