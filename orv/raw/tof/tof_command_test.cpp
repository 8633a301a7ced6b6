// The time-of-flight reduction command on real IN6 numors, checked
// against the test's own parse of the files.
#include "raw/tof/tof_command.h"

#include <gsl/gsl_sf_debye.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "raw/tof/data_set.h"
#include "raw/tof/tof_fixture_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

std::string data_file(const std::string& path) {
  return std::string(WORKBENCH_SOURCE_DIR) + "/tests/data/" + path;
}

// The contents of a gzip file, unpacked by gzip.
std::string gunzip(const std::string& path) {
  const std::string command = "gzip -dc '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  if (pipe == nullptr) return text;
  char buffer[65536];
  size_t n = 0;
  // The byte count from fread is used, not a terminator, so a short last piece is added at its
  // true length.
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    text.append(buffer, n);
  pclose(pipe);
  return text;
}

// Empty lines keep their place, and indices start at 0: lines[33] is the 34th line of the file.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

// The numbers of lines first, first + 1, ... until count are read.
std::vector<double> numbers(const std::vector<std::string>& lines, size_t first,
                            size_t count) {
  // Text that is no number ends the reading of its line only. If the lines run out first, the
  // result is shorter than count.
  std::vector<double> v;
  for (size_t i = first; v.size() < count && i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    double d;
    while (v.size() < count && in >> d) v.push_back(d);
  }
  return v;
}

// A numor as this test reads it: the float blocks and the counts.
struct Numor {
  std::vector<std::string> lines;
  std::vector<float> f1, f2;
  std::vector<std::vector<double>> counts;
  // The index counts from 1, so F1(32) is f1[31].
  float F1(int k) const { return f1[k - 1]; }
  float F2(int k) const { return f2[k - 1]; }
};

Numor parse(const std::string& text) {
  Numor n;
  n.lines = lines_of(text);
  // The first float block announces its length on this line and its values start on the next.
  const int nf = std::atoi(n.lines[33].c_str());
  // Narrowed to float so that the values carry single-precision rounding; the tests compare some
  // of them exactly with stored parameters.
  for (double d : numbers(n.lines, 34, nf)) n.f1.push_back(float(d));
  // The second float block is found by its marker, because the length of the first varies. The
  // text must contain that marker, as the search has no other end. Its values start two lines
  // below.
  size_t second = 34;
  while (n.lines[second].compare(0, 3, "FFF") != 0) ++second;
  for (double d : numbers(n.lines, second + 2, 128)) n.f2.push_back(float(d));
  // Each spectrum block has its channel count three lines below the marker and its counts from the
  // fourth, so counts[0] is spectrum 1.
  for (size_t i = second; i < n.lines.size(); ++i) {
    if (n.lines[i].compare(0, 3, "SSS") != 0) continue;
    const int nch = std::atoi(n.lines[i + 3].c_str());
    n.counts.push_back(numbers(n.lines, i + 4, nch));
  }
  return n;
}

// Unpacked and parsed once, then shared read-only by the tests that need it.
const Numor& numor_142198() {
  static const Numor n =
      parse(gunzip(data_file("ill-numor/IN6_142198_iFit.dat.gz")));
  return n;
}

// Name and unit are joined by a blank even if the unit is empty, which is why the tests expect
// "2th " with a blank at its end.
std::string coordinate(int j, const char* label) {
  Text<24> name, unit;
  Err error;
  olfcnug(j, label, name, unit, error);
  return name.used() + " " + unit.used();
}

std::string doc_line(int j, int i) {
  Text<80> line;
  Err error;
  olfcomling(j, i, line, error);
  return line.used();
}

double real(int j, const char* label) {
  Text<24> unit;
  Err error;
  return rolfg(j, label, unit, error);
}

// Matches anywhere in the text; a "\n" in the searched string is what pins it to a line's start or
// end.
bool has(const std::string& text, const std::string& line) {
  return text.find(line) != std::string::npos;
}

