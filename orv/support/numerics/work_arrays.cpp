// Work arrays: columns taken as they are used.
#include "support/numerics/work_arrays.h"

#include <algorithm>

#include "support/crash.h"

namespace orv {

WorkArrays iwrk;

double* WorkArrays::column(std::array<Column, kColumns>& columns, int c) {
  if (c < 1 || c > kColumns) absturz("iWrk", "column o.o.r.");
  Column& col = columns[c - 1];
  // An empty column has not been taken yet. Zeros are written only then; later calls return the
  // same storage with its contents.
  if (col.empty()) col.assign(kChannels, 0.0);
  return col.data();
}

double* WorkArrays::file_area(long n) {
  const long limit = static_cast<long>(kChannels) * kFileSpectra;
  if (n < 0 || n > limit) absturz("iWrk", "file area o.o.r.");
  // Growing may move the storage, which invalidates pointers from earlier calls.
  if (static_cast<long>(file_.size()) < n) file_.resize(n, 0.0);
  return file_.data();
}

}  // namespace orv
