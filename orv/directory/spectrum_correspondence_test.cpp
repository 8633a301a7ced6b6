/*
 * Exercises getindex on plain lists, and getk2k, askk2k, getj2j and taketwospectra on files made
 * in the on-line memory. Typed answers come from a ScriptedConsole that must exist before the call
 * under test and also captures the printed text, so prompts and listings can be compared. Defaults
 * remembered by the tested code outlive a single call, and one test relies on this by running its
 * cases in a set order. An error text of "&ff" stands for no error.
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
using Index = std::vector<int>;

// The error is kept as its used text, so a silent escape, a single blank, appears as an empty
// string.
struct Match {
  Index index;
  std::string error;
  double tolerance;
  std::string printed;
};

// The tolerance is a by-value copy that getindex changes through its reference, and the changed
// copy is returned for comparison.
Match match(const Values& f1, const Values& f2, double tolerance,
            const std::string& typed = "") {
  ScriptedConsole console(typed);
  // The filler 99 survives where getindex fails before matching, which the refused cases expect.
  Index index(f1.size(), 99);
  Err error;
  getindex("zz", f1.data(), static_cast<int>(f1.size()), f2.data(),
           static_cast<int>(f2.size()), index.data(), tolerance, error);
  return {index, error.used(), tolerance, console.output()};
}

// Each row gives the lists, the typed answers and the full state afterwards. The escaped row keeps
// -1 for its unclear entry, because the signs are dropped only on acceptance. In the single-entry
// row the step of f2 at the partner is 1, so the miss of 1e-7 lies within 1e-5.
TEST(GetIndex, Matches) {
  const struct {
    const char* what;
    Values f1, f2;
    double tolerance;
    const char* typed;
    Index index;
    const char* error;
    double tolerance_after;
  } cases[] = {
      {"identical lists", {1, 2, 3}, {1, 2, 3}, 1e-5, "", {1, 2, 3}, "&ff", 1e-5},
      {"a longer second list", {1, 2, 3}, {1, 2, 3, 4}, 1e-5, "", {1, 2, 3},
       "&ff", 1e-5},
      {"descending second list", {10, 20, 30}, {30, 20, 10}, 1e-5, "",
       {3, 2, 1}, "&ff", 1e-5},
      {"unclear, accepted", {10, 20}, {10.5, 20}, 1e-5, "1\n", {1, 2}, "&ff",
       1e-5},
      {"unclear, escaped", {10, 20}, {10.5, 20}, 1e-5, "0\n", {-1, 2}, "",
       1e-5},
      {"unclear, wider tolerance", {10, 20}, {10.5, 20}, 1e-5, "2\n0.1\n",
       {1, 2}, "&ff", 0.1},
      {"unclear, by hand", {10, 20}, {10.5, 20}, 1e-5, "3\n2\n", {2, 2}, "&ff",
       1e-5},
      {"not sorted", {1}, {3, 1, 2}, 1e-5, "", {99}, "zz/ f2 not sorted", 1e-5},
      {"one-to-one of different lengths", {1, 2, 3}, {1, 2, 3, 4}, -1, "",
       {99, 99, 99}, "zz different number of entries (n1,n2 = 3,4)", -1},
      {"one-to-one chosen in the menu", {1, 2, 3}, {1.5, 2, 3.5}, 1e-5, "4\n",
       {1, 2, 3}, "&ff", -1},
      {"one entry: the spacing of f2 at its partner", {2.0000001}, {1, 2, 3},
       1e-5, "", {2}, "&ff", 1e-5},
  };
  for (const auto& c : cases) {
    const Match m = match(c.f1, c.f2, c.tolerance, c.typed);
    EXPECT_EQ(m.index, c.index) << c.what;
    EXPECT_EQ(m.error, c.error) << c.what;
    EXPECT_EQ(m.tolerance, c.tolerance_after) << c.what;
  }
}

// The window around partner 1 reaches to entry 3 and is clipped to the two entries of f2. Entry 2
// is printed as a neighbour only; its own match is clear, so it has no arrow.
TEST(GetIndex, ListingOfAnUnclearEntry) {
  const Match m = match({10, 20}, {10.5, 20}, 1e-5, "1\n");
  EXPECT_EQ(m.printed,
            "zz/ correspondence not clear\n"
            " f2(   1)=  10.500 <-- f1(   1)=  10.000 ???\n"
            " f2(   2)=  20.000\n"
            "Escape(0) Accept(1) Set tol(2) By hand(3) One-to-one(4) ?"
            " [0..4] ?  ");
}

class FileCorrespondence : public OnlineMemoryTest {
 protected:
  // A closed file of nK spectra of two channels with first z values z
  // (none when z is empty).
  int file(int nK, const Values& z) {
    int j = 0, nKout = 0;
    Err error;
    olfcreate(j, nKout, "&noask", "&noask", error);
    const double x[] = {1, 2}, y[] = {1, 1}, dy[] = {0, 0};
    for (int K = 1; K <= nK; ++K) {
      // With no z values the count passed is 0 and zk only fills the argument.
      const double zk = z.empty() ? 0 : z[K - 1];
      olfputspe(j, K, z.empty() ? 0 : 1, &zk, 2, x, y, dy, error);
    }
    olfclos(j, 0, error);
    EXPECT_TRUE(error.ok()) << error.used();
    return j;
  }
};

TEST_F(FileCorrespondence, GetK2K) {
  const struct {
    const char* what;
    int nK1;
    Values z1;
    int nK2;
    Values z2;
    Index map;
    const char* error;
  } cases[] = {
      {"by first z values", 3, {10, 20, 30}, 3, {30, 20, 10}, {3, 2, 1}, "&ff"},
      {"a second file of one spectrum", 3, {10, 20, 30}, 1, {}, {1, 1, 1},
       "&ff"},
      {"no z, one spectrum each", 1, {}, 1, {}, {1}, "&ff"},
      {"no z, two spectra", 1, {}, 2, {}, {0}, "GetK2K/ nZ=0 but NK<>1"},
      {"z only in the first file", 2, {1, 2}, 2, {}, {0, 0},
       "GetK2K/ file 2 has nZ=0, but nK>1 (should never happen)"},
      {"z only in the second file", 2, {}, 2, {1, 2}, {0, 0},
       "GetK2K/ file 1 has nZ=0, file 2 has nZ>0"},
  };
  for (const auto& c : cases) {
    // Every row starts from an empty memory, so files of earlier rows do not pile up.
    empty_online_memory();
    const int k1 = file(c.nK1, c.z1), k2 = file(c.nK2, c.z2);
    int nk = 0;
    // Zeros that remain in the failing rows show that the map was not touched.
    Index map(c.nK1, 0);
    Err error;
    getk2k(k1, k2, nk, map.data(), error);
    EXPECT_EQ(error.used(), c.error) << c.what;
    EXPECT_EQ(nk, c.nK1) << c.what;
    EXPECT_EQ(map, c.map) << c.what;
  }
  // File 1 is left from the last row while 7 does not exist. Only the prefix of 20 characters
  // added by getk2k is compared, not the text after it.
  int nk = 0, map[2];
  Err error;
  getk2k(1, 7, nk, map, error);
  EXPECT_EQ(error.used().substr(0, 20), "GetK2K (file 2, nK) ");
}

TEST_F(FileCorrespondence, AskK2KByACommonSpectrum) {
  // The second file needs at least two spectra, as a single one would be paired without showing
  // the menu.
  const int k1 = file(3, {1, 2, 3}), k2 = file(2, {5, 6});
  // The first 2 chooses the common scale, the second is the spectrum number, which then fills the
  // whole map.
  ScriptedConsole typed("2\n2\n");
  int nk = 0;
  Index map(3, 0);
  Err error;
  askk2k(k1, k2, nk, map.data(), error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(map, (Index{2, 2, 2}));
  EXPECT_NE(typed.output().find("    (2) one common scale for all spectra"),
            std::string::npos);
}

TEST_F(FileCorrespondence, GetJ2J) {
  // Nine files make the operands 4 to 6 and the typed 7, 8 and 9 all exist.
  for (int j = 1; j <= 9; ++j) file_with_spectra(1, 0, 2);
  const int files[] = {4, 5, 6};
  // Two names fit neither one for all nor one for each of three files, so the question comes again
  // and takes the single 9.
  ScriptedConsole typed("7,8\n9\n");
  int second[3] = {0, 0, 0};
  Err error;
  getj2j(" second operand", files, 3, second, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(std::vector<int>(second, second + 3), (std::vector<int>{9, 9, 9}));
  const std::string out = typed.output();
  // Position 0 means that the heading, with its list shortened to 4-6, is printed before any
  // question.
  EXPECT_EQ(out.find(" second operand for files 4-6\n"), 0u);
  EXPECT_NE(out.find(" Enter 1 or 3 filenames"), std::string::npos);
}

// A file that is not on-line ends the question with its number named, and
// the list that named it is not the next default.
TEST_F(FileCorrespondence, GetJ2JFilesThatDoNotExist) {
  for (int j = 1; j <= 3; ++j) file_with_spectra(1, 0, 2);
  const int files[] = {1, 2};
  struct Case {
    const char* typed;
    const char* error;
  };
  // The order matters: the accepted 3 becomes the default, and the two refused lists after it must
  // leave that default alone.
  const Case cases[] = {
      {"3\n", "&ff"},
      {"17\n", "GetJ2J (file 17) iOlfG/ File does not exist"},
      {"3,12\n", "GetJ2J (file 12) iOlfG/ File does not exist"},
  };
  for (const Case& c : cases) {
    ScriptedConsole typed(c.typed);
    int second[2] = {0, 0};
    Err error;
    getj2j(" second operand", files, 2, second, error);
    EXPECT_EQ(error.used(), c.error) << c.typed;
  }
  // Only the prompt counts here: its bracketed default must still be 3.
  ScriptedConsole typed("-\n");
  int second[2] = {0, 0};
  Err error;
  getj2j(" second operand", files, 2, second, error);
  EXPECT_NE(typed.output().find(" .. from files [3] ?"), std::string::npos);
}

TEST_F(FileCorrespondence, TakeTwoSpectra) {
  int a = 0, b = 0, nK = 0;
  Err error;
  olfcreate(a, nK, "&noask", "&noask", error);
  olfcreate(b, nK, "&noask", "&noask", error);
  // One x array serves both files: a takes its first 512 points and b all 513, so they differ only
  // in channel count.
  std::vector<double> x(513), y(513, 1.0);
  for (int i = 0; i < 513; ++i) x[i] = i;
  const double z = 1;
  olfputspe(a, 1, 1, &z, 512, x.data(), y.data(), y.data(), error);
  olfputspe(b, 1, 1, &z, 513, x.data(), y.data(), y.data(), error);
  olfclos(a, 0, error);
  olfclos(b, 0, error);
  // Static because arrays of kMaxChannels doubles would be a heavy load on the stack.
  static double zs[kMaxZ], xs[kMaxChannels], y1[kMaxChannels],
      y2[kMaxChannels], d1[kMaxChannels], d2[kMaxChannels];
  int nz = 0, n = 0;
  taketwospectra(a, b, 1, 1, nz, zs, n, xs, y1, y2, d1, d2, 1e-5, error);
  EXPECT_EQ(error.used(), "different number of channels in spectrum 1");
  // The expected failure is removed so that the next check reflects the next call alone.
  error.clear();
  // A planted value inside the range read; it must be 0 afterwards, since file number 0 zeroes the
  // second operand.
  y2[5] = 7;
  taketwospectra(a, 0, 1, 1, nz, zs, n, xs, y1, y2, d1, d2, 1e-5, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(n, 512);
  EXPECT_EQ(y2[5], 0.0);
  taketwospectra(0, 0, 1, 1, nz, zs, n, xs, y1, y2, d1, d2, 1e-5, error);
  EXPECT_EQ(error.used(), " No files to be read");
}

}  // namespace
}  // namespace orv
