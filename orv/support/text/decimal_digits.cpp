// Decimal digits of a double, ties away from zero.
//
// The C library prints the exact binary value to any number of digits but
// rounds ties to even; so the digits are taken with 40 places to spare and
// rounded here. Forty spare places are enough: a double that is not itself
// a tie differs from one within its 17 significant digits.
#include "support/text/decimal_digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orv {

namespace {

constexpr int kSpare = 40;

std::string printed(const char* format, int precision, double a) {
  int n = std::snprintf(nullptr, 0, format, precision, a);
  std::vector<char> buf(n + 1);
  std::snprintf(buf.data(), buf.size(), format, precision, a);
  return std::string(buf.data(), n);
}

// Keeps the first `keep` digits of a digit string, rounding up when the
// first dropped digit is 5 or more. Returns true when the carry ran out of
// the front ("99" became "100").
bool round_digits(std::string& s, int keep) {
  bool up = keep < static_cast<int>(s.size()) && s[keep] >= '5';
  s.resize(keep);
  for (int i = keep - 1; up && i >= 0; --i) {
    if (s[i] == '9') {
      s[i] = '0';
    } else {
      ++s[i];
      up = false;
    }
  }
  if (up) s.insert(s.begin(), '1');
  return up;
}

}  // namespace

SignificantDigits significant_digits(double a, int n) {
  std::string e = printed("%.*e", n + kSpare, std::fabs(a));
  size_t mark = e.find('e');
  SignificantDigits r;
  r.exp10 = std::atoi(e.c_str() + mark + 1);
  r.digits = e.substr(0, 1) + e.substr(2, mark - 2);
  if (round_digits(r.digits, n)) {
    r.digits.pop_back();
    ++r.exp10;
  }
  return r;
}

std::string fixed_digits(double v, int d) {
  std::string s = printed("%.*f", d + kSpare, std::fabs(v));
  int point = static_cast<int>(s.find('.'));
  s.erase(point, 1);
  if (round_digits(s, point + d)) ++point;
  if (d > 0) s.insert(point, ".");
  return s;
}

}  // namespace orv
