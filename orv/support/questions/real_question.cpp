// Real questions: prompt, one number per answer, and limits that show
// themselves once violated.
#include "support/questions/real_question.h"

#include <iostream>
#include <string>

#include "support/crash.h"
#include "support/ml/line_reader.h"
#include "support/text/nice_number.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

// Working state of one real question.
struct RealQuestion {
  // The modes change during a question: a default outside the limits sets default_mode to 0, and a
  // violated limit raises its mode to 2.
  double def, min, max;
  int default_mode;           // 0 not used, 1 used, 2 used and shown
  int closed_mode;            // the same for min <= answer <= max
  int open_mode;              // the same for min < answer < max
  Text<16> tdef, tmin, tmax;  // the numbers as shown
};

Text<16> nice(double v) {
  Text<16> t;
  int used = 0;
  nicenum(v, t, used);
  return t;
}

// Both ends count as inside, so min == max leaves exactly one acceptable value.
bool inside_closed(const RealQuestion& q, double v) {
  return q.min <= v && v <= q.max;
}

bool inside_open(const RealQuestion& q, double v) {
  return q.min < v && v < q.max;
}

// Builds the bracket from the parts whose mode is 2. Limits 0, 1 and default 0.5 give " [0..1 ;
// def=0.5] ?" when closed and " [0<..<1 ; def=0.5] ?" when open; with nothing to show the prompt
// stays bare. Closed limits win if both kinds are shown.
Text<80> compose_prompt(CTxt text, const RealQuestion& q) {
  std::string lo = q.tmin.used(), hi = q.tmax.used(), d = q.tdef.used();
  std::string piece;
  if (q.default_mode == 2 && q.closed_mode == 2) {
    piece = " [" + lo + ".." + hi + " ; def=" + d + "] ?";
  } else if (q.default_mode == 2 && q.open_mode == 2) {
    piece = " [" + lo + "<..<" + hi + " ; def=" + d + "] ?";
  } else if (q.default_mode == 2) {
    piece = " [" + d + "] ?";
  } else if (q.closed_mode == 2) {
    piece = " [" + lo + ".." + hi + "] ?";
  } else if (q.open_mode == 2) {
    piece = " [" + lo + "<..<" + hi + "] ?";
  }
  Text<80> p(text);
  if (!piece.empty()) append(p, piece);
  return p;
}

// Tests for mode 1 or more, so help also tells limits and defaults that the prompt hides. It
// leaves the modes alone: the next prompt still hides them.
void print_help(const RealQuestion& q) {
  std::cout << "INPUT HELP/\n"
            << "   required input : a real value\n";
  if (q.closed_mode >= 1) {
    std::cout << "   minimal value = " << q.tmin.used() << '\n'
              << "   maximal value = " << q.tmax.used() << '\n';
  } else if (q.open_mode >= 1) {
    std::cout << "   value must be > " << q.tmin.used() << '\n'
              << "             and < " << q.tmax.used() << '\n';
  }
  if (q.default_mode >= 1) {
    std::cout << "   default value = " << q.tdef.used() << '\n'
              << "      answer RETURN to obtain the default value\n";
  }
  std::cout << "   format samples :\n"
            << "      1, -1., .3, 5e-6, -90.6E2, ...\n";
}

// A number outside the limits: the bell, and the limits are shown from now
// on. False when the number is acceptable.
bool refuse_outside(RealQuestion& q, double v) {
  // Only the kind of limit that was violated becomes visible. With hidden limits 0..1, answer 2
  // sets closed_mode to 2 and the next prompt shows [0..1].
  if (q.closed_mode >= 1 && !inside_closed(q, v)) {
    q.closed_mode = 2;
  } else if (q.open_mode >= 1 && !inside_open(q, v)) {
    q.open_mode = 2;
  } else {
    return false;
  }
  gong(1);
  return true;
}

enum class Reply { number, help, unusable };

