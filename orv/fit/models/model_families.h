// Model catalogue: the model families, whose members the catalogue reaches
// by offset (member = ifu - 300 or ifu - 400).
//
// The text routines follow the rules of cufutext: an undefined member gives
// the label "&undefined". The value routines return at once when the error
// text is not "&ff" and report an undefined member in it. Each family's
// comment below names its defined members and the file that holds them.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Nuclear forward scattering, members 0 to 99: the time spectrum behind a
// sample whose resonance is two lines, Gaussian-broadened (member 2),
// relaxing exponentially (7) or by a stretched exponential (17), on a grid
// of N = 2 nint(p2) channels (6 to 16384), summed over nint(p10) bunches
// (nfs_models.cpp).
void nfs_fut(int i, Txt label, Txt formula, Txt parnames, Txt units,
             int& nP);
void nfs_fit(int i, const double p[], int n, const double x[], double y[],
             Err& error);
// Appends to the line list pos, ampl (nl lines so far, room for nmax) a
// comb of lines every dw about centre: the centre line of amplitude amp,
// then pairs at centre -+ k dw of amplitude amp exp(-(k dw / width)^2),
// until one falls below amp cutoff or the list is full; norm gains the
// amplitudes added. A full list is left as it is.
void nfs_setgauss(double amp, double centre, double width, double dw,
                  double cutoff, int nmax, int& nl, double pos[],
                  double ampl[], double& norm);

// Schematic mode-coupling models, members 0 to 9; members 1 to 9 are
// defined (mct_models.cpp).
void mct_fut(int i, Txt label, Txt formula, Txt parnames, Txt units,
             int& nP);
void mct_fit(int i, const double p[], int n, const double x[], double y[],
             Err& error);

// Beta-scaling models, members 10 to 19; members 11 to 14 have texts, 11
// to 16 values (beta_scaling_models.cpp).
void mct_sft(int i, Txt label, Txt formula, Txt parnames, Txt units,
             int& nP);
void mct_skafu(int i, const double p[], int n, const double x[], double y[],
               Err& error);

}  // namespace orv
