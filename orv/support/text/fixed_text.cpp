// Fixed-length texts: views, assignment and the text routines.
#include "support/text/fixed_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

#include "support/crash.h"
#include "support/text/error_text.h"

namespace orv {

namespace {

// Working buffer of the joining and replacing routines: results longer
// than this are cut.
constexpr int kBuffer = 2048;

// The three kinds count alike, so the depth search takes "(a]" as balanced.
bool is_open_bracket(char c) { return c == '(' || c == '[' || c == '{'; }
bool is_close_bracket(char c) { return c == ')' || c == ']' || c == '}'; }

}  // namespace

// Both ends are clipped before the pointer moves: in a text of 5, sub(0, 3) gives 1..3 and sub(4,
// 9) gives 4..5. A start behind the end gives an empty view, which callers use for an empty rest.
CTxt CTxt::sub(int j1, int j2) const {
  j1 = std::max(j1, 1);
  j2 = std::min(j2, n_);
  if (j2 < j1) return {p_, 0};
  return {p_ + j1 - 1, j2 - j1 + 1};
}

std::string CTxt::used() const { return str().substr(0, lenu(*this)); }

namespace {

// The n characters at p are all blanks; whole 8-byte words first.
bool all_blank(const char* p, int n) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    // The copy lets p have any alignment; byte order does not matter because all eight bytes must
    // be equal.
    std::memcpy(&word, p, 8);
    if (word != kBlanks) return false;
  }
  for (; n > 0; ++p, --n)
    if (*p != ' ') return false;
  return true;
}

}  // namespace

bool operator==(CTxt a, CTxt b) {
  // After the swap a is the longer text, so only its tail needs the blank check. A NUL in that
  // tail counts as a difference here, unlike in lenu.
  if (a.len() < b.len()) std::swap(a, b);
  if (std::memcmp(a.data(), b.data(), b.len()) != 0) return false;
  return all_blank(a.data() + b.len(), a.len() - b.len());
}

Txt Txt::sub(int j1, int j2) const {
  j1 = std::max(j1, 1);
  j2 = std::min(j2, n_);
  if (j2 < j1) return {p_, 0};
  return {p_ + j1 - 1, j2 - j1 + 1};
}

void Txt::set(CTxt src) const {
  int n = std::min(src.len(), n_);
  // memmove allows src to overlap this text. The padding comes after the move, so it cannot
  // overwrite characters still to be read.
  std::memmove(p_, src.data(), n);
  std::memset(p_ + n, ' ', n_ - n);
}

void Txt::blank() const { std::memset(p_, ' ', n_); }

// ---- Measuring and searching ----

int lenu(CTxt text) {
  const char* p = text.data();
  int n = text.len();
  // Whole 8-byte words first: a byte is a blank (0x20) or a NUL exactly
  // when no bit but 0x20 is set in it.
  constexpr std::uint64_t kNotBlank = 0xdfdfdfdfdfdfdfdfULL;
  // Whole words are taken off the end until one holds a real character; the byte loop then has at
  // most seven bytes to drop.
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p + n - 8, 8);
    if ((word & kNotBlank) != 0) break;
    n -= 8;
  }
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  return n;
}

bool qsubstreq(CTxt text, int pos, CTxt sub) {
  // An empty sub matches at every position from 1 to len + 1.
  if (pos < 1 || pos - 1 + sub.len() > text.len()) return false;
  return std::memcmp(text.data() + pos - 1, sub.data(), sub.len()) == 0;
}

int jpos1(CTxt text, CTxt sub) {
  if (text.len() > 512) {
    std::cout << " ls = " << text.len() << "\n";
    std::cout << " stri(1..320) = \"" << text.sub(1, 320).view() << "\"."
              << std::endl;
    absturz1("jPos1", "stri>512 z.Z. ungewollt");
  }
  // When sub is longer than the text the loop does not run, and the result is len + 1 as for an
  // absent sub.
  for (int p = 1; p + sub.len() - 1 <= text.len(); ++p)
    if (qsubstreq(text, p, sub)) return p;
  return text.len() + 1;
}

int jpos1kla(CTxt text, CTxt sub, Err& error) {
  int depth = 0;
  // In "(a,b),c" the comma at 3 has depth 1 and is passed over, so the one at 6 is found. Brackets
  // are tested before sub, so a sub that begins with a bracket is never found. The first match
  // returns at once, leaving brackets behind it unchecked.
  for (int p = 1; p <= text.len() - sub.len() + 1; ++p) {
    char c = text(p);
    if (is_open_bracket(c)) {
      ++depth;
    } else if (is_close_bracket(c)) {
      if (depth == 0) {
        error.set("3311 too many \")\"");
        return text.len() + 1;
      }
      --depth;
    } else if (depth == 0 && qsubstreq(text, p, sub)) {
      return p;
    }
  }
  if (depth > 0) error.set("3312 \")\" expected");
  return text.len() + 1;
}

