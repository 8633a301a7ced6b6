/*
 * Checks the operations on blank-padded texts of fixed length, from comparison and search to
 * cutting, replacing and case conversion, mostly by running a table of cases through one routine.
 * The results are read back in two ways: str() gives the full length with its padding, used()
 * leaves the trailing blanks out, so the choice decides whether a test sees the padding. Positions
 * count from 1. Unbalanced brackets are reported through an Err that the caller passes in, whereas
 * a broken precondition ends the process; the death tests run such calls in a child process and
 * compare its whole error output.
 */
#include "support/text/fixed_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/crash_capture_test.h"
#include "support/text/error_text.h"

namespace orv {
namespace {

using testing::Eq;
using testing::ExitedWithCode;

TEST(FixedText, AssignmentPadsAndCuts) {
  Text<5> t("ab");
  EXPECT_EQ(t.str(), "ab   ");
  t.set("abcdefg");
  EXPECT_EQ(t.str(), "abcde");
  // Both sides have the used part "ab" and differ just in the number of blanks behind it, so the
  // declared lengths 3 and 8 do not matter. In the next line the padding blank meets a "c".
  EXPECT_TRUE(Text<3>("ab") == Text<8>("ab"));
  EXPECT_FALSE(Text<3>("ab") == "abc");
}

// The longer text must hold only blanks behind the shorter one, wherever
// in its tail (within or past whole 8-byte words) a different byte stands.
TEST(FixedText, BlankPaddedEqualityOverLongTails) {
  struct Case { std::string a, b; bool equal; };
  const std::string tail(30, ' ');
  // Counted from the end of "ab", the odd byte stands at offsets 30, 9, 8, 16 and 7, which covers
  // the last byte of a word, the first byte of the next and the remainder behind whole words. A
  // NUL is not a blank here, and neither is 0xa0, which is a blank with the top bit set. The last
  // case differs before the tail begins.
  for (const Case& c : {Case{"ab" + tail, "ab", true},
                        Case{"ab" + tail + "x", "ab", false},
                        Case{"ab" + std::string(9, ' ') + "x" + tail, "ab", false},
                        Case{"ab" + std::string(8, ' ') + std::string(1, '\0'), "ab", false},
                        Case{"ab" + std::string(16, ' ') + "\xa0", "ab", false},
                        Case{"ab", "ab" + std::string(7, ' ') + "!", false},
                        Case{"abc" + tail, "abd", false}}) {
    EXPECT_EQ(CTxt(c.a) == CTxt(c.b), c.equal) << '"' << c.a << "\" == \"" << c.b << '"';
  }
}

TEST(FixedText, UsedLengthIgnoresBlanksAndNuls) {
  struct Case { std::string text; int used; };
  // Blanks and NULs are dropped from the end in any mixture, but count once a used character
  // follows: "\0b" has length 2. "@", "`" and 0xa0 each differ from a blank or a NUL in a single
  // bit, so a word-wise test that masks too much would lose them.
  for (const Case& c : {Case{"", 0}, Case{"    ", 0},
                        Case{std::string(3, '\0'), 0}, Case{"ab  ", 2},
                        Case{"  a ", 3}, Case{std::string("a\0 \0", 4), 1},
                        Case{std::string("\0b", 2), 2},
                        // across whole 8-byte words, with bytes near a blank
                        Case{std::string(17, ' ') + "x" + std::string(10, '\0'), 18},
                        Case{"a" + std::string(16, ' '), 1},
                        Case{"\xa0" + std::string(15, ' '), 1},
                        Case{std::string(15, ' ') + "@", 16},
                        Case{std::string(9, '\0') + "`" + std::string(7, ' '), 10},
                        Case{"b" + std::string("\0 \0 \0 \0 \0 \0 \0 \0 ", 16), 1},
                        Case{std::string(24, 'z'), 24}}) {
    EXPECT_EQ(lenu(c.text), c.used) << '"' << c.text << '"';
  }
}

TEST(FixedText, SubstringEqualityStaysInsideTheText) {
  struct Case { int pos; const char* sub; bool eq; };
  // In "abcd" a match of "de" at 4 would need position 5, so it fails without reading there. The
  // empty text still matches at 5, one past the end, but not at 6.
  for (Case c : {Case{1, "ab", true}, Case{3, "cd", true},
                 Case{4, "d", true}, Case{4, "de", false},
                 Case{0, "ab", false}, Case{2, "bd", false},
                 Case{5, "", true}, Case{6, "", false}}) {
    EXPECT_EQ(qsubstreq("abcd", c.pos, c.sub), c.eq)
        << c.pos << " '" << c.sub << "'";
  }
}

TEST(FixedText, FirstPositionOrOnePastTheEnd) {
  struct Case { std::string text, sub; int pos; };
  // The search covers the declared length, trailing blanks included, so " " is found at 3 in "ab
  // ". A miss gives the length plus one: 4 for "abc", and 1 for the empty text.
  for (const Case& c : {Case{"abcabc", "ca", 3}, Case{"abcabc", "abc", 1},
                        Case{"abc", "x", 4}, Case{"abc", "abcd", 4},
                        Case{"ab  ", " ", 3}, Case{"abc", "c", 3},
                        Case{"", "a", 1}}) {
    EXPECT_EQ(jpos1(c.text, c.sub), c.pos) << c.text << " / " << c.sub;
  }
  // 512 is the greatest length allowed, and the match at the very last position shows that the
  // search reaches it.
  std::string longest(512, 'a');
  longest.back() = 'z';
  EXPECT_EQ(jpos1(longest, "z"), 512);
}

TEST(FixedTextDeath, SearchInTextLongerThan512IsAProgramError) {
  std::string text(513, 'x');
  // The distinct beginning proves that the excerpt in the message starts at position 1 and not
  // somewhere later in a row of equal characters.
  text.replace(0, 3, "abc");
  std::string expected = " ls = 513\n stri(1..320) = \"" + text.substr(0, 320) +
                         "\".\n" +
                         absturz1_report("jPos1", "stri>512 z.Z. ungewollt");
  EXPECT_EXIT(capture_crash([&] { jpos1(text, "y"); }), ExitedWithCode(1),
              Eq(expected));
}

TEST(FixedText, SearchOutsideBrackets) {
  struct Case { const char* text; const char* sub; int pos; };
  // Text inside any of the three bracket kinds is passed over, at any depth: in "a{b(;)c};d" the
  // ";" at 5 is skipped and the one at 9 found. An opening bracket cannot itself be found, so "("
  // in "a(b)c" gives 6, the length plus one.
  for (Case c : {Case{"a(b;c);d", ";", 7}, Case{"a[b;c];d", ";", 7},
                 Case{"a{b(;)c};d", ";", 9}, Case{"a;b", ";", 2},
                 Case{"(a;b)", ";", 6}, Case{"a(b)c", "(", 6},
                 Case{"ab", "abc", 3}, Case{"x(1,2),y", ",", 7}}) {
    Err e;
    EXPECT_EQ(jpos1kla(c.text, c.sub, e), c.pos) << c.text;
    // A miss is no error: the caller learns of it from the position alone, and the error text
    // stays empty.
    EXPECT_TRUE(e.ok()) << c.text;
  }
}

TEST(FixedText, UnbalancedBracketsSetTheErrorText) {
  struct Case { const char* text; const char* message; };
  // Brackets are counted without regard to their kind: in "(a]]" the first "]" closes the "(", and
  // the second is the surplus one. The message names ")" whichever bracket was met.
  for (Case c : {Case{"a)b", "3311 too many \")\""},
                 Case{"a;b)", "3311 too many \")\""},
                 Case{"(a]]", "3311 too many \")\""},
                 Case{"(a;b", "3312 \")\" expected"},
                 Case{"a((b);c", "3312 \")\" expected"}}) {
    Err e;
    // "$" occurs in none of the texts, so the scan cannot stop before it meets the imbalance. The
    // result is then the same as for a plain miss, and a caller must look at the Err to tell the
    // two apart.
    EXPECT_EQ(jpos1kla(c.text, "$", e), lenu(c.text) + 1) << c.text;
    EXPECT_EQ(e.used(), c.message) << c.text;
  }
  // The search stops at the first occurrence: a later surplus bracket is
  // not seen.
  Err e;
  EXPECT_EQ(jpos1kla("a;b)", ";", e), 2);
  EXPECT_TRUE(e.ok());
}

TEST(FixedText, InsertMovesTheRestRight) {
  struct Case { int pos; const char* sub; const char* result; };
  // What is pushed past position 5 is lost, be it the old text or the inserted one: "xyz" at 4
  // leaves "abcxy". Positions 0 and 6 lie outside the text and change nothing.
  for (Case c : {Case{1, "xy", "xyabc"}, Case{3, "xy", "abxyc"},
                 Case{5, "xy", "abc x"}, Case{4, "xyz", "abcxy"},
                 Case{6, "xy", "abc  "}, Case{2, "", "abc  "},
                 Case{0, "xy", "abc  "}}) {
    Text<5> t("abc");
    insert(t, c.pos, c.sub);
    EXPECT_EQ(t.str(), c.result) << c.pos << " '" << c.sub << "'";
  }
}

TEST(FixedText, AppendJoinsTheUsedPart) {
  struct Case { const char* text; const char* add; const char* result; };
  // The addition goes behind the last nonblank character, so the inner blank of "a b " and the
  // leading blanks of the addition survive. 6 + 5 characters are cut to the 8 that fit.
  for (Case c : {Case{"ab  ", "cd", "abcd    "}, Case{"ab", " cd", "ab cd   "},
                 Case{"", "  y", "  y     "}, Case{"abcdef", "ghijk", "abcdefgh"},
                 Case{"a b ", "c", "a bc    "}}) {
    Text<8> t(c.text);
    append(t, c.add);
    EXPECT_EQ(t.str(), c.result) << c.text << " + " << c.add;
  }
}

TEST(FixedText, ComposeDropsTrailingBlanksOfAllButTheLastPart) {
  Text<10> r("old");
  compose2(r, "abc   ", " de");
  EXPECT_EQ(r.used(), "abc de");
  compose2(r, "x  ", "  y");
  EXPECT_EQ(r.used(), "x  y");
  compose3(r, "a ", "b ", "c ");
  EXPECT_EQ(r.str(), "abc       ");
  // The parts come to 11 characters for a target of 10, so the final "b" is cut.
  compose6(r, "1", "2", "3", "4", "5", "6789ab");
  EXPECT_EQ(r.str(), "123456789a");
  Text<10> self("ab");
  // The target may also be a part: its old value has to be read before it is overwritten, or the
  // second "ab" would be wrong.
  compose4(self, "<", self, self, ">");
  EXPECT_EQ(self.used(), "<abab>");
  // An empty part and a blank one add nothing unless they come last.
  compose5(self, self, "", " ", "", "!");
  EXPECT_EQ(self.used(), "<abab>!");
}

TEST(FixedText, DigitCharacters) {
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(ch1(d).str(), std::to_string(d));
  EXPECT_EQ(ch1(10).str(), "*");
  EXPECT_EQ(ch1(-1).str(), "*");
  struct Case { std::string c; int value; };
  // A single digit gives its value. Any other single character gives 2000 plus its distance from
  // "0": "a" is 2000 + 97 - 48 = 2049, and 0xc8 counts as unsigned 200, giving 2152. Texts of
  // another length give 1000 plus the length here, 1002 for "ab".
  for (const Case& c : {Case{"7", 7}, Case{"0", 0}, Case{"a", 2049},
                        Case{" ", 1984}, Case{"/", 1999}, Case{"ab", 1002},
                        Case{"", 1000}, Case{"\xc8", 2152}}) {
    EXPECT_EQ(ichar1(c.c), c.value) << '"' << c.c << '"';
  }
}

TEST(FixedText, EncodeTextFieldsAtARunningPosition) {
  Text<12> t("............");
  int pos = 1;
  // The text is set right-aligned in its field, columns 1 to 4, and the columns to its left keep
  // their old content instead of being blanked. pos moves on by the field width, not by the text
  // length.
  encc(t, pos, 4, "ab");
  EXPECT_EQ(pos, 5);
  // A text too long for its field keeps its beginning: "wxy" in columns 5 to 7.
  encc(t, pos, 3, "wxyz");
  encc(t, pos, 2, "");
  encc(t, pos, 3, "k");
  EXPECT_EQ(pos, 13);
  EXPECT_EQ(t.str(), "..abwxy....k");
}

TEST(FixedText, EncodeTextFieldOutsideTheTextWritesNothing) {
  Text<6> t("......");
  int pos = 5;
  // Columns 5 to 7 do not all lie within the 6, so not even the part that fits is written. pos
  // still advances, which keeps later fields in their columns.
  encc(t, pos, 3, "abc");
  EXPECT_EQ(pos, 8);
  pos = 0;
  encc(t, pos, 2, "ab");
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(t.str(), "......");
  pos = 4;
  encc(t, pos, 3, "xy");
  EXPECT_EQ(t.str(), "....xy");
}

TEST(FixedText, StatakeCutsTheHeadOff) {
  struct Case { int n; const char* text; const char* head; };
  // A count of zero or less blanks the head and leaves the text alone. With 5 the text loses five
  // characters though the head holds four, so the "e" is lost.
  for (Case c : {Case{0, "abcdef", "    "}, Case{-3, "abcdef", "    "},
                 Case{2, "cdef  ", "ab  "}, Case{5, "f     ", "abcd"},
                 Case{6, "      ", "abcd"}}) {
    Text<6> t("abcdef");
    Text<4> head("zzzz");
    statake(c.n, t, head);
    EXPECT_EQ(t.str(), c.text) << c.n;
    EXPECT_EQ(head.str(), c.head) << c.n;
  }
}

TEST(FixedText, TakeBeforeASeparator) {
  struct Case { const char* sep; bool del; const char* head; const char* rest; };
  // Without a separator in the text, the whole of it moves to the head and the text becomes blank.
  // A separator at position 1 gives a blank head.
  for (Case c : {Case{",", false, "ab", ",cd,e"}, Case{",", true, "ab", "cd,e"},
                 Case{"cd", false, "ab,", "cd,e"}, Case{"cd", true, "ab,", ",e"},
                 Case{";", false, "ab,cd,e", ""}, Case{";", true, "ab,cd,e", ""},
                 Case{"a", false, "", "ab,cd,e"}}) {
    Text<8> t("ab,cd,e");
    Text<8> head("old");
    if (c.del) {
      takevordel(t, head, c.sep);
    } else {
      takevor(t, head, c.sep);
    }
    EXPECT_EQ(head.used(), c.head) << c.sep << " del " << c.del;
    EXPECT_EQ(t.used(), c.rest) << c.sep << " del " << c.del;
  }
}

TEST(FixedText, SeparatorIsRemovedWithItsDeclaredLength) {
  Text<8> t("ab  cdef");
  Text<8> head;
  // The separator is two blanks: its trailing blanks count and the "x" beyond the declared length
  // does not. Taken by its used part it would be empty, and with the "x" it would not be found.
  takevordel(t, head, CTxt("  x", 2));
  EXPECT_EQ(head.used(), "ab");
  EXPECT_EQ(t.used(), "cdef");
}

TEST(FixedText, TakeBeforeASeparatorOutsideBrackets) {
  Text<10> t("a(b;c);d");
  Text<10> head;
  Err e;
  takevorkla(t, head, ";", e);
  EXPECT_TRUE(e.ok());
  EXPECT_EQ(head.used(), "a(b;c)");
  EXPECT_EQ(t.used(), ";d");
  // The call before left ";d" in the text, so it is filled again.
  t.set("a(b;c);d");
  takevordelkla(t, head, ";", e);
  EXPECT_EQ(head.used(), "a(b;c)");
  EXPECT_EQ(t.used(), "d");
}

TEST(FixedText, UnbalancedBracketsChangeNothing) {
  for (bool del : {false, true}) {
    Text<10> t("a(b;c;d");
    Text<10> head("old");
    Err e;
    if (del) {
      takevordelkla(t, head, ";", e);
    } else {
      takevorkla(t, head, ";", e);
    }
    // The missing ")" is noticed before anything is moved. A separator that is merely absent would
    // instead have sent the whole text to the head.
    EXPECT_EQ(e.used(), "3312 \")\" expected");
    EXPECT_EQ(t.used(), "a(b;c;d");
    EXPECT_EQ(head.used(), "old");
  }
}

TEST(FixedText, DeleteAndTakeARange) {
  Text<6> t("abcdef");
  delvonbis(t, 2, 3);
  EXPECT_EQ(t.str(), "adef  ");
  // Both ends belong to the range, and it may reach into the padding.
  delvonbis(t, 4, 6);
  EXPECT_EQ(t.str(), "ade   ");
  t.set("abcdef");
  Text<4> sub("zzzz");
  takevonbis(t, 5, 6, sub);
  EXPECT_EQ(sub.str(), "ef  ");
  EXPECT_EQ(t.str(), "abcd  ");
  takevonbis(t, 1, 4, sub);
  EXPECT_EQ(sub.str(), "abcd");
  EXPECT_EQ(t.str(), "      ");
}

TEST(FixedTextDeath, BrokenRangesAreProgramErrors) {
  Text<4> t("abcd");
  Text<2> sub;
  struct Case { void (*run)(Txt, Txt); const char* routine, *message; };
  for (Case c : {
           Case{[](Txt t, Txt) { delvonbis(t, 3, 2); }, "DelVonBis", "j1>j2"},
           Case{[](Txt t, Txt) { delvonbis(t, 3, 5); }, "DelVonBis", "j2>l"},
           Case{[](Txt t, Txt s) { takevonbis(t, 3, 2, s); }, "TakeVonBis",
                "j1>j2"},
           Case{[](Txt t, Txt s) { takevonbis(t, 3, 5, s); }, "TakeVonBis",
                "j2>l"},
           Case{[](Txt t, Txt s) { takevonbis(t, 1, 3, s); }, "TakeVonBis",
                "substri zu kurz"},
       }) {
    // Each case ends in the child process, so t and sub are unchanged for the next one. The text
    // has 4 characters and sub has 2, hence 3 to 5 runs past the end and 1 to 3 does not fit into
    // sub.
    EXPECT_EXIT(capture_crash([&] { c.run(t, sub); }), ExitedWithCode(1),
                Eq(absturz1_report(c.routine, c.message)))
        << c.routine << " " << c.message;
  }
}

TEST(FixedText, RemoveBlanks) {
  struct Case { const char* text; const char* left; const char* contracted; };
  for (Case c : {Case{"  ab c ", "ab c   ", "abc    "},
                 Case{"#, #   ", "#, #   ", "#,#    "},
                 Case{" 1 , 2 ", "1 , 2  ", "1,2    "},
                 Case{"       ", "       ", "       "},
                 Case{"a  b  c", "a  b  c", "abc    "}}) {
    Text<7> t(c.text);
    delleft(t);
    EXPECT_EQ(t.str(), c.left) << '"' << c.text << '"';
    t.set(c.text);
    kontrakt(t);
    EXPECT_EQ(t.str(), c.contracted) << '"' << c.text << '"';
  }
  // A NUL is no blank for kontrakt and stays, unlike in lenu, where trailing NULs do not count.
  Text<4> nul(CTxt("a\0 b", 4));
  kontrakt(nul);
  EXPECT_EQ(nul.str(), std::string("a\0b ", 4));
}

// replacec: every occurrence, left to right, without overlap; replacethisc:
// the beginning only; replacet: the used parts, a blank new text deletes.
TEST(FixedText, Replace) {
  using Replace = void (*)(Txt, CTxt, CTxt);
  struct Case { Replace replace; const char* text, *old, *new_, *result; };
  // Inserted text is not searched again, so "x" to "xx" turns "xyx" into "xxyxx" and comes to an
  // end. Results are cut at 10 characters: eight "a" replaced by "bb" would need 16.
  for (Case c : {Case{replacec, "aaa", "aa", "b", "ba"},
                 Case{replacec, "abab", "ab", "xyz", "xyzxyz"},
                 Case{replacec, "a,b,c", ",", ", ", "a, b, c"},
                 Case{replacec, "a b", " ", "", "ab"},
                 Case{replacec, "xyx", "x", "xx", "xxyxx"},
                 Case{replacec, "abc", "abcd", "z", "abc"},
                 Case{replacec, "aaaaaaaa", "a", "bb", "bbbbbbbbbb"},
                 Case{replacethisc, "abcdef", "ab", "xyz", "xyzcdef"},
                 Case{replacethisc, "abcdef", "bc", "xyz", "abcdef"},
                 Case{replacethisc, "abcdef", "abc", "", "def"},
                 Case{replacethisc, "abcdef", "a", "123456789", "123456789b"},
                 Case{replacet, "a b a", "a  ", "xy ", "xy b xy"},
                 Case{replacet, "aaaa", "a", " ", ""},
                 Case{replacet, "abab", "ab", "", ""},
                 Case{replacet, "xabyab", "ab   ", "   ", "xy"},
                 Case{replacet, "1.5d0", "d", "e", "1.5e0"}}) {
    Text<10> t(c.text);
    c.replace(t, c.old, c.new_);
    EXPECT_EQ(t.used(), c.result)
        << c.text << ": '" << c.old << "' -> '" << c.new_ << "'";
  }
}

TEST(FixedTextDeath, ReplacingABlankTextIsAProgramError) {
  Text<6> t("abc");
  // replacet goes by the used part of the old text, which is empty for three blanks.
  EXPECT_EXIT(capture_crash([&] { replacet(t, "   ", "x"); }),
              ExitedWithCode(1),
              Eq(absturz1_report("ReplaceT", "Empty string cannot be replaced")));
}

TEST(FixedText, CaseConversionTouchesOnlyAsciiLetters) {
  // "@", "[", "`" and "{" are the direct neighbours of the letter ranges, so a bound that is off
  // by one would change them. 0xc4 and 0xe4 are 0x20 apart like an ASCII letter pair and must
  // still stay as they are.
  const std::string mixed = "Ab1 ,.Z@[`{\xc4\xe4~";
  Text<14> t(mixed);
  minuskeln(t);
  EXPECT_EQ(t.str(), "ab1 ,.z@[`{\xc4\xe4~");
  t.set(mixed);
  majuskeln(t);
  EXPECT_EQ(t.str(), "AB1 ,.Z@[`{\xc4\xe4~");
}

}  // namespace
}  // namespace orv
