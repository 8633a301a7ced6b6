/*
 * Drives the list questions through a ScriptedConsole and compares the printed text, the list text
 * left behind and the decoded flags or numbers. The list variable goes in as the default and comes
 * back as the answer, so every test sets it up before the call. The expected texts mix three
 * sources in a fixed order: the prompt, the line with which the decoder shows a refused list, and
 * the bell with the error report. Caller errors are tested in a child process, because they end
 * the program.
 */
#include "support/questions/list_questions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/crash_capture_test.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

// Writes the flags as a row of digits, so that a failed comparison shows the whole set. Index 0
// stands for the number 1: "01110" means 2, 3 and 4.
std::string set_flags(const bool flags[], int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += flags[i] ? '1' : '0';
  return s;
}

// Each case: the list text and the typed lines, then what the question
// printed, the list text it left and the flags of 1..5.
TEST(FlagListQuestion, DefaultsAnswersAndRefusals) {
  struct Case {
    const char* list;
    std::string typed;
    std::string printed;
    const char* answer;
    const char* flags;
  };
  const std::string hint = bells(1) + " for an empty list, answer '-'\n";
  // A default is decoded once before the first prompt. For "9" with n = 5 this prints the
  // decoder's line but no bell and no report, whereas the typed "7" gets all three. "/2" selects
  // all but 2, hence 10111. After a blank answer the old default is offered again; after a refused
  // list it is not.
  const Case cases[] = {
      {"2-4", "\n", " Spectra [2-4] ?  ", "2-4", "01110"},
      // a default that does not decode is dropped before asking
      {"9", "/2\n", "DecNList/ \"9\"\n Spectra ?  ", "/2", "10111"},
      {"", "\n-\n", " Spectra ?  " + hint + " Spectra ?  ", "-", "00000"},
      // one backslash is a blank answer too; the default stays offered
      {"1,3", "\\\n\n",
       " Spectra [1,3] ?   understood : ' '\n" + hint + " Spectra [1,3] ?  ",
       "1,3", "10100"},
      // a refused list is shown by the decoder, reported with the bell and
      // not offered again
      {"1", "7\n2\n",
       " Spectra [1] ?  DecNList/ \"7\"\n" + bells(1) +
           "range starting with 7 outside allowed 1...5\n Spectra ?  ",
       "2", "01000"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed);
    Text<20> list(c.list);
    // All flags start as true, so an answer passes only if the decoder also clears the numbers
    // that are not in the list.
    bool flags[5] = {true, true, true, true, true};
    getnlist(" Spectra", list, flags, 5);
    EXPECT_EQ(console.output(), c.printed) << c.typed;
    EXPECT_EQ(list.used(), c.answer) << c.typed;
    EXPECT_EQ(set_flags(flags, 5), c.flags) << c.typed;
  }
}

// "?" is read into the same list text that held the default. The second prompt still shows [1]
// because the question keeps its default apart from the answer.
TEST(FlagListQuestion, HelpShowsTheRangeAndAsksAgain) {
  ScriptedConsole console("?\n*\n");
  Text<20> list("1");
  bool flags[12] = {};
  getnlist(" Spectra", list, flags, 12);
  EXPECT_EQ(console.output(),
            " Spectra [1] ?  "
            "INPUT HELP/\n"
            "   required input :  an list of integers in ascending order\n"
            "   allowed range  : from 1 to 12\n"
            "   format samples :\n"
            "      17\n"
            "      1,3,5\n"
            "      1-5i2          means  1,3,5\n"
            "      /17-19         means  all but 17,18,19\n"
            "      *              means  whole range\n"
            "      6-*i3          means  6,9,12,..\n"
            "      -              means  empty list\n"
            " Spectra [1] ?  ");
  EXPECT_EQ(set_flags(flags, 12), "111111111111");
}

// No line is typed, since with n = 0 the function returns before asking. The single flag is there
// to show that the array is left alone while the list text changes from "1-3" to "-".
TEST(FlagListQuestion, NothingToChooseFromGivesTheEmptyList) {
  ScriptedConsole console;
  Text<20> list("1-3");
  bool flags[1] = {true};
  getnlist(" Spectra", list, flags, 0);
  EXPECT_EQ(console.output(),
            bells(12) + " WARNING/ Vyk4/ GetNList/ n<1, returning empty list\n");
  EXPECT_EQ(list.used(), "-");
  EXPECT_TRUE(flags[0]);
}

