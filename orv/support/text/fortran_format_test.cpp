/*
 * Checks format texts from both ends: items become lines that are compared character by character,
 * and lines become values that are compared with tables. The helpers field() and read_line() cut a
 * case down to one value and one line, while the tests of slashes and reversion use whole formats
 * with several items. Misuse when writing is run in a child process, because it ends the program;
 * misuse when reading comes back as a status. Real fields are also run through a second, slower
 * decoder in namespace before, fed by number_forms(), and the reader has to agree with it bit for
 * bit.
 */
#include "support/text/fortran_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/crash_capture_test.h"

namespace orv {
namespace {

using Lines = std::vector<std::string>;

// The one line that a single value gives with a one-descriptor format.
std::string field(const char* format, OutItem item) {
  Lines lines = FortranFormat::fixed(format).write({item});
  // A failed count is only recorded, so the return below still has to cope with an empty list
  // instead of indexing into it.
  EXPECT_EQ(lines.size(), 1u) << format;
  return lines.empty() ? "" : lines[0];
}

// The digits asked for are shared out around the point: with g16.8, 1.5 has one digit before it
// and so seven after it. These nine characters are right-aligned in the first 12 columns, and the
// last 4 stay blank where an exponent would stand.
TEST(FortranFormat, GeneralEditingOfTheDataFormat) {
  struct Case { const char* format; double v; const char* text; };
  for (Case c : {
           Case{"(g16.8)", 1.5, "   1.5000000    "},
           Case{"(g16.8)", -0.25, " -0.25000000    "},
           Case{"(g16.8)", 0.0, "  0.00000000    "},
           Case{"(g16.8)", 123456789.0, "  0.12345679E+09"},
           Case{"(g16.8)", 0.00001, "  0.10000000E-04"},
           Case{"(g20.10)", 296.0, "     296.0000000    "},
           // the limits of the fixed form, after rounding
           Case{"(g16.8)", 0.1, "  0.10000000    "},
           Case{"(g16.8)", 0.0999999999, "  0.10000000    "},
           Case{"(g16.8)", 0.0999999, "  0.99999900E-01"},
           Case{"(g16.8)", 99999999.4, "   99999999.    "},
           Case{"(g16.8)", 99999999.6, "  0.10000000E+09"},
           Case{"(g16.8)", -12345678.9, "  -12345679.    "},
           // three-digit exponents drop the "E"
           Case{"(g16.8)", 1e100, "  0.10000000+101"},
           Case{"(g16.8)", -1e-100, " -0.10000000E-99"},
           Case{"(g16.8)", -1e-101, " -0.10000000-100"},
           Case{"(g16.8)", std::nan(""), "             NaN"},
           Case{"(g16.8)", -HUGE_VAL, "       -Infinity"},
           Case{"(g6.8)", 1.5, "******"},
           // a field one column short drops the zero before the point
           Case{"(g10.4)", -0.5, "-.5000    "},
           Case{"(g10.4)", 0.5, "0.5000    "},
       }) {
    EXPECT_EQ(field(c.format, c.v), c.text) << c.format << " " << c.v;
  }
}

// Ties are rounded away from zero: 2.5 with no decimals gives "3.", and 1234.5 with four digits
// gives 0.1235. Rounding can also raise the exponent: 9.99996e99 becomes 0.1000 with exponent 101,
// which then needs the form without "E". An integer under G is laid out as under I, without the 4
// trailing blanks. A text too long for its field keeps its first characters, a shorter one is
// right-aligned.
TEST(FortranFormat, IntegerFixedExponentAndTextEditing) {
  struct Case { const char* format; OutItem item; const char* text; };
  for (Case c : {
           Case{"(i5)", 42, "   42"}, Case{"(I5)", -42, "  -42"},
           Case{"(i2)", 100, "**"}, Case{"(g4.2)", 7, "   7"},
           Case{"(f8.3)", 3.14159, "   3.142"}, Case{"(f4.2)", 0.5, "0.50"},
           Case{"(f3.2)", 0.5, ".50"}, Case{"(f3.2)", -0.5, "***"},
           Case{"(f4.0)", 2.5, "  3."}, Case{"(F9.2)", -1234.567, " -1234.57"},
           Case{"(e12.4)", 1234.5, "  0.1235E+04"},
           Case{"(e11.4)", 0.0, " 0.0000E+00"},
           Case{"(e10.4)", -1234.5, "-.1235E+04"},
           Case{"(e9.4)", -1234.5, "*********"},
           // a three-digit exponent: its sign and digits without the "E"
           Case{"(e12.4)", 1e-307, "  0.1000-306"},
           Case{"(e16.8)", -1.5e300, " -0.15000000+301"},
           Case{"(e10.4)", -1e-307, "-.1000-306"},
           Case{"(e12.4)", 9.99996e99, "  0.1000+101"},
           Case{"(e12.4)", 9.9994e98, "  0.9999E+99"},
           Case{"(a4)", "abcdef", "abcd"}, Case{"(a8)", "abc", "     abc"},
           Case{"(a)", "abc ", "abc "},
       }) {
    EXPECT_EQ(field(c.format, c.item), c.text) << c.format;
  }
}

TEST(FortranFormat, LinesSlashesAndReversion) {
  // One pass takes three values in 3 * (2 + 16) = 54 columns, so six values fill two lines by
  // going back to the group.
  const FortranFormat channels = FortranFormat::fixed("(3(2x,g16.8))");
  EXPECT_EQ(channels.write({1.0, 2.0, 0.5, 3.0, 4.0, 0.25}),
            (Lines{"     1.0000000         2.0000000        0.50000000    ",
                   "     3.0000000         4.0000000        0.25000000    "}));
  const FortranFormat header = FortranFormat::fixed("(i16,4g16.8/5g16.8)");
  // The items run out at the first g16.8, which stands before the "/", so no second line is begun.
  EXPECT_EQ(header.write({3}), (Lines{"               3"}));
  // the items run out after the fourth value: the "/" still ends the line
  Lines four = header.write({3, 1.0, 2.0, 3.0, 4.0});
  ASSERT_EQ(four.size(), 2u);
  // 16 columns for the integer and 4 * 16 for the reals.
  EXPECT_EQ(four[0].size(), 80u);
  EXPECT_EQ(four[1], "");
  // The fifth real goes into the line that the "/" has already begun, so the count stays at two.
  EXPECT_EQ(header.write({3, 1.0, 2.0, 3.0, 4.0, 5.0}).size(), 2u);
  // reversion to the start without a group, to the last group with one
  EXPECT_EQ(FortranFormat::fixed("(2i3)").write({1, 2, 3, 4, 5}),
            (Lines{"  1  2", "  3  4", "  5"}));
  // Only the group "2(i2)" repeats. Going back to the start would bring the integer 3 to the a2
  // descriptor, which does not fit it.
  EXPECT_EQ(FortranFormat::fixed("(a2,2(i2))").write({"ab", 1, 2, 3, 4, 5}),
            (Lines{"ab 1 2", " 3 4", " 5"}));
  // skipped columns only count before a field
  EXPECT_EQ(FortranFormat::fixed("(i2,3x)").write({1}), (Lines{" 1"}));
  // A without a width takes all ten characters, the trailing blank included, and i3 adds two more
  // blanks before the 1.
  EXPECT_EQ(FortranFormat::fixed("(a,i3)").write({"&spectrum ", 1}),
            (Lines{"&spectrum   1"}));
}

// The 14 items are spread as 1 + 4 on the first line, 5 on the second and the last 4 on the third.
// The format has no inner group, so the default reversion would return to i16 and meet the real
// number 10.
TEST(FortranFormat, ContinuationBehindTheLastSlash) {
  const FortranFormat header = FortranFormat::fixed("(i16,4g16.8/5g16.8)");
  std::vector<OutItem> items{7};
  // The conversion matters: an int would also be accepted by g16.8, but written as an integer.
  for (int c = 1; c <= 13; ++c) items.push_back(double(c));
  Lines lines = header.write(items, Reversion::kAfterLastSlash);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].size(), 80u);
  EXPECT_EQ(lines[2], "   10.000000       11.000000    "
                      "   12.000000       13.000000    ");
}

