// Curve commands: the arithmetic of the minimiser's call limit, kept for
// the run, in 64 bits and held at the largest int, so that no product of
// a fit's calls with its points overflows.
#pragma once

namespace orv {

// calls function calls per degree of freedom times dof degrees of freedom.
int calls_for_fit(int calls, int dof);

// The call limit after a successful fit: 14 % or 20 calls less, whichever
// is less, never below calls_dof of that fit.
int limit_after_success(int limit, int calls_dof);

// The call limit raised by more calls (more > 0).
int limit_with_more(int limit, int more);

}  // namespace orv
