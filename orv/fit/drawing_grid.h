// Curve drawing grid: the abscissae at which the plot draws a curve, dense
// where the model changes fast within the plotted range, sparse where it is
// flat, with the model values at them.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// The grid of model ifu with parameters p over the plotted x range xfrom ..
// xto (in the plotted coordinate of the x-axis function xfun with its
// argument xarg; xlog 1 for a logarithmic axis), for the plotted y range
// yfrom .. yto (ylog likewise). It starts from nS points equidistant in the
// plotted coordinate, evaluates the model (convolved with spectrum jR of
// file kR, reading spectrum jP of parameter file kP, as cuconvprep and
// cufpfprep take them) and inserts points into every interval whose value
// step exceeds the fraction f of the y range, at most ten times and within
// L points. On return x[0..n-1] ascends, y holds the model values there and
// w[0..L-1] zeros. The two unnamed arguments are not read.
void cunice(int ifu, const double p[], int kR, int jR, int kP, int jP,
            double xfrom, double xto, int xfun, double xarg, int xlog,
            double yfrom, double yto, int, double, int ylog, int nS,
            double f, int L, int& n, double x[], double y[], double w[],
            Err& error);

}  // namespace orv