// Besides plain syntax errors, the list holds a zero repeat count, G without a significant digit,
// and each bound: widths above kMaxWidth, nesting beyond kMaxDepth, and 9999 * 9999 descriptors in
// one pass against kMaxPassFields.
TEST(FortranFormat, MalformedFormatsAreRefused) {
  for (const char* text :
       {"", "a24", "(a24", "(a24,)", "(,a24)", "(a24 i16)", "(q5)", "(i)",
        "(g16)", "(g16.0)", "(0i5)", "(i3000)", "(a24) x", "(2(i2)",
        "(((((((((i1)))))))))", "(9999(9999(i1)))", "(i123456)"}) {
    // A new format and an empty message for each text, so that a reason found below comes from
    // this parse and not from an earlier one.
    FortranFormat f;
    std::string message;
    EXPECT_FALSE(f.parse(text, message)) << text;
    EXPECT_FALSE(message.empty()) << text;
  }
  FortranFormat f;
  std::string message;
  EXPECT_TRUE(f.parse(" ( A24 , I16 )      ", message)) << message;
  // A "/" needs no commas around it and may be repeated or stand at either end.
  EXPECT_TRUE(f.parse("(/a5//)", message)) << message;
}

TEST(FortranFormat, WritingItemsThatDoNotFitIsAProgramError) {
  // A real number does not fit i5. EXPECT_EXIT runs the statement in a child process, so the exit
  // leaves the other tests running.
  EXPECT_EXIT(capture_crash([] { FortranFormat::fixed("(i5)").write({1.5}); }),
              testing::ExitedWithCode(1), testing::HasSubstr("CRASH in : FortranFormat"));
  // No descriptor here takes an item, so without the crash report the format would be repeated for
  // ever.
  EXPECT_EXIT(capture_crash([] { FortranFormat::fixed("(2x)").write({1}); }),
              testing::ExitedWithCode(1), testing::HasSubstr("CRASH in : FortranFormat"));
}

