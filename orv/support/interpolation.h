// Numeric helpers: linear interpolation with error propagation, lookup in
// a tabulated function, and the trapezoid integral. Arrays are passed as a
// pointer to element 1.
#pragma once

namespace orv {

// y and its error dy at x on the line through (x1, y1) and (x2, y2), the
// errors dy1 and dy2 weighted by the distances; for x1 = x2 the mean of
// y1 and y2 with the error of a mean.
void linintpol(double x, double x1, double x2, double y1, double y2,
               double dy1, double dy2, double& y, double& dy);
// The same without errors.
void linintpol1(double x, double x1, double x2, double y1, double y2,
                double& y);

// Trapezoid integral of y over x; 0 for n <= 1.
double rintegralxy(const double* x, const double* y, int n);

}  // namespace orv
