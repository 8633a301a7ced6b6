// Raw data import: ILL backscattering numors turned into counts on one
// energy grid, several numors merged and normalised to the monitor.
#pragma once

#include <array>
#include <vector>

#include "support/text/fixed_text.h"

namespace orv {

inline constexpr int kBsChannels = 1024;  // channels of a numor at most
inline constexpr int kBsDetectors = 35;   // detector spectra at most

// One numor, or the merged numors (energies in meV).
struct NumorRecord {
  double x0 = 0.0;  // energy of channel 1
  double dx = 0.0;  // channel width
  int n = 0;        // channels
  int m = 0;        // detector spectra; 0: no numor was read
  std::vector<double> C = std::vector<double>(kBsChannels * kBsDetectors);
  std::vector<double> D = std::vector<double>(kBsChannels * kBsDetectors);
  std::array<double, kBsChannels> M{};  // monitor counts per channel
  std::array<double, 40> two_theta{};   // scattering angle (degrees)
  std::array<double, 40> shift{};       // analyser energy shift
  std::array<double, 30> coders{};      // coder readings
  double T = 0.0;   // sample temperature (K), 0 when unknown
  double E0 = 0.0;  // incident energy (meV)
  Text<40> title;   // the numbers of the numors read

  // Counts and errors of channel i of spectrum j; monitor of channel i.
  double& c(int i, int j) { return C[(j - 1) * kBsChannels + i - 1]; }
  double& d(int i, int j) { return D[(j - 1) * kBsChannels + i - 1]; }
  double& mon(int i) { return M[i - 1]; }
};

// Asks a numor and its cycle and reads it for the instrument ("IN10",
// "IN13", "IN16"): axis, trimmed monitor and counts, not normalised. A
// file failure rings the bell and asks again; m = 0 when the user answered
// RETURN or the numor's header does not fit.
void readill(NumorRecord& r, CTxt instrument);

// Reads a first numor, offers further numors, adds each onto the first
// numor's grid and normalises: C becomes counts per monitor, D its error.
// m = 0 when the user ended at the first numor question; n <= 0 with m > 0
// an empty result.
void getdata(NumorRecord& r, CTxt instrument);

}  // namespace orv