// Reads one integer, real or text through a one-line source.
ReadStatus read_line(const char* format, const std::string& line, InItem item) {
  TextRecords source({line});
  // The item is passed by value but holds a pointer or a view, so the result lands in the caller's
  // variable.
  return FortranFormat::fixed(format).read(source, {item});
}

TEST(FortranFormat, IntegerAndRealFields) {
  struct IntCase { const char* line; ReadStatus status; int value; };
  for (IntCase c : {IntCase{"  42", ReadStatus::kOk, 42},
                    IntCase{"  -7", ReadStatus::kOk, -7},
                    IntCase{"    ", ReadStatus::kOk, 0},
                    IntCase{"", ReadStatus::kOk, 0},
                    IntCase{" 4 2", ReadStatus::kOk, 42},
                    IntCase{"  4x", ReadStatus::kBad, 0},
                    IntCase{"   -", ReadStatus::kBad, 0},
                    IntCase{"1.0 ", ReadStatus::kBad, 0}}) {
    // Starts at a value that no row expects, so that a 0 from a blank field shows that it was
    // really stored.
    int v = -1;
    EXPECT_EQ(read_line("(i4)", c.line, v), c.status) << c.line;
    if (c.status == ReadStatus::kOk) {
      EXPECT_EQ(v, c.value) << c.line;
    }
  }
  int big = 0;
  EXPECT_EQ(read_line("(i12)", "-2147483648", big), ReadStatus::kOk);
  // Written as a difference because 2147483648 does not fit an int, so its negation would not have
  // type int.
  EXPECT_EQ(big, -2147483647 - 1);
  // One above the largest int is refused, not wrapped round.
  EXPECT_EQ(read_line("(i12)", " 2147483648", big), ReadStatus::kBad);

  // The implied decimals apply before the exponent and only without a point: "15e1" with d = 2 is
  // 0.15 * 10 = 1.5, while "1.5-02" has a point and is just 1.5 * 0.01.
  struct RealCase { const char* format; const char* line; ReadStatus status; double value; };
  for (RealCase c : {RealCase{"(g16.8)", "   1.5000000    ", ReadStatus::kOk, 1.5},
                     RealCase{"(g16.8)", "  0.12345679E+09", ReadStatus::kOk, 123456790},
                     RealCase{"(g16.8)", "  0.10000000-099", ReadStatus::kOk, 1e-100},
                     RealCase{"(f6.2)", "   150", ReadStatus::kOk, 1.5},
                     RealCase{"(f6.2)", "     5", ReadStatus::kOk, 0.05},
                     RealCase{"(f6.2)", "  1 5.", ReadStatus::kOk, 15},
                     RealCase{"(e10.2)", "1.5D2", ReadStatus::kOk, 150},
                     RealCase{"(e10.2)", "15e1", ReadStatus::kOk, 1.5},
                     RealCase{"(e10.2)", "1.5-02", ReadStatus::kOk, 0.015},
                     RealCase{"(f6.2)", "  -.25", ReadStatus::kOk, -0.25},
                     RealCase{"(f6.2)", "", ReadStatus::kOk, 0},
                     RealCase{"(g16.8)", "             NaN", ReadStatus::kOk, NAN},
                     RealCase{"(f6.2)", "  1.5E", ReadStatus::kBad, 0},
                     RealCase{"(f6.2)", "  1..5", ReadStatus::kBad, 0},
                     RealCase{"(f6.2)", "   abc", ReadStatus::kBad, 0},
                     RealCase{"(f6.2)", "     .", ReadStatus::kBad, 0},
                     RealCase{"(f8.2)", "1.0E999", ReadStatus::kBad, 0}}) {
    double v = -1;
    EXPECT_EQ(read_line(c.format, c.line, v), c.status) << c.line;
    if (c.status != ReadStatus::kOk) continue;
    // NaN compares unequal even to itself, so it needs its own check.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(v)) << c.line;
    } else {
      EXPECT_DOUBLE_EQ(v, c.value) << c.line;
    }
  }
}

