/*
 * Feeds typed lines to ask through a ScriptedConsole and checks the answers, the printed text and
 * the shared ml state. Backslash commands and assignments such as $1=abc are used up inside ask,
 * which prompts again until it has an ordinary line to return. Tests of the task stack fill it
 * with queue_at_head, and a few call exeml directly to see one command without prompts.
 */
#include "support/ml_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

// Typed lines, the answers the line reader returns for them, and
// everything printed on the way (prompts "?  ", echoes, replies, bells).
struct Session {
  const char* typed;
  std::vector<std::string> answers;
  std::string printed;
};

void run(const Session& s) {
  ScriptedConsole console(s.typed);
  for (const std::string& expected : s.answers) {
    EXPECT_EQ(ask("?"), expected) << s.typed;
  }
  EXPECT_EQ(console.output(), s.printed) << s.typed;
}

const std::string kErr = bells(3) + "\\ML-err: ";

TEST(MlCommands, Bell) {
  // The closing x gives ask something to return, and the second prompt shows that the command line
  // was used up.
  const Session sessions[] = {
      {"\\b\nx\n", {"x"}, "?  " + bells(1) + "?  "},
      {"\\b 3\nx\n", {"x"}, "?  " + bells(3) + "?  "},
      {"\\b x\nx\n", {"x"},
       "?  " + kErr + "\\b : no positive integer given\n?  "},
      {"\\b 3 4\nx\n", {"x"},
       "?  " + kErr + "\\b : no positive integer given\n?  "},
      {"\\b #\nx\n", {"x"}, "?  " + kErr + "abuse of # !!\n?  "},
  };
  for (const Session& s : sessions) run(s);
}

TEST(MlCommands, RepeatExpandsWithEcho) {
  // The echo counts the tasks left, the current one included, and shows $1 as queued; abc appears
  // only in the answer.
  run({"$1=abc\n\\* 2 v $1\n", {"v abc", "v abc"},
       "?  ?  ? /2/ v $1\n? /1/ v $1\n"});
}

TEST(MlCommands, RepeatGoesAheadOfPendingLines) {
  ScriptedConsole console("\\* 3 fl a\n");
  std::vector<Line> pending{Line("later")};
  // Queueing alone does not switch input to the stack: ask still reads the typed line first.
  queue_at_head(pending);
  EXPECT_EQ(ask("?"), "fl a");
  // Three copies and the pending line make 4, less the one just returned. Index 0 is read next, so
  // "later" sits last.
  EXPECT_EQ(ml.nTask, 3);
  EXPECT_EQ(ml.task[2].used(), "later");
  EXPECT_EQ(ml.nSess, 1) << "the \\* line is taken out of the session";
  EXPECT_EQ(ml.sess[0].used(), "fl a" + std::string(40, ' ') + " %? ?");
}

TEST(MlCommands, RepeatOverAList) {
  ScriptedConsole console("\\*=a,b,c p *.i96\n");
  EXPECT_EQ(ask("?"), "p a.i96");
  EXPECT_EQ(ask("?"), "p b.i96");
  EXPECT_EQ(ask("?"), "p c.i96");
  EXPECT_EQ(ml.InUnit, 5);
}

TEST(MlCommands, RepeatErrors) {
  const Session sessions[] = {
      {"\\* fl 3\nx\n", {"x"},
       "?  " + kErr + "\\* : no positive integer in \"fl #\"\n?  "},
      {"\\* p\nx\n", {"x"},
       "?  " + kErr + "\\* : no positive integer in \"p\"\n?  "},
      {"\\*= p *\nx\n", {"x"}, "?  " + kErr + "\\*= no list given\n?  "},
  };
  for (const Session& s : sessions) run(s);
}

TEST(MlCommands, OverflowingTheTaskStackIsRefused) {
  // With one line pending, 2049 copies would make 2050, one above the limit. A refused repeat
  // queues none of its copies.
  ScriptedConsole console("\\* 5000 p\n\\* 2049 p\nx\n");
  std::vector<Line> pending{Line("old")};
  queue_at_head(pending);
  ml.InUnit = 5;
  EXPECT_EQ(ask("?"), "x");
  std::string refused = kErr + "task stack full (2049 lines): nothing queued\n";
  EXPECT_EQ(console.output(), "?  " + refused + "?  " + refused + "?  ");
  EXPECT_EQ(ml.nTask, 1);
  EXPECT_EQ(ml.InUnit, 5);
}

