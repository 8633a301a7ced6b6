// Pair and triple questions: prompts with the defaults, answer shapes and
// the messages for answers of no known shape.
#include "support/questions/pair_questions.h"

#include <iostream>
#include <string>

#include "support/text/answer_shapes.h"
#include "support/crash.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

// Drops the padding of the fixed-width field, so that a prompt reads [1,10] without gaps.
std::string num(int n) { return cl8(n).used(); }

Text<80> with_defaults(CTxt prompt, const std::string& brackets) {
  Text<80> p(prompt);
  append(p, brackets);
  return p;
}

// The callers pass one place more than they need, 3 for a pair and 4 for a triple, so that a
// surplus number is still seen and its shape matches no rule.
IntegerAnswer ask_integers(CTxt prompt, int capacity) {
  Text<80> answer;
  frageh(prompt, answer);
  return integer_shape(answer, capacity);
}

RealAnswer ask_reals(CTxt prompt, int capacity) {
  Text<80> answer;
  frageh(prompt, answer);
  return real_shape(answer, capacity);
}

void refuse_format() {
  std::cout << " BAD FORMAT/\n" << kPairShapesHint << '\n';
  gong(1);
}

// An integer pair with defaults; ordered demands min < max.
void ask_integer_pair(CTxt shown, int& first, int& second, int d1, int d2,
                      bool ordered) {
  for (;;) {
    IntegerAnswer a = ask_integers(shown, 3);
    // Set anew in each pass, because an accepted shape writes only the numbers it contains. With
    // defaults 1 and 10, a refused "9,2" followed by ",20" must give 1, 20 and not 9, 20.
    first = d1;
    second = d2;
    if (!take_pair(a.shape, a.found, first, second)) {
      refuse_format();
    } else if (ordered && !(first < second)) {
      // Equal numbers are refused too. The check also covers defaults: if they are not in order, a
      // blank line is refused.
      gong(4);
      std::cout << " BAD INPUT/ please let min < max\n";
    } else {
      return;
    }
  }
}

}  // namespace

void immfraged(CTxt prompt, int& min, int& max, int dmin, int dmax) {
  Text<80> shown =
      with_defaults(prompt, " [" + num(dmin) + "," + num(dmax) + "] ?");
  ask_integer_pair(shown, min, max, dmin, dmax, true);
}

void i2fraged(CTxt prompt, int& first, int& second, int dfirst, int dsecond) {
  Text<80> shown = with_defaults(
      prompt, " [ " + num(dfirst) + " , " + num(dsecond) + " ] ?");
  ask_integer_pair(shown, first, second, dfirst, dsecond, false);
}

void i2frage(CTxt prompt, int& first, int& second) {
  for (;;) {
    IntegerAnswer a = ask_integers(prompt, 3);
    // Only shapes with both numbers pass, so "4," is refused; the outputs stay untouched until
    // then.
    if (a.shape == "#,#" || a.shape == "##") {
      first = a.found[0];
      second = a.found[1];
      return;
    }
    refuse_format();
  }
}

void i3fraged(CTxt prompt, int& first, int& second, int& third, int dfirst,
              int dsecond, int dthird) {
  Text<80> shown = with_defaults(prompt, " [" + num(dfirst) + "," +
                                             num(dsecond) + "," + num(dthird) +
                                             "] ?");
  for (;;) {
    IntegerAnswer a = ask_integers(shown, 4);
    first = dfirst;
    second = dsecond;
    third = dthird;
    if (take_triple(a.shape, a.found, first, second, third)) return;
    // The outputs already hold the defaults here, so "?" ends the question with them. The integer
    // pairs have no such branch and treat "?" as a bad format.
    if (a.shape == "?") {
      print_triple_shapes_help();
      return;
    }
    gong(1);
  }
}

void raskpair(CTxt prompt, double& x, double& y, double dx, double dy) {
  // The text is for display; a number left out takes dx or dy itself, not a value read back from
  // the prompt.
  Text<80> shown = with_defaults(
      prompt, " [" + nice_text(dx) + " " + nice_text(dy) + "] ?");
  for (;;) {
    RealAnswer a = ask_reals(shown, 3);
    x = dx;
    y = dy;
    if (take_pair(a.shape, a.found, x, y)) return;
    if (a.shape == "?") {
      print_pair_shapes_help();
      return;
    }
    gong(1);
  }
}

void rasktrip(CTxt prompt, double& x, double& y, double& z, double dx,
              double dy, double dz) {
  Text<80> shown =
      with_defaults(prompt, " [" + nice_text(dx) + " " + nice_text(dy) + " " +
                                nice_text(dz) + "] ?");
  for (;;) {
    RealAnswer a = ask_reals(shown, 4);
    x = dx;
    y = dy;
    z = dz;
    // A number left out must be marked by its commas: "1,2" is refused because it does not tell
    // which one is missing, while "1,,2" keeps dy.
    if (take_triple(a.shape, a.found, x, y, z)) return;
    if (a.shape == "?") {
      print_triple_shapes_help();
      return;
    }
    gong(1);
  }
}

}  // namespace orv
