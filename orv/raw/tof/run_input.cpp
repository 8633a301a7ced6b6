// Time-of-flight reduction: run input and the dispatch to the readers.
#include "raw/tof/run_input.h"

#include <iostream>

#include "raw/raw_file.h"
#include "raw/tof/dcs_raw.h"
#include "raw/tof/fcs_raw.h"
#include "raw/tof/ill_tof_numor.h"
#include "raw/tof/mibemol_raw.h"
#include "raw/tof/neat_raw.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "support/ml/parameter_register.h"

namespace orv {

namespace {

// What the run input keeps between runs.
struct InputState {
  Text<80> dir;    // raw directory of the last run
  Text<80> title;  // title of the last run
  Text<80> note;   // the text behind the instrument in the first doc line
};
InputState input;

}  // namespace

const char* tof_directory_key(int cycle) {
  if (cycle == -1) return "dir-raw-n-dac";
  if (cycle == 0) return "dir-raw-n-new";
  return "dir-raw-n-old";
}

namespace {

// The reader of the instrument, and the checks of what it hands over.
void read_with_reader(CTxt instrument, int cycle, int run, int k, TofRun& r,
                      int& number, Err& error) {
  if (instrument.sub(1, 2) == "IN") {
    rrt_in_ill(instrument, input.dir, cycle, run, k, r, input.title, error);
  } else if (instrument == "TOF") {
    rrt_in_frm(instrument, input.dir, cycle, run, k, r, input.title, error);
  } else if (instrument == "MIB") {
    rrt_in_mib(input.dir, cycle, number, k, r, input.title, error);
  } else if (instrument == "FCS") {
    rrt_in_fcs(input.dir, run, k, r, input.title, error);
  } else if (instrument == "DCS") {
    rrt_in_dcs(input.dir, run, k, cycle, r, error);
  } else if (instrument == "NEAT") {
    rrt_in_neat(input.dir, run, k, r, input.title, error);
  } else {
    error.set("RRT_Input/ Unknown instrument");
  }
  if (!error.ok()) return;
  // A wavelength or channel width of 0 would make the energy axis and
  // the incident energy infinite.
  if (!(r.lambda > 0.0)) {
    error.set("RRT_Input/ wavelength <= 0");
  } else if (!(r.cw > 0.0)) {
    error.set("RRT_Input/ channel width <= 0");
  }
}

}  // namespace

void rrt_input(CTxt instrument, int cycle, int run, int& k, TofRun& r,
               Err& error) {
  int nK = 0;
  olfcreate(k, nK, "&noask", "&noask", error);
  if (!error.ok()) return;
  texemlp(tof_directory_key(cycle), input.dir);
  // A reader that gives no title (DCS) leaves none of an earlier run.
  input.title.blank();
  int number = run;  // MIBEMOL hands back the run of a partial run
  forget_raw_file();
  read_with_reader(instrument, cycle, run, k, r, number, error);
  if (!error.ok()) {
    const Text<80>& file = last_raw_file();
    std::cout << "run " << run << " not read"
              << (lenu(file) > 0 ? " from " + file.used() : std::string())
              << '\n';
    return;
  }
  r.E0 = double(81.805f) / (r.lambda * r.lambda);
  tof_protocol(free_format({"read numor", number, "- Monitor =", r.monitor}));
  olfcomadd(k, " ", CTxt(instrument).used() + ": " + input.note.str(), error);
  olfcomadd(k, " ", "\"" + input.title.used() + "\"", error);
  iolfp(k, "?det-bal-sym", 0, error);
  iolfp(k, "@sam-erg-gain", -1, error);
  iolfp(k, "plot-sy#", 0, error);
  rolfp(k, "E0", "meV", r.E0, error);
  rolfp(k, "T", "K", r.T, error);
}

}  // namespace orv
