/*
 * Runs the plot file writer in a scratch directory under a scripted console, then compares the
 * finished file and the printed messages with exact expected lines. A test opens the file with
 * openps(), lets the copy or drawing calls write to it, and reads it back only after closeps(),
 * which adds the last two lines. Typed answers come from the console script, and setup keys are
 * set through ml_reply(). The frame and register records are global, so the tests that change them
 * call reset_graphics() before and after.
 */
#include "graphics/postscript_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/coordinate_system.h"
#include "graphics/graphic_register.h"
#include "graphics/postscript_copy.h"
#include "graphics/tek_decoder_test.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

using Lines = std::vector<std::string>;

// A newline at the end of the text adds no entry, while an empty line inside it stays as "". The
// expected lists therefore show blank lines of the plot file as empty strings.
Lines lines_of(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines that ps_text writes for the text, and what it prints.
struct Written {
  Lines lines;
  std::string printed;
};

// Each call has its own directory and console, so the name "t" never meets an older file and the
// printed text belongs to this one string. The prefix " " and the writer's " {" together give the
// two blanks before the brace in the expected lines.
Written text_lines(const std::string& text) {
  ScratchDirectory dir;
  ScriptedConsole console;
  Text<80> file;
  Err error;
  openps("t", file, error);
  EXPECT_TRUE(error.ok()) << error.used();
  ps_text(text, " ", "infline");
  EXPECT_TRUE(closeps());
  Lines lines = lines_of(read_file("t.ps"));
  // Needs the two closing lines to be there, since the unsigned size would wrap below zero without
  // them. A file with nothing else gives an empty list, which is what the case "&sy=x" expects.
  lines.resize(lines.size() - 2);  // the empty line and "EndFrame"
  return {lines, console.output()};
}

TEST(PostScriptText, Strings) {
  const std::string too_many_close =
      bells(1) + "  too many '))' in the following line:\n";
  const std::string too_many_open =
      bells(1) + "  too many '((' in the following line :\n";
  // Expected lines and messages are matched exactly, blanks included. In "a) foo (b" the ")" after
  // "a" has no partner and is dropped, then the "(" before "b" is still open at the end and gets
  // its ")", giving (a foo (b)). Both messages quote the text as it was passed in, not as
  // repaired.
  const struct {
    const char* what;
    std::string text;
    Lines lines;
    std::string printed;
  } cases[] = {
      {"start of the text list", "&start_text", {"black 0 -4 13 newlist"}, ""},
      {"a run of 12 blanks", "a            b",
       {"  {(a) 12 spce (b)} infline"}, ""},
      {"a run of 4 blanks stays", "a    b", {"  {(a    b)} infline"}, ""},
      {"symbol sample", "&sy=05 x",
       {"  {() 8 spce  5 pstyle pins (  x)} infline"}, ""},
      {"line sample", "&li=03x", {"  {()  3 cstyle cins ( x)} infline"}, ""},
      {"balanced parentheses stay", "E (meV)", {"  {(E (meV))} infline"}, ""},
      {"a closing parenthesis too many is dropped", "E meV)",
       {"  {(E meV)} infline"}, too_many_close + " (E meV))\n"},
      {"both repairs", "a) foo (b", {"  {(a foo (b))} infline"},
       too_many_close + " (a) foo (b)\n" + too_many_open + " (a) foo (b)\n"},
      {"a backslash is escaped", "a\\", {"  {(a\\\\)} infline"}, ""},
      {"a sample without a number", "&sy=x", {},
       bells(1) + " ERROR/ macro &sy in PS_Text\n (&sy=x)\n"},
  };
  for (const auto& c : cases) {
    const Written w = text_lines(c.text);
    EXPECT_EQ(w.lines, c.lines) << c.what;
    EXPECT_EQ(w.printed, c.printed) << c.what;
  }
}

// Of 300 characters 254 are written and 46 are lost. The cut text still gets its closing
// parenthesis, so the PostScript string stays complete.
TEST(PostScriptText, LongTextIsCutAt254) {
  const Written w = text_lines(std::string(300, 'x'));
  ASSERT_EQ(w.lines.size(), 1u);
  EXPECT_EQ(w.lines[0], "  {(" + std::string(254, 'x') + ")} infline");
  // The first 42 characters are exactly the message line with its newline; what is printed after
  // it is left open.
  EXPECT_EQ(w.printed.substr(0, 42),
            " PS_Text/ the following line is too long:\n");
}

// The first blank name passes over l1.ps and takes l2. Closing leaves l2.ps on disk, so the second
// blank name has to move on to l3.
TEST(PostScriptFile, AutomaticNamesSkipExistingFiles) {
  ScratchDirectory dir;
  ScriptedConsole console;
  write_file("l1.ps", "someone else's\n");
  Text<80> file;
  Err error;
  openps("", file, error);
  EXPECT_EQ(file.used(), "l2");
  closeps();
  openps("", file, error);
  EXPECT_EQ(file.used(), "l3");
  closeps();
  EXPECT_EQ(read_file("l1.ps"), "someone else's\n");
  EXPECT_EQ(console.output(), "  postscript file l2\n  postscript file l3\n");
}

TEST(PostScriptFile, GivenNameOfAnExistingFile) {
  ScratchDirectory dir;
  write_file("mine.ps", "kept\n");
  Text<80> file;
  {
    // The inner block ends this console, with its answer "n", before the next one is set up with
    // "y".
    ScriptedConsole typed("n\n");
    Err error;
    openps("mine", file, error);
    EXPECT_TRUE(error.silent());  // refused: no message
    EXPECT_NE(typed.output().find(" exists already - overwrite ?"),
              std::string::npos);
  }
  EXPECT_EQ(read_file("mine.ps"), "kept\n");
  ScriptedConsole typed("y\n");
  Err error;
  openps("mine", file, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_TRUE(closeps());
  // Nothing was drawn, so the replaced file holds only what closeps() writes, and the old "kept"
  // is gone.
  EXPECT_EQ(read_file("mine.ps"), "\nEndFrame\n");
}

TEST(PostScriptFile, DefinitionFiles) {
  ScratchDirectory dir;
  ScriptedConsole console;
  write_file("two.ps", "%!PS\n/a 1 def\n");
  write_file("three.ps", "%!PS\n\n/a 1 def   \n");
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"three.ps", "&ff"},
      {"two.ps", "gra-su-file too short: eof in line 3"},
  };
  for (const auto& c : cases) {
    // Points the setup key at this case's file; it must come before copyps(), which looks the key
    // up.
    ml_reply(std::string("\\p fil-gra-def.ps ") + c.file);
    Text<80> file;
    Err error;
    openps("copy", file, error);
    copyps("fil-gra-def.ps", error);
    EXPECT_EQ(error.used(), c.error) << c.file;
    closeps();
    if (error.ok()) {
      EXPECT_EQ(read_file("copy.ps"), "%!PS\n\n/a 1 def\n\nEndFrame\n");
    }
    // The next case opens "copy" again. A file left over would bring up the overwrite question,
    // for which this console has no answer.
    std::remove("copy.ps");
  }
}

