// Eigensystems of plumo2: a data file read as a symmetric matrix, its eigenvalues and eigenvectors as new files.
#pragma once

namespace NOperate {

// "oevv": for each selected data file of n scans of n points, a file of
// the eigenvalues in decreasing order and a file of the eigenvectors, one
// scan each; always a new selection.
void Eigen();

}  // namespace NOperate
