// File-name dialog of orv: the question with its directory, "cd", the
// confirmation of short names and the retry after a failed open.
#include "support/questions/file_dialog.h"

#include <iostream>
#include <string>

#include "support/crash.h"
#include "support/text/error_text.h"
#include "support/files/file_opening.h"
#include "support/questions/text_question.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

bool offers_directory(CTxt directory) {
  return lenu(directory) > 0 && !(directory == kNoDirectory);
}

void print_help(CTxt name, CTxt directory) {
  std::cout << " INPUT HELP/\n"
            << "    the program is going to open an external data file\n"
            << "    by default, the external file name will be \""
            << name.used() << "\"\n"
            << "    enter any name to overwrite this default\n"
            << "    enter \"\\\" if you don't want to open a file at all\n";
  if (directory == kNoDirectory) return;
  if (lenu(directory) == 0) {
    std::cout << "    by default, files will be opened in the directory "
                 "from which this program was started\n";
  } else {
    std::cout << "    by default, files will be opened in directory "
              << directory.used() << '\n';
  }
  std::cout << "    enter \"cd <dir_name>\" to change this default\n";
}

// A control character in a name (an escape sequence that came in from a
// macro line or a variable) would name a file that cannot be typed again.
bool has_control_character(CTxt text) {
  for (int i = 1; i <= text.len(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text(i));
    if ((c < 0x20 && c != '\0') || c == 0x7f) return true;
  }
  return false;
}

// Asks until the user names a file (possibly blank); false when the
// question is to be asked again.
bool ask_name(CTxt question, Txt name, Txt directory) {
  Text<80> shown(question);
  if (offers_directory(directory)) {
    append(shown, " (dir=" + directory.used() + ")");
  }
  Text<80> answer;
  fragehd(shown, answer, name);
  if (answer == "?") {
    print_help(name, directory);
    return false;
  }
  if (qsubstreq(answer, 1, "cd ") && !(directory == kNoDirectory)) {
    directory.set(answer.from(4));
    delleft(directory);
    return false;
  }
  if (has_control_character(answer)) {
    gong(1);
    std::cout << " file name with control characters refused"
                 " - please repeat input\n";
    return false;
  }
  if (answer == "y" || answer == "1") {
    gong(2);
    if (qask(" Indeed " + answer.used() + " ?") == 0) return false;
  }
  name.set(answer);
  return true;
}

}  // namespace

void askopendatfile(CTxt question, int unit, Txt name, Txt directory,
                    CTxt ext, CTxt status, CTxt access, CTxt carriage_control,
                    int record_length) {
  Text<80> asked(question);
  for (;;) {
    if (!(asked == "&noq")) {
      while (!ask_name(asked, name, directory)) {
      }
    }
    if (lenu(name) == 0) return;
    Text<80> full(name);
    if (offers_directory(directory)) {
      full.set(directory.used() + "/" + name.str());
    }
    Err error;
    opendatfile(unit, full, ext, status, access, carriage_control,
                record_length, error);
    if (error.ok()) return;
    if (!(error == kOverwriteRefused)) {
      gong(3);
      std::cout << error.used() << '\n';
    }
    if (asked == "&noq") asked.set(" Enter other filename");
    name.blank();
  }
}

void askopenfile(CTxt question, int unit, Txt name, Txt directory, CTxt ext,
                 CTxt status) {
  askopendatfile(question, unit, name, directory, ext, status, "seq", "lis", 0);
}

}  // namespace orv
