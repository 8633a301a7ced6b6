// Unit names and conversion: the table of energy and frequency units.
#include "directory/unit_conversion.h"

#include <iostream>

#include "support/crash.h"
#include "support/numerics/constants.h"
#include "support/questions/real_question.h"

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

const Unit* find(CTxt name, const Unit* units) {
  for (const Unit* u = units; u->name != nullptr; ++u)
    if (name == u->name) return u;
  return nullptr;
}

const Unit* find(CTxt name) { return find(name, table()); }

// The SI sizes of the time units, in seconds.
const Unit* time_units() {
  static const Unit units[] = {{"sec", 1.0},    {"msec", 1e-3}, {"usec", 1e-6},
                               {"nsec", 1e-9},  {"psec", 1e-12}, {nullptr, 0.0}};
  return units;
}

// The SI sizes of frequency and energy units, as angular frequencies.
const Unit* frequency_units() {
  static const double hbar = physconst.hbar;
  static const double twopi = mathconst.twopi;
  static const Unit units[] = {
      {"Hz", twopi},          {"kHz", twopi * 1e3},  {"MHz", twopi * 1e6},
      {"GHz", twopi * 1e9},   {"THz", twopi * 1e12}, {"sec-1", 1.0},
      {"msec-1", 1e3},        {"usec-1", 1e6},       {"nsec-1", 1e9},
      {"psec-1", 1e12},       {"eV", 1e15 / hbar},   {"meV", 1e12 / hbar},
      {"ueV", 1e9 / hbar},    {nullptr, 0.0},
  };
  return units;
}

// The answers of the unit questions, per dimension 0, 1, 2, for the run.
double asked_size[3] = {0.0, 0.0, 0.0};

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

double unitsi(CTxt label, CTxt unit, int dimension) {
  if (dimension < 0 || dimension > 2)
    absturz("UnitSI", "dimension idi unknown");
  const Unit* known = dimension == 1   ? find(unit, time_units())
                      : dimension == 2 ? find(unit, frequency_units())
                                       : nullptr;
  if (known != nullptr) return known->size;
  // Each piece follows the used part of what stands before it.
  Text<80> line;
  compose5(line, " unit of ", label, " is \"", unit, "\"");
  std::cout << line.used() << '\n';
  static const char* const prompts[] = {" How many basic units is that",
                                        " How many sec is that",
                                        " How many sec-1 is that"};
  asked_size[dimension] = raskd(prompts[dimension], asked_size[dimension]);
  return asked_size[dimension];
}

}  // namespace orv
