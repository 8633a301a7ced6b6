// Directory helpers: histogram contents moved from one bin grid onto
// another.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// The n1 channels x1, y1, dy1 (room m1) are densities over the bins
// around x1; they are averaged onto the bins around the grid x2 of n2
// points (room m2) that lie wholly inside the input bins. x2 and n2 are
// replaced by those points, y2 and dy2 receive their values and errors;
// bounds1 and bounds2 (room m1 and m2) receive the bin bounds. fill 3
// keeps every such point, fill 2 only the first and the last of each run
// lying between two neighbouring input x; another fill is refused.
void redistrhistogr(int m1, int n1, const double* x1, double* bounds1,
                    const double* y1, const double* dy1, int m2, int& n2,
                    double* x2, double* bounds2, double* y2, double* dy2,
                    int fill, Err& error);

}  // namespace orv
