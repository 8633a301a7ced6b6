// Curve commands: parameter values from an integral file (the "i" and "f"
// answers of the parameter editors).
#include "fit/integral_source.h"

#include "directory/spectrum_correspondence.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/error_report.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/text/error_text.h"
#include "support/text/integer_fields.h"

namespace orv {

// Chains dependent steps through one shared error: choose file and spectrum, load its x and y,
// check the order of x, load the z values of C, match them to x, then copy out y. Once a step
// fails the later ones are skipped, so the single test near the end reports the first failure and
// leaves values untouched.
IntegralOutcome values_from_integral_file(int C, int& file, int& spectrum,
                                          std::vector<double>& values) {
  file = iaskd(" Values from integral file", file);
  const int I = file;
  Err error;
  const int nI = iolfg(I, "#spectra", error);
  int jI = 1;
  if (error.ok() && nI >= 2) {
    // The default wraps: with nI = 3, a remembered 2 offers 3, and 3 offers 1.
    jI = iaskdmu(" Take which of the " + cl3(nI).used() +
                     " spectra in the 2nd file",
                 spectrum % nI + 1, 0, nI);
    // Leaves spectrum as it was, though file already holds the new answer.
    if (jI == 0) return IntegralOutcome::quit;
    spectrum = jI;
  }
  std::vector<double> x(kMaxChannels), y(kMaxChannels), z(kMaxSpectra);
  std::vector<int> index(kMaxSpectra);
  int n = 0, nK = 0;
  if (error.ok()) olfgetxy(I, jI, n, x.data(), y.data(), error);
  if (error.ok()) {
    // Either direction passes, 2 or -2.
    const int order = irsorted(x.data(), n);
    if (order != 2 && order != -2)
      error.set(" 2nd file contains double entries");
  }
  if (error.ok()) olfget1zofk(C, 1, nK, z.data(), error);
  double tolerance = 1e-8;
  if (error.ok())
    getindex(" searching z", z.data(), nK, x.data(), n, index.data(),
             tolerance, error);
  if (!error.ok()) {
    fehlergong(error, 1);
    return IntegralOutcome::failed;
  }
  values.assign(nK, 0.0);
  // index counts from 1: an entry of 3 for K = 1 puts y[2] into values[0].
  for (int K = 1; K <= nK; ++K) values[K - 1] = y[index[K - 1] - 1];
  return IntegralOutcome::values;
}

}  // namespace orv
