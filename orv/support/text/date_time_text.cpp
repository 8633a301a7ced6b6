// The date and the time of day as short texts.
#include "support/text/date_time_text.h"

#include "support/text/integer_fields.h"
#include "support/platform.h"

namespace orv {

Text<3> month(int m) {
  static const char* const names[12] = {"Jan", "Feb", "Mrz", "Apr",
                                        "Mai", "Jun", "Jul", "Aug",
                                        "Sep", "Okt", "Nov", "Dez"};
  // The check must stand before the lookup, since names[m - 1] would read outside the table for m
  // = 0 or 13.
  if (m < 1 || m > 12) return Text<3>("***");
  return Text<3>(names[m - 1]);
}

Text<10> date_text(int form, int day, int mon, int year) {
  Text<10> t;
  t.sub(1, 2).set(cr2(day));
  if (form > 7) {
    t(3) = '.';
    t.sub(4, 6).set(month(mon));
    // Column 7 stays blank from the construction of t, so the year stands in 8 and 9: 5, 3, 1997
    // gives " 5.Mrz 97 ".
    t.sub(8, 9).set(cv2(year % 100));
  } else {
    t.sub(3, 5).set(month(mon));
    t.sub(6, 7).set(cv2(year % 100));
  }
  return t;
}

Text<10> datum(int form) {
  int day = 0, mon = 0, year = 0;
  sysdat(day, mon, year);
  return date_text(form, day, mon, year);
}

Text<8> zeit(int form) {
  Text<2> hour, minute, second;
  systim(hour, minute, second);
  Text<8> t;
  // The two characters are copied as the clock gives them, with no zero filled in: "0 " and "0 "
  // become "0 :0 ". The short form leaves columns 6 to 8 blank.
  t.sub(1, 2).set(hour);
  t(3) = ':';
  t.sub(4, 5).set(minute);
  if (form > 7) {
    t(6) = ':';
    t.sub(7, 8).set(second);
  }
  return t;
}

}  // namespace orv
