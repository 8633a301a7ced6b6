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

}  // namespace orv
