// Start-up and command loop: the banner, the setup file, the initial load,
// and the loop with the tail that every command runs.
#include "commands/command_loop.h"

#include <iostream>
#include <string>

#include "commands/command_stream.h"
#include "commands/command_table.h"
#include "graphics/graphics_commands.h"
#include "shell/file_commands.h"
#include "shell/formats/file_load.h"
#include "shell/memory/block_store.h"
#include "shell/selection.h"
#include "support/console.h"
#include "support/error_report.h"
#include "support/files/file_units.h"
#include "support/interrupt.h"
#include "support/ml/line_reader.h"
#include "support/ml/ml_commands.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

namespace {

// The state of the loop for the whole run.
struct LoopState {
  Err error;                        // the outcome of the current command
  FileSelection selection;          // the files the next command works on
  Text<kStreamChars> stream{kPromptStream};  // commands waiting
  Text<80> args;                    // the argument text of the command
  Text<80> word;                    // the command word, comparable form
  int number = 0;                   // the number taken from the word
  int in_place = 0;                 // 1: outputs overwrite their inputs
};

void print_banner() {
  const std::string stars(55, '*');
  std::cout << "\n " << stars << "\n\n"
            << " This is ORV\n"
            << " Linux Version 1.04 - July 2004\n\n"
            << ' ' << stars << "\n\n";
}

// Queues the first setup file found; a successful include replies "\i +".
void include_setup_file() {
  for (const char* place :
       {"orv.su", "../orv.su", "../../orv.su", "~/orv.su", "/opt/orv/orv.su"}) {
    Text<80> command(std::string("\\i ") + place);
    Text<80> reply;
    exeml(command, reply);
    if (reply.sub(1, 4) == "\\i +") return;
  }
  std::cout << "\n Could not load setup file orv.su\n\n";
}

// Loads the files that the user (or the setup file) names, until an empty
// answer.
void load_initial_files(LoopState& s) {
  s.args.blank();
  fileload(s.args, s.error);
  if (!s.error.ok()) fehlergong(s.error, 3);
}

// After every command: the report of a failure (which drops the commands
// still waiting), the clean-up and the move of the selection.
void run_tail(LoopState& s) {
  if (!s.error.ok()) {
    fehlergong(s.error, 3);
    s.stream.set(kPromptStream);
  }
  fileclean();
  ligetdef(s.selection);
  std::cout << '\n';
}

// Ctrl-C stopped the command (or the typing of the command line): the
// commands and macro lines still waiting are dropped, the files it had
// open are abandoned (one being rewritten stays as it was), and a command
// that ran leaves the on-line memory and the selection as they were
// before it.
void answer_interrupt(LoopState& s, bool command_ran,
                      const FileSelection& selection_before) {
  clear_interrupt();
  std::cout.clear();
  discard_units();
  s.stream.set(kPromptStream);
  ml.nTask = 0;
  ml.sesslog = 1;
  input_from_terminal();
  s.error.clear();
  if (!command_ran) {
    std::cout << '\n';
    return;
  }
  if (memkeeprestore()) {
    s.selection = selection_before;
    std::cout << "\n interrupted - on-line memory as before the command\n";
  } else {
    std::cout << "\n interrupted - the files made so far are kept\n";
  }
}

// Reads and runs one command; false on "qui". The memory of the
// command's start is kept while it runs, for an interrupt.
bool run_command(LoopState& s) {
  const FileSelection selection_before = s.selection;
  bool command_ran = false;
  memkeepbegin();
  try {
    nextcommand(s.stream, s.word, s.args, s.number, s.selection, s.in_place);
    CommandCall call{s.selection, s.in_place, s.args, s.word, s.number,
                     s.error};
    command_ran = true;
    if (dispatch_command(call) == Outcome::quit) return false;
    // A command whose work ended early on Ctrl-C without an interruption
    // point of its own is answered here.
    interruption_point();
  } catch (const Interrupted&) {
    answer_interrupt(s, command_ran, selection_before);
  }
  memkeepend();
  run_tail(s);
  return true;
}

// Runs a step of the start-up; Ctrl-C ends the step, and the start goes on.
template <typename Step>
void start_up_step(LoopState& s, Step step) {
  try {
    step();
  } catch (const Interrupted&) {
    answer_interrupt(s, false, s.selection);
  }
}

// The end of the terminal input ends the run as "qui" does: the graphic
// display is closed first.
void quit_at_end_of_input() {
  Err error;
  grachoice("-", "", error);
}

}  // namespace

namespace {

LoopState loop;  // the state of the command loop of the run

}  // namespace

void start_orv() {
  install_signal_handling();
  set_quit_action(quit_at_end_of_input);
  print_banner();
  start_up_step(loop, include_setup_file);
  start_up_step(loop, [] { load_initial_files(loop); });
  ligetdef(loop.selection);
  std::cout << "\n You reach the ORV command level. For help, type h\n\n";
}

bool run_next_command() { return run_command(loop); }

void reset_command_loop() {
  loop = LoopState{};
  // No level of the selection stack keeps a number, and the count of
  // files that ligetdef compares with is that of the memory now.
  FileSelection every;
  every.count = kMaxSelected;
  for (int i = 0; i < kMaxSelected; ++i) every.numbers[i] = i + 1;
  listackio(0, every);
  ligetdef(loop.selection);
  loop.selection = FileSelection{};
}

int run_orv() {
  start_orv();
  while (run_next_command()) {
  }
  return 0;
}

}  // namespace orv
