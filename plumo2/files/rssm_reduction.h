// Reduction of RSSM raw files to count rates per detector: the commands "ry..", "rs", "rs2" and the withdrawn "rx..".
#pragma once

namespace NRSSM {

// One raw file into up to eight data files, one scan per detector. format
// 5 is the YAML raw file, 2 the withdrawn XML one; the bits of flag add
// files: 1 the open state, 2 the chopper histograms, 4 the halfspaces
// separately, 8 no file of the summed halfspaces.
void ReadScan(int format, int flag);
// The series <base>a0, <base>a1, ... into a reflection file (and, with
// bit 1 of flag, an open file), one group of scans per raw file.
void ReadSeries(int format, int flag);

}  // namespace NRSSM
