// Multiple-scattering simulation: the state that the driver `mscat` and its
// routines (set-up dialog, energy grid and sampling tables, geometry and
// flight paths, collisions, scoring, results) share.
//
// The neutron being traced, the log settings and two conversion constants
// live in four small records of one simulation context, which exists once
// for the whole run and keeps its contents between calls. The routines read
// and write the fields directly. Indices of the three-element fields run
// 1 to 3 (element 0 is unused). Units: meV, cm, microseconds.
#pragma once

#include <ostream>

#include "support/files/file_units.h"

namespace orv {

struct MsCurrent {
  double ErgN = 0;  // energy of the neutron being traced (meV)
  double TimN = 0;  // its time (us) from the nominal passage at the sample
  // 1 where the section is present: 1 sample, 2 container, 3 absorber.
  int MatPresent[4] = {0, 1, 0, 0};
};

struct MsNeutPos {
  double Pos[4] = {};  // position of the neutron (cm)
  double Dir[4] = {};  // unit vector of its flight direction
};

struct MsTrace {
  int LuTrace = 0;   // unit of the log "MScat.prt"
  int LevTrace = 0;  // level of neutron tracing, 0 (none) to 9
};

struct MsConvert {
  double kT = 0;     // Boltzmann constant times temperature (meV)
  double CvErg = 0;  // E (meV) = CvErg * (L/t)^2, L in cm, t in us
};

// The simulation context. The driver writes CvErg, kT, LuTrace and LevTrace
// at the start of every call; the target dialog writes MatPresent.
struct MsContext {
  MsCurrent current;
  MsNeutPos neutpos;
  MsTrace trace;
  MsConvert convert;
};

// The one context of the run.
inline MsContext& ms_context() {
  static MsContext context;
  return context;
}

// The stream of the log when it is open, else nullptr.
inline std::ostream* ms_log() {
  const int unit = ms_context().trace.LuTrace;
  return unit > 0 ? unit_stream(unit) : nullptr;
}

}  // namespace orv
