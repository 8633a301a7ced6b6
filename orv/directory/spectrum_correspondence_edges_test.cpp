/*
 * Checks the matching of two value lists by getindex and the pairing of spectra by getk2k. List
 * cases run through match, which feeds typed menu answers from a scripted console and collects
 * index, error, output and the final tolerance. Pairing cases build small on-line files with
 * file_with, under a fixture for the on-line memory, and compare the map or the exact message. An
 * error text of "&ff" stands for no error.
 */
#include "directory/spectrum_correspondence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// What one getindex call leaves behind; tolerance is the value after the call, since the menu may
// change it.
struct Match {
  std::vector<int> index;
  Err error;
  std::string printed;
  double tolerance;
};

Match match(const Values& f1, const Values& f2, double tolerance,
            const std::string& typed = "", const char* label = "zz") {
  ScriptedConsole console(typed);
  Match m;
  // No partner number can be -99, so an entry that getindex did not write shows up.
  m.index.assign(f1.size(), -99);
  m.tolerance = tolerance;
  getindex(label, f1.data(), static_cast<int>(f1.size()), f2.data(),
           static_cast<int>(f2.size()), m.index.data(), m.tolerance, m.error);
  m.printed = console.output();
  return m;
}

// The empty output proves that neither listing nor menu appeared. In the descending case each
// value has an exact partner, at places 3, 2, 1.
TEST(SpectrumCorrespondence, ClearMatches) {
  struct Case {
    const char* what;
    Values f1, f2;
    std::vector<int> index;
  };
  const Case cases[] = {
      {"identical", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {"longer f2", {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3}},
      {"descending f2", {10, 20, 30}, {30, 20, 10}, {3, 2, 1}},
  };
  for (const Case& k : cases) {
    const Match m = match(k.f1, k.f2, 1e-5);
    EXPECT_TRUE(m.error.ok()) << k.what << ": " << m.error.used();
    EXPECT_EQ(m.index, k.index) << k.what;
    EXPECT_EQ(m.printed, "") << k.what;
  }
}

// The first value misses its partner by 0.5 at a spacing of 10, far beyond 1e-5, so every call
// reaches the menu.
TEST(SpectrumCorrespondence, UnclearMatchAsksTheMenu) {
  const Match m = match({10, 20}, {10.5, 20}, 1e-5, "1\n", "zz");
  EXPECT_TRUE(m.error.ok()) << m.error.used();
  EXPECT_EQ(m.index, (std::vector<int>{1, 2}));
  EXPECT_NE(m.printed.find("zz/ correspondence not clear\n"), std::string::npos);
  EXPECT_NE(m.printed.find(" f2(   1)="), std::string::npos) << m.printed;
  EXPECT_NE(m.printed.find(" <-- f1(   1)="), std::string::npos);
  EXPECT_NE(m.printed.find(" ???"), std::string::npos);
  const Match escaped = match({10, 20}, {10.5, 20}, 1e-5, "0\n");
  EXPECT_TRUE(escaped.error.silent());
  // The 3 picks entry by hand and the 2 is the partner of entry 1; entry 2 was clear and is not
  // asked for.
  const Match by_hand = match({10, 20}, {10.5, 20}, 1e-5, "3\n2\n");
  EXPECT_EQ(by_hand.index, (std::vector<int>{2, 2}));
  // A tolerance of 0.1 allows a miss of 1 and so covers the 0.5.
  const Match wider = match({10, 20}, {10.5, 20}, 1e-5, "2\n0.1\n");
  EXPECT_EQ(wider.index, (std::vector<int>{1, 2}));
  EXPECT_EQ(wider.tolerance, 0.1);
}

TEST(SpectrumCorrespondence, RefusedLists) {
  EXPECT_EQ(match({1, 2}, {3, 1, 2}, 1e-5).error.used(), "zz/ f2 not sorted");
  const Match counts = match({1, 2, 3}, {1, 2, 3, 4}, -1);
  EXPECT_EQ(counts.error.used(),
            "zz different number of entries (n1,n2 = 3,4)");
  // Menu choice 4 repeats the match with tolerance -1, which pairs by position and is handed back
  // to the caller.
  const Match one_to_one = match({10, 20, 30}, {10.5, 20, 30}, 1e-5, "4\n");
  EXPECT_EQ(one_to_one.index, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(one_to_one.tolerance, -1);
}

// A closed file of nK one-point spectra with the z values z (or none).
int file_with(int nK, const Values& z) {
  int j = 0, count = 0;
  Err error;
  olfcreate(j, count, "&noask", "&noask", error);
  olfcnup(j, "x", "x", "", error);
  olfcnup(j, "y", "y", "", error);
  if (!z.empty()) olfcnup(j, "z1", "T", "K", error);
  const double x = 1, y = 1, dy = 0;
  for (int K = 1; K <= nK; ++K) {
    const double zK = z.empty() ? 0 : z[K - 1];
    // Without z values the count passed is 0 and zK is a mere placeholder.
    olfputspe(j, K, z.empty() ? 0 : 1, &zK, 1, &x, &y, &dy, error);
  }
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

class SpectrumPairs : public OnlineMemoryTest {};

TEST_F(SpectrumPairs, PairsByFirstZ) {
  struct Case {
    const char* what;
    int n1;
    Values z1;
    int n2;
    Values z2;
    std::vector<int> map;
    const char* message;
  };
  const Case cases[] = {
      {"one spectrum in file 2", 3, {1, 2, 3}, 1, {}, {1, 1, 1}, "&ff"},
      {"by z", 3, {10, 20, 30}, 3, {30, 20, 10}, {3, 2, 1}, "&ff"},
      {"no z, one each", 1, {}, 1, {}, {1}, "&ff"},
      {"no z, two in file 2", 1, {}, 2, {}, {}, "GetK2K/ nZ=0 but NK<>1"},
      {"z in file 1 only", 2, {1, 2}, 2, {}, {},
       "GetK2K/ file 2 has nZ=0, but nK>1 (should never happen)"},
      {"z in file 2 only", 2, {}, 2, {1, 2}, {},
       "GetK2K/ file 1 has nZ=0, file 2 has nZ>0"},
  };
  for (const Case& k : cases) {
    const int a = file_with(k.n1, k.z1), b = file_with(k.n2, k.z2);
    // Sized for the largest file, though only the first nk entries are compared.
    std::vector<int> map(kMaxSpectra, 0);
    int nk = 0;
    Err error;
    getk2k(a, b, nk, map.data(), error);
    EXPECT_EQ(error.used(), k.message) << k.what;
    // Holds for the failing cases too, because getk2k reads the count of the first file before any
    // pairing check.
    EXPECT_EQ(nk, k.n1) << k.what;
    if (error.ok()) {
      EXPECT_EQ(std::vector<int>(map.begin(), map.begin() + nk), k.map)
          << k.what;
    }
  }
}

}  // namespace
}  // namespace orv
