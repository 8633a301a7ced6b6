/*
 * Drives lies with typed or queued lines and checks four things: the answer, the console text, the
 * session log and the fields of ml. Typed input comes from a ScriptedConsole, while macro lines
 * are put on the task stack and read by the same calls. All of these share the one global ml, and
 * the expected counts start from zero, so each console or loop case needs a fresh state. The text
 * returned by output() is expected to hold only what was printed since the previous call. The
 * tests that end the process run as death tests and set up ml and the input stream themselves.
 */
#include "support/ml/line_reader.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/crash_capture_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

// Queues lines as a running macro would: at the head, input from the stack.
void run_macro(const std::vector<std::string>& lines) {
  // The lines go ahead of what is pending, and start_tasks must come after the queueing because it
  // leaves input at the terminal while the stack is empty. A failed ASSERT here ends only this
  // helper, not the calling test.
  std::vector<Line> queued(lines.begin(), lines.end());
  ASSERT_TRUE(queue_at_head(queued));
  start_tasks();
}

// Needs s no longer than n, since the unsigned difference would wrap round. Padding to 44 puts the
// text that follows at column 45, where the prompt note of a log line begins.
std::string padded(const std::string& s, size_t n) {
  return s + std::string(n - s.size(), ' ');
}

TEST(LineReader, TerminalLineWithPromptIsLogged) {
  ScriptedConsole console("fl a\n");
  EXPECT_EQ(ask(" Load file"), "fl a");
  EXPECT_EQ(console.output(), " Load file  ");
  ASSERT_EQ(ml.nSess, 1);
  // The note is " %? " followed by the prompt with its own leading blank, hence two blanks before
  // "Load". str() compares the entry over its full 80 columns.
  EXPECT_EQ(ml.sess[0].str(), padded(padded("fl a", 44) + " %?  Load file", 80));
}

TEST(LineReader, LongLineIsLoggedWithPromptJoined) {
  // 50 characters reach past column 45, so log_line cannot use the fixed column and joins the note
  // directly behind the text. Here only one blank is expected before "Unit".
  std::string typed(50, 'x');
  ScriptedConsole console(typed + "\n");
  ask(" Unit");
  EXPECT_EQ(ml.sess[0].used(), typed + " %? Unit");
}

