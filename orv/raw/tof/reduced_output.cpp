// Time-of-flight reduction: vanadium normalisation and the output file.
#include "raw/tof/reduced_output.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "raw/tof/tof_protocol.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

// Both routines below use this one buffer, made on the first call and kept to the program's end.
// What it holds lasts only until the next spectrum is read.
SpectrumBuffer& work() {
  static const std::unique_ptr<SpectrumBuffer> c =
      std::make_unique<SpectrumBuffer>();
  return *c;
}

}  // namespace

void rrt_norm(int k, int nspec, const double* vanadium_intensity,
              const char* vanadium_trouble, char* sample_trouble, Err& error) {
  SpectrumBuffer& w = work();
  for (int i = 1; i <= nspec; ++i) {
    int n = 0;
    olfgetxyd(k, i, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
    // The code is tested before the intensity, so a flagged vanadium spectrum may have any
    // intensity, 0 included.
    if (vanadium_trouble[i - 1] != ' ') {
      sample_trouble[i - 1] = 'n';
    } else if (vanadium_intensity[i - 1] > 0.0) {
      // Value and error share the divisor, which keeps the relative error: 50 +- 5 over 2 gives 25
      // +- 2.5.
      for (int c = 0; c < n; ++c) {
        w.y[c] /= vanadium_intensity[i - 1];
        w.dy[c] /= vanadium_intensity[i - 1];
      }
    } else {
      // Zero, negative and NaN intensities end here; the spectra before i are already stored
      // divided.
      error.set("RRT_Norm/ van-int=0 not recognized in _EPeak");
      return;
    }
    olfputxyd(k, i, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
  }
}

void rrt_sort(int k, int& nspec, const double* angle, bool convert,
              Err& error) {
  tof_protocol(" RRT_Sort/ begin");
  int out = 0, written = 0;
  olfheaddup(k, 0, out, nspec, written, error);
  if (!error.ok()) return;
  olfcnup(out, "x", convert ? "w" : "tof", convert ? "meV" : "msec/m", error);
  olfcnup(out, "y", convert ? "S(2th,w)" : "I(2th,tof)",
          convert ? "meV-1" : "cts", error);
  olfcnup(out, "z1", "2th", " ", error);
  if (!error.ok()) return;
  SpectrumBuffer& w = work();
  for (int i = 1; i <= nspec; ++i) {
    // The second comparison is true only for NaN. Negative angles pass.
    if (angle[i - 1] == 0.0 || angle[i - 1] != angle[i - 1]) continue;
    int n = 0;
    olfgetxyd(k, i, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
    // The three arrays turn together, so each channel keeps its x, y and dy; only the first n
    // elements are valid.
    std::reverse(w.x.begin(), w.x.begin() + n);
    std::reverse(w.y.begin(), w.y.begin() + n);
    std::reverse(w.dy.begin(), w.dy.begin() + n);
    // Numbering apart from i closes the gaps: angles 10, 0, 12 give output spectra 1 and 2.
    ++written;
    olfputspe(out, written, 1, &angle[i - 1], n, w.x.data(), w.y.data(),
              w.dy.data(), error);
    if (!error.ok()) return;
  }
  // Deleting the working file moves the output, made after it, down by one.
  memfiledel(k, error);
  if (!error.ok()) return;
  olfclos(out - 1, written, error);
  tof_protocol(" RRT_Sort/ end");
}

}  // namespace orv
