// Raw data import: the HFBS raw file of one run: its name, its layout read
// part by part, and the instrument constants the file does not carry.
#pragma once

#include <vector>

#include "raw/raw_file.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

inline constexpr int kHfbsChannels = 4096;
inline constexpr int kHfbsDetectors = 16;
inline constexpr int kHfbsCycles = 500;  // cycles of a run at most

// The offset left-aligned in six characters, the run text ("mm_nn") and
// ".hfbs": 200308 and 15_03 give 20030815_03.hfbs.
Text<40> hfbs_file_name(int offset, CTxt run);

// Scattering angle (degrees) of detector j = 1 .. 16.
double hfbs_angle(int j);
// Energy (ueV) of channel i = 1 .. 4096: -200 .. +200 in equal steps.
double hfbs_energy(int i);
// Final energy (meV).
double hfbs_final_energy();
// Background of detector j in counts per unit of detector weight.
double hfbs_background(int j);

// What a run holds besides the detector counts.
struct HfbsRun {
  Text<30> sample;                   // the sample name
  int cycles = 0;                    // N
  std::vector<double> temperature;   // of each cycle (K)
  std::vector<double> M = std::vector<double>(kHfbsChannels);  // monitor
  std::vector<double> U = std::vector<double>(kHfbsChannels);  // detector weight
  std::vector<double> W = std::vector<double>(kHfbsChannels);  // monitor weight
};

// Lines 1 to 14 + 4N: the sample name, N and the four per-cycle tables;
// more than 500 cycles are refused ("Filehfbs/ more than 500 cycles").
bool read_hfbs_header(RawFile& file, HfbsRun& run, Err& error);
// The monitor column.
bool read_hfbs_monitor(RawFile& file, HfbsRun& run, Err& error);
// The next detector block: the channel numbers and the counts.
bool read_hfbs_detector(RawFile& file, std::vector<double>& channel,
                        std::vector<double>& counts, Err& error);
// The energy column (read, not used), the detector and the monitor
// weights.
bool read_hfbs_weights(RawFile& file, HfbsRun& run, Err& error);

}  // namespace orv
