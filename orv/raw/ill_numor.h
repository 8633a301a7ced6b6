// Raw data import: one numor file of the ILL backscattering spectrometers
// IN10, IN13 and IN16, found through the setup and read block by block.
#pragma once

#include <array>

#include "support/text/fixed_text.h"

namespace orv {

inline constexpr int kNumorCounts = 1024;  // counts of one block at most

// The header blocks of a numor.
struct NumorHeader {
  std::array<int, 156> Int{};     // the integer block, Int(1) is Int[0]
  std::array<float, 128> par1{};  // the first parameter block
  std::array<float, 128> par2{};  // the second parameter block
  int I(int k) const { return Int[k - 1]; }
  float p1(int k) const { return par1[k - 1]; }
  float p2(int k) const { return par2[k - 1]; }
};

using NumorCounts = std::array<int, kNumorCounts>;

// The directory key of a cycle argument: -1 "dir-raw-n-lst", 0
// "dir-raw-n-new", 1 "dir-raw-n-dac", any other "dir-raw-n-old".
const char* numor_directory_key(int cycle);

// Reads numor (1 .. 99999) of the instrument ("IN10", "IN13", "IN16") and
// cycle: the header, then the spectrum blocks 1 .. block (0 reads none);
// counts holds the last block read, its entries beyond the block's own
// count 0. The file is the directory of the cycle's key with "&inst" and
// "&cycle" replaced and the numor in six digits appended. Every failure is
// printed on the terminal and gives false. found, when given, receives the
// number of counts that block held.
bool medir(CTxt instrument, int cycle, int numor, int block,
           NumorHeader& header, NumorCounts& counts, int* found = nullptr);

}  // namespace orv
