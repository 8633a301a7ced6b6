// Model catalogue: one row of the catalogue, as the range files define it.
//
// A row holds the texts that cufutext gives for its number and the routine
// that computes its values. Each file of this folder defines the rows of
// one range of numbers; catalogue.cpp gathers them into one lookup.
#pragma once

#include <cmath>
#include <span>

#include "support/text/error_text.h"

namespace orv {

// y[i] = f(x[i]) for every point, in order.
template <class F>
void each_point(const double x[], double y[], int n, F f) {
  for (int i = 0; i < n; ++i) y[i] = f(x[i]);
}

// The nearest whole number, halves away from zero.
inline long nint(double v) { return std::lround(v); }

// y[0..n-1] from x[0..n-1] and the parameters p[0..nP-1] (p[0] is p1).
// A row reports bad parameters through the error text only.
using ModelValues = void (*)(const double p[], const double x[], double y[],
                             int n, Err& error);

struct ModelRow {
  int number;            // the model number ifu
  const char* label;     // short name, as the "cc" listing shows it;
                         // nullptr: a value case without texts
  const char* formula;   // the formula in the catalogue's notation
  const char* parnames;  // parameter names separated by ";"
  const char* units;     // unit-power items "a,b" separated by ";";
                         // nullptr leaves the caller's text
  int nP;                // number of parameters, 1 .. 20
  ModelValues values;    // nullptr: texts without a value case
};

// The rows of models 1 to 24 (polynomials, rational functions, power laws,
// exponentials), in ascending order.
std::span<const ModelRow> elementary_model_rows();
// Models 25 to 41: Arrhenius, Bose and Fermi factors, Gaussians, Voigt.
std::span<const ModelRow> gauss_voigt_model_rows();
// Models 44 to 57: dispersion, oscillations, magnetic copper structure
// factors and susceptibilities.
std::span<const ModelRow> magnetism_model_rows();
// Models 61 to 73: Lorentzians, the elastic line, dimer structure factors.
std::span<const ModelRow> lorentz_model_rows();
// Models 81 to 112: Kohlrausch functions, Vogel-Fulcher, time-of-flight
// background, Fabry-Perot and echo envelopes.
std::span<const ModelRow> kohlrausch_model_rows();
// Models 121 to 147: beta scaling, square-root laws, Debye and recoil.
std::span<const ModelRow> beta_debye_model_rows();
// Models 261 to 293: Percus-Yevick structure, tube profile, Voigt lines,
// forward scattering after bunches, Debye S(t), cone average.
std::span<const ModelRow> structure_voigt_model_rows();
// Models 500 to 514: two internal lines and Brownian oscillators, with
// rotation from 511 on.
std::span<const ModelRow> oscillator_model_rows();
// Models 550 to 599: widths and EISF in Q, Lorentzian steps; and 251 to
// 255, the values of 575 to 579 without texts (label nullptr).
std::span<const ModelRow> eisf_width_model_rows();

// The quasielastic rows among 151 to 197 (phonon and density-of-states
// shapes, relaxation functions, Lorentzian sums with the elastic line,
// jumps among three sites), in ascending order.
std::span<const ModelRow> quasielastic_model_rows();

// The rows of models 200 to 249 (Lorentzian parts, Havriliak-Negami and
// stretched-exponential relaxation), in ascending order.
std::span<const ModelRow> relaxation_model_rows();

}  // namespace orv
