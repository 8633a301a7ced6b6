/*
 * Checks the month names, both date layouts and the clock texts against full fixed-length strings,
 * so the padding blanks count as well. The date cases pass their own day, month and year, while
 * the last test depends on the fixed platform clock.
 */
#include "support/text/date_time_text.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(DateTimeText, MonthNames) {
  const char* names[] = {"***", "Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul",
                         "Aug", "Sep", "Okt", "Nov", "Dez", "***"};
  for (int m = 0; m <= 13; ++m) EXPECT_EQ(month(m).str(), names[m]) << m;
  EXPECT_EQ(month(-1).str(), "***");
}

TEST(DateTimeText, ShortAndLongDate) {
  EXPECT_EQ(date_text(7, 5, 3, 1997).str(), " 5Mrz97   ");
  EXPECT_EQ(date_text(9, 5, 3, 1997).str(), " 5.Mrz 97 ");
  EXPECT_EQ(date_text(8, 31, 1, 2009).str(), "31.Jan 09 ");
  // Month 13 turns into stars without spoiling the other columns, and 1900 % 100 = 0 still fills
  // two digits.
  EXPECT_EQ(date_text(0, 1, 13, 1900).str(), " 1***00   ");
}

// The platform clock is fixed: 12 December 2000, 0 h 0 min 12 s.
TEST(DateTimeText, TodayAndNowFromTheFixedClock) {
  EXPECT_EQ(datum(7).str(), "12Dez00   ");
  EXPECT_EQ(datum(9).str(), "12.Dez 00 ");
  EXPECT_EQ(zeit(5).str(), "0 :0    ");
  EXPECT_EQ(zeit(7).str(), "0 :0    ");
  EXPECT_EQ(zeit(8).str(), "0 :0 :12");
}

}  // namespace
}  // namespace orv
