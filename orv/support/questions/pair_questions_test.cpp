/*
 * Tests the shape rules first on their own, with take_pair and take_triple fed directly, and then
 * the questions built on them through a ScriptedConsole. A shape is the answer with each number
 * replaced by "#", and the numbers found are stored separately in order. The question tests
 * compare the printed text as well as the outputs, so they also fix how each question refuses:
 * with a format hint, with a message about the order, or with a bell alone.
 */
#include "support/questions/pair_questions.h"

#include <gtest/gtest.h>

#include <string>

#include "support/text/answer_shapes.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

// The hint comes first and the bell after it; in the refusal of an unordered range the bells come
// first.
const std::string kBadFormat =
    " BAD FORMAT/\n"
    " answer \"x, y\" or \"x y\" or \"x, \" or \" ,y\" or \" \"\n" +
    bells(1);

TEST(AnswerShapes, PairAndTripleRules) {
  const double found[3] = {7, 8, 9};
  struct Case {
    const char* shape;
    bool pair_ok;
    double a, b;  // pair result from defaults 1, 2
  };
  // Numbers are taken from found in the order typed, not by position: for ",#" the second output
  // gets found[0] = 7. A refused shape must leave both outputs at 1 and 2.
  for (const Case& c : {Case{"", true, 1, 2}, Case{"#,", true, 7, 2},
                        Case{",#", true, 1, 7}, Case{"#,#", true, 7, 8},
                        Case{"##", true, 7, 8}, Case{"#", false, 1, 2},
                        Case{"#,#,", false, 1, 2}, Case{"?", false, 1, 2}}) {
    double a = 1, b = 2;
    EXPECT_EQ(take_pair(c.shape, found, a, b), c.pair_ok) << c.shape;
    EXPECT_EQ(a, c.a) << c.shape;
    EXPECT_EQ(b, c.b) << c.shape;
  }
  struct Triple {
    const char* shape;
    bool ok;
    int a, b, c;  // from defaults 1, 2, 3
  };
  const int ints[3] = {7, 8, 9};
  // "#,,#" gives 7, 2, 8: the second number found goes to the third output. "##" and "#,#" are
  // refused, since two numbers without enough commas do not tell which one is missing, but "##,"
  // does.
  for (const Triple& t :
       {Triple{"", true, 1, 2, 3}, Triple{"#,,", true, 7, 2, 3},
        Triple{",#,", true, 1, 7, 3}, Triple{",,#", true, 1, 2, 7},
        Triple{"##,", true, 7, 8, 3}, Triple{"#,#,", true, 7, 8, 3},
        Triple{"#,,#", true, 7, 2, 8}, Triple{",##", true, 1, 7, 8},
        Triple{",#,#", true, 1, 7, 8}, Triple{"#,#,#", true, 7, 8, 9},
        Triple{"###", true, 7, 8, 9}, Triple{",#", false, 1, 2, 3},
        Triple{"##", false, 1, 2, 3}, Triple{"#,#", false, 1, 2, 3}}) {
    int a = 1, b = 2, c = 3;
    EXPECT_EQ(take_triple(t.shape, ints, a, b, c), t.ok) << t.shape;
    EXPECT_EQ(a, t.a) << t.shape;
    EXPECT_EQ(b, t.b) << t.shape;
    EXPECT_EQ(c, t.c) << t.shape;
  }
}

// The count goes on past the capacity: four numbers are reported although there is room for three,
// and the shape then fits no pair rule.
TEST(AnswerShapes, SurplusNumbersMatchNoRule) {
  RealAnswer a = real_shape("1 2 3 4", 3);
  EXPECT_EQ(a.count, 4);
  double x = 0, y = 0;
  EXPECT_FALSE(take_pair(a.shape, a.found, x, y));
}

TEST(IntegerPairQuestion, LeftOutNumbersKeepTheirDefaults) {
  struct Case {
    std::string typed;
    int first, second;
  };
  // "9, 2" is accepted as it stands because i2fraged demands no order, and in "-4 -1" the minus
  // signs belong to the numbers.
  for (const Case& c : {Case{"5,\n", 5, 7}, Case{",9\n", 3, 9},
                        Case{"5 9\n", 5, 9}, Case{"5,9\n", 5, 9},
                        Case{"\n", 3, 7}, Case{"9, 2\n", 9, 2},
                        Case{"-4 -1\n", -4, -1}}) {
    ScriptedConsole console(c.typed);
    int a = 0, b = 0;
    i2fraged(" Columns", a, b, 3, 7);
    EXPECT_EQ(console.output(), " Columns [ 3 , 7 ] ?  ") << c.typed;
    EXPECT_EQ(a, c.first) << c.typed;
    EXPECT_EQ(b, c.second) << c.typed;
  }
}

// A lone 5 could be meant for either place, so it is refused; "5," settles it and the second
// number keeps 7. "?" gets the same refusal here, not a help text.
TEST(IntegerPairQuestion, OneNumberAloneIsABadFormat) {
  ScriptedConsole console("5\n?\n5,\n");
  int a = 0, b = 0;
  i2fraged(" Columns", a, b, 3, 7);
  const std::string prompt = " Columns [ 3 , 7 ] ?  ";
  EXPECT_EQ(console.output(), prompt + kBadFormat + prompt + kBadFormat + prompt);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 7);
}

