// z manipulations of plumo2: rotating, reversing, exchanging and deleting the z coordinates of data files.
#pragma once

namespace NManip {

// "mzx": copies of the selected data files with their z coordinates
// rotated, reversed or two of them exchanged (entries and values).
void ZExchange();
// "mz-": copies of the selected data files without the z coordinates
// answered as an index set.
void ZDelete();

}  // namespace NManip
