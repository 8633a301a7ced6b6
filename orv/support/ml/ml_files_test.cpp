/*
 * Runs the include and session commands on real files in a scratch directory that serves both as
 * the working directory and as "~". Tests that need prompts, echo and logging type their lines and
 * read them back with ask(), while ml_reply gives the reply to a single command. The results show
 * in the shared state ml, in the captured output and in the files left behind. The place where a
 * long include stopped is kept in ml_files.cpp and not in ml, so a test sees it through "\i >".
 * Failures that end the process or limit it run in a child, and the parent then checks the files.
 */
#include "support/ml/ml_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/crash.h"
#include "support/crash_capture_test.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

// The used parts of the session entries.
std::vector<std::string> session() {
  std::vector<std::string> entries;
  for (int i = 0; i < ml.nSess; ++i) entries.push_back(ml.sess[i].used());
  return entries;
}

// A session entry: the line and, from column 45, its prompt.
std::string logged(const std::string& line, const std::string& prompt) {
  // The line may have at most 44 characters: beyond that the unsigned difference wraps around to a
  // huge count. For "fl a" it gives 40 blanks.
  return line + std::string(44 - line.size(), ' ') + " %? " + prompt;
}

// A file of the lines "<stem>1" to "<stem>n".
std::string numbered(const std::string& stem, int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += stem + std::to_string(i) + "\n";
  return text;
}

// Counts the direct entries, links and subdirectories included, which is enough to notice a
// leftover temporary file.
int files_in(const std::string& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(dir)) {
    ++n;
  }
  return n;
}

TEST(MlInclude, LinesGoAheadOfThePendingOnesAndAreNotLogged) {
  ScratchDirectory home;
  write_file("macro.ml", "m1\nm2\nm3\n");
  ScriptedConsole console("\\i ~/macro\n");
  std::vector<Line> pending{Line("later")};
  queue_at_head(pending);
  // Unit 5 is the terminal, so the typed include is read before the pending line.
  ml.InUnit = 5;
  for (const char* answer : {"m1", "m2", "m3", "later"}) {
    EXPECT_EQ(ask(" Q"), answer);
  }
  // Three included lines ahead of "later" make four on the stack, hence the count from /4/ down to
  // /1/.
  EXPECT_EQ(console.output(),
            " Q  \\i + ML file read in\n"
            " Q /4/ m1\n Q /3/ m2\n Q /2/ m3\n Q /1/ later\n");
  // "later" is missing too: logging stays off until the whole stack is empty, not just until the
  // included lines are used up.
  EXPECT_THAT(session(), testing::ElementsAre(logged("\\i ~/macro", " Q")));
  EXPECT_EQ(ml.sesslog, 1) << "logging resumes when the task stack is empty";
}

TEST(MlInclude, ExpandingIncludeLogsTheLinesInsteadOfTheCommand) {
  ScratchDirectory home;
  write_file("macro.ml", "m1\nm2\nm3\n");
  // A command word that begins with "\ie" expands, so the long form must behave like the short
  // one.
  for (const char* command : {"\\ie ~/macro", "\\iexpand ~/macro"}) {
    ScriptedConsole console(std::string(command) + "\n");
    for (const char* answer : {"m1", "m2", "m3"}) {
      EXPECT_EQ(ask(" Q"), answer) << command;
    }
    EXPECT_THAT(session(),
                testing::ElementsAre(logged("m1", " Q"), logged("m2", " Q"),
                                     logged("m3", " Q")))
        << command;
  }
}

