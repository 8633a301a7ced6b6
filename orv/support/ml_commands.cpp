// ML interpreter of orv: the dispatcher and the commands on the task stack,
// the session stack and the variables.
//
// The help text of "\?" (ml_help.cpp) describes the commands of the
// dispatch table below; a command added here is described there.
#include "support/ml_commands.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "support/crash.h"
#include "support/error_text.h"
#include "support/line_reader.h"
#include "support/list_syntax.h"
#include "support/ml_help.h"
#include "support/number_extraction.h"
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

void select_tasks(Command& c) {
  decnlist(c.rest, selected.data(), MLT, c.error);
  if (!c.error.ok()) return;
  int kept = 0;
  for (int i = 0; i < ml.nTask; ++i) {
    if (selected[i]) ml.task[kept++] = ml.task[i];
  }
  ml.nTask = kept;
  if (kept == 0) empty_tasks(c);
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
    {"\\b", Match::exact, bell},
    {"\\qui", Match::exact, quit},
    {"\\e", Match::exact, execute_tasks},
    {"\\et", Match::exact, empty_tasks},
    {"\\st", Match::exact, select_tasks},
    {"\\v", Match::exact, switch_echo},
    {"\\reset", Match::exact, reset},
    {"\\*", Match::exact, repeat},
    {"\\*=", Match::prefix, repeat_over_list},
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