class TofCommand : public OnlineMemoryTest {
 protected:
  TofCommand() {
    // The settings outlive a command, so without this reset the answers of one test would become
    // the defaults of the next.
    tof_settings() = TofSettings{};
    std::filesystem::create_directories("tof/in6");
    std::filesystem::create_directories("tof/in5");
    write_file("tof/in6/142198",
               gunzip(data_file("ill-numor/IN6_142198_iFit.dat.gz")));
    write_file("tof/in6/140700",
               gunzip(data_file("ill-numor/IN6_140700_iFit.dat.gz")));
    const std::string n6453 =
        read_file(data_file("ill-numor/IN6_006453_iFit2007.dat"));
    write_file("tof/in6/006453", n6453);
    // The same contents under another run number, for the case where the number in the file does
    // not match its name.
    write_file("tof/in6/006454", n6453);
    // The same contents as a run of another instrument, which the reader must refuse.
    write_file("tof/in5/006453", n6453);
    // A file of another kind under a run number, which must end in a read error.
    write_file("tof/in6/057276", read_file(data_file("ill-tas/ILL_IN20.dat")));
  }

  // Runs the command with the typed lines; the error text it left.
  std::string run(const char* instrument, const std::string& typed) {
    ScriptedConsole console(typed);
    // This is the key for cycle 0, the cycle typed in the tests; &inst stands for the instrument,
    // so IN6 is read from tof/in6.
    ml_reply("\\p dir-raw-n-new tof/&inst/");
    ml_reply("\\p tof-epeak-xtol-i 10");
    ml_reply("\\p tof-epeak-ytol-i 10");
    ml_reply("\\p tof-epeak-xtol-f 1");
    ml_reply("\\p tof-epeak-ytol-f 1");
    Err error;
    rrawtof(instrument, error);
    // Taken while the console object still exists; the tests search it after the run.
    out_ = console.output();
    // A command that ends without an error leaves "&ff" here, which the tests compare with.
    return error.used();
  }

  // As members these are built before the constructor body writes the run files.
  ScratchDirectory scratch_;
  std::string out_;
};

// Cycle 0, offset 0, the runs; no background, no vanadium, no monitor,
// no conversion, the sample's own peaks, option 0, the defaults, title t,
// delete nothing.
std::string plain_counts(const std::string& runs) {
  // The answers count by position: a question added to or removed from the dialog shifts all that
  // follow. There is no closing "-" for the next sample list, so a test that expects success has
  // to add it.
  return "0\n0\n" + runs + "\n-\n-\nn\nn\n\n0\n0\n\n\n\nt\n0\n";
}

TEST_F(TofCommand, CountsOfARealRunInFlightTimePerMetre) {
  const Numor& raw = numor_142198();
  // A second data set with the rest as before.
  ASSERT_EQ(run("IN6", plain_counts("142198") + "142198\ny\n\n\n-\n"), "&ff");
  EXPECT_TRUE(has(out_, "  stored 340 spectra as file 1\n"));
  EXPECT_TRUE(has(out_, "All the rest as before [n] ?"));
  EXPECT_TRUE(has(out_, " delete some spectra according to option 0\n"));
  EXPECT_TRUE(has(out_, "  stored 340 spectra as file 2\n"));
  double monitor = 0.0;
  for (int c = 0; c < 1023; ++c) monitor += raw.counts[0][c];
  // A fixed number checks the test's own parser, so that parser and reader cannot agree on the
  // same mistake unnoticed.
  EXPECT_EQ(monitor, 239807.0);
  const std::string log = read_file("inz.log");
  EXPECT_TRUE(has(log, "read numor 142198 - Monitor = 239807\n"));
  EXPECT_TRUE(has(log, "\nVanadium as above\n"));

  EXPECT_EQ(coordinate(1, "x"), "tof msec/m");
  EXPECT_EQ(coordinate(1, "y"), "I(2th,tof) cts");
  EXPECT_EQ(coordinate(1, "z1"), "2th ");
  const double cw = raw.F2(18), L = raw.F2(27), lambda = raw.F2(21);
  // The constant is widened from float as in rrt_input; the nearly exact comparison of cts[mon]
  // below needs the same rounding.
  const double E0 = double(81.805f) / (lambda * lambda);
  for (int s = 1; s <= 340; ++s) {
    const TofSpectrum sp = tof_spectrum(1, s);
    ASSERT_EQ(sp.y.size(), 1023u);
    // The angles start at the 32nd value of the first float block, so spectrum 1 has F1(32).
    EXPECT_EQ(sp.z, std::vector<double>{double(raw.F1(s + 31))});
    for (int c = 1; c <= 1023; ++c) {
      // The output runs backwards: its channel 1 is compared with index 1022 of the raw counts,
      // channel 1023 with index 0.
      ASSERT_EQ(sp.y[c - 1], raw.counts[s - 1][1023 - c]) << s << " " << c;
      ASSERT_EQ(sp.dy[c - 1], std::sqrt(sp.y[c - 1]));
      if (c < 1023) {
        // Flight time per metre falls by one channel width from channel to channel; the 1000 turns
        // microseconds into milliseconds.
        ASSERT_NEAR(sp.x[c - 1] - sp.x[c], cw / (1000.0 * L), 1e-12);
      }
    }
    // The second data set took all settings over, so it must repeat the first one exactly.
    ASSERT_EQ(tof_spectrum(2, s).y, sp.y);
  }
  // Fixed numbers again, independent of the parser above.
  const TofSpectrum fourth = tof_spectrum(1, 4);
  EXPECT_NEAR(fourth.z[0], 10.33, 0.005);
  EXPECT_EQ(fourth.y[399], 81.0);
  EXPECT_DOUBLE_EQ(real(1, "cts[mon]"),
                   monitor / std::sqrt(double(25.305f) / E0));
  EXPECT_NEAR(real(1, "cts[mon]"), 84212.9, 0.05);
  EXPECT_NEAR(real(1, "E0"), 3.12061, 5e-6);
  EXPECT_EQ(real(1, "T"), double(raw.F2(11)));
  EXPECT_NEAR(real(1, "T"), 295.24, 1e-4);
  EXPECT_EQ(real(1, "FP"), double(raw.F2(27)));
  EXPECT_EQ(real(1, "Cw"), double(raw.F2(18)));
  Text<40> sub;
  Err error;
  tolfg(1, "sub", sub, error);
  EXPECT_EQ(sub.used(), "IN6");
  // The title stands in quotes, and its leading blanks belong to it.
  EXPECT_EQ(doc_line(1, 2), "\"      D2O, 295K\"");
}