TEST(MlInclude, StartLinesAndFailures) {
  ScratchDirectory home;
  write_file("five.ml", numbered("f", 5));
  write_file("one.ml", "o1\n");
  write_file("two.ml", "t1\nt2\n");
  std::filesystem::create_directory("dir.ml");
  // Reading this device would never reach an end, and opening a pipe without a writer would block.
  // Both must be refused before any record is read.
  std::filesystem::create_symlink("/dev/zero", "zero.ml");
  ASSERT_EQ(mkfifo("fifo.ml", 0600), 0);
  // The second record is one character over 1 MiB. "w1" was read before it but is not queued,
  // because the lines are collected first and a record that is too long discards them. The reply
  // has 39 characters before the quoted text, so 41 of the "w" bring it to 80.
  write_file("wide.ml", "w1\n" + std::string((1 << 20) + 1, 'w') + "\nw3\n");
  struct Case {
    const char* command;
    std::string reply;
    std::vector<std::string> queued;
  };
  // With "-3" two records are skipped. In two.ml both exist and the end comes after them, so the
  // include succeeds with nothing queued, while one.ml ends during the skipping, which is an
  // error. "\i >" stands last, after includes that have cleared any earlier continuation.
  const Case cases[] = {
      {"\\i -3 five", "\\i + ML file read in", {"f3", "f4", "f5"}},
      {"\\i   -2   ~/five.ml",
       "\\i + ML file read in",
       {"f2", "f3", "f4", "f5"}},
      {"\\i -3 ~/two", "\\i + ML file read in", {}},
      {"\\i -3 ~/one", "\\ML-err: \\i -: eof before reaching start line", {}},
      {"\\i -x ~/five", "\\ML-err: \\i -: no line number given", {}},
      {"\\i -3x ~/five", "\\ML-err: \\i -: no line number given", {}},
      {"\\i", "\\ML-err: \\i : no include file given", {}},
      {"\\i -2", "\\ML-err: \\i : no include file given", {}},
      {"\\i ~/missing", "\\ML-err: cannot open old file ~/missing.ml", {}},
      {"\\i ~/dir", "\\ML-err: cannot open old file ~/dir.ml", {}},
      {"\\i ~/zero", "\\ML-err: not a regular file: ~/zero.ml", {}},
      {"\\i ~/fifo", "\\ML-err: not a regular file: ~/fifo.ml", {}},
      {"\\i ~/wide",
       "\\ML-err: \\i : ML file line over 1 MiB: " + std::string(41, 'w'),
       {}},
      {"\\i >", "\\ML-err: \\i : no include file to continue", {}},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    EXPECT_EQ(ml_reply(c.command), c.reply) << c.command;
    std::vector<std::string> queued;
    for (int i = 0; i < ml.nTask; ++i) queued.push_back(ml.task[i].used());
    EXPECT_EQ(queued, c.queued) << c.command;
    // Input and logging follow the stack and not the reply: the successful but empty include of
    // two.ml also leaves the terminal active and logging on.
    EXPECT_EQ(ml.InUnit, c.queued.empty() ? 5 : 0) << c.command;
    EXPECT_EQ(ml.sesslog, c.queued.empty() ? 1 : 0) << c.command;
  }
}

// A file that includes itself stops at the 10001st include begun since
// the last typed line: one message, the pending lines dropped, input back
// at the terminal.
TEST(MlInclude, SelfIncludeStopsAfter10000Includes) {
  ScratchDirectory home;
  // Each round takes one line and queues one, so the stack never fills and the include count alone
  // ends the loop. The typed command counts as the first include.
  write_file("iv.ml", "\\i ~/iv\n");
  ScriptedConsole console("\\i ~/iv\nnext\n");
  // Otherwise the output would hold an echo for each of the 10000 rounds.
  ml.echo = 0;
  EXPECT_EQ(ask(" Q"), "next");
  const std::string stop =
      "\\ML-err: \\i : 10000 includes since the last typed line: stopped\n";
  EXPECT_THAT(console.output(), testing::EndsWith(stop + " Q  "));
  // The first and the last occurrence are the same, so the message was printed once.
  EXPECT_EQ(console.output().find(stop), console.output().rfind(stop));
  EXPECT_EQ(ml.nTask, 0);
  EXPECT_EQ(ml.InUnit, 5);
  EXPECT_EQ(ml.sesslog, 1);
  EXPECT_EQ(ml.includes, 0) << "a typed line starts the count anew";
}

TEST(MlInclude, RecordsAreCutAt80Characters) {
  ScratchDirectory home;
  // Covers three edges: a long record with a carriage return, an empty record, which is queued as
  // a blank line, and a last record without a newline.
  write_file("wide.ml", std::string(90, 'w') + "\r\n\nlast");
  ScriptedConsole console;
  ml_reply("\\i ~/wide");
  ASSERT_EQ(ml.nTask, 3);
  EXPECT_EQ(ml.task[0].str(), std::string(80, 'w'));
  EXPECT_EQ(ml.task[1].used(), "");
  EXPECT_EQ(ml.task[2].used(), "last");
}

