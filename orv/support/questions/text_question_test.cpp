/*
 * Feeds typed lines to the text questions and compares the answer and the exact characters
 * printed. A ScriptedConsole is built before the first question, resets the line reader's state
 * and captures the output. Questions under one console consume its lines in order, so script and
 * calls must stay in step, and one output() can cover several questions.
 */
#include "support/questions/text_question.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

// The line reader puts two blanks after the prompt, and typed input is not echoed.
const std::string kUnit = " Unit [meV] ?  ";

// Each dash before "//" drops one letter of "meV": "--//x" keeps "m" and gives "mx", while three
// or more dashes leave just "x". Dashes without "//" are ordinary text.
TEST(TextQuestion, DefaultIsShownTakenAndEdited) {
  struct Case {
    std::string typed, answer, printed;
  };
  const Case cases[] = {
      {"", "meV", ""},
      {"//2", "meV2", " understood : meV2\n"},
      {"-//s", "mes", " understood : mes\n"},
      {"--//x", "mx", " understood : mx\n"},
      {"---//x", "x", " understood : x\n"},
      {"----//x", "x", " understood : x\n"},
      {"-5", "-5", ""},
      {"---", "---", ""},
      {"\\", "", " understood : ' '\n"},
      // A typed line of two backslashes is an escape of the line reader;
      // the answer of two backslashes comes from a variable.
      {"$1", "\\", " understood : '\\'\n"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed + "\n");
    // Must follow the console, whose constructor resets ml and would wipe the variable.
    ml.vars[1].set("\\\\");
    Text<20> answer("old");
    fragecd(" Unit", answer, "meV");
    EXPECT_EQ(answer.used(), c.answer) << c.typed;
    EXPECT_EQ(console.output(), kUnit + c.printed) << c.typed;
  }
}

TEST(TextQuestion, WithoutDefaultThePromptIsAsGiven) {
  ScriptedConsole console("\n//x\n");
  Text<20> answer("old");
  fragec(" Title", answer);
  EXPECT_EQ(answer.used(), "");
  // Without a default "//" refers to nothing and stays literal.
  fragec(" Title", answer);
  EXPECT_EQ(answer.used(), "//x");
  EXPECT_EQ(console.output(), " Title   Title  ");
}

TEST(TextQuestion, BlankOrNulDefaultCountsAsNone) {
  // A NUL in first place makes the default count as none, whatever follows it; "//x" is then taken
  // literally.
  for (std::string def : {std::string("   "), std::string("\0abc", 4)}) {
    ScriptedConsole console("//x\n\n");
    Text<20> answer;
    fragecd(" Unit", answer, def);
    EXPECT_EQ(answer.used(), "//x");
    fragecd(" Unit", answer, def);
    EXPECT_EQ(answer.used(), "");
    EXPECT_EQ(console.output(), " Unit ?   Unit ?  ");
  }
}

// Ten places keep 10 - 4 = 6 letters before " pp."; the length stays 20, so ten blanks precede the
// bracket.
TEST(TextQuestion, DefaultLongerThanTheAnswerIsCut) {
  ScriptedConsole console("\n");
  Text<10> answer;
  fragecd(" Name", answer, "abcdefghijklmnopqrst");
  EXPECT_EQ(answer.str(), "abcdef pp.");
  // The cut default is shown padded to the length of the full one.
  EXPECT_EQ(console.output(), " Name [abcdef pp.          ] ?  ");
}

TEST(TextQuestion, LongPromptsAndDefaultsTakeLinesOfTheirOwn) {
  std::string prompt(40, 'p'), def(40, 'd');
  {
    // 40 + 40 + 5 = 85 exceeds the 80 columns, so the prompt text gets its own line.
    ScriptedConsole console("\n");
    Text<80> answer;
    fragecd(prompt, answer, def);
    EXPECT_EQ(answer.used(), def);
    EXPECT_EQ(console.output(), prompt + "\n  [" + def + "] ?  ");
  }
  {
    // Pieces of 74, 74 and 12 letters: (160 - 75) / 74 = 1 middle piece, and the last one becomes
    // the prompt.
    std::string longdef;
    for (int i = 0; i < 160; ++i) longdef += char('a' + i % 26);
    ScriptedConsole console("//+\n");
    Text<200> answer;
    fragecd(" P", answer, longdef);
    EXPECT_EQ(answer.used(), longdef + "+");
    EXPECT_EQ(console.output(), " P\n  [" + longdef.substr(0, 74) + "\n   " +
                                    longdef.substr(74, 74) + "\n   " +
                                    longdef.substr(148) + "] ?  " +
                                    " understood : " + longdef + "+\n");
  }
  {
    // A prompt of 68 or more characters is printed as a line and " .." prompts instead.
    std::string wide(70, 'w');
    ScriptedConsole console("x\n");
    Text<80> answer;
    fragec(wide, answer);
    EXPECT_EQ(console.output(), wide + "\n ..  ");
  }
}

