// Integer questions: prompt, answer shapes, cursor keys and limits.
#include "support/questions/integer_question.h"

#include <climits>
#include <iostream>
#include <string>

#include "support/crash.h"
#include "support/text/integer_fields.h"
#include "support/ml/line_reader.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

constexpr int kMaxNumbers = 6;  // numbers taken out of one answer line

// Working state of one integer question.
struct IntQuestion {
  CTxt text;          // the caller's prompt text
  int def;            // the default; the cursor keys move it
  bool use_default;   // an empty answer takes the default
  bool show_default;  // the prompt shows the default
  int min, max;       // the limits
  bool use_limits;    // answers outside min .. max are refused
  bool show_limits;   // the prompt shows the limits
};

std::string field(int n) { return cl8(n).str(); }

Text<80> compose_prompt(const IntQuestion& q) {
  Text<80> p(q.text);
  if (q.show_default && q.show_limits) {
    append(p, " [ " + field(q.min));
    append(p, "..");
    append(p, field(q.max));
    append(p, " ; def=");
    append(p, field(q.def));
    append(p, " ] ?");
  } else if (q.show_default) {
    append(p, " [" + field(q.def));
    append(p, "] ?");
  } else if (q.show_limits) {
    append(p, " [" + field(q.min));
    append(p, ".." + field(q.max));
    append(p, "] ?");
  }
  return p;
}

void print_help(const IntQuestion& q) {
  std::cout << "INPUT HELP/\n"
            << "   required input : an integer value\n";
  if (q.use_limits) {
    std::cout << "   minimal value = " << cl8(q.min).used() << '\n'
              << "   maximal value = " << cl8(q.max).used() << '\n';
  }
  if (q.use_default) {
    std::cout << "   default value = " << cl8(q.def).used() << '\n'
              << "      answer RETURN to obtain the default value\n"
              << "      answer \"=+5\", \"=-1\", ... to modify it\n";
  }
}

void print_bad_range(const IntQuestion& q) {
  Text<80> line("BAD INPUT/ allowed range is " + field(q.min));
  append(line, "..." + field(q.max));
  append(line, ".");
  std::cout << line.used() << '\n';
}

bool fits_int(long long v) { return v >= INT_MIN && v <= INT_MAX; }

enum class Reply { number, default_moved, help, unusable };

// The answers that refer to the default: "=#" changes it by the number,
// the cursor keys move it by one and ask again. A result beyond the
// integer range is unusable.
Reply change_default(IntQuestion& q, CTxt shape, int count, int number,
                     int& answer) {
  long long moved;
  if (shape == "=#" && count == 1) {
    moved = static_cast<long long>(q.def) + number;
  } else if (shape == kCursorUp) {
    moved = q.def - 1LL;
  } else if (shape == kCursorDown) {
    moved = q.def + 1LL;
  } else {
    return Reply::unusable;
  }
  if (!fits_int(moved)) return Reply::unusable;
  if (shape == "=#") {
    answer = static_cast<int>(moved);
    std::cout << " understood : " << cl8(answer).used() << '\n';
    return Reply::number;
  }
  q.def = static_cast<int>(moved);
  return Reply::default_moved;
}

// Reads one answer line and sorts it by its shape. A line that held "#"
// itself is unusable: the marker of the number extraction cannot be told
// from a number then.
Reply read_reply(IntQuestion& q, CTxt prompt, int& answer) {
  Text<80> line;
  lies_cursor_keys(prompt, line);
  bool typed_marker = jpos1(line, "#") <= line.len();
  int values[kMaxNumbers] = {};
  int count = 0;
  findi(line, kMaxNumbers, count, values);
  kontrakt(line);
  if (line == "?") return Reply::help;
  if (typed_marker) return Reply::unusable;
  if (line == "#" && count == 1) {
    answer = values[0];
    return Reply::number;
  }
  if (!q.use_default) return Reply::unusable;
  if (lenu(line) == 0) {
    answer = q.def;
    return Reply::number;
  }
  return change_default(q, line, count, values[0], answer);
}

}  // namespace

int iaskgen(CTxt prompt, int def, int use_default, int show_default, int min,
            int max, int use_limits, int show_limits) {
  IntQuestion q{prompt, def, use_default == 1, false,
                min,    max, use_limits != 0,  show_limits != 0};
  if (q.use_limits && (def < min || def > max)) q.use_default = false;
  q.show_default = show_default != 0 && q.use_default;
  if (q.use_limits && max < min) absturz("iAskGen", "imax < imin");
  for (;;) {
    Text<80> shown = compose_prompt(q);
    int answer = 0;
    Reply reply = read_reply(q, shown, answer);
    for (; reply == Reply::help || reply == Reply::unusable;
         reply = read_reply(q, shown, answer)) {
      if (reply == Reply::help) print_help(q);
      if (reply == Reply::unusable) gong(5);
    }
    if (reply == Reply::default_moved) continue;
    if (!q.use_limits || (answer >= q.min && answer <= q.max)) return answer;
    gong(3);
    print_bad_range(q);
  }
}

int iask(CTxt prompt) { return iaskgen(prompt, 0, 0, 0, 0, 0, 0, 0); }
int iaskd(CTxt prompt, int def) {
  return iaskgen(prompt, def, 1, 1, 0, 0, 0, 0);
}
int iaskdu(CTxt prompt, int def) {
  return iaskgen(prompt, def, 1, 0, 0, 0, 0, 0);
}

int iaskm(CTxt prompt, int min, int max) {
  return iaskgen(prompt, 0, 0, 0, min, max, 1, 1);
}

int iaskmu(CTxt prompt, int min, int max) {
  return iaskgen(prompt, 0, 0, 0, min, max, 1, 0);
}

int iaskdm(CTxt prompt, int def, int min, int max) {
  return iaskgen(prompt, def, 1, 1, min, max, 1, 1);
}

int iaskdmu(CTxt prompt, int def, int min, int max) {
  return iaskgen(prompt, def, 1, 1, min, max, 1, 0);
}

int iaskdum(CTxt prompt, int def, int min, int max) {
  return iaskgen(prompt, def, 1, 0, min, max, 1, 1);
}

int iaskdumu(CTxt prompt, int def, int min, int max) {
  return iaskgen(prompt, def, 1, 0, min, max, 1, 0);
}

}  // namespace orv
