// File units of orv: the table of open units and the system's open.
#include "support/files/file_units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "support/interrupt.h"
#include "support/termination.h"

namespace orv {

namespace {

// An open unit. A file opened to be written from its start is written
// under a temporary name beside it (beside the file a link points to);
// closing the unit puts that in place of the file when every write
// succeeded and something was written, and dropping the unit abandons it,
// so a failed or abandoned write never leaves a partly written file. A
// file that did not exist is held by an empty placeholder meanwhile,
// removed again when abandoned. Should SIGTERM or SIGHUP end orv during
// the write, both go as well.
struct Unit {
  std::unique_ptr<std::fstream> stream;
  std::string target;        // the file a temporary file stands in for
  std::string temporary;     // empty: the stream is on the file itself
  bool placeholder = false;  // target was created empty for this unit
  RemovedAtTermination temporary_at_end;    // the temporary file
  RemovedAtTermination placeholder_at_end;  // the placeholder

  Unit() = default;
  Unit(Unit&&) = default;
  Unit& operator=(Unit&&) = default;
  ~Unit() { abandon(); }

  void abandon() {
    stream.reset();
    if (!temporary.empty()) std::remove(temporary.c_str());
    temporary.clear();
    temporary_at_end.release();
    struct stat st;
    if (placeholder && stat(target.c_str(), &st) == 0 && st.st_size == 0)
      std::remove(target.c_str());
    placeholder = false;
    placeholder_at_end.release();
  }
};

std::map<int, Unit>& units() {
  static std::map<int, Unit> table;
  return table;
}

// Flushes the file at path to the disk.
bool synced(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Puts the temporary file of a unit in place of its target, with the
// target's permissions, when every write succeeded; abandons it otherwise.
// A unit closed without anything written leaves the file as it was, and
// so does one closed after Ctrl-C, whose command is being undone. False
// when the write failed or was interrupted.
bool finish(Unit& unit) {
  if (unit.temporary.empty()) return true;
  unit.stream->seekp(0, std::ios::end);
  if (unit.stream->good() && unit.stream->tellp() == 0) {
    unit.abandon();
    return true;
  }
  struct stat st;
  const bool known = stat(unit.target.c_str(), &st) == 0;
  const mode_t mode = known ? st.st_mode & 07777 : 0600;
  // The owner is kept where the system lets us; otherwise the file is ours.
  if (known && chown(unit.temporary.c_str(), st.st_uid, st.st_gid) != 0) {
  }
  unit.stream->close();
  bool complete = !unit.stream->fail() && synced(unit.temporary) &&
                  chmod(unit.temporary.c_str(), mode) == 0 &&
                  !interrupt_requested();
  if (complete) {
    // From here the target is no placeholder to remove at the end.
    unit.placeholder_at_end.release();
    complete = std::rename(unit.temporary.c_str(), unit.target.c_str()) == 0;
  }
  if (complete) {
    unit.temporary.clear();
    unit.temporary_at_end.release();
    unit.placeholder = false;
  } else {
    unit.abandon();
  }
  return complete;
}

// Creates the file only where nothing of that name exists, so that a file
// that appeared since the existence test is never replaced.
bool create_exclusive(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool is_directory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::unique_ptr<std::fstream> open_stream(const std::string& path,
                                          std::ios::openmode mode) {
  auto stream = std::make_unique<std::fstream>(path, mode);
  if (!stream->is_open()) return nullptr;
  return stream;
}

// A file that its mode protects from writing: one the system would not
// let us write, or one without any write permission even where the system
// would (as for the superuser), since the protection is the owner's wish.
bool write_protected(const struct stat& st, const std::string& path) {
  return (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

// Opens a temporary file beside the file at path (through links: the
// temporary file lies beside the final target, which it replaces, so that
// the links stay links) for a write from its start; an absent file gets
// its placeholder. Only a regular file that may be written is replaced.
bool open_replacement(Unit& unit, std::string path, std::ios::openmode form) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    path = target.string();
  }
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 &&
      (!S_ISREG(st.st_mode) || write_protected(st, path))) {
    return false;
  }
  unit.target = path;
  if (!file_exists(path)) {
    if (!create_exclusive(path)) return false;
    unit.placeholder = true;
    unit.placeholder_at_end = RemovedAtTermination(path);
  }
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    unit.abandon();
    return false;
  }
  ::close(fd);
  unit.temporary = temporary;
  unit.temporary_at_end = RemovedAtTermination(temporary);
  unit.stream = open_stream(temporary,
                            std::ios::in | std::ios::out | std::ios::trunc | form);
  if (unit.stream) return true;
  unit.abandon();
  return false;
}

std::unique_ptr<std::fstream> open_old(const std::string& path,
                                       Access access, std::ios::openmode form) {
  if (is_directory(path) || !file_exists(path)) return nullptr;
  if (access == Access::append) {
    return open_stream(path, std::ios::in | std::ios::app | form);
  }
  auto stream = open_stream(path, std::ios::in | std::ios::out | form);
  return stream ? std::move(stream) : open_stream(path, std::ios::in | form);
}

std::unique_ptr<std::fstream> open_written(const std::string& path,
                                           Access access,
                                           std::ios::openmode form) {
  std::ios::openmode mode = std::ios::in | form;
  mode |= access == Access::append ? std::ios::app
                                   : std::ios::out | std::ios::trunc;
  return open_stream(path, mode);
}

}  // namespace

bool file_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool is_special_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

LineRead read_file_line(std::istream& in, std::string& line) {
  line.clear();
  if (!in.good()) return in.bad() ? LineRead::bad : LineRead::end;
  std::streambuf* buf = in.rdbuf();
  using traits = std::char_traits<char>;
  int c = buf->sbumpc();
  if (c == traits::eof()) {
    in.setstate(std::ios::eofbit);
    return LineRead::end;
  }
  while (c != traits::eof() && c != '\n') {
    if (line.size() == kFileLineLimit) return LineRead::too_long;
    line.push_back(static_cast<char>(c));
    c = buf->sbumpc();
  }
  if (c == traits::eof()) in.setstate(std::ios::eofbit);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineRead::ok;
}

std::string quoted_start(const std::string& text) {
  std::string start = text.substr(0, 80);
  for (char& c : start) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return start;
}

bool open_unit(int unit, const std::string& path, Disposition disposition,
               Access access, bool unformatted) {
  close_unit(unit);
  std::ios::openmode form =
      unformatted ? std::ios::binary : std::ios::openmode{};
  Unit opened;
  switch (disposition) {
    case Disposition::old_file:
      opened.stream = open_old(path, access, form);
      break;
    case Disposition::new_file:
      if (!create_exclusive(path)) break;
      opened.stream = open_written(path, access, form);
      if (!opened.stream) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
      }
      break;
    case Disposition::either:
      if (access == Access::append) {
        opened.stream = open_written(path, access, form);
      } else if (!open_replacement(opened, path, form)) {
        return false;
      }
      break;
  }
  if (!opened.stream) return false;
  units()[unit] = std::move(opened);
  return true;
}

bool unit_is_open(int unit) { return units().contains(unit); }

std::fstream* unit_stream(int unit) {
  auto it = units().find(unit);
  return it == units().end() ? nullptr : it->second.stream.get();
}

bool close_unit(int unit) {
  auto it = units().find(unit);
  if (it == units().end()) return true;
  const bool complete = finish(it->second);
  units().erase(it);
  return complete;
}

void discard_unit(int unit) { units().erase(unit); }

void discard_units() { units().clear(); }

}  // namespace orv
