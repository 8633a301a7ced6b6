// z-coordinate helpers: what operations that combine files or reduce
// spectra to numbers need of the z coordinates.
//
// All but ilabofcnu do nothing when entered with an error text other than
// "&ff" and report through it.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// -1 for "x", 0 for "y", 1 to 9 for "z1" to "z9" ("z" alone: 1 with a
// warning); below -1 for a label it cannot take, after a printed message.
int ilabofcnu(CTxt label);

// Matches the z coordinates of file j1 by name with those of file j2:
// map(i) is the number of the z coordinate of j2 named as z coordinate i
// of j1, 0 when the x coordinate of j2 has that name, -1 when nothing has.
// izx is the last i mapped to x; nZ2 the number of z coordinates of j2. A
// match with another unit is an error.
void setzxofz(int j1, int j2, int* map, int& izx, int& nZ2, Err& error);

// The one spectrum k of a reference file of nK2 spectra whose z values
// equal the values z(1 .. nZ1) wherever the map points to a z coordinate.
// The caller fills the reference z table first: zreftable(), column v
// (from 0) holding z value v + 1 of spectra 1 .. 920.
void getkofkbyzx(int nK2, const double* z, int nZ1, const int* map, int& k,
                 Err& error);

// The reference z table of getkofkbyzx in the whole-file area of the work
// arrays: kMaxZ columns of kMaxSpectra values.
double* zreftable();

// Turns every z coordinate of file j that has one value in all spectra
// into a real parameter of that name, unit and value.
void tensorcheckz(int j, Err& error);

// Stores n values and errors, value i coming from spectrum spectra(i) of
// the input file jin (spectra null: from spectrum i), as the spectra of
// the open output file jout over the z values of those spectra; nK is the
// number of spectra written. Asks which z to keep when the values do not
// form one spectrum per value of z2 .. zn.
void tensorsaveint(int jin, int jout, int n, int& nK, const double* values,
                   const double* errors, const int* spectra, Err& error);

// Asks for a z coordinate of file j by number (iz, the default, in and
// out): none asked with one z coordinate, " no z defined" without one when
// required (else 0). label becomes "z" and the number, or "z-".
void asknoz(CTxt prompt, int j, int& iz, Txt label, int required, Err& error);

}  // namespace orv
