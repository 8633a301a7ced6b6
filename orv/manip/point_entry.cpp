// Entry of the second operand per point: the input modes, the questions
// per channel and the menu after a bad answer.
#include "manip/point_entry.h"

#include <iostream>
#include <string>

#include "support/questions/integer_question.h"
#include "support/questions/pair_questions.h"
#include "support/questions/text_question.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

// The modes and columns, remembered for the run.
struct Modes {
  int y_mode = 1;    // 1 one number, 2 one column, 3 value and error columns
  int d_mode = 2;    // 1 errors typed after the values, 2 all errors 0
  int y_column = 1;  // 1 .. 10
  int d_column = 0;  // 0 .. 10; 0 gives the error 0
};
Modes modes;

constexpr int kNumbers = 10;

using Answer = Text<40>;

// The one number of an answer that holds nothing else; false when bad.
bool one_number(CTxt answer, double& v) {
  Answer shape(answer);
  fi1r(shape, v);
  kontrakt(shape);
  return shape == "#";
}

// The value (and in mode 3 the error) from the columns; false when bad.
bool columns(CTxt answer, double& v, double& e) {
  Answer work(answer);
  double numbers[kNumbers + 1];
  int count = 0;
  findr(work, kNumbers, count, numbers, 0);
  if (count > kNumbers) count = kNumbers;
  if (count < modes.y_column) return false;
  v = numbers[modes.y_column - 1];
  if (modes.y_mode != 3) return true;
  if (modes.d_column == 0) {
    e = 0.0;
    return true;
  }
  if (count < modes.d_column) return false;
  e = numbers[modes.d_column - 1];
  return true;
}

// The menu after a bad answer: the channel to go on with, or -1 for the
// escape.
int after_bad_answer(int i) {
  std::cout << " Bad input - what now ?\n"
               "   (0) break\n"
               "   (1) repeat from channel 1\n"
               "   (2) one channel back\n";
  switch (iaskmu(" Option", 0, 2)) {
    case 0:
      return -1;
    case 1:
      return 1;
    default:
      return i > 1 ? i - 1 : 1;
  }
}

std::string channel_prompt(int i, const double* x) {
  return " channel" + cr4(i).str() + ", x = " + general_form(x[i - 1], 12, 5);
}

// Asks the channels from 1 on; errors_pass asks the errors after the
// values. false on the escape.
bool ask_channels(int n, const double* x, const int* flags, double* values,
                  double* errors, bool errors_pass) {
  for (int i = 1; i <= n;) {
    if (flags != nullptr && flags[i - 1] == 0) {
      ++i;
      continue;
    }
    std::string prompt = channel_prompt(i, x);
    if (errors_pass) prompt += ", y = " + general_form(values[i - 1], 12, 5);
    Answer answer;
    fragec(prompt + " --> ", answer);
    double v = 0, e = 0;
    const bool good = errors_pass || modes.y_mode == 1 ? one_number(answer, v)
                                                       : columns(answer, v, e);
    if (good) {
      (errors_pass ? errors : values)[i - 1] = v;
      if (!errors_pass && modes.y_mode == 3) errors[i - 1] = e;
      ++i;
      continue;
    }
    i = after_bad_answer(i);
    if (i < 0) return false;
  }
  return true;
}

}  // namespace

void pointentryfile(Err& error) {
  std::cout << " Input mode for y :\n"
               "   (1) enter individually\n"
               "   (2) y from multicolumn\n"
               "   (3) y-d from multicolumn\n";
  modes.y_mode = iaskdmu(" Option", modes.y_mode, 0, 3);
  if (modes.y_mode == 0) return error.set(" ");
  if (modes.y_mode == 2) {
    if (modes.y_column < 1) modes.y_column = 1;
    modes.y_column = iaskdmu(" Read y from column", modes.y_column, 0, 10);
    if (modes.y_column <= 0) return error.set(" ");
  }
  if (modes.y_mode == 3) {
    if (modes.y_column < 1) modes.y_column = 1;
    if (modes.d_column < 0) modes.d_column = 0;
    // Columns that end the command are not the next defaults.
    int y = 0, d = 0;
    i2fraged(" Read y,d from columns", y, d, modes.y_column, modes.d_column);
    if (y <= 0 || d < 0) return error.set(" ");
    if (y > kNumbers || d > kNumbers)
      return error.set(" max. number of columns exceeded");
    modes.y_column = y;
    modes.d_column = d;
    return;
  }
  std::cout << " Input mode for d :\n"
               "   (1) enter individually\n"
               "   (2) common value 0.0\n";
  modes.d_mode = iaskdmu(" Option", modes.d_mode, 0, 2);
  if (modes.d_mode == 0) error.set(" ");
}

void pointentryspectrum(int j, int n, const double* x, const int* flags,
                        double* values, double* errors, Err& error) {
  std::cout << " enter 2nd argument for spectrum " << cl3(j).used() << " :\n";
  if (!ask_channels(n, x, flags, values, errors, false)) return error.set(" ");
  if (modes.y_mode == 3) return;
  if (modes.d_mode == 1) {
    std::cout << " Now enter the error :\n";
    if (!ask_channels(n, x, flags, values, errors, true)) error.set(" ");
    return;
  }
  for (int i = 0; i < n; ++i) errors[i] = 0.0;
}

}  // namespace orv
