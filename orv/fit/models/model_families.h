// Model catalogue: the model families, whose members the catalogue reaches
// by offset (member = ifu - 300 or ifu - 400).
//
// The text routines follow the rules of cufutext: an undefined member gives
// the label "&undefined". The value routines return at once when the error
// text is not "&ff" and report an undefined member in it. No member of the
// three families is defined yet: each routine gives its family's common
// texts and refuses every member.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Nuclear forward scattering, members 0 to 99.
void nfs_fut(int i, Txt label, Txt formula, Txt parnames, Txt units,
             int& nP);
void nfs_fit(int i, const double p[], int n, const double x[], double y[],
             Err& error);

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
