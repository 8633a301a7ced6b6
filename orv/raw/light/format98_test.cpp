/*
 * Small scan files, right and wrong in one point each, are read back through rrawrt98, and
 * hand-made header entries go straight to decparfpi. read_scan supplies the arrays the reader
 * fills and gathers its results in a Read, so that a test can compare the error text, counts and
 * keys. The file tests set up a scratch directory before writing, and a scripted console takes
 * what the code prints.
 */
#include "raw/light/format98.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raw/light/format98_fixture_test.h"
#include "shell/memory/spectra.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

// What one call of the reader left behind, also after an error: count and keys then cover the
// entries accepted before it stopped, and n is -1 if no number of points had been found.
struct Read {
  std::string error;
  int count = 0, n = 0;
  std::string sample;
  std::vector<double> counts;
  std::vector<HeaderKey> keys;
};

Read read_scan(const std::string& prefix, int number,
               const std::string& expected = "") {
  std::vector<HeaderKey> keys(kHeaderEntries);
  std::vector<HeaderValue> values(kHeaderEntries);
  // Filled with -7 so that a channel the reader did not set stands out.
  std::vector<double> counts(kMaxChannels, -7.0);
  Text<80> sample;
  Read r;
  Err error;
  // A blank expected sample switches the sample check off, so files without a "sample" entry can
  // be read too.
  rrawrt98(prefix, "fpi", number, r.count, kHeaderEntries, keys.data(),
           values.data(), expected.empty() ? CTxt(" ") : CTxt(expected),
           sample, r.n, counts.data(), error);
  r.error = error.used();
  r.sample = sample.used();
  // n is the number from the header even when the reader refused it, for instance 16385 or -1, so
  // it is checked before it bounds a copy.
  if (r.n > 0 && r.n <= kMaxChannels) r.counts.assign(counts.begin(), counts.begin() + r.n);
  r.keys.assign(keys.begin(), keys.begin() + r.count);
  return r;
}

const std::string kFormat = "Tandem raw data format 98";

std::string padded(const std::string& s, size_t n) {
  std::string t = s;
  t.resize(n, ' ');
  return t;
}

// The format line is compared over 80 columns: an x in column 80 spoils it, one in column 81 is
// cut off. The message shows its first 30 characters, so the x does not appear there. In
// "fpi2/t000017.dat" the first integer is 2, which is why that name is refused for scan 17.
TEST(RawFormat98, FilesAndTheirMessages) {
  ScratchDirectory dir;
  ScriptedConsole console;
  const std::string points = header_line("no. points", "3");
  // Three counts, matching the three points above; the case with 4 points runs out of lines
  // instead.
  const std::string data = "------\n 1 2 3\n";
  std::string many;
  // With "no. points" these make 49 entries, and the marker is the 50th and last line the reader
  // looks at. One more entry pushes the marker out of reach.
  for (int i = 1; i <= 48; ++i) many += header_line("key " + std::to_string(i), "x");
  struct Case {
    const char* what;
    std::string file;
    int number;
    const char* expected_sample;
    std::string error;
  } cases[] = {
      {"empty file", "", 17, "", "Read error in first line"},
      {"one character more within 80 columns",
       padded(kFormat, 79) + "x\n" + points + data, 17, "",
       "bad data format: " + kFormat},
      {"characters beyond column 80 do not matter",
       padded(kFormat, 80) + "x\n" + points + data, 17, "", "&ff"},
      {"Raman format line", "Raman raw data format 98\n" + points + data, 17,
       "", "&ff"},
      {"no points", kFormat + "\n" + header_line("sample", "s") + data, 17, "",
       "n not found or <= 0"},
      {"no marker", kFormat + "\n" + points, 17, "",
       "Read error in header block"},
      {"49 header lines", kFormat + "\n" + points + many + data, 17, "", "&ff"},
      {"50 header lines",
       kFormat + "\n" + points + many + header_line("one more", "") + data, 17,
       "", "too many header lines"},
      {"file with its number",
       kFormat + "\n" + header_line("file", "t000017.dat") + points + data, 17,
       "", "&ff"},
      {"file with another first number",
       kFormat + "\n" + header_line("file", "fpi2/t000017.dat") + points + data,
       17, "",
       "input file name \"fpi2/t000017.dat\" has other number than 17"},
      {"file without a number",
       kFormat + "\n" + header_line("file", "tscan.dat") + points + data, 17,
       "", "no file number in input file name \"tscan.dat\""},
      {"expected sample found",
       kFormat + "\n" + header_line("sample", "white light") + points + data,
       17, "white light", "&ff"},
      {"another sample than expected",
       kFormat + "\n" + header_line("sample", "glycerol") + points + data, 17,
       "white light", "&sam2"},
      {"fewer counts than points",
       kFormat + "\n" + header_line("no. points", "4") + data, 17, "",
       "Read error in data block"},
      {"a count that is no number",
       kFormat + "\n" + points + "------\n 1 x 3\n", 17, "",
       "Read error in data block"},
      {"more points than a spectrum holds",
       kFormat + "\n" + header_line("no. points", "16385") + data, 17, "",
       "too many points: 16385"},
  };
  for (const Case& c : cases) {
    // The cases share one file name, so each has to be written just before it is read.
    write_file("s000017.fpi", c.file);
    EXPECT_EQ(read_scan("s", c.number, c.expected_sample).error, c.error)
        << c.what;
  }
  // The open fails in a directory that does not exist; the wording is left free, only some error
  // is required.
  EXPECT_NE(read_scan("nothere/s", 17).error, "&ff");
}