TEST_F(TofCommand, RunsThatDoNotFitEndTheCommand) {
  struct Case {
    const char* instrument;
    const char* runs;
    const char* message;
    const char* failed;  // the file of the run whose reader failed
  };
  const Case cases[] = {
      {"IN6", "142198,140700", "Sum numors/ / wavelengths too different", ""},
      {"IN6", "6453,142198", "Sum numors/ / no. of data blocks 256<>340", ""},
      {"IN6", "6454", "inconsistent number of run or invalid data format",
       "run 6454 not read from tof/in6/006454"},
      {"IN5", "6453", "RRT_In_ILL/ Det-Codes/ expected III",
       "run 6453 not read from tof/in5/006453"},
      {"IN6", "57276", "Read from data file / error 92",
       "run 57276 not read from tof/in6/057276"},
      {"FOCUS", "6453", "RRT_Input/ Unknown instrument", "run 6453 not read"},
      {"IN6", "6456", "RRT_In_ILL/ #channels <> nCh in spectrum 4",
       "run 6456 not read from tof/in6/006456"},
      {"IN6", "6453,6455", "Read from data file / error 98",
       "run 6455 not read from tof/in6/006455"},
  };
  // Run 6453 as 6456 with 511 channels announced in spectrum 4, and as
  // 6455 cut after 300 lines.
  std::vector<std::string> lines = lines_of(read_file("tof/in6/006453"));
  // The run number in the header line has to follow the file name, otherwise the reader would stop
  // at the number before it came to the damaged block.
  lines[1].replace(2, 6, "006456");
  lines[364] = "     511";
  std::string damaged;
  for (const std::string& l : lines) damaged += l + "\n";
  write_file("tof/in6/006456", damaged);
  // Goes on from the lines already changed. The altered channel count does not matter here, as it
  // stands behind the 300 lines that are kept.
  lines[1].replace(2, 6, "006455");
  std::string cut;
  for (size_t i = 0; i < 300; ++i) cut += lines[i] + "\n";
  write_file("tof/in6/006455", cut);
  for (const Case& c : cases) {
    // Each case needs to be a first data set: otherwise the question about the rest as before
    // would take one of the typed answers.
    tof_settings() = TofSettings{};
    EXPECT_EQ(run(c.instrument, plain_counts(c.runs)), c.message) << c.runs;
    // The files the failed data set made are gone, and a run whose reader
    // failed is named with its file.
    EXPECT_EQ(memblockinq("nF"), 0) << c.runs;
    // An empty name marks a failure found only after both runs were read; no run may then be
    // reported as unread.
    if (*c.failed != '\0') {
      EXPECT_TRUE(has(out_, std::string(c.failed) + "\n")) << out_;
    } else {
      EXPECT_FALSE(has(out_, "not read")) << out_;
    }
    // Keeps files left by one failing case from spoiling the file count of the next.
    empty_online_memory();
    if (std::string(c.runs) == "6454") {
      const std::vector<std::string> lines =
          lines_of(read_file("tof/in6/006454"));
      EXPECT_TRUE(has(out_, "header line \"" + CTxt(lines[1]).used() + "\"\n"));
      EXPECT_TRUE(has(out_, "#run : given/read 6454 6453\n"));
    }
    if (std::string(c.instrument) == "IN5") {
      const std::vector<std::string> lines =
          lines_of(read_file("tof/in5/006453"));
      EXPECT_TRUE(has(out_, "\n" + CTxt(lines[167]).used() + "\n"));
    }
  }
}

