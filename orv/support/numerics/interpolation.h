// Numeric helpers: linear interpolation with error propagation, lookup in
// a tabulated function, and the trapezoid integral. Arrays are passed as a
// pointer to element 1.
#pragma once

namespace orv {

class Err;

// y and its error dy at x on the line through (x1, y1) and (x2, y2), the
// errors dy1 and dy2 weighted by the distances; for x1 = x2 the mean of
// y1 and y2 with the error of a mean.
void linintpol(double x, double x1, double x2, double y1, double y2,
               double dy1, double dy2, double& y, double& dy);
// The same without errors.
void linintpol1(double x, double x1, double x2, double y1, double y2,
                double& y);

// result = the table x(1 .. n), y(1 .. n) (x strictly ascending)
// interpolated at v, extrapolated up to overhang times the end interval
// beyond either end. A table of fewer than 2 points, an unsorted table or
// a v beyond the overhang sets the error text and leaves result; a
// negative overhang is a program error. Does nothing when entered with an
// error pending. Starts its search where the last call ended.
void linintpolarray(const double* x, const double* y, int n, double v,
                    double& result, double overhang, Err& error);

// Trapezoid integral of y over x; 0 for n <= 1.
double rintegralxy(const double* x, const double* y, int n);

}  // namespace orv
