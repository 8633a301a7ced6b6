// Record formats: the parser of format texts, the interpreter that walks a
// format over a list of items, and the field editing on output and input.
#include "support/text/fortran_format.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "support/crash.h"
#include "support/interrupt.h"
#include "support/text/decimal_digits.h"

namespace orv {

struct FortranFormat::Node {
  enum Kind { kI, kF, kE, kG, kA, kX, kSlash, kGroup };
  Kind kind = kI;
  int repeat = 1;             // a group or a data descriptor
  int w = 0;                  // width, the count of X; A: 0 is the text length
  int d = 0;                  // decimals or significant digits
  std::vector<Node> members;  // of a group
};

using Node = FortranFormat::Node;

FortranFormat::FortranFormat() = default;
FortranFormat::~FortranFormat() = default;
FortranFormat::FortranFormat(const FortranFormat&) = default;
FortranFormat& FortranFormat::operator=(const FortranFormat&) = default;

// ---- Lines ----

ReadStatus StreamRecords::next_view(std::string_view& line) {
  interruption_point();  // Ctrl-C stops a long read between two lines
  line = {};
  in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const std::streamsize n = in_.gcount();
  if (in_.bad()) return ReadStatus::kBad;
  if (in_.fail()) return n == 0 && in_.eof() ? ReadStatus::kEnd
                                             : ReadStatus::kBad;
  size_t length = static_cast<size_t>(in_.eof() ? n : n - 1);
  if (length > 0 && buffer_[length - 1] == '\r') --length;
  line = std::string_view(buffer_.data(), length);
  return ReadStatus::kOk;
}

ReadStatus StreamRecords::next(std::string& line) {
  std::string_view view;
  const ReadStatus status = next_view(view);
  line.assign(view);
  return status;
}

ReadStatus TextRecords::next(std::string& line) {
  if (next_ >= lines_.size()) return ReadStatus::kEnd;
  line = lines_[next_++];
  return ReadStatus::kOk;
}

// ---- Parsing ----

namespace {

constexpr int kMaxNumberDigits = 5;

class Parser {
 public:
  explicit Parser(std::string_view text) {
    for (char c : text)
      if (c != ' ') s_ += static_cast<char>(std::tolower(c));
  }

  bool parse(std::vector<Node>& top) {
    if (!take('(')) return fail("a format begins with \"(\"");
    if (!list(top, 0)) return false;
    if (p_ != s_.size()) return fail("text after the closing \")\"");
    if (pass_fields(top) > FortranFormat::kMaxPassFields)
      return fail("too many fields");
    return true;
  }
  const std::string& message() const { return message_; }

 private:
  enum Prev { kStart, kItem, kComma, kSlash };

  bool fail(const char* what) {
    if (message_.empty()) message_ = what;
    return false;
  }
  char peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++p_;
    return true;
  }
  // An unsigned number of at most five digits; false when there is none.
  bool number(int& n) {
    size_t start = p_;
    n = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      if (p_ - start == kMaxNumberDigits) return fail("number too long");
      n = 10 * n + (s_[p_++] - '0');
    }
    return p_ > start;
  }

  // The items up to and with the closing ")".
  bool list(std::vector<Node>& out, int depth) {
    Prev prev = kStart;
    for (;;) {
      const char c = peek();
      if (c == ')') {
        if (prev == kComma) return fail("\",\" before \")\"");
        ++p_;
        return true;
      }
      if (c == '\0') return fail("missing \")\"");
      if (c == '/') {
        ++p_;
        out.emplace_back().kind = Node::kSlash;
        prev = kSlash;
      } else if (c == ',') {
        if (prev == kStart || prev == kComma) return fail("misplaced \",\"");
        ++p_;
        prev = kComma;
      } else {
        if (prev == kItem) return fail("\",\" missing between items");
        out.emplace_back();
        if (!item(out.back(), depth)) return false;
        prev = kItem;
      }
    }
  }

  bool width(Node& node, bool required) {
    if (!number(node.w)) return required ? fail("width missing") : true;
    if (node.w < 1 || node.w > FortranFormat::kMaxWidth)
      return fail("width out of range");
    return true;
  }

  bool decimals(Node& node) {
    if (!take('.')) return fail("\".d\" missing");
    if (!number(node.d)) return fail("digits missing after \".\"");
    if (node.d > 99) return fail("too many digits");
    if (node.kind != Node::kF && node.d < 1) return fail("no digits");
    return true;
  }

