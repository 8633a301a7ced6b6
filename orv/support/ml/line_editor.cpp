// Line editor of orv: linedi and warte.
#include "support/ml/line_editor.h"

#include <iostream>

#include "support/crash.h"
#include "support/ml/line_reader.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

// The prompt ">" and its two blanks take three columns, so a command typed
// under a character of the text shown above addresses that character.
constexpr int kPromptWidth = 3;

void print_editor_help() {
  std::cout << "line editor commands :\n"
            << "position the following under characters to be changed :\n"
            << "   i  insert (at location of i)\n"
            << "   r  replace (one character by string of any length)\n"
            << "   d  delete (use rddd to replace four characters)\n";
}

std::string asked(CTxt prompt) {
  Line answer;
  fragec(prompt, answer);
  return answer.used();
}

// Runs the command at one column on character pos of the text. A column
// behind the end of the text addresses nothing.
void edit_at(Txt text, char command, int pos) {
  if (pos > text.len()) return;
  switch (command) {
    case 'd':
      delvonbis(text, pos, pos);
      break;
    case 'i':
      insert(text, pos, asked("Insert text >"));
      break;
    case 'r': {
      std::string by = asked("Replace text >");
      delvonbis(text, pos, pos);
      insert(text, pos, by);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void linedi(Txt text) {
  for (;;) {
    std::cout << text.used() << '\n';
    Line commands;
    fragec(">", commands);
    if (lenu(commands) == 0) return;
    if (commands == "?") {
      print_editor_help();
      continue;
    }
    // From the right, so that the columns further left stay valid.
    for (int k = 77; k >= 1; --k) edit_at(text, commands(k), k + kPromptWidth);
  }
}

void warte() {
  Line answer;
  fragec(" .. to continue, press RETURN", answer);
  if (lenu(answer) != 0) gong(1);
}

}  // namespace orv
