// Constant q and the representations of the scattering law: spectra at
// fixed angles interpolated onto constant momentum transfer, and the
// conversions between S, S~, the densities of states g and G, the
// susceptibility and the thermal and kinematic factors.
//
// Each takes the number of selected files, their numbers, the in-place
// flag where it honours it, and the error text. No selected file ends the
// command silently (the error text a single blank).
#pragma once

#include <vector>

#include "support/text/error_text.h"

namespace orv {

// "_sg": every spectrum converted from the representation its y name
// states into the one chosen from the menu; option 1 turns flight times
// into energy transfers.
void dosconv(int count, const int numbers[], int in_place, Err& error);
// "_coq": S(2th,w) at fixed angles to S(q,w) on a q grid and an energy
// grid, by bilinear interpolation, optionally averaged over an arc in q.
void coq(int count, const int numbers[], Err& error);
// The s slices of an arc of radius R around each q: offsets d from -R to
// R and weights g on a half circle, summing to 1 (one slice: 0 and 1).
// "_mph": the one-phonon density of states of S(q,w) by removing the
// multiphonon terms iteratively, one output file per phonon order.
void dos(int count, const int numbers[], Err& error);
// The match of a new one-phonon estimate to the previous one over the
// compared channels: ratio the mean of new/old where old > 0, lambda =
// -lg(sum (new - old)^2 / sum new old); equal estimates give 99.9, a
// vanishing sum new old gives 0.
struct MatchResult {
  double ratio = 0;
  double lambda = 0;
};
MatchResult mphmatch(const std::vector<double>& g_new,
                     const std::vector<double>& g_old);
void coqslices(int s, double R, std::vector<double>& d, std::vector<double>& g);

}  // namespace orv
