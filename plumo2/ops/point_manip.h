// Point manipulations of plumo2: the points of every scan of the selected data files, rebuilt into new files.
//
// Each command asks its question, takes a snapshot of the selection,
// starts a new selection (mpgw, mpsym and mpo keep the current one under
// the "=" prefix, so that inputs and results are selected) and adds one
// result file per input; no input is changed. An error ends the command:
// results made before it stay in memory and selected.
#pragma once

#include <string>

namespace NManip {

// "mpd" (del_or_ret "d") and "mpr" ("r"): without, or with only, the
// points of a list.
void PtsSelect(std::string del_or_ret);
// "mpdb": only the blocks of a given number of points with the step of
// the first two points.
void PtsRetainEqui();
// "mpq": consecutive points of equal x averaged into one.
void PtsAvgeEq();
// "mpgw": y values of samples (one per scan) grouped by the key y0,
// weighted with y1; a value file and an error-bar file per input.
void PtsGroupWeighted();
// "mpa": groups of points, starting at the listed indices, averaged.
void PtsAvge();
// "mpsym": points mirrored at a position and averaged with their partners.
void PtsSymmetrize();
// "mpo": points sorted by the value of an expression.
void PtsSort();
// "mpb": scans broken into subscans at listed points; a new z coordinate
// holds the x of each subscan's first point.
void PtsBreak();

}  // namespace NManip
