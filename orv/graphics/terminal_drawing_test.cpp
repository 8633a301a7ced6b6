// The frame, symbols, curves and text lines as a terminal would draw them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/coordinate_system.h"
#include "graphics/tek_decoder_test.h"
#include "graphics/tek_symbols.h"
#include "graphics/tek_text.h"
#include "graphics/terminal_frame.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

class TerminalDrawing : public testing::Test {
 protected:
  TerminalDrawing() { reset_graphics(5); }
  ~TerminalDrawing() override { reset_graphics(); }

  // A two-axis box frame in window 5 over x 0..10, y 0..100.
  TekPicture frame(int qbox = 1, double cx = 0, double cy = 0) {
    const int qlog[3] = {0, 0, 0};
    const double range[6] = {0, 0, 0, 10, 100, 0};
    const double cross[3] = {cx, cy, 0}, angle[2] = {0, 0};
    const double length[3] = {1, 1, 1};
    Err error;
    tekplotcs(qlog, range, cross, angle, length, 2, qbox, error);
    EXPECT_TRUE(error.ok()) << error.used();
    return decode_tek(console_.output());
  }

  TekPicture drawn() { return decode_tek(console_.output()); }

  ScriptedConsole console_;
};

// A decoded text without the blanks that pad it to its original length.
TekText trimmed(TekText t) {
  t.text.erase(t.text.find_last_not_of(' ') + 1);
  return t;
}

bool has(const std::vector<TekSegment>& segments, TekSegment s) {
  for (const TekSegment& t : segments)
    if (t == s) return true;
  return false;
}

TEST_F(TerminalDrawing, BoxFrameEdgesTicksAndLabels) {
  const TekPicture p = frame();
  // The four edges of the frame box of window 5.
  EXPECT_EQ(p.segments[0], (TekSegment{695, 940, 4000, 940, '`'}));
  EXPECT_TRUE(has(p.segments, {695, 3060, 4000, 3060, '`'}));
  EXPECT_TRUE(has(p.segments, {695, 940, 695, 3060, '`'}));
  EXPECT_TRUE(has(p.segments, {4000, 940, 4000, 3060, '`'}));
  // x tacks 0, 2.5, .. 10 every 826.25 units; bottom ticks point out of
  // the box (down), top ticks into it (down as well).
  EXPECT_TRUE(has(p.segments, {695, 940, 695, 904, '`'}));
  EXPECT_TRUE(has(p.segments, {1521, 940, 1521, 904, '`'}));
  EXPECT_TRUE(has(p.segments, {1521, 3060, 1521, 3024, '`'}));
  EXPECT_TRUE(has(p.segments, {860, 940, 860, 920, '`'}));  // minor, 0.5
  // y ticks point left on the left edge.
  EXPECT_TRUE(has(p.segments, {695, 1470, 659, 1470, '`'}));
  // Labels: the bottom and the left axis only, size 2 (cell 50.37 x 80.53).
  ASSERT_EQ(p.texts.size(), 5u + 5u);
  EXPECT_EQ(p.texts[0], (TekText{670, 800, 2, "0"}));
  EXPECT_EQ(p.texts[1].text, "2.5");
  EXPECT_EQ(p.texts[5].text, "0");
  // A y label ends left of its tick: 0.7 cell widths and more.
  EXPECT_LT(p.texts[5].x + 50, 695 - 36);
}

TEST_F(TerminalDrawing, CrossingAxesAtTheUpperXLimit) {
  const TekPicture p = frame(0, 10, 50);
  EXPECT_EQ(p.segments[0], (TekSegment{695, 2000, 4000, 2000, '`'}));
  EXPECT_TRUE(has(p.segments, {4000, 940, 4000, 3060, '`'}));
}

TEST_F(TerminalDrawing, Symbols) {
  const struct {
    int symbol;
    std::vector<TekSegment> segments;
  } cases[] = {
      {1, {{987, 1013, 1013, 1013}, {1013, 1013, 1013, 987},
           {1013, 987, 987, 987}, {987, 987, 987, 1013}}},
      {12, {{987, 1013, 1013, 1013}, {1013, 1013, 1013, 987},
            {1013, 987, 987, 987}, {987, 987, 987, 1013}}},
      {5, {{982, 990, 1000, 1020}, {1000, 1020, 1018, 990},
           {1018, 990, 982, 990}}},
      {22, {{1010, 982, 980, 1000}, {980, 1000, 1010, 1018},
            {1010, 1018, 1010, 982}}},
  };
  for (const auto& c : cases) {
    console_.output();
    teksetsymbol(c.symbol, 160);  // window 5, radius 1
    tekplotsymbol(1000, 1000);
    std::vector<TekSegment> want = c.segments;
    for (TekSegment& s : want) s.style = '`';
    EXPECT_EQ(drawn().segments, want) << c.symbol;
  }
}

