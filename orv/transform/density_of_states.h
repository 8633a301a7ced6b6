// Constant q, the representations of the scattering law and densities of
// states: spectra at fixed angles interpolated onto constant momentum
// transfer, the conversions between S, S~, the densities of states g and
// G, the susceptibility and the thermal and kinematic factors, and the
// multiphonon corrections.
//
// Each takes the number of selected files, their numbers, the in-place
// flag where it honours it, and the error text. No selected file ends the
// command silently (the error text a single blank).
#pragma once

#include <vector>

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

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
void coqslices(int s, double R, std::vector<double>& d, std::vector<double>& g);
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

// "_muc": the density of states of a time-of-flight measurement at many
// angles: the spectra of an angular range summed with sin(theta), and the
// one- and multiphonon terms integrated over that range, iterated to
// correct the density of states.
void muphdos(int count, const int numbers[], Err& error);
// The convolution of that scheme on N = 2n points (all arrays 0-based,
// N long): mode 1 the self-convolution of p, out(i) = dx sum over b + c =
// i + N of p(b) p(c); any other mode p folded with a, out(i) = dx sum
// over b + c = n + i of p(b) a(c), with a mirrored below its first point
// (a(c) = a(1 - c) for c <= 0) and 0 beyond its last (indices 1-based).
void vipho(const std::vector<double>& a, std::vector<double>& out,
           const std::vector<double>& p, double dx, int n, int mode);

// What both multiphonon commands check of an input file k: its y must be
// an S(..), an x other than "w" is printed after x_line and accepted by
// yes to continue_prompt; the factor of the x unit to meV and "at-mass"
// (printed). False with the error text set, " " for no to the question.
bool phonon_input(int k, CTxt x_line, CTxt continue_prompt, double& to_meV,
                  double& mass, Err& error);

}  // namespace orv