  bool item(Node& node, int depth) {
    int count = 1;
    const bool counted = number(count);
    if (!message_.empty()) return false;
    if (!counted) count = 1;
    if (count < 1) return fail("repeat count 0");
    node.repeat = count;
    const char c = peek();
    ++p_;
    switch (c) {
      case '(':
        if (depth + 1 >= FortranFormat::kMaxDepth)
          return fail("groups nested too deep");
        node.kind = Node::kGroup;
        return list(node.members, depth + 1);
      case 'x':
        node.kind = Node::kX;
        node.w = count;
        node.repeat = 1;
        return true;
      case 'a':
        node.kind = Node::kA;
        return width(node, false);
      case 'i':
        node.kind = Node::kI;
        return width(node, true);
      case 'f':
      case 'e':
      case 'g':
        node.kind = c == 'f' ? Node::kF : c == 'e' ? Node::kE : Node::kG;
        return width(node, true) && decimals(node);
      default:
        return fail("unknown edit descriptor");
    }
  }

  // Descriptors met in one pass through the nodes, capped.
  static long long pass_fields(const std::vector<Node>& nodes) {
    long long sum = 0;
    for (const Node& n : nodes) {
      long long one = n.kind == Node::kGroup ? pass_fields(n.members) : 1;
      sum += n.repeat * one;
      if (sum > FortranFormat::kMaxPassFields)
        return FortranFormat::kMaxPassFields + 1;
    }
    return sum;
  }

  std::string s_;
  size_t p_ = 0;
  std::string message_;
};

}  // namespace

bool FortranFormat::parse(std::string_view text, std::string& message) {
  Parser parser(text);
  std::vector<Node> top;
  top_.clear();
  if (!parser.parse(top)) {
    message = parser.message();
    return false;
  }
  top_ = std::move(top);
  return true;
}

FortranFormat FortranFormat::fixed(std::string_view text) {
  FortranFormat format;
  std::string message;
  if (!format.parse(text, message))
    absturz1("FortranFormat", "bad format " + std::string(text) + ": " +
                                  message);
  return format;
}

// ---- Walking a format ----

