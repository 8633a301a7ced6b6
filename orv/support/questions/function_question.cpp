// Function library: choosing a function by number or symbol.
#include "support/questions/function_question.h"

#include <iostream>

#include "support/crash.h"
#include "support/numerics/function_library.h"
#include "support/numerics/function_table.h"
#include "support/ml/line_reader.h"
#include "support/text/number_extraction.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

void ask_function(CTxt question, Txt answer, int n) {
  if (n >= 0 && n <= 99)
    fragehd(question, answer, libfu.symbol[n]);
  else
    frageh(question, answer);
}

void print_input_help() {
  std::cout << "INPUT HELP/\n"
               "   required input : the number or the symbol of a function\n"
               "   here is a list of all allowed functions :\n";
  fuhelp("A", "B");
}

// An answer that is a number alone: accepted when that number has a
// function. Returns false when the answer is not a number alone; the
// number it holds becomes n either way.
bool number_answer(CTxt answer, int& n, bool& accepted) {
  Text<20> shape(answer.sub(1, 20));
  fi1i(shape, n);
  kontrakt(shape);
  if (!(shape == "#")) return false;
  accepted = qfudefined(n);
  return true;
}

bool symbol_answer(CTxt answer, int& n) {
  for (int k = 0; k <= 99; ++k) {
    if (lenu(libfu.symbol[k]) > 0 && answer == libfu.symbol[k]) {
      n = k;
      return true;
    }
  }
  return false;
}

// True when answer chooses a function (then in n); false when it must be
// asked again, after the help or the bell.
bool choose(CTxt answer, int& n) {
  if (lenu(answer) == 0) {
    gong(2);
    return false;
  }
  if (answer(1) == '?' || answer(1) == 'h') {
    print_input_help();
    return false;
  }
  bool accepted = false;
  if (!number_answer(answer, n, accepted)) accepted = symbol_answer(answer, n);
  if (!accepted) gong(2);
  return accepted;
}

}  // namespace

void fuask(CTxt question, CTxt answer, int& n, double& p2) {
  Line work(answer);
  for (;;) {
    if (lenu(work) == 0) ask_function(question, work, n);
    if (choose(work, n)) break;
    work.blank();
  }
  if (n >= 50) p2 = raskd(" 2nd argument", p2);
}

}  // namespace orv
