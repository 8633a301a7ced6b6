// Work arrays: the scratch columns in which a command handler holds the
// spectra it computes with, one object with one owner.
//
// X, Y and DY each have five columns of 16384 values; the whole-file area
// behind them holds tables of one command (up to 16384 by 920 values).
// Columns are taken from memory when first used and kept for the run; the
// running handler owns their contents, and a handler keeps its own data
// out of the columns that the routines it calls are documented to use
// (column 1 the input spectrum, 2 the output grid, 3 the second operand).
#pragma once

#include <array>
#include <vector>

namespace orv {

class WorkArrays {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kChannels = 16384;
  static constexpr int kFileSpectra = 920;

  // Column c (1 .. 5) of X, Y or DY: kChannels values from element 0.
  double* x(int c) { return column(x_, c); }
  double* y(int c) { return column(y_, c); }
  double* dy(int c) { return column(dy_, c); }
  // The whole-file area: room for n values (at most kChannels *
  // kFileSpectra), grown on demand.
  double* file_area(long n);

 private:
  using Column = std::vector<double>;
  double* column(std::array<Column, kColumns>& columns, int c);

  std::array<Column, kColumns> x_, y_, dy_;
  std::vector<double> file_;
};

extern WorkArrays iwrk;

}  // namespace orv
