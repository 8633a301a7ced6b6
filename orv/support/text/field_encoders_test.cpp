/*
 * Checks the number encoders by writing into dotted or blank texts and comparing the whole field,
 * blanks included. Two helpers start at column 2 and also confirm that the position advances by
 * the width. The death test runs each failing call in a child process and compares its crash
 * report.
 */
#include "support/text/field_encoders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/crash_capture_test.h"

namespace orv {
namespace {

using testing::Eq;
using testing::ExitedWithCode;

std::string int_field(int w, int value) {
  Text<14> t("..............");
  // From column 2 the widest case, 13 columns, ends exactly in column 14 of the text.
  int pos = 2;
  enci(t, pos, w, value);
  EXPECT_EQ(pos, 2 + w);
  return t.sub(2, 1 + w).str();
}

std::string real_field(int w, int d, double value) {
  Text<26> t("..........................");
  int pos = 2;
  encf(t, pos, w, d, value);
  EXPECT_EQ(pos, 2 + w);
  return t.sub(2, 1 + w).str();
}

TEST(FieldEncoders, Integers) {
  struct Case { int w, value; const char* field; };
  for (Case c : {Case{4, 42, "  42"}, Case{4, -42, " -42"}, Case{4, 0, "   0"},
                 Case{1, 0, "0"}, Case{3, 999, "999"}, Case{3, 1000, "  *"},
                 Case{3, -1000, "  *"}, Case{3, -99, "-99"},
                 Case{3, -999, "***"}, Case{12, -2147483647 - 1, " -2147483648"},
                 Case{13, 5, "            %"}}) {
    EXPECT_EQ(int_field(c.w, c.value), c.field) << c.w << " " << c.value;
  }
}

TEST(FieldEncoders, ShortIntegers) {
  Text<11> t;
  int pos = 1;
  enc2i(t, pos, 5, 32767);
  // The second field begins right behind the first, at pos 6, with no blank between them.
  enc2i(t, pos, 6, -32768);
  EXPECT_EQ(t.str(), "32767-32768");
  pos = 1;
  enc2i(t, pos, 5, -32768);
  EXPECT_EQ(t.sub(1, 5).str(), "*****");
}

TEST(FieldEncoders, FixedPoint) {
  struct Case { int w, d; double value; std::string field; };
  for (Case c : {Case{8, 2, 3.14159, "    3.14"}, Case{8, 2, 0, "    0   "},
                 Case{8, 2, 99999.99, "99999.99"}, Case{8, 2, 1.5e5, "     *  "},
                 Case{8, 2, 99999.996, "********"},
                 Case{8, 2, -9999.99, "-9999.99"}, Case{8, 2, -1.5e4, "     *  "},
                 Case{5, 0, 3.7, "   4."}, Case{3, 2, 0.5, ".50"},
                 Case{4, 2, -0.5, "-.50"}, Case{5, 2, -0.001, "-0.00"},
                 Case{6, 2, 0.125, "  0.13"}, Case{6, 2, -0.125, " -0.13"},
                 Case{5, 1, 2.25, "  2.3"}, Case{3, 2, 1.0, "*  "},
                 Case{5, 1, NAN, "  NaN"}, Case{5, 1, -INFINITY, "   * "},
                 Case{23, 2, 1.0, std::string(20, ' ') + "%  "}}) {
    EXPECT_EQ(real_field(c.w, c.d, c.value), c.field)
        << c.w << "." << c.d << " " << c.value;
  }
}

// The limit 10^(w-d-1) is taken by the power that never fails, which
// stops at e^40 (about 2.35e17).
TEST(FieldEncoders, FixedPointLimitOfWideFields) {
  // With w = 22 and d = 0 the nominal limit would be 10^21; the capped power lies between these
  // two values, so only the second becomes a star.
  EXPECT_EQ(real_field(22, 0, 2e17), "   200000000000000000.");
  EXPECT_EQ(real_field(22, 0, 3e17), "                     *");
}

TEST(FieldEncoders, SinglePrecisionValueIsWrittenAsStored) {
  Text<12> t;
  int pos = 1;
  // The float nearest 0.1 is about 0.10000000149, which the tenth decimal makes visible.
  enc4f(t, pos, 12, 10, 0.1f);
  EXPECT_EQ(t.str(), "0.1000000015");
  pos = 1;
  enc4f(t, pos, 6, 2, 0.0f);
  EXPECT_EQ(t.sub(1, 6).str(), "  0   ");
}

TEST(FieldEncoders, FieldMayEndInTheLastColumn) {
  Text<6> t("......");
  // Columns 3 to 6 are the last four, so pos ends at 7, one past the text.
  int pos = 3;
  enci(t, pos, 4, 7);
  EXPECT_EQ(t.str(), "..   7");
  EXPECT_EQ(pos, 7);
}

TEST(FieldEncodersDeath, FieldPastTheEndOrBadFormat) {
  using Encode = void (*)(Txt, int);
  struct Case { Encode encode; const char* routine, *message; };
  for (Case c : {
           Case{[](Txt t, int p) { enci(t, p, 4, 1); }, "EncI", "string too long"},
           Case{[](Txt t, int p) { enc2i(t, p, 4, 1); }, "Enc2I",
                "string too long"},
           Case{[](Txt t, int p) { encf(t, p, 4, 1, 1.0); }, "EncF",
                "string too long"},
           Case{[](Txt t, int p) { enc4f(t, p, 4, 1, 1.0f); }, "Enc4F",
                "string too long"},
           Case{[](Txt t, int) {
                  // A field at 0 of width 2 would end in column 1, inside the text, so only the
                  // check on the start can stop it.
                  int before_the_start = 0;
                  enci(t, before_the_start, 2, 1);
                },
                "EncI", "string too long"},
           Case{[](Txt t, int p) { encf(t, p, 3, 3, 1.0); }, "EncF", "Bad format"},
           Case{[](Txt t, int p) { enc4f(t, p, 2, 5, 1.0f); }, "Enc4F",
                "Bad format"},
       }) {
    Text<6> t;
    // From position 4 a width of 4 would end in column 7 of 6. The format cases stop earlier,
    // before the room is checked.
    EXPECT_EXIT(capture_crash([&] { c.encode(t, 4); }), ExitedWithCode(1),
                Eq(absturz_report(c.routine, c.message)))
        << c.routine << " " << c.message;
  }
}

}  // namespace
}  // namespace orv