TEST(RawFormat98, KeysCountsAndGroupsOfEight) {
  ScratchDirectory dir;
  ScriptedConsole console;
  // The dotted key fills its 20 columns exactly; its trailing dots are read as blanks, so both
  // spellings give the same entry.
  for (const std::string key : {"no. points..........", "no. points"}) {
    write_file("s000009.fpi",
               kFormat + "\n" + header_line("sample", "glycerol") +
                   header_line(key, "9 channels") +
                   "--- counts\n1,2,3 4 5 6 7 8 99\n9\n");
    const Read r = read_scan("s", 9);
    ASSERT_EQ(r.error, "&ff") << key;
    EXPECT_EQ(r.n, 9);
    // The first group is complete after 8, so the 99 left on its line is skipped, and the ninth
    // count comes from the next line. The 9 points themselves are read from "9 channels", where
    // text after the digits is ignored.
    EXPECT_EQ(r.counts, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(r.sample, "glycerol");
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.keys[1], "no. points");
  }
  // A group goes on over lines; exponents with D.
  write_file("s000010.fpi", kFormat + "\n" + header_line("no. points", "10") +
                                "---\n1 2 3\n4 5 6 7 8\n1.5D2 -2E-1\n");
  // The first eight counts come from two lines, three and five, and the last two form a group of
  // their own: 1.5D2 is 150 and -2E-1 is -0.2.
  EXPECT_EQ(read_scan("s", 10).counts,
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 150, -0.2}));
}

// Start and end temperature take precedence over the sample temperature, wherever they stand in
// the header: both give their mean, (200 + 202) / 2 = 201, and one alone is taken as it is. A
// value without a number, as in "none", leaves the field unchanged.
TEST(RawFormat98, FabryPerotScanParameters) {
  struct Case {
    Entries entries;
    double sample_temperature;
    double spacing;  // carried over from the scan before: 3
  } cases[] = {
      {{{"start temperature", "200 K"}, {"end temperature", "202"},
        {"sample temperature", "150"}}, 201, 3},
      {{{"end temperature", "150"}, {"sample temperature", "99"}}, 150, 3},
      {{{"start temperature", "120"}, {"sample temperature", "99"}}, 120, 3},
      {{{"sample temperature", "99"}, {"mirror spacing", "2.5 mm"}}, 99, 2.5},
      {{{"mirror spacing", "none"}}, 0, 3},
  };
  ScriptedConsole console;
  for (const Case& c : cases) {
    std::vector<HeaderKey> keys;
    std::vector<HeaderValue> values;
    for (const auto& [k, v] : c.entries) {
      keys.emplace_back(k);
      values.emplace_back(v);
    }
    FpiScan scan;
    // The spacing has to survive the call unless the header sets it, while 77 and 4 have to give
    // way to the defaults 0 and -1, as neither carries over from the scan before.
    scan.spacing = 3;
    scan.fsr = 77;
    scan.sweeps = 4;
    Err error;
    decparfpi(kHeaderEntries, static_cast<int>(keys.size()), keys.data(),
              values.data(), scan, error);
    EXPECT_EQ(scan.sample_temperature, c.sample_temperature);
    EXPECT_EQ(scan.spacing, c.spacing);
    EXPECT_EQ(scan.fsr, 0);
    EXPECT_EQ(scan.sweeps, -1);
    EXPECT_EQ(scan.wavelength, 514.5);
  }
  const HeaderKey keys[] = {"no. sweeps", "no. scans", "comment",
                            "polarization", "laser power", "fsr [chs]"};
  const HeaderValue values[] = {"10", "-12 sweeps", "a  test", "VV", "0.3",
                                "256"};
  FpiScan scan;
  Err error;
  decparfpi(kHeaderEntries, 6, keys, values, scan, error);
  // "no. sweeps" and "no. scans" set the same field, so the later entry wins over the 10, and its
  // minus sign is kept.
  EXPECT_EQ(scan.sweeps, -12);
  EXPECT_EQ(scan.comment, "a  test");
  EXPECT_EQ(scan.polarisation, "VV");
  EXPECT_EQ(scan.power, 0.3);
  EXPECT_EQ(scan.fsr, 256);
  // The comment is echoed once with both its blanks, and the other entries print nothing.
  EXPECT_EQ(console.output(), " comment / a  test\n");
}

}  // namespace
}  // namespace orv
