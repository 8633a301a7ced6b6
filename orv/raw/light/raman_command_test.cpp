/*
 * Drives the command rrawram from end to end: scan files are written into a scratch directory, the
 * answers of a user are typed in, and the resulting on-line file is read back and compared. The
 * expected values are worked out from the header entries and the counts, so a change of units,
 * error bars or spectrum order shows up. A scan has to be written before the run that reads it,
 * and the on-line memory is emptied between runs because the checks look for the result in file 1.
 */
#include "raw/light/raman_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "raw/light/format98_fixture_test.h"
#include "raw/stored_files_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

// The Raman export of the test data: shifts in cm-1 (falling) and
// intensities.
struct Export {
  std::vector<double> shift, intensity;
};

Export raman_export() {
  std::ifstream in(std::string(WORKBENCH_SOURCE_DIR) +
                   "/tests/data/light-scattering/Raman_rampy_VG175_1.txt");
  Export e;
  std::string line;
  std::getline(in, line);  // "#Wave #Intensity"
  double s = 0, i = 0;
  // A file that cannot be opened gives an empty result and an unreadable value ends the reading
  // early, both without a message, so the caller checks the number of points.
  while (in >> s >> i) {
    e.shift.push_back(s);
    e.intensity.push_back(i);
  }
  return e;
}

// The wavelength in nm of a Stokes shift in cm-1 from the line at 514.5 nm.
double wavelength_of(double shift) { return 1.0 / (1.0 / 514.5 - shift * 1e-7); }

std::string number(double v) {
  std::ostringstream s;
  s.precision(12);
  s << v;
  return s.str();
}

// The order of the entries matters: RefusalsAndWarnings changes "no. scans" as [5] and "dwell
// time" as [6]. The values of "file" and "no. points" are replaced by write_scan.
Entries raman_header(double first, double last, const std::string& pol = "VV") {
  return {{"file", "r000017.ram"},     {"sample", "VG175"},
          {"sample temperature", "295"}, {"scattering angle", "90"},
          {"laser wavelength", "514.5"}, {"no. scans", "1"},
          {"dwell time", "200 msec"},    {"start wavelength", number(first)},
          {"end wavelength", number(last)}, {"polarization", pol},
          {"no. points", "0"}};
}

class RamanCommand : public OnlineMemoryTest {
 protected:
  RamanCommand() {
    std::filesystem::create_directory("ram");
  }
  // A scan of the counts, "no. points" set to their number.
  void write_scan(int k, Entries header, const std::vector<double>& counts) {
    // The header is a copy, so the caller's own stays as it was. Its file name is padded to six
    // digits like the name on disk, 17 giving r000017.ram.
    for (auto& [key, value] : header) {
      if (key == "no. points") value = std::to_string(counts.size());
      if (key == "file") value = "r" + std::string(6 - std::to_string(k).size(), '0') + std::to_string(k) + ".ram";
    }
    char name[32];
    std::snprintf(name, sizeof name, "ram/r%06d.ram", k);
    write_file(name, scan_file("Raman", header, counts));
  }
  std::string run(const std::string& typed) {
    return run_command(rrawram, typed,
                       {"\\p dir-raw-ram ram/r", "\\p raman-dark 0.01"},
                       out_);
  }
  ScratchDirectory dir_;
  std::string out_;
};

