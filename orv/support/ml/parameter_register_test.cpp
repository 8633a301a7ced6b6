/*
 * Exercises the parameter register from two sides: command lines run through ml_reply or typed at
 * the scripted console, and the readers iexemlp, rexemlp and texemlp. Both work on the one global
 * ml, so a value stored by one call is found by the next, and the order of calls within a test
 * matters. The expected counts and listings need a register that is empty when the test starts.
 */
#include "support/ml/parameter_register.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ml/line_reader.h"
#include "support/scripted_console_test.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

// Returns str(), not used(), so the blank padding up to 40 characters is compared too.
std::string text_parameter(const std::string& key) {
  Text<40> value;
  texemlp(key, value);
  return value.str();
}

// The register keeps plain text and a number is taken out only on reading: "1.5e2" gives 150.0 as
// a real but 1 as an integer, and a path without digits gives 0.
TEST(ParameterRegister, StoredValuesReadAsIntegerRealAndText) {
  ScriptedConsole console;
  for (const char* line :
       {"\\p dir-num /data/tab", "\\p su-scroll-ist  -3 lines",
        "\\p fpi-dark 1.5e2", "\\p dir-hlp /usr/share/orv help",
        "\\p Dir-num x"}) {
    EXPECT_EQ(ml_reply(line), "") << line;
  }
  EXPECT_EQ(ml_reply("\\p dir-num"), "/data/tab") << "names are case-sensitive";
  EXPECT_EQ(iexemlp("dir-num"), 0);
  EXPECT_EQ(iexemlp("su-scroll-ist"), -3);
  EXPECT_EQ(rexemlp("fpi-dark"), 150.0);
  EXPECT_EQ(iexemlp("fpi-dark"), 1);
  EXPECT_EQ(text_parameter("dir-hlp"),
            "/usr/share/orv help" + std::string(21, ' '));
  EXPECT_EQ(text_parameter("Dir-num"), "x" + std::string(39, ' '));

  EXPECT_EQ(ml_reply("\\p never-stored"), "");
  EXPECT_EQ(iexemlp("never-stored"), 0);
  EXPECT_EQ(rexemlp("never-stored"), 0.0);
  EXPECT_EQ(text_parameter("never-stored"), std::string(40, ' '));
  EXPECT_EQ(console.output(), "") << "recall prints nothing of its own";
}

TEST(ParameterRegister, LongNamesAndValuesAreCut) {
  ScriptedConsole console;
  const std::string value(60, 'v');
  ml_reply("\\p a-name-of-16-chars-and-more " + value);
  // Both names are cut to the same 16 characters, so this line replaces the value of entry 0
  // instead of adding an entry.
  ml_reply("\\p a-name-of-16-chaXYZ second");
  EXPECT_EQ(ml.nPar, 1) << "the names agree in their first 16 characters";
  EXPECT_EQ(ml.pnam[0].used(), "a-name-of-16-cha");
  EXPECT_EQ(ml_reply("\\p a-name-of-16-cha"), "second");
  ml_reply("\\p long " + value);
  Text<60> reply;
  texemlp("long", reply);
  EXPECT_EQ(reply.str(), value.substr(0, 48) + std::string(12, ' '));
}

// The setup file fills the register through the line reader, as start-up
// includes it; the typed lines then read it back and list it.
TEST(ParameterRegister, FilledFromTheSetupFile) {
  ScratchDirectory home;
  // Three "\p" lines leave two entries: the second dir-num keeps place 1 and only changes its
  // value, which runs to the end of the line, blank included.
  write_file("orv.su",
             "% setup of orv\n"
             "\\p dir-num /data/tables\n"
             "\\p su-gra-window 1\n"
             "\\p dir-num /data/new tables\n");
  ScriptedConsole console("\\p dir-num\n\\p\n\\p ?\nx\n");
  EXPECT_EQ(ml_reply("\\i ~/orv.su"), "\\i + ML file read in");
  EXPECT_EQ(ask("?"), "x");
  EXPECT_EQ(console.output(),
            "% setup of orv\n"
            " /3/ \\p dir-num /data/tables\n"
            " /2/ \\p su-gra-window 1\n"
            " /1/ \\p dir-num /data/new tables\n"
            "?  /data/new tables\n"
            "?  There are 2 ML parameters - type \"\\p ?\" for a listing\n"
            "?   The following ML parameters are stored: \n"
            "  1  dir-num             /data/new tables\n"
            "  2  su-gra-window       1\n"
            "?  ");
  EXPECT_EQ(iexemlp("su-gra-window"), 1);
  EXPECT_EQ(ml.nSess, 4) << "the typed \\p lines stay in the session";
}

TEST(ParameterRegister, FullRegisterRefusesNewNames) {
  ScriptedConsole console("\\p new 1\n\\p\nx\n");
  for (int i = 1; i <= 50; ++i) {
    ml_reply("\\p key" + std::to_string(i) + " " + std::to_string(i));
  }
  // The typed "\p" lines are handled inside ask, which prompts again after each; "x" is no command
  // and becomes the answer.
  EXPECT_EQ(ask("?"), "x");
  EXPECT_EQ(
      console.output(),
      "?  " + bells(3) +
          "\\ML-err: ML parameter register is full\n"
          "?  There are 50 ML parameters - type \"\\p ?\" for a listing\n?  ");
  EXPECT_EQ(ml_reply("\\p new"), "");
  EXPECT_EQ(ml_reply("\\p key50 changed"), "")
      << "an old name still takes a value";
  EXPECT_EQ(ml_reply("\\p key50"), "changed");
  EXPECT_EQ(ml.nPar, 50);
}

TEST(ParameterRegister, TextByKey) {
  ScriptedConsole console;
  // Filled directly because "\p" never stores a name twice; the duplicate shows that the search
  // stops at the first match.
  ml.pnam[0].set("dir-hlp");
  ml.pval[0].set("/usr/share/orv/help/");
  ml.pnam[1].set("abcdefghijklmnop");
  ml.pval[1].set("long key");
  ml.pnam[2].set("dir-hlp");
  ml.pval[2].set("second entry");
  ml.nPar = 3;
  Text<40> value("previous");
  texemlp("dir-hlp", value);
  EXPECT_EQ(value.used(), "/usr/share/orv/help/");
  // A miss must blank the text left from the previous call.
  texemlp("Dir-hlp", value);
  EXPECT_EQ(value.used(), "");
  texemlp("abcdefghijklmnopq", value);  // cut at 16: the same key
  EXPECT_EQ(value.used(), "long key");
  Text<4> cut;
  texemlp("dir-hlp", cut);
  EXPECT_EQ(cut.str(), "/usr");
  // The entries are still in the arrays, but the search ends at nPar.
  ml.nPar = 0;
  texemlp("dir-hlp", value);
  EXPECT_EQ(value.used(), "");
}

}  // namespace
}  // namespace orv
