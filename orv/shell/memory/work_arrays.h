// Work arrays of the command handlers (iwrk): where a running command
// keeps the spectra it computes on.
//
// X, Y and DY each have five columns of kMaxChannels values (a pointer to
// element 1 of a column), followed by a whole-file area of kMaxChannels by
// kMaxSpectra values for handlers that hold a whole file. The columns have
// roles by convention: 1 the input spectrum, 2 the output grid or the
// results, 3 the second operand or the output scale. The memory is taken
// at the first use of each part, not at start-up. Everything belongs to
// the running command: nothing in it outlives the command that wrote it.
#pragma once

#include "shell/memory/spectra.h"

namespace orv {

constexpr int kWorkColumns = 5;

class WorkArrays {
 public:
  double* x(int column);  // column 1 .. 5
  double* y(int column);
  double* dy(int column);
  // The whole-file areas of X, Y and DY: kMaxChannels * kMaxSpectra values.
  double* file_x();
  double* file_y();
  double* file_dy();
  // The table of the z values of a reference file, a table of the
  // whole-file area kept apart from X, Y and DY so that it does not take
  // their size: column v (1 .. kMaxZ) holds z value v of spectra 1 .. 920,
  // z_table() + (v - 1) * kMaxSpectra being its element for spectrum 1.
  double* z_table();
};

// The one set of work arrays of the program.
WorkArrays& iwrk();

}  // namespace orv
