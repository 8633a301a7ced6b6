// The plot command and its rescale dialog, on the screen (through the
// stream decoder) and in the graphic register.
#include "graphics/plot_command.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "graphics/rescale_dialog.h"
#include "graphics/tek_decoder_test.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

// Model 1 of the catalogue: p1 + p2 x.
constexpr int kLineModel = 1;

class PlotCommand : public OnlineMemoryTest {
 protected:
  PlotCommand() { reset_graphics(); }
  ~PlotCommand() override { reset_graphics(); }

  // The fixture three: x "E" in meV 0 .. 4, y "S" in cts j (1, 2, 3, 2, 1),
  // z1 "T" in K 10 j.
  int three() {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcnup(j, "x", "E", "meV", error);
    olfcnup(j, "y", "S", "cts", error);
    olfcnup(j, "z1", "T", "K", error);
    tolfp(j, "fil", "three", error);
    tolfp(j, "tit", "three spectra", error);
    const double x[] = {0, 1, 2, 3, 4}, shape[] = {1, 2, 3, 2, 1};
    for (int K = 1; K <= 3; ++K) {
      double y[5], dy[5] = {0.1, 0.1, 0.1, 0.1, 0.1};
      for (int i = 0; i < 5; ++i) y[i] = K * shape[i];
      const double z = 10.0 * K;
      olfputspe(j, K, 1, &z, 5, x, y, dy, error);
    }
    olfclos(j, 0, error);
    EXPECT_TRUE(error.ok()) << error.used();
    return j;
  }

  // A file "E" (meV), "S" (cts), "T" (K) with one spectrum per z value,
  // each of the points x, y.
  int spectra_at(const std::vector<double>& zs, const std::vector<double>& x,
                 const std::vector<double>& y) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcnup(j, "x", "E", "meV", error);
    olfcnup(j, "y", "S", "cts", error);
    olfcnup(j, "z1", "T", "K", error);
    const std::vector<double> dy(x.size(), 0.0);
    for (size_t K = 0; K < zs.size(); ++K)
      olfputspe(j, static_cast<int>(K) + 1, 1, &zs[K],
                static_cast<int>(x.size()), x.data(), y.data(), dy.data(),
                error);
    olfclos(j, 0, error);
    EXPECT_TRUE(error.ok()) << error.used();
    return j;
  }

  // A curve file of the line model with parameters 1, 2.
  int curve(double from, double to) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcnup(j, "x", "E", "meV", error);
    olfcnup(j, "y", "S", "cts", error);
    iolfp(j, "?cu", 1, error);
    iolfp(j, "fu#", kLineModel, error);
    rolfp(j, "plot-i", " ", from, error);
    rolfp(j, "plot-f", " ", to, error);
    const double x[] = {1, 2}, p[] = {1, 2}, dp[] = {0, 0};
    olfputspe(j, 1, 0, nullptr, 2, x, p, dp, error);
    olfclos(j, 0, error);
    EXPECT_TRUE(error.ok()) << error.used();
    return j;
  }

  // A curve file of the line model with two spectra at z1 = 10 and 20,
  // the parameters named "offset" and "slope".
  int curves(const char* zname, const char* zunit) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcnup(j, "x", "E", "meV", error);
    olfcnup(j, "y", "S", "cts", error);
    olfcnup(j, "z1", zname, zunit, error);
    olfcnup(j, "p1", "offset", " ", error);
    olfcnup(j, "p2", "slope", " ", error);
    iolfp(j, "?cu", 1, error);
    iolfp(j, "fu#", kLineModel, error);
    const double x[] = {1, 2}, p[] = {1, 2}, dp[] = {0, 0};
    for (int K = 1; K <= 2; ++K) {
      const double z = 10.0 * K;
      olfputspe(j, K, 1, &z, 2, x, p, dp, error);
    }
    olfclos(j, 0, error);
    EXPECT_TRUE(error.ok()) << error.used();
    return j;
  }

  std::string plot(const char* word, std::vector<int> files,
                   const std::string& typed, const char* args = "") {
    ScriptedConsole console(typed);
    // A terminal with a second window: no pause after the frame.
    ml_reply("\\p su-gra-window 1");
    ml_reply("\\p su-tekwdw-Scr 5");
    error_.clear();
    orvplot(word, static_cast<int>(files.size()), files.data(), args, error_);
    return console.output();
  }

  Err error_;
};

