// Loading and saving: "fl", the recognition of formats and the readers.
#include "shell/formats/file_load.h"

#include <filesystem>
#include <iostream>
#include <string>

#include "shell/formats/ascii92.h"
#include "shell/formats/ascii96.h"
#include "shell/formats/binary92.h"
#include "shell/memory/block_store.h"
#include "shell/formats/ied.h"
#include "shell/formats/old_formats.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "support/crash.h"
#include "support/questions/file_dialog.h"
#include "support/files/file_names.h"
#include "support/files/file_opening.h"
#include "support/files/file_units.h"
#include "support/text/fortran_format.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

constexpr int kLoadUnit = 31;
constexpr int kNameChars = 40;
constexpr int kPathChars = 79;
constexpr int kProtectedStatus = 4;
constexpr const char* kNoQuestion = "&noq";

// The directory of the last load, the default of the next.
Text<kNameChars> last_directory;

// One pass of the load: what step 2 sets up.
struct LoadPass {
  Text<79> question;
  Text<kNameChars> name;
  int status = 0;       // 0, or 4 (protected) for a load by "&int "
  bool repeat = false;  // a blank argument: ask again after each file
};

LoadPass set_up(CTxt argument) {
  LoadPass pass;
  if (lenu(argument) == 0) {
    pass.question.set(" Load file");
    pass.repeat = true;
  } else if (qsubstreq(argument, 1, "&int ")) {
    pass.question.set(kNoQuestion);
    last_directory.blank();
    pass.status = kProtectedStatus;
    pass.name.set(argument.from(6));
  } else {
    pass.question.set(kNoQuestion);
    pass.name.set(argument.sub(1, kNameChars));
  }
  return pass;
}

bool names_directory(CTxt directory) {
  return lenu(directory) > 0 && !(directory == kNoDirectory);
}

// Asks for the name (unless the question is "&noq"); "cd <dir>" changes
// the directory. The path is blank when the name is.
void askpath(CTxt question, Txt name, Txt directory, Txt path) {
  while (!(question == kNoQuestion)) {
    Text<80> shown;
    if (names_directory(directory)) {
      shown.set(question.used() + " (dir=" + directory.used() + ") ?");
    } else {
      shown.set(question.used() + " ?");
    }
    fragec(shown, name);
    if (!qsubstreq(name, 1, "cd ") || directory == kNoDirectory) break;
    directory.set(name.from(4));
    delleft(directory);
  }
  if (lenu(name) == 0) {
    path.blank();
  } else if (names_directory(directory)) {
    path.set(directory.used() + "/" + name.str());
  } else {
    path.set(name);
  }
}

std::istream& load_stream() { return *unit_stream(kLoadUnit); }

// The name of the file that opendatfile opens for path and ext.
Text<80> full_name(CTxt path, CTxt ext) {
  Text<80> full;
  filenamemake(full, path, ext);
  return full;
}

// Opens the file on the load unit. A name that exists but cannot be opened
// (no regular file, a directory, a file we may not read) is reported in
// refused and is not tried under other extensions.
bool opened(CTxt path, CTxt ext, CTxt status, CTxt cc, int record_length,
            Err& refused) {
  Err error;
  opendatfile(kLoadUnit, path, ext, status, "seq", cc, record_length, error);
  if (error.ok()) return true;
  close_unit(kLoadUnit);
  const Text<80> full = full_name(path, ext);
  const std::string name = system_file_name(full);
  std::error_code ec;
  if (qsubstreq(error, 1, kNotRegular) || std::filesystem::is_directory(name, ec)) {
    refused = error;
  } else if (file_exists(name)) {
    refused.set("cannot read file " + full.str());
  }
  return false;
}

// The extension by which the text file recognised last was found ("dat"
// or "asc"): an IED file is opened again under it.
Text<3> text_extension("dat");

// The first 8 characters of the first line of the file full, blank-padded;
// "&eof" when there is none. A line too long to be read, or a failed read,
// is an error naming the file.
Text<8> first_characters(CTxt full, Err& error) {
  StreamRecords lines(load_stream());
  std::string line;
  const ReadStatus status = lines.next(line);
  if (status == ReadStatus::kOk) return Text<8>(line.substr(0, 8));
  if (status == ReadStatus::kBad && load_stream().bad()) {
    error.set("cannot read file " + full.str());
  } else if (status == ReadStatus::kBad) {
    error.set("line too long in file " + full.str());
  }
  return Text<8>("&eof");
}

