// Line reader of orv: taking, echoing, logging and substituting input lines.
#include "support/ml/line_reader.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "support/console.h"
#include "support/crash.h"
#include "support/interrupt.h"
#include "support/text/integer_fields.h"
#include "support/ml/ml_commands.h"

namespace orv {

MlState ml;

namespace {

// True while exeml runs a line that this reader logged, so that a command
// that must not be replayed can take its entry out again.
bool ml_line_logged = false;

// True while a question that uses the cursor keys reads its answer.
bool cursor_keys_taken = false;

// Columns of the session log line: the prompt annotation starts here.
constexpr int kNoteColumn = 45;

bool is_terminal_prompt_blank(CTxt prompt) { return prompt == "\\-"; }

constexpr const char* kControlRefused =
    " control character (cursor key?) in the line: refused"
    " - please repeat input";
constexpr const char* kLongRefused =
    " line longer than 80 characters: nothing of it is taken"
    " - please repeat input";

// Why a typed line is not taken: a line is kept to 80 characters, and a
// longer one would lose its end without a word; a control character (the
// escape sequence of a cursor key) would become part of a name or a
// command. nullptr when the line is taken.
const char* refusal(const std::string& typed) {
  if (cursor_keys_taken) {
    const size_t end = typed.find_last_not_of(' ');
    const std::string key = typed.substr(0, end == std::string::npos ? 0 : end + 1);
    if (key == kCursorUp || key == kCursorDown) return nullptr;
  }
  for (unsigned char c : typed) {
    if ((c < 0x20 && c != '\t') || c == 0x7f) return kControlRefused;
  }
  const size_t last = typed.find_last_not_of(' ');
  const size_t used = last == std::string::npos ? 0 : last + 1;
  return used > static_cast<size_t>(Line().len()) ? kLongRefused : nullptr;
}

// Reads a line from the terminal after showing the prompt; in message mode
// the prompt line is ended and nothing is read. A refused line is
// answered by its message and the prompt is shown again.
void read_terminal(CTxt prompt, bool message, Line& line) {
  for (;;) {
    if (is_terminal_prompt_blank(prompt)) {
      std::cout << ' ';
    } else {
      std::cout << CTxt(prompt).used() << "  ";
    }
    if (message) {
      std::cout << '\n';
      return;
    }
    std::string typed;
    if (!read_console_line(typed)) end_of_input(prompt.used());
    interruption_point();  // Ctrl-C while typing: the line is dropped
    ml.includes = 0;
    if (const char* why = refusal(typed)) {
      gong(1);
      std::cout << why << '\n';
      continue;
    }
    line.set(typed);
    return;
  }
}

// " /n/ " with n the number of pending task lines.
std::string pending_marker(int n) {
  return " /" + cl6(n).used() + "/ ";
}

// The echo of a line taken from the task stack (n lines were pending).
void echo_task_line(CTxt prompt, const Line& line, int n) {
  int used = lenu(line);
  if (line == "%") {
    std::cout << '\n';
  } else if (line(1) == '%') {
    std::cout << line.used() << '\n';
  } else if (line(1) == '\\') {
    if (used < 76) {
      std::cout << pending_marker(n) << line.used() << '\n';
    } else {
      std::cout << pending_marker(n) << "..\n .. \n" << line.used() << '\n';
    }
  } else {
    std::string head = prompt.used() + pending_marker(n);
    if (lenu(prompt) + used < 73) {
      std::cout << head << line.used() << '\n';
    } else {
      std::cout << head << "..\n .. \n" << line.used() << '\n';
    }
  }
}

// Removes the prompt annotation " %? ..." of a replayed session line.
void cut_prompt_note(Line& line) {
  int p = jpos1(line.from(kNoteColumn), "%?");
  if (p <= line.len() - kNoteColumn + 1) line.from(kNoteColumn + p - 1).blank();
}

// Takes task line 1 (unless in message mode) and echoes it.
void read_task(CTxt prompt, bool message, Line& line) {
  interruption_point();  // Ctrl-C stops a running macro before its next line
  int pending = ml.nTask;
  if (!message) {
    line = ml.task[0];
    ml.task.drop_first();
    --ml.nTask;
    cut_prompt_note(line);
  }
  if (ml.echo != 0 && !(line == "\\v -")) {
    if (message) {
      std::cout << prompt.used() << '\n';
    } else {
      echo_task_line(prompt, line, pending);
    }
  }
  if (ml.nTask == 0) {
    ml.InUnit = 5;
    ml.sesslog = 1;
  }
}

// The session log line of a line read for the prompt, or of a message.
Line log_line(const Line& line, CTxt prompt, bool message) {
  Line entry;
  if (message) {
    entry(1) = '%';
    entry.from(kNoteColumn).set("  ! " + prompt.used());
  } else if (lenu(line) < kNoteColumn) {
    entry = line;
    entry.from(kNoteColumn).set(" %? " + prompt.str());
  } else {
    compose3(entry, line, " %? ", prompt);
  }
  return entry;
}

bool is_ml_line(const Line& line) {
  if (line(1) == '\\') return !(line == "\\-") && !(line == "\\");
  return line(1) == '$' && line(3) == '=';
}

// Runs an ML command line and reports its reply. False when the line is no
// ML command after all and is to be read as ordinary input.
bool execute(Line& line, bool logged) {
  Line reply;
  ml_line_logged = logged;
  exeml(line, reply);
  ml_line_logged = false;
  if (reply == "\\ML-noc") return false;
  if (lenu(reply) == 0) return true;
  bool failed = qsubstreq(reply, 1, "\\ML-err");
  if (failed) gong(3);
  if (failed || ml.echo != 0) std::cout << reply.used() << '\n';
  return true;
}

// Replaces the n characters at i by the text; returns the text's length.
int replace_at(Line& line, int i, int n, CTxt by) {
  delvonbis(line, i, i + n - 1);
  insert(line, i, by);
  return by.len();
}

// The line break at column i: the rest of the line becomes the next input
// line. False when the break cannot be made (the line goes on unchanged).
bool break_line(Line& line, int i) {
  if (i + 2 > line.len()) {
    gong(5);
    std::cout << "STRANGE INPUT/ break \"\\ \" at end of input line\n";
    return false;
  }
  Line rest(line.from(i + 2));
  if (!queue_at_head({&rest, 1})) {
    gong(3);
    std::cout << "\\ML-err: " << kTaskStackFull << '\n';
    return false;
  }
  line.from(i).blank();
  ml.InUnit = 0;
  return true;
}

// Substitutes variables and constants, removes escapes, strips the comment
// and makes the line break.
void substitute(Line& line) {
  const int n = line.len();
  int i = 1;
  while (i <= n) {
    char c = line(i);
    char next = i < n ? line(i + 1) : ' ';
    if (c == '%') {
      line.from(i).blank();
      return;
    }
    if (c == '\\' && (next == '\\' || next == '$' || next == '%')) {
      delvonbis(line, i, i);
      i += 1;  // the escaped character stays plain; the next one is examined
    } else if (c == '$' && next >= '0' && next <= '9') {
      i += replace_at(line, i, 2, ml.vars[next - '0'].used());
    } else if (qsubstreq(line, i, "\\pi")) {
      i += replace_at(line, i, 3, "3.1415926536");
    } else if (qsubstreq(line, i, "\\2pi")) {
      i += replace_at(line, i, 4, "6.2831853072");
    } else if (c == '\\' && next == ' ' && i != 1 && break_line(line, i)) {
      return;
    } else {
      ++i;
    }
  }
}

// The fall-back when the task stack is empty although input should come
// from it: input returns to the terminal.
void empty_task_stack(CTxt prompt) {
  gong(6);
  std::cout << prompt.used() << '\n'
            << " PROGRAM ERROR/ Lies/ nTask < 0\n"
            << " control returned\n";
  ml.InUnit = 5;
  ml.sesslog = 1;
  ml.nTask = 0;
}

}  // namespace

void lies(CTxt prompt, Txt answer) {
  const bool message = answer.sub(1, 4) == "&noq";
  Line work_prompt;
  Line line;
  for (;;) {
    work_prompt.set(prompt.sub(1, 80));
    bool log = false;
    for (;;) {
      line.blank();
      log = ml.sesslog != 0;
      if (ml.InUnit == 5) {
        read_terminal(work_prompt, message, line);
      } else if (ml.InUnit == 0) {
        if (ml.nTask < 1) {
          empty_task_stack(work_prompt);
          return;
        }
        read_task(work_prompt, message, line);
      } else {
        absturz("Lies", "InUnit o.o.r.");
      }
      if (!(line == "..")) break;
      work_prompt.set(" ..");
    }
    if (log) savesessline(log_line(line, work_prompt, message));
    if (message) return;
    if (is_ml_line(line)) {
      if (execute(line, log)) continue;
    } else if (line(1) == '%') {
      continue;
    }
    substitute(line);
    answer.set(line);
    return;
  }
}

void lies_cursor_keys(CTxt prompt, Txt answer) {
  // Reset also when Ctrl-C ends the question.
  struct Taken {
    Taken() { cursor_keys_taken = true; }
    ~Taken() { cursor_keys_taken = false; }
  } taken;
  lies(prompt, answer);
}

void savesessline(CTxt text) {
  if (ml.nSess >= kSessionSize) {
    std::cout << "\\.. session has become very long: deleting first entries\n";
    constexpr int dropped = 250;
    std::copy(ml.sess.begin() + dropped, ml.sess.end(), ml.sess.begin());
    ml.nSess = kSessionSize - dropped;
  }
  ml.sess[ml.nSess].set(text);
  ++ml.nSess;
}

void unlog_ml_line() {
  if (!ml_line_logged || ml.nSess < 1) return;
  --ml.nSess;
  ml_line_logged = false;
}

TaskLines::TaskLines() {
  for (int p = 0; p < MLT; ++p) {
    ring_[p].listing.text.fill(' ');
    set(p, ring_[p].line);
  }
}

void TaskLines::set(int i, const Line& line) {
  Place& p = ring_[place(i)];
  p.line = line;
  constexpr int kShown = Line::size - TaskListing::kHead;
  char* text = p.listing.text.data();
  std::memcpy(text, "\\lt     : ", TaskListing::kHead);
  std::memcpy(text + TaskListing::kHead, line.data(), kShown);
  const int n = lenu(CTxt(line.data(), kShown));
  // A blank line ends at the colon.
  const int end = n == 0 ? TaskListing::kHead - 1 : TaskListing::kHead + n;
  text[end] = '\n';
  p.listing.length = end + 1;
}

bool queue_at_head(std::span<const Line> lines) {
  int k = static_cast<int>(lines.size());
  if (k > MLT - ml.nTask) return false;
  ml.task.open_front(k);
  for (int i = 0; i < k; ++i) ml.task.set(i, lines[i]);
  ml.nTask += k;
  return true;
}

bool queue_at_tail(std::span<const Line> lines) {
  int k = static_cast<int>(lines.size());
  if (k > MLT - ml.nTask) return false;
  for (int i = 0; i < k; ++i) ml.task.set(ml.nTask + i, lines[i]);
  ml.nTask += k;
  return true;
}

void start_tasks() {
  if (ml.nTask > 0) ml.InUnit = 0;
}

void input_from_terminal() { ml.InUnit = 5; }

}  // namespace orv