TEST_F(RamanCommand, RatesAgainstWavelengthOfARealSpectrum) {
  const Export e = raman_export();
  ASSERT_EQ(e.intensity.size(), 1015u);
  const double l0 = wavelength_of(e.shift.front()),
               l1 = wavelength_of(e.shift.back());
  write_scan(17, raman_header(l0, l1), e.intensity);
  const int N = 1015;

  EXPECT_EQ(run("0\n17\n\nt\n-\n"), "&ff") << out_;
  EXPECT_NE(out_.find("  stored spectrum as file 1\n"), std::string::npos)
      << out_;
  ASSERT_EQ(memblockinq("nF"), 1);
  Err error;
  Text<40> text;
  tolfg(1, "fil", text, error);
  EXPECT_EQ(text.used(), "r17");
  EXPECT_EQ(coordinate(1, "x"), "lambda nm");
  EXPECT_EQ(coordinate(1, "y"), "I(lambda) cts/sec");
  EXPECT_EQ(doc(1, 1), "Raman/ 17");
  EXPECT_EQ(doc(1, 2), "polarization: VV");
  EXPECT_EQ(iolfg(1, "#Z", error), 0);
  EXPECT_EQ(rolfgg(1, "T", "K", error), 295);
  EXPECT_EQ(rolfgg(1, "2th", " ", error), 90);
  EXPECT_EQ(rolfgg(1, "lambda_i", "nm", error), 514.5);
  EXPECT_EQ(rolfgg(1, "lambda_offs", "nm", error), 0);
  EXPECT_EQ(rolfgg(1, "numor", " ", error), 17);
  ASSERT_TRUE(error.ok()) << error.used();
  const Stored s = spectrum(1, 1);
  ASSERT_EQ(s.x.size(), 1015u);
  for (int i = 0; i < N; ++i) {
    // N points span N - 1 steps, so the last channel stands at the end wavelength. The step is
    // negative here, since falling shifts give falling wavelengths.
    EXPECT_NEAR(s.x[i], l0 + i * (l1 - l0) / (N - 1), 1e-9) << i;
    EXPECT_DOUBLE_EQ(s.y[i], 5 * e.intensity[i]) << i;
    EXPECT_DOUBLE_EQ(s.dy[i], 5 * std::sqrt(e.intensity[i])) << i;
  }

  // Level 1: 0.01 counts per msec over 200 msec.
  empty_online_memory();
  EXPECT_EQ(run("1\n17\n\nt\n-\n"), "&ff") << out_;
  EXPECT_EQ(doc(1, 2), "y - dark counts 1e-2/msec");
  const Stored d = spectrum(1, 1);
  for (int i = 0; i < N; i += 101) {
    // The 2 dark counts are taken off the count but added in full to its error, not in quadrature:
    // 100 counts give 490 +- 60 per second.
    EXPECT_DOUBLE_EQ(d.y[i], 5 * (e.intensity[i] - 2)) << i;
    EXPECT_DOUBLE_EQ(d.dy[i], 5 * (std::sqrt(e.intensity[i]) + 2)) << i;
  }
}

