// Time-of-flight reduction: normalisation to the vanadium and the output
// file of the reduced spectra.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Divides spectrum i of file k by the vanadium intensity of i; where the
// vanadium code of i is not blank, the spectrum stays and its sample code
// becomes "n".
void rrt_norm(int k, int nspec, const double* vanadium_intensity,
              const char* vanadium_trouble, char* sample_trouble, Err& error);

// Makes the output from the working file k: its header, the coordinates
// (energy or flight time by convert), each spectrum whose angle is not 0
// with its angle as z1 and its channels reversed; deletes k and stores
// the output, which takes k's number. nspec is set from the file.
void rrt_sort(int k, int& nspec, const double* angle, bool convert, Err& error);

}  // namespace orv
