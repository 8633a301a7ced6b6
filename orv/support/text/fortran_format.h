// Record formats: fixed-column lines written and read by a format text.
//
// A format text lays out the fields of one or more lines (records), as in
// "(a24,i16)" or "(i16,4g16.8/5g16.8)":
//   Iw     an integer in w columns, right-aligned
//   Fw.d   a real number in fixed point with d decimals
//   Ew.d   a real number as "0.", d digits, "E", sign and two digits
//   Gw.d   a real number with d significant digits: fixed point followed by
//          4 blanks for magnitudes in [0.1, 10^d) and zero, else as Ew.d
//   A, Aw  a text (A alone takes the length of the text)
//   nX     n columns skipped (n blanks on output)
//   /      ends the current line
// Descriptors and parenthesised groups may carry a repeat count ("4g16.8",
// "3(2x,g16.8)"); letters may be upper or lower case, blanks do not count.
//
// The values are taken from (or given to) a list of items in order. When
// the items are used up, processing stops at the next descriptor that needs
// one (a "/" before it still ends the line). When items remain at the final
// ")", a new line begins and processing resumes at the last parenthesised
// group of the outer level with its repeat count, or at the start when
// there is none.
//
// On input a short line reads as if padded with blanks; in numbers blanks
// are ignored and an all-blank field is 0; a real field without a decimal
// point has d implied decimals. A field too narrow for its number is
// written as w "*".
#pragma once

#include <initializer_list>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/text/fixed_text.h"

namespace orv {

// One value to write: an integer, a real number or a text.
class OutItem {
 public:
  enum Kind { kInteger, kReal, kText };
  OutItem(int value) : kind_(kInteger), integer_(value) {}
  OutItem(double value) : kind_(kReal), real_(value) {}
  OutItem(CTxt text) : kind_(kText), text_(text) {}
  OutItem(Txt text) : OutItem(CTxt(text)) {}
  OutItem(const char* text) : OutItem(CTxt(text)) {}
  template <int N>
  OutItem(const Text<N>& text) : OutItem(text.view()) {}

  Kind kind() const { return kind_; }
  int integer() const { return integer_; }
  double real() const { return real_; }
  CTxt text() const { return text_; }

 private:
  Kind kind_;
  int integer_ = 0;
  double real_ = 0.0;
  CTxt text_;
};

// One place to read into: an integer, a real number or a text.
class InItem {
 public:
  InItem(int& value) : kind_(OutItem::kInteger), integer_(&value) {}
  InItem(double& value) : kind_(OutItem::kReal), real_(&value) {}
  InItem(Txt text) : kind_(OutItem::kText), text_(text) {}
  template <int N>
  InItem(Text<N>& text) : InItem(text.view()) {}

  OutItem::Kind kind() const { return kind_; }
  int& integer() const { return *integer_; }
  double& real() const { return *real_; }
  Txt text() const { return text_; }

 private:
  OutItem::Kind kind_;
  int* integer_ = nullptr;
  double* real_ = nullptr;
  Txt text_{nullptr, 0};
};

enum class ReadStatus {
  kOk,   // read
  kEnd,  // the input ended before the items were read
  kBad,  // a field did not decode, or a line could not be read
  kNotFinite,  // a real field held no finite number, where that is refused
};

// Where the lines read come from.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next line without its line feed.
  virtual ReadStatus next(std::string& line) = 0;
  // The same line as a view, valid until the next call; a source that
  // holds its lines gives them without a copy.
  virtual ReadStatus next_view(std::string_view& line) {
    const ReadStatus status = next(held_);
    line = held_;
    return status;
  }

 private:
  std::string held_;
};

// Lines of a stream. A carriage return before the line feed is dropped; a
// line longer than kMaxLine characters is refused (kBad). Each line is an
// interruption point (support/interrupt.h): Ctrl-C stops a long read.
class StreamRecords : public RecordSource {
 public:
  static constexpr int kMaxLine = 65536;
  explicit StreamRecords(std::istream& in) : in_(in), buffer_(kMaxLine + 1) {}
  ReadStatus next(std::string& line) override;
  ReadStatus next_view(std::string_view& line) override;

 private:
  std::istream& in_;
  std::vector<char> buffer_;
};

// The lines of a text held in memory, one after another.
class TextRecords : public RecordSource {
 public:
  explicit TextRecords(std::vector<std::string> lines)
      : lines_(std::move(lines)) {}
  ReadStatus next(std::string& line) override;

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

// Where processing resumes when items remain at the final ")".
enum class Reversion {
  kLastGroup,       // the rule above
  kAfterLastSlash,  // behind the last "/" of the outer level, when there is
                    // one: the layout of the last line repeats
};

class FortranFormat {
 public:
  // Bounds of a format that a file may give.
  static constexpr int kMaxWidth = 2499;      // columns of one field
  static constexpr int kMaxDepth = 8;         // nesting of groups
  static constexpr int kMaxPassFields = 100000;  // descriptors in one pass

  FortranFormat();
  ~FortranFormat();
  FortranFormat(const FortranFormat&);
  FortranFormat& operator=(const FortranFormat&);
  // Parses a format text; false, with the reason in message, when it is
  // malformed or beyond the bounds (the format is then empty).
  bool parse(std::string_view text, std::string& message);
  // A format of the program itself; a malformed one is a program error
  // (crash report).
  static FortranFormat fixed(std::string_view text);

  // The lines that the items give. An item whose kind does not fit its
  // descriptor is a program error (crash report).
  std::vector<std::string> write(std::span<const OutItem> items,
                                 Reversion reversion = Reversion::kLastGroup)
      const;
  std::vector<std::string> write(std::initializer_list<OutItem> items,
                                 Reversion reversion = Reversion::kLastGroup)
      const {
    return write(std::span<const OutItem>(items.begin(), items.size()),
                 reversion);
  }

  // Reading, a real field that holds "NaN", "Inf", "Infinity" or a number
  // beyond the range of a double ends the read with kNotFinite.
  void refuse_non_finite() { finite_only_ = true; }

  // Reads the items from the lines that source gives, starting with a new
  // line. An item whose kind does not fit its descriptor is kBad; so is a
  // format that would go round without reading an item. Fields are decoded
  // where they stand in the line.
  ReadStatus read(RecordSource& source, std::span<const InItem> items,
                  Reversion reversion = Reversion::kLastGroup) const;
  ReadStatus read(RecordSource& source, std::initializer_list<InItem> items,
                  Reversion reversion = Reversion::kLastGroup) const {
    return read(source, std::span<const InItem>(items.begin(), items.size()),
                reversion);
  }

  struct Node;  // a descriptor, a "/" or a group

 private:
  std::vector<Node> top_;  // the items of the outer level
  bool finite_only_ = false;  // real fields must hold finite numbers
};

}  // namespace orv
