// Test support for the channel manipulations: running a handler on typed
// answers and building spectra on a range of x.
#pragma once

#include <string>
#include <vector>

#include "manip/operation_files_test.h"
#include "shell/memory/online_memory_test.h"

namespace orv {

struct Outcome {
  std::string error, printed;
};

using Handler = void (*)(int, const int*, int, Err&);

inline Outcome run_on(Handler h, const std::vector<int>& files,
                      const std::string& typed, int in_place = 0) {
  ScriptedConsole console(typed);
  Err error;
  h(static_cast<int>(files.size()), files.data(), in_place, error);
  return {error.used(), console.output()};
}

inline Outcome run(Handler h, int j, const std::string& typed,
                   int in_place = 0) {
  return run_on(h, {j}, typed, in_place);
}

// x = first, first + 1, ..., last with y and dy given per channel (the
// last value repeated when the list is short), z1 = z.
inline Spectrum ramp(double first, double last, Values y, Values dy,
                     double z) {
  Spectrum s;
  for (double x = first; x <= last; ++x) {
    const size_t i = s.x.size();
    s.x.push_back(x);
    s.y.push_back(y[std::min(i, y.size() - 1)]);
    s.dy.push_back(dy[std::min(i, dy.size() - 1)]);
  }
  s.z = {z};
  return s;
}

inline int spectra(int j) {
  Err error;
  return iolfg(j, "#spectra", error);
}

inline bool printed(const Outcome& o, const std::string& text) {
  return o.printed.find(text) != std::string::npos;
}

}  // namespace orv
