// Time-of-flight reduction: the elastic peak of every spectrum of a run.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Finds position (channel, fractional after refinement) and intensity of
// the elastic peak of spectra 1 .. nspec of file k: a first pass takes
// the highest channel, a second pass rejects peaks that differ from the
// means (codes "v", "g", "e") and refines the others by a centroid over
// the half-height width, until no more are rejected. Only spectra with a
// blank trouble code are examined; "0" marks a spectrum without counts,
// "-" one whose centroid window does not sum above 0. The intensities
// returned are window integrals (0 for a spectrum rejected). The
// tolerances come from the setup: "tof-epeak-xtol-i" (channels),
// "tof-epeak-ytol-i" (a factor), "tof-epeak-xtol-f" and
// "tof-epeak-ytol-f"; each must be at least 1.
void rrt_epeak(int k, int nspec, const double* angle, double* position,
               double* intensity, char* trouble, Err& error);

}  // namespace orv