// Reads n answers and tells whether they are the lines "l1" to "ln".
testing::AssertionResult answers_are_numbered(int n) {
  for (int i = 1; i <= n; ++i) {
    std::string answer = ask(" Q");
    if (answer != "l" + std::to_string(i)) {
      // Stops at the first wrong answer, so that one lost line does not report thousands of
      // failures.
      return testing::AssertionFailure() << "answer " << i << " is " << answer;
    }
  }
  return testing::AssertionSuccess();
}

// With an empty stack there is room for 2049 - 1 = 2048 lines. Record 2049 is read but not queued,
// and it becomes the start line for "\i >", which takes the last place. When that command runs the
// stack is empty again, and the remaining 952 lines fit.
TEST(MlInclude, LongFileIsBufferedAndContinued) {
  ScratchDirectory home;
  write_file("long.ml", numbered("l", 3000));
  ScriptedConsole console("typed\n");
  ml.echo = 0;
  EXPECT_EQ(ml_reply("\\i ~/long"), "\\i + ML file read in");
  EXPECT_EQ(console.output(),
            "\\i : include file too long, buffered from line2049    \n");
  ASSERT_EQ(ml.nTask, MLT);
  EXPECT_EQ(ml.task[2047].used(), "l2048");
  EXPECT_EQ(ml.task[2048].used(), "\\i >");
  EXPECT_TRUE(answers_are_numbered(3000));
  EXPECT_EQ(ask(" Q"), "typed");
  EXPECT_EQ(console.output(), " Q  ") << "the rest fits: no second message";
  // The include was given directly and its lines are not logged, and "\i >" goes on in the same
  // mode, so the typed line is the only entry.
  EXPECT_THAT(session(), testing::ElementsAre(logged("typed", " Q")));
}

// A long include from a macro that has lines to follow: the whole file
// runs first, then the macro goes on.
TEST(MlInclude, LongFileRunsBeforeTheLinesThatFollowIt) {
  ScratchDirectory home;
  write_file("long.ml", numbered("l", 5000));
  ScriptedConsole console;
  std::vector<Line> macro{Line("\\i ~/long"), Line("after")};
  queue_at_head(macro);
  start_tasks();
  ml.echo = 0;
  EXPECT_TRUE(answers_are_numbered(5000));
  EXPECT_EQ(ask(" Q"), "after");
  EXPECT_EQ(console.output(),
            "\\i : include file too long, buffered from line2048    \n"
            "\\i : include file too long, buffered from line4095    \n");
  EXPECT_EQ(ml.nTask, 0);
}

TEST(MlInclude, ExpandingLongFileLogsEveryLine) {
  ScratchDirectory home;
  write_file("long.ml", numbered("l", 2100));
  ScriptedConsole console("\\ie ~/long\n");
  ml.echo = 0;
  EXPECT_TRUE(answers_are_numbered(2100));
  // The session stack keeps the latest entries: l2100 last, and before it
  // every line back to the place where the include was continued.
  const std::vector<std::string> all = session();
  std::vector<std::string> latest(all.end() - 53, all.end());
  for (int i = 0; i < 53; ++i) {
    EXPECT_EQ(latest[i], logged("l" + std::to_string(2048 + i), " Q"))
        << "neither \\ie nor \\i > is logged";
  }
}

TEST(MlInclude, AnotherIncludeForgetsTheBufferedFile) {
  ScratchDirectory home;
  write_file("long.ml", numbered("l", 2100));
  write_file("short.ml", "s\n");
  ScriptedConsole console;
  ml_reply("\\i ~/long");
  // The long include has filled the stack, and the short one would be refused if its lines were
  // still there.
  ml.nTask = 0;
  ml_reply("\\i ~/short");
  EXPECT_EQ(ml_reply("\\i >"), "\\ML-err: \\i : no include file to continue");
}

