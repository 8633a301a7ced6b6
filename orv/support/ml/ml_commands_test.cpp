/*
 * Plays typed lines to the ML interpreter and compares the answers, the printed text and the
 * shared state in ml. A test goes through ask(), which executes the command lines it meets and
 * returns at the next ordinary line, or it calls exeml directly, without the line reader's prompts
 * and bells. A closing "x" in the typed text gives ask() something to return after the command.
 * Where a test prepares ml by hand, it does so after its console is built. The two death tests run
 * in a child process, because there exeml ends the program.
 */
#include "support/ml/ml_commands.h"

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
  // One ask() is made for each answer. Command lines have no entry here, since ask() executes them
  // and reads on.
  std::vector<std::string> answers;
  std::string printed;
};

void run(const Session& s) {
  ScriptedConsole console(s.typed);
  for (const std::string& expected : s.answers) {
    EXPECT_EQ(ask("?"), expected) << s.typed;
  }
  // Compared after the last answer, so the text includes the prompt that was printed again after
  // each command.
  EXPECT_EQ(console.output(), s.printed) << s.typed;
}

// The three bells come from the line reader: a reply taken straight from exeml begins with
// "\ML-err: ".
const std::string kErr = bells(3) + "\\ML-err: ";

// Without a number the bell rings once, and anything but a single positive integer is refused. A
// typed "#" has its own message, because number extraction puts that character in place of a
// number it finds.
TEST(MlCommands, Bell) {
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

// The copies are queued with "$1" still in them: the echo shows "v $1" while the answer is already
// "v abc". The number between the slashes counts the lines on the stack, including the one being
// read.
TEST(MlCommands, RepeatExpandsWithEcho) {
  run({"$1=abc\n\\* 2 v $1\n", {"v abc", "v abc"},
       "?  ?  ? /2/ v $1\n? /1/ v $1\n"});
}

TEST(MlCommands, RepeatGoesAheadOfPendingLines) {
  ScriptedConsole console("\\* 3 fl a\n");
  std::vector<Line> pending{Line("later")};
  // Queueing alone does not turn input to the task stack, so ask() still reads the typed command
  // first.
  queue_at_head(pending);
  EXPECT_EQ(ask("?"), "fl a");
  // Three copies and "later" make four lines, and the first copy has been taken, so "later" is now
  // at index 2.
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
  // Unit 5 is the terminal: input is back there once the last line of the list has been read.
  EXPECT_EQ(ml.InUnit, 5);
}

// The count must stand directly behind "\*". In "\* fl 3" it does not, and the message shows the
// text with its number already replaced by "#". In "\*= p *" the blank behind "=" leaves the list
// empty.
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

// 5000 lines can never fit. 2049 would fit an empty stack, but with "old" pending they make 2050.
// A refused command queues none of its lines and leaves the pending one in place.
TEST(MlCommands, OverflowingTheTaskStackIsRefused) {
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
  std::vector<Line> macro{Line("one"), Line("\\et"), Line("never")};
  queue_at_head(macro);
  // Turns input to the queued lines. "\et" then drops "never" and hands input back to the
  // terminal, where "typed" is waiting.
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
  // "\st" leaves input at the terminal, so "x" is answered although two lines are pending. The
  // faulty "\st x" in between changes nothing on the stack.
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

// A bare "\v" reports the state and "\v -" changes it silently, so in the second session the
// single report comes from the second command.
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

// A value ends at its first blank and is cut at 16 characters. One ask() reads all three lines,
// since the two assignments are executed on the way.
TEST(MlCommands, Variables) {
  ScriptedConsole console("$2=hello world\n$3=" + std::string(20, 'v') +
                          "\n$x=1\n");
  EXPECT_EQ(ask("?"), "$x=1") << "no assignment: ordinary input";
  EXPECT_EQ(ml.vars[2].used(), "hello");
  EXPECT_EQ(ml.vars[3].used(), std::string(16, 'v'));
}

TEST(MlCommands, UnknownCommands) {
  for (const char* word : {"\\for", "\\rof", "\\xyz", "\\iz", "\\pp"}) {
    // The temporary string lives until run returns, so the pointer in the session stays valid.
    // "\iz" and "\pp" show that a word which merely starts like "\i" or "\p" is not taken for it.
    run({(std::string(word) + " a\nx\n").c_str(), {"x"},
         "?  " + kErr + "\\ ML command not implemented\n?  "});
  }
}

TEST(MlCommands, EscapeLineIsNoCommand) {
  ScriptedConsole console;
  Line line("\\%abc");
  // Filled beforehand, so that a blank reply shows that exeml cleared it.
  Line reply("old");
  exeml(line, reply);
  EXPECT_EQ(line.used(), "%abc");
  EXPECT_EQ(reply.used(), "");
}

TEST(MlCommands, ArraySizesAndDate) {
  run({"\\?a\n\\dt\nx\n", {"x"},
       "?   Maximum number of include lines =  2049\n"
       " Size of session stack           =  1000\n"
       "?  12.Dez 00 , 0 :0 :12\n?  "});
  EXPECT_EQ(ml.nSess, 0) << "neither line is kept in the session";
}

// "\?a" removes its own line from the session. When that line was never logged, removing the last
// entry would delete "earlier" instead.
TEST(MlCommands, OnlyALoggedLineIsTakenOutOfTheSession) {
  ScriptedConsole console;
  savesessline("earlier");
  Line line("\\?a");
  Line reply;
  exeml(line, reply);
  EXPECT_EQ(ml.nSess, 1) << "given directly, not read by the line reader";

  std::vector<Line> macro{Line("\\?a"), Line("x")};
  queue_at_head(macro);
  start_tasks();
  // The state in which an include without "e" leaves the logging.
  ml.sesslog = 0;
  ask("?");
  EXPECT_EQ(ml.nSess, 1) << "read from an unlogged macro";
}

// Number 9 lies beyond the two pending lines but within the stack size, so it is passed over,
// while 0 is an error. No ordinary line is typed, so ask() ends with InputExhausted.
TEST(MlCommands, ListTheTaskStack) {
  run({"\\lt\nx\n", {"x"}, "?  \\lt : no tasks on stack\n?  "});

  ScriptedConsole console("\\lt\n\\lt 2,9\n\\lt 0\n");
  std::vector<Line> pending{Line("fl a"), Line("df")};
  queue_at_head(pending);
  EXPECT_THROW(ask("?"), ScriptedConsole::InputExhausted);
  EXPECT_EQ(console.output(),
            "?  \\lt   1 : fl a\n\\lt   2 : df\n?  \\lt   2 : df\n"
            "?  DecNList/ \"0\"\n" + kErr +
                "range starting with 0 outside allowed 1...2049\n?  \n"
                "end of input at the question \"?\"\n");
  EXPECT_EQ(ml.nTask, 2);
}

// A listed task line is cut at 80 characters with its number and ends
// at its last character; numbers beyond three digits are stars.
TEST(MlCommands, TaskListingLinesAtTheirEdges) {
  ScriptedConsole console("\\lt 1-3,999-1001\n");
  std::vector<Line> pending(1001, Line("p"));
  // The number part "\lt   1 : " takes 10 of the 80 characters, so 70 of these 76 are shown.
  pending[0].set(std::string(75, 'w') + "x");
  pending[1].set("   ");
  // The 70th character is the blank and the "b" is cut off, so the listing ends at the last "a".
  pending[2].set(std::string(69, 'a') + " b");
  pending[999].set("fl a   %");
  queue_at_head(pending);
  EXPECT_THROW(ask("?"), ScriptedConsole::InputExhausted);
  EXPECT_EQ(console.output(),
            "?  \\lt   1 : " + std::string(70, 'w') + "\n\\lt   2 :\n"
            "\\lt   3 : " + std::string(69, 'a') + "\n\\lt 999 : p\n"
            "\\lt *** : fl a   %\n\\lt *** : p\n?  \n"
            "end of input at the question \"?\"\n");
}

// "\st" writes the kept lines over the places of the lines before them:
// the listing shows each line as it now stands, not the longer line that
// held its place.
TEST(MlCommands, TaskListingFollowsLinesWrittenOver) {
  ScriptedConsole console("\\st 2,3\n\\lt\n");
  // Covers both directions: "p" lands on the line of 76 characters, and the longer "fl a" on "p".
  std::vector<Line> pending{Line(std::string(75, 'w') + "x"), Line("p"),
                            Line("fl a")};
  queue_at_head(pending);
  EXPECT_THROW(ask("?"), ScriptedConsole::InputExhausted);
  EXPECT_EQ(console.output(),
            "?  ?  \\lt   1 : p\n\\lt   2 : fl a\n?  \n"
            "end of input at the question \"?\"\n");
}

TEST(MlCommands, ListTheSession) {
  run({"\\ls\nx\n", {"x"},
       "?  \\ls : the last entry was no. 0\n"
       "      use \\ls <list> to see selected entries\n?  "});

  ScriptedConsole console("first\nsecond\n\\ls 2-*\n\\ls 3\nx\n");
  ask(" Q");
  ask(" Q");
  // Reading the output also empties it, so the comparison below starts at the next prompt.
  console.output();
  EXPECT_EQ(ask(" Q"), "x");
  EXPECT_EQ(console.output(),
            " Q  \\ls : listing entries 2-*\n"
            "   2/ second" + std::string(38, ' ') + " %?  Q\n"
            " Q  DecNList/ \"3\"\n" + kErr +
                "range starting with 3 outside allowed 1...2\n Q  ");
}

// Recalled entries go behind the pending line, unlike the copies of "\*". By the second "\x" the
// session holds a, b, pending, a, b and later, which makes 6: the "\x" lines are not kept.
TEST(MlCommands, RecallSessionEntries) {
  ScriptedConsole console("a\nb\n\\x 2,1\nlater\n\\x 9\nx\n");
  ask(" Q");
  ask(" Q");
  std::vector<Line> pending{Line("pending")};
  queue_at_head(pending);
  ml.InUnit = 5;
  console.output();
  EXPECT_EQ(ask(" Q"), "pending");
  EXPECT_EQ(ask(" Q"), "a") << "entries in ascending order";
  EXPECT_EQ(ask(" Q"), "b");
  EXPECT_EQ(console.output(), " Q   Q /3/ pending\n Q /2/ a\n Q /1/ b\n");
  EXPECT_EQ(ask(" Q"), "later");
  EXPECT_EQ(ask(" Q"), "x");
  EXPECT_EQ(console.output(),
            " Q   Q  " + kErr +
                "\\x : entry 9 is beyond the last entry no. 6\n Q  ");
}

TEST(MlCommands, RecallIntoAFullTaskStackIsRefused) {
  ScriptedConsole console("a\n\\x 1\n");
  ask(" Q");
  // Filling the count by hand is enough here, as the refusal depends on the number of lines and
  // not on their text.
  ml.nTask = MLT;
  Line line("\\x 1");
  Line reply;
  exeml(line, reply);
  EXPECT_EQ(reply.used(), "\\ML-err: task stack full (2049 lines): nothing queued");
  EXPECT_EQ(ml.nTask, MLT);
  EXPECT_EQ(ml.InUnit, 5);
}

// The four pauses take typed lines although input comes from the macro, and "from macro" stays
// queued until the help is through.
TEST(MlCommands, HelpPausesOnTheTerminalEvenInAMacro) {
  ScriptedConsole console("1\n2\n3\n4\ntyped\n");
  std::vector<Line> macro{Line("\\?"), Line("from macro")};
  queue_at_head(macro);
  start_tasks();
  EXPECT_EQ(ask(" Q"), "from macro");
  std::string out = console.output();
  EXPECT_EQ(out.substr(0, 68),
            " /2/ \\?\n\\ML MetaLanguage summary (type RETURN after each "
            "section) :\n");
  EXPECT_NE(out.find("   \\reset            next input from console\n\n Q /1/ "
                     "from macro\n"),
            std::string::npos);
  EXPECT_EQ(ask(" Q"), "typed") << "the help read four lines";
}

// EXPECT_EXIT matches what the child writes to stderr, so cout is sent there first.
TEST(MlCommandsDeath, QuitEndsWithStatusZero) {
  EXPECT_EXIT(
      {
        ScriptedConsole console;
        std::cout.rdbuf(std::cerr.rdbuf());
        Line line("\\qui");
        Line reply;
        exeml(line, reply);
      },
      testing::ExitedWithCode(0), "\\\\ML quit\n");
}

// The crash report lists each character of the line with its code, 97 for "a" and 98 for "b",
// before the message.
TEST(MlCommandsDeath, LineWithoutBackslashCrashes) {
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
