// Tests of "cp" refusals and of "ci" and "cnn" on curve files built here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fit/curve_commands.h"
#include "fit/spectrum_file_test.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// A closed data file of nK spectra of three points over the temperatures
// 10, 20, ... K.
int data_over_temperature(int nK) {
  int j = 0, count = 0;
  Err error;
  olfcreate(j, count, "&noask", "&noask", error);
  tolfp(j, "fil", "run", error);
  olfcnup(j, "x", "t", "s", error);
  olfcnup(j, "y", "counts", "cts", error);
  olfcnup(j, "z1", "T", "K", error);
  // The points lie on y = 3x + 2 and do not depend on K, so the spectra of a file differ in z
  // alone. A z mixed up later shows in the coordinates, not in these counts.
  const Values x = {0, 1, 2}, y = {2, 5, 8}, dy = {0, 0, 0};
  for (int K = 1; K <= nK; ++K) {
    const double z = 10.0 * K;
    olfputspe(j, K, 1, &z, 3, x.data(), y.data(), dy.data(), error);
  }
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}


// Curve spectrum K holds p_i = 10K + i with errors K + i/10 and the sum
// of squares K/100 in x(1).
void fill_fitted(int C, int nS, int nP) {
  Err error;
  int nKout = 0;
  olfopen(C, 1, nKout, error);
  for (int K = 1; K <= nS; ++K) {
    // A curve spectrum stores parameters as points: point i carries p_i in y and its error in dy,
    // hence nP points. For K = 2 and nP = 2 that gives y = 21, 22 and dy = 2.1, 2.2.
    Values x(nP, 0.0), y(nP), dy(nP);
    // "ci" reads x[0] as the value for number 21, so the sum of squares has to sit in the first
    // point.
    x[0] = K / 100.0;
    for (int i = 1; i <= nP; ++i) {
      y[i - 1] = 10.0 * K + i;
      dy[i - 1] = K + i / 10.0;
    }
    // The z of the curve spectrum is read back and handed over again with the new points, because
    // the export uses it as the x of its files.
    double z = 0.0;
    olfget1z(C, K, 1, z, error);
    olfputspe(C, K, 1, &z, nP, x.data(), y.data(), dy.data(), error);
  }
  olfclos(C, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
}

struct Spectrum {
  Values x, y, dy;
};

Spectrum spectrum_of(int j, int K) {
  // olfgetxyd is given no buffer length, so the vectors start at kMaxChannels and are cut to n
  // afterwards. Comparing a whole vector then checks the number of points too.
  Spectrum s{Values(kMaxChannels), Values(kMaxChannels), Values(kMaxChannels)};
  int n = 0;
  Err error;
  olfgetxyd(j, K, n, s.x.data(), s.y.data(), s.dy.data(), error);
  EXPECT_TRUE(error.ok()) << error.used();
  for (Values* v : {&s.x, &s.y, &s.dy}) v->resize(n);
  return s;
}

std::string text_of(int j, const char* label) {
  Text<64> text;
  Err error;
  tolfg(j, label, text, error);
  EXPECT_TRUE(error.ok()) << label << ": " << error.used();
  return text.used();
}

// The line after the last one reads "&eoc".
std::string last_documentation_line(int j) {
  Text<80> line, last;
  Err error;
  // The end mark is tested before the line is kept, so last holds the line ahead of "&eoc", or
  // stays empty if there is none. A read error also ends the loop and fails the expectation below.
  for (int i = 1; error.ok(); ++i) {
    olfcomling(j, i, line, error);
    if (line == "&eoc") break;
    last = line;
  }
  EXPECT_TRUE(error.ok()) << error.used();
  return last.used();
}

class CurveEditing : public OnlineMemoryTest {};

// These cases answer no "a" or "p": the editor's plot is never called.
void no_plot(CTxt, int, const int*, CTxt, Err& error) {
  // An error, not a quiet return, lets an unexpected call show up in the error the tests compare.
  error.set("no plot in this test");
}

TEST_F(CurveEditing, EditorRefusesFilesThatDoNotMatchTheFirst) {
  const int D = data_over_temperature(3);
  struct Case {
    const char* name;
    std::function<void(int G)> change;  // made to the second curve
    std::string message;                // %G, %F: the file numbers
  };
  // Each case alters one property of G and leaves the others equal to F. The count case, for
  // example, keeps "fu#" at 1, so the models still agree when the parameter counts 2 and 3 are
  // compared.
  const Case cases[] = {
      {"no curve", [](int G) { Err e; iolfp(G, "?cu", 0, e); },
       " File %G is not a curve"},
      {"other model", [](int G) { Err e; iolfp(G, "fu#", 4, e); },
       " File %G is another function than file %F"},
      {"other count", [](int G) { Err e; iolfp(G, "#fit-par", 3, e); },
       "PROGRAM ERROR/ nP<> although ifu=="},
      {"other formula", [](int G) { Err e; tolfp(G, "fit-formula", "a*x", e); },
       "PROGRAM ERROR/ formulae <>"},
      {"other name", [](int G) { Err e; olfcnup(G, "p2", "slope", "cts", e); },
       " File %G has other parameter(s) than file %F"},
      {"other unit", [](int G) { Err e; olfcnup(G, "p1", "a", "K", e); },
       " File %G has other parameter(s) than file %F"},
  };
  for (const Case& c : cases) {
    // A change stays in its file, so both curves are made anew for each case.
    const int F = curve_of(D, 1, 2), G = curve_of(D, 1, 2);
    c.change(G);
    std::string expected = c.message;
    // One replacement per key is enough, as no message names the same file twice.
    for (auto [key, value] : {std::pair{"%G", G}, std::pair{"%F", F}})
      if (auto at = expected.find(key); at != std::string::npos)
        expected.replace(at, 2, std::to_string(value));
    const int numbers[2] = {F, G};
    Err error;
    editcpar(2, numbers, no_plot, error);
    EXPECT_EQ(error.used(), expected) << c.name;
  }
  const int numbers[1] = {D};
  Err error;
  editcpar(1, numbers, no_plot, error);
  EXPECT_EQ(error.used(), " File is not a curve");
  // The same Err is used again, so the refusal above has to be cleared before silent() is asked
  // about the empty selection.
  error.clear();
  editcpar(0, numbers, no_plot, error);
  EXPECT_TRUE(error.silent());
}

TEST_F(CurveEditing, EditorValueReachesEverySpectrumWithErrorsZero) {
  const int D = data_over_temperature(3);
  const int curves[2] = {curve_of(D, 1, 2), curve_of(D, 1, 2)};
  for (int C : curves) fill_fitted(C, 3, 2);
  ScriptedConsole console("1\n4.5\n1\n\n");
  Err error;
  editcpar(2, curves, no_plot, error);
  ASSERT_TRUE(error.ok()) << error.used();
  for (int C : curves) {
    for (int K = 1; K <= 3; ++K) {
      const Spectrum s = spectrum_of(C, K);
      // Only p1 takes the typed value; p2 keeps 12, 22 and 32 from fill_fitted.
      EXPECT_EQ(s.y, (Values{4.5, 10.0 * K + 2})) << C << " " << K;
      // The errors were filled with non-zero numbers, so zeros here come from the edit, and for
      // the untouched p2 as well.
      EXPECT_EQ(s.dy, (Values{0, 0})) << C << " " << K;
    }
    EXPECT_EQ(text_of(C, "fit-range&weight"), "parameters as given");
  }
  // Before the edit p1 is 11, 21 and 31 in the three spectra, so there is a variation to report.
  EXPECT_NE(console.output().find("varies from"), std::string::npos);
}

TEST_F(CurveEditing, ExportMakesParameterAndSumFilesOverTemperature) {
  const int D = data_over_temperature(20);
  const int C = curve_of(D, 1, 2);
  fill_fitted(C, 20, 2);
  Err error;
  // A unit "?" is what makes the export ask for one and store the answer in the curve.
  olfcnup(C, "p1", "width", "?", error);
  // The documentation line names a range only if fit-i is below fit-f; otherwise it says "over
  // full range".
  rolfp(C, "fit-i", "s", 1.0, error);
  rolfp(C, "fit-f", "s", 5.0, error);
  ASSERT_TRUE(error.ok()) << error.used();
  const int before = memblockinq("nF");
  {
    // A data file in the selection is passed over.
    ScriptedConsole console("1,21\nmeV\n");
    const int numbers[2] = {D, C};
    cugetpar(2, numbers, error);
    ASSERT_TRUE(error.ok()) << error.used();
    EXPECT_NE(console.output().find(" parameters are, width, b"),
              std::string::npos);
  }
  ASSERT_EQ(memblockinq("nF"), before + 2);
  // The export runs through the parameters in ascending order, so the file of p1 comes before that
  // of the sum.
  const int P = before + 1, S = before + 2;
  Text<24> name, unit;
  olfcnug(C, "p1", name, unit, error);
  EXPECT_EQ(unit.used(), "meV");
  for (int N : {P, S}) {
    EXPECT_EQ(iolfg(N, "?cu", error), 0);
    EXPECT_EQ(iolfg(N, "plot-sy#", error), 0);
    // The 20 curve spectra have become 20 points of a single spectrum, with the former z as x.
    EXPECT_EQ(iolfg(N, "#spectra", error), 1);
    olfcnug(N, "x", name, unit, error);
    EXPECT_EQ(name.used() + "/" + unit.used(), "T/K");
    // The lookup is meant to fail, since the export blanks the parameter names in the new header.
    // Its own Err keeps that failure out of the checks that follow.
    Err missing;
    olfcnug(N, "p1", name, unit, missing);
    EXPECT_FALSE(missing.ok()) << N;
  }
  ASSERT_TRUE(error.ok()) << error.used();
  olfcnug(P, "y", name, unit, error);
  EXPECT_EQ(name.used() + "/" + unit.used(), "width/meV");
  olfcnug(S, "y", name, unit, error);
  EXPECT_EQ(name.used() + "/" + unit.used(), "Sum/");
  EXPECT_EQ(text_of(P, "fil"), text_of(C, "fil") + "width");
  EXPECT_EQ(last_documentation_line(P),
            "p1 from fit #1 weighted --- from 1 to 5 s");
  EXPECT_EQ(last_documentation_line(S),
            "p21 from fit #1 weighted --- from 1 to 5 s");
  const Spectrum p = spectrum_of(P, 1), s = spectrum_of(S, 1);
  ASSERT_EQ(p.x.size(), 20u);
  ASSERT_EQ(s.x.size(), 20u);
  for (int K = 1; K <= 20; ++K) {
    EXPECT_EQ(p.x[K - 1], 10.0 * K);
    EXPECT_EQ(p.y[K - 1], 10.0 * K + 1);
    // Exact comparison holds because fill_fitted forms the same sum, K + 1 / 10.0. At K = 20 the
    // point is x = 200, y = 201, dy = 20.1.
    EXPECT_EQ(p.dy[K - 1], K + 0.1);
    EXPECT_EQ(s.x[K - 1], 10.0 * K);
    EXPECT_EQ(s.y[K - 1], K / 100.0);
    EXPECT_EQ(s.dy[K - 1], 0.0);
  }
  {
    // The unit is known now: a second export asks no unit.
    ScriptedConsole console("1\n");
    cugetpar(1, &C, error);
    EXPECT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(console.output().find(" Unit of"), std::string::npos);
  }
}

TEST_F(CurveEditing, ExportRefusals) {
  const int D = data_over_temperature(3);
  // The curves differ in model, 1 against 4. The first curve of the selection sets the model that
  // later ones must share.
  const int C1 = curve_of(D, 1, 2), C4 = curve_of(D, 4, 2);
  struct Case {
    std::vector<int> files;
    std::string message;
  };
  const Case cases[] = {
      {{D}, "no curve given"},
      {{C1, C4}, " not the same function"},
      {{}, " "},
  };
  for (const Case& c : cases) {
    // Only the selection of two curves gets as far as the parameter question; the other two are
    // refused before it.
    ScriptedConsole console("1\n");
    Err error;
    cugetpar(static_cast<int>(c.files.size()), c.files.data(), error);
    // The expected text passes through Text as well, so blanks are treated alike on both sides,
    // which matters for the message " ".
    EXPECT_EQ(error.used(), Text<80>(c.message).used());
  }
}

TEST_F(CurveEditing, RedefinitionFreesAndMarksButKeepsTheCurve) {
  const int D = data_over_temperature(3);
  const int C = curve_of(D, 1, 2);
  fill_fitted(C, 3, 2);
  Err error;
  // Any non-zero status would do here: the command has to bring it back to 0.
  iolfp(C, "@fixed", 6, error);
  const std::string formula = text_of(C, "fit-formula");
  {
    // The script is empty because the command asks no question.
    ScriptedConsole console("");
    curedef(1, &C, error);
    ASSERT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(console.output().find("stored"), std::string::npos);
  }
  EXPECT_EQ(iolfg(C, "@fixed", error), 0);
  EXPECT_EQ(iolfg(C, "fu#", error), 1);
  EXPECT_EQ(iolfg(C, "#fit-par", error), 2);
  EXPECT_EQ(text_of(C, "fit-formula"), formula);
  EXPECT_EQ(text_of(C, "fit-range&weight"), "parameters as given");
  EXPECT_EQ(last_documentation_line(C), "ACHTUNG: Funktion umdefiniert");
  Text<24> name, unit;
  olfcnug(C, "p2", name, unit, error);
  EXPECT_EQ(name.used() + "/" + unit.used(), "b/s-1*cts");
  const Spectrum s = spectrum_of(C, 2);
  // Spectrum 2 still has its fitted values and, unlike after an edit, its errors.
  EXPECT_EQ(s.y, (Values{21, 22}));
  EXPECT_EQ(s.dy, (Values{2.1, 2.2}));
  // C comes first and is accepted a second time, so the refusal is due to the data file D.
  const int numbers[2] = {C, D};
  curedef(2, numbers, error);
  EXPECT_EQ(error.used(), " File is not a curve");
}

}  // namespace
}  // namespace orv