TEST(MlInclude, FullTaskStackTakesNoInclude) {
  ScratchDirectory home;
  write_file("macro.ml", "m1\n");
  // One free place is not enough either: an include may need it for a line and another for "\i >".
  // The check comes before the file is opened, so even this file of one line is refused.
  for (int pending : {MLT, MLT - 1}) {
    ScriptedConsole console;
    ml.nTask = pending;
    EXPECT_EQ(ml_reply("\\i ~/macro"),
              "\\ML-err: task stack full (2049 lines): nothing queued");
    EXPECT_EQ(ml.nTask, pending);
  }
}

// A typed session with an included macro, written by "\ws" and replayed
// in a new run by "\i" and by "\ie".
TEST(MlSessionFile, HoldsTheTypedLinesAndReplaysTheSession) {
  ScratchDirectory home;
  write_file("macro.ml", "m1\nm2\n");
  {
    // "m1" and "m2" are answered but not logged, "\ws" removes its own line before writing, and
    // "end" is typed after it. That leaves two records for the file.
    ScriptedConsole console("fl a\n\\i ~/macro\n\\ws ~/s1\nend\n");
    EXPECT_EQ(ask(" Command"), "fl a");
    EXPECT_EQ(ask(" Command"), "m1");
    EXPECT_EQ(ask(" Answer"), "m2");
    EXPECT_EQ(ask(" Command"), "end");
    EXPECT_EQ(console.output(),
              " Command   Command  \\i + ML file read in\n"
              " Command /2/ m1\n Answer /1/ m2\n"
              " Command  \\ws + session file written\n Command  ");
  }
  const std::string written = logged("fl a", " Command") + "\n" +
                              logged("\\i ~/macro", " Command") + "\n";
  EXPECT_EQ(read_file("s1.ml"), written);

  // The written session contains an include itself, so the replay nests one: "\i ~/macro" runs
  // from the stack and brings "m1" and "m2" back.
  for (const char* replay : {"\\i ~/s1", "\\ie ~/s1"}) {
    ScriptedConsole console(std::string(replay) + "\nend\n");
    EXPECT_EQ(ask(" Command"), "fl a") << "the prompt is a comment";
    EXPECT_EQ(ask(" Command"), "m1");
    EXPECT_EQ(ask(" Answer"), "m2");
    EXPECT_EQ(ask(" Command"), "end");
    std::vector<std::string> expected{logged(replay, " Command")};
    if (replay == std::string("\\ie ~/s1")) {
      // With "\ie" the replayed lines take the place of the command. Each carries one prompt, the
      // one now asked, and the lines of the inner "\i" stay out as they did in the first run.
      expected = {logged("fl a", " Command"),
                  logged("\\i ~/macro", " Command")};
    }
    expected.push_back(logged("end", " Command"));
    EXPECT_EQ(session(), expected) << replay;
  }
}

TEST(MlSessionFile, NamesAndOverwriting) {
  ScratchDirectory home;
  ScriptedConsole console;
  savesessline("first");
  EXPECT_EQ(ml_reply("\\ws"), "\\ML-err: \\ws : no output file given");
  EXPECT_EQ(ml_reply("\\ws ~/nodir/s"),
            "\\ML-err: cannot open file ~/nodir/s.ml");
  // A name with its own extension keeps it, where "ml" would otherwise be added.
  EXPECT_EQ(ml_reply("\\wsession ~/s.txt"), "\\ws + session file written");
  EXPECT_EQ(read_file("s.txt"), "first\n");
  // "\wsd" ignores the text behind it. Dump.ml does not exist yet, so no warning is printed,
  // unlike at the second write below.
  EXPECT_EQ(ml_reply("\\wsd anything"), "\\ws + session file written");
  EXPECT_EQ(console.output(), "");

  savesessline("second");
  EXPECT_EQ(ml_reply("\\wsd"), "\\ws + session file written");
  EXPECT_EQ(console.output(), " WARNING/ file ~/Dump.ml will be overwritten\n");
  EXPECT_EQ(read_file("Dump.ml"), "first\nsecond\n");
  EXPECT_EQ(files_in(home.path()), 2) << "no temporary file is left";
}

