// File units of orv: the table of open units and the system's open.
#include "support/file_units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace orv {

namespace {

// An open unit. An existing file opened to be written from its start is
// written under a temporary name beside it; closing the unit puts that in
// place of the file when something was written and every write succeeded,
// so a failed or abandoned write never destroys the file it would replace.
struct Unit {
  std::unique_ptr<std::fstream> stream;
  std::string target;     // the file a temporary file stands in for
  std::string temporary;  // empty: the stream is on the file itself

  Unit() = default;
  Unit(Unit&&) = default;
  Unit& operator=(Unit&&) = default;
  ~Unit() {
    if (temporary.empty()) return;
    stream.reset();
    std::remove(temporary.c_str());
  }
};

std::map<int, Unit>& units() {
  static std::map<int, Unit> table;
  return table;
}

// Permission bits for a file that replaces path: those of path, else the
// ones a newly created file gets.
mode_t permissions_for(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Puts the temporary file of a unit in place of its target when the unit
// holds a complete write; removes it otherwise.
void finish(Unit& unit) {
  if (unit.temporary.empty()) return;
  std::fstream& stream = *unit.stream;
  stream.seekp(0, std::ios::end);
  const bool written = stream.good() && stream.tellp() > 0;
  stream.close();
  const bool complete = written && !stream.fail() &&
                        chmod(unit.temporary.c_str(),
                              permissions_for(unit.target)) == 0 &&
                        std::rename(unit.temporary.c_str(),
                                    unit.target.c_str()) == 0;
  if (complete) unit.temporary.clear();
}

// Opens a temporary file beside path for a write from the start.
bool open_replacement(Unit& unit, const std::string& path,
                      std::ios::openmode form) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  ::close(fd);
  unit.stream = std::make_unique<std::fstream>(
      temporary, std::ios::in | std::ios::out | std::ios::trunc | form);
  unit.target = path;
  unit.temporary = temporary;
  return unit.stream->is_open();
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
      if (access != Access::append && file_exists(path) &&
          !is_directory(path)) {
        if (!open_replacement(opened, path, form)) return false;
      } else {
        opened.stream = open_written(path, access, form);
      }
      break;
  }
  if (!opened.stream || !opened.stream->is_open()) return false;
  units()[unit] = std::move(opened);
  return true;
}

bool unit_is_open(int unit) { return units().contains(unit); }

std::fstream* unit_stream(int unit) {
  auto it = units().find(unit);
  return it == units().end() ? nullptr : it->second.stream.get();
}

void close_unit(int unit) {
  auto it = units().find(unit);
  if (it == units().end()) return;
  finish(it->second);
  units().erase(it);
}

}  // namespace orv
