// Ticks of plumo2's PostScript axes: labelled ticks (tacks) and the bounds of the small ticks.
#pragma once

#include <vector>

namespace plotaux {

// The tacks of an axis with the range vmin to vmax (logscale 0: linear,
// else logarithmic) into *tack; *ntpt tells the PostScript procedures how
// to place the small ticks (linear: subdivisions per tack step; log: 9 for
// the 2..9 marks of each decade, 1 for none, -n for one per decade when
// tacks stand n decades apart) and ticklim[0..1] bounds them. Errors:
// vmin not below vmax, vmin <= 0 on a log axis, more than 40 decades.
void calc_ticks(int logscale, double vmin, double vmax, std::vector<double>* tack,
                int* ntpt, double* ticklim);

}  // namespace plotaux
