// Spectrum numerics: the momentum transfer of every channel of a spectrum.
#include "directory/neutron_kinematics.h"
#include "directory/spectrum_numerics.h"
#include "directory/unit_conversion.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

// Whether file k has the quantity name for spectrum j, and its unit.
bool has_quantity(int k, int j, CTxt name, Txt unit, Err& error) {
  Err probe;
  rzxolfg(k, j, 1, name, unit, probe);
  if (probe.ok()) return true;
  if (!(probe.sub(1, 4) == "&pnf")) error.set(probe);
  return false;
}

}  // namespace

void calcqq(int k, int j, double* q, int& n, Err& error) {
  Text<24> unit_q, unit_th2, unit_w;
  const bool has_q = has_quantity(k, j, "q", unit_q, error);
  if (!error.ok()) return;
  if (has_q && !(unit_q == "A-1"))
    return error.set("unknown unit for q: " + unit_q.used());
  const bool has_th2 = has_quantity(k, j, "2th", unit_th2, error);
  if (!error.ok()) return;
  if (has_th2 && lenu(unit_th2) > 0)
    return error.set("nonsensical unit for 2th: " + unit_th2.used());
  const bool has_w = has_quantity(k, j, "w", unit_w, error);
  if (!error.ok()) return;
  double w_factor = 1.0;
  if (has_w) unitconv(unit_w, "meV", w_factor, error);
  if (!error.ok()) return;
  if (has_q && has_th2) return error.set(" Both q and 2th are defined");
  if (!has_q && !has_th2) return error.set(" Neither q nor 2th are defined");
  olfgetn(k, j, n, error);
  for (int i = 1; i <= n && error.ok(); ++i) {
    const double E0 = rzxolfgg(k, j, i, "E0", "meV", error);
    if (!error.ok()) return;
    if (has_q) {
      q[i - 1] = rzxolfgg(k, j, i, "q", "A-1", error);
    } else {
      const double th2 = rzxolfgg(k, j, i, "2th", "", error);
      if (!error.ok()) return;
      if (has_w) {
        const double w = rzxolfg(k, j, i, "w", unit_w, error) * w_factor;
        q[i - 1] = yq_of_w(w, E0, th2);
      } else {
        q[i - 1] = yq_of_0(E0, th2);
      }
    }
    if (error.ok() && q[i - 1] < 0) error.set(" Q < 0");
  }
}

}  // namespace orv
