// Grouping of per-scan results by z: one point per input scan, one output scan per run of equal next-to-last z values.
#pragma once

#include <vector>

#include "core/online_objects.h"
#include "core/scan.h"

namespace NOperate {

// Throws "scan " + j + " lacks z values" for the first scan of f that has
// fewer z values than f has z coordinates.
void RequireZ(const COlo& f);
// The header of a file of per-scan results: d's header without scans; its
// last z coordinate, if it has one, becomes the x coordinate.
COld GroupHeader(const COld& d);
// The last z value of every scan of f (f has at least one z coordinate).
std::vector<double> LastZ(const COlo& f);
// The output scans of f, which has at least one z coordinate: scan j gives
// the point (x[j], y[j]); a new output scan begins where the next-to-last z
// value changes between neighbouring scans (a NaN differs from everything);
// each output scan carries the z values of its first input scan less the
// last. With one z coordinate all points form one scan; without scans the
// result is empty.
std::vector<CScan> GroupByZ(const COlo& f, const std::vector<double>& x,
                            const std::vector<double>& y);

}  // namespace NOperate
