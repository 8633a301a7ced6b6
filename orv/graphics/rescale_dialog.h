// Rescale dialog: the range question of one axis before a new frame.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Asks the range of axis iax (1 x, 2 y, 3 z; letter its name) of the
// current logical window, offering rmin .. rmax (the window's stored range
// when rmin is not below rmax). code: ' ' accepted and stored, 'n' a new
// default wanted, '-' no plot, 'x' or 'y' ask again from that axis.
// Graphics sub-commands typed at the question run at once. qlin is 1 for a
// linear axis; ifu and farg give the axis function.
void grasetsca(int iax, char letter, double& rmin, double& rmax, char& code,
               int& qlin, int& ifu, double& farg);

}  // namespace orv
