// Segment clipping: where a segment crosses the edges of the frame box.
#pragma once

namespace orv {

// The box is {xlo, xhi, ylo, yhi}; the segment runs from a to b ({x, y}).
// qin1, qin2: the ends lie in the box (edges included). When either lies
// outside, the crossings with the edges (left; top then bottom when
// b[1] <= a[1], else bottom then top; right) go to xs, ys (room for 2);
// nsect counts them.
void sectboxlin(const double box[4], const double a[2], const double b[2],
                bool& qin1, bool& qin2, int& nsect, double xs[2],
                double ys[2]);
// The crossing of the segment a-b with the edge {x1, y1, x2, y2}
// (vertical or horizontal), strictly inside both; false when there is none.
bool qsectlinlin(const double edge[4], const double a[2], const double b[2],
                 double& xs, double& ys);

}  // namespace orv
