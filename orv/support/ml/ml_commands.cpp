// ML interpreter of orv: the dispatcher and the commands on the task stack,
// the session stack and the variables; the parameter register and the ML
// files have files of their own.
//
// The help text of "\?" (ml_help.cpp) describes the commands of the
// dispatch table below; a command added here is described there.
#include "support/ml/ml_commands.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "support/crash.h"
#include "support/text/date_time_text.h"
#include "support/text/error_text.h"
#include "support/text/integer_fields.h"
#include "support/ml/line_reader.h"
#include "support/text/list_syntax.h"
#include "support/ml/ml_files.h"
#include "support/ml/ml_help.h"
#include "support/text/number_extraction.h"
#include "support/ml/parameter_register.h"
#include "support/terminal_control.h"

namespace orv {

namespace {

// One ML command being executed: its word, the rest of its line, the
// command error text and the reply.
struct Command {
  Line word;
  Line rest;
  Err error;
  Txt reply;
};

void fail(Command& c, CTxt message) { c.error.set(message); }

// ---- Commands ----

void help(Command&) { print_ml_help(); }

void array_sizes(Command&) {
  unlog_ml_line();
  std::cout << " Maximum number of include lines = " << cr5(MLT).str() << '\n'
            << " Size of session stack           = " << cr5(kSessionSize).str()
            << '\n';
}

void date_and_time(Command&) {
  unlog_ml_line();
  std::cout << datum(9).str() << ", " << zeit(8).str() << '\n';
}

void quit(Command&) {
  clearscroll();
  std::cout << "\\ML quit" << std::endl;
  std::exit(0);
}

void execute_tasks(Command& c) {
  if (ml.nTask < 1) return fail(c, "\\e : no tasks on stack");
  start_tasks();
}

void empty_tasks(Command&) {
  ml.nTask = 0;
  ml.sesslog = 1;
  input_from_terminal();
}

// Selection flags of the list commands, one per task line or session entry.
std::array<bool, MLT> selected;

// Prints a listing line, cut at 80 characters.
void print_cut(const std::string& text) { std::cout << Line(text).used() << '\n'; }

// Writes the listing lines of the selected task lines, each kept ready
// beside its task line: only the number is written in. The lines go
// straight to the stream's buffer, as one write of the stream would send
// them, without its checks for every line.
void print_task_lines() {
  static const std::array<Text<3>, MLT> numbers = [] {
    std::array<Text<3>, MLT> t;
    for (int k = 0; k < MLT; ++k) t[k] = cr3(k + 1);
    return t;
  }();
  const std::ostream::sentry ready(std::cout);
  if (!ready) return;
  std::streambuf& out = *std::cout.rdbuf();
  for (int i = 0; i < ml.nTask; ++i) {
    if (!selected[i]) continue;
    TaskListing& listing = ml.task.listing(i);
    char* number = listing.text.data() + TaskListing::kNumber;
    number[0] = numbers[i](1);
    number[1] = numbers[i](2);
    number[2] = numbers[i](3);
    if (out.sputn(listing.text.data(), listing.length) != listing.length) {
      std::cout.setstate(std::ios::badbit);
      return;
    }
  }
}

void list_tasks(Command& c) {
  if (lenu(c.rest) != 0) {
    decnlist(c.rest, selected.data(), MLT, c.error);
    if (!c.error.ok()) return;
  } else {
    selected.fill(false);
    std::fill_n(selected.begin(), std::clamp(ml.nTask, 0, MLT), true);
  }
  if (ml.nTask < 0) {
    std::cout << " PROGRAM ERROR/ nTask<0\n";
    ml.nTask = 0;
  } else if (ml.nTask > MLT) {
    std::cout << " PROGRAM ERROR/ nTask>MLT\n";
    ml.nTask = 0;
  } else if (ml.nTask == 0) {
    std::cout << "\\lt : no tasks on stack\n";
  } else {
    print_task_lines();
  }
}

void select_tasks(Command& c) {
  decnlist(c.rest, selected.data(), MLT, c.error);
  if (!c.error.ok()) return;
  int kept = 0;
  for (int i = 0; i < ml.nTask; ++i) {
    if (selected[i]) ml.task.set(kept++, ml.task[i]);
  }
  ml.nTask = kept;
  if (kept == 0) empty_tasks(c);
}

void list_session(Command& c) {
  unlog_ml_line();
  if (lenu(c.rest) == 0) {
    std::cout << "\\ls : the last entry was no. " << cl4(ml.nSess).used() << '\n'
              << "      use \\ls <list> to see selected entries\n";
    return;
  }
  decnlist(c.rest, selected.data(), ml.nSess, c.error);
  if (!c.error.ok()) return;
  std::cout << "\\ls : listing entries " << c.rest.used() << '\n';
  for (int i = 1; i <= ml.nSess; ++i) {
    if (selected[i - 1]) print_cut(cr4(i).str() + "/ " + ml.sess[i - 1].used());
  }
}

// "\x list": the listed session entries behind the pending task lines.
void recall(Command& c) {
  unlog_ml_line();
  decnlist(c.rest, selected.data(), kSessionSize, c.error);
  if (!c.error.ok()) return;
  std::vector<Line> entries;
  for (int i = 1; i <= kSessionSize; ++i) {
    if (!selected[i - 1]) continue;
    if (i > ml.nSess) {
      return fail(c, "\\x : entry " + cl4(i).used() +
                         " is beyond the last entry no. " + cl4(ml.nSess).used());
    }
    entries.push_back(ml.sess[i - 1]);
  }
  if (!queue_at_tail(entries)) return fail(c, kTaskStackFull);
  start_tasks();
}

void switch_echo(Command& c) {
  if (c.rest == "-") {
    ml.echo = 0;
  } else if (c.rest == "+") {
    ml.echo = 1;
  } else if (lenu(c.rest) == 0) {
    std::cout << (ml.echo != 0 ? "\\v : echo is on  (\\v - switches it off)"
                               : "\\v : echo is off (\\v + switches it on)")
              << '\n';
  } else {
    fail(c, "\\v : use + or - to switch echo on or off");
  }
}

void reset(Command&) {
  if (ml.InUnit == 5) return;
  input_from_terminal();
  std::cout << "\\ ML reset\n"
            << "\\ control returned to console\n"
            << "\\ type \"\\et\"   to void the stack\n"
            << "\\ type \"\\e\"    to continue execution\n";
}

void assign(Command& c) {
  char d = c.word(2);
  if (d < '0' || d > '9') {
    c.reply.set("\\ML-noc");
    return;
  }
  ml.vars[d - '0'].set(c.word.from(4).used());
}

void bell(Command& c) {
  int n = 1;
  if (c.rest == "#") {
    fail(c, "abuse of # !!");
    n = 0;
  } else if (lenu(c.rest) != 0) {
    n = 0;
    fi1n(c.rest, n);
    if (!(c.rest == "#")) {
      fail(c, "\\b : no positive integer given");
      n = 0;
    }
  }
  gong(n);
}

// "\* n text": n copies of the text ahead of the pending lines.
void repeat(Command& c) {
  unlog_ml_line();
  int n = 0;
  fi1n(c.rest, n);
  if (c.rest(1) != '#') {
    return fail(c, "\\* : no positive integer in \"" + c.rest.used() + "\"");
  }
  delvonbis(c.rest, 1, 1);
  delleft(c.rest);
  if (n > MLT - ml.nTask) return fail(c, kTaskStackFull);
  std::vector<Line> copies(n, c.rest);
  queue_at_head(copies);
  start_tasks();
}

// "\*=a,b text": one copy of the text per list item, "*" replaced by it.
void repeat_over_list(Command& c) {
  unlog_ml_line();
  Line list(c.word.from(4));
  if (lenu(list) == 0) return fail(c, "\\*= no list given");
  std::vector<Line> copies;
  while (lenu(list) > 0) {
    Line item;
    takevordel(list, item, ",");
    Line copy(c.rest);
    replacec(copy, "*", item.used());
    copies.push_back(copy);
  }
  if (!queue_at_head(copies)) return fail(c, kTaskStackFull);
  start_tasks();
}

void parameter(Command& c) { parameter_command(c.rest, c.reply, c.error); }

void include(Command& c) { include_ml_file(c.word, c.rest, c.reply, c.error); }

void write_session(Command& c) {
  write_session_file(c.word, c.rest, c.reply, c.error);
}

void not_implemented(Command& c) {
  fail(c, "\\ ML command not implemented");
}

// ---- Dispatch ----

enum class Match { exact, prefix, first };

struct Entry {
  const char* word;
  Match match;
  void (*run)(Command&);
};

// Checked in this order; the first match decides. "prefix" compares the
// first three characters of the word, "first" its first character.
constexpr Entry kCommands[] = {
    {"\\?", Match::exact, help},
    {"\\?a", Match::exact, array_sizes},
    {"\\dt", Match::exact, date_and_time},
    {"\\b", Match::exact, bell},
    {"\\qui", Match::exact, quit},
    {"\\e", Match::exact, execute_tasks},
    {"\\lt", Match::exact, list_tasks},
    {"\\et", Match::exact, empty_tasks},
    {"\\st", Match::exact, select_tasks},
    {"\\i", Match::exact, include},
    {"\\ie", Match::prefix, include},
    {"\\ws", Match::prefix, write_session},
    {"\\ls", Match::exact, list_session},
    {"\\v", Match::exact, switch_echo},
    {"\\x", Match::exact, recall},
    {"\\reset", Match::exact, reset},
    {"\\*", Match::exact, repeat},
    {"\\*=", Match::prefix, repeat_over_list},
    {"\\p", Match::exact, parameter},
    {"$", Match::first, assign},
};

bool matches(const Entry& e, const Line& word) {
  switch (e.match) {
    case Match::exact:
      return word == e.word;
    case Match::prefix:
      return word.sub(1, 3) == e.word;
    case Match::first:
      return word(1) == e.word[0];
  }
  return false;
}

void dispatch(Command& c) {
  for (const Entry& e : kCommands) {
    if (matches(e, c.word)) return e.run(c);
  }
  not_implemented(c);
}

// ---- Line checks ----

bool is_escape(CTxt line) {
  return qsubstreq(line, 1, "\\..") || qsubstreq(line, 1, "\\%") ||
         qsubstreq(line, 1, "\\$") || qsubstreq(line, 1, "\\\\");
}

[[noreturn]] void no_ml_line(CTxt line) {
  for (int i = 1; i <= std::min(10, line.len()); ++i) {
    std::cout << " Text (i) = ichar : " << i << ", "
              << static_cast<int>(static_cast<unsigned char>(line(i))) << '\n';
  }
  std::cout << " again, as string :" << line.used() << '\n';
  absturz1("ExeML", "No \"\\\" command");
}

}  // namespace

void exeml(Txt line, Txt reply) {
  if (line.len() < 1 || (line(1) != '\\' && line(1) != '$')) no_ml_line(line);
  reply.blank();
  if (is_escape(line)) {
    delvonbis(line, 1, 1);
    return;
  }
  Command c{{}, {}, {}, reply};
  Line text(line.sub(1, 80));
  takevordel(text, c.word, " ");
  c.rest = text;
  dispatch(c);
  if (!c.error.ok()) c.reply.set("\\ML-err: " + c.error.used());
}

}  // namespace orv
