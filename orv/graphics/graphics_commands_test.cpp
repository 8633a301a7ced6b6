/*
 * Runs the "g" commands against a scripted console and checks both the global graphics state and
 * the printed text. The fixture's run() clears the error, calls grachoice and hands back the
 * output, while the tests set and read the window and scroll globals directly. Because those
 * globals outlive a test, the fixture resets them before and after each one.
 */
#include "graphics/graphics_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/frame_start.h"
#include "graphics/tek_decoder_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

class GraphicsCommands : public testing::Test {
 protected:
  GraphicsCommands() { reset_graphics(); }
  ~GraphicsCommands() override { reset_graphics(); }

  std::string run(const char* word, const char* args = "") {
    error_.clear();
    grachoice(word, args, error_);
    // Gives only what was printed since the last call: in WindowNumber the row "10" expects
    // nothing although two rows before it printed usage lines.
    return console_.output();
  }

  ScriptedConsole console_;
  Err error_;
};

TEST_F(GraphicsCommands, TogglesAndUnknownWords) {
  run("lx");
  run("lx");
  EXPECT_EQ(grasca.qlog[1][1], 0);  // twice: as before
  // The z force flag starts at 0 and the box flag at 1, so one toggle each gives 1 and 0.
  run("fz");
  EXPECT_EQ(graspe.qforce[3][1], 1);
  run("b");
  EXPECT_EQ(graax.qbox[1], 0);
  for (const char* word : {"q", "lw", "lxy", "o", "s"}) {
    run(word);
    EXPECT_EQ(error_.used(), " this option not accessible") << word;
  }
}

TEST_F(GraphicsCommands, WindowNumber) {
  const struct {
    const char* args;
    int window;
    const char* error;
    const char* printed;
  } cases[] = {
      {"3", 3, "&ff", ""},
      {"12", 3, " Window number outside allowed range 1..10", ""},
      {"0", 3, " Window number outside allowed range 1..10", ""},
      {"3 x", 3, "&ff", " usage : gw (window-number)\n"},
      {"-2", 3, "&ff", " usage : gw (window-number)\n"},
      {"10", 10, "&ff", ""},
  };
  // The rows share one fixture, so their order counts: the four rows after the first must leave
  // its window 3 in place.
  for (const auto& c : cases) {
    EXPECT_EQ(run("w", c.args), c.printed) << c.args;
    EXPECT_EQ(grawdw.iwdw, c.window) << c.args;
    EXPECT_EQ(error_.used(), c.error) << c.args;
  }
}

TEST_F(GraphicsCommands, WindowListAndChoice) {
  // Window 2 counts as in use but its x range stays 0 .. 0, so the list shows window 1 alone.
  grawdw.nwdw = 2;
  gralab.cname[1][1] = Text<40>("energy transfer");
  gralab.cunit[1][1] = Text<40>("meV");
  gralab.cname[2][1] = Text<40>("S");
  gralab.cunit[2][1] = Text<40>("counts per second");
  gracs.cmin[1][1] = -1.5, gracs.cmax[1][1] = 12;
  gracs.cmin[2][1] = 0.001, gracs.cmax[2][1] = 1e4;
  grasca.qlog[2][1] = 1;
  ScriptedConsole typed("3\n");
  run("w");
  EXPECT_EQ(typed.output(),
            " 1*   energy  (meV)   -1.5       12.       L S      (count "
            "  0.10E-02  0.10E+05   \n"
            " Switch to graphic window no. [1] ?  ");
  EXPECT_EQ(grawdw.iwdw, 3);
}

TEST_F(GraphicsCommands, FormatMenu) {
  scroll.nscrocur = 20;
  // Item 1 takes 12 lines, item 3 takes format 3, and 0 leaves the menu.
  ScriptedConsole typed("1\n12\n3\n3\n0\n");
  run("g");
  const std::string out = typed.output();
  EXPECT_EQ(scroll.nscrogra, 12);
  EXPECT_EQ(format.ifmtscr, 6);  // fewer than 20 lines
  EXPECT_EQ(format.ifmtps, 3);
  EXPECT_EQ(scroll.nscrocur, 12);  // the scroll area shrinks at once
  EXPECT_NE(out.find(" \x1b[12;25r\n"), std::string::npos);
  graterm.qmultiwdw = 1;
  ScriptedConsole again("1\n0\n");
  run("g");
  EXPECT_NE(again.output().find(" Not applicable for multi-window terminal"),
            std::string::npos);
}

TEST_F(GraphicsCommands, RadiusAndAxisFunction) {
  ScriptedConsole typed("11\n0.5\n");
  run("r");
  EXPECT_EQ(graspe.radius[1], 0.5);
  run("oy", "2");
  EXPECT_EQ(gracs.ifu[2][1], 2);
}

TEST_F(GraphicsCommands, SetupKeysOutsideTheirRanges) {
  ml_reply("\\p su-scroll-gra 40");
  grasetup();
  EXPECT_EQ(scroll.nscrogra, 25);
  EXPECT_EQ(format.ifmtscr, 5);
  grasetup();  // warned once per run
  const std::string out = console_.output();
  EXPECT_EQ(out.find(" WARNING/ su-tekwdw-Scr"), 0u);
  // The first warning has its W at index 1, so a search from 2 finds only a second one.
  EXPECT_EQ(out.find("WARNING", 2), std::string::npos);
  ml_reply("\\p su-scroll-gra -3");
  ml_reply("\\p su-tekwdw-Scr 9");
  grasetup();
  EXPECT_EQ(scroll.nscrogra, 0);
  EXPECT_EQ(format.ifmtscr, 9);
}

TEST_F(GraphicsCommands, CloseTheDisplay) {
  EXPECT_EQ(run("-"),
            " \x1b[2J\n \x1b[ 0;25r\n \x1b[ 0;1H\n \x1d\x1b\\3\x18");
}

}  // namespace
}  // namespace orv
