#include "support/questions/function_question.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

struct Choice {
  int n;
  double p2;
  std::string printed;
};

Choice choose(const std::string& typed, const std::string& answer, int n,
              double p2 = 1.5) {
  ScriptedConsole console(typed);
  fuask(" Function", answer, n, p2);
  return {n, p2, console.output()};
}

// A first answer is taken without a question; an operation of two
// arguments then asks for its second argument.
TEST(FunctionQuestion, FirstAnswerByNumberOrSymbol) {
  struct Case {
    std::string answer;
    int n;
  };
  const Case cases[] = {
      {"sin", 11}, {"16", 16}, {" 41 ", 41}, {"Gamma", 41}, {"^2", 4},
      {"^1/2", 5}, {"10^", 6}, {"0-", 7},    {"1/", 8},     {"=", 0},
      {"0", 0},    {"asind", 22},
  };
  for (const Case& c : cases) {
    Choice r = choose("", c.answer, 3);
    EXPECT_EQ(r.n, c.n) << c.answer;
    EXPECT_EQ(r.printed, "") << c.answer;
  }
  Choice op = choose("2.5\n", "51", 3);
  EXPECT_EQ(op.n, 51);
  EXPECT_EQ(op.p2, 2.5);
  EXPECT_EQ(op.printed, " 2nd argument [1.5] ?  ");
  Choice kept = choose("\n", "~/", 3);
  EXPECT_EQ(kept.n, 56);
  EXPECT_EQ(kept.p2, 1.5);
}

// The default shown is the symbol of n; an empty answer takes it.
TEST(FunctionQuestion, AsksWithTheSymbolOfTheCurrentFunction) {
  Choice r = choose("\n", "", 1);
  EXPECT_EQ(r.n, 1);
  EXPECT_EQ(r.printed, " Function [ln] ?  ");
  Choice none = choose("cos\n", " ", 100);
  EXPECT_EQ(none.n, 13);
  EXPECT_EQ(none.printed, " Function  ");
}

// A refused answer rings the bell and asks again; a number it holds is
// kept in n and decides the next default (none for an undefined number
// or one outside 0 to 99).
TEST(FunctionQuestion, RefusedAnswersAskAgain) {
  const std::string bell = bells(1) + bells(1);  // the bell rung with 2
  struct Case {
    std::string typed;
    int n;
    std::string printed;
  };
  const Case cases[] = {
      {"xyz\nlg\n", 2, " Function [ln] ?  " + bell + " Function [ln] ?  "},
      {"gamma\n=\n", 0, " Function [ln] ?  " + bell + " Function [ln] ?  "},
      {"10\n\n-5\nmax\n\n", 59,
       " Function [ln] ?  " + bell + " Function ?  " + bell + " Function ?  " +
           bell + " Function  " + " 2nd argument [1.5] ?  "},
      {"2x\n\n", 2, " Function [ln] ?  " + bell + " Function [lg] ?  "},
      {"100\n7\n", 7, " Function [ln] ?  " + bell + " Function  "},
  };
  for (const Case& c : cases) {
    Choice r = choose(c.typed, "", 1);
    EXPECT_EQ(r.n, c.n) << c.typed;
    EXPECT_EQ(r.printed, c.printed) << c.typed;
  }
}

TEST(FunctionQuestion, HelpListsTheFunctions) {
  for (std::string help : {"?", "h", "help"}) {
    Choice r = choose("mod\n3\n", help, 1);
    EXPECT_EQ(r.n, 60);
    EXPECT_EQ(r.p2, 3.0);
    const std::string& out = r.printed;
    EXPECT_TRUE(out.starts_with(
        "INPUT HELP/\n"
        "   required input : the number or the symbol of a function\n"
        "   here is a list of all allowed functions :\n"
        " Functions of one argument :\n"
        "   0  (=    )   lhs = A\n"))
        << out;
    EXPECT_NE(out.find("  57  (^    )   lhs = A^B\n"), std::string::npos);
    EXPECT_TRUE(out.ends_with("\n\n Function [ln] ?   2nd argument [1.5] ?  "))
        << out;
  }
}

}  // namespace
}  // namespace orv
