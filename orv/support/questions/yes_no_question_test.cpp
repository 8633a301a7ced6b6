/*
 * Scripts typed lines for the yes/no questions and checks the returned 0 or 1 together with the
 * captured prompts, bells and help. A refused line makes the same prompt appear again, so the
 * expected output is the prompt repeated around the bells.
 */
#include "support/questions/yes_no_question.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

TEST(YesNoQuestion, OneLetterAnswers) {
  for (char c : std::string("1yYjJ+")) {
    ScriptedConsole console(std::string(" ") + c + " \n");
    EXPECT_EQ(qask(" Replace"), 1) << c;
  }
  for (char c : std::string("0nN-")) {
    ScriptedConsole console(std::string(1, c) + "\n");
    EXPECT_EQ(qask(" Replace"), 0) << c;
  }
}

TEST(YesNoQuestion, DefaultShownAsLetterOrDigit) {
  struct Case {
    // A function pointer delays the question until the loop has set up its console.
    int (*ask)();
    int answer;
    std::string prompt;
  };
  // 12 has no one-digit form and shows as "*", yet still counts as yes.
  const Case cases[] = {
      {[] { return qaskd(" Replace", 1); }, 1, " Replace [y] ?  "},
      {[] { return qaskd(" Replace", 0); }, 0, " Replace [n] ?  "},
      {[] { return qaskdu(" Replace", 7); }, 1, " Replace  "},
      {[] { return qaskdi(" Replace", 0); }, 0, " Replace [0] ?  "},
      {[] { return qaskdi(" Replace", 12); }, 1, " Replace [*] ?  "},
  };
  for (const Case& c : cases) {
    ScriptedConsole console("\n");
    EXPECT_EQ(c.ask(), c.answer);
    EXPECT_EQ(console.output(), c.prompt);
  }
}

TEST(YesNoQuestion, WordsAreRefused) {
  // "yes" is too long and "x" is no known letter, three bells each; " n " then overrides the
  // default.
  ScriptedConsole console("yes\nx\n n \n");
  EXPECT_EQ(qaskd(" Replace", 1), 0);
  const std::string prompt = " Replace [y] ?  ";
  EXPECT_EQ(console.output(), prompt + bells(3) + prompt + bells(3) + prompt);
}

TEST(YesNoQuestion, BlankWithoutDefaultIsRefused) {
  // Without a default the empty line rings five bells, not three.
  ScriptedConsole console("\ny\n");
  EXPECT_EQ(qask(" Go on ?"), 1);
  EXPECT_EQ(console.output(), " Go on ?  " + bells(5) + " Go on ?  ");
}

TEST(YesNoQuestion, Help) {
  ScriptedConsole console("?\n\n");
  EXPECT_EQ(qaskd(" Replace", 0), 0);
  const std::string prompt = " Replace [n] ?  ";
  EXPECT_EQ(console.output(),
            prompt +
                "INPUT HELP/\n"
                "   required input : a logical value\n"
                "   format :  1,+,y,Y,j,J  or  0,-,n,N \n"
                "   default value = 0\n"
                "      answer RETURN to obtain the default value\n" +
                prompt);
}

}  // namespace
}  // namespace orv
