// Yes/no questions: prompt, help and the one-letter answers.
#include "support/questions/yes_no_question.h"

#include <iostream>
#include <string_view>

#include "support/crash.h"
#include "support/ml/line_reader.h"

namespace orv {

namespace {

// Modes 0 and 1 leave the text as given. Mode 3 writes def through ch1, so 12, which has no
// one-digit form, shows as " [*] ?".
Text<80> compose_prompt(CTxt text, int def, int mode) {
  Text<80> p(text);
  if (mode == 2) append(p, def != 0 ? " [y] ?" : " [n] ?");
  if (mode == 3) append(p, " [" + ch1(def).str() + "] ?");
  return p;
}

void print_help(int def, int mode) {
  std::cout << "INPUT HELP/\n"
            << "   required input : a logical value\n"
            << "   format :  1,+,y,Y,j,J  or  0,-,n,N \n";
  // Mode 1 hides the default in the prompt, so help is where the user sees it.
  if (mode >= 1) {
    std::cout << "   default value = " << ch1(def).str() << '\n'
              << "      answer RETURN to obtain the default value\n";
  }
}

}  // namespace

int qaskgen(CTxt prompt, int def, int mode) {
  Text<80> shown = compose_prompt(prompt, def, mode);
  for (;;) {
    Text<80> line;
    lies(shown, line);
    if (line == "?") {
      print_help(def, mode);
      continue;
    }
    if (lenu(line) == 0) {
      // A non-zero default such as 7 is returned as 1, so callers get 0 or 1.
      if (mode >= 1) return def != 0 ? 1 : 0;
      gong(5);
      continue;
    }
    // Must come before the length test: " y " then counts as one letter, while "yes" keeps its
    // three and falls through to the bell.
    kontrakt(line);
    if (lenu(line) == 1) {
      if (std::string_view("1yYjJ+").find(line(1)) != std::string_view::npos)
        return 1;
      if (std::string_view("0nN-").find(line(1)) != std::string_view::npos)
        return 0;
    }
    gong(3);
  }
}

int qask(CTxt prompt) { return qaskgen(prompt, 0, 0); }
int qaskdu(CTxt prompt, int def) { return qaskgen(prompt, def, 1); }
int qaskd(CTxt prompt, int def) { return qaskgen(prompt, def, 2); }
int qaskdi(CTxt prompt, int def) { return qaskgen(prompt, def, 3); }

}  // namespace orv
