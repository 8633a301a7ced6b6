// Time-of-flight reduction: the run dialog of IN3, which reads nothing.
#pragma once

namespace orv {

// Prints what it would do and asks the run numbers, from its second call
// on whether the rest is as before, and the monitor normalisation; the
// answers become the next defaults. No command offers it yet.
void rrt_in_in3();

}  // namespace orv
