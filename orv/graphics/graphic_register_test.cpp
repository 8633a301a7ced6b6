#include "graphics/graphic_register.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/coordinate_system.h"
#include "graphics/logical_windows.h"
#include "graphics/tek_decoder_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

using Values = std::vector<double>;

struct Stored {
  Values x, y;
  int style;
};

Stored stored(int s) {
  Stored out;
  for (int i = grareg.iend[s - 1]; i < grareg.iend[s]; ++i) {
    out.x.push_back(grareg.x[i]);
    out.y.push_back(grareg.y[i]);
  }
  out.style = grareg.isty[s];
  return out;
}

class GraphicRegister : public testing::Test {
 protected:
  // Window 1 over x 0..10, y 0..100, drawn in device window 5.
  GraphicRegister() {
    reset_graphics(5);
    gracs.cmin[1][1] = 0, gracs.cmax[1][1] = 10;
    gracs.cmin[2][1] = 0, gracs.cmax[2][1] = 100;
    glimit = GraLimit{};
    glimit.gmm[0][1] = 10, glimit.gmm[1][1] = 100;
  }
  ~GraphicRegister() override { reset_graphics(); }

  // sty is kept from one spectrum to the next, as the plot command does.
  int paint(const Values& x, const Values& y, int defsty) {
    const Values dy(x.size(), 1.0);
    grapaint(x.data(), y.data(), dy.data(), static_cast<int>(x.size()), 0.0,
             defsty, sty_);
    return sty_;
  }

  int sty_ = 0;

  ScriptedConsole console_;
};

TEST_F(GraphicRegister, LineLeavingAndReturningAtTheTop) {
  paint({0, 2, 4, 6, 8}, {50, 150, 150, 50, 60}, 1);
  ASSERT_EQ(grareg.nspec, 1);
  const Stored s = stored(1);
  EXPECT_EQ(s.x, (Values{0, 1, 5, 6, 8}));
  EXPECT_EQ(s.y, (Values{50, 100, 100, 50, 60}));
  // Drawn as stored: along the top edge between the two crossings.
  const TekPicture p = decode_tek(console_.output());
  EXPECT_EQ(p.segments[1], (TekSegment{1026, 3060, 2348, 3060, '`'}));
}

TEST_F(GraphicRegister, SegmentThroughTheBoxGivesTwoCrossings) {
  paint({-5, 15}, {50, 50}, 2);
  EXPECT_EQ(stored(1).x, (Values{0, 10}));
  paint({5, 5}, {-50, 150}, 2);  // upwards: bottom edge first
  EXPECT_EQ(stored(2).y, (Values{0, 100}));
  paint({5, 5}, {150, -50}, 2);  // downwards: top edge first
  EXPECT_EQ(stored(3).y, (Values{100, 0}));
}

TEST_F(GraphicRegister, LogarithmSkipsPointsThatAreNotPositive) {
  gracs.ifu[1][1] = 1;  // ln x
  gracs.cmin[1][1] = -1, gracs.cmax[1][1] = 3;
  paint({1, 0, std::exp(2.0)}, {10, 20, 30}, 1);
  const Stored s = stored(1);
  ASSERT_EQ(s.x.size(), 2u);  // the line joins the first and the third
  EXPECT_NEAR(s.x[1], 2.0, 1e-12);
  EXPECT_EQ(s.y, (Values{10, 30}));
}

TEST_F(GraphicRegister, SymbolsForcedOntoTheFrameOrDropped) {
  // At start every window forces y, and neither x nor z.
  paint({5, 5, 20}, {50, 500, 50}, -1);
  EXPECT_EQ(stored(1).x, (Values{5, 5}));
  EXPECT_EQ(stored(1).y, (Values{50, 100}));
  EXPECT_EQ(stored(1).style, -1);
  graspe.qforce[2][1] = 0;
  graspe.qforce[1][1] = 1;
  paint({5, 5, 20}, {50, 500, 50}, -1);
  EXPECT_EQ(stored(2).x, (Values{5, 10}));
}

TEST_F(GraphicRegister, The97thSpectrumIsDrawnButNotStored) {
  for (int s = 1; s <= 96; ++s) paint({1, 2}, {1, 2}, 1);
  console_.output();
  paint({1, 2}, {1, 2}, 1);
  const std::string out = console_.output();
  EXPECT_NE(out.find("GraReg overflow/ too many spectra\n"), std::string::npos);
  EXPECT_EQ(decode_tek(out).segments.size(), 1u);
  EXPECT_EQ(grareg.nspec, 96);
}

TEST_F(GraphicRegister, TooManyLinePointsAreDrawnButNotStored) {
  Values x(40960), y(40960, 50);
  for (size_t i = 0; i < x.size(); ++i) x[i] = 10.0 * i / x.size();
  paint(x, y, 1);
  EXPECT_NE(console_.output().find(" Graphic overflow/ too many points\n"),
            std::string::npos);
  EXPECT_EQ(grareg.nspec, 0);
  Values more(40961, 1.0);
  paint(more, more, -1);
  // Text mode first (CAN), then the message.
  EXPECT_EQ(console_.output(), "\x18 Graphic overflow/ too many points\n");
}

