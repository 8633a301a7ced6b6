// Array questions: the entry prompts, the shapes of one entry and the end
// of the input.
#include "support/questions/array_questions.h"

#include <iostream>
#include <string>

#include "support/text/answer_shapes.h"
#include "support/crash.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

template <int N>
Text<N> entry_prompt(int i, const char* tail) {
  Text<N> p(" Entry " + cl6(i).str());
  append(p, tail);
  return p;
}

void print_array_help() {
  std::cout << " INPUT HELP/\n"
            << "     enter array elements (real values)\n"
            << "     after each element, type RETURN\n"
            << "     type RETURN to end the input\n";
}

}  // namespace

// n grows only when a value is stored, so help or a rejected answer asks for the same entry again.
void raskarray(double values[], int maxn, int& n) {
  if (maxn <= 0) absturz("rAskArray", "M<1");
  n = 0;
  while (n < maxn) {
    Text<80> answer;
    frageh(entry_prompt<80>(n + 1, " [end]"), answer);
    double v = 0;
    fi1r(answer, v);
    kontrakt(answer);
    // Only an answer reduced to exactly "#" is stored; a number with other text beside it ends at
    // the gong.
    if (answer == "#") {
      values[n++] = v;
    } else if (lenu(answer) == 0) {
      // n already holds the count, and the message about a full array is skipped.
      return;
    } else if (answer == "?") {
      print_array_help();
    } else {
      gong(3);
    }
  }
  std::cout << " array completely filled\n";
}

void raskpairs(double x[], double y[], int maxn, int& n) {
  // Unlike raskarray, this returns quietly and leaves n as it was.
  if (maxn < 1) return;
  for (int i = 1; i <= maxn;) {
    Text<60> answer;
    frageh(entry_prompt<60>(i, " : enter X, Y [end]"), answer);
    RealAnswer a = real_shape(answer, 2);
    // Both tests are needed: text without a number also has count 0, but must not end the input.
    if (a.count == 0 && lenu(a.shape) == 0) {
      // Entry i is still open, so RETURN at entry 3 gives n = 2.
      n = i - 1;
      return;
    }
    if (a.shape == "##" || a.shape == "#,#") {
      x[i - 1] = a.found[0];
      y[i - 1] = a.found[1];
      ++i;
    } else {
      gong(3);
    }
  }
  n = maxn;
}

}  // namespace orv
