// Loading and saving: "fs", the dialog, the safe write and the modified
// bits.
#include "shell/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "shell/ascii96.h"
#include "shell/block_store.h"
#include "shell/parameters.h"
#include "support/file_dialog.h"
#include "support/file_names.h"
#include "support/file_units.h"

namespace orv {

namespace {

constexpr int kSaveUnit = 32;
constexpr int kNameChars = 40;
using Name = Text<kNameChars>;

// "fil" and "dir" of file j, their first 40 characters.
bool stored_name(int j, Name& fil, Name& dir, Err& error) {
  tolfg(j, "fil", fil, error);
  if (error.ok()) tolfg(j, "dir", dir, error);
  return error.ok();
}

// The system name of the file that the dialog opened for name in
// directory.
std::string target_path(CTxt name, CTxt directory) {
  Text<80> full(name);
  if (lenu(directory) > 0 && !(directory == kNoDirectory))
    full.set(directory.used() + "/" + name.str());
  Text<80> with_extension;
  filenamemake(with_extension, full, "i96");
  return system_file_name(with_extension);
}

// Permission bits for the new file: those of the file the dialog opened.
mode_t permissions_of(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes file j under a unique temporary name beside path, then renames it
// to path; on failure the temporary file is removed, and so is an empty
// file that the dialog left at path.
void write_file(int j, const std::string& path, Err& error) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return error.set("write error in 1st line (disk full or "
                               "something worse ?" "?)");
  close(fd);
  {
    std::ofstream out(temporary, std::ios::trunc);
    filewrite96(out, j, error);
    out.close();
    if (error.ok() && !out) error.set("write error (disk full ?)");
  }
  if (error.ok()) {
    const int sync = open(temporary.c_str(), O_RDONLY);
    const bool synced = sync >= 0 && fsync(sync) == 0;
    if (sync >= 0) close(sync);
    if (!synced || chmod(temporary.c_str(), permissions_of(path)) != 0 ||
        std::rename(temporary.c_str(), path.c_str()) != 0)
      error.set("write error (disk full ?)");
  }
  if (error.ok()) return;
  std::remove(temporary.c_str());
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
    std::remove(path.c_str());
}

// Every other on-line file of this name and directory now differs from
// the disk file of its name.
void mark_namesakes(int j, CTxt name, CTxt directory, Err& error) {
  const int files = memblockinq("nF");
  for (int k = 1; k <= files; ++k) {
    if (k == j) continue;
    Name fil, dir;
    if (!stored_name(k, fil, dir, error)) return;
    if (fil == name && dir == directory) memfilebitp(k, kModifiedBit, 1, error);
    if (!error.ok()) return;
  }
}

// Saves file j; the name given is its default when not blank.
void save_one(int j, CTxt given, Err& error) {
  Name fil, dir;
  if (!stored_name(j, fil, dir, error)) return;
  Name name(given), directory(dir);
  if (lenu(name) == 0) name = fil;
  {
    UnitCloser closer(kSaveUnit);
    askopendatfile(" Write to file ", kSaveUnit, name, directory, "i96", "n!",
                   "seq", "for", 0);
  }
  if (lenu(name) == 0) return error.set(" ");
  if (!(name == fil) || !(directory == dir)) {
    tolfp(j, "fil", name, error);
    tolfp(j, "dir", directory, error);
    if (!error.ok()) return;
  }
  write_file(j, target_path(name, directory), error);
  if (error.ok()) memfilebitp(j, kModifiedBit, 0, error);
  if (error.ok()) mark_namesakes(j, name, directory, error);
}

}  // namespace

void filesave(int count, const int numbers[], Txt argument, Err& error) {
  if (count <= 0) return error.set(" ");
  // with several files the name given would fit only one of them
  const Name given = count > 1 ? Name() : Name(argument.sub(1, kNameChars));
  for (int s = 0; s < count && error.ok(); ++s)
    save_one(numbers[s], given, error);
}

}  // namespace orv