// 9,2 is in the wrong order and 4,4 is equal; both get four bells, the message and a new prompt.
TEST(IntegerPairQuestion, RangeMustBeOrdered) {
  ScriptedConsole console("9,2\n4,4\n2,9\n");
  int lo = 0, hi = 0;
  immfraged(" Spectra", lo, hi, 1, 10);
  const std::string prompt = " Spectra [1,10] ?  ";
  const std::string refused =
      bells(4) + " BAD INPUT/ please let min < max\n" + prompt;
  EXPECT_EQ(console.output(), prompt + refused + refused);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 9);
}

// The blank line and "4," would be complete answers if there were defaults. Here both are refused,
// and the prompt is printed without a bracket.
TEST(IntegerPairQuestion, WithoutDefaultsBothNumbersAreNeeded) {
  ScriptedConsole console("\n4,\n4 6\n");
  int a = 0, b = 0;
  i2frage(" Line, column ?", a, b);
  const std::string prompt = " Line, column ?  ";
  EXPECT_EQ(console.output(), prompt + kBadFormat + prompt + kBadFormat + prompt);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 6);
}

TEST(IntegerTripleQuestion, ShapesHintAndRefusal) {
  struct Case {
    std::string typed;
    int a, b, c;
    std::string printed_after_prompt;
  };
  const std::string prompt = " Columns [1,2,0] ?  ";
  // ",5" has one comma where a triple needs two to place a single number, so it gets a bell, and
  // the blank line after it takes the defaults. "?" ends the question after one prompt.
  const Case cases[] = {
      {"4,,6\n", 4, 2, 6, ""},
      {",,9\n", 1, 2, 9, ""},
      {"7 8 9\n", 7, 8, 9, ""},
      {",5\n\n", 1, 2, 0, bells(1) + prompt},
      {"?\n", 1, 2, 0,
       " INPUT HELP:\n"
       " answer \"x,y,z\" or leave out a number to accept the default\n"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed);
    // No case expects -1, so a match shows that the question has written all three outputs.
    int a = -1, b = -1, d = -1;
    i3fraged(" Columns", a, b, d, 1, 2, 0);
    EXPECT_EQ(console.output(), prompt + c.printed_after_prompt) << c.typed;
    EXPECT_EQ(a, c.a) << c.typed;
    EXPECT_EQ(b, c.b) << c.typed;
    EXPECT_EQ(d, c.c) << c.typed;
  }
}

// "," always separates: it is never taken for a decimal point.
TEST(RealPairQuestion, CommaSeparatesTheNumbers) {
  struct Case {
    std::string typed;
    double x, y;
  };
  // "1,5" is read as 1 and 5, not as 1.5. In "-2e-3," the exponent belongs to the number, which
  // gives -0.002, and y keeps 0.25.
  for (const Case& c : {Case{"1,5\n", 1, 5}, Case{"1.5 2\n", 1.5, 2},
                        Case{"-2e-3,\n", -0.002, 0.25}, Case{",7\n", 1.5, 7},
                        Case{"\n", 1.5, 0.25}}) {
    ScriptedConsole console(c.typed);
    double x = 0, y = 0;
    raskpair(" Position", x, y, 1.5, 0.25);
    EXPECT_EQ(console.output(), " Position [1.5 0.25] ?  ") << c.typed;
    EXPECT_DOUBLE_EQ(x, c.x) << c.typed;
    EXPECT_DOUBLE_EQ(y, c.y) << c.typed;
  }
}

// "x" gets a bell without the format text of the integer pairs. "?" prints the hint and returns 3
// and 4 without another prompt.
TEST(RealPairQuestion, HelpReturnsTheDefaultsAndOtherAnswersAskAgain) {
  ScriptedConsole console("x\n?\n");
  double x = 0, y = 0;
  raskpair(" Position", x, y, 3, 4);
  EXPECT_EQ(console.output(),
            " Position [3 4] ?  " + bells(1) + " Position [3 4] ?  " +
                " INPUT HELP:\n"
                " answer \"x, y\" or \"x y\" or \"x, \" or \" ,y\" or \" \"\n");
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

// "1,2" is refused for want of a third place. In ", 0.5, 6" the leading comma leaves x at its
// default 1, and the blanks after the commas do not matter. The default 100000 is shown as 1e5.
TEST(RealTripleQuestion, LeftOutNumbersKeepTheirDefaults) {
  ScriptedConsole console("1,2\n, 0.5, 6\n");
  double x = 0, y = 0, z = 0;
  rasktrip(" Vector", x, y, z, 1, 0, 100000);
  const std::string prompt = " Vector [1 0 1e5] ?  ";
  EXPECT_EQ(console.output(), prompt + bells(1) + prompt);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0.5);
  EXPECT_EQ(z, 6);
}

}  // namespace
}  // namespace orv