TEST_F(GraphicRegister, StyleAskedWhenNotTakenByDefault) {
  graspe.qdefsym[1] = 0;
  ScriptedConsole typed("\n\n0\n");
  EXPECT_EQ(paint({1}, {1}, 3), 3);   // empty register: the default
  EXPECT_EQ(paint({1}, {1}, 3), 4);   // then one step away from zero
  EXPECT_EQ(paint({1}, {1}, 3), 0);   // 0 declines: nothing stored
  EXPECT_EQ(grareg.nspec, 2);
  EXPECT_NE(typed.output().find(" Linestyle(>0) or plotsymbol(<0) [4]"),
            std::string::npos);
}

TEST_F(GraphicRegister, TextsAndContinuationLines) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
  gratext(text, 2);
  ASSERT_EQ(grareg.ntext, 3);
  EXPECT_EQ(grareg.text[0].str(), text.substr(0, 80));
  EXPECT_EQ(grareg.text[1].str(), "... " + text.substr(80, 75) + " ");
  EXPECT_EQ(grareg.text[2].used(), "... " + text.substr(155));
  for (int i = 0; i < 400; ++i) gratext("line", 2);
  EXPECT_EQ(grareg.ntext, 300);
  EXPECT_EQ(console_.output(), "");  // mode 2 draws nothing
}

TEST_F(GraphicRegister, LegendLinesCountFromEleven) {
  gratext("&start_text", 3);
  gratext("first", 1);
  gratext("second", 3);
  const TekPicture p = decode_tek(console_.output());
  ASSERT_EQ(p.texts.size(), 2u);
  EXPECT_EQ(p.texts[0].y, 3080);       // line 11 of window 5
  EXPECT_EQ(p.texts[1].y, 3080 - 44);  // line 12
  EXPECT_EQ(grareg.ntext, 2);          // "&start_text" and "second"
}

TEST(LogicalWindows, ChoiceByUnits) {
  reset_graphics();
  auto units = [](const char* x, const char* y) {
    return std::vector<Text<40>>{Text<40>(x), Text<40>(y), Text<40>()};
  };
  const std::vector<Text<40>> names = {Text<40>("E"), Text<40>("S"),
                                       Text<40>()};
  auto choose = [&](const std::vector<Text<40>>& u) {
    Err error;
    grasetwdw(2, names.data(), u.data(), error);
    return grawdw.iwdw;
  };
  EXPECT_EQ(choose(units("meV", "cts")), 1);  // the first plot: window 1
  EXPECT_EQ(grawdw.nwdw, 1);
  gracs.cmin[1][1] = 0, gracs.cmax[1][1] = 4, grasca.qlog[2][1] = 1;
  EXPECT_EQ(choose(units("meV", "cts")), 1);
  EXPECT_EQ(choose(units("K", "cts")), 2);    // new units: a new window
  EXPECT_EQ(grasca.qlog[2][2], 1);            // y unit as before: taken over
  EXPECT_EQ(gracs.cmax[1][2], 0);             // x unit differs: not
  EXPECT_EQ(choose(units("s", "1")), 3);
  gracs.cmin[2][3] = 5, gracs.cmax[2][3] = 6;
  EXPECT_EQ(choose(units("A", "1")), 4);      // three in use: the fourth
  EXPECT_EQ(gracs.cmin[2][4], 5);             // y "1" as in window 3
  EXPECT_EQ(choose(units("B", "2")), 5);
  EXPECT_EQ(choose(units("s", "1")), 3);      // from 5 back to window 3
  grawdw.iwdw = 7;                            // "gw 7": an unused window
  EXPECT_EQ(choose(units("meV", "cts")), 7);  // is created, units or not
  grawdw.iwdw = 6;
  for (const char* u : {"a", "b", "c"}) choose(units(u, "x"));
  EXPECT_EQ(grawdw.nwdw, 9);
  EXPECT_EQ(choose(units("f", "x")), 10);     // the spare slot
  EXPECT_EQ(grawdw.nwdw, 9);
  EXPECT_EQ(choose(units("g", "x")), 10);
  EXPECT_EQ(gralab.cunit[1][10].used(), "g");
}

TEST(LogicalWindows, AxisLabels) {
  reset_graphics();
  gralab.cname[1][1] = Text<40>("energy");
  gralab.cunit[1][1] = Text<40>("meV");
  gralab.cname[2][1] = Text<40>("S");
  Text<40> label;
  gralabel(1, label);
  EXPECT_EQ(label.used(), "energy (meV)");
  gralabel(2, label);
  EXPECT_EQ(label.used(), "S");
  gracs.ifu[1][1] = 1;
  gralabel(1, label);
  EXPECT_EQ(label.used(), "ln energy (meV)");
}

}  // namespace
}  // namespace orv
