/*
 * Feeds command streams to nextcommand and checks the word, arguments, number, selection and
 * in-place flag it hands back, the text it prints and the stream it leaves. The fixture makes five
 * on-line files first, so that file lists have numbers to decode against, and its next() packs one
 * call into a value that is easy to compare. Stream and selection stay in the fixture between
 * calls, so tests with several next() depend on their order. Prompts are answered by a scripted
 * console.
 */
#include "commands/command_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_loop_test.h"
#include "shell/memory/online_memory_test.h"
#include "support/crash_capture_test.h"

namespace orv {
namespace {

// The outcome of one nextcommand.
struct Taken {
  std::string word;
  std::string args;
  // Stays -1 when the word holds no digits, since nextcommand then leaves the number alone.
  int number = -1;
  Numbers selection;
  int in_place = -1;
};

class CommandStream : public OnlineMemoryTest {
 protected:
  CommandStream() {
    for (int n = 1; n <= 5; ++n) file_with_spectra(1, 0, 2);
  }

  Taken next() {
    Text<80> word, args;
    Taken t;
    // The flag goes in preset, because "?" is expected to leave it untouched.
    t.in_place = in_place_before;
    nextcommand(stream, word, args, t.number, selection, t.in_place);
    t.word = word.used();
    t.args = args.used();
    t.selection = numbers_of(selection);
    return t;
  }

