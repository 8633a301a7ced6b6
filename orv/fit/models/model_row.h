// Model catalogue: one row of the catalogue, as the range files define it.
//
// A row holds the texts that cufutext gives for its number and the routine
// that computes its values. Each file of this folder defines the rows of
// one range of numbers; catalogue.cpp gathers them into one lookup.
#pragma once

#include <span>

#include "support/text/error_text.h"

namespace orv {

// y[0..n-1] from x[0..n-1] and the parameters p[0..nP-1] (p[0] is p1).
// A row reports bad parameters through the error text only.
using ModelValues = void (*)(const double p[], const double x[], double y[],
                             int n, Err& error);

struct ModelRow {
  int number;            // the model number ifu
  const char* label;     // short name, as the "cc" listing shows it
  const char* formula;   // the formula in the catalogue's notation
  const char* parnames;  // parameter names separated by ";"
  const char* units;     // unit-power items "a,b" separated by ";"
  int nP;                // number of parameters, 1 .. 20
  ModelValues values;    // nullptr: texts without a value case
};

// The rows of models 1 to 24 (polynomials, rational functions, power laws,
// exponentials), in ascending order.
std::span<const ModelRow> elementary_model_rows();

// The rows of models 200 to 249 (Lorentzian parts, Havriliak-Negami and
// stretched-exponential relaxation), in ascending order.
std::span<const ModelRow> relaxation_model_rows();

}  // namespace orv