TEST_F(TerminalDrawing, PointsInsideTheRangesAndCutErrorBars) {
  frame();
  const double x[] = {10, 10.001, 5}, y[] = {50, 50, 1}, dy[] = {0, 0, 5};
  tekpoint(x, y, dy, 3, 0, 7, 1.0, 1);  // plus signs with error bars
  const TekPicture p = drawn();
  ASSERT_EQ(p.moves.size(), 2u * 2 + 2);  // two points, two bars
  EXPECT_EQ(p.moves[0], (TekPoint{4000 - 16, 2000}));
  // The bar of the third point: from the lower limit (y 0) to y 6.
  EXPECT_TRUE(has(p.segments, {2348, 940, 2348, 1067, '`'}));
}

TEST_F(TerminalDrawing, CurveInItsStyle) {
  frame();
  const double x[] = {0, 5, 10}, y[] = {0, 100, 0};
  tekcurve(x, y, 3, 0, 2);
  const TekPicture p = drawn();
  EXPECT_EQ(p.segments, (std::vector<TekSegment>{{695, 940, 2348, 3060, 'a'},
                                                 {2348, 3060, 4000, 940, 'a'}}));
}

TEST_F(TerminalDrawing, TextLines) {
  const struct {
    const char* what;
    int window, line;
    std::string text;
    TekText shown;
  } cases[] = {
      {"right-aligned at size 3: 337 units left", 1, 2, "&right 0123456789",
       {2000 - 337, 1610, 3, "0123456789"}},
      {"right-aligned never left of 0", 1, 3, "&right 0123456789abcdefghij",
       {0, 3080, 3, "0123456789abcdefghij"}},
      {"centred", 5, 2, "&cent abcd", {2700 - 101, 2900, 2, "abcd"}},
      {"left-aligned, kept inside the right edge", 9, 2, "label",
       {2950 - 252, 2960, 2, "label"}},
      {"a symbol sample takes three cells", 5, 11, "&sy=05label",
       {0, 3080, 3, "   label"}},
      {"a line sample takes five cells", 5, 11, "&li=02label",
       {0, 3080, 3, "     label"}},
      {"300 characters: the first 256 of the buffer", 5, 11,
       "&right " + std::string(300, 'x'), {0, 3080, 3, std::string(249, 'x')}},
  };
  for (const auto& c : cases) {
    setwindow(c.window);
    console_.output();
    tektext(c.line, c.text);
    const TekPicture p = drawn();
    ASSERT_EQ(p.texts.size(), 1u) << c.what;
    EXPECT_EQ(trimmed(p.texts[0]), c.shown) << c.what;
  }
}

TEST_F(TerminalDrawing, SamplesInTheirCells) {
  setwindow(1);  // legend at (540, 1540), size 4: cw 30.7, lift 12
  tektext(11, "&sy=05label");
  TekPicture p = drawn();
  // Triangle up of size 100 centred in the second cell (x 540 + 46).
  ASSERT_EQ(p.moves.size(), 2u);
  EXPECT_EQ(p.moves[0], (TekPoint{586 - 11, 1552 - 6}));
  EXPECT_EQ(p.texts[0].x, 540);
  EXPECT_EQ(trimmed(p.texts[0]).text, "   label");
  tektext(12, "&li=03 dashed");
  p = drawn();
  EXPECT_EQ(p.segments,
            (std::vector<TekSegment>{{571, 1504, 663, 1504, 'b'}}));
}

TEST_F(TerminalDrawing, TextsThatDrawNothing) {
  setwindow(3);
  tektext(11, "no legend in window 3");
  tektext(0, "no line 0");
  tektext(201, "no line 201");
  EXPECT_EQ(console_.output(), "");
  setwindow(5);
  tektext(11, "&sy=x");
  EXPECT_EQ(console_.output(), bells(1) + " ERROR/ macro &sy in TekText\n");
  tektext(11, "a &li= b");
  EXPECT_EQ(console_.output(), bells(1) + " ERROR/ macro &li in TekText\n");
}

}  // namespace
}  // namespace orv
