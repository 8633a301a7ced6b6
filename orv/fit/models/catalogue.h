// Model catalogue: the texts and the values of the numbered model functions.
//
// A model is known by its number ifu, which a curve file keeps as "fu#".
// Defined numbers lie between 1 and 599 and are sparse; 300 to 419 belong
// to model families (nuclear forward scattering 300-399, mode coupling
// 400-409 and 410-419), reached by offset. Both entry points keep no state
// that a caller must manage.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The highest number a model may have; 601 and above are past the end.
constexpr int kLastModelNumber = 600;

// The texts of model ifu: its label, its formula, the parameter names and
// the unit powers (items separated by ";") and the number of parameters.
// For a number that names no model only the label is set: "&undefined"
// below 601, "&lastentry" from 601 on; the other outputs keep what the
// caller had in them.
void cufutext(int ifu, Txt label, Txt formula, Txt parnames, Txt units,
              int& nP);

// y[0..n-1] = model ifu with the parameters p at x[0..n-1]. n <= 0 writes
// nothing. A number without a value case sets "CuFuVal/ ifc o.o.r." and
// leaves y untouched; a model that finds bad parameters sets its message.
// The caller enters with "&ff" in the error text.
void cufuval(int ifu, const double p[], const double x[], double y[], int n,
             Err& error);

// True when cufuval of ifu may run on several threads at once and give
// what one thread gives: its row keeps no state between calls beyond a
// thread's own search start, reads neither the on-line memory nor a file,
// and prints nothing. Not so for 200 to 249 (the parameter file, the
// numeric tables, printed series and transforms), 300 to 399 (the Fourier
// transforms' shared plans) and 400 to 419 (printed reports of the
// mode-coupling solutions), nor for numbers without a value case.
bool cufuval_on_any_thread(int ifu);

}  // namespace orv