TEST_F(PlotCommand, FrameAndLabelsOnTheScreen) {
  const std::string out = plot("p", {three()}, "\n\n", "1-3");
  EXPECT_TRUE(error_.ok()) << error_.used();
  const TekPicture p = decode_tek(out);
  ASSERT_FALSE(p.segments.empty());
  EXPECT_EQ(p.segments[0], (TekSegment{695, 940, 4000, 940, '`'}));
  bool top = false;
  for (const TekSegment& s : p.segments)
    top = top || s == TekSegment{695, 3060, 4000, 3060, '`'};
  EXPECT_TRUE(top);
  std::vector<TekText> labels;
  for (TekText t : p.texts) {
    t.text.erase(t.text.find_last_not_of(' ') + 1);
    if (t.text == "E (meV)" || t.text == "S (cts)") labels.push_back(t);
  }
  // "&right " and 7 characters of width 50.4 before 2700.
  EXPECT_EQ(labels, (std::vector<TekText>{{2347, 2900, 2, "E (meV)"},
                                          {2347, 2780, 2, "S (cts)"}}));
  EXPECT_EQ(grareg.nspec, 3);
  EXPECT_EQ(grareg.isty[3], -3);
  EXPECT_NEAR(gracs.cmax[1][1], 4, 1e-6);
  EXPECT_NEAR(gracs.cmax[2][1], 9.4, 1e-12);
}

TEST_F(PlotCommand, RegisterTexts) {
  plot("p", {three()}, "\n\n\n", "2");
  ASSERT_GE(grareg.ntext, 3);
  EXPECT_EQ(grareg.text[0].used(), "&start_text");
  EXPECT_EQ(grareg.text[1].used(), "three,  three spectra");
  EXPECT_EQ(grareg.text[2].used(), "&sy=01# 2 : T = 20 K");
}

// The header of a curve file's parameter table: the z label in columns
// 15 to 23, cut there with its parentheses closed, a blank, and the
// parameter names from column 25 on.
TEST_F(PlotCommand, ParameterTableHeaderKeepsTheNames) {
  const std::string names = "offset      slope";
  const struct {
    const char *zname, *zunit, *label;
  } cases[] = {{"2th", "deg", "# 2th(de) "},
               {"T", " ", "# T()     "},
               {"2theta", "deg", "# 2theta  "},
               {"2th", "grad", "# 2th(gr) "},
               {"2thet", "deg", "# 2thet   "},
               {"2the", "deg", "# 2the(d) "},
               {"Temperature of sample", "K", "# Tempera "}};
  for (const auto& c : cases) {
    plot("p", {curves(c.zname, c.zunit)}, "0 3\n0 10\n", "1-2");
    EXPECT_TRUE(error_.ok()) << error_.used();
    ASSERT_GE(grareg.ntext, 3);
    EXPECT_EQ(grareg.text[2].used(), std::string(14, ' ') + c.label + names)
        << c.zname;
  }
}

TEST_F(PlotCommand, CurveRangeNarrowedToPlotIAndPlotF) {
  const int data = three();
  plot("p", {data}, "0 10\n0 30\n", "1-3");
  ASSERT_EQ(gracs.cmax[1][1], 10);
  const struct {
    double from, to, low, high;
  } cases[] = {{2, 5, 2, 5}, {3, 3, 0, 10}};
  for (const auto& c : cases) {
    const int before = grareg.nspec;
    plot("a", {curve(c.from, c.to)}, "");
    EXPECT_TRUE(error_.ok()) << error_.used();
    ASSERT_EQ(grareg.nspec, before + 1);
    const int first = grareg.iend[before], last = grareg.iend[before + 1] - 1;
    EXPECT_NEAR(grareg.x[first], c.low, 1e-12);
    EXPECT_NEAR(grareg.x[last], c.high, 1e-12);
    EXPECT_NEAR(grareg.y[last], 1 + 2 * c.high, 1e-9);  // the model, p1 + p2 x
  }
  // A curve file's title line ends in "    96/7".
  bool title = false;
  for (int i = 0; i < grareg.ntext; ++i)
    title = title || grareg.text[i].used().ends_with(",    96/7");
  EXPECT_TRUE(title);
}

TEST_F(PlotCommand, AddWithoutAFrameIsRefused) {
  plot("a", {three()}, "");
  EXPECT_EQ(error_.used(),
            " a/ the current window has no x or y range: plot with p first");
  EXPECT_EQ(grareg.nspec, 0);
  plot("p", {}, "");
  EXPECT_TRUE(error_.silent());
  plot("q", {1}, "");
  EXPECT_EQ(error_.used(), " Unknown command : q");
}

TEST_F(PlotCommand, SymbolsCountOnAcrossAdd) {
  const int j = three();
  plot("p", {j}, "\n\n", "1-3");
  plot("a", {j}, "", "1");
  EXPECT_EQ(grareg.isty[4], -4);
}

