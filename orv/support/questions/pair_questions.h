// Pair and triple questions: two or three numbers asked in one line.
//
// The prompt shows the defaults in brackets; any number may be left out
// and keeps its default (answer_shapes.h): with defaults 3 and 7, "5,"
// gives 5, 7, ",9" gives 3, 9, "5 9" and "5,9" give 5, 9, and a blank line
// gives 3, 7. A "," always separates, it is never a decimal point. The
// question repeats until the answer has a known shape. The defaults are
// passed by value, so a caller may pass its outputs as their own defaults.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// An integer range; the answer must have min < max.
void immfraged(CTxt prompt, int& min, int& max, int dmin, int dmax);
// Two integers in any order.
void i2fraged(CTxt prompt, int& first, int& second, int dfirst, int dsecond);
// Two integers without defaults: both must be given; the prompt is shown
// as given.
void i2frage(CTxt prompt, int& first, int& second);
// Three integers; "?" prints a hint and returns the defaults.
void i3fraged(CTxt prompt, int& first, int& second, int& third, int dfirst,
              int dsecond, int dthird);

// Two reals; "?" prints a hint and returns the defaults.
void raskpair(CTxt prompt, double& x, double& y, double dx, double dy);
// Three reals; "?" prints a hint and returns the defaults.
void rasktrip(CTxt prompt, double& x, double& y, double& z, double dx,
              double dy, double dz);

}  // namespace orv