TEST(FortranFormat, TextFields) {
  Text<80> value("old");
  EXPECT_EQ(read_line("(4x,a5)", "skipfirst text", value), ReadStatus::kOk);
  EXPECT_EQ(value.used(), "first");
  Text<4> label;
  // A field wider than the text gives its last characters: of eight columns the final four are
  // kept.
  EXPECT_EQ(read_line("(a8)", "abcdefgh", label), ReadStatus::kOk);
  EXPECT_EQ(label.str(), "efgh");
  // A alone takes its width from the receiving text, here four columns, so reading stops after
  // "abcd".
  EXPECT_EQ(read_line("(a)", "abcdefgh", label), ReadStatus::kOk);
  EXPECT_EQ(label.str(), "abcd");
  int n = 0;
  // A kind that does not fit is a status here, not a crash as in writing.
  EXPECT_EQ(read_line("(a4)", "abcd", n), ReadStatus::kBad);
}

TEST(FortranFormat, ReadingFollowsTheLinesOfTheFormat) {
  const FortranFormat header = FortranFormat::fixed("(i16,4g16.8/5g16.8)");
  int n = 0;
  double z[5] = {};
  {
    // four values: the empty line after them is read too
    Lines lines = header.write({3, 1.0, 2.0, 3.0, 4.0});
    // A marker behind the written lines: it shows how many lines the read has taken.
    lines.push_back("next");
    TextRecords source(lines);
    ASSERT_EQ(header.read(source, {n, z[0], z[1], z[2], z[3]}), ReadStatus::kOk);
    std::string rest;
    // Had the "/" not taken its empty line, that line would come here instead of the marker.
    source.next(rest);
    EXPECT_EQ(rest, "next");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(z[3], 4.0);
  }
  {
    // Only the first written line is supplied. It serves the integer and four reals, and the fifth
    // real needs the line after the "/".
    TextRecords source({header.write({3, 1.0, 2.0, 3.0, 4.0})[0]});
    EXPECT_EQ(header.read(source, {n, z[0], z[1], z[2], z[3], z[4]}),
              ReadStatus::kEnd);
  }
  {
    TextRecords source({});
    EXPECT_EQ(header.read(source, {n}), ReadStatus::kEnd);
  }
  {
    // a format that would go round without reading anything
    TextRecords source({"a", "b"});
    // The source still has a line when the first pass ends. The answer has to be kBad, not the
    // kEnd that using up the lines would give.
    EXPECT_EQ(FortranFormat::fixed("(2x)").read(source, {n}), ReadStatus::kBad);
  }
}

TEST(FortranFormat, WrittenLinesReadBack) {
  const FortranFormat channels = FortranFormat::fixed("(3(2x,g16.8))");
  // The values cover both forms of G and the exponent without "E": 1e-300 is written as
  // 0.10000000-299.
  const double values[] = {1.0 / 3, -2.5e-7, 6.02214076e23, 0.0, 1e-300, -99.125};
  std::vector<OutItem> out(std::begin(values), std::end(values));
  TextRecords source(channels.write(out));
  double back[6] = {};
  ASSERT_EQ(channels.read(source, {back[0], back[1], back[2], back[3], back[4],
                                   back[5]}),
            ReadStatus::kOk);
  // Eight digits leave an error of at most half a unit in the eighth, which is largest relative to
  // a mantissa near 0.1: 0.5e-8 / 0.1 = 5e-8. For 0.0 the tolerance is zero, so it must return
  // exactly.
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(back[i], values[i], std::fabs(values[i]) * 5e-8) << i;
}

