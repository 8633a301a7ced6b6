// Fuzz target of the resolution file of "_mss": the table of energy
// deviations and densities that the instrument dialog reads when the
// incident energies come from a file (backscattering). The input is the
// file; a table that is read is then drawn from.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "orv_console.h"
#include "scratch_folder.h"
#include "support/numerics/random_numbers.h"
#include "transform/ms_instrument.h"
#include "transform/multiple_scattering.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  orv::ms_context().convert.CvErg = 522.710022;
  orv::g05cbf(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::empty_scratch_folder();
  std::ofstream("res.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  int iTof = 0;
  double distance = 300, width = 0;
  orv::Err error;
  try {
    fuzzing::TypedLines typed("1\n300\nres.dat\n");
    orv::getinst(iTof, distance, 3.27, width, error);
  } catch (const fuzzing::InputEnded&) {
    return 0;
  }
  if (!error.ok()) return 0;
  // Every energy of the table is accepted by these bounds, so no draw
  // repeats for ever.
  const double inf = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 16; ++i) {
    double t = 0, E = 0;
    orv::impacttof(iTof, 3.27, t, E, width, -inf, inf);
  }
  return 0;
}
