#include "support/error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/crash.h"
#include "support/error_text.h"
#include "support/platform.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

const char* const kResetLines =
    "\\ ML reset\n"
    "\\ control returned to console\n"
    "\\ type \"\\et\"   to void the stack\n"
    "\\ type \"\\e\"    to continue execution\n";

TEST(Gong, RingsPerCountAtTheTerminalAndOnceInAMacro) {
  ScriptedConsole console;
  gong(3);
  EXPECT_EQ(console.output(), bells(3));
  gong(0);
  EXPECT_EQ(console.output(), "");
  ml.InUnit = 0;
  gong(7);
  EXPECT_EQ(console.output(), " >>> GONG <<< \a\n");
  Terminal saved = terminal;
  terminal.bell_divisor = 0;
  gong(7);
  EXPECT_EQ(console.output(), "");
  terminal.bell_divisor = 2;
  ml.InUnit = 5;
  gong(5);
  EXPECT_EQ(console.output(), bells(2));
  terminal = saved;
}

TEST(Fehlergong, BlankErrorPrintsAnEmptyLine) {
  ScriptedConsole console;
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
  console.output();

  Err error("BAD INPUT/ no such file");
  fehlergong(error, 3);
  EXPECT_EQ(console.output(), std::string(" >>> GONG <<< \a\n") +
                                  "BAD INPUT/ no such file\n" + kResetLines);
  EXPECT_EQ(ml.InUnit, 5);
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

  error.clear();
  EXPECT_FALSE(qerrentry("ReadFile", error));
  EXPECT_EQ(console.output(), "");
  EXPECT_TRUE(error.ok());
}

TEST(CrashDeath, AbsturzReportsAndEndsWithStatusOne) {
  EXPECT_EXIT(
      {
        ScriptedConsole console("\n");
        std::cout.rdbuf(std::cerr.rdbuf());
        absturz("Parser", "M<1");
      },
      testing::ExitedWithCode(1),
      "CRASH in : Parser\nMESSAGE  : M<1\nDUMP  -->  ~/Dump.ml\n"
      " Hit RETURN to stop");
}

TEST(CrashDeath, Absturz1ResetsTheTerminalFirst) {
  EXPECT_EXIT(
      {
        ScriptedConsole console;
        std::cout.rdbuf(std::cerr.rdbuf());
        absturz1("DelVonBis", "j1>j2");
      },
      testing::ExitedWithCode(1),
      " \x1d\x1b\\\\3\x18 \x1b\\[0;25r\x1b\\[25;1H\nCRASH in : DelVonBis\n"
      "MESSAGE  : j1>j2\n Hit RETURN to stop");
}

}  // namespace
}  // namespace orv