TEST_F(PlotCommand, GivingUpAtARangeQuestion) {
  plot("p", {three()}, "-\n", "1");
  EXPECT_TRUE(error_.silent());
  EXPECT_EQ(grareg.nspec, 0);
}

TEST_F(PlotCommand, LogToggleOfXAtTheYQuestion) {
  const std::string out = plot("p", {three()}, "\nlx\n1 4\n\n", "1");
  EXPECT_TRUE(error_.ok()) << error_.used();
  EXPECT_EQ(grasca.qlog[1][1], 1);
  int x_questions = 0;
  for (size_t at = out.find(" Rescale x"); at != std::string::npos;
       at = out.find(" Rescale x", at + 1))
    ++x_questions;
  EXPECT_EQ(x_questions, 2);
  EXPECT_EQ(gracs.cmin[1][1], 1);
}

TEST_F(PlotCommand, TwentySpectraAskWhetherToGoOn) {
  std::vector<double> zs;
  for (int K = 1; K <= 20; ++K) zs.push_back(K);
  const int j = spectra_at(zs, {0, 1}, {1, 2});
  const std::string out = plot("p", {j}, "\n\nn\n", "1-20");
  EXPECT_TRUE(error_.silent());
  EXPECT_NE(out.find(" Plot 19 more spectra"), std::string::npos);
  EXPECT_EQ(grareg.nspec, 1);
}

TEST_F(PlotCommand, ThreeDimensionalFrameAlongZ1) {
  const int j = spectra_at({5, 5, 5}, {0, 1, 2}, {1, 2, 1});
  // x, y and z accepted; the cross point inside the z range; angles.
  const std::string out =
      plot("pp", {j}, "\n\n\n0 0 5\n\n30 60\n", "1-3");
  EXPECT_TRUE(error_.ok()) << error_.used();
  EXPECT_NE(out.find(" Rescale z (h=help) [4.9 5.1]"), std::string::npos);
  EXPECT_EQ(grareg.nspec, 3);
  EXPECT_EQ(grareg.isty[1], 1);  // lines by default
  // No legend line per spectrum: the file name and blank lines only.
  const TekPicture p = decode_tek(out);
  for (const TekText& t : p.texts)
    EXPECT_EQ(t.text.find('#'), std::string::npos) << t.text;
}

TEST_F(PlotCommand, SeveralFilesShareTheArgumentOrAskEach) {
  const int a = three(), b = three();
  plot("p", {a, b}, "\n\n", "1-2");  // x and y accepted, no list question
  EXPECT_TRUE(error_.ok()) << error_.used();
  EXPECT_EQ(grareg.nspec, 4);
  const std::string out = plot("p", {a, b}, "*\n\n\n3\n");
  EXPECT_EQ(grareg.nspec, 4);  // all three of a, then 3 of b
  const size_t first = out.find(" Plot which of the 3 spectra");
  EXPECT_NE(out.find(" Plot which of the 3 spectra", first + 1),
            std::string::npos);
}

// A spectrum list given as the argument that does not decode for the file
// is not the next default of the list question; the last accepted one is.
TEST_F(PlotCommand, RefusedListIsNoDefault) {
  const int j = three();
  plot("p", {j}, "\n\n", "2");
  ASSERT_TRUE(error_.ok()) << error_.used();
  plot("p", {j}, "", "5");
  EXPECT_EQ(error_.used(), "range starting with 5 outside allowed 1...3");
  const std::string out = plot("p", {j}, "-\n");
  EXPECT_NE(out.find(" Plot which of the 3 spectra [2] ?"), std::string::npos)
      << out;
}

TEST_F(PlotCommand, CrossPointOutsideTheRangesIsAskedAgain) {
  const int j = spectra_at({11, 12}, {0, 1}, {1, 2});
  const std::string out =
      plot("pp", {j}, "\n\n\n0 0 0\n\n0 0 11\n\n\n", "1-2");
  EXPECT_TRUE(error_.ok()) << error_.used();
  EXPECT_NE(out.find(" Axes cross must be within coordinate limits"),
            std::string::npos);
  EXPECT_EQ(graax.cross[3][1], 11);
}

