// Spectrum and file correspondence: which spectrum of a second file goes
// with which spectrum of the first, and which file with which.
//
// Failures come back in the error text; a single blank is the user's
// escape. Correspondences are 1-based spectrum numbers.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// index[0 .. N1-1] becomes, for each value of f1, the number of its partner
// in f2 within the relative tolerance (negative: one-to-one). An unclear
// match is listed and settled in a menu, which may change tolerance.
void getindex(CTxt label, const double* f1, int N1, const double* f2, int N2,
              int* index, double& tolerance, Err& error);
// nk becomes the number of spectra of k1; map[0 .. nk-1] the spectrum of
// k2 paired with each by their first z values.
void getk2k(int k1, int k2, int& nk, int* map, Err& error);
// As getk2k, the pairing chosen in a menu (by z value, or one spectrum of
// k2 for all).
void askk2k(int k1, int k2, int& nk, int* map, Err& error);
// second[0 .. n-1] becomes the second-operand file of each of the n files:
// one file for all, or one per file.
void getj2j(CTxt head, const int* files, int n, int* second, Err& error);
// Reads spectrum j1 of k1 and j2 of k2, which must share their channel
// count, z values and x-scale (within tolerance times the mean step); a
// file number 0 leaves its y and dy at 0. Arrays of 16384 values, z of 19.
void taketwospectra(int k1, int k2, int j1, int j2, int& nz, double* z,
                    int& n, double* x, double* y1, double* y2, double* dy1,
                    double* dy2, double tolerance, Err& error);

}  // namespace orv
