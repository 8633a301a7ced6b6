// Tokenizer of list texts.
#include "support/text/tokenizer.h"

#include <string>

#include "support/crash.h"

namespace orv {

namespace {

// Before a digit is added, a value above this ends the parse: the largest
// number taken is 1000000009.
constexpr int kLargestBeforeDigit = 100000000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

struct Directives {
  char mode = ' ';           // "n", "i" or "r"; only "n" is built
  bool lower_case = false;   // "m"
  bool drop_blanks = false;  // "_"
  bool p = false, q = false, w = false;
};

bool read_directives(CTxt text, Directives& d, Err& error) {
  for (int i = 1; i <= text.len(); ++i) {
    switch (text(i)) {
      case 'n': case 'i': case 'r': d.mode = text(i); break;
      case 'm': d.lower_case = true; break;
      case '_': d.drop_blanks = true; break;
      case 'p': d.p = true; break;
      case 'q': d.q = true; break;
      case 'w': d.w = true; break;
      case ' ': break;
      default:
        error.set("invalid parser directive : " + text.used());
        return false;
    }
  }
  return true;
}

bool directives_built(const Directives& d, Err& error) {
  if (d.mode != 'n') {
    error.set("Parser option '?' not yet implemented");
  } else if (d.w) {
    error.set("Parser option 'w' not yet implemented");
  } else if (d.p) {
    error.set("Parser option 'p' not yet implemented");
  } else if (d.q) {
    error.set("Parser option 'q' not yet implemented");
  }
  return error.ok();
}

// Advances the read position; true ("end") past the end of the input,
// otherwise c is the character there.
bool qparserget(CTxt input, int& pos, char& c) {
  ++pos;
  if (pos > input.len()) return true;
  c = input(pos);
  return false;
}

// Appends one token character; true ("overflow") when the capacity is
// reached, with the error text set.
bool qparserput(Txt chars, int capacity, int& count, char token, Err& error) {
  if (count >= capacity) {
    error.set("Parser overflow");
    return true;
  }
  chars(++count) = token;
  return false;
}

// Appends a whole token; false when the record is full.
bool add(TokenRecord& t, int capacity, char token, CTxt kind, int value,
         Err& error) {
  if (qparserput(t.chars, capacity, t.count, token, error)) return false;
  t.kinds[t.count - 1].set(kind);
  t.ints[t.count - 1] = value;
  t.reals[t.count - 1] = token == 'n' ? value : 0.0;
  return true;
}

// Reads the digits starting at c; on return c is the character behind
// them (end set when there is none). False when the number is too large.
bool read_number(CTxt input, int& pos, char& c, bool& end, int& value,
                 std::string& digits, Err& error) {
  value = 0;
  while (!end && is_digit(c)) {
    if (value > kLargestBeforeDigit) {
      error.set("Integer value too large");
      return false;
    }
    value = value * 10 + (c - '0');
    digits += c;
    end = qparserget(input, pos, c);
  }
  return true;
}

}  // namespace

void parser(CTxt input, TokenRecord& t, int capacity, CTxt directives,
            Err& error) {
  if (!error.ok()) {
    error.set("error on entry in Parser");
    return;
  }
  if (capacity < 1) absturz("Parser", "M<1");
  if (capacity > t.chars.len()) {
    error.set("Parser/ aus too short");
    return;
  }
  Directives d;
  if (!read_directives(directives, d, error)) return;
  if (!directives_built(d, error)) return;
  t.chars.blank();
  t.count = 0;
  int pos = 0;
  char c = ' ';
  bool end = qparserget(input, pos, c);
  while (!end) {
    if (c == ' ') {
      if (!d.drop_blanks && !add(t, capacity, ' ', " ", 0, error)) return;
      do end = qparserget(input, pos, c);
      while (!end && c == ' ');
    } else if (is_letter(c)) {
      char kind[1] = {d.lower_case ? lower(c) : c};
      if (!add(t, capacity, 'c', CTxt(kind, 1), 1, error)) return;
      end = qparserget(input, pos, c);
    } else if (is_digit(c)) {
      int value = 0;
      std::string digits;
      if (!read_number(input, pos, c, end, value, digits, error)) return;
      if (!add(t, capacity, 'n', digits, value, error)) return;
    } else {
      char kind[1] = {c};
      if (!add(t, capacity, c, CTxt(kind, 1), 0, error)) return;
      end = qparserget(input, pos, c);
    }
  }
}

}  // namespace orv