TEST_F(TofCommand, NoOtherRunsMeansTheSamplesOwnPeaks) {
  // The 1 asks for another file, and the "-" after it gives an empty list. That switches the other
  // file off again, so its background is not asked for and the next answer goes to the frame
  // overlap option.
  ASSERT_EQ(run("IN6",
                "0\n0\n142198\n-\n-\nn\nn\n\n1\n-\n0\n\n\n"
                "\nt\n0\n-\n"),
            "&ff");
  EXPECT_TRUE(has(out_, "Other file number ?"));
  EXPECT_TRUE(has(out_, "\n  elastic peak from sample\n"));
  EXPECT_FALSE(has(out_, "going to read runs from other file"));
  EXPECT_TRUE(has(out_, "  stored 340 spectra as file 1\n"));
}

TEST_F(TofCommand, EndsAtOnceOnNoRunsOrAnUnknownInstrument) {
  EXPECT_EQ(run("IN6", "0\n0\n-\n"), "&ff");
  EXPECT_EQ(memblockinq("nF"), 0);
  // The first command wrote this log; it has to go so that the last check speaks of the second
  // command alone.
  std::filesystem::remove("inz.log");
  // No input is typed, because the instrument is refused before the first question.
  EXPECT_EQ(run("IN3", ""),
            "Instruments are IN4,IN5,IN6,TOF,MIB,SIL,FCS,FOC,DCS,NEAT -");
  EXPECT_FALSE(std::filesystem::exists("inz.log"));
}

// The vanadium <u_x^2> of the Debye model: 3 hbar^2 / (m k theta) times
// 1/4 + D1(theta/T) / (theta/T), D1 the first Debye function.
double vanadium_msd(double T) {
  const double hbar = 1.054571817e-34, k = 1.380649e-23,
               amu = 1.66053906660e-27;
  // At 295.24 K the ratio r is about 1.216. The factor 1e20 in the result turns square metres into
  // square angstroms.
  const double theta = 359.0, m = 50.94 * amu, r = theta / T;
  return 3.0 * hbar * hbar / (m * k * theta) * 1e20 *
         (0.25 + gsl_sf_debye_1(r) / r);
}

// E is in meV; at 4 meV the result is about 0.784. Only the ratio of two such values enters the
// test, so a constant factor would cancel.
double efficiency(double E) {
  return std::exp(double(-0.0565f) / std::sqrt(E)) *
         (1.0 - std::exp(double(-3.284f) / std::sqrt(E)));
}

