// On-line file layer: a matrix of y values stored as a new file, one
// column per spectrum, without any question.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// A new last file j named name with title: nK spectra of n channels, x
// common to all, spectrum K with the single z value z[K-1], y from column
// K of y (m rows each, column-major) and dy 0. More than 920 spectra or
// 16384 channels are refused before anything is made.
void savematrix(int& j, CTxt name, CTxt title, CTxt xname, CTxt xunit,
                CTxt zname, CTxt zunit, CTxt yname, CTxt yunit, int m, int n,
                int nK, const double* x, const double* z, const double* y,
                Err& error);

}  // namespace orv
