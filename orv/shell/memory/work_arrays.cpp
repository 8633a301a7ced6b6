// Work arrays of the command handlers.
#include "shell/memory/work_arrays.h"

#include <vector>

#include "support/crash.h"

namespace orv {

namespace {

// Hands out pointers into vectors that are allocated and zero-filled on first use and held in one
// function-local static. The public accessors choose X, Y or DY by index 0, 1 or 2 and go through
// column() or whole_file(). No vector is resized after that first allocation, so a pointer stays
// valid, and a later call sees the values last written, not zeros.
constexpr int kFileCells = kMaxChannels * kMaxSpectra;

struct Storage {
  std::vector<double> columns[3];  // X, Y, DY: five columns each
  std::vector<double> file[3];     // X, Y, DY: the whole-file areas
  std::vector<double> z_table;     // kMaxZ columns of kMaxSpectra values
};

Storage& storage() {
  static Storage s;
  return s;
}

double* column(int array, int c) {
  if (c < 1 || c > kWorkColumns) absturz("iwrk", "column o.o.r.");
  std::vector<double>& v = storage().columns[array];
  if (v.empty())
    v.assign(static_cast<size_t>(kWorkColumns) * kMaxChannels, 0.0);
  // Columns count from 1, so column 3 starts 2 * kMaxChannels values into the block.
  return v.data() + static_cast<size_t>(c - 1) * kMaxChannels;
}

double* whole_file(int array) {
  std::vector<double>& v = storage().file[array];
  if (v.empty()) v.assign(kFileCells, 0.0);
  return v.data();
}

}  // namespace

double* WorkArrays::x(int c) { return column(0, c); }
double* WorkArrays::y(int c) { return column(1, c); }
double* WorkArrays::dy(int c) { return column(2, c); }
double* WorkArrays::file_x() { return whole_file(0); }
double* WorkArrays::file_y() { return whole_file(1); }
double* WorkArrays::file_dy() { return whole_file(2); }

double* WorkArrays::z_table() {
  std::vector<double>& v = storage().z_table;
  if (v.empty()) v.assign(static_cast<size_t>(kMaxZ) * kMaxSpectra, 0.0);
  return v.data();
}

WorkArrays& iwrk() {
  static WorkArrays arrays;
  return arrays;
}

}  // namespace orv
