// Fit settings: the minimiser settings that hold for every fit of the run.
//
// One record, set at program start to the values below and changed only
// by "cs" (curve_commands.h); it is saved with no file.
#pragma once

namespace orv {

struct FitSettings {
  double tolerance = 0.001;        // relative change of the parameters
  double max_variation = 1000.0;   // largest step relative to the start
  double eta_single = 0.0;         // line-search accuracy, one parameter
  double eta = 0.5;                // line-search accuracy otherwise
  int calls = 100;                 // function calls per degree of freedom
  int reduce = 1;                  // 1: free parameters start at 1
  int monitor_frequency = -1;      // iterations between monitor calls
  int monitor_kind = 1;            // 2 Jacobian table, 3, 4 residual lines
  int display_matrices = 0;        // 1: print the singular values
};

extern FitSettings fitset;

}  // namespace orv