TEST(StreamRecords, LinesOfAStream) {
  std::istringstream in("one\r\n\nlast");
  StreamRecords source(in);
  std::string line;
  EXPECT_EQ(source.next(line), ReadStatus::kOk);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(source.next(line), ReadStatus::kOk);
  EXPECT_EQ(line, "");
  EXPECT_EQ(source.next(line), ReadStatus::kOk);
  // The last line counts although no line feed follows it.
  EXPECT_EQ(line, "last");
  EXPECT_EQ(source.next(line), ReadStatus::kEnd);

  // One line exactly at the limit and one a single character above it; the line feed is not
  // counted.
  std::istringstream huge(std::string(StreamRecords::kMaxLine, 'x') + "\n" +
                          std::string(StreamRecords::kMaxLine + 1, 'x') + "\n");
  StreamRecords long_lines(huge);
  EXPECT_EQ(long_lines.next(line), ReadStatus::kOk);
  EXPECT_EQ(line.size(), size_t(StreamRecords::kMaxLine));
  EXPECT_EQ(long_lines.next(line), ReadStatus::kBad);
}

// The decoding of a real field as it was done before fields were read in
// place: the field copied without its blanks, the number rebuilt as a text
// with its exponent and given to strtod. The reader must give the same
// status and the same bits for every field.
namespace before {

std::string without_blanks(std::string_view field) {
  std::string s;
  for (char c : field)
    if (c != ' ') s += c;
  return s;
}

// The word must be given in lower case, since only s is folded. from may not exceed the length of
// s, or the unsigned difference wraps round.
bool equals_word(const std::string& s, size_t from, const char* word) {
  const size_t n = std::char_traits<char>::length(word);
  if (s.size() - from != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[from + i])) != word[i])
      return false;
  return true;
}

// Leaves value alone when it returns false, so decode_real can go on with the same field. The sign
// of a NaN is dropped, that of an infinity kept.
bool decode_special(const std::string& s, double& value) {
  size_t p = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) negative = s[p++] == '-';
  if (equals_word(s, p, "nan")) {
    value = std::nan("");
  } else if (equals_word(s, p, "inf") || equals_word(s, p, "infinity")) {
    value = negative ? -HUGE_VAL : HUGE_VAL;
  } else {
    return false;
  }
  return true;
}

bool decode_exponent(const std::string& s, size_t p, long& exponent) {
  exponent = 0;
  if (p == s.size()) return true;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[p])));
  // A sign alone also opens an exponent. It is not stepped over here, because the next step has to
  // read it: "-099" gives -99.
  if (c == 'e' || c == 'd') ++p;
  else if (c != '+' && c != '-') return false;
  bool negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
  // A letter or sign with no digit behind it, as in "1.5E", is no number.
  if (p == s.size()) return false;
  for (; p < s.size(); ++p) {
    if (!std::isdigit(static_cast<unsigned char>(s[p]))) return false;
    // Growth stops once the value reaches 100000, so it never passes 999999 and cannot overflow,
    // however many digits follow. The later digits are still checked.
    if (exponent < 100000) exponent = 10 * exponent + (s[p] - '0');
  }
  if (negative) exponent = -exponent;
  return true;
}

bool decode_real(std::string_view field, int d, double& value) {
  const std::string s = without_blanks(field);
  if (s.empty()) {
    value = 0.0;
    return true;
  }
  // Must come before the mantissa, since these words hold no digit and would be refused there. It
  // also lets a written infinity pass, while a number that overflows fails at the end.
  if (decode_special(s, value)) return true;
  size_t p = 0;
  std::string number;
  if (s[p] == '+' || s[p] == '-') number += s[p++];
  bool point = false;
  int digits = 0;
  for (; p < s.size(); ++p) {
    if (std::isdigit(static_cast<unsigned char>(s[p]))) {
      ++digits;
    } else if (s[p] == '.' && !point) {
      point = true;
    } else {
      // A second point stops the loop too; decode_exponent then refuses it, which is how "1..5"
      // fails.
      break;
    }
    number += s[p];
  }
  long exponent = 0;
  if (digits == 0 || !decode_exponent(s, p, exponent)) return false;
  // Implied decimals are moved into the exponent: "150" with d = 2 becomes "150e-2", which is 1.5.
  // The decimal text is thus rounded to a double only once, by strtod.
  if (!point) exponent -= d;
  number += "e" + std::to_string(exponent);
  value = std::strtod(number.c_str(), nullptr);
  // Overflow gives an infinity and is refused; a number too small for a double ends as zero or a
  // tiny value and is accepted.
  return std::isfinite(value);
}

}  // namespace before

