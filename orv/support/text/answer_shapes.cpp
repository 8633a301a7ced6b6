// Answer shapes of the pair and triple questions.
#include "support/text/answer_shapes.h"

#include <initializer_list>
#include <iostream>

#include "support/crash.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

// One rule: the shapes it accepts and, per output, the index of the found
// number that replaces it (-1: the output keeps its default).
struct Rule {
  std::initializer_list<const char*> shapes;
  int take[3];
};

// The third entry of take is left zero here; the pair form of take() stops after two and does not
// read it.
const Rule kPairRules[] = {
    {{""}, {-1, -1}},
    {{"#,"}, {0, -1}},
    {{",#"}, {-1, 0}},
    {{"#,#", "##"}, {0, 1}},
};

// "5,,7" has the shape "#,,#" and the numbers {5, 7}: {0, -1, 1} sets the first output to 5 and
// the third to 7 and leaves the second alone. A shape not listed, such as "#,#", is refused.
const Rule kTripleRules[] = {
    {{""}, {-1, -1, -1}},
    {{"#,,"}, {0, -1, -1}},
    {{",#,"}, {-1, 0, -1}},
    {{",,#"}, {-1, -1, 0}},
    {{"##,", "#,#,"}, {0, 1, -1}},
    {{"#,,#"}, {0, -1, 1}},
    {{",##", ",#,#"}, {-1, 0, 1}},
    {{"#,#,#", "###"}, {0, 1, 2}},
};

// The number of outputs N comes from the array passed in. An unmatched shape returns false with
// the outputs untouched.
template <class T, int N, class Rules>
bool take(const Rules& rules, CTxt shape, const T found[], T* const (&out)[N]) {
  for (const Rule& rule : rules) {
    for (const char* s : rule.shapes) {
      if (!(shape == s)) continue;
      for (int i = 0; i < N; ++i) {
        if (rule.take[i] >= 0) *out[i] = found[rule.take[i]];
      }
      return true;
    }
  }
  return false;
}

// Runs before findi or findr is given the capacity.
void check_capacity(int capacity) {
  if (capacity < 1 || capacity > 4) absturz1("AnswerShape", "capacity o.o.r.");
}

}  // namespace

const char* const kPairShapesHint =
    " answer \"x, y\" or \"x y\" or \"x, \" or \" ,y\" or \" \"";

void print_pair_shapes_help() {
  std::cout << " INPUT HELP:\n" << kPairShapesHint << '\n';
}

void print_triple_shapes_help() {
  std::cout << " INPUT HELP:\n"
            << " answer \"x,y,z\" or leave out a number to accept the default\n";
}

IntegerAnswer integer_shape(CTxt answer, int capacity) {
  check_capacity(capacity);
  IntegerAnswer a;
  // The answer is copied because findi rewrites its text, putting "#" for the numbers it finds.
  a.shape.set(answer);
  findi(a.shape, capacity, a.count, a.found);
  // Blanks go only after the numbers are found: "3 4" gives "##", where squeezing first would join
  // them into 34.
  kontrakt(a.shape);
  return a;
}

RealAnswer real_shape(CTxt answer, int capacity) {
  check_capacity(capacity);
  RealAnswer a;
  a.shape.set(answer);
  findr(a.shape, capacity, a.count, a.found, 0);
  kontrakt(a.shape);
  return a;
}

bool take_pair(CTxt shape, const int found[], int& first, int& second) {
  // Pointers to the caller's variables, which hold the defaults on entry.
  int* const out[2] = {&first, &second};
  return take(kPairRules, shape, found, out);
}

bool take_pair(CTxt shape, const double found[], double& first,
               double& second) {
  double* const out[2] = {&first, &second};
  return take(kPairRules, shape, found, out);
}

bool take_triple(CTxt shape, const int found[], int& first, int& second,
                 int& third) {
  int* const out[3] = {&first, &second, &third};
  return take(kTripleRules, shape, found, out);
}

bool take_triple(CTxt shape, const double found[], double& first,
                 double& second, double& third) {
  double* const out[3] = {&first, &second, &third};
  return take(kTripleRules, shape, found, out);
}

}  // namespace orv