TEST(TextQuestion, ContinuationLines) {
  ScriptedConsole console("abc..\ndef\nabc\\..\n");
  Text<80> answer;
  fragec(" Text", answer);
  EXPECT_EQ(answer.used(), "abcdef");
  fragec(" Text", answer);
  EXPECT_EQ(answer.used(), "abc..");
  EXPECT_EQ(console.output(), " Text   ..   Text  ");
}

// The third line would bring the answer to 90 letters, past its 80 places. All three lines are
// dropped and "short" starts at the first place.
TEST(TextQuestion, OverlongAnswerIsAskedAgainFromScratch) {
  std::string part(30, 'a');
  ScriptedConsole console(part + "..\n" + part + "..\n" + part + "\nshort\n");
  Text<80> answer;
  fragec(" Text", answer);
  EXPECT_EQ(answer.used(), "short");
  EXPECT_EQ(console.output(),
            " Text   ..   ..  " + bells(3) + "maximum string length 80  ");
}

TEST(TextQuestion, HelpAndQuestionMarks) {
  {
    ScriptedConsole console("?\n\n");
    Text<20> answer;
    fragecd(" Unit", answer, "meV");
    EXPECT_EQ(answer.used(), "meV");
    EXPECT_EQ(
        console.output(),
        kUnit +
            "INPUT HELP/\n"
            "   required input : any text\n"
            "   default is \"meV\"\n"
            "   say RETURN to use the default value\n"
            "   say \"\\\"    to enter a blank (\" \")\n"
            "   say \"\\\\\"   to enter \"\\\"\n"
            "   say \"//\"   followed by any text to concatenate with the "
            "default\n"
            "   say \"--//\" followed by any text to delete 2 last letters\n"
            "              and concatenate the rest with the default\n"
            "   use \"..\" to demand a continuation line\n"
            "   try \"??\" to obtain more specific help,  or to answer \"?\"\n"
            " ..  ");
  }
  {
    ScriptedConsole console("??\n??x\n?\n??\n");
    Text<20> answer;
    fragec(" Q", answer);
    EXPECT_EQ(answer.used(), "?");
    fragec(" Q", answer);
    EXPECT_EQ(answer.used(), "?x");
    frageh(" Q", answer);
    EXPECT_EQ(answer.used(), "?");
    frageh(" Q", answer);
    EXPECT_EQ(answer.used(), "??");
    EXPECT_EQ(console.output(), " Q   Q   Q   Q  ");
  }
}

// The default is copied before the answer is blanked; without that copy "abc" would be gone when
// "//x" is interpreted.
TEST(TextQuestion, AnswerAndDefaultMayBeOneText) {
  ScriptedConsole console("//x\n");
  Text<20> text("abc");
  fragehd(" Q", text, text);
  EXPECT_EQ(text.used(), "abcx");
}

TEST(TextQuestion, NonblankQuestionsRefuseABlankAnswer) {
  const std::string refusal =
      bells(1) + " answer must be nonblank - please repeat input :\n";
  {
    ScriptedConsole console("\nok\n");
    Text<20> answer;
    fraget(" Name", answer);
    EXPECT_EQ(answer.used(), "ok");
    EXPECT_EQ(console.output(), " Name  " + refusal + " Name  ");
  }
  {
    // The first empty line takes "abc". The lone backslash then blanks the text that is also the
    // default, so the repeated question can show "abc" only from the copy in ask_nonblank.
    ScriptedConsole console("\n\\\n\n");
    Text<20> answer("abc");
    fragetd(" Name", answer, answer);
    EXPECT_EQ(answer.used(), "abc");
    fragetd(" Name", answer, answer);
    EXPECT_EQ(answer.used(), "abc");
    EXPECT_EQ(console.output(),
              " Name [abc] ?   Name [abc] ?   understood : ' '\n" + refusal +
                  " Name [abc] ?  ");
  }
}

}  // namespace
}  // namespace orv