// A text file opened by "dat" or "asc": ASCII-92 or else IED.
void recognise_text_file(int& code) {
  StreamRecords lines(load_stream());
  std::string line;
  const ReadStatus status = lines.next(line);
  if (status == ReadStatus::kOk && line.substr(0, 8) == "ASCII-92") {
    code = kFormatAscii92;
    return;
  }
  if (status == ReadStatus::kOk)
    std::cout << " Code = " << Text<8>(line.substr(0, 8)).str() << '\n';
  code = kFormatIed;
  close_unit(kLoadUnit);
}

}  // namespace

void openorvfile(CTxt full_path, int& code, Err& error) {
  if (opened(full_path, "i96", "a", "lis", 0, error)) {
    const Text<8> first = first_characters(full_name(full_path, "i96"), error);
    if (first == "ASCII-96") {
      code = kFormatAscii96;
      return;
    }
    close_unit(kLoadUnit);
    if (error.ok()) error.set(" .i96-file has illegal format code " + first.str());
    return;
  }
  if (!error.ok()) return;
  if (opened(full_path, "dat", "l", "-cc", -1, error)) {
    UnformattedRecords records(load_stream());
    std::string first;
    if (records.next(first) && first.substr(0, 8) == "binary92") {
      code = kFormatBinary92;
      return;
    }
    close_unit(kLoadUnit);
    opendatfile(kLoadUnit, full_path, "dat", "l", "seq", "lis", 0, error);
    if (!error.ok()) {
      close_unit(kLoadUnit);
      return;
    }
    text_extension.set("dat");
  } else if (!error.ok()) {
    return;
  } else if (!opened(full_path, "asc", "a", "lis", 0, error)) {
    if (error.ok()) error.set("&fnf");
    return;
  } else {
    text_extension.set("asc");
  }
  recognise_text_file(code);
}

namespace {

// Reads the open file (an IED file is opened again) into on-line file j.
void read_file(int code, CTxt path, int j, int& nK, Err& error) {
  UnitCloser closer(kLoadUnit);
  if (code == kFormatAscii96) {
    StreamRecords lines(load_stream());
    return fileread96(lines, j, nK, error);
  }
  if (code == kFormatBinary92) {
    UnformattedRecords records(load_stream());
    Binary92Reader reader(records);
    return filereadold(reader, j, nK, error);
  }
  if (code == kFormatAscii92) {
    StreamRecords lines(load_stream());
    Ascii92Reader reader(lines);
    return filereadold(reader, j, nK, error);
  }
  opendatfile(kLoadUnit, path, text_extension, "l", "seq", "lis", 0, error);
  if (!error.ok()) return;
  IedReader reader(load_stream());
  filereadold(reader, j, nK, error);
}

// Loads one file; false when the user gave no name.
bool load_one(LoadPass& pass, Err& error) {
  Text<kPathChars> path;
  int code = 0;
  for (;;) {
    askpath(pass.question, pass.name, last_directory, path);
    if (lenu(path) == 0) return false;
    openorvfile(path, code, error);
    if (!(error == "&fnf")) break;
    gong(1);
    std::cout << "Cannot find data file " << path.used() << '\n';
    error.clear();
    pass.question.set(" Load file");
  }
  if (!error.ok()) return false;
  int j = 0, nK = 0;
  olfcreate(j, nK, "&noask", "&noask", error);
  if (!error.ok()) return false;
  read_file(code, path, j, nK, error);
  Err ignored;
  if (!error.ok()) {
    // Nothing of a file that could not be read in full is kept: its new
    // on-line file, the last one, goes, and the memory is as before.
    memblockput(j, 0, -1, nullptr, ignored);
    return false;
  }
  tolfp(j, "fil", pass.name, ignored);
  tolfp(j, "dir", last_directory, ignored);
  olfclos(j, nK, error);
  memfilestatp(j, pass.status, error);
  return true;
}

}  // namespace

void fileload(Txt argument, Err& error) {
  if (!error.ok()) {
    std::cout << "FileLoad/ error on entry\n";
    return;
  }
  for (CTxt given = argument;; given = CTxt(" ")) {
    LoadPass pass = set_up(given);
    if (!load_one(pass, error) || !pass.repeat || !error.ok()) return;
  }
}

}  // namespace orv
