// Function evaluation for operations: the numbered functions that
// operations apply channel by channel, with their names and units.
//
// Numbers 0 to 79 are the functions of the library table libfu (from 50
// on of two arguments p1 and p2); 81 to 87 are defined here: the neutron
// kinematics q, tof_w, w_tof, Dki, 2th (p2 the incident energy E0) and the
// beta-scaling exponents a_mct, b_mct of lambda = p1. Names, units and
// descriptions are 40-character texts.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// y = f_n(p1, p2) and its error dy (0 for 81 to 87). A failure of w_tof
// or Dki outside its domain sets the error text; nothing is done when it
// is set on entry. A negative n, 80 or n above 87 is a program error.
void orvfuval(int n, double& y, double& dy, double p1, double dp1, double p2,
              double dp2, Err& error);
// The description of n with "p1" and "p2" replaced by the used parts of
// name1 and name2; "&undefined" for a number without function.
void orvfutxt(int n, Txt text, CTxt name1, CTxt name2);
// Name and unit of what n yields from a coordinate name1 / unit1 and a
// second operand name2 / unit2. label is the coordinate receiving the
// result. A number without a naming rule sets " orvFuCoord/ i o.o.r." and
// leaves name and unit. name and unit may be the inputs themselves.
void orvfucoord(int n, CTxt label, Txt name, Txt unit, CTxt name1, CTxt unit1,
                CTxt name2, CTxt unit2, Err& error);
// Asks for a function by number or symbol (answer, when not blank, is the
// first answer; def the number offered); -1 when the user escapes with
// "^]" or ESC. name1 and name2 stand for p1 and p2 in the help listing.
int orvfuask(CTxt prompt, CTxt answer, CTxt name1, CTxt name2, int def);
// 0 for a number without function, 2 for one of two arguments (50 and
// above), else 1.
int orvfunarg(int n);

}  // namespace orv
