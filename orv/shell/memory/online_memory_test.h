// Test support for the on-line memory: an empty store for every test, the
// output captured, typed answers, and small files built through the layer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/text/error_text.h"
#include "support/scripted_console_test.h"

namespace orv {

// Deletes every file of the on-line memory without a report.
inline void empty_online_memory() {
  Err error;
  for (int j = memblockinq("nF"); j >= 1; --j)
    memblockput(j, 0, 0, nullptr, error);
}

// A test that starts and ends with an empty on-line memory, with the
// output captured and an empty terminal input (a test that types answers
// makes a ScriptedConsole of its own).
class OnlineMemoryTest : public testing::Test {
 protected:
  OnlineMemoryTest() { empty_online_memory(); }
  ~OnlineMemoryTest() override { empty_online_memory(); }

  std::string output() { return console_.output(); }

  ScriptedConsole console_;
};

// Appends a block of n cells 1.0, 2.0, ... to file j.
inline void append_counting_block(int j, int n, Err& error) {
  std::vector<double> values(n);
  for (int i = 0; i < n; ++i) values[i] = i + 1;
  memblockput(j, memblocknum(j) + 1, n, values.data(), error);
}

// The cells of block k of file j as doubles.
inline std::vector<double> block_values(int j, int k) {
  std::vector<double> values(std::max(memblocksiz(j, k), 0));
  int n = 0;
  Err error;
  memblockget(j, k, n, static_cast<int>(values.size()), values.data(), error);
  EXPECT_TRUE(error.ok()) << error.used();
  return values;
}

// The block lengths of file j.
inline std::vector<int> block_lengths(int j) {
  std::vector<int> lengths;
  for (int k = 1; k <= memblocknum(j); ++k)
    lengths.push_back(memblocksiz(j, k));
  return lengths;
}

// A new file from olfcreate, still open, with nK spectra of nZ z values
// and n channels: z value c of spectrum K is 10 K + c, x(i) = i, y(i) =
// 100 K + i, dy(i) = 0.5.
inline int file_with_spectra(int nK, int nZ, int n) {
  int j = 0, nKout = 0;
  Err error;
  olfcreate(j, nKout, "&noask", "&noask", error);
  std::vector<double> z(nZ), x(n), y(n), dy(n, 0.5);
  for (int K = 1; K <= nK; ++K) {
    for (int c = 0; c < nZ; ++c) z[c] = 10 * K + c + 1;
    for (int i = 0; i < n; ++i) {
      x[i] = i + 1;
      y[i] = 100 * K + i + 1;
    }
    olfputspe(j, K, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
  }
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

}  // namespace orv
