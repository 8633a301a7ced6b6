/*
 * Builds binary92, ASCII-92 and IED files in memory as strings, loads them through their readers
 * and filereadold, and compares the resulting on-line file, error text and console output with the
 * expected ones. Small functions lay out the records or columns of each format, so that a test can
 * spoil one place of an otherwise good file. The load functions leave the file number and the
 * spectrum count in the fixture, where the tests pick them up. A load without an error gives the
 * text "&ff". Tests that load several files empty the on-line memory between them, so that each
 * load starts afresh.
 */
#include "shell/formats/old_formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "shell/formats/ascii92.h"
#include "shell/formats/binary92.h"
#include "shell/formats/file_contents_test.h"
#include "shell/formats/ied.h"
#include "shell/memory/online_memory_test.h"

namespace orv {
namespace {

using Doubles = std::vector<double>;

// Fills with blanks on the right up to n characters; resize also cuts a longer string to n.
std::string pad(const std::string& s, size_t n) {
  std::string t = s;
  t.resize(n, ' ');
  return t;
}

// A string longer than n comes back whole. The comparison is needed because the sizes are unsigned
// and n - s.size() would wrap around to a huge count.
std::string right(const std::string& s, size_t n) {
  return std::string(n > s.size() ? n - s.size() : 0, ' ') + s;
}

// ---- binary92 fixtures ----

std::string i4(std::int32_t v) {
  std::string s(4, '\0');
  // Lowest byte first whatever the byte order of the machine: 1000 becomes e8 03 00 00. The cast
  // to unsigned gives -1, the end marker, the bytes ff ff ff ff.
  for (int b = 0; b < 4; ++b) s[b] = char((std::uint32_t(v) >> (8 * b)) & 0xff);
  return s;
}

std::string r8(double v) {
  std::uint64_t u;
  // The bit pattern of the double is copied into an integer so that it can be shifted out lowest
  // byte first: 1.0 ends in the bytes f0 3f.
  std::memcpy(&u, &v, 8);
  std::string s(8, '\0');
  for (int b = 0; b < 8; ++b) s[b] = char((u >> (8 * b)) & 0xff);
  return s;
}

// A binary92 file growing at its end. A record is its data between two copies of its length in
// bytes, so the 8 characters of "binary92" take 16 bytes. Tests append to bytes directly when they
// want a record whose lengths are wrong.
struct Binary92 {
  std::string bytes;
  void record(const std::string& data) {
    bytes += i4(std::int32_t(data.size())) + data + i4(std::int32_t(data.size()));
  }
  void spectrum(double z, const Doubles& x, const Doubles& y, const Doubles& dy) {
    // Five records: n, z, x, y and dy. n is taken from x alone, so y and dy have to be given with
    // the same length for a good file.
    record(i4(std::int32_t(x.size())));
    record(r8(z));
    for (const Doubles* a : {&x, &y, &dy}) {
      std::string data;
      for (double v : *a) data += r8(v);
      record(data);
    }
  }
};

// The header of a binary92 file: integers, reals and texts as given.
Binary92 binary92_header(const std::vector<int>& ints, const Doubles& reals,
                         const std::vector<std::string>& texts) {
  Binary92 b;
  // The header takes four records: the mark, then integers, reals and texts, each with its count
  // in front of the values. Spectrum 1 therefore begins at record 5.
  b.record("binary92");
  std::string data = i4(std::int32_t(ints.size()));
  for (int v : ints) data += i4(v);
  b.record(data);
  data = i4(std::int32_t(reals.size()));
  for (double v : reals) data += r8(v);
  b.record(data);
  data = i4(std::int32_t(texts.size()));
  for (const std::string& t : texts) data += pad(t, 40);
  b.record(data);
  return b;
}

// A good file of two spectra without an end marker, so that each test appends its own ending.
// Integer 11 is 13, which makes texts 11 to 13 documentation; text 12 is blank and has to be
// dropped on loading. Most reals are 0, and just 3.5 and 296 are expected back.
Binary92 sample_binary92() {
  //                   1  2  3  4  5  6  7  8  9  10 11  12
  Binary92 b = binary92_header({3, 0, 0, 7, 0, 0, 0, 0, 1, 0, 13, 0},
                               {0, 3.5, 0, 0, 0, 0, 296, 0, 0, 0},
                               {"old", "title", "d", "/data", "t", "counts",
                                "2Th", "ns", " ", "deg", "first doc", "",
                                "third doc"});
  b.spectrum(12.5, {1, 2, 3}, {10, 20, 30}, {1, 2, 3});
  b.spectrum(25.0, {1, 2, 3}, {11, 21, 31}, {0.5, 0.5, 0.5});
  return b;
}

// Each load creates a new on-line file and stores its number in j_, so the checks after a load
// refer to the latest one.
class OldFormats : public OnlineMemoryTest {
 protected:
  // The flag lasts for the whole run, so without this reset the note on error bars would depend on
  // which tests ran before.
  OldFormats() { ied_negative_dy_reported = false; }
  // Reads with reader into a new on-line file; the error text.
  std::string load(OldFormatReader& reader) {
    Err error;
    int nKout = 0;
    olfcreate(j_, nKout, "&noask", "&noask", error);
    filereadold(reader, j_, nK_, error);
    return error.used();
  }
  std::string load_binary92(const std::string& bytes) {
    std::istringstream in(bytes);
    UnformattedRecords records(in);
    // The mark record is consumed here, since the reader expects the records that follow it.
    // load_ascii92 does the same with its first line, while an IED file has no mark and its reader
    // gets the stream itself to seek in.
    std::string first;
    records.next(first);
    EXPECT_EQ(first, "binary92");
    Binary92Reader reader(records);
    return load(reader);
  }
  std::string load_ascii92(const std::string& text) {
    std::istringstream in(text);
    StreamRecords lines(in);
    std::string first;
    lines.next(first);
    Ascii92Reader reader(lines);
    return load(reader);
  }
  std::string load_ied(const std::string& text) {
    std::istringstream in(text);
    IedReader reader(in);
    return load(reader);
  }
  int spectra() {
    Err error;
    // A file with nothing beyond its header blocks counts as 0 spectra without asking for
    // "#spectra". The number comes from the memory rather than from nK_, so it shows what was
    // really stored before an error.
    return memblocknum(j_) > kHeaderBlocks ? iolfg(j_, "#spectra", error) : 0;
  }
  int j_ = 0, nK_ = 0;
};

// The header entries must come back under new labels: integer 4 as "fu#", real 2 as "E0" and real
// 7 as "T". Texts return padded to their stored widths, 64 for texts, 24 for names and units and
// 80 for documentation.
TEST_F(OldFormats, Binary92FileWithRelabelledParameters) {
  Binary92 b = sample_binary92();
  b.record(i4(-1));
  EXPECT_EQ(load_binary92(b.bytes), "&ff");
  EXPECT_EQ(nK_, 2);
  const FileContents c = file_contents(j_);
  EXPECT_EQ(c.texts, (std::vector<std::pair<std::string, std::string>>{
                         {"fil", pad("old", 64)},
                         {"tit", pad("title", 64)},
                         {"doc", pad("d", 64)},
                         {"dir", pad("/data", 64)}}));
  EXPECT_EQ(c.integers, (std::vector<std::pair<std::string, int>>{
                            {"?cu", 0}, {"fu#", 7}, {"@fixed", 1}}));
  ASSERT_EQ(c.reals.size(), 2u);
  EXPECT_EQ(c.reals[0].label, "E0");
  EXPECT_EQ(c.reals[0].unit, pad("meV", 24));
  EXPECT_EQ(c.reals[0].value, 3.5);
  EXPECT_EQ(c.reals[1].label, "T");
  EXPECT_EQ(c.reals[1].value, 296);
  EXPECT_EQ(c.coordinates,
            (std::vector<std::vector<std::string>>{
                {"x", pad("t", 24), pad("ns", 24)},
                {"y", pad("counts", 24), pad("", 24)},
                {"z1", pad("2Th", 24), pad("deg", 24)}}));
  EXPECT_EQ(c.documentation,
            (std::vector<std::string>{pad("first doc", 80), pad("third doc", 80)}));
  ASSERT_EQ(c.spectra.size(), 2u);
  EXPECT_EQ(c.spectra[1].z, Doubles{25.0});
  EXPECT_EQ(c.spectra[1].y, (Doubles{11, 21, 31}));
  EXPECT_EQ(c.spectra[0].dy, (Doubles{1, 2, 3}));
}

TEST_F(OldFormats, Binary92Errors) {
  const Binary92 good = sample_binary92();
  // Takes its file by value, so good stays without an ending and can be used for several cases.
  auto with_end = [](Binary92 b, int n) {
    b.record(i4(n));
    return b.bytes;
  };
  // One integer more than the 40 a header may hold.
  Binary92 wide = binary92_header(std::vector<int>(41, 0), {}, {});
  Binary92 empty = binary92_header({}, {}, {});
  Binary92 lying = binary92_header({}, {}, {});
  lying.record(i4(2));
  lying.record(r8(0));
  lying.bytes += i4(1000) + r8(1) + r8(2) + i4(1000);  // longer than the file
  Binary92 mismatch = binary92_header({}, {}, {});
  mismatch.record(i4(1));
  mismatch.record(r8(0));
  // The length in front says 8 bytes and the one behind says 9.
  mismatch.bytes += i4(8) + r8(1) + i4(9);
  // Here the framing is right, but y has 8 bytes where n = 2 asks for 16.
  Binary92 short_y = binary92_header({}, {}, {});
  short_y.record(i4(2));
  short_y.record(r8(0));
  short_y.record(r8(1) + r8(2));
  short_y.record(r8(1));
  struct Case { std::string bytes; const char* error; int stored; };
  // Endings added to good fail in spectrum 3 and leave 2 spectra stored; the other files fail in
  // the header or in spectrum 1 and leave none. Only -1 is an end marker: 0 and -2 are refused as
  // counts, and good without an ending fails because the next n cannot be read.
  const Case cases[] = {
      {with_end(good, -1), "&ff", 2},
      {with_end(empty, -1), "eof in first spectrum", 0},
      {with_end(good, 0), "Wrong entry : n<-2 or n=0 in spectrum 3", 2},
      {with_end(good, -2), "Wrong entry : n<-2 or n=0 in spectrum 3", 2},
      {with_end(good, 16385), "Spectrum too long : n = 16385", 2},
      {good.bytes, " Error while reading n in spectrum 3 of binary file", 2},
      {wide.bytes, " Error in header of binary file", 0},
      {lying.bytes, " Error while reading X in spectrum 1 of binary file", 0},
      {mismatch.bytes, " Error while reading X in spectrum 1 of binary file", 0},
      {short_y.bytes, " Error while reading Y in spectrum 1 of binary file", 0},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    EXPECT_EQ(load_binary92(c.bytes), c.error);
    EXPECT_EQ(spectra(), c.stored) << c.error;
  }
}

// A real that is not finite, in the header or in any spectrum, ends the
// load as a record that cannot be read does: the record is named, the
// error is that of the record, and only the spectra before it were stored.
TEST_F(OldFormats, Binary92WithANumberThatIsNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each argument puts a value into a known record. The reals are record 3, and spectrum k fills
  // records 5k to 5k + 4 in the order n, z, x, y, dy, so y of spectrum 2 is record 13, z of
  // spectrum 3 is 16 and its dy is 19.
  auto file = [](const Doubles& reals, double z3, double y2, double dy3) {
    Binary92 b = binary92_header({}, reals, {"", "", "", "", "", "", "2Th"});
    b.spectrum(1, {1, 2}, {10, 20}, {1, 1});        // records 5 to 9
    b.spectrum(2, {1, 2}, {11, y2}, {1, 1});        // records 10 to 14
    // The minus sign turns inf into a negative infinity, so that both signs are tried.
    b.spectrum(z3, {1, 2}, {12, 22}, {1, -dy3});    // records 15 to 19
    b.record(i4(-1));
    return b.bytes;
  };
  struct Case { std::string bytes; int record; const char* error; int stored; };
  const Case cases[] = {
      {file({296, nan}, 3, 21, 1), 3, " Error in header of binary file", 0},
      {file({296}, 3, nan, 1), 13,
       " Error while reading Y in spectrum 2 of binary file", 1},
      {file({296}, inf, 21, 1), 16,
       " Error while reading z in spectrum 3 of binary file", 2},
      {file({296}, 3, 21, inf), 19,
       " Error while reading D in spectrum 3 of binary file", 2},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    ScriptedConsole console;
    EXPECT_EQ(load_binary92(c.bytes), c.error);
    EXPECT_EQ(console.output(), " non-finite number in record " +
                                    std::to_string(c.record) + "\n");
    EXPECT_EQ(spectra(), c.stored) << c.error;
    EXPECT_EQ(nK_, c.stored) << c.error;
  }
  // The same file with finite values loads completely, so the refusals above come from the numbers
  // and not from the layout.
  empty_online_memory();
  EXPECT_EQ(load_binary92(file({296}, 3, 21, 1)), "&ff");
  EXPECT_EQ(spectra(), 3);
}

// With 920 spectra the reader meets the end marker when asked for number 921, and the load ends
// well. With 921 that spectrum is read, but filereadold checks k before storing it, so 920 remain
// in both cases.
TEST_F(OldFormats, AtMost920Spectra) {
  for (int count : {920, 921}) {
    empty_online_memory();
    Binary92 b = binary92_header({}, {}, {});
    for (int k = 1; k <= count; ++k) b.spectrum(k, {1}, {2}, {3});
    b.record(i4(-1));
    EXPECT_EQ(load_binary92(b.bytes),
              count == 920 ? "&ff" : "File contains more than 920 spectra");
    EXPECT_EQ(spectra(), 920);
  }
}

// ---- ASCII-92 ----

// A channel line: two blanks before each 16-column field.
std::string a92(const std::string& x, const std::string& y, const std::string& dy) {
  // The line is 54 columns wide. An empty string leaves its field blank, which the reader accepts.
  return "  " + right(x, 16) + "  " + right(y, 16) + "  " + right(dy, 16);
}

std::string ascii92(const std::string& counts, const std::vector<std::string>& body) {
  std::string text = "ASCII-92\n" + counts + "\n";
  for (const std::string& line : body) text += line + "\n";
  return text;
}

TEST_F(OldFormats, Ascii92WithoutZCoordinate) {
  // The counts announce 2 integers, 1 real and 6 texts, followed by one line for each. Texts 5 and
  // 6 name x and y; texts 7 and 10, the name and unit of z, lie beyond the six, so filereadold
  // sets the z values 45 and 90 to 0.
  const std::string text = ascii92(
      "   2     1     6  ",
      {"         3", "        12", "   2.5", "run", "", "", "",
       "energy", "intensity",
       "       2", "       45.", a92("1.0", "20", ""), a92("2.5", "3.0", "0.1"),
       "       1", "90", a92("1", "2", "3"), "      -1"});
  EXPECT_EQ(load_ascii92(text), "&ff");
  const FileContents c = file_contents(j_);
  EXPECT_EQ(c.integers, (std::vector<std::pair<std::string, int>>{{"?cu", 0}}));
  ASSERT_EQ(c.reals.size(), 1u);
  EXPECT_EQ(c.reals[0].label, "2th");
  EXPECT_EQ(c.reals[0].value, 2.5);
  ASSERT_EQ(c.coordinates.size(), 2u);
  EXPECT_EQ(c.coordinates[0][1], pad("energy", 24));
  ASSERT_EQ(c.spectra.size(), 2u);
  // no name and no unit of z: every z value is 0
  EXPECT_EQ(c.spectra[0].z, Doubles{0});
  EXPECT_EQ(c.spectra[1].z, Doubles{0});
  // without a point a real field has 8 implied decimals
  EXPECT_EQ(c.spectra[0].x, (Doubles{1.0, 2.5}));
  EXPECT_DOUBLE_EQ(c.spectra[0].y[0], 20e-8);
  EXPECT_DOUBLE_EQ(c.spectra[1].dy[0], 3e-8);
}

TEST_F(OldFormats, Ascii92Errors) {
  struct Case { std::string text; const char* error; };
  // The cases move through the file in reading order, from the counts over the parameter blocks to
  // n, z and the channels, each one breaking off or spoiling the text at the next step.
  const Case cases[] = {
      {ascii92("   x", {}), " Error in parameter block header of ASCII file"},
      {ascii92("  41     0     0", {}),
       " Error in parameter block header of ASCII file"},
      {ascii92("   1     0     0", {"one"}),
       " Error in integer parameter block of ASCII file"},
      {ascii92("   0     1     0", {}),
       " Error in real parameter block of ASCII file"},
      {ascii92("   0     0     1", {}),
       " Error in text parameter block of ASCII file"},
      {ascii92("   0     0     0", {}),
       " Error while reading n in spectrum 1 of ASCII file"},
      {ascii92("   0     0     0", {"      -1"}), "eof in first spectrum"},
      {ascii92("   0     0     0", {"       1"}),
       " Error while reading z in spectrum 1 of ASCII file"},
      {ascii92("   0     0     0", {"       2", "0", "  1  2  3", "  1  x"}),
       " Error while reading X Y D in spectrum 1 of ASCII file"},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    EXPECT_EQ(load_ascii92(c.text), c.error) << c.text;
  }
}

// ---- IED ----

// One IED spectrum: zone 0 to zone 7, with channels x (in the field as
// given), the angle (real 1) and the temperature (real 7) fields.
std::string ied_spectrum(const std::string& angle, const std::string& t,
                         const std::vector<std::string>& channels,
                         bool with_zone3 = true) {
  std::string z0;
  // The counts in order: one title line in zone 1, three coordinate lines or none in zone 3, two
  // notes in zone 4, one unused line in zone 5, none in zone 6, and the number of channels last.
  for (int v : {0, 1, 0, with_zone3 ? 3 : 0, 2, 1, 0, int(channels.size())})
    z0 += right(std::to_string(v), 5);
  std::string s = z0 + "\n Vanadium test\n";
  // Fields without a point take the decimals of their format: an angle of 4532 is 45.32, 3550 is
  // 3.55, 12000 is 1.2, a temperature of 296000 is 296 and 509 is 50.9. The widths have to match
  // the format of zone 2 exactly.
  s += " " + right(angle, 6) + "    3550" + "   12000" + right(t, 9) + "   509" +
       " 1\n";
  s += "   " + right("1.23450E+05", 13) + "    1500" + "       0" + "   25000\n";
  if (with_zone3)
    s += " " + pad("w", 27) + "meV\n " + pad("S(q,w)", 27) + "meV-1\n " +
         pad("2Th", 27) + "deg\n";
  s += " first note\n second note\nunused line\n";
  for (const std::string& c : channels) s += "      " + c + "\n";
  return s;
}

// A channel: x (9 columns), y (13), dy (12), all without points.
std::string channel(const std::string& x, const std::string& y,
                    const std::string& dy) {
  return right(x, 9) + right(y, 13) + right(dy, 12);
}

// The reader first takes the x fields as 0.2 and 0.1, sees them descend and starts again with 5
// implied decimals, which gives 2.0, 1.0 and 0.5, stored in reverse. y and dy turn round with x,
// so 3.5 stays with x = 0.5.
TEST_F(OldFormats, IedWithDescendingX) {
  const std::vector<std::string> descending = {
      channel("200000", "150000", "1000"), channel("100000", "250000", "2000"),
      channel("50000", "350000", "3000")};
  const std::string text = ied_spectrum("4532", "296000", descending) +
                           ied_spectrum("6000", "300000", descending);
  EXPECT_EQ(load_ied(text), "&ff");
  // Both the angle and the temperature change between the spectra, but the angle has become the z
  // value, so just real 7 is reported. The stored T stays 296, as the parameters are stored at the
  // first spectrum.
  EXPECT_EQ(output(), "irregularity in rPar 7 at K = 2, value = 300\n");
  const FileContents c = file_contents(j_);
  ASSERT_EQ(c.spectra.size(), 2u);
  // 5 implied decimals, stored with x ascending
  EXPECT_EQ(c.spectra[0].x, (Doubles{0.5, 1.0, 2.0}));
  EXPECT_EQ(c.spectra[0].y, (Doubles{3.5, 2.5, 1.5}));
  EXPECT_EQ(c.spectra[0].dy, (Doubles{0.3, 0.2, 0.1}));
  // the z value is the scattering angle, real 1
  EXPECT_DOUBLE_EQ(c.spectra[0].z[0], 45.32);
  EXPECT_DOUBLE_EQ(c.spectra[1].z[0], 60.0);
  EXPECT_EQ(c.integers, (std::vector<std::pair<std::string, int>>{
                            {"?cu", 0}, {"@fixed", 1}, {"?det-bal-sym", 1}}));
  std::vector<std::string> reals;
  for (const RealEntry& r : c.reals) reals.push_back(r.label + "=" + std::to_string(r.value));
  EXPECT_EQ(reals, (std::vector<std::string>{
                       "E0=3.550000", "q=1.200000", "L[fpi1]=0.150000",
                       "P=2.500000", "T=296.000000", "at-mass=50.900000",
                       "cts[mon]=123450.000000"}));
  EXPECT_EQ(c.texts[1].second, pad("Vanadium test", 64));
  EXPECT_EQ(c.coordinates[2],
            (std::vector<std::string>{"z1", pad("2Th", 24), pad("deg", 24)}));
  EXPECT_EQ(c.documentation,
            (std::vector<std::string>{pad("first note", 80), pad("second note", 80)}));
}

TEST_F(OldFormats, IedDefaultsAndMendedValues) {
  std::string text = ied_spectrum(
      "4532", "296000",
      {channel("100000", "1", "-1000"), channel("200000", "2", "1000")}, false);
  // Both spectra have a dy of -0.1 that becomes 0, yet the note and its bells are expected once.
  text = text + text;  // two spectra with negative error bars
  EXPECT_EQ(load_ied(text), "&ff");
  EXPECT_EQ(output(), std::string(" data have negative error bars\n"
                                  " minderwertige Software benutzt ?\n") +
                          bells(7));
  const FileContents c = file_contents(j_);
  EXPECT_EQ(c.coordinates,
            (std::vector<std::vector<std::string>>{
                {"x", pad("w", 24), pad("meV", 24)},
                {"y", pad("S(q,w)", 24), pad("meV-1", 24)},
                {"z1", pad("2Th", 24), pad("", 24)}}));
  EXPECT_EQ(c.spectra[1].x, (Doubles{0.1, 0.2}));
  EXPECT_EQ(c.spectra[1].dy, (Doubles{0, 0.1}));

  // x in hundreds of kelvin
  empty_online_memory();
  std::string hk = ied_spectrum("4532", "296000",
                                {channel("100000", "1", "1000")});
  // The first "meV" directly before a line end is the unit of x, since that of y reads "meV-1".
  // The x field 100000 is 0.1 and becomes 10 in kelvin.
  hk.replace(hk.find("meV\n"), 4, "hK\n");
  EXPECT_EQ(load_ied(hk), "&ff");
  const FileContents k = file_contents(j_);
  EXPECT_EQ(k.coordinates[0][2], pad("K", 24));
  EXPECT_DOUBLE_EQ(k.spectra[0].x[0], 10.0);
}

TEST_F(OldFormats, IedErrors) {
  const std::string one = ied_spectrum("4532", "296000",
                                       {channel("100000", "1", "1000")});
  std::string bad_zone2 = one;
  // The replacement has the same width, so the columns after it stay in place and just this field
  // is unreadable.
  bad_zone2.replace(bad_zone2.find("    3550"), 8, "    3x50");
  std::string bad_zone3 = one;
  // The first four counts of zone 0 take 20 columns; the fourth, the lines of zone 3, becomes 2.
  bad_zone3.replace(0, 20, "    0    1    0    2");
  struct Case { std::string text; const char* error; int stored; };
  // One unreadable line counts as an empty file, while a second line after it makes the file one
  // of another kind. The last case cuts off the final line, the single channel, by searching for
  // the line end before it; size() - 2 steps over the closing line end.
  const Case cases[] = {
      {"", "file is completely empty&eof", 0},
      {"hello\n", "spectrum  1  is empty", 0},
      {"hello\nworld\n", "spectrum  1  is no IED file (bad format in zone 0)", 0},
      {one + one + bad_zone2, "spectrum  3  bad format in zone 2", 2},
      {bad_zone3, "spectrum  1  has bad format : #lines (zone 3) <> 0,3", 0},
      {one.substr(0, one.rfind('\n', one.size() - 2) + 1),
       "spectrum  1  bad format in first data line", 0},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    EXPECT_EQ(load_ied(c.text), c.error) << c.text;
    EXPECT_EQ(spectra(), c.stored) << c.error;
  }
}

}  // namespace
}  // namespace orv
