// Range questions: default repair, pair shapes, the order check and the
// full-range word.
#include "support/questions/range_questions.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "support/text/answer_shapes.h"
#include "support/crash.h"
#include "support/text/nice_number.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

// Defaults in the wrong order are a caller's slip: say so and offer 0, 0.
void repair_defaults(const char* routine, double& dmin, double& dmax) {
  // Equal defaults pass this test and reach the question unchanged; the order check refuses them
  // later if RETURN is answered.
  if (!(dmin > dmax)) return;
  gong(8);
  std::cout << " BAD USE of Vyk/ " << routine << "/ bad defaults given :\n"
            << " min, max = " << nice_text(dmin) << ", " << nice_text(dmax)
            << '\n';
  // Reset only after the message, which must still show the old values (5, 1 prints "5, 1"). Both
  // are references, so the caller's variables become 0 too.
  dmin = 0;
  dmax = 0;
}

Text<80> with_defaults(CTxt prompt, double dmin, double dmax) {
  Text<80> p(prompt);
  append(p, " [" + nice_text(dmin) + " " + nice_text(dmax) + "] ?");
  return p;
}

// Strict order: 5, 5 is refused like 3, 1, with four bells and a message.
bool ordered(double min, double max) {
  if (max > min) return true;
  gong(4);
  std::cout << " BAD INPUT/ min < max required\n";
  return false;
}

}  // namespace

void raskrge(CTxt prompt, double& min, double& max, double& dmin,
             double& dmax) {
  repair_defaults("rAskRge", dmin, dmax);
  for (;;) {
    Text<80> answer;
    frageh(with_defaults(prompt, dmin, dmax), answer);
    RealAnswer a = real_shape(answer, 3);
    // Read into a copy: min and max may be the defaults themselves, and a
    // refused answer must not be offered back.
    double lo = dmin, hi = dmax;
    // "?" goes on to the order check with the defaults in lo and hi, so defaults 0, 0 lead to
    // another question instead of a return.
    if (a.shape == "?") {
      print_pair_shapes_help();
    } else if (!take_pair(a.shape, a.found, lo, hi)) {
      gong(1);
      continue;
    }
    if (ordered(lo, hi)) {
      min = lo;
      max = hi;
      return;
    }
  }
}

void raskrgetxt(CTxt prompt, Txt text, double& min, double& max, double& dmin,
                double& dmax) {
  repair_defaults("rAskRgeTxt", dmin, dmax);
  for (;;) {
    Text<80> answer;
    // Decided anew on each round, because a refused numeric answer blanks the text below.
    if (lenu(text) == 0) {
      frageh(with_defaults(prompt, dmin, dmax), answer);
    } else {
      fragehd(prompt, answer, text);
    }
    RealAnswer a = real_shape(answer, 3);
    // A word skips the order check. raskrgefull relies on that: its full range comes through here
    // as 0, 0.
    if (a.count == 0 && lenu(a.shape) > 0) {
      min = dmin;
      max = dmax;
      text.set(a.shape);
      return;
    }
    double lo = dmin, hi = dmax;  // a copy, as in raskrge
    if (!take_pair(a.shape, a.found, lo, hi)) {
      gong(1);
      continue;
    }
    if (a.count > 0) text.blank();
    if (ordered(lo, hi)) {
      min = lo;
      max = hi;
      return;
    }
    text.blank();
  }
}

void raskrgefull(CTxt prompt, double& min, double& max, double dmin,
                 double dmax) {
  bool full = dmin == 0 && dmax == 0;
  Text<80> shown(prompt.used() + " (* = full range)");
  for (;;) {
    // Sorted copies keep raskrgetxt from resetting the defaults to 0: 8, 2 is passed as 2, 8.
    double d1 = full ? 0 : std::min(dmin, dmax);
    double d2 = full ? 0 : std::max(dmin, dmax);
    // Built afresh each round, so a refused word is not offered as the next default.
    Text<80> text(full ? "*" : "");
    raskrgetxt(shown, text, min, max, d1, d2);
    // min and max already hold the defaults here, set by raskrgetxt along with the word.
    if (text == "?") {
      std::cout << "INPUT HELP :\n";
      return;
    }
    if (text == "*") {
      min = 0;
      max = 0;
      return;
    }
    // Blank text means that numbers were accepted and their order checked.
    if (lenu(text) == 0) return;
    gong(3);
  }
}

}  // namespace orv
