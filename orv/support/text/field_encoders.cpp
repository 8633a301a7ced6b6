// Numbers written into fields at a running position.
//
// Each value is formatted into a blank scratch field of w columns, as the
// integer or fixed-point format of that width would write it (all "*"
// when the number does not fit), and the scratch field is then copied into
// the target.
#include "support/text/field_encoders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/crash.h"
#include "support/text/decimal_digits.h"
#include "support/platform.h"

namespace orv {

namespace {

constexpr int kIntScratch = 12;
constexpr int kRealScratch = 22;

// Right-aligned in w columns, or w "*" when longer.
std::string formatted(const std::string& s, int w) {
  int n = static_cast<int>(s.size());
  if (n > w) return std::string(w, '*');
  return std::string(w - n, ' ') + s;
}

long long power_of_ten(int n) {
  long long p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// A field holding one character in column col, blank elsewhere.
std::string marked(int w, int col, char c) {
  std::string f(std::max(w, 0), ' ');
  if (col >= 1 && col <= w) f[col - 1] = c;
  return f;
}

// The field must end within the text (and start within it).
void check_room(CTxt text, int pos, int w, const char* routine) {
  if (pos < 1 || pos + w - 1 > text.len()) absturz(routine, "string too long");
}

void put(Txt text, int& pos, const std::string& field) {
  int w = static_cast<int>(field.size());
  text.sub(pos, pos + w - 1).set(field);
  pos += w;
}

// The field of an integer: w (at most the 12 columns of the scratch field)
// columns.
std::string integer_field(int w, long long value) {
  if (w < 1) return "";
  if (w > kIntScratch) return marked(w, w, '%');
  if (value == 0) return marked(w, w, '0');
  if ((value >= 0 ? value : -value) >= power_of_ten(w)) return marked(w, w, '*');
  return formatted(std::to_string(value), w);
}

void encode_integer(Txt text, int& pos, int w, long long value,
                    const char* routine) {
  std::string field = integer_field(w, value);
  check_room(text, pos, w, routine);
  put(text, pos, field);
}

// The fixed-point format F w.d: the point always written, the "0" before
// it only when the field has room for it, NaN as "NaN".
std::string fixed_point(double value, int w, int d) {
  if (std::isnan(value)) return formatted("NaN", w);
  std::string s = fixed_digits(value, d);
  if (d == 0) s += ".";
  if (value < 0) s = "-" + s;
  if (static_cast<int>(s.size()) == w + 1) {
    size_t zero = s.find("0.");
    if (zero == (value < 0 ? 1u : 0u)) s.erase(zero, 1);
  }
  return formatted(s, w);
}

// The field of a real number, d < w: w (at most the 22 columns of the
// scratch field) columns.
std::string real_field(int w, int d, double value) {
  int units = w - d - 1;
  if (w > kRealScratch || d < 0) return marked(w, w - d, '%');
  if (value == 0) return marked(w, units, '0');
  if (value >= dpow0(10.0, units) || value <= -dpow0(10.0, units - 1))
    return marked(w, w - d, '*');
  return fixed_point(value, w, d);
}

void encode_real(Txt text, int& pos, int w, int d, double value,
                 const char* routine) {
  if (d >= w) absturz(routine, "Bad format");
  std::string field = real_field(w, d, value);
  check_room(text, pos, w, routine);
  put(text, pos, field);
}

}  // namespace

void enci(Txt text, int& pos, int w, int value) {
  encode_integer(text, pos, w, value, "EncI");
}

void enc2i(Txt text, int& pos, int w, std::int16_t value) {
  encode_integer(text, pos, w, value, "Enc2I");
}

void encf(Txt text, int& pos, int w, int d, double value) {
  encode_real(text, pos, w, d, value, "EncF");
}

void enc4f(Txt text, int& pos, int w, int d, float value) {
  encode_real(text, pos, w, d, value, "Enc4F");
}

}  // namespace orv