TEST_F(TofCommand, VanadiumNormalisedEnergySpectra) {
  const Numor& raw = numor_142198();
  // Sample and vanadium 142198, converted, peaks from the vanadium, with
  // efficiency correction and the Debye-Waller factor, option 0.
  ASSERT_EQ(run("IN6",
                "0\n0\n142198\n-\n142198\n-\ny\nn\n0\ny\ny\n0\nn\n\n"
                "\nt\n0\n-\n"),
            "&ff");
  // The temperature comes from the raw file, so the question for it must not appear.
  EXPECT_TRUE(has(out_, "Vanadium temperature: 295.24\n"));
  EXPECT_FALSE(has(out_, "Enter Vanadium temperature"));
  const double T = raw.F2(11);
  const double msd = vanadium_msd(T);
  const size_t at = out_.find(" <u_x^2> = ");
  ASSERT_NE(at, std::string::npos);
  // The 11 skips the searched label itself. The command prints a thousand times the value in
  // square angstroms.
  EXPECT_NEAR(std::atof(out_.c_str() + at + 11), 1000.0 * msd, 0.0015);

  const double lambda = raw.F2(21), cw = raw.F2(18), L = raw.F2(27);
  const double E0 = double(81.805f) / (lambda * lambda);
  // Elastic flight time over the path L in microseconds: a neutron of wavelength lambda covers
  // 0.003956 / lambda metres per microsecond.
  const double tel = L * lambda / 0.003956;
  // The table: the vanadium intensity is the sample's over the DWF.
  const std::vector<std::string> log = lines_of(read_file("inz.log"));
  int checked = 0;
  for (const std::string& l : log) {
    int i = 0;
    double angle, sample, vana, ps, pv;
    char cs[4] = "", cv[4] = "";
    // Table rows are recognised by their length and six leading numbers; other lines of the log
    // are passed over.
    if (l.size() < 60 || std::sscanf(l.c_str(), "%d %lf %lf %lf %lf %lf", &i,
                                     &angle, &sample, &vana, &ps, &pv) != 6)
      continue;
    // Anything but blanks from this column on is a trouble code; such rows are left out.
    if (std::sscanf(l.c_str() + 54, "%3s %3s", cs, cv) > 0) continue;
    const double a = raw.F1(i + 31) * M_PI / 180.0;
    const double q = 4.0 * M_PI / lambda * std::sin(a / 2.0);
    // Sample and vanadium are the same run, so their intensities differ only by the Debye-Waller
    // factor at q. The tolerance is relative, to allow for the rounded figures of the table.
    EXPECT_NEAR(vana, sample / std::exp(-q * q * msd), 6e-4 * vana) << l;
    ++checked;
  }
  // Guards against a changed table layout, with which the loop would match nothing and pass.
  EXPECT_GT(checked, 300);

  EXPECT_EQ(coordinate(1, "x"), "w meV");
  EXPECT_EQ(coordinate(1, "y"), "S(2th,w) meV-1");
  EXPECT_EQ(doc_line(1, 3), "normalized to 142198");
  const TofSpectrum sp = tof_spectrum(1, 4);
  ASSERT_EQ(sp.x.size(), 1023u);
  double first_ratio = 0.0;
  for (int c = 1; c <= 1023; ++c) {
    const double x = sp.x[c - 1];
    // Flight time relative to the elastic one, for a final energy E0 + x: x = 3 E0 gives 0.5.
    // Equal time channels are therefore equal steps of rho, though not of x.
    const double rho = 1.0 / std::sqrt(1.0 + x / E0);
    if (c < 1023) {
      ASSERT_LT(x, sp.x[c]);
      const double next = 1.0 / std::sqrt(1.0 + sp.x[c] / E0);
      ASSERT_NEAR(rho - next, cw / tel, 1e-9);
    }
    const double counts = raw.counts[3][1023 - c];
    // An empty channel gives no usable ratio.
    if (counts <= 0) continue;
    // One channel spans 2 E0 cw / (rho^3 tel) in energy, and dividing by that gives rho^3; the
    // fourth power of rho comes from the ratio of initial to final wave vector, which equals rho.
    const double J = 0.5 * tel * std::pow(rho, 4) / (E0 * cw);
    const double ratio =
        sp.y[c - 1] / (J * efficiency(E0) / efficiency(E0 + x) * counts);
    if (first_ratio == 0.0) first_ratio = ratio;
    // The vanadium intensity is unknown here but the same for all channels, so the first channel
    // with counts sets the ratio the others must keep.
    ASSERT_NEAR(ratio, first_ratio, 1e-9 * first_ratio) << c;
  }
  // Also shows that at least one channel was compared.
  EXPECT_GT(first_ratio, 0.0);
}

TEST_F(TofCommand, VanadiumWithoutTemperatureAsksForIt) {
  // The typed 300 answers the extra question. The returned error is not looked at, since only the
  // question matters here.
  run("IN6",
      "0\n0\n140700\n-\n140700\n-\ny\nn\n0\ny\ny\n0\nn\n\n300\n\nt\n0\n-\n");
  EXPECT_TRUE(has(out_, "Enter Vanadium temperature in K: "));
}

}  // namespace
}  // namespace orv
