/*
 * Checks writing, reading, copying and deleting of spectra against files built in memory. The
 * fixture fills them with numbers that tell their origin: z value iz of spectrum K is 10K + iz,
 * channel i has y = 100K + i, so 203 is channel 3 of spectrum 2. A test can thus see which
 * spectrum ended up where after a copy or deletion. Printed diagnostics are compared along with
 * the error texts; output() hands over what was printed since its last call, so the order of these
 * calls matters.
 */
#include "shell/memory/spectra.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

using Values = std::vector<double>;

class Spectra : public OnlineMemoryTest {
 protected:
  // Reads into an array of the full size the reader demands, then cuts it to the count returned,
  // so that a comparison also checks the number of values.
  Values z_of(int j, int K) {
    Values z(kMaxZ);
    int nZ = 0;
    Err error;
    olfgetz(j, K, nZ, z.data(), error);
    EXPECT_TRUE(error.ok()) << error.used();
    z.resize(nZ);
    return z;
  }

  Values y_of(int j, int K) {
    Values y(kMaxChannels);
    int n = 0;
    Err error;
    olfgety(j, K, n, y.data(), error);
    EXPECT_TRUE(error.ok()) << error.used();
    y.resize(n);
    return y;
  }

  // Drops the error on purpose of a plain count: a file with only a header gives 0 here, although
  // "#spectra" also sets an error text for it.
  int spectra(int j) {
    Err error;
    return iolfg(j, "#spectra", error);
  }
};