TEST(PostScriptFile, MissingDefinitionFileAsksForAnother) {
  ScratchDirectory dir;
  // A single backslash answers the question for another name and gives up; the error is then
  // silent, as after a refused overwrite.
  ScriptedConsole typed("\\\n");
  ml_reply("\\p fil-gra-def.ps nowhere.ps");
  Text<80> file;
  Err error;
  openps("copy", file, error);
  copyps("fil-gra-def.ps", error);
  EXPECT_TRUE(error.silent());
  abandonps();
  const std::string out = typed.output();
  EXPECT_NE(out.find(" Cannot open PostScript definition file \"nowhere.ps\""),
            std::string::npos);
  EXPECT_NE(out.find("Try new file name ?"), std::string::npos);
}

// A linear frame from the lowest to the largest double in x and y: the
// tick vectors, the tack labels and the point stay on the page.
TEST(PostScriptFile, LinearFrameOverTheWholeDoubles) {
  // The width of this range, max - (-max), is beyond the largest double, so a plain subtraction of
  // the limits would give infinity and spoil each page coordinate computed from it.
  const double dmax = std::numeric_limits<double>::max();
  ScratchDirectory dir;
  ScriptedConsole console;
  reset_graphics();
  glimit = GraLimit{};
  glimit.gmm[0][0] = glimit.gmm[1][0] = -dmax;
  glimit.gmm[0][1] = glimit.gmm[1][1] = dmax;
  Text<80> file;
  Err error;
  openps("wide", file, error);
  ps_plotcs("x", "y", error);
  EXPECT_TRUE(error.ok()) << error.used();
  const double x[] = {1.7e308}, y[] = {-1.7e308}, dy[] = {0};
  ps_point(x, y, dy, 1, 0, 3);
  closeps();
  const Lines lines = lines_of(read_file("wide.ps"));
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // Page 10 (v + max) / (2 max): 1e308 at 7.781, 1.7e308 at 9.728; the
  // tick vectors end at the page edges.
  EXPECT_TRUE(has("  0.00000  10.00000  5  5 SetTicVecLin"));
  EXPECT_TRUE(has("  2.21900 {(-1e308)}  "));
  EXPECT_TRUE(has("  5.00000 {(0)}  "));
  EXPECT_TRUE(has("  7.78100 {(1e308)}  "));
  EXPECT_TRUE(has("   9.728   0.272   0.000 ti"));
  // Searches for bare substrings, so a procedure name containing "inf", such as "infline", would
  // fail here too if the frame wrote it.
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("inf"), std::string::npos) << l;
    EXPECT_EQ(l.find("nan"), std::string::npos) << l;
  }
  reset_graphics();
}