// ---- Building ----

void insert(Txt text, int pos, CTxt sub) {
  if (sub.len() == 0 || pos > text.len() || pos < 1) return;
  // The tail is copied first because the write runs over it: "XY" at 3 in "abcd  " gives "abXYcd".
  std::string rest = text.from(pos).str();
  text.from(pos).set(sub.str() + rest);
}

void append(Txt text, CTxt add) {
  // The join is built apart from text, so add may be a view into it. Trailing blanks of text are
  // dropped, while leading blanks of add stay.
  std::string buf = text.sub(1, lenu(text)).str() + add.str();
  if (static_cast<int>(buf.size()) > kBuffer) buf.resize(kBuffer);
  text.set(buf);
}

namespace {

// Joins parts as repeated append does: result becomes the first part, then
// each further part is appended. The parts are copied first, so that the
// result may be one of them.
void compose(Txt result, std::initializer_list<CTxt> parts) {
  std::vector<std::string> copies;
  for (CTxt part : parts) copies.push_back(part.str());
  result.set(copies.front());
  // Blanks at the end of a part vanish when the next one is appended: "a " and "b" give "ab", but
  // "a" and " b" give "a b".
  for (size_t i = 1; i < copies.size(); ++i) append(result, copies[i]);
}

}  // namespace

void compose2(Txt r, CTxt a, CTxt b) { compose(r, {a, b}); }
void compose3(Txt r, CTxt a, CTxt b, CTxt c) { compose(r, {a, b, c}); }
void compose4(Txt r, CTxt a, CTxt b, CTxt c, CTxt d) {
  compose(r, {a, b, c, d});
}
void compose5(Txt r, CTxt a, CTxt b, CTxt c, CTxt d, CTxt e) {
  compose(r, {a, b, c, d, e});
}
void compose6(Txt r, CTxt a, CTxt b, CTxt c, CTxt d, CTxt e, CTxt f) {
  compose(r, {a, b, c, d, e, f});
}

Text<1> ch1(int d) {
  Text<1> t;
  t(1) = (d >= 0 && d <= 9) ? static_cast<char>('0' + d) : '*';
  return t;
}

int ichar1(CTxt c) {
  if (c.len() != 1) return 1000 + c.len();
  // Without the cast, codes above 127 would turn negative where char is signed. "A" gives 2017 and
  // a blank 1984.
  int code = static_cast<unsigned char>(c(1));
  if (code >= '0' && code <= '9') return code - '0';
  return 2000 + (code - 48);
}

// A field that does not lie wholly within the text is not written (a
// fixed-length text is never written past its ends); the position still
// advances, so that the fields behind it keep their columns.
void encc(Txt text, int& pos, int width, CTxt sub) {
  if (pos >= 1 && pos + width - 1 <= text.len()) {
    Txt field = text.sub(pos, pos + width - 1);
    if (sub.len() >= width) {
      field.set(sub.sub(1, width));
    } else {
      // With width 5 and a sub of 3 characters, sub fills columns 3 to 5 of the field; the columns
      // before it keep what the text held.
      field.from(width - sub.len() + 1).set(sub);
    }
  }
  pos += width;
}

// ---- Cutting ----

void statake(int n, Txt text, Txt head) {
  if (n <= 0) {
    head.blank();
    return;
  }
  // Both pieces are copied before either view is written. "ab,cd" with n = 2 gives head "ab" and
  // text ",cd". With n at or above the length, text becomes blank; what does not fit into head is
  // lost.
  std::string taken = text.sub(1, n).str();
  std::string rest = n >= text.len() ? std::string() : text.from(n + 1).str();
  head.set(taken);
  text.set(rest);
}

void takevor(Txt text, Txt head, CTxt sep) {
  // An absent sep is reported at len + 1, so the whole text goes to head and text becomes blank. A
  // sep at the front gives n = 0: head is blank and text unchanged.
  statake(jpos1(text, sep) - 1, text, head);
}

namespace {

// Removes the first len(sep) characters from the front of text.
void drop_front(Txt text, int n) {
  std::string rest = n >= text.len() ? std::string() : text.from(n + 1).str();
  text.set(rest);
}

}  // namespace

void takevordel(Txt text, Txt head, CTxt sep) {
  takevor(text, head, sep);
  // sep now stands at the front; if it was absent, text is already blank and this changes nothing.
  drop_front(text, sep.len());
}

