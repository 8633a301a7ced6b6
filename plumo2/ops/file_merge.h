// File merges of plumo2: the selected data files joined into one, scan by scan or point by point.
#pragma once

#include <string>

namespace NManip {

// "mfj" and "mfj+" (opts "+": the input's position in the selection
// becomes one more z coordinate): one file holding the scans of all
// selected data files, with the parameters that vary among them as z
// coordinates.
void FilMerge(std::string const& opts);
// "mfjp": one file whose scan j holds the points of scan j of every
// selected data file.
void FilMergePointwise();

}  // namespace NManip
