// Loading and saving: "fs", the dialog, the safe write and the modified
// bits.
#include "shell/formats/file_save.h"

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

// Saves file j; the name given is its default when not blank.
void save_one(int j, CTxt given, Err& error) {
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
  if (!(name == fil) || !(directory == dir)) {
    tolfp(j, "fil", name, error);
    tolfp(j, "dir", directory, error);
    if (!error.ok()) return discard_unit(kSaveUnit);
  }
  filewrite96(*unit_stream(kSaveUnit), j, error);
  if (!error.ok()) return discard_unit(kSaveUnit);
  if (!close_unit(kSaveUnit)) {
    interruption_point();  // Ctrl-C came before the file was replaced
    return error.set("write error (disk full ?)");
  }
  if (error.ok()) memfilebitp(j, kModifiedBit, 0, error);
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
    save_one(numbers[s], given, error);
}

}  // namespace orv