void takevorkla(Txt text, Txt head, CTxt sep, Err& error) {
  // The search writes error only on failure, so error must be "&ff" on entry; an older error left
  // in it would also prevent the cut.
  int n = jpos1kla(text, sep, error) - 1;
  if (error.ok()) statake(n, text, head);
}

void takevordelkla(Txt text, Txt head, CTxt sep, Err& error) {
  int n = jpos1kla(text, sep, error) - 1;
  if (!error.ok()) return;
  statake(n, text, head);
  drop_front(text, sep.len());
}

void delvonbis(Txt text, int j1, int j2) {
  if (j2 < j1) absturz1("DelVonBis", "j1>j2");
  if (j2 > text.len()) absturz1("DelVonBis", "j2>l");
  if (j1 < 1) j1 = 1;
  // "abcdef" without 2..3 becomes "adef" and two blanks. When j2 is the last column, rest is empty
  // and the tail is blanked.
  std::string rest = text.from(j2 + 1).str();
  text.from(j1).set(rest);
}

void takevonbis(Txt text, int j1, int j2, Txt sub) {
  if (j2 < j1) absturz1("TakeVonBis", "j1>j2");
  if (j2 > text.len()) absturz1("TakeVonBis", "j2>l");
  if (sub.len() < j2 - j1 + 1) absturz1("TakeVonBis", "substri zu kurz");
  // sub must be filled before the removal moves other characters into these columns.
  sub.set(text.sub(j1, j2));
  delvonbis(text, j1, j2);
}

void delleft(Txt text) {
  int n = text.len();
  int first = 1;
  while (first <= n && text(first) == ' ') ++first;
  // A text that is all blank or has no leading blank needs no move.
  if (first > n || first == 1) return;
  std::string rest = text.from(first).str();
  text.set(rest);
}

void kontrakt(Txt text) {
  int used = lenu(text);
  int p = 1;
  while (p <= used) {
    if (text(p) == ' ') {
      // The rest slides onto p, so p stays to test the new character there; used shrinks instead,
      // which ends the loop. "a  b" becomes "a b", then "ab".
      std::memmove(text.data() + p - 1, text.data() + p, used - p);
      text(used) = ' ';
      --used;
    } else {
      ++p;
    }
  }
}

// ---- Replacing and case ----

void replacec(Txt text, CTxt old, CTxt new_) {
  std::string buf;
  int n = text.len();
  int r = 1;
  if (old.len() > 0) {
    // The scan reads the unchanged text and writes to buf, so replaced parts are not searched
    // again: "a" to "ab" turns "aa" into "abab".
    while (r + old.len() - 1 <= n &&
           static_cast<int>(buf.size()) < kBuffer) {
      if (qsubstreq(text, r, old)) {
        buf += new_.view();
        r += old.len();
      } else {
        buf += text(r);
        ++r;
      }
    }
  }
  // Copies the tail too short to hold old, or the whole text when old is empty.
  if (r <= n) buf += text.from(r).view();
  if (static_cast<int>(buf.size()) > kBuffer) buf.resize(kBuffer);
  text.set(buf);
}

void replacethisc(Txt text, CTxt old, CTxt new_) {
  if (!qsubstreq(text, 1, old)) return;
  // An empty old matches at position 1, so new_ is then put before the whole text.
  std::string buf = new_.str() + text.from(old.len() + 1).str();
  text.set(buf);
}

void replacet(Txt text, CTxt old, CTxt new_) {
  int lold = lenu(old);
  if (lold == 0) absturz1("ReplaceT", "Empty string cannot be replaced");
  CTxt used_old = old.sub(1, lold);
  int lnew = lenu(new_);
  if (lnew > 0) {
    replacec(text, used_old, new_.sub(1, lnew));
    return;
  }
  // After a removal p stays, as the following characters have moved onto it. An occurrence that
  // forms further left is not found: "aabb" without "ab" leaves "ab". The loop ends because
  // used_old ends in a non-blank, so the blanks filled in at the end cannot match.
  for (int p = 1; p <= text.len() - lold + 1;) {
    if (qsubstreq(text, p, used_old)) {
      delvonbis(text, p, p + lold - 1);
    } else {
      ++p;
    }
  }
}

// Comparing with the letter ranges directly keeps the result independent of the locale.
void minuskeln(Txt text) {
  for (int i = 1; i <= text.len(); ++i)
    if (text(i) >= 'A' && text(i) <= 'Z') text(i) = text(i) - 'A' + 'a';
}

void majuskeln(Txt text) {
  for (int i = 1; i <= text.len(); ++i)
    if (text(i) >= 'a' && text(i) <= 'z') text(i) = text(i) - 'a' + 'A';
}

}  // namespace orv
