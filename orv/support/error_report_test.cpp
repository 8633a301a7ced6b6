/*
 * Checks how a pending error reaches the user at the terminal and during a macro, and how the
 * entry check replaces an error left over from before. A scripted console supplies the typed lines
 * and collects the output. Reading that output also empties it, so each expectation covers just
 * what was printed since the last read.
 */
#include "support/error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/crash.h"
#include "support/text/error_text.h"
#include "support/platform.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

const char* const kResetLines =
    "\\ ML reset\n"
    "\\ control returned to console\n"
    "\\ type \"\\et\"   to void the stack\n"
    "\\ type \"\\e\"    to continue execution\n";

TEST(Gong, RingsOnceWhileAMacroRuns) {
  ScriptedConsole console;
  // Unit 0 is what gong takes for a running macro, so the count of 7 still gives a single line.
  ml.InUnit = 0;
  gong(7);
  EXPECT_EQ(console.output(), " >>> GONG <<< \a\n");
  Terminal saved = terminal;
  terminal.bell_divisor = 0;
  gong(7);
  EXPECT_EQ(console.output(), "") << "a silenced bell stays silent";
  terminal = saved;
}

TEST(Fehlergong, BlankErrorPrintsAnEmptyLine) {
  ScriptedConsole console;
  // A blank text has used length 0, which skips both the bell and the reset.
  Err error(" ");
  fehlergong(error, 3);
  EXPECT_EQ(console.output(), "\n");
  EXPECT_TRUE(error.ok());
}

TEST(Fehlergong, AtTheTerminalRingsAndPrints) {
  ScriptedConsole console;
  Err error("Unknown command : xyz");
  fehlergong(error, 3);
  EXPECT_EQ(console.output(), bells(3) + "Unknown command : xyz\n");
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(ml.nSess, 0) << "the reset is not logged";
}

TEST(Fehlergong, StopsARunningMacroAndKeepsItsLines) {
  ScriptedConsole console("\\e\n");
  std::vector<Line> macro{Line("first"), Line("second"), Line("third")};
  queue_at_head(macro);
  start_tasks();
  EXPECT_EQ(ask(" Q"), "first");
  // Drops the output of the first question, so that the next check sees the error report alone.
  console.output();

  Err error("BAD INPUT/ no such file");
  fehlergong(error, 3);
  EXPECT_EQ(console.output(), std::string(" >>> GONG <<< \a\n") +
                                  "BAD INPUT/ no such file\n" + kResetLines);
  EXPECT_EQ(ml.InUnit, 5);
  // "first" was already taken, so "second" and "third" are still queued after the reset.
  EXPECT_EQ(ml.nTask, 2);

  // The next line comes from the terminal: "\e" resumes the macro.
  EXPECT_EQ(ask(" Q"), "second");
  EXPECT_EQ(console.output(), " Q   Q /2/ second\n");
  EXPECT_EQ(ask(" Q"), "third");
}

TEST(Qerrentry, ReplacesAPendingError) {
  ScriptedConsole console;
  Err error("abc");
  EXPECT_TRUE(qerrentry("ReadFile", error));
  EXPECT_EQ(console.output(), " old error = abc\n" + bells(1));
  EXPECT_EQ(error.used(), "Error on entry in module ReadFile");

  // Puts the text back to "&ff", the one value that lets the entry check pass without printing.
  error.clear();
  EXPECT_FALSE(qerrentry("ReadFile", error));
  EXPECT_EQ(console.output(), "");
  EXPECT_TRUE(error.ok());
}

}  // namespace
}  // namespace orv
