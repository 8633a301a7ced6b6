// ML files of orv: including ML files and writing the session.
#include "support/ml/ml_files.h"

#include <iostream>
#include <string>
#include <vector>

#include "support/files/file_opening.h"
#include "support/files/file_units.h"
#include "support/text/integer_fields.h"
#include "support/ml/line_reader.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

constexpr const char* kReadIn = "\\i + ML file read in";
constexpr const char* kWritten = "\\ws + session file written";
constexpr const char* kDump = "~/Dump";
constexpr const char* kContinue = ">";
constexpr int kMlUnit = 61;  // the file unit of ML files

// ---- Reading records ----

enum class Read { record, end, error, too_long };

// The next record of an ML file as an 80-character line (a longer record
// is cut, a carriage return at its end dropped). A record past the line
// limit of files ends the include: too_long, and the record holds its
// first characters.
Read read_record(std::istream& in, Line& line, std::string& record) {
  switch (read_file_line(in, record)) {
    case LineRead::end: return Read::end;
    case LineRead::bad: return Read::error;
    case LineRead::too_long: return Read::too_long;
    case LineRead::ok: break;
  }
  line.set(record);
  return Read::record;
}

void set_read_error(Read r, const std::string& record, Err& error) {
  if (r == Read::too_long) {
    error.set("\\i : ML file line over 1 MiB: " + quoted_start(record));
  } else {
    error.set("\\i : error while reading ML file");
  }
}

// ---- Including ----

// What an include reads: the file, its first line to queue, and whether
// the lines are logged as they are read.
struct Include {
  Line name;
  int start = 1;
  bool expand = false;
};

// An include that stopped at a full task stack. "\i >" opens the file
// again and goes on from its start line, the first record not queued, in
// the mode of the include it continues. Another include or a session write
// forgets it: ML files share one file unit.
struct Continuation {
  bool pending = false;
  Include rest;
};
Continuation continuation;

// The start line "-n" at the front of rest: taken out of rest. False when
// the word behind "-" is not one unsigned integer.
bool take_start_line(Line& rest, int& start) {
  delvonbis(rest, 1, 1);
  Line word;
  takevordel(rest, word, " ");
  delleft(rest);
  int n = 0;
  fi1n(word, n);
  if (!(word == "#")) return false;
  start = n;
  return true;
}

// The include that the command asks for; false with the error text set
// when it asks for none.
bool parse_include(CTxt word, CTxt rest_text, Include& inc, Err& error) {
  Line rest(rest_text);
  if (word == "\\ied") rest.set(kDump);
  delleft(rest);
  inc.expand = qsubstreq(word, 1, "\\ie");
  if (rest(1) == '-' && !take_start_line(rest, inc.start)) {
    error.set("\\i -: no line number given");
    return false;
  }
  if (lenu(rest) == 0) {
    error.set("\\i : no include file given");
    return false;
  }
  if (rest == kContinue) {
    if (!continuation.pending) {
      error.set("\\i : no include file to continue");
      return false;
    }
    inc = continuation.rest;
    return true;
  }
  inc.name = rest;
  return true;
}

// Reads the records of the include onto the task stack; false with the
// error text set when it fails.
bool queue_records(std::istream& in, const Include& inc, Err& error) {
  int count = 0;
  Line record;
  std::string text;
  for (; count < inc.start - 1; ++count) {
    Read r = read_record(in, record, text);
    if (r == Read::record) continue;
    if (r == Read::end) {
      error.set("\\i -: eof before reaching start line");
    } else {
      set_read_error(r, text, error);
    }
    return false;
  }
  // Room for the included lines, and one line more for "\i >".
  const int room = MLT - 1 - ml.nTask;
  std::vector<Line> lines;
  for (;;) {
    Read r = read_record(in, record, text);
    if (r == Read::end) break;
    if (r == Read::too_long) {
      set_read_error(r, text, error);
      return false;
    }
    if (r == Read::error) {
      queue_at_head(lines);
      set_read_error(r, text, error);
      return false;
    }
    ++count;
    if (static_cast<int>(lines.size()) == room) {
      // The stack is full: "\i >" goes directly behind the included lines,
      // so the rest of the file runs before the lines that were pending.
      lines.push_back(Line("\\i >"));
      continuation = {true, {inc.name, count, inc.expand}};
      std::cout << "\\i : include file too long, buffered from line"
                << cl8(count).str() << '\n';
      break;
    }
    lines.push_back(record);
  }
  queue_at_head(lines);
  return true;
}

// An ML file that includes itself would run for ever: past this many
// includes begun since the last line typed at the terminal, the pending
// lines are dropped and input returns to the terminal.
constexpr int kIncludeLimit = 10000;

void stop_includes(Err& error) {
  ml.nTask = 0;
  ml.sesslog = 1;
  input_from_terminal();
  error.set("\\i : 10000 includes since the last typed line: stopped");
}

void run_include(const Include& inc, Txt reply, Err& error) {
  if (++ml.includes > kIncludeLimit) return stop_includes(error);
  // With 2048 lines pending not even one included line and "\i >" fit.
  if (ml.nTask >= MLT - 1) return error.set(kTaskStackFull);
  openfile(kMlUnit, inc.name, "ml", "a", error);
  if (!error.ok()) return;
  UnitCloser closer(kMlUnit);
  if (!queue_records(*unit_stream(kMlUnit), inc, error)) return;
  reply.set(kReadIn);
  start_tasks();
  if (inc.expand) {
    unlog_ml_line();
  } else if (ml.nTask > 0) {
    // The included lines are not logged: the session keeps the command.
    ml.sesslog = 0;
  }
}

// ---- Writing the session ----

// Writes the text as the ML file of this name (status "e" of the file
// layer: an existing file is overwritten after a warning, and replaced
// only once the text is completely written).
void write_ml_file(CTxt name, const std::string& text, Err& error) {
  openfile(kMlUnit, name, "ml", "e", error);
  if (!error.ok()) return;
  *unit_stream(kMlUnit) << text;
  if (!close_unit(kMlUnit))
    error.set("\\ws : error while writing to session file");
}

// The session stack as an ML file: one record per entry, its used part.
std::string session_text() {
  std::string text;
  for (int i = 0; i < ml.nSess; ++i) text += ml.sess[i].used() + '\n';
  return text;
}

}  // namespace

void include_ml_file(CTxt word, CTxt rest, Txt reply, Err& error) {
  Include inc;
  if (!parse_include(word, rest, inc, error)) return;
  continuation.pending = false;
  run_include(inc, reply, error);
}

void write_session_file(CTxt word, CTxt rest, Txt reply, Err& error) {
  unlog_ml_line();
  Line name(rest);
  if (word == "\\wsd") name.set(kDump);
  delleft(name);
  if (lenu(name) == 0) return error.set("\\ws : no output file given");
  continuation.pending = false;
  write_ml_file(name, session_text(), error);
  if (error.ok()) reply.set(kWritten);
}

}  // namespace orv