TEST(PostScriptFile, LogarithmicFrameAndSymbols) {
  ScratchDirectory dir;
  ScriptedConsole console;
  reset_graphics();
  glimit = GraLimit{};
  // Index 0 of gmm is x and index 1 is y. With x from 0 to 4 one unit is 2.5 on the page, so the
  // points 0, 2 and 4 land at 0, 5 and 10. Only y is logarithmic.
  glimit.gmm[0][1] = 4;
  glimit.gmm[1][0] = 1, glimit.gmm[1][1] = 1000;
  glimit.qlog[1] = 1;
  Text<80> file;
  Err error;
  openps("log", file, error);
  ps_plotcs("x", "y", error);
  EXPECT_TRUE(error.ok()) << error.used();
  const double x[] = {0, 2, 4}, y[] = {1, 10, 100}, dy[] = {0.5, 20, 1};
  ps_pointlog(x, y, dy, 3, 0, 2);
  // ps_point() writes the bar as one number, half its length on the page: between 0.587 (y = 1.5)
  // and -1.003 (y = 0.5) that is 1.590 / 2 = 0.795. ps_pointlog() writes the two ends instead,
  // because a logarithmic bar is not symmetric about its point.
  ps_point(x, y, dy, 1, 0, 3);
  ps_curve(x, y, 1, 0, 1);
  closeps();
  const Lines lines = lines_of(read_file("log.ps"));
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("%  Log y-axis from   1.000000       1000.000    "));
  // The tacks are 2.5 apart and run one step past each page edge, from -2.5 to 12.5, which makes
  // 7.
  EXPECT_TRUE(has(" -2.50000  12.50000  7  5 SetTicVecLin"));
  // Decades 1 .. 1000 over the page: 3.333 each, the range 0.1 .. 10000,
  // four tacks (six with the range ends), nine ticks per decade.
  EXPECT_TRUE(has(" -3.33300  13.33300  6  9 SetTicVecLog"));
  EXPECT_TRUE(has("  3.33300 {(10)}  "));
  // Two lines per point, the bar ends as values (log10 1.5, 0.5, 30, 101,
  // 99 times 3.333); the lower end of y - dy <= 0 is the page y of the x
  // axis contribution alone (0). One point: "ti" alone, or twice for a
  // curve.
  const Lines want = {"%: one spectrum / z =   0.0000    ",
                      " 2 pstyle",
                      "   0.000   0.000   0.587 ti",
                      "   0.000   0.000  -1.003 t",
                      "   5.000   3.333   4.924 t",
                      "   5.000   3.333   0.000 t",
                      "  10.000   6.667   6.681 t",
                      "",
                      "  10.000   6.667   6.652 tf",
                      "",
                      "%: one spectrum / z =   0.0000    ",
                      " 3 pstyle",
                      "   0.000   0.000   0.795 ti",
                      "",
                      "%: one curve / z =   0.0000    ",
                      " 1 cstyle",
                      "   0.000   0.000   0.000 ti",
                      "   0.000   0.000   0.000 tf",
                      ""};
  // Compares one unbroken run of lines, so the order of the three drawing calls above is part of
  // what is expected. The search stops at the first "one spectrum" line, the one from
  // ps_pointlog().
  const auto at = std::find(lines.begin(), lines.end(), want[0]);
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(Lines(at, at + static_cast<long>(want.size())), want);
  reset_graphics();
}

TEST(PostScriptCopy, EmptyRegisterAndFailedCopyLeaveNoFile) {
  ScratchDirectory dir;
  ScriptedConsole console;
  reset_graphics();
  Err error;
  grasoftcopy("", "fil-gra-def.ps", error);
  EXPECT_EQ(error.used(), "graphic register is empty");
  // A stored spectrum, and a definition file too short: the new plot file
  // is removed again.
  gratext("&start_text", 2);
  // Fills the register by hand: one spectrum, with its entries at index 1, is enough to get past
  // the check for an empty register and reach the copy of the definition file.
  grareg.nspec = 1;
  grareg.iend[1] = 0;
  grareg.isty[1] = 1;
  write_file("short.ps", "%!PS\n");
  ml_reply("\\p fil-gra-def.ps short.ps");
  // The error still holds the message of the first call and must be emptied before it is used
  // again.
  error.clear();
  grasoftcopy("plot", "fil-gra-def.ps", error);
  EXPECT_EQ(error.used(), "gra-su-file too short: eof in line 2");
  EXPECT_FALSE(std::filesystem::exists("plot.ps"));
  reset_graphics();
}

}  // namespace
}  // namespace orv
