// Light-scattering reduction: scattered intensity on a frequency axis
// turned into the imaginary part of the susceptibility, one segment per
// sign of the frequency shift, told apart by the z coordinate "iSEG".
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Fabry-Perot scans run from positive to negative frequencies, Raman
// scans the other way; Raman drops an empty segment.
enum class ScanKind { fabry_perot, raman };

// Replaces each of the n spectra of the open file j by its segment of
// positive frequencies ("iSEG" -1) and its segment of negative frequencies
// mirrored to positive ones ("iSEG" +1), both from small to large
// frequencies, each multiplied by the detailed-balance factor
// exp(h nu / kT) - 1 at the temperature "T" of the spectrum. nK becomes the
// number of spectra of the file. The file stays open.
void susceptibility(int j, int n, ScanKind kind, int& nK, Err& error);

}  // namespace orv
