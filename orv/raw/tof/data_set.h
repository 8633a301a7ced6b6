// Time-of-flight reduction: the settings of the dialog and the reduction
// of one data set (vanadium, other file, sample) into one output file.
#pragma once

#include <array>

#include "raw/tof/energy_conversion.h"
#include "raw/tof/tof_protocol.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

inline constexpr int kRunListSize = 100;  // runs of one list at most

// A list of runs as typed and as numbers with the offset added.
struct RunList {
  Text<80> text;
  int n = 0;
  std::array<int, kRunListSize> runs{};
  RunList() = default;
  explicit RunList(const char* first) : text(first) {}
};

// The answers of the dialog, kept for the whole run of the program.
struct TofSettings {
  int cycle = 0;           // cycle code (DCS: the year)
  int offset = 0;          // run number offset
  RunList sample;          // reset at every data set
  int rest_as_before = 0;  // skip the settings dialog
  RunList background{"-"};
  RunList vanadium;
  RunList vanadium_background{"-"};
  int normalise = 1;       // to the monitor
  int cross_section = 0;   // sig(2th,w): no k_i/k_f
  int elastic_source = 0;  // 0 vanadium, 1 sample or other file
  int other_file = 0;      // elastic peaks from another run list
  RunList other;
  RunList other_background{"-"};
  int convert = 1;       // to energy
  int efficiency = 1;    // detector efficiency correction
  int debye_waller = 1;  // vanadium <u_x^2> from its temperature
  double msd = 0.0;      // vanadium <u_x^2> (A^2)
  int option = 4;        // frame overlap
  double gain = 1000.0;  // largest energy gain in frame (meV)
  double loss = -0.99;   // minus the largest loss (unit E0)
  int sum_equal = 0;     // merge spectra of equal angle
  Text<80> exclude_text{"1-3"};
  std::array<bool, kTofSpectra> excluded{};
  int delete_option = 3;
  Text<80> delete_text;
  std::array<bool, kTofSpectra> deleted{};
  Text<40> title;
  int energy_sign = -1;  // x is the neutron energy gain
  int data_sets = 0;     // data sets of the program's run
};

TofSettings& tof_settings();

// Reduces one data set with the settings: vanadium (kept for the next
// data set under rest-as-before), other file, sample; asks the output
// name, title and deletions and stores the output file.
void rrt_data_set(CTxt instrument, TofSettings& s, Err& error);

}  // namespace orv
