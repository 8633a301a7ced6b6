/*
 * Runs single command words straight through dispatch_command, without the command loop, and
 * judges them by what they leave: the outcome, the error text, the printed lines, the files in
 * memory and the selection stack. The fixture builds the CommandCall itself, so words are given
 * with their digits already replaced by "#" and the number apart. Printed text is read with
 * output(), which also serves to drop what the setup printed before a command is judged.
 */
#include "commands/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/command_loop_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/online_memory_test.h"

namespace orv {
namespace {

class CommandTable : public OnlineMemoryTest {
 protected:
  // Runs the word (already in its comparable form) on the selection.
  Outcome run(const std::string& word, int number = 0) {
    Text<80> w(word), args;
    // A blank word leaves the error text as it finds it, so a message from the run before would
    // otherwise be read as this word's.
    error.clear();
    CommandCall call{selection, in_place, args, w, number, error};
    return dispatch_command(call);
  }
  // Files 1..n, file j with j spectra, so its spectrum count names it.
  void files(int n) {
    // After a move or a delete the list of spectrum counts reads as a list of old file numbers: 3,
    // 4, 1, 2 means that files 1 and 2 went to the end.
    for (int j = 1; j <= n; ++j) file_with_spectra(j, 0, 2);
    output();
  }

  FileSelection selection;
  int in_place = 0;
  Err error;
};

TEST_F(CommandTable, WordsWithoutAHandlerAreUnknown) {
  struct Case {
    const char* word;
    int number;
    const char* message;
  };
  // The number counts as well as the word: the help names r10, r11 and r13, all compared as "r#",
  // yet 12 and 7 must find no row. "qu" is one letter short of the quit prefix.
  const Case cases[] = {
      {"xyz", 0, "Unknown command : xyz"},
      {"xyz#", 12, "Unknown command : xyz#"},
      {"qu", 0, "Unknown command : qu"},
      {"r#", 12, "Unknown command : r#"},
      {"rbt#", 3, "Unknown command : rbt#"},
      {"r#", 7, "Unknown command : r#"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.word, c.number), Outcome::done) << c.word;
    EXPECT_EQ(error.used(), c.message);
  }
  // The prefix takes 18 characters and the error text holds 80, so 62 of the 80 letters remain.
  EXPECT_EQ(run(std::string(80, 'x')), Outcome::done);
  EXPECT_EQ(error.used(), "Unknown command : " + std::string(62, 'x'));
  EXPECT_EQ(output(), "");
}

TEST_F(CommandTable, BlankWordAndTestCommandDoNothing) {
  for (const char* word : {"", "__"}) {
    EXPECT_EQ(run(word), Outcome::done);
    EXPECT_TRUE(error.ok()) << word;
  }
  EXPECT_EQ(output(), "");
}

TEST_F(CommandTable, WordsBeginningWithQuiEndTheProgram) {
  for (const char* word : {"qui", "quit", "quiet"}) {
    EXPECT_EQ(run(word), Outcome::quit) << word;
    EXPECT_TRUE(error.ok());
  }
}

TEST_F(CommandTable, HelpWordsPrintTheirTexts) {
  run("h");
  EXPECT_EQ(output(),
            " help :\n"
            "    hc  = commands\n"
            "    hd  = array dimensions\n");
  struct Case {
    const char* word;
    const char* first;
    int lines;
  };
  // The count includes the heading, so a line added to a help text changes its number here.
  const Case cases[] = {
      {"hc", " command groups / type first letter to obtain full lists:", 15},
      {"f", " files :", 8},
      {"d", " directories :", 5},
      {"e", " edit :", 7},
      {"c", " curves :", 10},
      {"m", " manipulations :", 23},
      {"o", " operations :", 9},
      {"r", " read raw data", 23},
      {"t", " transforms :", 8},
      {"_", " incorporated data analysis programs :", 15},
  };
  for (const Case& c : cases) {
    run(c.word);
    const std::string out = output();
    EXPECT_EQ(out.substr(0, out.find('\n')), c.first);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.lines) << c.word;
  }
}

TEST_F(CommandTable, ArrayDimensionsOfTheMemoryThenOfTheRegister) {
  run("hd");
  const std::string out = output();
  EXPECT_EQ(out.substr(0, 59),
            " Current array dimensions (data files and on-line memory) :");
  const std::string tail =
      "\n\n Current array dimensions (graphic register) :\n"
      " # spectra                 96\n"
      " # channels/spectrum    40960\n"
      " # total channels       80000\n"
      " # text lines             300\n"
      " # labels                  20\n";
  EXPECT_TRUE(out.ends_with(tail)) << out;
}

TEST_F(CommandTable, FileCommandsAndTheSelectionStack) {
  struct Case {
    const char* word;
    int files;
    Numbers selection;
    Numbers stacked;  // pushed before the command
    Numbers left;     // spectra per file afterwards
    Numbers popped;   // the stack level afterwards
  };
  const Case cases[] = {
      // The moved files end up last in their order; the stack loses them.
      {"fx", 4, {1, 2}, {1, 3, 4}, {3, 4, 1, 2}, {3, 4}},
      // An empty selection copies nothing, so nothing is deleted.
      {"fx", 2, {}, {2}, {1, 2}, {2}},
      // A file listed twice is moved once; its later places count nothing.
      {"fx", 3, {2, 2}, {2, 3}, {1, 3, 2}, {3}},
      {"fx", 3, {1, 2, 1}, {1, 3}, {3, 1, 2}, {3}},
      {"fdel", 3, {2}, {3, 2, 1}, {1, 3}, {3, 1}},
      {"fdel", 3, {}, {3, 2, 1}, {1, 2, 3}, {3, 2, 1}},
      {"fc", 2, {2}, {2}, {1, 2, 2}, {2}},
      {"fc", 2, {2, 2}, {2}, {1, 2, 2, 2}, {2}},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    files(c.files);
    push_selection(c.stacked);
    selection = selection_of(c.selection);
    run(c.word);
    // An empty selection must leave an error, a filled one must not.
    EXPECT_EQ(error.ok(), !c.selection.empty()) << c.word;
    EXPECT_EQ(spectra_per_file(), c.left) << c.word;
    // Popping also takes off the level that this case pushed, before the next case pushes its own.
    EXPECT_EQ(pop_selection(), c.popped) << c.word;
  }
}

}  // namespace
}  // namespace orv
