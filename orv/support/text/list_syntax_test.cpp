/*
 * Checks the decoding of typed number lists, flag lists and single ranges, and the encoding of
 * numbers back into text. Each decoder case compares the result, the error text and the terminal
 * output together, since a failure may leave partial results and may or may not echo the list. An
 * error text of "&ff" means success, and a new Err starts with it. A round trip through encjlist
 * and decjlist ties the two directions together.
 */
#include "support/text/list_syntax.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace orv {
namespace {

// Builds expected lists, both ends included. The step must be positive, or the loop would not move
// towards its end.
std::vector<int> range(int from, int to, int step = 1) {
  std::vector<int> v;
  for (int j = from; j <= to; j += step) v.push_back(j);
  return v;
}

struct JCase {
  const char* text;
  int capacity, jmin, jmax;
  std::vector<int> numbers;
  const char* message;
  std::string output;  // lines written to the terminal
};

void check(const JCase& c) {
  // The buffer has exactly capacity entries. Its filler -999 lies below the jmin of each case, so
  // an entry counted but never written shows up as a mismatch.
  std::vector<int> numbers(c.capacity, -999);
  // An impossible count shows that decjlist sets it even when it fails early.
  int count = -1;
  Err e;
  testing::internal::CaptureStdout();
  decjlist(c.text, c.capacity, count, numbers.data(), c.jmin, c.jmax, e);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.text;
  EXPECT_EQ(e.used(), c.message) << c.text;
  // This has to stop the check on a mismatch, because a wrong count, perhaps still -1, would go
  // into resize next.
  ASSERT_EQ(count, static_cast<int>(c.numbers.size())) << c.text;
  numbers.resize(count);
  EXPECT_EQ(numbers, c.numbers) << c.text;
}

// The line decjlist prints when dppifs refuses an item. Errors found before the items are decoded,
// and a full buffer, print nothing.
std::string failed(const char* text) {
  return std::string("DecJList/ \"") + text + "\"\n";
}

TEST(DecJList, DecodesLists) {
  // Order and duplicates survive, so "3,1-2" gives 3, 1, 2. In "*i3" the star alone spans 1 to 10
  // and the step of 3 picks 1, 4, 7, 10. "5-3" is valid but empty, as its loop starts above its
  // end.
  const JCase cases[] = {
      {"3,1-2", 99, 1, 10, {3, 1, 2}, "&ff", ""},
      {"2-2", 99, 1, 10, {2}, "&ff", ""},
      {"5-3", 99, 1, 10, {}, "&ff", ""},
      {"*", 99, 1, 10, range(1, 10), "&ff", ""},
      {"*i3", 99, 1, 10, {1, 4, 7, 10}, "&ff", ""},
      {"2-*", 99, 1, 10, range(2, 10), "&ff", ""},
      {"1-10I5", 99, 1, 10, {1, 6}, "&ff", ""},
      {"1-5ix", 99, 1, 10, range(1, 5), "&ff", ""},  // a letter is step 1
      {"-", 99, 1, 10, {}, "&ff", ""},
      {"12", 99, 1, 20, {12}, "&ff", ""},
      {" 1 - 3 , 5 ,1", 99, 1, 20, {1, 2, 3, 5, 1}, "&ff", ""},
      {"1-5,8,10-20i2", 99, 1, 20,
       {1, 2, 3, 4, 5, 8, 10, 12, 14, 16, 18, 20}, "&ff", ""},
      {"1-10i1000000009", 99, 1, 10, {1}, "&ff", ""},
      // No overflow when the step passes the largest integer.
      {"*i1000000000", 99, INT_MAX - 5, INT_MAX, {INT_MAX - 5}, "&ff", ""},
  };
  for (const JCase& c : cases) check(c);
}

TEST(DecJList, RefusesBadLists) {
  // Numbers from items before the bad one stay in the result, as the 4 of "4,-7" does; the "-" is
  // a token of its own, so no item can start with a negative number. In "1," the comma is token 2
  // of 2, so the next item would run from token 3 to 2, and dppifs prints those positions ahead of
  // the echoed list. The "*" in "1-5i*" has the value 0 and is refused as a step of 0.
  const JCase cases[] = {
      {"0", 99, 1, 10, {}, "range starting with 0 outside allowed 1...10",
       failed("0")},
      {"4,-7", 99, -5, 10, {4}, "expected number or \"*\" in range",
       failed("4,-7")},
      {"1-11", 99, 1, 10, {}, "range ends outside allowed integers",
       failed("1-11")},
      {"1 2", 99, 1, 10, {}, "invalid character in range", failed("1 2")},
      {"3*", 99, 1, 10, {}, "invalid character in range", failed("3*")},
      {"1,,2", 99, 1, 10, {1}, "expected number or \"*\" in range",
       failed("1,,2")},
      {",1", 99, 1, 10, {}, "expected number or \"*\" in range",
       failed(",1")},
      {"1,", 99, 1, 10, {1}, "dppIFS/ invalid subrange of comp",
       " ia if nc 3 2 2\n" + failed("1,")},
      {"*-5", 99, 1, 10, {}, "format \"*-..\" is undefined", failed("*-5")},
      {"3x", 99, 1, 10, {}, "valid range followed by invalid letter",
       failed("3x")},
      {"3-5x", 99, 1, 10, {}, "valid range followed by invalid letter",
       failed("3-5x")},
      {"3-", 99, 1, 10, {}, "range ended after \"-\"", failed("3-")},
      {"3-x", 99, 1, 10, {}, "expected number after \"-\"", failed("3-x")},
      {"3-5-", 99, 1, 10, {}, "range followed by invalid char",
       failed("3-5-")},
      {"3i", 99, 1, 10, {}, "range ended after \"i\"", failed("3i")},
      {"2,1-5i0", 99, 1, 10, {2}, "range with step 0 is undefined",
       failed("2,1-5i0")},
      {"1-5i*", 99, 1, 10, {}, "range with step 0 is undefined",
       failed("1-5i*")},
      {"1", 99, 1, 0, {}, "dppIFS/ no integer subrange allowed",
       failed("1")},
      {"*", 99, 1, 0, {}, "dppIFS/ no integer subrange allowed",
       failed("*")},
      {"/1", 99, 1, 10, {}, "DecJList/ \"/\" not allowed", ""},
      {"", 99, 1, 10, {}, " DecJList : empty list is now \"-\"", ""},
      {"   ", 99, 1, 10, {}, " DecJList : empty list is now \"-\"", ""},
      {"1000000010", 99, 1, 10, {}, "Dec/JListInteger value too large", ""},
      // Never more numbers than the caller can take.
      {"1-5", 3, 1, 10, {1, 2, 3},
       "list input/ calling routine expects less than 3 elements", ""},
      {"2,*", 1, 1, 10, {2},
       "list input/ calling routine expects less than 1 elements", ""},
  };
  for (const JCase& c : cases) check(c);
}

TEST(DecJList, TokenizerLimits) {
  std::string many;  // 161 numbers and 160 commas: 321 tokens
  // The list also names more than the 99 numbers allowed, but the tokenizer fails first, so its
  // message is expected and not the one about capacity.
  for (int i = 0; i < 161; ++i) many += i == 0 ? "1" : ",1";
  int numbers[99], count = -1;
  Err e;
  decjlist(many, 99, count, numbers, 1, 10, e);
  EXPECT_EQ(e.used(), "Dec/JListParser overflow");
  EXPECT_EQ(count, 0);

  // An error left over from an earlier call stops the decoding even of a valid list. The old text
  // is replaced, and count is still reset to 0.
  e.set("pending");
  decjlist("1", 99, count, numbers, 1, 10, e);
  EXPECT_EQ(e.used(), "Dec/JListerror on entry in Parser");
  EXPECT_EQ(count, 0);
}

std::string flags_text(const std::vector<char>& flags) {
  std::string s;
  for (char f : flags) s += f ? '1' : '0';
  return s;
}

TEST(DecNList, DecodesFlags) {
  struct NCase {
    const char* text;
    int n;
    const char* flags;  // afterwards; they start as "10011"
    const char* message;
    std::string output;
  };
  // decnlist first sets the whole array to the opposite of what the items do: "/2,4" turns the
  // five flags on, then 2 and 4 off, giving "10101". A bare "/" fails after that step and so
  // leaves "11111". The empty text fails before it, and n = 0 gives it nothing to fill, so both
  // keep "10011".
  const NCase cases[] = {
      {"/2,4", 5, "10101", "&ff", ""},
      {"-", 5, "00000", "&ff", ""},
      {"*", 5, "11111", "&ff", ""},
      {"/*", 5, "00000", "&ff", ""},
      {"2-4", 5, "01110", "&ff", ""},
      {"1-5I2", 5, "10101", "&ff", ""},
      {"/1-5i2", 5, "01010", "&ff", ""},
      {"", 5, "10011", " DecNList : empty list is now \"-\"", ""},
      {"2,7", 5, "01000", "range starting with 7 outside allowed 1...5",
       "DecNList/ \"2,7\"\n"},
      {"/", 5, "11111", "dppIFS/ invalid subrange of comp",
       " ia if nc 2 1 1\nDecNList/ \"/\"\n"},
      {"1-5i0", 5, "00000", "range with step 0 is undefined",
       "DecNList/ \"1-5i0\"\n"},
      {"1", 0, "10011", "dppIFS/ no integer subrange allowed",
       "DecNList/ \"1\"\n"},
  };
  for (const NCase& c : cases) {
    std::vector<char> flags = {1, 0, 0, 1, 1};
    // decnlist needs a plain bool array, which a std::vector<bool> could not supply; the char
    // vector serves flags_text. The array keeps five entries even where n is 0, to show that none
    // is touched.
    bool b[5];
    for (int i = 0; i < 5; ++i) b[i] = flags[i];
    Err e;
    testing::internal::CaptureStdout();
    decnlist(c.text, b, c.n, e);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.text;
    EXPECT_EQ(e.used(), c.message) << c.text;
    for (int i = 0; i < 5; ++i) flags[i] = b[i];
    EXPECT_EQ(flags_text(flags), c.flags) << c.text;
  }
}

TEST(DecNRange, DecodesOneRange) {
  struct RCase {
    const char* text;
    int ji, jf;
    const char* message;
    std::string output;
  };
  // A refused range can still set the outputs: "1-5i2" is decoded in full before its step is
  // rejected, and "1-11" has stored its start in both ji and jf when the end fails. The record is
  // taken as one item, so the comma in "1-3,5" is an invalid character. Twelve numbers and eleven
  // commas make 23 tokens, one above the limit of 22.
  const RCase cases[] = {
      {"2-5", 2, 5, "&ff", ""},
      {"*", 1, 10, "&ff", ""},
      {"3", 3, 3, "&ff", ""},
      {"4-*", 4, 10, "&ff", ""},
      {"1-5i2", 1, 5, "range with step=1 expected", ""},
      {"5-3", 5, 3, "range ji-jf with ji<=jf expected", ""},
      {"1-11", 1, 1, "range ends outside allowed integers",
       "DecNRange/ \"1-11\"\n"},
      {"1-3,5", 1, 3, "range followed by invalid char",
       "DecNRange/ \"1-3,5\"\n"},
      {"", 0, 0, "dppIFS/ nothing to decode", "DecNRange/ \"\"\n"},
      {"1,2,3,4,5,6,7,8,9,10,11,12", 0, 0, "Parser overflow", ""},
  };
  for (const RCase& c : cases) {
    // Reset for each case, since decnrange leaves both alone when the text is empty or the
    // tokenizer fails.
    int ji = 0, jf = 0;
    Err e;
    testing::internal::CaptureStdout();
    decnrange(c.text, 10, ji, jf, e);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.text;
    EXPECT_EQ(e.used(), c.message) << c.text;
    EXPECT_EQ(ji, c.ji) << c.text;
    EXPECT_EQ(jf, c.jf) << c.text;
  }
}

TEST(EncJList, ShortestText) {
  struct ECase {
    std::vector<int> numbers;
    int count;  // -1: the numbers' own count
    const char* text;
  };
  // A "-" joins just rising neighbours, so {5, 4} and {2, 2} get commas. In {-3, -2, 0} the run
  // sign meets the minus of -2 and gives "-3--2,0", which decjlist would refuse. 1234567 is too
  // wide for cl6 and becomes six stars. {INT_MAX, 1} checks that looking for a successor does not
  // overflow.
  const ECase cases[] = {
      {{1, 2, 3, 5, 7, 8, 9}, -1, "1-3,5,7-9"},
      {{3, 4}, -1, "3-4"},
      {{5, 4}, -1, "5,4"},
      {{2, 2}, -1, "2,2"},
      {{7}, -1, "7"},
      {{4, 5, 6, 1, 2}, -1, "4-6,1-2"},
      {{-3, -2, 0}, -1, "-3--2,0"},
      {{1234567, 1}, -1, "******,1"},
      {{INT_MAX, 1}, -1, "******,1"},
      {{}, 0, "-"},
      {{1}, -2, "?"},
  };
  for (const ECase& c : cases) {
    // The old content must vanish, also where the new text is shorter.
    Text<80> text("old text");
    int count = c.count == -1 ? static_cast<int>(c.numbers.size()) : c.count;
    encjlist(count, c.numbers.data(), text);
    EXPECT_EQ(text.used(), c.text);
  }
  // The full text "1,3,5,7" needs seven columns, and the last two characters are dropped without
  // an error.
  Text<5> narrow;
  const int odd[] = {1, 3, 5, 7};
  encjlist(4, odd, narrow);
  EXPECT_EQ(narrow.str(), "1,3,5");  // cut at its declared length
}

TEST(EncJList, TextDecodesToTheSameNumbers) {
  // The numbers stay within 1 to 99, because negative ones and those wider than six columns do not
  // survive the trip. Repeats and falling order must: {10, 3, 4, 5, 4} is written as "10,3-5,4".
  const std::vector<int> lists[] = {
      {1, 2, 3, 5, 7, 8, 9}, {10, 3, 4, 5, 4}, {2, 2}, {1},
      {99, 98, 97, 1, 2, 50, 51, 52, 53, 99}};
  for (const std::vector<int>& numbers : lists) {
    Text<80> text;
    encjlist(static_cast<int>(numbers.size()), numbers.data(), text);
    int decoded[99], count = 0;
    Err e;
    decjlist(text, 99, count, decoded, 1, 99, e);
    EXPECT_TRUE(e.ok()) << e.used();
    EXPECT_EQ(std::vector<int>(decoded, decoded + count), numbers)
        << text.used();
  }
}

TEST(ExpNList, NumbersOfSetFlags) {
  // The flag at index 0 stands for number 1, so indices 0, 2 and 3 give 1, 3 and 4.
  const bool flags[] = {true, false, true, true, false};
  int numbers[5], count = -1;
  expnlist(flags, 5, numbers, count);
  EXPECT_EQ(std::vector<int>(numbers, numbers + count),
            (std::vector<int>{1, 3, 4}));
  // With n = 0 no flag is read, and the count of 3 from the call before must go back to 0.
  expnlist(flags, 0, numbers, count);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace orv
