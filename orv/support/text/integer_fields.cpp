// Integers as fixed-width texts.
#include "support/text/integer_fields.h"

#include <cstdlib>
#include <string>

#include "support/crash.h"

namespace orv {

namespace {

// |n| without overflow for the most negative int.
long long magnitude(int n) { return std::llabs(static_cast<long long>(n)); }

// Columns count from 1, as in the rest of this file. Txt is passed by value, yet the writes reach
// the caller's text.
void fill_stars(Txt field) {
  for (int i = 1; i <= field.len(); ++i) field(i) = '*';
}

template <int W>
Text<W> right(int n) {
  Text<W> t;
  convicr(n, t);
  return t;
}

template <int W>
Text<W> left(int n) {
  Text<W> t;
  convicl(n, t);
  return t;
}

template <int W>
Text<W> zeros(int n) {
  Text<W> t;
  convicv(n, t);
  return t;
}

}  // namespace

// The sign of n rides on the count, so -123 gives -3 and callers take std::abs before using it as
// a width. For 0 the loop never runs, which is why convicr and convicl treat zero separately.
int ndigits(int n) {
  int c = 0;
  for (long long m = magnitude(n); m > 0; m /= 10) ++c;
  return n < 0 ? -c : c;
}

int jdigit(int n, int j) {
  if (j < 1 || j > 19) {
    // "j = " takes columns 1 to 4, the right-aligned number 5 to 11, and the rest starts at 12.
    Text<80> message("j = ");
    message.sub(5, 11).set(right<7>(j));
    message.from(12).set("; zulaessig: 1..19");
    absturz1("jdigit", message);
  }
  long long m = magnitude(n);
  for (int k = 1; k < j; ++k) m /= 10;
  return static_cast<int>(m % 10);
}

void convicr(int n, Txt field) {
  int w = field.len();
  field.blank();
  // Zero has no digits by ndigits, so the digit loop would leave the field blank.
  if (n == 0) {
    if (w > 0) field(w) = '0';
    return;
  }
  int c = std::abs(ndigits(n));
  // The sign needs a column of its own: -123 has c = 3 and overflows a width of 3, while 123 fits.
  if (c > w || (n < 0 && c + 1 > w)) return fill_stars(field);
  for (int j = 1; j <= c; ++j) field(w - j + 1) = ch1(jdigit(n, j))(1);
  if (n < 0) field(w - c) = '-';
}

void convicl(int n, Txt field) {
  field.blank();
  int c = std::abs(ndigits(n));
  int sign = n < 0 ? 1 : 0;
  if (n == 0) c = 1;
  if (c + sign > field.len()) return fill_stars(field);
  if (sign) field(1) = '-';
  // Digits go in from the units leftwards. For -12, sign = 1 and c = 2 put "2" in column 3 and "1"
  // in column 2.
  for (int j = 1; j <= c; ++j) field(sign + c - j + 1) = ch1(jdigit(n, j))(1);
}

// Written as by the integer format of the field's width, whose width is a
// single digit; then the blanks before the number become zeros and a sign
// moves to column 1.
void convicv(int n, Txt field) {
  int w = field.len();
  std::string digits = std::to_string(n);
  // The "-" is part of digits, so its size already covers the sign.
  if (w < 1 || w > 9 || static_cast<int>(digits.size()) > w)
    return fill_stars(field);
  field.blank();
  field.from(w - static_cast<int>(digits.size()) + 1).set(digits);
  // For -5 in width 4 the field is "  -5": columns 1 to 3 become "0", the "-" found in column 3 is
  // rewritten in column 1, and the "5" ends the loop with "-005".
  for (int i = 1; i <= w; ++i) {
    char c = field(i);
    if (c >= '0' && c <= '9') return;
    field(i) = '0';
    if (c == '-') field(1) = '-';
  }
  absturz1("convICv", "unexpected exit from DO loop");
}

Text<2> cr2(int n) { return right<2>(n); }
Text<3> cr3(int n) { return right<3>(n); }
Text<4> cr4(int n) { return right<4>(n); }
Text<5> cr5(int n) { return right<5>(n); }
Text<6> cr6(int n) { return right<6>(n); }
Text<7> cr7(int n) { return right<7>(n); }
Text<8> cr8(int n) { return right<8>(n); }

Text<2> cl2(int n) { return left<2>(n); }
Text<3> cl3(int n) { return left<3>(n); }
Text<4> cl4(int n) { return left<4>(n); }
Text<5> cl5(int n) { return left<5>(n); }
Text<6> cl6(int n) { return left<6>(n); }
Text<7> cl7(int n) { return left<7>(n); }
Text<8> cl8(int n) { return left<8>(n); }

Text<2> cv2(int n) { return zeros<2>(n); }
Text<3> cv3(int n) { return zeros<3>(n); }
Text<4> cv4(int n) { return zeros<4>(n); }
Text<5> cv5(int n) { return zeros<5>(n); }
Text<6> cv6(int n) { return zeros<6>(n); }
Text<7> cv7(int n) { return zeros<7>(n); }
Text<8> cv8(int n) { return zeros<8>(n); }

}  // namespace orv
