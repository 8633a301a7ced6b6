// Line reader of orv: every input line, the ML state record and its stacks.
//
// Every line orv reads, a command as well as the answer to any question,
// comes through lies: from the ML task stack while that holds lines (a
// macro is running), else from the terminal. The reader shows the prompt or
// echoes the macro line, logs the line on the session stack, executes ML
// command lines (exeml, ml_commands.h), skips comment lines, substitutes
// the variables $0..$9 and "\pi", "\2pi", splits the line at a backslash
// followed by a blank, and strips the comment.
#pragma once

#include <array>
#include <span>

#include "support/text/fixed_text.h"

namespace orv {

inline constexpr int MLT = 2049;           // capacity of the task stack
inline constexpr int kSessionSize = 1000;  // capacity of the session stack
inline constexpr int kParameters = 50;     // capacity of the parameter register
inline constexpr int kVariables = 10;      // the variables $0 .. $9

using Line = Text<80>;  // every input line is 80 characters

// A task line as "\lt" lists it: "\lt ", its number in 3 columns, " : "
// and the line, the whole cut at 80 characters and ended at its last
// character, then the line end. The number is written in when it is listed.
struct TaskListing {
  static constexpr int kNumber = 4;   // the column of the number, from 0
  static constexpr int kHead = 10;    // "\lt ", the number and " : "
  std::array<char, 81> text;
  int length = 0;  // with the line end
};

// The pending lines of the task stack, line 0 read next. They are held in
// a ring, so that taking the next line or putting lines in front of it
// moves none of the others. Each line keeps its listing beside it, made
// when the line is written, so that listing a full stack many times over
// costs little.
class TaskLines {
 public:
  TaskLines();
  const Line& operator[](int i) const { return ring_[place(i)].line; }
  // The listing of line i, its number not yet written in.
  TaskListing& listing(int i) { return ring_[place(i)].listing; }
  // Line i becomes the line.
  void set(int i, const Line& line);
  // Line 1 becomes line 0.
  void drop_first() { head_ = (head_ + 1) % MLT; }
  // k places open in front of line 0: the former line 0 becomes line k.
  void open_front(int k) { head_ = (head_ + MLT - k % MLT) % MLT; }

 private:
  struct Place {
    Line line;
    TaskListing listing;
  };
  int place(int i) const { return (head_ + i) % MLT; }
  std::array<Place, MLT> ring_;
  int head_ = 0;  // the place of line 0
};

// The state of the ML for the whole run. Arrays are indexed from 0: task[0]
// is task line 1, sess[0] session entry 1, vars[d] the variable $d.
struct MlState {
  int InUnit = 5;     // next line from: 5 the terminal, 0 the task stack
  int sesslog = 1;    // non-zero: lines read are logged on the session stack
  TaskLines task;     // pending input lines, task[0] read next
  int nTask = 0;      // lines on the task stack, 0 .. MLT
  std::array<Line, kSessionSize> sess;  // log of lines read, oldest first
  int nSess = 0;                        // entries on the session stack
  std::array<Text<16>, kParameters> pnam;  // names of the parameter register
  std::array<Text<48>, kParameters> pval;  // values of the parameter register
  int nPar = 0;                            // register entries in use
  std::array<Text<16>, kVariables> vars;   // the variables, $0 first
  int echo = 1;  // non-zero: task lines and ML replies are printed
  int includes = 0;  // includes begun since the last line typed at the terminal
};
extern MlState ml;

// Reads the next line for a question with this prompt into answer (cut or
// blank-padded to its length). When answer begins with "&noq" on entry the
// prompt is only shown (and logged) as a message; nothing is read and
// answer is left as it is. At the end of the terminal input the program
// ends as on "qui".
void lies(CTxt prompt, Txt answer);

// The cursor keys up and down as the terminal sends them: the only escape
// sequences a typed line may hold, alone on the line, and only for a
// question that uses them.
inline constexpr const char* kCursorUp = "\x1b[A";
inline constexpr const char* kCursorDown = "\x1b[B";
// As lies, for a question that uses the cursor keys: a typed line that is
// one of them is passed on. lies refuses every typed line with a control
// character and every line longer than 80 characters.
void lies_cursor_keys(CTxt prompt, Txt answer);

// Appends a line to the session stack; at 1000 entries the oldest 250 are
// dropped first (with a message).
void savesessline(CTxt text);

// Takes the entry that the line reader logged for the ML line now being
// executed out of the session stack again; nothing when that line was not
// logged (it came from a routine or from an unlogged include).
void unlog_ml_line();

// ---- The task stack ----

// Puts the lines at the head of the task stack, in their order, ahead of
// the pending lines. False, and nothing changes, when they do not fit.
bool queue_at_head(std::span<const Line> lines);
// Puts the lines at the tail, behind the pending lines; false when they do
// not fit.
bool queue_at_tail(std::span<const Line> lines);
// Message of a refused queueing: the task stack is full.
inline constexpr const char* kTaskStackFull =
    "task stack full (2049 lines): nothing queued";
// Starts the pending lines: the next line comes from the task stack. Input
// stays at the terminal while the stack is empty.
void start_tasks();
// Input returns to the terminal; the pending lines stay.
void input_from_terminal();

}  // namespace orv
