/*
 * Runs the three range questions against typed lines held in a ScriptedConsole and compares the
 * printed prompts, bells and messages with the resulting bounds. The console is set up before the
 * question is asked, and one string may hold several answers, used up line by line as the question
 * repeats. Result variables often start at values that differ from the expected ones, so a bound
 * that was never written shows up.
 */
#include "support/questions/range_questions.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

// What a refused order prints: four bells, then the message. The prompt follows again directly
// after it.
const std::string kUnordered = bells(4) + " BAD INPUT/ min < max required\n";

// With defaults -1 and 2, "0," replaces only the lower bound and ",8" only the upper. "?" prints
// its hint and returns the defaults without a second prompt, since -1 < 2 is already in order.
TEST(RangeQuestion, BoundsLeftOutKeepTheirDefaults) {
  struct Case {
    std::string typed;
    double min, max;
  };
  for (const Case& c : {Case{"\n", -1, 2}, Case{"0,\n", 0, 2},
                        Case{",8\n", -1, 8}, Case{"0.5 1.5\n", 0.5, 1.5},
                        Case{"?\n", -1, 2}}) {
    ScriptedConsole console(c.typed);
    double min = 0, max = 0, dmin = -1, dmax = 2;
    raskrge(" X range", min, max, dmin, dmax);
    std::string printed = " X range [-1 2] ?  ";
    if (c.typed == "?\n") {
      printed += " INPUT HELP:\n"
                 " answer \"x, y\" or \"x y\" or \"x, \" or \" ,y\" or \" \"\n";
    }
    EXPECT_EQ(console.output(), printed) << c.typed;
    EXPECT_EQ(min, c.min) << c.typed;
    EXPECT_EQ(max, c.max) << c.typed;
  }
}

// Four answers, of which the last is accepted: 3,1 is descending, a lone 3 without a comma is no
// pair shape and rings once, and 5,5 fails because equal bounds are not a range.
TEST(RangeQuestion, UnorderedAnswersAndUnknownShapesAreAskedAgain) {
  ScriptedConsole console("3,1\n3\n5,5\n1,3\n");
  double min = 0, max = 0, dmin = 0, dmax = 10;
  raskrge(" X range", min, max, dmin, dmax);
  const std::string prompt = " X range [0 10] ?  ";
  EXPECT_EQ(console.output(), prompt + kUnordered + prompt + bells(1) +
                                  prompt + kUnordered + prompt);
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 3);
}

// Callers pass the range as its own default: a refused answer is not
// offered back, and RETURN then keeps the range as it was.
TEST(RangeQuestion, RefusedAnswerIsNoDefault) {
  // The first question uses up "3,1" and the empty line, the second "8,2" and ",". Both take their
  // result variables as defaults, so writing a refused pair into them would change the second
  // prompt.
  ScriptedConsole console("3,1\n\n8,2\n,\n");
  double min = 0, max = 10;
  raskrge(" X range", min, max, min, max);
  Text<80> word;
  double lo = 4, hi = 6;
  raskrgetxt(" Y range", word, lo, hi, lo, hi);
  EXPECT_EQ(console.output(), " X range [0 10] ?  " + kUnordered +
                                  " X range [0 10] ?  " + " Y range [4 6] ?  " +
                                  kUnordered + " Y range [4 6] ?  ");
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 10);
  EXPECT_EQ(lo, 4);
  EXPECT_EQ(hi, 6);
}

// The message shows 5, 1 and the prompt the repaired 0 0. RETURN then picks 0, 0, which is not
// ascending, so a typed pair is needed to finish.
TEST(RangeQuestion, DefaultsInTheWrongOrderBecomeZero) {
  ScriptedConsole console("\n2 4\n");
  double min = 0, max = 0, dmin = 5, dmax = 1;
  raskrge(" X range", min, max, dmin, dmax);
  const std::string prompt = " X range [0 0] ?  ";
  EXPECT_EQ(console.output(), bells(8) +
                                  " BAD USE of Vyk/ rAskRge/ bad defaults "
                                  "given :\n"
                                  " min, max = 5, 1\n" +
                                  prompt + kUnordered + prompt);
  EXPECT_EQ(dmin, 0);
  EXPECT_EQ(dmax, 0);
  EXPECT_EQ(min, 2);
  EXPECT_EQ(max, 4);
}