TEST_F(Spectra, WritingAndReadingASpectrum) {
  const int j = file_with_spectra(3, 2, 4);
  EXPECT_EQ(spectra(j), 3);
  Values z(kMaxZ), x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  int nZ = 0, n = 0;
  Err error;
  olfgetspe(j, 2, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(nZ, 2);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(Values(z.begin(), z.begin() + 2), (Values{21, 22}));
  EXPECT_EQ(Values(x.begin(), x.begin() + 4), (Values{1, 2, 3, 4}));
  EXPECT_EQ(Values(y.begin(), y.begin() + 4), (Values{201, 202, 203, 204}));
  EXPECT_EQ(dy[3], 0.5);
  // Writing the spectra has set the modified bit on top of the open one.
  int status = 0;
  memfilestatg(j, status, error);
  EXPECT_EQ(status, 3) << "open and modified";
}

TEST_F(Spectra, SpectraAreAddedInOrderZBeforeChannels) {
  const int j = file_with_spectra(3, 1, 2);
  const double z = 5.0;
  const Values xy{1, 2};
  Err error;
  // Three spectra fill blocks 7 .. 18. Spectrum 5 would start at 4 * 5 + 3 = 23 while only 19 may
  // come next, so the block store refuses it.
  olfputz(j, 5, 1, &z, error);
  EXPECT_EQ(error.used(),
            "MemBlockPut/ P-ERR/ k=23 exceeds no. of stored blocks kmx+1=19");
  EXPECT_EQ(output(), "error passed through MBO\nOlfPutZ\n");
  error.clear();
  // Spectrum 4 is the next in order, but its z block 19 is missing, so the channels are refused
  // before the block store is asked to write.
  olfputxyd(j, 4, 2, xy.data(), xy.data(), xy.data(), error);
  EXPECT_EQ(error.used(), "OlfPutXYD/ cannot save X,Y,D before Z");
  EXPECT_EQ(output(), " j K MBH MemBlNum(j) 1 4 6 18\n");
  error.clear();
  olfputz(j, 4, 1, &z, error);
  EXPECT_EQ(spectra(j), 3) << "z block only: not yet a spectrum";
  olfputxy0(j, 4, 2, xy.data(), xy.data(), error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(spectra(j), 4);
  // Filled with 9 so that the zeros found afterwards must come from the file.
  Values dy(kMaxChannels, 9), x(kMaxChannels), y(kMaxChannels);
  int n = 0;
  olfgetxyd(j, 4, n, x.data(), y.data(), dy.data(), error);
  EXPECT_EQ(Values(dy.begin(), dy.begin() + 2), (Values{0, 0}));
}

TEST_F(Spectra, WritingNeedsAnOpenFile) {
  int j = file_with_spectra(1, 0, 2);
  Err error;
  olfclos(j, 1, error);
  // Discards what was printed so far, so that the comparison below sees only the lines of
  // olfputspe.
  output();
  const Values xy{1, 2};
  // With K=1 and nZ=0 the checks of olfputz pass, so the refusal comes from the block store. The z
  // step fails first and the channels are not tried.
  olfputspe(j, 1, 0, nullptr, 2, xy.data(), xy.data(), xy.data(), error);
  EXPECT_EQ(error.used(), "MBO/ File 1 is not open for modifications");
  EXPECT_EQ(output(),
            "OlfPutZ\n"
            "j K nZ n 1 1 0 2\n"
            "error passed through OPS(Z)\n");
}

TEST_F(Spectra, LimitsOfSpectraZValuesAndChannels) {
  const int j = file_with_spectra(1, 1, 1);
  const Values many(kMaxChannels + 1, 1.0);
  struct Case {
    int K, nZ, n;
    const char* message;
  };
  // olfputspe checks the z part before the channels, so the cases about n need a valid K and nZ to
  // get that far. The case with K=2 and nZ=2 fails against the single z value of spectrum 1,
  // although spectrum 2 does not exist yet.
  const Case cases[] = {
      {921, 1, 1, "OPZ/ file shall not contain more than 920 spectra"},
      {0, 1, 1, "OPZ/ call with K<0"},
      {2, 2, 1, "OPZ/ #Z different from spectrum 1"},
      {1, 20, 1, "OPZ/ call with nZ>MZ"},
      {1, -1, 1, "OPZ/ call with nZ<0"},
      {1, 1, 16385, "OSP/ call with n>MC"},
      {1, 1, 0, "OSP/ call with n=0 replaced by OlfDelSpe"},
      {1, 1, -1, "OSP/ n<0"},
  };
  for (const Case& c : cases) {
    Err error;
    olfputspe(j, c.K, c.nZ, many.data(), c.n, many.data(), many.data(),
              many.data(), error);
    EXPECT_EQ(error.used(), c.message) << c.K << " " << c.nZ << " " << c.n;
  }
  Err error;
  // Called directly because olfputspe would stop such a K in olfputz, with the prefix "OPZ/".
  olfputxyd(j, 921, 1, many.data(), many.data(), many.data(), error);
  EXPECT_EQ(error.used(), "OSP/ file shall not contain more than 920 spectra");
  error.clear();
  olfputxyd(j, 1, kMaxChannels, many.data(), many.data(), many.data(), error);
  // Spectrum 1 may change its own number of z values, here from 1 to 19.
  olfputz(j, 1, kMaxZ, many.data(), error);
  EXPECT_TRUE(error.ok()) << error.used();
  // Six header blocks come first, then z, x, y and dy of spectrum 1, now at their largest lengths.
  EXPECT_EQ(block_lengths(j),
            (std::vector<int>{1, 88, 0, 0, 0, 0, 19, 16384, 16384, 16384}));
}

TEST_F(Spectra, NineHundredTwentySpectraFit) {
  const int j = file_with_spectra(kMaxSpectra, 0, 1);
  EXPECT_EQ(spectra(j), kMaxSpectra);
  // Ties the two limits together: 6 header blocks and 4 * 920 blocks of spectra make 3686.
  // Changing one limit requires changing the other.
  EXPECT_EQ(memblocknum(j), kMaxFileBlocks);
}

TEST_F(Spectra, SpectraNeedACompleteHeader) {
  int j = 0;
  Err error;
  // Gives a file with a single block, as the last number of the printed line shows; 6 are needed
  // before a spectrum is accepted.
  memfilestatp(j, 1, error);
  const double v = 1;
  olfputz(j, 1, 1, &v, error);
  EXPECT_EQ(error.used(),
            "OPZ/ cannot save spectrum before header blocks are saved");
  EXPECT_EQ(output(), " j K MBH MemBlNum(j) 1 1 6 1\n");
  error.clear();
  olfputxyd(j, 1, 1, &v, &v, &v, error);
  EXPECT_EQ(error.used(),
            "OSP/ cannot save spectrum before header blocks are saved");
}

TEST_F(Spectra, ChannelCounts) {
  const int j = file_with_spectra(2, 0, 3);
  // The odd start value shows that olfgetn really sets n.
  int n = -7;
  Err error;
  olfgetn(j, 2, n, error);
  EXPECT_EQ(n, 3);
  // A spectrum after the last counts 0 channels and a missing file -1, both without an error, so
  // callers must look at n itself.
  olfgetn(j, 3, n, error);
  EXPECT_EQ(n, 0);
  olfgetn(2, 1, n, error);
  EXPECT_EQ(n, -1);
  EXPECT_TRUE(error.ok());
  int counts[kMaxSpectra];
  int nK = 0;
  olfgetnofk(j, nK, counts, error);
  EXPECT_EQ(nK, 2);
  EXPECT_EQ(counts[1], 3);

  int k = j;
  const double one = 1;
  memblockput(k, 4 * 2 + 5, 1, &one, error);  // y of spectrum 2 shortened
  // Now x and dy have 3 channels and y has 1. The readers that use more than one array must notice
  // this, and the printed line gives the three lengths.
  olfgetn(j, 2, n, error);
  EXPECT_EQ(error.used(), "OlfGetN/ nX inconsistent with nY or nD");
  EXPECT_EQ(output(), " j K nX nY nD 1 2 3 1 3\n");
  error.clear();
  Values x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  olfgetxyd(j, 2, n, x.data(), y.data(), dy.data(), error);
  EXPECT_EQ(error.used(), "OlfGetXYD/ nC inconsistent");
  error.clear();
  olfgetxy(j, 2, n, x.data(), y.data(), error);
  EXPECT_EQ(error.used(), "OlfGetXY/ nC inconsistent");
  EXPECT_EQ(output(), "j K #X #Y #D 1 2 3 1 3\nj K #X #Y 1 2 3 1\n");
  error.clear();
  // The file ends at block 14 and spectrum 3 would begin at 15. Unlike olfgetn, reading the values
  // there is an error.
  olfgetz(j, 3, n, x.data(), error);
  EXPECT_EQ(error.used(), "PROG ERR/ MemBlockGet/ k oor");
  EXPECT_EQ(output(), "error passed through OlfGetZ\n");
}

// The reads refuse a spectrum number out of 1 .. 920 as the writes do,
// before its block numbers (4K+3 .. 4K+6) are formed; olfgetn counts no
// channels there.
TEST_F(Spectra, ReadsRefuseASpectrumNumberOutOf1To920) {
  const int j = file_with_spectra(3, 1, 2);
  Values z(kMaxZ), x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  const std::string beyond = " file shall not contain more than 920 spectra";
  // Takes both neighbours of the valid range and two values whose block number, about four times
  // as large, does not fit in a 32-bit int.
  for (int K : {0, -1, 921, 999999999, -999999999}) {
    SCOPED_TRACE(K);
    const std::string tail = K < 1 ? " call with K<0" : beyond;
    int n = -7;
    Err error;
    olfgetxyd(j, K, n, x.data(), y.data(), dy.data(), error);
    EXPECT_EQ(error.used(), "OlfGetXYD/" + tail);
    error.clear();
    olfgetxy(j, K, n, x.data(), y.data(), error);
    EXPECT_EQ(error.used(), "OlfGetXY/" + tail);
    error.clear();
    olfgetx(j, K, n, x.data(), error);
    EXPECT_EQ(error.used(), "OlfGetX/" + tail);
    error.clear();
    olfgety(j, K, n, y.data(), error);
    EXPECT_EQ(error.used(), "OlfGetY/" + tail);
    error.clear();
    olfgetz(j, K, n, z.data(), error);
    EXPECT_EQ(error.used(), "OlfGetZ/" + tail);
    error.clear();
    olfgetn(j, K, n, error);
    EXPECT_TRUE(error.ok());
    EXPECT_EQ(n, 0);
    // The refusals print nothing: they come before a block is read, so no pass-through line
    // appears.
    EXPECT_EQ(output(), "");
  }
}

TEST_F(Spectra, WholeFilesMustHaveSpectra) {
  int header_only = 0, nK = 0;
  Err error;
  // Creates a file that has its header but no spectra. The functions that cover a whole file
  // report this as an error, while olfgetn would just count 0.
  olfcreate(header_only, nK, "&noask", "&noask", error);
  int counts[kMaxSpectra];
  double z[kMaxSpectra];
  olfgetnofk(header_only, nK, counts, error);
  EXPECT_EQ(error.used(), "OlfGetNof/ File has uncomplete header");
  error.clear();
  olfget1zofk(header_only, 1, nK, z, error);
  EXPECT_EQ(error.used(), "OlfGet1ZofK/ File has uncomplete header");
  error.clear();
  olfget1zofk(3, 1, nK, z, error);
  EXPECT_EQ(error.used(), "OlfGet1ZofK/ File does not exist");
  error.clear();
  olfgetnofk(3, nK, counts, error);
  EXPECT_EQ(error.used(), "OlfGetNofK/ File does not exist");
}

TEST_F(Spectra, SingleZValues) {
  const int j = file_with_spectra(3, 2, 1);
  double z[kMaxSpectra];
  int nK = 0;
  Err error;
  olfget1zofk(j, 2, nK, z, error);
  EXPECT_EQ(nK, 3);
  // The second z value of spectra 1, 2 and 3: 10K + 2.
  EXPECT_EQ(Values(z, z + 3), (Values{12, 22, 32}));
  double one = 0;
  olfget1z(j, 1, 0, one, error);
  EXPECT_EQ(error.used(), "OlfGet1Z/ iz<1 requested");
  error.clear();
  olfget1z(j, 1, 3, one, error);
  EXPECT_EQ(error.used(), "OlfGet1Z/ iz=3 requested while nz=2");
}

TEST_F(Spectra, CopyingSpectra) {
  const int in = file_with_spectra(2, 1, 3);
  int out = file_with_spectra(0, 0, 0);
  Err error;
  olfcopspe(in, out, 2, 1, error);
  // Spectrum 2 of the target is new, so its z values must be copied before its channels.
  olfcopz(in, out, 1, 2, error);
  olfcopxyd(in, out, 1, 2, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(z_of(out, 1), (Values{21}));
  EXPECT_EQ(y_of(out, 1), (Values{201, 202, 203}));
  EXPECT_EQ(y_of(out, 2), (Values{101, 102, 103}));
  // Source and target are the same file; spectrum 2 is overwritten and takes the values that came
  // from spectrum 2 of the input.
  olfcopspe(out, out, 1, 2, error);
  EXPECT_EQ(y_of(out, 2), (Values{201, 202, 203}));
}

TEST_F(Spectra, DeletingASpectrumRenumbersTheLaterOnes) {
  const int j = file_with_spectra(4, 1, 2);
  // A second file stored after the first, to show that removing blocks from j does not disturb its
  // neighbour.
  const int behind = file_with_spectra(1, 1, 2);
  Err error;
  olfdelspe(j, 2, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(spectra(j), 3);
  // The former spectrum 3 is now number 2 and the former 4 is number 3, with their values
  // unchanged.
  EXPECT_EQ(z_of(j, 2), (Values{31}));
  EXPECT_EQ(y_of(j, 3), (Values{401, 402}));
  EXPECT_EQ(y_of(behind, 1), (Values{101, 102}));
  // Only three spectra are left, so deletion fails at its first step, the dy block 22 of a file
  // that ends at 18, and removes nothing.
  olfdelspe(j, 4, error);
  EXPECT_EQ(output(),
            "error passed through MBO\n"
            "error passed through OlfDelSPe/ ~D\n");
}

TEST_F(Spectra, DeletingAZCoordinate) {
  const int j = file_with_spectra(2, 3, 2);
  Err error;
  olfcnup(j, "z1", "Q", "A-1", error);
  olfcnup(j, "z2", "T", "K", error);
  olfcnup(j, "z3", "H", "T", error);
  // Input and output are the same file, the harder case: spectrum 1 is already shortened while
  // spectrum 2 still has three values.
  olfdel1z(j, j, 1, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(z_of(j, 1), (Values{12, 13}));
  EXPECT_EQ(z_of(j, 2), (Values{22, 23}));
  Text<24> name, unit;
  // The names must move together with the values: what was z2 is now z1, z3 is now z2, and the
  // label z3 is gone.
  olfcnug(j, "z1", name, unit, error);
  EXPECT_EQ(name.used() + "/" + unit.used(), "T/K");
  olfcnug(j, "z2", name, unit, error);
  EXPECT_EQ(name.used() + "/" + unit.used(), "H/T");
  EXPECT_TRUE(error.ok());
  olfcnug(j, "z3", name, unit, error);
  EXPECT_EQ(error.used().substr(0, 4), "&pnf");
  EXPECT_EQ(y_of(j, 2), (Values{201, 202}));
}

TEST_F(Spectra, DeletingAZCoordinateThatIsNotThere) {
  const int j = file_with_spectra(2, 3, 2);
  const int empty = file_with_spectra(0, 0, 0);
  // One number above the three z values and one below 1. Both are found before the first write, so
  // the stored values must be unchanged.
  for (int iz : {4, 0}) {
    Err error;
    olfdel1z(j, j, iz, error);
    EXPECT_EQ(error.used(), " cannot delete coordinate z" + std::to_string(iz));
    EXPECT_EQ(z_of(j, 2), (Values{21, 22, 23}));
  }
  Err error;
  // Without spectra there is no z value to remove, so even number 1 is refused.
  olfdel1z(empty, empty, 1, error);
  EXPECT_EQ(error.used(), " cannot delete coordinate z1");
}

}  // namespace
}  // namespace orv
