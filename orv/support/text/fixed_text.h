// Fixed-length texts: the one text type of orv, and the routines on it.
//
// Every text in orv has a declared length and is filled with blanks behind
// its contents; trailing blanks never count. Positions are 1-based, as in
// the routines' contracts ("one past the declared length" means not found).
//
//   Text<N>  owns N characters, blank at construction.
//   Txt      a writable view of a text: a pointer and a declared length.
//            Routines take a Txt for every text they change, so they adapt
//            to whatever length the caller's text has.
//   CTxt     a read-only view; made from a Txt, a Text<N>, a C string or a
//            std::string (its length is the string's length).
//
//   Text<24> label("fil");          // "fil" and 21 blanks
//   label.sub(1, 2)                 // view of characters 1..2, like label(1:2)
//   label.set("tit");               // assign: cut at 24 or blank-padded
//   label == "tit"                  // blank-padded comparison: true
//   lenu(label)                     // 3, the used length
//
// Texts of different lengths compare as if the shorter were blank-padded.
// Views never own: a view of a Text lives only as long as that Text.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace orv {

class CTxt {
 public:
  CTxt() = default;
  CTxt(const char* p, int len) : p_(p), n_(len > 0 ? len : 0) {}
  CTxt(const char* s) : p_(s), n_(static_cast<int>(std::strlen(s))) {}
  CTxt(std::string_view s) : p_(s.data()), n_(static_cast<int>(s.size())) {}
  CTxt(const std::string& s) : CTxt(std::string_view(s)) {}

  int len() const { return n_; }
  const char* data() const { return p_; }
  char operator()(int pos) const { return p_[pos - 1]; }  // 1-based
  // Characters j1..j2 (clipped to the text); empty when j2 < j1.
  CTxt sub(int j1, int j2) const;
  CTxt from(int j1) const { return sub(j1, n_); }
  std::string_view view() const { return {p_, static_cast<size_t>(n_)}; }
  std::string str() const { return std::string(view()); }  // whole text
  std::string used() const;  // the text up to its used length

 private:
  const char* p_ = "";
  int n_ = 0;
};

// Blank-padded comparison of two texts of any lengths.
bool operator==(CTxt a, CTxt b);

class Txt {
 public:
  Txt(char* p, int len) : p_(p), n_(len > 0 ? len : 0) {}
  Txt(std::string& s) : p_(s.data()), n_(static_cast<int>(s.size())) {}

  int len() const { return n_; }
  char* data() const { return p_; }
  char& operator()(int pos) const { return p_[pos - 1]; }  // 1-based
  Txt sub(int j1, int j2) const;
  Txt from(int j1) const { return sub(j1, n_); }
  operator CTxt() const { return {p_, n_}; }
  // Assignment: src cut at the declared length or padded with blanks.
  // src may overlap this text.
  void set(CTxt src) const;
  void blank() const;
  std::string_view view() const { return {p_, static_cast<size_t>(n_)}; }
  std::string str() const { return CTxt(*this).str(); }
  std::string used() const { return CTxt(*this).used(); }

 private:
  char* p_;
  int n_;
};

template <int N>
class Text {
  static_assert(N > 0);

 public:
  Text() { std::memset(c_, ' ', N); }
  Text(CTxt src) { view().set(src); }
  Text(const char* s) : Text(CTxt(s)) {}
  Text(const std::string& s) : Text(CTxt(s)) {}
  template <int M>
  Text(const Text<M>& other) : Text(CTxt(other)) {}

  static constexpr int size = N;
  int len() const { return N; }
  char* data() { return c_; }
  const char* data() const { return c_; }
  char& operator()(int pos) { return c_[pos - 1]; }
  char operator()(int pos) const { return c_[pos - 1]; }

  Txt view() { return {c_, N}; }
  CTxt view() const { return {c_, N}; }
  operator Txt() { return view(); }
  operator CTxt() const { return view(); }
  Txt sub(int j1, int j2) { return view().sub(j1, j2); }
  CTxt sub(int j1, int j2) const { return view().sub(j1, j2); }
  Txt from(int j1) { return view().from(j1); }
  CTxt from(int j1) const { return view().from(j1); }