TEST(MlCommands, ExecuteAndEmptyTheTaskStack) {
  const Session sessions[] = {
      {"\\e\nx\n", {"x"}, "?  " + kErr + "\\e : no tasks on stack\n?  "},
      {"\\reset\nx\n", {"x"}, "?  ?  "},
  };
  for (const Session& s : sessions) run(s);

  ScriptedConsole console("typed\n");
  // The \et line discards what is queued behind it, so "never" is not returned and the next answer
  // is typed.
  std::vector<Line> macro{Line("one"), Line("\\et"), Line("never")};
  queue_at_head(macro);
  start_tasks();
  EXPECT_EQ(ask("?"), "one");
  EXPECT_EQ(ask("?"), "typed");
  EXPECT_EQ(console.output(), "? /3/ one\n /2/ \\et\n?  ");
  EXPECT_EQ(ml.nTask, 0);
}

TEST(MlCommands, SelectTaskLines) {
  ScriptedConsole console("\\st 2,4\n\\st x\nx\n");
  std::vector<Line> macro{Line("l1"), Line("l2"), Line("l3"), Line("l4"),
                          Line("l5")};
  queue_at_head(macro);
  EXPECT_EQ(ask("?"), "x");
  ASSERT_EQ(ml.nTask, 2);
  EXPECT_EQ(ml.task[0].used(), "l2");
  EXPECT_EQ(ml.task[1].used(), "l4");
  EXPECT_NE(console.output().find("\\ML-err: expected number or"),
            std::string::npos);

  ml.InUnit = 0;
  Line keep_none("\\st 3");
  Line reply;
  exeml(keep_none, reply);
  EXPECT_EQ(ml.nTask, 0);
  EXPECT_EQ(ml.InUnit, 5);
}

TEST(MlCommands, Echo) {
  const Session sessions[] = {
      {"\\v\nx\n", {"x"}, "?  \\v : echo is on  (\\v - switches it off)\n?  "},
      {"\\v -\n\\v\nx\n", {"x"},
       "?  ?  \\v : echo is off (\\v + switches it on)\n?  "},
      {"\\v x\nx\n", {"x"},
       "?  " + kErr + "\\v : use + or - to switch echo on or off\n?  "},
  };
  for (const Session& s : sessions) run(s);
}

TEST(MlCommands, Variables) {
  // A value ends at its first blank and is cut to 16 characters. One ask call works through both
  // assignments.
  ScriptedConsole console("$2=hello world\n$3=" + std::string(20, 'v') +
                          "\n$x=1\n");
  EXPECT_EQ(ask("?"), "$x=1") << "no assignment: ordinary input";
  EXPECT_EQ(ml.vars[2].used(), "hello");
  EXPECT_EQ(ml.vars[3].used(), std::string(16, 'v'));
}

TEST(MlCommands, UnknownCommands) {
  for (const char* word : {"\\for", "\\rof", "\\xyz", "\\i", "\\ws", "\\p"}) {
    // The temporary string lives until run returns, which keeps the pointer from c_str valid
    // throughout the session.
    run({(std::string(word) + " a\nx\n").c_str(), {"x"},
         "?  " + kErr + "\\ ML command not implemented\n?  "});
  }
}

TEST(MlCommands, EscapeLineIsNoCommand) {
  ScriptedConsole console;
  Line line("\\%abc");
  Line reply("old");
  exeml(line, reply);
  EXPECT_EQ(line.used(), "%abc");
  EXPECT_EQ(reply.used(), "");
}

TEST(MlCommandsDeath, LineWithoutBackslashCrashes) {
  // A death test matches stderr only, so the child process points cout there to have the character
  // codes checked too.
  EXPECT_EXIT(
      {
        ScriptedConsole console;
        std::cout.rdbuf(std::cerr.rdbuf());
        Line line("ab");
        Line reply;
        exeml(line, reply);
      },
      testing::ExitedWithCode(1),
      " Text \\(i\\) = ichar : 1, 97\n Text \\(i\\) = ichar : 2, 98\n"
      ".*CRASH in : ExeML\nMESSAGE  : No \"\\\\\" command");
}

}  // namespace
}  // namespace orv
