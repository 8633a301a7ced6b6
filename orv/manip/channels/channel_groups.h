// Channel manipulations: the input spectrum in the work arrays, and a run
// of neighbouring channels averaged into one.
#pragma once

#include "support/numerics/scaled_sums.h"
#include "support/text/error_text.h"

namespace orv {

// Reads x, y, dy of spectrum K of file j into column 1 of the work arrays
// and returns its channel count (0 when the error text is set).
int read_input(int j, int K, Err& error);

// Running sums of one group of channels; they hold the means of finite
// channels wherever those fit in a double.
struct ChannelGroup {
  int n = 0;
  ScaledSum x, y;     // sums of x and y
  QuadratureSum dy;   // sum of dy squared
  void add(double xi, double yi, double dyi) {
    ++n;
    x.add(xi);
    y.add(yi);
    dy.add(dyi);
  }
};

// Whether the error of group g is within limit times |y| of it: whether
// sqrt(sum dy^2) is below limit * |sum y| (or equal to it with or_equal).
// The plain sums are compared, squared when squared, where they and the
// square of limit * sum y are held; else the group's dy and |y| as means.
bool error_within(const ChannelGroup& g, double limit, bool squared,
                  bool or_equal);

// Appends the group as channel m (0-based) of x, y, dy: the means of x and
// y, dy = sqrt(sum dy^2) / n; m is advanced.
void store_group(const ChannelGroup& g, double* x, double* y, double* dy,
                 int& m);

// Averages x, y, dy of the n channels into groups that open at every
// channel whose start flag is set (channels before the first are
// dropped); the groups go to gx, gy, gdy, their number to ng.
void average_groups(const double* x, const double* y, const double* dy, int n,
                    const bool* starts, double* gx, double* gy, double* gdy,
                    int& ng);

}  // namespace orv
