// On-line file layer: physical quantities asked for by name.
//
// A name is looked up, in this order, as the name of the x coordinate (for
// the operations with a channel index), as the name of a z coordinate
// "z1", "z2", ... (the z value of the spectrum), and as the label of a
// real parameter. The first match decides; nothing found gives the "&pnf"
// text of the real-parameter lookup.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The named quantity for spectrum K of file j, and its unit.
double rzolfg(int j, int K, CTxt name, Txt unit, Err& error);
// As rzolfg, but first x(i) of spectrum K when the name is that of x.
double rzxolfg(int j, int K, int i, CTxt name, Txt unit, Err& error);
// As rzolfg and rzxolfg, but the unit found must equal unit.
double rzolfgg(int j, int K, CTxt name, CTxt unit, Err& error);
double rzxolfgg(int j, int K, int i, CTxt name, CTxt unit, Err& error);
// Finds the z coordinate of this name as options ("z") allow: letter "z"
// and its index, or letter "-", index 0 and the error text "&pnf".
void pcolffind(int j, CTxt options, CTxt name, Txt unit, Txt letter, int& index,
               Err& error);

}  // namespace orv
