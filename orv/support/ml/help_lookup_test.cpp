/*
 * Runs erstehilfe() on small help files written into a scratch directory and compares what it
 * prints. The fixture points "dir-hlp" at a subdirectory, and lookup() returns the console output
 * of one call. Since loaded files outlast a test, rewriting a file shows whether the text came
 * from the cache or from disk.
 */
#include "support/ml/help_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ml/line_reader.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

// The help cache lives for the whole run: every test uses help files of
// its own names, and the test that fills the cache comes last.
class HelpLookup : public testing::Test {
 protected:
  ScratchDirectory dir_;
  ScriptedConsole console_;

  void SetUp() override {
    // The paths are relative, so dir_ must exist before this runs. The value needs its final slash
    // because directory and file name are joined as they stand.
    std::filesystem::create_directory("help");
    ml.pnam[0].set("dir-hlp");
    ml.pval[0].set("help/");
    ml.nPar = 1;
  }
  std::string lookup(CTxt file, CTxt topic) {
    erstehilfe(file, topic);
    return console_.output();
  }
};

// "*fit more words" stands before "*fit" so that a match on the beginning alone would print the
// wrong text; the blanks behind "*fit" must not hinder the match.
const std::string kFitHelp =
    "*intro\n"
    " general text\n"
    "*fit more words\n"
    " not this topic\n"
    "*fit   \n"
    " fitting text\n"
    "   second line " + std::string(70, '.') + "\n"
    "*other\n"
    " other text\n"
    "*last\n";

TEST_F(HelpLookup, TopicTextUpToTheNextTopic) {
  write_file("help/fithelp.hlp", kFitHelp);
  // Output stops at column 79: the 15 characters before the dots leave room for 64 of the 70.
  EXPECT_EQ(lookup("fithelp", "fit"),
            " fitting text\n"
            "   second line " + std::string(64, '.') + "\n");
  EXPECT_EQ(lookup("fithelp", "other"), " other text\n");
  EXPECT_EQ(lookup("fithelp", "fit more words"), " not this topic\n");
}

TEST_F(HelpLookup, MissingTopicAndTopicOnTheLastLine) {
  write_file("help/topics.hlp", kFitHelp);
  EXPECT_EQ(lookup("topics", "fi"),
            " Help/topics sorry, there is no documentation on fi\n");
  // The heading is found but no lines follow, so nothing is printed, not even the apology.
  EXPECT_EQ(lookup("topics", "last"), "");
}

TEST_F(HelpLookup, TopicTextRunsToTheEndOfTheFile) {
  write_file("help/tail.hlp", "*a\n one\n two");
  EXPECT_EQ(lookup("tail", "a"), " one\n two\n");
}

TEST_F(HelpLookup, FileIsReadOnceAndServedFromTheCache) {
  write_file("help/cached.hlp", "*a\n first\n");
  EXPECT_EQ(lookup("cached", "a"), " first\n");
  write_file("help/cached.hlp", "*a\n changed\n");
  EXPECT_EQ(lookup("cached", "a"), " first\n");
}

TEST_F(HelpLookup, MissingFileNamesItsFullName) {
  EXPECT_EQ(lookup("absent", "a"),
            " Help/absent sorry, cannot open help-file help/absent\n");
}

TEST_F(HelpLookup, WithoutTheSettingTheWorkingDirectoryIsSearched) {
  // Hides the parameter that SetUp() registered, leaving the directory blank.
  ml.nPar = 0;
  write_file("here.hlp", "*a\n here\n");
  EXPECT_EQ(lookup("here", "a"), " here\n");
}

TEST_F(HelpLookup, UnreadableFileIsReportedAndNotKept) {
  write_file("help/broken.hlp", "*a\n&eof\n");
  // "&eof" is the end mark handed to readfile(), so a line holding it is refused. The load returns
  // before the file count rises, which lets the next lookup read the mended file.
  EXPECT_EQ(lookup("broken", "a"),
            bells(1) + "line 2 contains reserved string &eof\n");
  write_file("help/broken.hlp", "*a\n mended\n");
  EXPECT_EQ(lookup("broken", "a"), " mended\n");
}

TEST_F(HelpLookup, ZLastAtMostTwentyFiles) {
  write_file("help/kept.hlp", "*a\n kept\n");
  EXPECT_EQ(lookup("kept", "a"), " kept\n");
  // How many files fit depends on the tests run before in this process, so the loop finds the
  // limit itself. Run alone, "kept" takes one place and many19 is refused; after the first refusal
  // no later name may load.
  bool full = false;
  for (int i = 0; i < 20; ++i) {
    std::string name = "many" + std::to_string(i);
    write_file("help/" + name + ".hlp", "*a\n " + name + "\n");
    std::string printed = lookup(name, "a");
    if (printed == " " + name + "\n") {
      EXPECT_FALSE(full) << name;
      continue;
    }
    full = true;
    EXPECT_EQ(printed, " Help/" + name + " sorry, too many help-files open\n");
  }
  EXPECT_TRUE(full);
  // Loaded names are searched before the limit is checked, so a full cache still serves this one.
  EXPECT_EQ(lookup("kept", "a"), " kept\n");
}

}  // namespace
}  // namespace orv
