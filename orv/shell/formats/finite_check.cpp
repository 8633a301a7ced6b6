// Disk formats: every number of an on-line file checked before a save.
#include "shell/formats/finite_check.h"

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

// A position whose label is set but whose value is bad ends up here under its label, a bad channel
// under its column, so both kinds of refusal share one wording.
std::string refusal(int j, const std::string& what) {
  return "cannot save file " + std::to_string(j) + ": " + what +
         " is not finite";
}

// The real parameters, read by position to the first free one.
bool finite_parameters(int j, Err& error) {
  // The loop has no upper bound: it ends at the label "&eop", at an error of rolfg or at the first
  // value refused.
  for (int i = 1;; ++i) {
    Text<kLabelChars> label("&pbn " + std::to_string(i));
    Text<kUnitChars> unit;
    const double value = rolfg(j, label, unit, error);
    if (!error.ok() || label == "&eop") return error.ok();
    // A position labelled "&empty" is passed over whatever its value, so what it holds cannot
    // block a save.
    if (label == "&empty" || std::isfinite(value)) continue;
    error.set(refusal(j, "parameter " + label.used()));
    return false;
  }
}

// The index of the first value of v[0 .. n) that is not finite, or -1.
int first_not_finite(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return i;
  return -1;
}

bool finite_spectra(int j, Err& error) {
  const int nK = iolfg(j, "#spectra", error);
  double z[kMaxZ];
  std::vector<double> x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    int nZ = 0, n = 0;
    olfgetspe(j, K, nZ, z, n, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return false;
    const std::string in = " of spectrum " + std::to_string(K);
    if (const int c = first_not_finite(z, nZ); c >= 0) {
      error.set(refusal(j, zlabel(c + 1).used() + in));
      return false;
    }
    const char* names[] = {"x", "y", "dy"};
    const std::vector<double>* columns[] = {&x, &y, &dy};
    int first = n;
    const char* name = nullptr;
    for (int a = 0; a < 3; ++a) {
      // Each column is searched only below the earliest bad channel found so far, so the lowest
      // channel wins and a tie goes to x, then y. With y bad at index 4 and dy at index 2, first
      // goes from n to 4 to 2, and the text names dy of channel 3.
      const int i = first_not_finite(columns[a]->data(), first);
      if (i >= 0) {
        first = i;
        name = names[a];
      }
    }
    if (name) {
      error.set(refusal(j, std::string(name) + " of channel " +
                               std::to_string(first + 1) + " in spectrum " +
                               std::to_string(K)));
      return false;
    }
  }
  return error.ok();
}

}  // namespace

bool all_finite(int j, Err& error) {
  return finite_parameters(j, error) && finite_spectra(j, error);
}

}  // namespace orv
