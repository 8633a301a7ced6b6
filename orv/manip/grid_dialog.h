// Output-grid dialog: the x grid on which an operation computes its
// result, asked once per command and handed out spectrum by spectrum.
//
// Calling order: setgridchoice once per command, setgridj once per input
// file, setgridk once per spectrum. The grid lies in X column 2 of iwrk,
// points 1 to n; options that take the grid from a spectrum also fill Y
// and DY column 2 with that spectrum's y and dy. Each entry operation
// called with an error pending prints " error on entry in ..." and does
// nothing else. The answers are remembered for the whole run.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Asks the option (flag non-zero: the menu of a new grid, with option 12
// shown) and builds regular and typed grids; doc receives the grid's
// description, cut to its length.
void setgridchoice(int flag, Txt doc, Err& error);
// True when the grid chosen comes from the spectra of each input file
// (option 12, or spectrum to spectrum): an operation whose input has no
// spectra cannot use it.
bool setgridfrominput();
// Prepares the grid source for input file k (options 11 and 12).
void setgridj(int k, Err& error);
// The grid of spectrum j of the file of the last setgridj; n its length.
void setgridk(int j, int& n, Err& error);

// Regular grids: mode 1 linear, 2 half-logarithmic about 0, 3
// logarithmic, 4 linear blocks of doubling step from 0. a, b and p are
// defaults and receive the answers; x[0 .. capacity-1] the points, n their
// number, doc the description.
void setgridreg(int mode, double& a, double& b, int& p, double x[],
                int capacity, int& n, Txt doc, Err& error);

}  // namespace orv
