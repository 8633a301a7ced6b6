// Help lookup of orv: the help cache, loading a help file and finding a
// topic in it.
#include "support/ml/help_lookup.h"

#include <array>
#include <iostream>
#include <span>

#include "support/error_report.h"
#include "support/text/error_text.h"
#include "support/files/file_opening.h"
#include "support/files/file_units.h"
#include "support/text/messages.h"
#include "support/ml/parameter_register.h"
#include "support/ml/text_files.h"

namespace orv {

namespace {

constexpr int kHelpUnit = 37;
constexpr int kMostFiles = 20;
constexpr int kMostLines = 2000;

// The help files loaded in this run.
struct HelpCache {
  Err error;                               // of the last load
  int current = 0;                         // the file looked up, 1-based
  Text<40> directory;                      // "dir-hlp" at the last load
  Text<80> full_name;                      // the file being loaded
  int count = 0;                           // lines read by the last load
  std::array<Text<40>, kMostFiles> names;  // the loaded files, in order
  std::array<Text<80>, kMostLines> lines;  // their lines, one after another
  // offset[k]: the lines of files 1..k; file k holds offset[k-1]+1..offset[k]
  std::array<int, kMostFiles + 1> offset{};
  int files = 0;  // loaded files
};
HelpCache help;

// The number (1-based) of the loaded file of that name, 0 when none.
int loaded(CTxt file) {
  for (int k = 1; k <= help.files; ++k) {
    if (file == help.names[k - 1]) return k;
  }
  return 0;
}

void sorry(CTxt file, const std::string& why) {
  say2(" Help/" + file.str(), " sorry, " + why);
}

// Reads the file into the cache; true when it is loaded and current.
bool load(CTxt file) {
  if (help.files == kMostFiles) {
    sorry(file, "too many help-files open");
    return false;
  }
  texemlp("dir-hlp", help.directory);
  compose2(help.full_name, help.directory, file);
  UnitCloser closer(kHelpUnit);
  openfile(kHelpUnit, help.full_name, "hlp", "a", help.error);
  if (!help.error.ok()) {
    sorry(file, "cannot open help-file " + help.full_name.used());
    return false;
  }
  int n = help.files;
  help.names[n].set(file);
  std::span<Text<80>> free_lines(help.lines.begin() + help.offset[n],
                                 help.lines.end());
  readfile(kHelpUnit, free_lines, help.count, "&eof", help.error);
  if (!help.error.ok()) {
    fehlergong(help.error, 1);
    return false;
  }
  help.offset[n + 1] = help.offset[n] + help.count;
  help.files = n + 1;
  help.current = n + 1;
  return true;
}

// Prints the topic's text from the current file; false when the file has
// no such topic.
bool print_topic(CTxt topic) {
  Text<81> heading("*" + topic.str());
  int first = help.offset[help.current - 1];
  int last = help.offset[help.current];
  for (int i = first; i < last; ++i) {
    if (!(help.lines[i] == heading)) continue;
    for (int j = i + 1; j < last && help.lines[j](1) != '*'; ++j) {
      std::cout << help.lines[j].sub(1, 79).used() << '\n';
    }
    return true;
  }
  return false;
}

}  // namespace

void erstehilfe(CTxt file, CTxt topic) {
  help.error.clear();
  help.offset[0] = 0;
  help.current = loaded(file);
  if (help.current == 0 && !load(file)) return;
  if (!print_topic(topic)) {
    sorry(file, "there is no documentation on " + topic.str());
  }
}

}  // namespace orv
