// Terminal frame: the axes of a new frame with ticks and tick labels.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Draws axis a (0 x, 1 y, 2 z) of the current frame from the point
// (x, y, z) to that point with coordinate a at its upper limit; qticks 1
// adds ticks, qlabels 1 also their labels. Does nothing when the error
// text is not "&ff"; a tick failure is left in it.
void tekaxis(int a, double x, double y, double z, int qticks, int qlabels,
             Err& error);
// Checks and stores the axes of a new frame (bad axes are program errors),
// sets up the transformation for "TEK" and draws the frame: a box of four
// edges for two axes with qbox 1, else crossing axes. range holds the three
// lower limits, then the three upper ones.
void tekplotcs(const int qlog[3], const double range[6],
               const double cross[3], const double angle[2],
               const double length[3], int naxes, int qbox, Err& error);

}  // namespace orv
