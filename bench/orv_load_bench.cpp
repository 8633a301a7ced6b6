// Load speed of orv's ASCII-96 reader beside fgets and strtod of the same
// file, in one run: a file of 200 spectra of 16384 channels is written by
// orv's writer into a private folder, then read alternately by orv
// (fileread96 into an on-line file, as loading does) and by fgets with
// strtod of every number of every line, five times each.
//
//   orv_load_bench    prints each pair and "load ratio min median max"
//
// Exits 1 without a figure when either side fails.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/formats/ascii96.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

constexpr int kSpectra = 200;
constexpr int kChannels = 16384;
constexpr int kRuns = 5;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "orv_load_bench: %s\n", what.c_str());
  std::exit(1);
}

void check(const Err& error, const char* step) {
  if (!error.ok()) fail(std::string(step) + ": " + error.used());
}

void empty_memory() {
  Err error;
  for (int j = memblockinq("nF"); j >= 1; --j)
    memblockput(j, 0, 0, nullptr, error);
  check(error, "emptying the on-line memory");
}

void write_file(const std::string& path) {
  Err error;
  int j = 0, count = 0;
  olfcreate(j, count, "&noask", "&noask", error);
  olfcnup(j, "x", "energy", "meV", error);
  olfcnup(j, "y", "counts", "", error);
  olfcnup(j, "z1", "angle", "deg", error);
  std::vector<double> x(kChannels), y(kChannels), dy(kChannels);
  for (int K = 1; K <= kSpectra; ++K) {
    for (int i = 0; i < kChannels; ++i) {
      x[i] = -2.0 + 4.0 * i / (kChannels - 1);
      y[i] = 1000.0 * std::exp(-x[i] * x[i] / (0.01 * K)) + 3.0 * std::sin(i + K);
      dy[i] = std::sqrt(std::fabs(y[i]) + 1.0);
    }
    const double z = 5.0 + 0.5 * K;
    olfputspe(j, K, 1, &z, kChannels, x.data(), y.data(), dy.data(), error);
  }
  olfclos(j, kSpectra, error);
  check(error, "making the spectra");
  std::ofstream out(path);
  filewrite96(out, j, error);
  out.close();
  check(error, "writing the file");
  if (!out) fail("cannot write " + path);
  empty_memory();
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0)
      .count();
}

// orv's read of the file into a new on-line file; the seconds it took.
double orv_load(const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  std::ifstream in(path);
  if (!in) fail("cannot open " + path);
  StreamRecords lines(in);
  std::string first;
  if (lines.next(first) != ReadStatus::kOk || first.rfind("ASCII-96", 0) != 0)
    fail("not an ASCII-96 file");
  Err error;
  int j = 0, count = 0, nK = 0;
  olfcreate(j, count, "&noask", "&noask", error);
  fileread96(lines, j, nK, error);
  olfclos(j, nK, error);
  const double s = seconds_since(t0);
  check(error, "reading the file");
  if (nK != kSpectra) fail("read " + std::to_string(nK) + " spectra");
  empty_memory();
  return s;
}

// fgets and strtod of every number of every line; the seconds it took.
double plain_load(const std::string& path, double& sum) {
  const auto t0 = std::chrono::steady_clock::now();
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) fail("cannot open " + path);
  char line[4096];
  long numbers = 0;
  while (std::fgets(line, sizeof line, f)) {
    const char* p = line;
    for (;;) {
      char* end;
      const double v = std::strtod(p, &end);
      if (end == p) break;
      sum += v;
      ++numbers;
      p = end;
    }
  }
  std::fclose(f);
  const double s = seconds_since(t0);
  if (numbers < 3L * kSpectra * kChannels) fail("fgets and strtod read too few numbers");
  return s;
}

}  // namespace
}  // namespace orv

int main() {
  using namespace orv;
  std::ostringstream sink;
  std::streambuf* screen = std::cout.rdbuf(sink.rdbuf());
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base && *base ? base : "/tmp") + "/orv_load.XXXXXX";
  if (!mkdtemp(folder.data())) fail("cannot make a private folder");
  const std::string path = folder + "/spectra.i96";
  write_file(path);
  std::vector<double> ratios;
  double sum = 0;
  for (int run = 1; run <= kRuns; ++run) {
    const double a = orv_load(path);
    const double b = plain_load(path, sum);
    ratios.push_back(a / b);
    std::printf("load %d: orv %.1f ms, fgets+strtod %.1f ms, ratio %.2f\n", run,
                1e3 * a, 1e3 * b, a / b);
  }
  std::cout.rdbuf(screen);
  unlink(path.c_str());
  rmdir(folder.c_str());
  std::sort(ratios.begin(), ratios.end());
  std::printf("load ratio orv / fgets+strtod: min %.2f median %.2f max %.2f (checksum %.6g)\n",
              ratios.front(), ratios[ratios.size() / 2], ratios.back(), sum);
  return 0;
}
