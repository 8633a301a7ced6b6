// Model catalogue: the making of the numeric KWW tables.
//
// Four tables of the stretched-exponential transforms Ks, Kc of
// exp(-t^beta), one spectrum per beta (z1 "beta", 0.2 to 2 in steps of
// 0.05), x the scaled frequency u:
//   kww_real   u Ks(u)   at -u too (even)
//   kww_imag   u Kc(u)   at -u too (odd)
//   kww_sqw    Kc(u)     at -u too (even)
//   kww_im_re  u Kc(u) as a function of r = u Ks(u), for u >= 0 while r
//              rises
// The nodes are u = 0 and 1e-8 to 1e8, refined until linear interpolation
// is within 1e-4 of a spectrum's largest value.
#pragma once

#include <string>
#include <vector>

#include "support/text/error_text.h"

namespace orv {

// One curve of a table: ascending x with its values.
struct KwwCurve {
  std::vector<double> x;
  std::vector<double> y;
};

// The four curves of one beta, in the order real, imag, sqw, im_re.
struct KwwCurves {
  KwwCurve real, imag, sqw, im_re;
};
KwwCurves kww_curves(double beta);

// The betas of the tables, ascending.
std::vector<double> kww_table_betas();

// Writes "kww_real.i96", "kww_imag.i96", "kww_sqw.i96" and "kww_im_re.i96"
// into directory dir (ASCII-96), each through an on-line file that is
// deleted again. A file that cannot be written gives "Cannot write
// numeric table".
void write_kww_tables(const std::string& dir, Err& error);

}  // namespace orv