TEST_F(RamanCommand, FrequencyShiftsAndOffsets) {
  write_scan(5, raman_header(514.0, 515.0), {4, 9, 16});
  write_scan(6, raman_header(514.0, 515.0), {1, 1, 1});
  EXPECT_EQ(run("2\n1\n0\n1\n5\n\nt\n-\n"), "&ff") << out_;
  EXPECT_EQ(coordinate(1, "x"), "f GHz");
  EXPECT_EQ(coordinate(1, "y"), "I(f) cts/sec");
  // Speed of light in nm GHz. The rounding matters: 299792.458 would move the first shift, about
  // 567 GHz, by some 8e-5, far outside the tolerance of 1e-9.
  const double c = 299792.5 * 1000;
  const Stored s = spectrum(1, 1);
  ASSERT_EQ(s.x.size(), 3u);
  EXPECT_EQ(s.x[1], 0.0);
  EXPECT_NEAR(s.x[0], (1 / 514.0 - 1 / 514.5) * c, 1e-9);
  EXPECT_GT(s.x[0], 0.0);
  EXPECT_LT(s.x[2], 0.0);

  // Three offsets, step 4 pm around 10 pm, for two scans: z5 of each.
  empty_online_memory();
  EXPECT_EQ(run("2\n1\n10\n3\n4\n5,6\nboth\nt\n-\n"), "&ff") << out_;
  EXPECT_NE(out_.find("  stored 6 spectra as file 1\n"), std::string::npos)
      << out_;
  EXPECT_EQ(coordinate(1, "z1"), "lambda_offs nm");
  EXPECT_EQ(coordinate(1, "z2"), "numor ");
  const double offsets[] = {0.006, 0.010, 0.014};
  for (int K = 1; K <= 6; ++K) {
    const Stored t = spectrum(1, K);
    // The offset varies fastest, so K = 5 is the second offset, 0.010 nm, of scan 6. It is
    // subtracted from the laser wavelength: with 0.006 nm the channel at 514.5 nm moves from 0 to
    // about -6.8 GHz.
    EXPECT_NEAR(t.z[0], offsets[(K - 1) % 3], 1e-15) << K;
    EXPECT_EQ(t.z[1], K <= 3 ? 5 : 6);
    EXPECT_NEAR(t.x[1], (1 / 514.5 - 1 / (514.5 - t.z[0])) * c, 1e-6);
  }

  // Level 4: the susceptibility of each scan, one spectrum per sign.
  empty_online_memory();
  // The shifts are about 567, 0 and -566 GHz. Zero belongs to neither sign, so each segment has
  // one point; temperature and scan number are the same for both, which leaves iSEG as the only z.
  EXPECT_EQ(run("4\n1\n0\n1\n5\n\nt\n-\n"), "&ff") << out_;
  EXPECT_EQ(coordinate(1, "y"), "Chi''(f) ");
  Err error;
  EXPECT_EQ(iolfg(1, "#spectra", error), 2);
  EXPECT_EQ(spectrum(1, 1).z, (Values{-1}));
  EXPECT_EQ(spectrum(1, 2).z, (Values{1}));

  // A scan of one channel stands at its start wavelength.
  empty_online_memory();
  write_scan(7, raman_header(514.0, 515.0), {4});
  EXPECT_EQ(run("0\n7\n\nt\n-\n"), "&ff") << out_;
  EXPECT_EQ(spectrum(1, 1).x, (Values{514.0}));
}

TEST_F(RamanCommand, RefusalsAndWarnings) {
  Entries three = raman_header(514.0, 515.0);
  three[5].second = "3";
  Entries none = raman_header(0, 0);
  Entries dwell = raman_header(514.0, 515.0);
  dwell[6].second = "0";
  write_scan(1, three, {1, 2});
  write_scan(2, none, {1, 2});
  write_scan(3, dwell, {1, 2});
  struct Case {
    const char* typed;
    const char* error;
  } cases[] = {
      {"0\n1\n\nt\n", "nsc<>1 in raman not yet foreseen"},
      {"0\n2\n\nt\n", "constant wavelength incompatible with chosen output mode"},
      {"0\n3\n\nt\n", "dwell time <= 0"},
      {"2\n0\n", " "},
      {"2\n1\n0\n0\n", " "},
      {"2\n1\n0\n2\n0\n", " "},
      {"0\n9\n\nt\n", "cannot open old file ram/r000009.ram"},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    EXPECT_EQ(run(c.typed), c.error) << c.typed << out_;
  }
  // The list of a batch that failed is offered again.
  empty_online_memory();
  // The blank answer takes over the 9 of the last entry in cases, so that entry has to stay last
  // and scan 9 must not be written.
  EXPECT_EQ(run("0\n\n\nt\n"), "cannot open old file ram/r000009.ram");
  empty_online_memory();
  write_scan(4, raman_header(514.0, 515.0, "VV"), {1, 2});
  write_scan(5, raman_header(514.0, 515.0, "VH"), {1, 2});
  EXPECT_EQ(run("0\n4,5\nboth\nt\n-\n"), "&ff") << out_;
  EXPECT_NE(out_.find(" WARNING: different polarisation ? VH vs VV\n" +
                      bells(1)),
            std::string::npos)
      << out_;
  // The warning does not stop the command: the first scan's polarization documents the file, and
  // the second adds no line before "&eoc".
  EXPECT_EQ(doc(1, 2), "polarization: VV");
  EXPECT_EQ(doc(1, 3), "&eoc");
}

}  // namespace
}  // namespace orv
