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
#include "shell/selection.h"
#include "support/console.h"
#include "support/error_report.h"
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

// The end of the terminal input ends the run as "qui" does: the graphic
// display is closed first.
void quit_at_end_of_input() {
  Err error;
  grachoice("-", "", error);
}

}  // namespace

int run_orv() {
  set_quit_action(quit_at_end_of_input);
  LoopState s;
  print_banner();
  include_setup_file();
  load_initial_files(s);
  ligetdef(s.selection);
  std::cout << "\n You reach the ORV command level. For help, type h\n\n";
  for (;;) {
    nextcommand(s.stream, s.word, s.args, s.number, s.selection, s.in_place);
    CommandCall call{s.selection, s.in_place, s.args, s.word, s.number,
                     s.error};
    if (dispatch_command(call) == Outcome::quit) return 0;
    run_tail(s);
  }
}

}  // namespace orv
