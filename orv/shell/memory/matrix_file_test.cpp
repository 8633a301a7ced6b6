/*
 * Writes a small matrix to the on-line memory and reads it back, then tries one count above each
 * limit. The fixture empties the store around each test, so the first file made has number 1.
 * Values are chosen so that a wrong column or row would show in the number read.
 */
#include "shell/memory/matrix_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

class MatrixFile : public OnlineMemoryTest {};

TEST_F(MatrixFile, ColumnsBecomeSpectra) {
  // Columns are 120 rows apart but only 100 are stored, so mixing up m and n would shift spectra 2
  // and 3.
  std::vector<double> x(100), y(3 * 120), z{1, 2, 3};
  for (int i = 0; i < 100; ++i) x[i] = i;
  for (int K = 0; K < 3; ++K)
    for (int i = 0; i < 100; ++i) y[K * 120 + i] = 10 * K + i;
  int j = 0;
  Err error;
  savematrix(j, "m", "matrix", "E", "meV", "T", "K", "S", "cts", 120, 100, 3,
             x.data(), z.data(), y.data(), error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(output(), "  stored 3 spectra as file 1\n");
  EXPECT_EQ(iolfg(j, "#spectra", error), 3);
  std::vector<double> xr(kMaxChannels), yr(kMaxChannels), dy(kMaxChannels);
  int n = 0;
  olfgetxyd(j, 3, n, xr.data(), yr.data(), dy.data(), error);
  EXPECT_EQ(n, 100);
  EXPECT_EQ(yr[99], 20 + 99);
  EXPECT_EQ(dy[0], 0);
  double z3 = 0;
  olfget1z(j, 3, 1, z3, error);
  EXPECT_EQ(z3, 3);
}

TEST_F(MatrixFile, LimitsRefusedFirst) {
  int j = 0;
  Err error;
  // Null arrays will do here because the limit check returns before reading them.
  savematrix(j, "m", "t", "x", "", "z", "", "y", "", 1, 1, 921, nullptr,
             nullptr, nullptr, error);
  EXPECT_EQ(error.used(), "SaveMatrix/ cannot store 921spectra; maximum is 920");
  Err e2;
  savematrix(j, "m", "t", "x", "", "z", "", "y", "", 1, 16385, 1, nullptr,
             nullptr, nullptr, e2);
  EXPECT_EQ(e2.used(),
            "SaveMatrix/ cannot store 16385channels; maximum is 16384");
}

}  // namespace
}  // namespace orv