namespace {

enum class Flow { kGoOn, kStop, kFail };

// What a walk does at the descriptors: write or read.
class Machine {
 public:
  virtual ~Machine() = default;
  virtual bool exhausted() const = 0;  // no item left
  virtual size_t consumed() const = 0;  // items done so far
  virtual Flow field(const Node& node) = 0;
  virtual Flow skip(int n) = 0;
  virtual Flow new_line() = 0;
};

Flow walk(const std::vector<Node>& nodes, size_t from, Machine& m);

Flow step(const Node& node, Machine& m) {
  switch (node.kind) {
    case Node::kGroup:
      return walk(node.members, 0, m);
    case Node::kSlash:
      return m.new_line();
    case Node::kX:
      return m.skip(node.w);
    default:
      return m.exhausted() ? Flow::kStop : m.field(node);
  }
}

Flow walk(const std::vector<Node>& nodes, size_t from, Machine& m) {
  for (size_t i = from; i < nodes.size(); ++i) {
    for (int r = 0; r < nodes[i].repeat; ++r) {
      const Flow f = step(nodes[i], m);
      if (f != Flow::kGoOn) return f;
    }
  }
  return Flow::kGoOn;
}

size_t reversion_point(const std::vector<Node>& top, Reversion reversion) {
  if (reversion == Reversion::kAfterLastSlash) {
    for (size_t i = top.size(); i-- > 0;)
      if (top[i].kind == Node::kSlash) return i + 1;
  }
  for (size_t i = top.size(); i-- > 0;)
    if (top[i].kind == Node::kGroup) return i;
  return 0;
}

// Passes through the format until the items are used up; a pass that uses
// none fails, since the format would go round for ever.
Flow run(const std::vector<Node>& top, Reversion reversion, Machine& m) {
  size_t from = 0;
  for (;;) {
    const size_t before = m.consumed();
    Flow f = walk(top, from, m);
    if (f != Flow::kGoOn) return f;
    if (m.exhausted()) return Flow::kStop;
    if (m.consumed() == before) return Flow::kFail;
    f = m.new_line();
    if (f != Flow::kGoOn) return f;
    from = reversion_point(top, reversion);
  }
}

bool is_real_descriptor(Node::Kind k) {
  return k == Node::kF || k == Node::kE || k == Node::kG;
}

// Whether an item of this kind may stand at the descriptor (G also takes
// integers, as I).
bool fits(const Node& node, OutItem::Kind kind) {
  switch (kind) {
    case OutItem::kInteger:
      return node.kind == Node::kI || node.kind == Node::kG;
    case OutItem::kReal:
      return is_real_descriptor(node.kind);
    case OutItem::kText:
      return node.kind == Node::kA;
  }
  return false;
}

// ---- Output editing ----

std::string right_aligned(const std::string& s, int w) {
  const int n = static_cast<int>(s.size());
  if (n > w) return std::string(w, '*');
  return std::string(w - n, ' ') + s;
}

std::string integer_field(long long v, int w) {
  return right_aligned(std::to_string(v), w);
}

// NaN and the infinities, in any real field.
std::string special_field(double v, int w) {
  if (std::isnan(v)) return right_aligned("NaN", w);
  const std::string sign = v < 0 ? "-" : "";
  const std::string word = w >= static_cast<int>(sign.size()) + 8 ? "Infinity"
                                                                   : "Inf";
  return right_aligned(sign + word, w);
}

// Drops the optional "0" before the point when the number is one column too
// wide for its field.
std::string fitted(std::string s, int w) {
  if (static_cast<int>(s.size()) > w) {
    const size_t zero = s[0] == '-' ? 1 : 0;
    if (s.compare(zero, 2, "0.") == 0) s.erase(zero, 1);
  }
  return right_aligned(s, w);
}

std::string fixed_field(double v, int w, int d) {
  if (!std::isfinite(v)) return special_field(v, w);
  std::string s = fixed_digits(v, d);
  if (d == 0) s += ".";
  if (v < 0) s = "-" + s;
  return fitted(s, w);
}

// "0.", the d digits, and the exponent: "E", sign, two digits, or sign and
// three digits when it has three.
std::string exponent_form(double v, int d) {
  std::string digits(d, '0');
  int exponent = 0;
  if (v != 0) {
    SignificantDigits sig = significant_digits(v, d);
    digits = sig.digits;
    exponent = sig.exp10 + 1;
  }
  const int magnitude = std::abs(exponent);
  std::string e = std::to_string(magnitude);
  if (magnitude <= 99) {
    e = "E" + std::string(exponent < 0 ? "-" : "+") +
        std::string(2 - e.size(), '0') + e;
  } else {
    e = std::string(exponent < 0 ? "-" : "+") + e;
  }
  return std::string(v < 0 ? "-" : "") + "0." + digits + e;
}

std::string exponent_field(double v, int w, int d) {
  if (!std::isfinite(v)) return special_field(v, w);
  return fitted(exponent_form(v, d), w);
}

// G editing: d significant digits in fixed point, right-aligned in w - 4
// columns and 4 blanks behind, for a rounded magnitude in [0.1, 10^d) and
// for zero; else the exponent form.
std::string general_field(double v, int w, int d) {
  if (!std::isfinite(v)) return special_field(v, w);
  std::string s;
  if (v == 0) {
    s = "0." + std::string(d, '0');
  } else {
    SignificantDigits sig = significant_digits(v, d);
    const int e = sig.exp10 + 1;
    if (e < 0 || e > d) return exponent_field(v, w, d);
    s = e == 0 ? "0." + sig.digits
               : sig.digits.substr(0, e) + "." + sig.digits.substr(e);
    if (v < 0) s = "-" + s;
  }
  if (w <= 4) return std::string(w, '*');
  // As in F editing, the optional zero before the point goes when the
  // field is one column short (G10.4 of -0.5 is "-.5000").
  const std::string body = fitted(s, w - 4);
  if (body[0] == '*') return std::string(w, '*');
  return body + "    ";
}

std::string text_field(CTxt text, int w) {
  const int length = text.len();
  if (w == 0 || w == length) return text.str();
  if (w < length) return text.sub(1, w).str();
  return std::string(w - length, ' ') + text.str();
}

std::string edited(const Node& node, const OutItem& item) {
  if (item.kind() == OutItem::kText) return text_field(item.text(), node.w);
  if (item.kind() == OutItem::kInteger) return integer_field(item.integer(), node.w);
  switch (node.kind) {
    case Node::kF:
      return fixed_field(item.real(), node.w, node.d);
    case Node::kE:
      return exponent_field(item.real(), node.w, node.d);
    default:
      return general_field(item.real(), node.w, node.d);
  }
}

class Writer : public Machine {
 public:
  explicit Writer(std::span<const OutItem> items) : items_(items) {}
  bool exhausted() const override { return k_ >= items_.size(); }
  size_t consumed() const override { return k_; }
  Flow field(const Node& node) override {
    const OutItem& item = items_[k_++];
    if (!fits(node, item.kind())) return Flow::kFail;
    line_.resize(std::max(line_.size(), col_), ' ');
    line_ += edited(node, item);
    col_ = line_.size();
    return Flow::kGoOn;
  }
  Flow skip(int n) override {
    col_ += n;
    return Flow::kGoOn;
  }
  Flow new_line() override {
    lines_.push_back(std::move(line_));
    line_.clear();
    col_ = 0;
    return Flow::kGoOn;
  }
  std::vector<std::string> finish() {
    lines_.push_back(std::move(line_));
    return std::move(lines_);
  }

