#include "graphics/postscript_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "graphics/graphic_register.h"
#include "graphics/postscript_copy.h"
#include "graphics/tek_decoder_test.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

using Lines = std::vector<std::string>;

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
  lines.resize(lines.size() - 2);  // the empty line and "EndFrame"
  return {lines, console.output()};
}

TEST(PostScriptText, Strings) {
  const std::string too_many_close =
      bells(1) + "  too many '))' in the following line:\n";
  const std::string too_many_open =
      bells(1) + "  too many '((' in the following line :\n";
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

TEST(PostScriptText, LongTextIsCutAt254) {
  const Written w = text_lines(std::string(300, 'x'));
  ASSERT_EQ(w.lines.size(), 1u);
  EXPECT_EQ(w.lines[0], "  {(" + std::string(254, 'x') + ")} infline");
  EXPECT_EQ(w.printed.substr(0, 42),
            " PS_Text/ the following line is too long:\n");
}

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
    std::remove("copy.ps");
  }
}

TEST(PostScriptFile, MissingDefinitionFileAsksForAnother) {
  ScratchDirectory dir;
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
  grareg.nspec = 1;
  grareg.iend[1] = 0;
  grareg.isty[1] = 1;
  write_file("short.ps", "%!PS\n");
  ml_reply("\\p fil-gra-def.ps short.ps");
  error.clear();
  grasoftcopy("plot", "fil-gra-def.ps", error);
  EXPECT_EQ(error.used(), "gra-su-file too short: eof in line 2");
  EXPECT_FALSE(std::filesystem::exists("plot.ps"));
  reset_graphics();
}

}  // namespace
}  // namespace orv
