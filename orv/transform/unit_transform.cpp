// "tu": a new unit of x for every spectrum, y rescaled with a power of the
// x factor.
#include <cmath>
#include <iostream>

#include "directory/unit_conversion.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "support/questions/integer_question.h"
#include "support/questions/text_question.h"
#include "transform/axis_transforms.h"
#include "transform/spectrum_rewrite.h"

namespace orv {

namespace {

// The answers of the last use, for the whole run.
struct Memory {
  int dimension = 0;       // dimension of x of the previous file
  Text<20> new_unit;       // the new unit of x answered last
  int unit_dimension = 0;  // the dimension that unit was given for
};
Memory mem;

// The dimension a coordinate name implies: 1 time, 2 frequency/energy,
// 0 for a name that says nothing.
int implied_dimension(CTxt name) {
  if (name(1) == 't') return 1;
  if (name(1) == 'w' || name(1) == 'f') return 2;
  return 0;
}

// The dimension of x and the size of its unit; false when the menu was
// left with -1.
bool input_unit(CTxt name, CTxt unit, int& dimension, double& size) {
  Text<20> x_name(name);
  for (;;) {
    dimension = implied_dimension(x_name);
    if (dimension == 0) {
      if (lenu(x_name) > 0)
        std::cout << " input x coordinate is " << x_name.used() << '\n';
      std::cout << " Dimension is\n"
                   "    (1) time            (2) frequency/energy\n"
                   "    (0) anything else\n";
      dimension = iaskdmu(" Option", mem.dimension, -1, 2);
      if (dimension == -1) return false;
    }
    size = unitsi("input x coordinate", unit, dimension);
    if (size > 0) return true;
    x_name.blank();
  }
}

// A factor that is a finite double other than 0.
bool factor_holds(double f) { return std::isfinite(f) && f != 0.0; }

void rescale_file(int jin, int in_place, Err& error) {
  int jout = 0, nK = 0, nKout = 0;
  olfheaddup(jin, in_place, jout, nK, nKout, error);
  Text<20> x_name, x_unit, y_name, y_unit;
  olfcnug(jin, "x", x_name, x_unit, error);
  olfcnug(jin, "y", y_name, y_unit, error);
  if (!error.ok()) return;

  int dimension = 0;
  double in_size = 0;
  if (!input_unit(x_name, x_unit, dimension, in_size)) return error.set(" ");
  std::cout << " input y coordinate is " << y_name.used() << '\n';
  const int power = iaskd(" Scales with which power of x", -1);
  if (dimension != mem.unit_dimension) mem.new_unit.blank();
  Text<20> answer;
  fragecd(" New unit of x", answer, mem.new_unit);
  const double out_size = unitsi("output x coordinate", answer, dimension);
  if (out_size <= 0) return error.set(" ");  // a unit refused is no default
  const double x_factor = in_size / out_size;
  const double y_factor = std::pow(x_factor, power);
  // Units so far apart that a factor overflows or vanishes would store
  // every channel as a wreck.
  if (!factor_holds(x_factor) || !factor_holds(y_factor))
    return error.set(" unit factor beyond the doubles");
  mem.new_unit = answer;
  mem.unit_dimension = dimension;
  // The old unit of x inside the unit of y becomes the new one; a blank
  // old unit has nothing to replace.
  Text<20> y_default(y_unit);
  if (lenu(x_unit) > 0) replacet(y_default, x_unit, mem.new_unit);
  Text<20> new_y_unit;
  fragecd(" New unit of y", new_y_unit, y_default);
  olfcnup(jout, "x", x_name, mem.new_unit, error);
  olfcnup(jout, "y", y_name, new_y_unit, error);

  rewrite_spectra(
      jin, jout, nK,
      [&](int n, double* x, double* y, double* dy, Err&) {
        for (int i = 0; i < n; ++i) {
          x[i] *= x_factor;
          y[i] *= y_factor;
          dy[i] *= y_factor;
        }
      },
      error);
  if (!error.ok()) return;
  olfclos(jout, nK, error);
  mem.dimension = dimension;
}

}  // namespace

void traunits(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count && error.ok(); ++f)
    rescale_file(numbers[f], in_place, error);
}

}  // namespace orv