 private:
  std::span<const OutItem> items_;
  size_t k_ = 0;
  std::vector<std::string> lines_;
  std::string line_;
  size_t col_ = 0;  // 0-based column of the next field
};

// ---- Input editing ----

// The characters of a field in order, blanks passed over: input fields
// are decoded where they stand, blanks ignored.
class FieldCursor {
 public:
  explicit FieldCursor(std::string_view field)
      : p_(field.data()), end_(field.data() + field.size()) {}
  bool done() {
    while (p_ < end_ && *p_ == ' ') ++p_;
    return p_ == end_;
  }
  char peek() { return done() ? '\0' : *p_; }  // '\0' at the end
  void advance() { ++p_; }
  bool digit() { return is_digit(peek()); }
  static bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
  // The letter c in lower case; other characters that a number holds
  // (digits, ".", "+", "-") stay as they are.
  static char lower(char c) { return static_cast<char>(c | 0x20); }
  // Takes a "+" or "-" when one comes; true for "-".
  bool sign() {
    const char c = peek();
    if (c != '+' && c != '-') return false;
    advance();
    return c == '-';
  }
  // Whether the rest, blanks passed over, is word in any case.
  bool rest_is(const char* word) {
    FieldCursor c = *this;
    for (; *word; ++word, c.advance())
      if (lower(c.peek()) != *word) return false;
    return c.done();
  }

