// The shortest readable form of a real number.
//
// The number is first written into 12 columns as the general editing with
// 5 significant digits, scale factor 1 and an exponent of 1 or 2 digits
// would write it; that text is then shortened.
#include "support/text/nice_number.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/crash.h"
#include "support/text/decimal_digits.h"
#include "support/numerics/safe_math.h"

namespace orv {

namespace {

constexpr int kColumns = 12;

// Magnitudes at or beyond 10^(+-8.99), the switch held in single
// precision, get a two-digit exponent.
int exponent_digits(double v) {
  double x = dlg0(std::fabs(v));
  const double sw = double(8.99f);
  return (x <= -sw || x >= sw) ? 2 : 1;
}

std::string right_aligned(const std::string& s, int width) {
  return std::string(width - static_cast<int>(s.size()), ' ') + s;
}

// Fixed form: five significant digits, a "0" before the point below 1;
// right-aligned in 12 - (e + 2) columns, then e + 2 blanks.
std::string fixed_form(double v, const SignificantDigits& sig, int e) {
  std::string s = v < 0 ? "-" : "";
  if (v == 0) {
    s = "0.0000";
  } else if (sig.exp10 < 0) {
    s += "0." + sig.digits;
  } else {
    s += sig.digits.substr(0, sig.exp10 + 1) + "." +
         sig.digits.substr(sig.exp10 + 1);
  }
  return right_aligned(s, kColumns - (e + 2)) + std::string(e + 2, ' ');
}

// Exponent form: sign, d.ddddd, "E", the exponent's sign and e digits.
// An exponent of three digits (beyond 1e+-99) is written as its sign and
// the three digits without the "E", so that it keeps to the 12 columns.
std::string exponent_form(double v, int e) {
  SignificantDigits sig = significant_digits(v, 6);
  int ex = std::abs(sig.exp10);
  std::string exp = std::to_string(ex);
  const bool three = ex >= 100;
  if (!three) exp.insert(0, std::max(0, e - int(exp.size())), '0');
  std::string s = (v < 0 ? "-" : "") + sig.digits.substr(0, 1) + "." +
                  sig.digits.substr(1) + (three ? "" : "E") +
                  (sig.exp10 < 0 ? "-" : "+") + exp;
  return right_aligned(s, kColumns);
}

std::string general_form(double v) {
  int e = exponent_digits(v);
  if (v == 0) return fixed_form(v, {}, e);
  SignificantDigits sig = significant_digits(v, 5);
  if (sig.exp10 >= -1 && sig.exp10 <= 4) return fixed_form(v, sig, e);
  return exponent_form(v, e);
}

// 1-based character access to the working text, blank behind its end.
char at(const std::string& s, int pos) {
  return pos >= 1 && pos <= static_cast<int>(s.size()) ? s[pos - 1] : ' ';
}

void remove(std::string& s, int j1, int j2) {
  if (j2 >= j1) s.erase(j1 - 1, j2 - j1 + 1);
}

// The last significant column before column es: trailing zeros, blanks
// and a point before them are skipped.
int mantissa_end(const std::string& s, int es) {
  int p = es - 1;
  while (at(s, p) == '0' || at(s, p) == ' ') {
    if (--p < 1) absturz1("NiceNum", " Endless loop 60");
  }
  return at(s, p) == '.' ? p - 1 : p;
}

// Closes the exponent, which ends the n written columns, up to the
// mantissa ending at p and shortens it: a zero exponent goes with its "e",
// a "+" goes, and so does the leading zero of an exponent that had a "+".
// Returns the used length.
int shorten_exponent(std::string& s, int n, int p, int es) {
  remove(s, p + 1, es - 1);
  int used = n - (es - 1 - p);
  es = p + 1;
  if (s.substr(es + 1, used - es - 1).find_first_not_of('0') ==
      std::string::npos)
    return es - 1;
  if (at(s, es + 1) == '+') {
    remove(s, es + 1, es + 1);
    --used;
  }
  if (at(s, es + 1) == '0' && used >= es + 2) {
    remove(s, es + 1, es + 1);
    --used;
  }
  return used;
}

// A three-digit exponent stands without its letter: an "E" goes back
// before its sign, so that the short text still reads as a number. Returns
// the new length of the written part.
int exponent_letter_back(std::string& s, int n) {
  const size_t sign = s.find_first_of("E+-", 1);
  if (sign == std::string::npos || static_cast<int>(sign) >= n ||
      s[sign] == 'E')
    return n;
  s.insert(sign, 1, 'E');
  return n + 1;
}

// Shortens the written text s whose part up to column n counts: returns
// the used length; s may keep characters behind it.
int shorten(std::string& s, int n) {
  n = exponent_letter_back(s, n);
  int es = n;
  for (int i = 1; i <= n; ++i) {
    if (s[i - 1] == 'E' || s[i - 1] == 'e') {
      s[i - 1] = 'e';
      es = i;
    }
  }
  int p = mantissa_end(s, es);
  return es == n ? p : shorten_exponent(s, n, p, es);
}

}  // namespace

void nicenum(double v, Txt text, int& used) {
  if (text.len() < 13) absturz1("NiceNum", "String too short");
  std::string s;
  if (std::isnan(v)) {
    s = "NaN";
    used = 3;
  } else if (std::isinf(v)) {
    s = v < 0 ? "-Infinity" : "Infinity";
    used = static_cast<int>(s.size());
  } else {
    s = general_form(v);
    int first = static_cast<int>(s.find_first_not_of(' ')) + 1;
    s.erase(0, first - 1);
    used = shorten(s, 13 - first);
  }
  text.set(s.substr(0, used));
}

std::string nice_text(double v) {
  Text<16> t;
  int used = 0;
  nicenum(v, t, used);
  return t.sub(1, used).str();
}

}  // namespace orv
