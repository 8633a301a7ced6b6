// Test support for files: a fresh directory in the build tree that is the
// working directory and the home directory while the object lives; it is
// removed with everything in it afterwards.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace orv {

class ScratchDirectory {
 public:
  ScratchDirectory() : old_dir_(std::filesystem::current_path()) {
    std::string pattern = (old_dir_ / "orv_files_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    const char* home = getenv("HOME");
    had_home_ = home != nullptr;
    if (had_home_) old_home_ = home;
    setenv("HOME", dir_.c_str(), 1);
    std::filesystem::current_path(dir_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(old_dir_);
    if (had_home_) {
      setenv("HOME", old_home_.c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    std::filesystem::remove_all(dir_);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return dir_; }

 private:
  std::filesystem::path old_dir_;
  std::string dir_;
  std::string old_home_;
  bool had_home_ = false;
};

// Writes text into the file (relative to the working directory).
inline void write_file(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// The contents of the file; empty when it cannot be read.
inline std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace orv
