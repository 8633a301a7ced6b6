/*
 * Runs getindex on short lists and getk2k on small files in on-line memory, with the answers to
 * any dialog typed in advance. match wraps one getindex call and returns all that it changes, so
 * index, error text, dialog and tolerance can be compared for the same call. An error text of
 * "&ff" means success and a blank one the user's escape, so the two must be kept apart. The
 * pairing cases each start from emptied memory.
 */
#include "directory/spectrum_correspondence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;
using Map = std::vector<int>;

struct Matched {
  Map index;
  std::string error;
  std::string printed;
  double tolerance;
};

// tolerance is a copy, so a value changed in the dialog reaches the test only through the result.
Matched match(const Values& f1, const Values& f2, double tolerance,
              const std::string& typed = "") {
  ScriptedConsole console(typed);
  // 99 is no entry number in these lists, so an index left unset shows up in the comparison.
  Map index(f1.size(), 99);
  Err error;
  getindex("zz", f1.data(), static_cast<int>(f1.size()), f2.data(),
           static_cast<int>(f2.size()), index.data(), tolerance, error);
  return {index, error.used(), console.output(), tolerance};
}

TEST(Correspondence, ListsMatchedWithoutAQuestion) {
  struct Case {
    Values f1, f2;
    Map index;
  };
  const Case cases[] = {
      {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {{1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3}},
      {{10, 20, 30}, {30, 20, 10}, {3, 2, 1}},
      {{5}, {1, 5, 9}, {2}},  // one entry: the spacing of f2 there
  };
  for (const Case& c : cases) {
    const Matched m = match(c.f1, c.f2, 1e-5);
    EXPECT_EQ(m.index, c.index);
    EXPECT_EQ(m.error, "&ff");
    EXPECT_EQ(m.printed, "");
  }
}

TEST(Correspondence, UnclearMatchAskedInADialog) {
  const Values f1 = {10, 20}, f2 = {10.5, 20};
  const Matched accepted = match(f1, f2, 1e-5, "1\n");
  EXPECT_EQ(accepted.index, (Map{1, 2}));
  EXPECT_EQ(accepted.printed,
            "zz/ correspondence not clear\n"
            " f2(   1)=  10.500 <-- f1(   1)=  10.000 ???\n"
            " f2(   2)=  20.000\n"
            "Escape(0) Accept(1) Set tol(2) By hand(3) One-to-one(4) ? "
            "[0..4] ?  ");
  EXPECT_EQ(match(f1, f2, 1e-5, "0\n").error, "");  // the silent escape
  // Only f1(1) = 10 is unclear, so one number is typed: 2 sends it to f2(2), while f1(2) = 20
  // keeps its exact match.
  const Matched by_hand = match(f1, f2, 1e-5, "3\n2\n");
  EXPECT_EQ(by_hand.index, (Map{2, 2}));
  const Matched wider = match(f1, f2, 1e-5, "2\n0.1\n");
  EXPECT_EQ(wider.index, (Map{1, 2}));
  EXPECT_EQ(wider.tolerance, 0.1);
  const Matched one_to_one = match(f1, f2, 1e-5, "4\n");
  EXPECT_EQ(one_to_one.index, (Map{1, 2}));
  // One-to-one is remembered as a negative tolerance, which a later call would follow.
  EXPECT_EQ(one_to_one.tolerance, -1);
}

TEST(Correspondence, Refusals) {
  EXPECT_EQ(match({1, 2, 3}, {3, 1, 2}, 1e-5).error, "zz/ f2 not sorted");
  EXPECT_EQ(match({1, 2, 3}, {1, 2, 3, 4}, -1).error,
            "zz different number of entries (n1,n2 = 3,4)");
}

class SpectrumPairing : public OnlineMemoryTest {};

TEST_F(SpectrumPairing, ByFirstZ) {
  // With {2, 1, 3, 2} the first z values 11 and 21 find spectra 1 and 2, and spectrum 3 of file 2
  // stays unused.
  struct Case {
    int nK1, nZ1, nK2, nZ2;
    Map map;
    const char* error;
  };
  // Spectrum K of file_with_spectra has z1 = 10 K + 1.
  const Case cases[] = {
      {3, 1, 1, 0, {1, 1, 1}, "&ff"},
      {1, 0, 1, 0, {1}, "&ff"},
      {2, 1, 3, 2, {1, 2}, "&ff"},
      {1, 0, 2, 0, {}, "GetK2K/ nZ=0 but NK<>1"},
      {2,
       1,
       2,
       0,
       {},
       "GetK2K/ file 2 has nZ=0, but nK>1 (should never happen)"},
      {2, 0, 2, 1, {}, "GetK2K/ file 1 has nZ=0, file 2 has nZ>0"},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    const int k1 = file_with_spectra(c.nK1, c.nZ1, 2);
    const int k2 = file_with_spectra(c.nK2, c.nZ2, 2);
    Map map(kMaxSpectra, 0);
    int nk = 0;
    Err error;
    getk2k(k1, k2, nk, map.data(), error);
    EXPECT_EQ(error.used(), c.error);
    // nk is expected even when the pairing is refused.
    EXPECT_EQ(nk, c.nK1);
    if (error.ok()) {
      EXPECT_EQ(Map(map.begin(), map.begin() + nk), c.map);
    }
  }
}

}  // namespace
}  // namespace orv
