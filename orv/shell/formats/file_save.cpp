// Loading and saving: "fs", the dialog, the safe write and the modified
// bits.
#include "shell/formats/file_save.h"

#include <iostream>
#include <string>

#include "shell/formats/ascii96.h"
#include "shell/formats/finite_check.h"
#include "shell/memory/block_store.h"
#include "shell/memory/parameters.h"
#include "support/questions/file_dialog.h"
#include "support/files/file_units.h"
#include "support/interrupt.h"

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

// The name, directory and status word of file j before its save: a save
// that fails puts them back, so that the file is not shown under a name
// it was never written to, nor as saved.
class NamingKept {
 public:
  NamingKept(int j, CTxt fil, CTxt dir) : j_(j), fil_(fil), dir_(dir) {
    Err error;
    memfilestatg(j, status_, error);
  }
  void put_back() {
    Err error;
    tolfp(j_, "fil", fil_, error);
    tolfp(j_, "dir", dir_, error);
    memfilestatp(j_, status_, error);
  }

 private:
  int j_;
  Name fil_, dir_;
  int status_ = 0;
};

// A name given with the command beyond its 40 characters is cut: the line
// says under which name the file went.
void report_cut_name(CTxt argument, CTxt given, CTxt name) {
  if (lenu(argument) > kNameChars && name == given)
    std::cout << " name cut to 40 characters: written as " << name.used()
              << '\n';
}

// Saves file j; the name given is its default when not blank.
void save_one(int j, CTxt argument, CTxt given, Err& error) {
  Name fil, dir;
  if (!stored_name(j, fil, dir, error)) return;
  Name name(given), directory(dir);
  if (lenu(name) == 0) name = fil;
  // The dialog opens the file to be rewritten; the file layer replaces it
  // only when the unit is closed after a complete write.
  UnitCloser closer(kSaveUnit);
  askopendatfile(" Write to file ", kSaveUnit, name, directory, "i96", "n!",
                 "seq", "for", 0);
  if (lenu(name) == 0 || !unit_is_open(kSaveUnit)) {
    discard_unit(kSaveUnit);
    return error.set(" ");
  }
  NamingKept before(j, fil, dir);
  auto failed = [&] {
    discard_unit(kSaveUnit);
    before.put_back();
  };
  if (!(name == fil) || !(directory == dir)) {
    tolfp(j, "fil", name, error);
    tolfp(j, "dir", directory, error);
    if (!error.ok()) return failed();
  }
  filewrite96(*unit_stream(kSaveUnit), j, error);
  if (!error.ok()) return failed();
  if (!close_unit(kSaveUnit)) {
    before.put_back();
    interruption_point();  // Ctrl-C came before the file was replaced
    return error.set("write error (disk full ?)");
  }
  report_cut_name(argument, given, name);
  memfilebitp(j, kModifiedBit, 0, error);
  if (error.ok()) mark_namesakes(j, name, directory, error);
}

}  // namespace

void filesave(int count, const int numbers[], Txt argument, Err& error) {
  if (count <= 0) return error.set(" ");
  // with several files the name given would fit only one of them
  const Name given = count > 1 ? Name() : Name(argument.sub(1, kNameChars));
  // a number that is not finite would make a file that does not load back:
  // refused before any file is asked for or touched
  for (int s = 0; s < count; ++s)
    if (!all_finite(numbers[s], error)) return;
  for (int s = 0; s < count && error.ok(); ++s)
    save_one(numbers[s], argument, given, error);
}

}  // namespace orv