// Reads one answer line: one number, "?", or blank. A line that held "#"
// itself is unusable: the marker of the number extraction cannot be told
// from a number then.
Reply read_reply(const RealQuestion& q, CTxt prompt, double& answer) {
  Text<80> line;
  lies(prompt, line);
  delleft(line);
  // Must be looked up before fi1r, which puts its own "#" in place of the number it takes out.
  bool typed_marker = jpos1(line, "#") <= line.len();
  double value = 0.0;
  fi1r(line, value);
  if (line == "?") return Reply::help;
  if (typed_marker) return Reply::unusable;
  // Without a default, or after it was dropped for lying outside the limits, a blank line falls
  // through to unusable.
  if (lenu(line) == 0 && q.default_mode >= 1) {
    answer = q.def;
    return Reply::number;
  }
  // Nothing but the marker may remain: "5." leaves "#" and counts, while "3x" leaves more and is
  // refused.
  if (line == "#") {
    answer = value;
    return Reply::number;
  }
  return Reply::unusable;
}

}  // namespace

// Checks the limits first, then asks until a number passes them. The inner loop handles help and
// unusable lines under an unchanged prompt; the outer one composes the prompt again, since a
// refusal may have made limits visible.
double raskgen(CTxt prompt, double def, double min, double max,
               int default_mode, int closed_mode, int open_mode) {
  // The modes are copied into q, so what one question reveals or drops does not carry over to the
  // next call.
  RealQuestion q{def,       min,       max,       default_mode, closed_mode,
                 open_mode, nice(def), nice(min), nice(max)};
  if (q.closed_mode >= 1) {
    if (min > max) absturz("rAskGen", "min >= max");
    // Dropped before the first prompt: default 5 with limits 0..1 is neither shown nor taken on
    // RETURN.
    if (!inside_closed(q, def)) q.default_mode = 0;
  }
  if (q.open_mode >= 1) {
    // Equal open limits are an error too, because no number lies strictly between them.
    if (min >= max) absturz("rAskGen", "min >= max");
    if (!inside_open(q, def)) q.default_mode = 0;
  }
  for (;;) {
    Text<80> shown = compose_prompt(prompt, q);
    double answer = 0.0;
    Reply reply;
    while ((reply = read_reply(q, shown, answer)) != Reply::number) {
      if (reply == Reply::help) print_help(q);
      if (reply == Reply::unusable) gong(3);
    }
    if (!refuse_outside(q, answer)) return answer;
  }
}

// The zeros passed for def, min and max here and in the members below have no effect where the
// matching mode is 0.
double rask(CTxt prompt) { return raskgen(prompt, 0.0, 0.0, 0.0, 0, 0, 0); }
double raskd(CTxt prompt, double def) {
  return raskgen(prompt, def, 0.0, 0.0, 2, 0, 0);
}
// Mode 1: RETURN still takes the default, though the prompt does not mention it.
double raskdu(CTxt prompt, double def) {
  return raskgen(prompt, def, 0.0, 0.0, 1, 0, 0);
}

double raskm(CTxt prompt, double min, double max) {
  return raskgen(prompt, 0.0, min, max, 0, 2, 0);
}

double raskmu(CTxt prompt, double min, double max) {
  return raskgen(prompt, 0.0, min, max, 0, 1, 0);
}

double raskl(CTxt prompt, double min, double max) {
  return raskgen(prompt, 0.0, min, max, 0, 0, 2);
}

double rasklu(CTxt prompt, double min, double max) {
  return raskgen(prompt, 0.0, min, max, 0, 0, 1);
}

double raskdm(CTxt prompt, double def, double min, double max) {
  return raskgen(prompt, def, min, max, 2, 2, 0);
}

// The first prompt shows only the default; the closed limits join it after a violation.
double raskdmu(CTxt prompt, double def, double min, double max) {
  return raskgen(prompt, def, min, max, 2, 1, 0);
}

double raskdum(CTxt prompt, double def, double min, double max) {
  return raskgen(prompt, def, min, max, 1, 2, 0);
}

double raskdumu(CTxt prompt, double def, double min, double max) {
  return raskgen(prompt, def, min, max, 1, 1, 0);
}

double raskdl(CTxt prompt, double def, double min, double max) {
  return raskgen(prompt, def, min, max, 2, 0, 2);
}

double raskdlu(CTxt prompt, double def, double min, double max) {
  return raskgen(prompt, def, min, max, 2, 0, 1);
}

// The reverse case: the open limits are visible from the start, and the default appears only in
// the help text.
double raskdul(CTxt prompt, double def, double min, double max) {
  return raskgen(prompt, def, min, max, 1, 0, 2);
}

double raskdulu(CTxt prompt, double def, double min, double max) {
  return raskgen(prompt, def, min, max, 1, 0, 1);
}

}  // namespace orv
