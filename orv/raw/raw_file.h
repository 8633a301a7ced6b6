// Raw-data toolkit: an instrument file read line by line, in fixed columns
// or in free format, and the names of raw files built from the setup.
//
// Every reader of raw instrument data opens its file through a RawFile on
// one of the raw units (11, 12). A RawFile counts the lines it has given,
// so that a failure names its line: the end of the file where a line is
// due, or a field that does not decode, leaves the error text
//   "<Routine>/ read error in line " + n + " of " + file name
// where Routine is the reader's tag. The unit is closed when the RawFile
// goes out of scope.
#pragma once

#include <fstream>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"
#include "support/text/fortran_format.h"

namespace orv {

// Units of the raw instrument files.
inline constexpr int kRawUnit = 11;
inline constexpr int kSecondRawUnit = 12;

class RawFile {
 public:
  // The file of that name on unit, to be opened as an existing file for
  // reading; ext is added as openfile adds a default extension ("&noext":
  // the name is used unchanged). routine is the tag of the reader's
  // messages.
  RawFile(int unit, CTxt routine, CTxt name, CTxt ext = "&noext");
  ~RawFile();
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // The file could be opened; error holds openfile's text when not.
  bool open(Err& error);
  bool is_open() const { return stream_ != nullptr; }

  // Reads the items by the format from the next lines. False, with the
  // read-error text in error, when the file ends or a field does not
  // decode.
  bool read(const FortranFormat& format, std::span<const InItem> items,
            Err& error);
  bool read(const FortranFormat& format, std::initializer_list<InItem> items,
            Err& error) {
    return read(format, std::span<const InItem>(items.begin(), items.size()),
                error);
  }
  // The next line as it stands; false with the read-error text at the end.
  bool line(std::string& text, Err& error);
  // Passes over n lines; false with the read-error text at the end.
  bool skip(int n, Err& error);
  // The next line, or false at the end of the file (no error: the caller
  // decides whether a line is due).
  bool next_line(std::string& text);
  // The real numbers of text from left to right, at most capacity of them:
  // characters that form no number separate them; count is capacity + 1
  // when more stand there.
  static void free_numbers(const std::string& text, int capacity, int& count,
                           double values[]);

  int lines_read() const { return counter_.count; }
  // The name the file is opened by, with its extension.
  const Text<80>& name() const { return name_; }
  // Sets the read-error text for line n.
  void read_error(int n, Err& error) const;

 private:
  // Gives the lines of the unit's stream and counts them.
  struct Counter : RecordSource {
    RecordSource* lines = nullptr;
    int count = 0;        // lines given so far
    bool failed = false;  // the last line could not be read
    ReadStatus next(std::string& line) override;
  };

  int unit_;
  Text<16> routine_;
  Text<80> name_;
  std::fstream* stream_ = nullptr;
  std::unique_ptr<StreamRecords> records_;
  Counter counter_;
};

// The name of the raw file opened last (blank after forget_raw_file), so
// that a caller can say which file a failed read came from.
const Text<80>& last_raw_file();
void forget_raw_file();

// A number of a reader's message in free format: the shortest text that
// gives the value back to ten significant digits (343500, 0.05, -1.5e-07).
std::string free_number(double v);

// int(v) of a header value: truncated towards zero; a value beyond the
// integer range gives the nearer bound, NaN gives 0.
int truncated(double v);

// A raw file name from a directory of the setup: dir (as texemlp gave it)
// with every occurrence of each replacement's first text replaced by its
// second (both without their trailing blanks), then tail appended after
// the last non-blank character. A name that does not fit path is refused
// with "<routine>/ file name too long" (a cut name would open another
// file); path is then blank.
struct Replacement {
  CTxt old;
  CTxt new_;
};
void raw_file_name(CTxt dir, std::initializer_list<Replacement> replacements,
                   CTxt tail, Txt path, CTxt routine, Err& error);

}  // namespace orv