TEST(MlSessionFile, LinksAreWrittenThroughAndDirectoriesRefused) {
  ScratchDirectory home;
  ScriptedConsole console;
  std::filesystem::create_directory("elsewhere");
  write_file("elsewhere/real.ml", "old\n");
  std::filesystem::create_symlink("elsewhere/real.ml", "linked.ml");
  savesessline("new");
  EXPECT_EQ(ml_reply("\\ws linked"), "\\ws + session file written");
  // The session must reach the file behind the link. Putting a new file in the place of the link
  // would leave real.ml with its old text.
  EXPECT_TRUE(std::filesystem::is_symlink("linked.ml"));
  EXPECT_EQ(read_file("elsewhere/real.ml"), "new\n");
  // The backslash at the end keeps "ml" from being added, so the name is that of the directory
  // itself.
  EXPECT_EQ(ml_reply("\\ws elsewhere\\"),
            "\\ML-err: cannot open file elsewhere");
  EXPECT_EQ(files_in("elsewhere"), 1);
}

TEST(MlSessionFile, TheWriteCommandIsNotWritten) {
  ScratchDirectory home;
  ScriptedConsole console("a\n\\ws ~/s\n\\wsd\nb\n");
  ask(" Q");
  // One ask() runs both write commands. The second file would show "\ws ~/s" if the first command
  // had stayed in the session.
  EXPECT_EQ(ask(" Q"), "b");
  EXPECT_EQ(read_file("s.ml"), logged("a", " Q") + "\n");
  EXPECT_EQ(read_file("Dump.ml"), logged("a", " Q") + "\n");
}

// Writes a session of 100 entries with the file size limited to 500 bytes,
// prints the reply and ends.
[[noreturn]] void write_beyond_the_size_limit() {
  ScriptedConsole console;
  // The entries come to 10 * 8 + 90 * 9 = 890 bytes with their newlines, well over the limit of
  // 500.
  for (int i = 0; i < 100; ++i) savesessline("entry " + std::to_string(i));
  // By default this signal ends the process at the limit. Ignored, it lets the write fail with an
  // error that the command can report.
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{500, 500};
  // Called in the child of the death test, so the parent can still write files of any size
  // afterwards.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::cerr << ml_reply("\\ws ~/s");
  std::exit(0);
}

// A write that fails part of the way leaves the old session file as it was.
TEST(MlSessionFileDeath, FailedWriteLeavesTheOldFile) {
  ScratchDirectory home;
  write_file("s.ml", "old session\n");
  EXPECT_EXIT(write_beyond_the_size_limit(), testing::ExitedWithCode(0),
              "^\\\\ML-err: \\\\ws : error while writing to session file$");
  EXPECT_EQ(read_file("s.ml"), "old session\n");
  EXPECT_EQ(files_in(home.path()), 1) << "no temporary file is left";
}

// After a crash the dump holds the whole session up to the crash, and
// "\ied" in a new run replays it.
TEST(MlSessionDumpDeath, CrashReportDumpsTheSessionForReplay) {
  ScratchDirectory home;
  {
    ScriptedConsole console("fl a\n\\p key 1\n12\n");
    EXPECT_EQ(ask(" Command"), "fl a");
    EXPECT_EQ(ask(" Number"), "12");
    // The crash happens in a child, which writes the dump; the parent goes on and reads the file
    // below.
    EXPECT_EXIT(capture_crash([&] {
                  // The dump goes to "~/Dump", so HOME must name the scratch directory when
                  // absturz runs.
                  setenv("HOME", home.path().c_str(), 1);
                  absturz("Test", "broken");
                }),
                testing::ExitedWithCode(1),
                testing::Eq(absturz_report("Test", "broken")));
  }
  EXPECT_EQ(read_file("Dump.ml"), logged("fl a", " Command") + "\n" +
                                      logged("\\p key 1", " Number") + "\n" +
                                      logged("12", " Number") + "\n");

  ScriptedConsole console("\\ied\n");
  EXPECT_EQ(ask(" Command"), "fl a");
  EXPECT_EQ(ask(" Number"), "12");
  // The replay executed "\p key 1" again, so the value is set without being typed in this run.
  // This query is given directly and adds no entry to the session.
  EXPECT_EQ(ml_reply("\\p key"), "1");
  EXPECT_THAT(session(), testing::ElementsAre(logged("fl a", " Command"),
                                              logged("\\p key 1", " Number"),
                                              logged("12", " Number")));
}

}  // namespace
}  // namespace orv
