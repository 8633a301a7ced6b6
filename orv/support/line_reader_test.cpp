/*
 * Feeds typed lines through a scripted console into lies() and checks the answer together with the
 * state left in ml: the session record, the queued tasks and the input unit.
 */
#include "support/line_reader.h"

#include <gtest/gtest.h>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

std::string ask(CTxt prompt) {
  Line answer;
  lies(prompt, answer);
  return answer.used();
}

TEST(LineReader, TerminalLineWithPrompt) {
  ScriptedConsole console("fl a\n");
  EXPECT_EQ(ask(" Load file"), "fl a");
  EXPECT_EQ(console.output(), " Load file  ");
  ASSERT_EQ(ml.nSess, 1);
  // The record fills 80 columns: 4 typed, 40 blanks, 14 for the mark and prompt, 22 blanks.
  EXPECT_EQ(ml.sess[0].str(),
            "fl a" + std::string(40, ' ') + " %?  Load file" +
                std::string(22, ' '));
}

TEST(LineReader, SubstitutesVariablesAndStripsComment) {
  struct Case {
    const char* typed;
    const char* answer;
  };
  const Case cases[] = {
      {"x $1 $1 % note", "x abc abc"},
      {"$a and $", "$a and $"},
      {"a\\%b", "a%b"},
      {"x \\2pi", "x 6.2831853072"},
      {"2*\\pi", "2*3.1415926536"},
      {"a\\$$1", "a$abc"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(std::string(c.typed) + "\n");
    // This is the value that $1 takes; "$a" and a lone "$" name no number and stay as typed.
    ml.vars[1].set("abc");
    EXPECT_EQ(ask("?"), c.answer) << c.typed;
  }
}

TEST(LineReader, LineBreakQueuesTheRest) {
  ScriptedConsole console("fl a \\ p\n");
  EXPECT_EQ(ask("cmd"), "fl a");
  // InUnit is 0 while the queued "p" waits and returns to 5 once it is taken.
  EXPECT_EQ(ml.InUnit, 0);
  EXPECT_EQ(ml.nTask, 1);
  console.output();
  EXPECT_EQ(ask("cmd"), "p");
  EXPECT_EQ(console.output(), "cmd /1/ p\n");
  EXPECT_EQ(ml.InUnit, 5);
}

}  // namespace
}  // namespace orv
