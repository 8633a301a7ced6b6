// Cosine Fourier transform of plumo2: the discrete cosine transform of type I of every scan ("_fc").
#pragma once

namespace NSpecial {

// "_fc": a new file per selected data file whose y values are the DCT-I
// of the input's (as FFTW's REDFT00 defines it) divided by sqrt(2n); x, dy
// and z stay. Empty scans are left out; a scan of one point ends the
// command with "not enough data points"; a file left without scans prints
// "no data point left" and is not stored.
void FourierCosine();

}  // namespace NSpecial
