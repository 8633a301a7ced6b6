// Unit names and conversion: the table of energy and frequency units.
#include "transform/unit_conversion.h"

#include "support/numerics/constants.h"

namespace orv {

namespace {

struct Unit {
  const char* name;
  double size;  // the angular frequency one unit stands for, in s^-1
};

// Every unit as an angular frequency, with the single-precision hbar
// (meV ps) and 2 pi of the constants records.
const Unit* table() {
  static const double hbar = physconst.hbar;
  static const double twopi = mathconst.twopi;
  static const Unit units[] = {
      {"neV", 1e6 / hbar},   {"ueV", 1e9 / hbar},     {"meV", 1e12 / hbar},
      {"eV", 1e15 / hbar},   {"MHz", twopi * 1e6},    {"GHz", twopi * 1e9},
      {"THz", twopi * 1e12}, {"msec/m", 1e12 / hbar}, {nullptr, 0.0},
  };
  return units;
}

const Unit* find(CTxt name) {
  for (const Unit* u = table(); u->name != nullptr; ++u)
    if (name == u->name) return u;
  return nullptr;
}

}  // namespace

void unitconv(CTxt unit_in, CTxt unit_out, double& factor, Err& error) {
  const Unit* in = find(unit_in);
  if (in == nullptr)
    return error.set("UnitConv/ input unit " + unit_in.used() + " not known");
  const Unit* out = find(unit_out);
  if (out == nullptr)
    return error.set("UnitConv/ output unit " + unit_out.used() + " not known");
  factor = in->size / out->size;
}

}  // namespace orv