  Text<kStreamChars> stream;
  FileSelection selection = selection_of({2});
  int in_place_before = -1;  // the flag as the previous command left it
};

TEST_F(CommandStream, SplitsTokenWordAndArguments) {
  struct Case {
    const char* command;
    const char* word;
    const char* args;
    int number;
    Numbers selection;
    int in_place;
  };
  const Case cases[] = {
      {"1-3= oy", "oy", "", -1, {1, 2, 3}, 1},
      {"1-3=oy", "oy", "", -1, {1, 2, 3}, 1},
      {"4,1 fc a b", "fc", "a b", -1, {4, 1}, 0},
      {"= oy", "oy", "", -1, {2}, 1},
      {"=oy x", "oy", "x", -1, {2}, 1},
      {"oy", "oy", "", -1, {2}, 0},
      {"OZ3 x", "oz#", "x", 3, {2}, 0},
      {"r010e", "r#e", "", 10, {2}, 0},
      {"p3x4", "p#x4", "", 3, {2}, 0},
      {"* fc", "fc", "", -1, {1, 2, 3, 4, 5}, 0},
      {"? fl", "h", "", -1, {}, 7},  // the flag stays as it was
      {"?", "h", "", -1, {}, 7},
      {" oy", "", "oy", -1, {2}, 0},
      {"", "", "", -1, {2}, 0},
  };
  for (const Case& c : cases) {
    selection = selection_of({2});
    stream.set(std::string(";!") + c.command + kPromptStream);
    // nextcommand writes only 0 or 1 into the flag, so a 7 afterwards proves that it was not
    // written.
    in_place_before = 7;
    const Taken t = next();
    EXPECT_EQ(t.word, c.word) << c.command;
    EXPECT_EQ(t.args, c.args) << c.command;
    EXPECT_EQ(t.number, c.number) << c.command;
    EXPECT_EQ(t.selection, c.selection) << c.command;
    EXPECT_EQ(t.in_place, c.in_place) << c.command;
    EXPECT_EQ(stream.used(), kPromptStream) << c.command;
  }
  EXPECT_EQ(output(), "");
}

TEST_F(CommandStream, CommandsAfterTheFirstAreEchoed) {
  // The ";" inside the parentheses does not end a command. The last command starts with a blank,
  // so its word is empty and "df" becomes the argument.
  stream.set(";!fl a;oy (1;2);! df");
  EXPECT_EQ(next().word, "fl");
  EXPECT_EQ(output(), "");
  const Taken t = next();
  EXPECT_EQ(t.word, "oy");
  EXPECT_EQ(t.args, "(1;2)");
  EXPECT_EQ(output(), " oy (1;2)\n");
  EXPECT_EQ(next().args, "df");
  EXPECT_EQ(stream.used(), "");
}

TEST_F(CommandStream, WordWithMarkerIsRefusedAndBlanked) {
  // The refusal is printed while the word is reduced and sets no error, so the call still returns,
  // with a blank word.
  stream.set(";!r# x;!me");
  const Taken t = next();
  EXPECT_EQ(t.word, "");
  EXPECT_EQ(t.args, "x");
  EXPECT_EQ(output(), bells(7) +
                          "FindN/ stri = r#\n"
                          "FORBIDDEN INPUT/ \"#\" where numbers expected\n");
}

TEST_F(CommandStream, RepeatPutsCopiesWithoutTokenIntoTheStream) {
  // "2=" selects file 2 and sets the flag; the copies carry no token, so the first one taken
  // resets the flag to 0.
  stream.set(";!2= 3*oy x;!df;!me");
  selection = selection_of({4});
  Taken t = next();
  EXPECT_EQ(t.word, "oy");
  EXPECT_EQ(t.args, "x");
  EXPECT_EQ(t.selection, Numbers{2});
  EXPECT_EQ(t.in_place, 0);
  EXPECT_EQ(stream.used(), ";oy x;oy x;!df;!me");
  EXPECT_EQ(output(), " oy x\n");
  next();
  next();
  EXPECT_EQ(next().word, "df");
  EXPECT_EQ(output(), " oy x\n oy x\n");

  // A count of 0 puts nothing back, and the call goes on to "fc".
  stream.set(";!2 0*oy;!fc;!me");
  EXPECT_EQ(next().word, "fc");
  EXPECT_EQ(selection.count, 1);
}

TEST_F(CommandStream, PromptShowsTheSelectionAndEmptyAnswerPops) {
  push_selection({1, 2, 3});
  ScriptedConsole console("\n fc;oy\n");
  selection = selection_of({4});
  stream.set(kPromptStream);
  const Taken t = next();
  EXPECT_EQ(t.word, "fc");
  EXPECT_EQ(t.selection, (Numbers{1, 2, 3}));
  EXPECT_EQ(stream.used(), ";oy;!me");
  EXPECT_EQ(console.output(), "ORV (4)  ORV (1-3)  \n");
}

TEST_F(CommandStream, PromptOfAnEmptySelection) {
  ScriptedConsole console("fc\n");
  selection = selection_of({});
  // A typed "me" is echoed, and the answer replaces the whole stream, so the waiting "oy" is lost.
  stream.set(";!fc;me;!oy");
  next();
  EXPECT_EQ(next().word, "fc");
  EXPECT_EQ(console.output(), " me\nORV ()  \n");
  EXPECT_EQ(stream.used(), kPromptStream);
}

TEST_F(CommandStream, ErrorsInTheLineAreReportedAndLeadToThePrompt) {
  struct Case {
    const char* line;
    const char* message;
    const char* prompt;  // the selection shown: a file list that does not
                         // decode leaves it as it was
  };
  // In the last case 133 copies of ";fc" need 399 characters and ";df;!me" another 7, together
  // 406. Its list was decoded before the refusal, hence the prompt with 1.
  const Case cases[] = {
      {"fl (a;df", "3312 \")\" expected", "ORV (2)"},
      {"7 fc;df", "range starting with 7 outside allowed 1...5", "ORV (2)"},
      {"1 133*fc;df",
       "repeat does not fit into the command stream (400 characters)",
       "ORV (1)"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console("oy\n");
    selection = selection_of({2});
    stream.set(std::string(";!") + c.line + kPromptStream);
    EXPECT_EQ(next().word, "oy") << c.line;
    const std::string out = console.output();
    const std::string report = bells(3) + c.message + "\n";
    EXPECT_NE(out.find(report), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with(c.prompt + std::string("  \n"))) << out;
  }
}

TEST_F(CommandStream, RepeatThatJustFitsIsTaken) {
  // 132 copies of ";fc" and the closing ";!me" fill the 400 characters.
  stream.set(";!1 132*fc;!me");
  next();
  // The same call already took one copy, which leaves 397 characters.
  EXPECT_EQ(lenu(stream), 131 * 3 + 4);
}

TEST(CommandStreamDeath, StreamWithoutSemicolonCrashes) {
  Text<kStreamChars> stream("fc;!me");
  Text<80> word, args;
  int number = 0, in_place = 0;
  FileSelection selection;
  // The first character is taken off before it is tested, so the message shows the stream without
  // its "f".
  EXPECT_DEATH(capture_crash([&] {
                 nextcommand(stream, word, args, number, selection, in_place);
               }),
               "Stream beginnt nicht mit ';' : Stream = 'c;!me'\\.");
}

}  // namespace
}  // namespace orv
