// Time-of-flight reduction: the IN3 run dialog.
#include "raw/tof/in3_stub.h"

#include <iostream>

#include "support/questions/list_questions.h"
#include "support/questions/yes_no_question.h"
#include "support/text/fixed_text.h"

namespace orv {

namespace {

// The answers of the last call.
struct In3Answers {
  int calls = 0;
  Text<80> runs;
  int rest_as_before = 0;
  int monitor = 1;
};
In3Answers in3;

}  // namespace

void rrt_in_in3() {
  std::cout << "read data of IN3 and store S(2th,w) for isotropic\n";
  ++in3.calls;
  // The array holds at most 100 runs and n says how many were entered; with n at 0 the loop is
  // skipped and the dialog goes on.
  int numbers[100] = {};
  int n = 0;
  getjlist("Sample run number", in3.runs, 100, n, numbers, 0, 999999);
  for (int i = 0; i < n; ++i) {
    // A zero ends the dialog here, but calls is already raised, so the next call asks whether the
    // rest is as before.
    if (numbers[i] == 0) {
      std::cout << "Bad number of run : " << numbers[i] << '\n';
      return;
    }
  }
  if (in3.calls > 1) {
    in3.rest_as_before = qaskd("The rest as before ?", in3.rest_as_before);
    if (in3.rest_as_before) return;
  }
  in3.monitor = qaskd("Normalization to Monitor ?", in3.monitor);
}

}  // namespace orv
