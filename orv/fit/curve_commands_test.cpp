/*
 * Drives the curve commands as a user would, with typed answers from a ScriptedConsole, and then
 * reads the results back from the on-line files, the settings record or the printed text. Small
 * helpers build closed data files with known units and z values, and curve_of makes a curve file
 * over them for a given model and parameter count. The commands find their files by number, so the
 * helpers hand back only that number. The fit settings are shared by the whole program, and the
 * test that changes them puts them back.
 */
#include "fit/curve_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fit/fit_settings.h"
#include "fit/spectrum_file_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// A closed data file of nK spectra of three points, x in "s", y in "cts".
int data_file(int nK) {
  int j = 0, count = 0;
  Err error;
  olfcreate(j, count, "&noask", "&noask", error);
  olfcnup(j, "x", "t", "s", error);
  olfcnup(j, "y", "counts", "cts", error);
  const Values x = {0, 1, 2}, y = {2, 5, 8}, dy = {0, 0, 0};
  for (int K = 1; K <= nK; ++K)
    olfputspe(j, K, 0, nullptr, 3, x.data(), y.data(), dy.data(), error);
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

std::string unit_of(int j, const char* label) {
  Text<24> name, unit;
  Err error;
  olfcnug(j, label, name, unit, error);
  EXPECT_TRUE(error.ok()) << label << ": " << error.used();
  return unit.used();
}

class CurveCommands : public OnlineMemoryTest {};


TEST_F(CurveCommands, UnitsFromTheUnitPowers) {
  const int data = data_file(1);
  struct Case {
    int ifu;
    int nP;
    std::vector<std::string> units;  // p1, p2, ...
  };
  // The data have x in s and y in cts. Model 1 is p1 + p2 x, so p1 takes the unit of y and p2 that
  // of y over x, written "s-1*cts".
  const Case cases[] = {
      {1, 2, {"cts", "s-1*cts"}},
      {4, 2, {"s-1*cts", "s"}},
      {11, 2, {"??", ""}},
      {8, 5, {"?", "?", "?", "?", "?"}},
      {21, 2, {"cts", "s-1"}},
  };
  for (const Case& k : cases) {
    const int curve = curve_of(data, k.ifu, k.nP);
    for (int ip = 1; ip <= k.nP; ++ip)
      EXPECT_EQ(unit_of(curve, ("p" + std::to_string(ip)).c_str()),
                k.units[ip - 1])
          << "model " << k.ifu << " p" << ip;
  }
}

TEST_F(CurveCommands, CurveSpectraFollowTheDataFile) {
  // Three data spectra must give three curve spectra, and model 23 with three parameters gives
  // each of them three points.
  const int data = data_file(3);
  const int curve = curve_of(data, 23, 3);
  Err error;
  EXPECT_EQ(iolfg(curve, "#spectra", error), 3);
  for (int K = 1; K <= 3; ++K) {
    Values x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
    int n = 0;
    olfgetxyd(curve, K, n, x.data(), y.data(), dy.data(), error);
    EXPECT_EQ(n, 3);
    // A new curve starts with zeros: its values, the error of the first one, and x[0], where a fit
    // later leaves the reduced sum of squares.
    EXPECT_EQ(y[0] + y[1] + y[2] + dy[0] + x[0], 0.0);
  }
  EXPECT_TRUE(error.ok()) << error.used();
}

// The catalogue of the listing test: models 1 .. 50, all defined.
void fifty_models(int ifu, Txt label, Txt formula, Txt, Txt, int& nP) {
  // The label "&lastentry" is how a text routine tells the listing that the catalogue has ended;
  // here number 51 is the first to give it.
  if (ifu > 50) return label.set("&lastentry");
  label.set("model " + std::to_string(ifu));
  formula.set("f");
  nP = 1;
}

// Counts occurrences anywhere in the text, not just at line starts. The listing prints two blanks
// before a label, hence the blanks in the "  model " searched for.
int count_lines(const std::string& text, const std::string& start) {
  int n = 0;
  for (size_t at = text.find(start); at != std::string::npos;
       at = text.find(start, at + 1))
    ++n;
  return n;
}

TEST_F(CurveCommands, ListingPausesAfterEvery23Lines) {
  struct Case {
    const char* typed;
    int result;
    int lines;
    int pauses;
  };
  const Case cases[] = {
      {"\n\n", 0, 50, 2},  // 0 at each pause runs to the end
      {"7\n", 7, 23, 1},   // a model number ends the listing
      {"\n-1\n", -1, 46, 2},
  };
  for (const Case& k : cases) {
    ScriptedConsole console(k.typed);
    EXPECT_EQ(list_models(fifty_models), k.result) << k.typed;
    const std::string out = console.output();
    EXPECT_EQ(count_lines(out, "  model "), k.lines) << k.typed;
    EXPECT_EQ(count_lines(out, " Function no. [continue help]"), k.pauses)
        << k.typed;
  }
}

TEST_F(CurveCommands, SettingsDefaultsLeaveTheRecordUnchanged) {
  // A copy of the shared record, used both to compare with after a run of empty answers and to
  // restore the settings at the end.
  const FitSettings before = fitset;
  {
    // Nine questions; " Monitor what" is not asked at frequency -1.
    ScriptedConsole console("\n\n\n\n\n\n\n\n");
    Err error;
    cusetfit(error);
    const std::string out = console.output();
    EXPECT_EQ(out.find(" Monitor what"), std::string::npos);
    EXPECT_NE(out.find(" Display matrices"), std::string::npos);
  }
  EXPECT_EQ(fitset.tolerance, before.tolerance);
  EXPECT_EQ(fitset.max_variation, before.max_variation);
  EXPECT_EQ(fitset.eta, before.eta);
  EXPECT_EQ(fitset.eta_single, before.eta_single);
  EXPECT_EQ(fitset.reduce, before.reduce);
  EXPECT_EQ(fitset.calls, before.calls);
  EXPECT_EQ(fitset.monitor_frequency, before.monitor_frequency);
  EXPECT_EQ(fitset.monitor_kind, before.monitor_kind);
  EXPECT_EQ(fitset.display_matrices, before.display_matrices);
  {
    // 0 at the frequency skips " Monitor what"; 5 asks it.
    ScriptedConsole console(
        "1e-10\n\n\n\n\n10000\n0\n\n"  // first call
        "\n\n\n\n\n\n5\n3\n\n");       // second call
    // One script feeds both calls. The first uses eight answers, as frequency 0 drops the monitor
    // question; the second uses nine, with 5 as the frequency and 3 as the kind.
    Err error;
    cusetfit(error);
    // Has to come before the second call, since the same console collects the output of both and
    // the question appears there.
    EXPECT_EQ(console.output().find(" Monitor what"), std::string::npos);
    EXPECT_EQ(fitset.tolerance, 1e-10);
    EXPECT_EQ(fitset.calls, 10000);
    EXPECT_EQ(fitset.monitor_frequency, 0);
    cusetfit(error);
    EXPECT_NE(console.output().find(" Monitor what"), std::string::npos);
    EXPECT_EQ(fitset.monitor_frequency, 5);
    EXPECT_EQ(fitset.monitor_kind, 3);
  }
  fitset = before;
}

TEST_F(CurveCommands, SameAnswersCopyRangeAndFlagsOfTheFirstCurve) {
  const int data = data_file(1);
  const int curves[3] = {curve_of(data, 1, 2), curve_of(data, 1, 2),
                         curve_of(data, 1, 2)};
  // The first curve takes the range 2 to 5, the weighting answers y, n, y and n for the
  // convolution. The last two lines accept these same answers for the second and the third curve.
  ScriptedConsole console("2 5\ny\nn\ny\nn\ny\ny\n");
  Err error;
  cusetaux(3, curves, error);
  ASSERT_TRUE(error.ok()) << error.used();
  for (int j : curves) {
    Text<24> unit;
    EXPECT_EQ(rolfg(j, "fit-i", unit, error), 2.0) << j;
    EXPECT_EQ(rolfg(j, "fit-f", unit, error), 5.0) << j;
    EXPECT_EQ(iolfg(j, "?weight-stp-x", error), 1) << j;
    EXPECT_EQ(iolfg(j, "?weight-err-y", error), 0) << j;
    EXPECT_EQ(iolfg(j, "?weight-log-y", error), 1) << j;
    EXPECT_EQ(iolfg(j, "?conv", error), 0) << j;
  }
  EXPECT_TRUE(error.ok()) << error.used();
}

TEST_F(CurveCommands, DataFilesAreRefused) {
  const int data = data_file(1);
  const int numbers[1] = {data};
  // The plus sign turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one list.
  for (auto command : {+[](const int* n, Err& e) { cusetaux(1, n, e); },
                       +[](const int* n, Err& e) { cusetpar(1, n, 0, e); }}) {
    Err error;
    command(numbers, error);
    EXPECT_EQ(error.used(), " File is not a curve");
  }
  Err error;
  // An empty selection ends silently, even though the array still holds the data file that was
  // refused above.
  cusetaux(0, numbers, error);
  EXPECT_TRUE(error.silent());
}

// A closed file of three spectra over the z values 10, 20, 30.
int file_over_z() {
  int j = 0, count = 0;
  Err error;
  olfcreate(j, count, "&noask", "&noask", error);
  olfcnup(j, "x", "t", "s", error);
  olfcnup(j, "y", "counts", "cts", error);
  olfcnup(j, "z1", "T", "K", error);
  const Values x = {0, 1, 2}, y = {2, 5, 8}, dy = {0, 0, 0};
  // Each spectrum carries one z value, 10 K, which the test below matches with the abscissae of an
  // integral file.
  for (int K = 1; K <= 3; ++K) {
    const double z = 10.0 * K;
    olfputspe(j, K, 1, &z, 3, x.data(), y.data(), dy.data(), error);
  }
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// Collects parameter ip, counted from 1, across the curve's spectra. The loop expects exactly the
// three spectra that file_over_z makes.
Values parameter_values(int curve, int ip) {
  Values v;
  Err error;
  for (int K = 1; K <= 3; ++K) {
    Values x(kMaxChannels), y(kMaxChannels);
    int n = 0;
    olfgetxy(curve, K, n, x.data(), y.data(), error);
    v.push_back(y[ip - 1]);
  }
  EXPECT_TRUE(error.ok()) << error.used();
  return v;
}

TEST_F(CurveCommands, ValuesFromAnIntegralFile) {
  // The blocks below build on one curve file: the first sets parameter 1, and the other two must
  // leave those values in place.
  const int curve = curve_of(file_over_z(), 1, 2);
  // The integral file: x the temperatures (descending), y the values.
  const int integral = spectrum_file({30, 20, 10}, {9, 8, 7});
  const std::string I = std::to_string(integral);
  {
    // Chooses parameter 1, "f" for values from a file, the file's number, and then an empty line
    // to leave the dialog.
    ScriptedConsole console("1\nf\n" + I + "\n\n");
    Err error;
    cusetpar(1, &curve, 0, error);
    EXPECT_TRUE(error.ok()) << error.used();
  }
  // The values are matched by z and not by position: z = 10 finds 7 at the end of the integral
  // file and z = 30 finds 9 at its start. Copying in file order would give 9, 8, 7.
  EXPECT_EQ(parameter_values(curve, 1), (Values{7, 8, 9}));
  // 0 at the spectrum question ends the command; the file keeps its values.
  const std::string three = std::to_string(file_over_z());
  {
    // This file has three spectra, so the command must ask which one to take, and the 0 answers
    // that question.
    ScriptedConsole console("1\nf\n" + three + "\n0\n");
    Err error;
    cusetpar(1, &curve, 0, error);
    EXPECT_NE(console.output().find(" Take which of the 3 spectra in the 2nd file"),
              std::string::npos);
    EXPECT_TRUE(error.silent()) << error.used();
  }
  // z values without partner: the escape of the match is reported and the
  // parameter asked again.
  const int far = spectrum_file({100, 200}, {1, 2});
  {
    // The abscissae 100 and 200 are far from the z values 10, 20 and 30. The 0 leaves the match,
    // and the empty lines end the dialog when it asks again.
    ScriptedConsole console("1\nf\n" + std::to_string(far) + "\n0\n\n\n");
    Err error;
    cusetpar(1, &curve, 0, error);
    EXPECT_TRUE(error.ok()) << error.used();
    EXPECT_NE(console.output().find("correspondence not clear"), std::string::npos);
  }
  // Still the values of the first block, so neither the abandoned question nor the failed match
  // wrote anything to parameter 1.
  EXPECT_EQ(parameter_values(curve, 1), (Values{7, 8, 9}));
}

}  // namespace
}  // namespace orv