// The numbers keep the order of the text: "5,2-3" gives 5, 2, 3 and is not sorted. The array has
// room for four; the element behind the last number keeps its initial 0.
TEST(NumberListQuestion, NumbersInTextOrderWithinTheLimits) {
  ScriptedConsole console("\n");
  Text<20> list("5,2-3");
  int numbers[4] = {};
  int nj = 0;
  getjlist(" Channels", list, 4, nj, numbers, 1, 9);
  EXPECT_EQ(console.output(), " Channels [5,2-3] ?  ");
  ASSERT_EQ(nj, 3);
  EXPECT_THAT(numbers, testing::ElementsAre(5, 2, 3, 0));
}

// 12 lies outside 1..9, so the decoder shows the list, one bell and the reason follow, and the
// second prompt comes without the old default 3.
TEST(NumberListQuestion, NumberAboveTheLimitIsRefused) {
  ScriptedConsole console("12\n9\n");
  Text<20> list("3");
  int numbers[4] = {};
  int nj = 0;
  getjlist(" Channels", list, 4, nj, numbers, 1, 9);
  EXPECT_EQ(console.output(), " Channels [3] ?  DecJList/ \"12\"\n" + bells(1) +
                                  "range starting with 12 outside allowed "
                                  "1...9\n"
                                  " Channels ?  ");
  EXPECT_EQ(list.used(), "9");
  ASSERT_EQ(nj, 1);
  EXPECT_EQ(numbers[0], 9);
}

// "1-3" stands for three numbers where two fit. The limit is inclusive: "1,2" fills both places
// and is accepted. This refusal comes without the decoder's line that a number out of range
// produces.
TEST(NumberListQuestion, TooManyNumbersAreRefused) {
  ScriptedConsole console("1-3\n1,2\n");
  Text<20> list;
  int numbers[2] = {};
  int nj = 0;
  getjlist(" Channels", list, 2, nj, numbers, 1, 9);
  EXPECT_EQ(console.output(),
            " Channels ?  " + bells(1) +
                "list input/ calling routine expects less than 2 elements\n"
                " Channels ?  ");
  EXPECT_EQ(nj, 2);
}

TEST(NumberListQuestion, HelpShowsLimitsAndCapacity) {
  ScriptedConsole console("?\n-\n");
  Text<20> list;
  int numbers[40] = {};
  // Starts at 7 so that the final 0 proves the empty list "-" was decoded and stored its count.
  int nj = 7;
  getjlist(" Channels", list, 40, nj, numbers, -3, 250);
  EXPECT_EQ(console.output(),
            " Channels ?  "
            "INPUT HELP/\n"
            "   required input : a list of integers\n"
            "   allowed range  : from -3 to 250\n"
            "   not more than 40 elements\n"
            "   format samples :\n"
            "      17\n"
            "      1,5,2,6\n"
            "      1-5i2          means  1,3,5\n"
            "      /17-19         means  all but 17,18,19\n"
            "      *              means  whole range\n"
            "      6-*i3          means  6,9,12,..\n"
            "      -              means  empty list\n"
            " Channels ?  ");
  EXPECT_EQ(nj, 0);
}

// Each call breaks one rule only: first a capacity of 0 with good limits, then limits 5..1 with a
// good capacity. Both checks come before any decoding, so numbers and nj can stay uninitialized.
TEST(NumberListQuestionDeath, CallersErrorsEndTheProgram) {
  ScratchDirectory home;  // the crash report leaves its dump there
  int numbers[1];
  int nj;
  Text<8> list;
  EXPECT_EXIT(capture_crash([&] { getjlist(" L", list, 0, nj, numbers, 1, 5); }),
              testing::ExitedWithCode(1),
              testing::HasSubstr("CRASH in : GetJList\nMESSAGE  : MJL<=0\n"));
  EXPECT_EXIT(capture_crash([&] { getjlist(" L", list, 1, nj, numbers, 5, 1); }),
              testing::ExitedWithCode(1),
              testing::HasSubstr("CRASH in : GetJList\nMESSAGE  : ji>jf\n"));
}

}  // namespace
}  // namespace orv