// RETURN takes the offered word, and the bounds change from 9, 9 to the defaults 1, 2, although
// the prompt does not show them.
TEST(RangeWithWordQuestion, WordIsOfferedAndReturned) {
  ScriptedConsole console("\n");
  Text<8> text("all");
  double min = 9, max = 9, dmin = 1, dmax = 2;
  raskrgetxt(" Range", text, min, max, dmin, dmax);
  EXPECT_EQ(console.output(), " Range [all] ?  ");
  EXPECT_EQ(text.used(), "all");
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 2);
}

// "3," keeps the default upper bound 2, which gives 3, 2 and is refused. The defaults stay 1 and 2
// in the next prompt.
TEST(RangeWithWordQuestion, NumbersBlankTheText) {
  ScriptedConsole console("3,\n3 , 7\n");
  Text<8> text("all");
  double min = 0, max = 0, dmin = 1, dmax = 2;
  raskrgetxt(" Range", text, min, max, dmin, dmax);
  // After the refused order the text is blank: the numbers are offered.
  EXPECT_EQ(console.output(),
            " Range [all] ?  " + kUnordered + " Range [1 2] ?  ");
  EXPECT_EQ(text.used(), "");
  EXPECT_EQ(min, 3);
  EXPECT_EQ(max, 7);
}

// Blanks inside the word go as well as the leading one: " f u ll" comes back as "full".
TEST(RangeWithWordQuestion, WordIsContracted) {
  ScriptedConsole console(" f u ll\n");
  Text<8> text;
  double min = 0, max = 0, dmin = 1, dmax = 2;
  raskrgetxt(" Range", text, min, max, dmin, dmax);
  EXPECT_EQ(console.output(), " Range [1 2] ?  ");
  EXPECT_EQ(text.used(), "full");
}

// Bounds start at -1, so the zeros must have been written by the call. The unknown word x rings
// three times and the prompt offers "*" again, not x.
TEST(FullRangeQuestion, FullRangeIsTheDefaultWhenBothDefaultsAreZero) {
  struct Case {
    std::string typed;
    double min, max;
    std::string after;
  };
  const std::string prompt = " Integrate (* = full range) [*] ?  ";
  const Case cases[] = {
      {"\n", 0, 0, ""},
      {"2 8\n", 2, 8, ""},
      {"x\n*\n", 0, 0, bells(3) + prompt},
      {"?\n", 0, 0, "INPUT HELP :\n"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed);
    double min = -1, max = -1;
    raskrgefull(" Integrate", min, max, 0, 0);
    EXPECT_EQ(console.output(), prompt + c.after) << c.typed;
    EXPECT_EQ(min, c.min) << c.typed;
    EXPECT_EQ(max, c.max) << c.typed;
  }
}

// RETURN on defaults 8, 2 yields 2, 8. No repair message appears, because the pair is sorted
// before it reaches the shared question.
TEST(FullRangeQuestion, OtherDefaultsAreOfferedInAscendingOrder) {
  ScriptedConsole console("\n");
  double min = 0, max = 0;
  raskrgefull(" Integrate", min, max, 8, 2);
  EXPECT_EQ(console.output(), " Integrate (* = full range) [2 8] ?  ");
  EXPECT_EQ(min, 2);
  EXPECT_EQ(max, 8);
}

// The word branch first sets the bounds to the defaults 1, 3; "*" must then overwrite them with 0,
// 0.
TEST(FullRangeQuestion, StarGivesTheFullRangeAlsoWhenNotTheDefault) {
  ScriptedConsole console("*\n");
  double min = 5, max = 5;
  raskrgefull(" Integrate", min, max, 1, 3);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 0);
}

}  // namespace
}  // namespace orv
