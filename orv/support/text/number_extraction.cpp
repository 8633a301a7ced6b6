// Number extraction: integers and reals taken out of answer texts.
#include "support/text/number_extraction.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/crash.h"

namespace orv {

namespace {

// Before a digit is added, a value above this ends the number: the
// largest value taken is 2000000009, well inside a 32-bit integer.
constexpr int kLongestValue = 200000000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool holds_marker(CTxt text) {
  return text.view().find('#') != std::string_view::npos;
}

// A text that holds "#" already went through an extractor, or a user
// typed the marker: either way its shape would lie, so it is refused.
void refuse_marked(Txt text, bool show_text) {
  gong(7);
  if (show_text) std::cout << "FindN/ stri = " << text.used() << "\n";
  std::cout << "FORBIDDEN INPUT/ \"#\" where numbers expected\n";
  text.blank();
}

}  // namespace

void findn(Txt text, int capacity, int& count, int values[]) {
  if (capacity < 1) absturz1("FindN", "Mi<1");
  count = 0;
  if (holds_marker(text)) {
    refuse_marked(text, true);
    return;
  }
  int marker = 0;  // position of the "#" of the number being read, or 0
  for (int p = 1; p <= text.len();) {
    if (!is_digit(text(p))) {
      if (marker > 0 && count == capacity) return;
      marker = 0;
      ++p;
      continue;
    }
    int digit = text(p) - '0';
    if (marker == 0) {
      values[count++] = digit;
      text(p) = '#';
      marker = p++;
      continue;
    }
    int& value = values[count - 1];
    if (value > kLongestValue) {
      std::cout << "FORBIDDEN INPUT/ Number too long\n";
      text.from(p).blank();
      // The dropped number must not leave a "#" that has no value.
      text(marker) = '*';
      --count;
      return;
    }
    value = value * 10 + digit;
    delvonbis(text, p, p);
  }
}

void findi(Txt text, int capacity, int& count, int values[]) {
  findn(text, capacity, count, values);
  int search = 1;
  for (int i = 0; i < count; ++i) {
    size_t offset = text.from(search).view().find('#');
    if (offset == std::string_view::npos) {
      std::cout << " stri = \"" << text.used() << "\"\n";
      std::cout << " ii ni is lS " << i + 1 << " " << count << " " << search
                << " " << text.len() << "\n";
      absturz1("FindI", "Nonsense result from FindN");
    }
    int at = search + static_cast<int>(offset);
    if (at > 1 && (text(at - 1) == '-' || text(at - 1) == '+')) {
      if (text(at - 1) == '-') values[i] = -values[i];
      delvonbis(text, at - 1, at - 1);
      --at;
    }
    search = at + 1;
  }
}

namespace {

// One attempt of findr at a start position, made on a copy of the text so
// that a number beyond the capacity can stay in the text as typed.
struct RealAttempt {
  std::string work;   // the text with integer part and exponent as "#"
  int end = 0;        // first position of work behind the number
  bool found = false;
  bool bad = false;   // an integer part or exponent that fi1n/fi1i refused
  double value = 0.0;
};

bool is_sign(char c) { return c == '+' || c == '-'; }

// A signed integer starts at p: digits, or a sign directly before digits.
bool signed_integer_at(CTxt text, int p) {
  if (p > text.len()) return false;
  if (is_digit(text(p))) return true;
  return is_sign(text(p)) && p < text.len() && is_digit(text(p + 1));
}

// Reads the integer at p with fi1n or fi1i; false when it was not replaced
// by its "#" (a number too long).
bool take_integer(Txt work, int p, bool signed_, int& value) {
  if (signed_) {
    fi1i(work.from(p), value);
  } else {
    fi1n(work.from(p), value);
  }
  return work(p) == '#';
}

RealAttempt attempt_real(CTxt text, int start, int comma) {
  RealAttempt a;
  a.work = text.str();
  Txt w(a.work);
  int p = start;
  bool negative = false;
  if (is_sign(w(p)) && p < w.len()) negative = w(p++) == '-';
  std::string integer = "0", fraction, exponent = "0";
  if (p <= w.len() && is_digit(w(p))) {
    int v = 0;
    if (!take_integer(w, p, false, v)) {
      a.bad = true;
      return a;
    }
    integer = std::to_string(v);
    a.found = true;
    ++p;
  }
  if (p <= w.len() && (w(p) == '.' || (comma != 0 && w(p) == ','))) {
    for (++p; p <= w.len() && is_digit(w(p)); ++p) {
      if (w(p) > '0') a.found = true;
      fraction += w(p);
    }
  }
  char letter = p <= w.len() ? w(p) : ' ';
  bool has_exponent = letter == 'e' || letter == 'E' || letter == 'm';
  if (a.found && has_exponent && signed_integer_at(w, p + 1)) {
    int e = 0;
    if (!take_integer(w, p + 1, true, e)) {
      a.bad = true;
      return a;
    }
    exponent = std::to_string(letter == 'm' ? -static_cast<long long>(e) : e);
    p += 2;
  }
  a.end = p;
  // The decimal text is converted in one step, so the value is the double
  // nearest to what was typed.
  std::string decimal = integer + "." + fraction + "e" + exponent;
  a.value = std::strtod(decimal.c_str(), nullptr);
  if (negative) a.value = -a.value;
  return a;
}

}  // namespace

void findr(Txt text, int capacity, int& count, double values[], int comma) {
  count = 0;
  if (holds_marker(text)) {
    refuse_marked(text, false);
    return;
  }
  for (int p = 1; p <= text.len(); ++p) {
    RealAttempt a = attempt_real(text, p, comma);
    if (a.bad) {
      std::cout << "FindR/ bad integer from Fi1N\n";
      text.blank();
      count = 0;
      return;
    }
    if (!a.found) {
      p = a.end;  // the scan goes on behind what the attempt looked at
      continue;
    }
    // A number beyond the range of a double (1e400) stands as typed, and
    // the scan ends there: its shape then matches no answer, as "inf" or
    // "nan" does not, and no infinite value reaches a caller.
    if (!std::isfinite(a.value)) return;
    if (++count > capacity) return;
    values[count - 1] = a.value;
    std::string rest = "#" + Txt(a.work).from(a.end).str();
    text.from(p).set(rest);
    ++p;  // the character behind the "#" separates; it starts no number
  }
}

void fi1n(Txt text, int& value) {
  int count = 0, v[1];
  findn(text, 1, count, v);
  if (count >= 1) value = v[0];
}

void fi1i(Txt text, int& value) {
  int count = 0, v[1];
  findi(text, 1, count, v);
  if (count >= 1) value = v[0];
}

void fi1r(Txt text, double& value) {
  int count = 0;
  double v[1];
  findr(text, 1, count, v, 0);
  if (count >= 1) value = v[0];
}

}  // namespace orv