// RETURN throughout: the cross point offered for a z range that excludes
// 0 is the range's lower limit, which the dialog accepts.
TEST_F(PlotCommand, DefaultCrossPointLiesInsideTheRanges) {
  const int j = spectra_at({290, 300, 310}, {0, 1}, {1, 2});
  const std::string out = plot("pp", {j}, std::string(8, '\n'), "1-3");
  EXPECT_TRUE(error_.ok()) << error_.used();
  EXPECT_EQ(out.find(" Axes cross must be within coordinate limits"),
            std::string::npos);
  const int w = grawdw.iwdw;
  EXPECT_GT(gracs.cmin[3][w], 280);
  EXPECT_EQ(graax.cross[3][w], gracs.cmin[3][w]);
  EXPECT_EQ(graax.cross[1][w], 0);
  EXPECT_EQ(grareg.nspec, 3);
}

// Switched to a log axis at its question, an axis over data that have no
// value above 0 says so in one line and proposes 1e-12 .. 1e12; data above
// 0, down to the smallest doubles or up to the largest, get a range that
// holds them (the lower end starts from 1e20). Nothing reaches a program
// error line.
TEST_F(PlotCommand, LogAxisOverAnyFiniteData) {
  const double dmax = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    const char* word;
    std::vector<double> zs, x, y;
    const char *typed, *line, *proposal;
  } cases[] = {
      {"p", {1}, {-2, -1, -0.5}, {1, 2, 3}, "lx\n-\n",
       " no x value above 0 for a log axis\n", " Rescale x (h=help) [1e-12 1e12]"},
      {"p", {1}, {0, 0, 0}, {1, 2, 3}, "lx\n-\n",
       " no x value above 0 for a log axis\n", " Rescale x (h=help) [1e-12 1e12]"},
      {"p", {1}, {-dmax, 0, dmax}, {1, 2, 3}, "lx\n-\n", "",
       " Rescale x (h=help) [1.49461e-9 1.79769e308]"},
      {"p", {1}, {-1, tiny, tiny}, {1, 2, 3}, "lx\n-\n", "",
       " Rescale x (h=help) [4.94066e-324 1.4822e-323]"},
      {"p", {1}, {tiny, 1, 1e300}, {1, 2, 3}, "lx\n-\n", "",
       " Rescale x (h=help) [4.94066e-324 1e308]"},
      {"p", {1}, {1, 2, 3}, {-3, -2, 0}, "\nly\n-\n",
       "curve starts or ends below 0: yi yf = ", " Rescale y (h=help) [1e-12 1e12]"},
      {"pp", {-5, 0}, {1, 2, 3}, {1, 2, 3}, "\n\nlz\n-\n",
       " no z value above 0 for a log axis\n", " Rescale z (h=help) [1e-12 1e12]"},
      {"pp", {-5, 2e-310}, {1, 2, 3}, {1, 2, 3}, "\n\nlz\n-\n", "",
       " Rescale z (h=help) [6.3e-311 6.3e-310]"},
  };
  for (const auto& c : cases) {
    reset_graphics();
    const std::string out =
        plot(c.word, {spectra_at(c.zs, c.x, c.y)}, c.typed, "1");
    EXPECT_TRUE(error_.silent()) << c.proposal;
    EXPECT_EQ(out.find("PROGRAM ERROR"), std::string::npos) << out;
    EXPECT_EQ(out.find("SCHOENHEITSFEHLER"), std::string::npos) << out;
    EXPECT_NE(out.find(c.line), std::string::npos) << out;
    EXPECT_NE(out.find(c.proposal), std::string::npos) << out;
  }
}