// Every form of a number that a field may hold: signs, points, implied
// decimals, the exponent forms (E, D, lower case, a sign alone), blanks
// before, inside and after, and what is not a number.
std::vector<std::string> number_forms() {
  const std::vector<std::string> mantissas = {
      "0", "5", "150", "-7", "+42", "1.5", "-.25", "5.", ".", "1..5", "12345678901234567890",
      "0.000000000000000000012345", "-0.0", "+.5", "3.14159265358979323846", "",
      "1,5", "abc", "-", "+"};
  const std::vector<std::string> exponents = {
      "", "E+09", "e5", "D2", "d-3", "-099", "+3", "E", "e+", "E-0400", "E400",
      "E308", "E-308", "E-330", "x1", "E1.5"};
  std::vector<std::string> forms;
  for (const std::string& m : mantissas)
    for (const std::string& e : exponents) forms.push_back(m + e);
  for (const char* special : {"NaN", "nan", "-nan", "Inf", "+inf", "-Infinity",
                              "INFINITY", "infin", "n a n", "- In f"})
    forms.emplace_back(special);
  // Blanks before, inside and after.
  for (size_t k = 0, n = forms.size(); k < n; ++k) {
    // A copy, not a reference: push_back may move the elements of forms.
    const std::string f = forms[k];
    // Splitting needs two characters; on an empty form substr(1) would throw.
    if (f.size() < 2) continue;
    forms.push_back("  " + f);
    forms.push_back(f + "   ");
    forms.push_back(f.substr(0, 1) + " " + f.substr(1));
    forms.push_back(" " + f.substr(0, f.size() / 2) + "  " + f.substr(f.size() / 2));
  }
  return forms;
}

TEST(FortranFormat, RealFieldsReadAsBefore) {
  for (const char* format : {"(f24.0)", "(f24.2)", "(e24.8)", "(g24.8)",
                             "(f40.15)"}) {
    const FortranFormat f = FortranFormat::fixed(format);
    // atoi stops at the ")", so "(f40.15)" gives 15.
    const int d = std::atoi(std::strchr(format, '.') + 1);
    for (const std::string& form : number_forms()) {
      // Also keeps the unsigned difference in the next line from wrapping round.
      if (form.size() > 24) continue;
      const std::string field = std::string(24 - form.size(), ' ') + form;
      double expected = -1.0, got = -1.0;
      const bool ok = before::decode_real(field, d, expected);
      TextRecords source({field});
      const ReadStatus status = f.read(source, {got});
      ASSERT_EQ(status == ReadStatus::kOk, ok) << format << " '" << field << "'";
      if (ok) {
        // Comparing bytes tells -0.0 from 0.0, which == does not. NaNs may differ in their bits,
        // so any two of them count as equal.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got) == 0 ||
                      (std::isnan(got) && std::isnan(expected)),
                  true)
            << format << " '" << field << "' " << got << " " << expected;
      }
    }
  }
  // A line that ends inside a field: the missing columns count as blanks.
  double v = -1;
  EXPECT_EQ(read_line("(f10.2,f10.2)", "      1.5    25", v), ReadStatus::kOk);
  EXPECT_EQ(v, 1.5);
}

// Where a format refuses them, every form that is not a finite number ends
// the read alike, and a finite number still reads.
TEST(FortranFormat, NonFiniteNumbersRefusedWhereAsked) {
  FortranFormat f = FortranFormat::fixed("(g16.8)");
  f.refuse_non_finite();
  for (const char* line : {"        Infinity", "             inf", "             nan",
                           "       -Infinity", "        1.0E+400", "          1e9999"}) {
    double v = 0;
    TextRecords source({line});
    EXPECT_EQ(f.read(source, {v}), ReadStatus::kNotFinite) << line;
  }
  double v = 0;
  TextRecords source({"      1.0E+300"});
  EXPECT_EQ(f.read(source, {v}), ReadStatus::kOk);
  EXPECT_EQ(v, 1e300);
}

TEST(StreamRecords, ViewsOfTheLines) {
  std::istringstream in("one\r\ntwo");
  StreamRecords source(in);
  std::string_view line;
  EXPECT_EQ(source.next_view(line), ReadStatus::kOk);
  // The view is compared before the next call, which ends its validity.
  EXPECT_EQ(line, "one");
  EXPECT_EQ(source.next_view(line), ReadStatus::kOk);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(source.next_view(line), ReadStatus::kEnd);
}

}  // namespace
}  // namespace orv