  void set(CTxt src) { view().set(src); }
  void blank() { view().blank(); }
  std::string str() const { return view().str(); }
  std::string used() const { return view().used(); }

 private:
  char c_[N];
};

// ---- Measuring and searching ----

// Used length: the position of the last character that is neither a blank
// nor a NUL byte; 0 for a text of only blanks and NULs.
int lenu(CTxt text);
// text(pos .. pos+len(sub)-1) equals sub and lies within text.
bool qsubstreq(CTxt text, int pos, CTxt sub);
// First position of sub in text, len(text)+1 when absent. A text longer
// than 512 characters is a program error.
int jpos1(CTxt text, CTxt sub);

class Err;
// As jpos1, but only occurrences outside brackets count; unbalanced
// brackets set the error text and give len(text)+1.
int jpos1kla(CTxt text, CTxt sub, Err& error);

// ---- Building ----

// Writes sub at pos, moving the rest right (what passes the end is lost).
void insert(Txt text, int pos, CTxt sub);
// text becomes its used part followed directly by add.
void append(Txt text, CTxt add);
// result becomes the parts appended one after another (see append); the
// result may be one of the parts.
void compose2(Txt result, CTxt a, CTxt b);
void compose3(Txt result, CTxt a, CTxt b, CTxt c);
void compose4(Txt result, CTxt a, CTxt b, CTxt c, CTxt d);
void compose5(Txt result, CTxt a, CTxt b, CTxt c, CTxt d, CTxt e);
void compose6(Txt result, CTxt a, CTxt b, CTxt c, CTxt d, CTxt e, CTxt f);
// "0".."9" for a digit, "*" for any other value.
Text<1> ch1(int d);
// Digit value of a one-character text, 2000 + (code - 48) for another
// character, 1000 + length for a text whose length is not 1.
int ichar1(CTxt c);
// Writes sub right-aligned into the field text(pos .. pos+width-1) (cut to
// width when longer) and advances pos by width. A field that does not lie
// within the text is not written.
void encc(Txt text, int& pos, int width, CTxt sub);

// ---- Cutting ----

// head takes the first n characters of text, text keeps the rest, moved to
// the front. n <= 0 blanks head and leaves text.
void statake(int n, Txt text, Txt head);
// head takes what stands before the first sep; text keeps sep at its front.
void takevor(Txt text, Txt head, CTxt sep);
// As takevor, then the separator (its declared length) is removed.
void takevordel(Txt text, Txt head, CTxt sep);
// As takevor / takevordel with the search outside brackets; nothing changes
// when the brackets are unbalanced (the error text tells).
void takevorkla(Txt text, Txt head, CTxt sep, Err& error);
void takevordelkla(Txt text, Txt head, CTxt sep, Err& error);
// Removes characters j1..j2; the rest moves left, the end fills with blanks.
void delvonbis(Txt text, int j1, int j2);
// sub takes text(j1..j2), which is then removed as by delvonbis.
void takevonbis(Txt text, int j1, int j2, Txt sub);
// Removes the leading blanks.
void delleft(Txt text);
// Removes every blank within the used length.
void kontrakt(Txt text);

// ---- Replacing and case ----

// Every occurrence of old (declared length) becomes new_, left to right,
// without overlap; the result is cut at the length of text.
void replacec(Txt text, CTxt old, CTxt new_);
// When text begins with old, that beginning becomes new_.
void replacethisc(Txt text, CTxt old, CTxt new_);
// The used part of old becomes the used part of new_ everywhere; a blank
// new_ deletes every occurrence. A blank old is a program error.
void replacet(Txt text, CTxt old, CTxt new_);
void minuskeln(Txt text);  // A-Z to a-z, nothing else
void majuskeln(Txt text);  // a-z to A-Z, nothing else

}  // namespace orv
