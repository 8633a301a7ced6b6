// File opening of orv: the keyword checks, the statuses with their
// messages and the overwrite question.
#include "support/files/file_opening.h"

#include <iostream>
#include <string>

#include "support/crash.h"
#include "support/files/file_names.h"
#include "support/files/file_units.h"
#include "support/text/messages.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

Access access_of(CTxt keyword) {
  if (keyword == "seq") return Access::sequential;
  if (keyword == "app") return Access::append;
  if (keyword == "dir") return Access::direct;
  absturz("OpenDatFile", "acIn o.o.r.");
}

// The messages carry the full name with its 80 characters; the error text
// cuts what does not fit.
void fail(Err& error, const char* words, CTxt full) {
  error.set(words + full.str());
}

void open_existing(int unit, CTxt full, Access access, bool unformatted,
                   Err& error) {
  std::string path = system_file_name(full);
  // A FIFO would stop the program in its first read, a device such as
  // /dev/zero never ends: only regular files are read.
  if (is_special_file(path)) {
    fail(error, kNotRegular, full);
    return;
  }
  if (open_unit(unit, path, Disposition::old_file, access, unformatted)) return;
  if (open_unit(unit, path, Disposition::old_file, Access::sequential, false)) {
    fail(error, "wrong access keyword for old file ", full);
  } else {
    fail(error, "cannot open old file ", full);
  }
}

void open_new(int unit, CTxt full, Access access, bool unformatted,
              Err& error) {
  std::string path = system_file_name(full);
  close_unit(unit);
  if (file_exists(path)) {
    fail(error, "File ", full);
    append(error, " already exists");
  } else if (!open_unit(unit, path, Disposition::new_file, access,
                        unformatted)) {
    fail(error, "cannot create file ", full);
  }
}

// The question shows the used part of the name, so that it ends in the
// words asked; a question too long for one line of 80 characters shows the
// name on a line of its own.
int ask_overwrite(CTxt full) {
  const std::string tail = " exists already - overwrite ?";
  std::string head = " File " + full.used();
  if (head.size() + tail.size() <= 80) return qask(head + tail);
  std::cout << head << '\n';
  return qask(tail);
}

// An existing file is overwritten after the question (or, when warn, after
// a warning). Existence is tested without opening the file, so that a file
// that cannot be read is not taken for absent and overwritten unasked.
// A FIFO, a device or a socket is never written from its start (the file
// that replaced it would destroy it); appending goes on at its end. A
// directory fails in the open, as a file that may not be written does.
void open_overwriting(int unit, CTxt full, bool warn, Access access,
                      bool unformatted, Err& error) {
  std::string path = system_file_name(full);
  close_unit(unit);
  if (access != Access::append && is_special_file(path)) {
    fail(error, kNotRegular, full);
    return;
  }
  if (file_exists(path)) {
    int yes = 1;
    if (warn) {
      say2(" WARNING/ file " + full.str(), " will be overwritten");
    } else {
      yes = ask_overwrite(full);
    }
    if (yes == 0) {
      error.set(kOverwriteRefused);
      return;
    }
  }
  if (!open_unit(unit, path, Disposition::either, access, unformatted)) {
    fail(error, "cannot open file ", full);
  }
}

void openexe(int unit, CTxt full, CTxt status, Access access,
             int record_length, Err& error) {
  bool unformatted = record_length == -1;
  if (status == "a" || status == "l") {
    open_existing(unit, full, access, unformatted, error);
  } else if (status == "n") {
    open_new(unit, full, access, unformatted, error);
  } else if (status == "n?" || status == "n!" || status == "e") {
    open_overwriting(unit, full, status == "e", access, unformatted, error);
  } else {
    std::cout << " stat = " << status.str() << '\n';
    absturz("OpenExe", "stat o.o.r.");
  }
}

}  // namespace

void openfile(int unit, CTxt name, CTxt ext, CTxt status, Err& error) {
  opendatfile(unit, name, ext, status, "seq", "lis", 0, error);
}

void opendatfile(int unit, CTxt name, CTxt ext, CTxt status, CTxt access,
                 CTxt carriage_control, int record_length, Err& error) {
  Text<80> full;
  filenamemake(full, name, ext);
  Access mode = access_of(access);
  if (!(carriage_control == "-cc" || carriage_control == "for" ||
        carriage_control == "lis")) {
    absturz("OpenDatFile", "cc o.o.r.");
  }
  if (record_length < -1 || record_length > 2499) {
    absturz("OpenDatFile", "irec o.o.r.");
  }
  openexe(unit, full, status, mode, record_length, error);
}

}  // namespace orv