// On linear axes, data near the largest doubles, one huge and one tiny
// value, or all equal get a finite proposal that holds them (x and z
// start from 1e20 and -1e20, so that all equal huge values reach 0); the
// proposal is accepted and the frame drawn without a program error line.
TEST_F(PlotCommand, LinearAxisOverAnyFiniteData) {
  const double dmax = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const std::string all(8, '\n');
  const struct {
    const char* word;
    std::vector<double> zs, x, y;
    int axis;  // the axis of the proposal, 1 x, 2 y, 3 z
    const char* proposal;
    double data_lo, data_hi;
  } cases[] = {
      {"p", {1}, {-1.7e308, 0, 1.7e308}, {1, 2, 3}, 1,
       " Rescale x (h=help) [-1.79769e308 1.79769e308]", -1.7e308, 1.7e308},
      {"p", {1}, {1, 2, 3}, {-dmax, 0, dmax}, 2,
       " Rescale y (h=help) [-1.79769e308 1.79769e308]", -dmax, dmax},
      {"p", {1}, {tiny, 1, 1.7e308}, {1, 2, 3}, 1,
       " Rescale x (h=help) [0 1.79769e308]", tiny, 1.7e308},
      {"p", {1}, {1, 2, 3}, {-tiny, 0, tiny}, 2,
       " Rescale y (h=help) [-4.94066e-324 4.94066e-324]", -tiny, tiny},
      {"p", {1}, {dmax, dmax}, {1, 2}, 1,
       " Rescale x (h=help) [0 1.79769e308]", dmax, dmax},
      {"p", {1}, {tiny, tiny}, {1, 2}, 1, " Rescale x (h=help) [-1 1]", tiny,
       tiny},
      {"pp", {-1.7e308, 1.7e308}, {1, 2, 3}, {1, 2, 3}, 3,
       " Rescale z (h=help) [-1.79769e308 1.79769e308]", -1.7e308, 1.7e308},
      {"pp", {-dmax}, {1, 2, 3}, {1, 2, 3}, 3,
       " Rescale z (h=help) [-1.79769e308 0]", -dmax, -dmax},
  };
  for (const auto& c : cases) {
    reset_graphics();
    const std::string out =
        plot(c.word, {spectra_at(c.zs, c.x, c.y)}, all, "1");
    EXPECT_TRUE(error_.ok()) << c.proposal << ": " << error_.used();
    EXPECT_EQ(out.find("PROGRAM ERROR"), std::string::npos) << out;
    EXPECT_NE(out.find(c.proposal), std::string::npos) << out;
    const int w = grawdw.iwdw;
    EXPECT_LE(gracs.cmin[c.axis][w], c.data_lo) << c.proposal;
    EXPECT_GE(gracs.cmax[c.axis][w], c.data_hi) << c.proposal;
    EXPECT_FALSE(decode_tek(out).texts.empty()) << c.proposal;
  }
}

struct Dialog {
  char code;
  double rmin, rmax;
  std::string out;
};

Dialog ask(int iax, double rmin, double rmax, const std::string& typed) {
  ScriptedConsole console(typed);
  char code = '?';
  int qlin = 0, ifu = 0;
  double farg = 0;
  grasetsca(iax, " xyz"[iax], rmin, rmax, code, qlin, ifu, farg);
  return {code, rmin, rmax, console.output()};
}

TEST(RescaleDialog, AnswerCodes) {
  reset_graphics();
  const struct {
    const char* what;
    int iax;
    double rmin, rmax;
    const char* typed;
    char code;
  } cases[] = {
      {"an empty range asks nothing", 1, 0, 0, "", 'n'},
      {"accepted", 1, 0, 4, "\n", ' '},
      {"a new pair", 1, 0, 4, "1 3\n", ' '},
      {"n", 1, 0, 4, "n\n", 'n'},
      {"nonsense is n", 1, 0, 4, "nonsense\n", 'n'},
      {"-", 2, 0, 4, "-\n", '-'},
      {"x from y", 2, 0, 4, "x\n", 'x'},
      {"ly at y", 2, 0, 4, "ly\n", 'n'},
      {"lx at y", 2, 0, 4, "lx\n", 'x'},
      {"ly at z", 3, 0, 4, "ly\n", 'y'},
      {"a later axis asks again", 1, 0, 4, "lz\n\n", ' '},
      {"w switches the window", 1, 0, 4, "w\n1\n", 'x'},
      {"w 2 switches to window 2", 1, 0, 4, "w 2\n", 'x'},
      {"a descending pair is refused", 1, 0, 4, "3 1\n\n", ' '},
      {"gw is no sub-command here", 1, 0, 4, "gw\n\n", ' '},
      {"e toggles and asks again", 1, 0, 4, "e\n\n", ' '},
  };
  for (const auto& c : cases) {
    reset_graphics();
    EXPECT_EQ(ask(c.iax, c.rmin, c.rmax, c.typed).code, c.code) << c.what;
  }
}

TEST(RescaleDialog, AutomaticAndLogLimits) {
  reset_graphics();
  EXPECT_EQ(ask(1, 0, 4, "a\n").code, 'n');
  const Dialog accepted = ask(1, 1, 5, "");  // "a" accepts without asking
  EXPECT_EQ(accepted.code, ' ');
  EXPECT_EQ(accepted.out, "");
  EXPECT_EQ(gracs.cmax[1][1], 5);
  grasca.qlog[2][1] = 1;
  const Dialog log = ask(2, -1, 10, "\n0.1 10\n");
  EXPECT_NE(log.out.find(" limits inconsistent with log scale\n"),
            std::string::npos);
  EXPECT_EQ(gracs.cmin[2][1], 0.1);
  const Dialog help = ask(2, 1, 10, "h\n\n");
  EXPECT_NE(help.out.find("    x      = correct x-range\n"), std::string::npos);
  reset_graphics();
}

}  // namespace
}  // namespace orv
