// File units of orv: the table of open units and the system's open.
#include "support/file_units.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

namespace orv {

namespace {

std::map<int, std::unique_ptr<std::fstream>>& units() {
  static std::map<int, std::unique_ptr<std::fstream>> table;
  return table;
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
  std::unique_ptr<std::fstream> stream;
  switch (disposition) {
    case Disposition::old_file:
      stream = open_old(path, access, form);
      break;
    case Disposition::new_file:
      if (!create_exclusive(path)) break;
      stream = open_written(path, access, form);
      if (!stream) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
      }
      break;
    case Disposition::either:
      stream = open_written(path, access, form);
      break;
  }
  if (!stream) return false;
  units()[unit] = std::move(stream);
  return true;
}

bool unit_is_open(int unit) { return units().contains(unit); }

std::fstream* unit_stream(int unit) {
  auto it = units().find(unit);
  return it == units().end() ? nullptr : it->second.get();
}

void close_unit(int unit) { units().erase(unit); }

}  // namespace orv
