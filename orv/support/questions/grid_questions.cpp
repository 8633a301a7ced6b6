// Grid questions: first value, step, last value and the count they give.
#include "support/questions/grid_questions.h"

#include <iostream>
#include <string>

#include "support/crash.h"
#include "support/questions/real_question.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

// The most points a grid can count; a last value that gives more fails.
constexpr double kMostPoints = 2147483647.0;

struct GridDefaults {
  // The first default. raskgrid passes its own first value, which the
  // first answer overwrites: the reach of the last default and a repeated
  // pass then start from the first value just entered.
  const double& first;
  double step;
  double last;
};

double ask_with_default(const std::string& prompt, bool offered, double def) {
  return offered ? raskd(prompt, def) : rask(prompt);
}

// The count of points from first to last, or 0 when last does not lie at
// or beyond first within the countable reach.
int count_points(double first, double step, double last) {
  double count = (last - first + step / 100000) / step + 1;
  if (!(last >= first) || !(count < kMostPoints)) return 0;
  return static_cast<int>(count);
}

// One pass; false when the pass is to be repeated.
bool ask_grid_pass(const std::string& name, double values[], int maxn, int& n,
                   const GridDefaults& d) {
  double first = raskd(" Enter " + name + "(1)", d.first);
  values[0] = first;
  double step = ask_with_default(" Step in " + name, d.step > 0, d.step);
  int count = 0;
  if (step > 1e-30 && step <= 1e30) {
    bool offered = d.first + d.step <= d.last &&
                   d.last <= d.first + (maxn - 1) * d.step;
    double last = ask_with_default(" Enter " + name + "(n)", offered, d.last);
    count = count_points(first, step, last);
  }
  if (count > 0) {
    std::cout << " => number of points = " << count << '\n';
    if (count <= maxn) {
      for (int i = 0; i < count; ++i) values[i] = first + i * step;
      n = count;
      return true;
    }
    gong(1);
    std::cout << " allowed maximum is " << maxn << '\n';
    return false;
  }
  gong(3);
  std::cout << " BAD INPUT\n";
  if (qask(" Correct ?") != 0) return false;
  n = 0;
  return true;
}

void ask_grid(CTxt name, double values[], int maxn, int& n,
              const GridDefaults& d) {
  std::string used = name.used();
  while (!ask_grid_pass(used, values, maxn, n, d)) {
  }
}

}  // namespace

void raskgrid(CTxt name, double values[], int maxn, int& n) {
  if (maxn < 2) absturz("rAskGrid", "M<2");
  double step = values[1] - values[0];
  double last = n >= 2 && n <= maxn ? values[n - 1] : values[0];
  ask_grid(name, values, maxn, n, {values[0], step, last});
}

void raskgriddef(CTxt name, double values[], int maxn, int& n,
                 double first_default, double step_default,
                 double last_default) {
  if (maxn < 2) absturz("rAskGridDef", "M<2");
  ask_grid(name, values, maxn, n, {first_default, step_default, last_default});
}

}  // namespace orv