// A typed line that would lose its end or carry an escape sequence into
// the answer is refused with its message, is not logged, and the next
// line is read for the same question.
TEST(LineReader, TypedLinesThatAreRefused) {
  const std::string too_long =
      " line longer than 80 characters: nothing of it is taken"
      " - please repeat input\n";
  const std::string control =
      " control character (cursor key?) in the line: refused"
      " - please repeat input\n";
  struct Case {
    std::string typed;
    const char* refusal;  // nullptr: the line is taken
    bool cursor_keys;     // read for a question that uses the cursor keys
  };
  // Length is counted to the last character that is not blank, so 80 characters and three blanks
  // are taken but 81 characters are not. A cursor key may have blanks behind it, but "3" in front
  // of it makes the line refused even when cursor keys are allowed.
  const Case cases[] = {
      {std::string(81, 'y'), too_long.c_str(), false},
      {std::string(100, 'y'), too_long.c_str(), false},
      {std::string(80, 'y') + "   ", nullptr, false},
      {"\x1b[A", control.c_str(), false},
      {"run\x1b[A7", control.c_str(), false},
      {"a\x7f", control.c_str(), false},
      {"\x1b[A", nullptr, true},
      {"\x1b[B ", nullptr, true},
      {"3\x1b[A", control.c_str(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedConsole console(c.typed + "\nnext\n");
    Text<100> answer;
    if (c.cursor_keys) {
      lies_cursor_keys("?", answer);
    } else {
      lies("?", answer);
    }
    if (c.refusal) {
      EXPECT_EQ(answer.used(), "next");
      EXPECT_NE(console.output().find(c.refusal), std::string::npos);
      // Refusal loops inside read_terminal, before lies logs anything, so only "next" reaches the
      // session stack.
      EXPECT_EQ(ml.nSess, 1);
    } else {
      std::string kept = c.typed.substr(0, c.typed.find_last_not_of(' ') + 1);
      EXPECT_EQ(answer.used(), kept);
      // A single prompt shows that the first line was taken and "next" was left unread.
      EXPECT_EQ(console.output(), "?  ");
    }
  }
}

TEST(LineReader, BlankPromptShowsOneBlank) {
  ScriptedConsole console("a\n");
  ask("\\-");
  EXPECT_EQ(console.output(), " ");
}

TEST(LineReader, Substitution) {
  struct Case {
    const char* typed;
    const char* answer;
  };
  // In "a\$$1" the backslash is deleted and the "$" now in its place is stepped over, so the scan
  // goes on at "$1" and gives "a$abc". A "$" without a digit stays, and an unset variable such as
  // $9 vanishes. In the last two cases the first line is a comment or an assignment, so the answer
  // comes from the second line.
  const Case cases[] = {
      {"x $1 $1 % note", "x abc abc"},
      {"$a and $", "$a and $"},
      {"a\\%b", "a%b"},
      {"a\\\\b", "a\\b"},
      {"x \\2pi", "x 6.2831853072"},
      {"2*\\pi", "2*3.1415926536"},
      {"a\\$$1", "a$abc"},
      {"$9x", "x"},
      {"% only a comment\nnext", "next"},
      {"$2=xyz\nv $2", "v xyz"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(std::string(c.typed) + "\n");
    ml.vars[1].set("abc");
    EXPECT_EQ(ask("?"), c.answer) << c.typed;
  }
}

TEST(LineReader, SubstitutionKeepsTheLineAt80) {
  ScriptedConsole console(std::string(75, 'a') + " $1 b\n");
  // "$1" stands at columns 77 and 78. Only "0123" of its ten characters fits up to column 80, and
  // the " b" behind it is pushed out.
  ml.vars[1].set("0123456789");
  Text<100> answer;
  lies("?", answer);
  EXPECT_EQ(answer.used(), std::string(75, 'a') + " 0123");
}

TEST(LineReader, LineBreakQueuesTheRest) {
  ScriptedConsole console("fl a \\ p\n");
  EXPECT_EQ(ask("cmd"), "fl a");
  // The backslash is at column 6, so the text from column 8 on is queued and the line is blanked
  // from column 6. Input now comes from the stack until that one line is read.
  EXPECT_EQ(ml.InUnit, 0);
  EXPECT_EQ(ml.nTask, 1);
  // Discards the output of the first question, so that the next check sees only the echo of the
  // queued line.
  console.output();
  EXPECT_EQ(ask("cmd"), "p");
  EXPECT_EQ(console.output(), "cmd /1/ p\n");
  EXPECT_EQ(ml.InUnit, 5);
}

TEST(LineReader, LineBreakAtColumn79IsStrangeInput) {
  // The backslash is at column 79 and its blank at column 80, so the rest would start at column
  // 81. break_line refuses, and the backslash stays in the answer.
  ScriptedConsole console(std::string(78, 'a') + "\\ \n");
  Text<100> answer;
  lies("?", answer);
  EXPECT_EQ(answer.used(), std::string(78, 'a') + "\\");
  EXPECT_EQ(console.output(),
            "?  " + bells(5) +
                "STRANGE INPUT/ break \"\\ \" at end of input line\n");
  EXPECT_EQ(ml.nTask, 0);
}

TEST(LineReader, LineBreakIntoAFullTaskStackIsRefused) {
  ScriptedConsole console("a \\ b\n");
  // Setting the count alone makes the stack full for queue_at_head, which compares only numbers.
  // InUnit stays 5 so that the line is still read from the terminal.
  ml.nTask = MLT;
  ml.InUnit = 5;
  EXPECT_EQ(ask("?"), "a \\ b");
  EXPECT_NE(console.output().find("\\ML-err: task stack full"),
            std::string::npos);
  EXPECT_EQ(ml.nTask, MLT);
  EXPECT_EQ(ml.InUnit, 5);
}

// Lines put at the head and at the tail of a full, partly read task stack
// come out in the order of the stack as a list would keep it, also when
// the places of the stack wrap round.
TEST(LineReader, TaskLinesKeepTheirOrderRoundTheStack) {
  ScriptedConsole console;
  // Without this, each of the more than 5000 lines taken below would be echoed.
  ml.echo = 0;
  std::deque<std::string> model;
  auto queue = [&](bool head, const std::string& tag, int k) {
    std::vector<Line> lines;
    for (int i = 0; i < k; ++i) lines.emplace_back(tag + std::to_string(i));
    ASSERT_TRUE(head ? queue_at_head(lines) : queue_at_tail(lines));
    for (int i = 0; i < k; ++i) {
      if (head) {
        // Inserting at begin() + i keeps the new lines in their own order ahead of the old ones,
        // as queue_at_head does.
        model.insert(model.begin() + i, tag + std::to_string(i));
      } else {
        model.push_back(tag + std::to_string(i));
      }
    }
    start_tasks();
  };
  auto take = [&](int k) {
    for (int i = 0; i < k; ++i) {
      ASSERT_EQ(ask("?"), model.front());
      model.pop_front();
    }
  };
  queue(false, "t", MLT);
  EXPECT_FALSE(queue_at_head(std::vector<Line>{Line("x")}));
  take(1500);
  queue(true, "h", 1000);
  queue(false, "u", 500);
  EXPECT_EQ(ml.nTask, MLT);
  EXPECT_FALSE(queue_at_tail(std::vector<Line>{Line("x")}));
  take(2000);
  queue(true, "g", 1990);
  for (int i = 0; i < ml.nTask; ++i) EXPECT_EQ(ml.task[i].used(), model[i]);
  take(static_cast<int>(model.size()));
  EXPECT_EQ(ml.nTask, 0);
  EXPECT_EQ(ml.InUnit, 5);
}

// A task line written over its place keeps the listing of the new line:
// cut after 70 characters, ended at its last character (blanks and NUL
// bytes do not count), at the colon when nothing of it is shown.
TEST(LineReader, TaskLineListingAfterTheLineIsWrittenOver) {
  struct Case {
    std::string before, after, listed;
  };
  // The blank and NUL case gives its length, 7, because a plain literal would end at the first
  // NUL. In the last two cases the final letter is at column 71, just outside the 70 characters
  // shown, so the listing ends at the last visible character or at the colon.
  const Case cases[] = {
      {std::string(75, 'w') + "x", "p", "\\lt     : p\n"},
      {"p", "   ", "\\lt     :\n"},
      {"a b", std::string("fl a\0\0 ", 7), "\\lt     : fl a\n"},
      {"", std::string(69, 'a') + " b",
       "\\lt     : " + std::string(69, 'a') + "\n"},
      {"x", std::string(70, ' ') + "y", "\\lt     :\n"},
  };
  // Held on the heap because the listings alone of its 2049 places take more than 170 kB.
  auto ring = std::make_unique<TaskLines>();
  TaskLines& task = *ring;
  for (const Case& c : cases) {
    task.set(5, Line(c.before));
    task.set(5, Line(c.after));
    const TaskListing& listing = task.listing(5);
    EXPECT_EQ(std::string(listing.text.data(), listing.length), c.listed)
        << c.after;
    EXPECT_EQ(task[5].str(), Line(c.after).str());
  }
}

TEST(LineReader, ContinuationMarkerAsksAgain) {
  ScriptedConsole console("..\nfinal\n");
  EXPECT_EQ(ask(" Title"), "final");
  // The second prompt is " ..", which replaces the title for the rest of the question. Logging
  // waits until a line other than ".." arrives, so there is one entry and it carries the " .."
  // prompt.
  EXPECT_EQ(console.output(), " Title   ..  ");
  ASSERT_EQ(ml.nSess, 1);
  EXPECT_EQ(ml.sess[0].used(), padded("final", 44) + " %?  ..");
}

TEST(LineReader, MacroLinesEchoWithPendingCount) {
  ScriptedConsole console;
  run_macro({"a", "b", "c"});
  EXPECT_EQ(ask(" Q"), "a");
  EXPECT_EQ(ask(" Q"), "b");
  EXPECT_EQ(ml.InUnit, 0);
  EXPECT_EQ(ask(" Q"), "c");
  // The count is taken before the line is removed, so it includes the line being echoed.
  EXPECT_EQ(console.output(), " Q /3/ a\n Q /2/ b\n Q /1/ c\n");
  EXPECT_EQ(ml.InUnit, 5);
  EXPECT_EQ(ml.nSess, 3);
}

TEST(LineReader, EchoForms) {
  struct Case {
    std::string task;
    std::string printed;
  };
  // Both texts are the shortest that are split: an ML line from 76 characters on, and an answer
  // once prompt and text reach 73, here 2 + 71.
  std::string long_ml = "\\p " + std::string(73, 'k');
  std::string long_answer(71, 'z');
  const Case cases[] = {
      {"%", "\n"},
      {"% a remark", "% a remark\n"},
      {"\\b 0", " /2/ \\b 0\n"},
      {long_ml, " /2/ ..\n .. \n" + long_ml + "\n"},
      {long_answer, " Q /2/ ..\n .. \n" + long_answer + "\n"},
      {"\\v -", ""},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    // "last" makes the pending count 2 and answers the question when the line before it is a
    // comment or a command.
    run_macro({c.task, "last"});
    ask(" Q");
    std::string out = console.output();
    // Only the start is compared, since command replies and the echo of "last" may follow.
    EXPECT_EQ(out.substr(0, c.printed.size()), c.printed) << c.task;
  }
}

TEST(LineReader, ReplayedLineLosesItsPromptNote) {
  ScriptedConsole console;
  run_macro({padded("12", 44) + " %?  Number of channels"});
  EXPECT_EQ(ask(" Number of channels"), "12");
  // The old note is cut before the line is logged. Otherwise the line would reach past column 45
  // and get a second note joined to the first.
  EXPECT_EQ(ml.sess[0].used(), padded("12", 44) + " %?  Number of channels");
}

TEST(LineReader, UnloggedMacroStaysUnloggedToItsEnd) {
  ScriptedConsole console("typed\n");
  run_macro({"one", "two"});
  ml.sesslog = 0;
  ask("?");
  ask("?");
  // Taking the last line sets sesslog back to 1, but lies noted the old value before reading, so
  // "two" is still not logged.
  EXPECT_EQ(ml.nSess, 0);
  EXPECT_EQ(ml.sesslog, 1);
  ask("?");
  EXPECT_EQ(ml.nSess, 1);
}

TEST(LineReader, MessageMode) {
  ScriptedConsole console;
  Text<4> noq("&noq");
  lies(" 3 files loaded", noq);
  EXPECT_EQ(console.output(), " 3 files loaded  \n");
  EXPECT_EQ(noq.str(), "&noq");
  ASSERT_EQ(ml.nSess, 1);
  EXPECT_EQ(ml.sess[0].used(), padded("%", 44) + "  !  3 files loaded");

  run_macro({"pending"});
  lies(" in a macro", noq);
  // From the stack a message is printed without the two blanks that follow a terminal prompt, and
  // only while echo is on. The pending line is not taken.
  EXPECT_EQ(console.output(), " in a macro\n");
  EXPECT_EQ(ml.nTask, 1);
  ml.echo = 0;
  lies(" quiet", noq);
  EXPECT_EQ(console.output(), "");
}

TEST(LineReader, MlLineAnswersNoQuestion) {
  ScriptedConsole console("\\v x\n\\v -\nanswer\n");
  EXPECT_EQ(ask("?"), "answer");
  // The error is printed whatever the echo setting. "\v -" has no reply, so the third prompt
  // follows the second directly.
  EXPECT_EQ(console.output(),
            "?  " + bells(3) +
                "\\ML-err: \\v : use + or - to switch echo on or off\n?  ?  ");
  EXPECT_EQ(ml.echo, 0);
}

TEST(LineReader, EmptyTaskStackFallsBackToTheTerminal) {
  ScriptedConsole console;
  // Set by hand, because start_tasks would not switch to an empty stack.
  ml.InUnit = 0;
  ml.sesslog = 0;
  Line answer("kept");
  lies(" Q", answer);
  EXPECT_EQ(answer.used(), "kept");
  EXPECT_EQ(console.output(), " >>> GONG <<< \a\n Q\n"
                              " PROGRAM ERROR/ Lies/ nTask < 0\n"
                              " control returned\n");
  EXPECT_EQ(ml.InUnit, 5);
  EXPECT_EQ(ml.sesslog, 1);
}

TEST(LineReader, FullSessionStackDropsItsOldestQuarter) {
  ScriptedConsole console;
  for (int i = 1; i <= kSessionSize; ++i) savesessline(std::to_string(i));
  EXPECT_EQ(console.output(), "");
  savesessline("1001");
  EXPECT_EQ(console.output(),
            "\\.. session has become very long: deleting first entries\n");
  // The 1001st entry drops 250 and is added to the 750 that remain, so entry 251 becomes the
  // oldest. Another 249 fill the stack to 1000 without a message, and the next one drops again.
  EXPECT_EQ(ml.nSess, 751);
  EXPECT_EQ(ml.sess[0].used(), "251");
  EXPECT_EQ(ml.sess[750].used(), "1001");
  for (int i = 1; i <= 249; ++i) savesessline("more");
  EXPECT_EQ(console.output(), "");
  savesessline("more");
  EXPECT_NE(console.output(), "");
}

TEST(LineReader, EndOfInputEndsAsOnQui) {
  ScriptedConsole console("a\na\n");
  ask(" Q");
  {
    // Has to live until the end of the block, so that the input runs out at the command level,
    // where no message is expected after the prompt.
    const CommandLevel level;
    ask(" Q");
    EXPECT_THROW(ask(" Q"), ScriptedConsole::InputExhausted);
  }
  EXPECT_EQ(console.output(), " Q   Q   Q  \n");
}

// With a question open (not at the command level) the end of the input
// names the question.
TEST(LineReader, EndOfInputNamesTheOpenQuestion) {
  ScriptedConsole console("");
  EXPECT_THROW(ask(" Q [3] ?"), ScriptedConsole::InputExhausted);
  EXPECT_EQ(console.output(), " Q [3] ?  \nend of input at the question \"Q [3] ?\"\n");
}

TEST(LineReaderDeath, EndOfInputExitsWithStatusZeroAtTheCommandLevel) {
  // The statement runs in a child process, so the replaced state and input do not reach other
  // tests. A plain stream is used because under ScriptedConsole the end of input throws instead of
  // exiting.
  EXPECT_EXIT(
      {
        ml = MlState{};
        std::istringstream none;
        set_console_input(none);
        const CommandLevel level;
        ask(" Q");
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        ml = MlState{};
        std::istringstream none;
        set_console_input(none);
        ask(" Q");
      },
      testing::ExitedWithCode(1), "");
}

TEST(LineReaderDeath, BrokenInputSourceCrashes) {
  EXPECT_EXIT(capture_crash([] {
                ml = MlState{};
                std::istringstream none;
                set_console_input(none);
                // Neither 5 nor 0, so lies reaches absturz before reading anything. The expected
                // text is a regular expression, in which each dot matches any character.
                ml.InUnit = 3;
                ask(" Q");
              }),
              testing::ExitedWithCode(1),
              "CRASH in : Lies\nMESSAGE  : InUnit o.o.r.\nDUMP  -->  ~/Dump.ml\n"
              " Hit RETURN to stop");
}

}  // namespace
}  // namespace orv
