// Raw data import: the backscattering command, one S(q,w) file per set of
// merged numors.
#include "raw/backscattering_command.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

#include "raw/backscattering_numors.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/questions/real_question.h"

namespace orv {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Momentum transfer at the scattering angle (degrees) for the
// incident energy E0 (meV), elastic scattering.
double momentum_transfer(double E0, double two_theta) {
  return 2.0 * std::sqrt(0.4825556245 * E0) *
         std::sin(0.5 * two_theta * kPi / 180.0);
}

// Stores the record as a new file; the error text tells what failed.
void store(NumorRecord& r, CTxt instrument, bool micro, Err& error) {
  int j = 0, nK = 0;
  olfcreate(j, nK, "&nodef", r.title, error);
  if (!error.ok()) return;
  const char* energy = micro ? "ueV" : "meV";
  olfcnup(j, "x", "w", energy, error);
  olfcnup(j, "y", "S(q,w)", micro ? "ueV-1" : "meV-1", error);
  olfcnup(j, "z1", "q", "A-1", error);
  iolfp(j, "?det-bal-sym", 0, error);
  iolfp(j, "@sam-erg-gain", -1, error);
  rolfp(j, "E0", "meV", r.E0, error);
  rolfp(j, "T", "K", r.T, error);
  const Text<80> doc("raw data " + CTxt(instrument).used() + ": " +
                     r.title.str());
  olfcomadd(j, " ", doc, error);
  if (!error.ok()) return;
  const double scale = micro ? 1000.0 : 1.0;
  std::vector<double> x(r.n), y(r.n), dy(r.n);
  for (int k = 1; k <= r.m; ++k) {
    const double q = momentum_transfer(r.E0, r.two_theta[k - 1]);
    for (int i = 1; i <= r.n; ++i) {
      x[i - 1] = scale * (r.x0 + (i - 1) * r.dx);
      y[i - 1] = scale * r.c(i, k);
      dy[i - 1] = scale * r.d(i, k);
    }
    olfputspe(j, k, 1, &q, r.n, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return;
    ++nK;
  }
  olfclos(j, nK, error);
}

}  // namespace

void rrawbs(CTxt instrument, Err& error) {
  const bool micro = instrument == "IN10" || instrument == "IN16";
  if (!micro && !(instrument == "IN13")) {
    error.set("RawBS/ no BS instrument");
    return;
  }
  // The working record, kept for the whole run.
  static const std::unique_ptr<NumorRecord> record =
      std::make_unique<NumorRecord>();
  NumorRecord& r = *record;
  for (;;) {
    getdata(r, instrument);
    if (r.m <= 0) return;
    if (r.n <= 0) {
      error.set("RRawBS/ read empty spectra ???");
      return;
    }
    if (!(r.T > 0.0)) r.T = raskmu("Sample temperature [K] ?", 0.0, 8000.0);
    store(r, instrument, micro, error);
    if (!error.ok()) return;
    std::cout << '\n';
  }
}

}  // namespace orv