 private:
  const char* p_;
  const char* end_;
};

bool decode_integer(std::string_view field, int& value) {
  FieldCursor c(field);
  if (c.done()) {
    value = 0;
    return true;
  }
  const bool negative = c.sign();
  if (c.done()) return false;
  long long v = 0;
  for (; !c.done(); c.advance()) {
    if (!c.digit()) return false;
    v = 10 * v + (c.peek() - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

// "NaN", "Inf" and "Infinity" with an optional sign, in any case.
bool decode_special(FieldCursor c, double& value) {
  const bool negative = c.sign();
  const char first = FieldCursor::lower(c.peek());
  if (first != 'n' && first != 'i') return false;
  if (c.rest_is("nan")) {
    value = std::nan("");
  } else if (c.rest_is("inf") || c.rest_is("infinity")) {
    value = negative ? -HUGE_VAL : HUGE_VAL;
  } else {
    return false;
  }
  return true;
}

// The exponent part at the cursor: "E" or "D" with an optional sign, or a
// sign alone, then digits. The value is capped far beyond any double's
// range.
bool decode_exponent(FieldCursor& c, long& exponent) {
  exponent = 0;
  if (c.done()) return true;
  const char e = FieldCursor::lower(c.peek());
  if (e == 'e' || e == 'd') c.advance();
  else if (e != '+' && e != '-') return false;
  const bool negative = c.sign();
  if (c.done()) return false;
  for (; !c.done(); c.advance()) {
    if (!c.digit()) return false;
    if (exponent < 100000) exponent = 10 * exponent + (c.peek() - '0');
  }
  if (negative) exponent = -exponent;
  return true;
}

// Writes e<exponent> at out; returns the end.
char* put_exponent(char* out, long exponent) {
  *out++ = 'e';
  if (exponent < 0) {
    *out++ = '-';
    exponent = -exponent;
  }
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent > 0);
  while (n > 0) *out++ = digits[--n];
  return out;
}

enum class Real { kOk, kBad, kNotFinite };

// An optional sign, digits with an optional point, an optional exponent;
// without a point the last d digits are decimals. Sign, digits and point
// go to strtod with the exponent written after them.
Real decode_real(std::string_view field, int d, bool finite_only,
                 double& value) {
  FieldCursor c(field);
  if (c.done()) {
    value = 0.0;
    return Real::kOk;
  }
  if (decode_special(c, value))
    return finite_only ? Real::kNotFinite : Real::kOk;
  // A field has at most kMaxWidth characters; the exponent needs some 24.
  char number[FortranFormat::kMaxWidth + 32];
  char* out = number;
  if (c.peek() == '+' || c.peek() == '-') {
    *out++ = c.peek();
    c.advance();
  }
  bool point = false;
  int digits = 0;
  for (; !c.done(); c.advance()) {
    const char ch = c.peek();
    if (FieldCursor::is_digit(ch)) {
      ++digits;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      break;
    }
    *out++ = ch;
  }
  long exponent = 0;
  if (digits == 0 || !decode_exponent(c, exponent)) return Real::kBad;
  if (!point) exponent -= d;
  *put_exponent(out, exponent) = '\0';
  errno = 0;
  value = std::strtod(number, nullptr);
  if (std::isfinite(value)) return Real::kOk;
  return finite_only ? Real::kNotFinite : Real::kBad;
}

// A text field of w columns into a text of length L: the field padded when
// w < L, its last L characters when w >= L.
void decode_text(std::string_view field, Txt text) {
  const int w = static_cast<int>(field.size());
  if (w < text.len()) {
    text.set(CTxt(field));
  } else {
    text.set(CTxt(field.substr(w - text.len())));
  }
}

class Reader : public Machine {
 public:
  Reader(RecordSource& source, std::span<const InItem> items,
         bool finite_only)
      : source_(source), items_(items), finite_only_(finite_only) {}
  bool start() { return read_line(); }
  bool exhausted() const override { return k_ >= items_.size(); }
  size_t consumed() const override { return k_; }
  Flow field(const Node& node) override {
    const InItem& item = items_[k_++];
    if (!fits(node, item.kind())) return fail(ReadStatus::kBad);
    const size_t w = node.w == 0 ? item.text().len() : node.w;
    // The columns of the field that the line has; a number's missing
    // columns would be blanks, which are ignored.
    const std::string_view field =
        col_ < line_.size() ? line_.substr(col_, w) : std::string_view();
    col_ += w;
    if (item.kind() == OutItem::kText) {
      if (field.size() == w) {
        decode_text(field, item.text());
      } else {
        std::string padded(field);
        padded.resize(w, ' ');
        decode_text(padded, item.text());
      }
      return Flow::kGoOn;
    }
    if (item.kind() == OutItem::kInteger)
      return decode_integer(field, item.integer()) ? Flow::kGoOn
                                                   : fail(ReadStatus::kBad);
    switch (decode_real(field, node.d, finite_only_, item.real())) {
      case Real::kOk: return Flow::kGoOn;
      case Real::kBad: return fail(ReadStatus::kBad);
      case Real::kNotFinite: return fail(ReadStatus::kNotFinite);
    }
    return fail(ReadStatus::kBad);
  }
  Flow skip(int n) override {
    col_ += n;
    return Flow::kGoOn;
  }
  Flow new_line() override { return read_line() ? Flow::kGoOn : Flow::kFail; }
  ReadStatus status() const { return status_; }
  Flow fail(ReadStatus status) {
    status_ = status;
    return Flow::kFail;
  }

 private:
  bool read_line() {
    col_ = 0;
    status_ = source_.next_view(line_);
    return status_ == ReadStatus::kOk;
  }

  RecordSource& source_;
  std::span<const InItem> items_;
  bool finite_only_;
  size_t k_ = 0;
  std::string_view line_;
  size_t col_ = 0;
  ReadStatus status_ = ReadStatus::kOk;
};

}  // namespace

std::vector<std::string> FortranFormat::write(std::span<const OutItem> items,
                                              Reversion reversion) const {
  Writer writer(items);
  if (run(top_, reversion, writer) == Flow::kFail)
    absturz1("FortranFormat",
             "items do not fit the format, or it uses none of them");
  return writer.finish();
}

ReadStatus FortranFormat::read(RecordSource& source,
                               std::span<const InItem> items,
                               Reversion reversion) const {
  Reader reader(source, items, finite_only_);
  if (!reader.start()) return reader.status();
  if (run(top_, reversion, reader) != Flow::kFail) return ReadStatus::kOk;
  return reader.status() == ReadStatus::kOk ? ReadStatus::kBad
                                            : reader.status();
}

}  // namespace orv
