// On-line file layer: the spectra of an on-line file.
//
// Spectrum K (1 .. 920) of a file takes the blocks 4K+3 (its z values, as
// many as spectrum 1 has, at most 19), 4K+4 (x), 4K+5 (y) and 4K+6 (dy),
// each of the same n channels (1 .. 16384). A spectrum is added by writing
// its z values as the next block and then its channels. Writing needs a
// file open for modification and sets its modified bit.
//
// Readers take arrays with room for kMaxZ z values or kMaxChannels
// channels; like the writers they refuse a K out of 1 .. 920 (olfgetn
// counts no channels there). Input and output of the copies may be the same file and the
// same spectrum.
#pragma once

#include "support/text/error_text.h"

namespace orv {

constexpr int kMaxSpectra = 920;
constexpr int kMaxZ = 19;
constexpr int kMaxChannels = 16384;

// ---- Writing ----

void olfputz(int j, int K, int nZ, const double* z, Err& error);
void olfputxyd(int j, int K, int n, const double* x, const double* y,
               const double* dy, Err& error);
// As olfputxyd with every dy 0.
void olfputxy0(int j, int K, int n, const double* x, const double* y,
               Err& error);
void olfputspe(int j, int K, int nZ, const double* z, int n, const double* x,
               const double* y, const double* dy, Err& error);

// ---- Reading ----

void olfgetz(int j, int K, int& nZ, double* z, Err& error);
// Channels of spectrum K from the block lengths: 0 for a spectrum after the
// last or out of 1 .. 920, -1 for a file that does not exist.
void olfgetn(int j, int K, int& n, Err& error);
void olfgetxyd(int j, int K, int& n, double* x, double* y, double* dy,
               Err& error);
void olfgetxy(int j, int K, int& n, double* x, double* y, Err& error);
void olfgetx(int j, int K, int& n, double* x, Err& error);
void olfgety(int j, int K, int& n, double* y, Err& error);
void olfgetspe(int j, int K, int& nZ, double* z, int& n, double* x, double* y,
               double* dy, Err& error);
// z value number iz of spectrum K.
void olfget1z(int j, int K, int iz, double& z, Err& error);
// z value number iz of every spectrum (room for 920) and their number.
void olfget1zofk(int j, int iz, int& nK, double* z, Err& error);
// The channel count of every spectrum (room for 920) and their number.
void olfgetnofk(int j, int& nK, int* n, Err& error);

// ---- Copying and deleting ----

void olfcopz(int jIn, int jOut, int Kin, int Kout, Err& error);
void olfcopxyd(int jIn, int jOut, int Kin, int Kout, Err& error);
void olfcopspe(int jIn, int jOut, int Kin, int Kout, Err& error);
// Deletes spectrum K; later spectra move down by one number.
void olfdelspe(int j, int K, Err& error);
// Stores every spectrum of jIn in jOut without z value number iz and moves
// the later z coordinates of jOut down by one.
void olfdel1z(int jIn, int jOut, int iz, Err& error);

}  // namespace orv
