// File units of orv: the disk files open on their unit numbers.
//
// A file is opened on a unit number that its caller chooses (file_opening.h
// lists them) and is closed by that caller before its command ends; a
// UnitCloser does so on every way out of the command. Opening a unit that
// is still open closes its earlier file first.
#pragma once

#include <cstddef>
#include <exception>
#include <fstream>
#include <string>

namespace orv {

// How the system opens a file.
enum class Disposition {
  old_file,  // the file must exist
  new_file,  // the file must not exist; it is created
  either,    // created when absent, written from its start when present;
             // the file is replaced only when the unit is closed after a
             // complete, non-empty write, and stays as it was when the
             // unit is discarded or the write fails; only a regular file
             // that its mode lets be written is replaced, and through
             // links the file they lead to, so the links stay links
};
enum class Access {
  sequential,
  append,  // writing continues at the end of the file
  direct,
};

// Opens the file by its system name on the unit: as text, or as bytes when
// unformatted. An old file opens for reading and writing where it may be
// written, else for reading only; appending needs a writable file. A new
// file is created only where nothing of that name exists. False (and the
// unit closed) when the file cannot be opened so.
bool open_unit(int unit, const std::string& path, Disposition disposition,
               Access access, bool unformatted);

// Something of that name exists (a file, a directory, a link), tested
// without opening it.
bool file_exists(const std::string& path);
// The name leads (through links) to something that is neither a regular
// file nor a directory: a FIFO, a device, a socket.
bool is_special_file(const std::string& path);

// The longest line that the line readers of files keep (1 MiB); a longer
// one makes its file unreadable.
inline constexpr std::size_t kFileLineLimit = 1 << 20;
enum class LineRead { ok, end, too_long, bad };
// Reads the next line without its newline (and a carriage return before
// it), at most kFileLineLimit characters; too_long, with the line's first
// characters, when the line goes on past that.
LineRead read_file_line(std::istream& in, std::string& line);
// The first 80 characters of a text for a message, each control character
// shown as "?".
std::string quoted_start(const std::string& text);

bool unit_is_open(int unit);
// The stream of an open unit; nullptr when the unit is not open.
std::fstream* unit_stream(int unit);
// Closes the unit; nothing when it is not open. False when a file being
// rewritten could not be completed, or Ctrl-C was pressed before it was
// (it then stays as it was).
bool close_unit(int unit);
// Closes the unit and abandons what was written to a file being
// rewritten: the file stays as it was.
void discard_unit(int unit);

// Abandons every open unit, as after a command that was stopped: files
// being rewritten stay as they were.
void discard_units();

// Closes the unit when the scope ends; a scope left by an exception (as
// Ctrl-C throws one) did not finish its work, so the unit is abandoned.
class UnitCloser {
 public:
  explicit UnitCloser(int unit)
      : unit_(unit), exceptions_(std::uncaught_exceptions()) {}
  ~UnitCloser() {
    if (std::uncaught_exceptions() > exceptions_) {
      discard_unit(unit_);
    } else {
      close_unit(unit_);
    }
  }
  UnitCloser(const UnitCloser&) = delete;
  UnitCloser& operator=(const UnitCloser&) = delete;

 private:
  int unit_;
  int exceptions_;  // exceptions in flight when the scope began
};

}  // namespace orv
