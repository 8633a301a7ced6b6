/*
 * Feeds typed lines to the subrange question through one helper and compares the printed text, the
 * values in use and the raw answer. Most tests start from the two subranges 0 1 and 3 4 with room
 * for eight values. Where an answer is refused, a further line ends the question, and a RETURN
 * there shows whether the old values survived.
 */
#include "support/questions/subrange_question.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

using testing::ElementsAreArray;

struct Asked {
  std::string printed;
  std::vector<double> values;  // the n values in use
  std::string answer;
};

// Takes the default count from the length of values, widens the vector to the maxn places the
// question may use, and cuts it back to the resulting n.
Asked ask_subranges(const std::string& typed, std::vector<double> values,
                    int maxn) {
  ScriptedConsole console(typed);
  int n = static_cast<int>(values.size());
  values.resize(maxn);
  Text<80> answer;
  raskonoff(" Channels", answer, values.data(), maxn, n);
  values.resize(n);
  return {console.output(), values, answer.used()};
}

const std::string kPrompt = " Channels [0 1 & 3 4] ?  ";

// In ", 2 & ," the first piece changes only the upper bound and the second keeps 3 4. A trailing
// "&" keeps the second subrange, whereas "-1.5 0.5" without one drops it. In "& 3.5," the blank
// first piece keeps 0 1.
TEST(SubrangeQuestion, AnswersWithinTheOldSubranges) {
  struct Case {
    std::string typed;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"\n", {0, 1, 3, 4}},
      {"0 2 & 3 4\n", {0, 2, 3, 4}},
      {", 2 & ,\n", {0, 2, 3, 4}},
      {"0 2 &\n", {0, 2, 3, 4}},
      {"0,2 & 3, & 5 6\n", {0, 2, 3, 4, 5, 6}},
      {"-1.5 0.5\n", {-1.5, 0.5}},
      {"& 3.5,\n", {0, 1, 3.5, 4}},
  };
  for (const Case& c : cases) {
    Asked a = ask_subranges(c.typed, {0, 1, 3, 4}, 8);
    EXPECT_EQ(a.printed, kPrompt) << c.typed;
    EXPECT_THAT(a.values, ElementsAreArray(c.values)) << c.typed;
  }
}

// The numbers are taken out of a working copy, so the answer still holds its blanks, digits and
// "&".
TEST(SubrangeQuestion, RawAnswerIsLeftForTheCaller) {
  Asked a = ask_subranges("0 2 &\n", {0, 1, 3, 4}, 8);
  EXPECT_EQ(a.answer, "0 2 &");
}

// A refused answer leaves the values as they were: the question offers
// the old default again, and RETURN then keeps it.
TEST(SubrangeQuestion, DescendingValuesAreRefused) {
  Asked a = ask_subranges("5 6 & 1 2\n7 8\n", {0, 1, 3, 4}, 8);
  EXPECT_EQ(a.printed, kPrompt + bells(3) +
                           "Values must be in ascending order\n" + kPrompt);
  EXPECT_THAT(a.values, ElementsAreArray({7.0, 8.0}));
  a = ask_subranges("5 6 & 1 2\n\n", {0, 1, 3, 4}, 8);
  EXPECT_THAT(a.values, ElementsAreArray({0.0, 1.0, 3.0, 4.0}));
}

// Eight values are four subranges; the fifth piece would need ten. The four pairs read before it
// are discarded, and RETURN gives the old set.
TEST(SubrangeQuestion, MoreSubrangesThanRoomAreRefused) {
  Asked a = ask_subranges("1 2 & 3 4 & 5 6 & 7 8 & 9 10\n\n", {0, 1, 3, 4}, 8);
  EXPECT_EQ(a.printed, kPrompt + " Too many subranges given\n" + kPrompt);
  EXPECT_THAT(a.values, ElementsAreArray({0.0, 1.0, 3.0, 4.0}));
}

// With no old values there is no lower bound to keep. The message shows the shape, with "#" for
// the number, padded to the eight places of the piece.
TEST(SubrangeQuestion, PartialSubrangeBeyondTheOldCountIsIllegal) {
  Asked a = ask_subranges(", 2\n1 2\n", {}, 8);
  EXPECT_EQ(a.printed, " Channels ?   Illegal subrange : ,#      \n"
                       " Channels ?  ");
  EXPECT_THAT(a.values, ElementsAreArray({1.0, 2.0}));
}

// Three values cannot form pairs, so the count becomes 0 and the prompt has no bracket.
TEST(SubrangeQuestion, OddDefaultCountIsRepaired) {
  Asked a = ask_subranges("1 2\n", {0, 1, 3}, 8);
  EXPECT_EQ(a.printed, bells(3) + " rAskOnOff/ invalid default\n" +
                           " Channels ?  ");
  EXPECT_THAT(a.values, ElementsAreArray({1.0, 2.0}));
}

// The capacity 8 is told as 4 subranges, two values each.
TEST(SubrangeQuestion, HelpNamesTheCapacityAndAsksAgain) {
  Asked a = ask_subranges("?\n\n", {0, 1}, 8);
  EXPECT_EQ(a.printed,
            " Channels [0 1] ?   INPUT HELP/\n"
            "    Specify up to 4 subranges, separated by a '&' character\n"
            "    Specify a subrange by two real numbers, separated by a comma "
            "or a blank\n"
            " Channels [0 1] ?  ");
}

}  // namespace
}  // namespace orv
