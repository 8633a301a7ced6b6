// Text questions: prompt with the default, reading with continuation lines,
// help, and the answers that edit or escape the default.
#include "support/questions/text_question.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "support/crash.h"
#include "support/text/integer_fields.h"
#include "support/ml/line_reader.h"

namespace orv {

namespace {

constexpr int kDefaultCapacity = 400;  // longest default a question keeps
constexpr int kPromptWidth = 80;

// Working state of one text question.
struct TextQuestion {
  bool has_default = false;  // a default is shown and used
  int dl = 0;                // default length: the used length of the default
  Text<kDefaultCapacity> copy;  // the default as shown and inserted
  Text<kPromptWidth> prompt;    // what the line reader shows next
};

// Takes the default before the answer is cleared (they may be one text).
// A default longer than the answer is cut and marked " pp.", while its
// length stays, so that it is shown and inserted padded to that length.
void take_default(TextQuestion& q, CTxt def, int capacity) {
  q.has_default = !(def == kNoDefault);
  if (!q.has_default) return;
  q.dl = std::max(1, lenu(def));
  int c = std::min(capacity, kDefaultCapacity);
  if (q.dl > c) {
    q.copy.set(def.sub(1, std::max(1, c - 4)).str() + " pp.");
  } else {
    q.copy.set(def);
  }
}

std::string shown_default(const TextQuestion& q, int j1, int j2) {
  return q.copy.sub(j1, j2).str();
}

// A prompt and default too long for one line: the prompt text stands on
// its own line and the default follows in pieces of 74 characters.
void compose_long_prompt(TextQuestion& q, const std::string& head) {
  std::cout << head << '\n';
  if (q.dl <= 74) {
    q.prompt.set("  [" + shown_default(q, 1, q.dl) + "] ?");
    return;
  }
  std::cout << "  [" << shown_default(q, 1, 74) << '\n';
  int n = (q.dl - 75) / 74;
  for (int k = 75; k < 75 + 74 * n; k += 74) {
    std::cout << "   " << shown_default(q, k, k + 73) << '\n';
  }
  q.prompt.set("   " + shown_default(q, 75 + 74 * n, q.dl) + "] ?");
}

void compose_prompt(TextQuestion& q, CTxt text) {
  int lp = lenu(text);
  std::string head = text.sub(1, lp).str();
  if (q.has_default && (lenu(q.copy) == 0 || q.copy(1) == '\0')) {
    q.has_default = false;
    q.prompt.set(head + " ?");
  } else if (!q.has_default) {
    q.prompt.set(text);
  } else if (lp + q.dl + 5 <= kPromptWidth) {
    q.prompt.set(head + " [" + shown_default(q, 1, q.dl) + "] ?");
  } else {
    compose_long_prompt(q, head);
  }
  if (lenu(q.prompt) >= 68) {
    std::cout << q.prompt.used() << '\n';
    q.prompt.set(" ..");
  }
}

// Reads lines until the answer is complete: a line ending in ".." is
// continued on the next one. An answer that outgrows the caller's text is
// dropped with all its lines, and asked for again.
void read_answer(TextQuestion& q, Txt answer) {
  for (;;) {
    answer.blank();
    int p = 1;
    for (;;) {
      Text<kPromptWidth> line;
      lies(q.prompt, line);
      int v = lenu(line);
      bool continued = false;
      if (v >= 3 && line.sub(v - 1, v) == "..") {
        if (line(v - 2) == '\\') {
          line.sub(v - 2, v).set(".. ");
          v -= 1;
        } else {
          v -= 2;
          continued = true;
        }
      }
      if (p + v - 1 > answer.len()) {
        gong(3);
        q.prompt.set("maximum string length " + cl3(answer.len()).str());
        break;
      }
      answer.sub(p, p + v - 1).set(line.sub(1, v));
      if (!continued) return;
      p += v;
      q.prompt.set(" ..");
    }
  }
}

void print_help(const TextQuestion& q) {
  std::cout << "INPUT HELP/\n"
            << "   required input : any text\n";
  if (q.has_default) {
    Text<kPromptWidth> line("   default is \"" + q.copy.used() + "\"");
    std::cout << line.used() << '\n'
              << "   say RETURN to use the default value\n"
              << "   say \"\\\"    to enter a blank (\" \")\n"
              << "   say \"\\\\\"   to enter \"\\\"\n"
              << "   say \"//\"   followed by any text to concatenate with "
                 "the default\n"
              << "   say \"--//\" followed by any text to delete 2 last "
                 "letters\n"
              << "              and concatenate the rest with the default\n";
  }
  std::cout << "   use \"..\" to demand a continuation line\n"
            << "   try \"??\" to obtain more specific help,  or to answer "
               "\"?\"\n";
}

// "//" after k dashes: the default less its last k letters, then the rest.
void edit_default(const TextQuestion& q, Txt answer) {
  int k = 0;
  while (k < answer.len() && answer(k + 1) == '-') ++k;
  if (!qsubstreq(answer, k + 1, "//")) return;
  delvonbis(answer, 1, k + 2);
  insert(answer, 1, q.copy.sub(1, q.dl - k));
  std::cout << " understood : " << answer.used() << '\n';
}

void interpret(const TextQuestion& q, Txt answer, int help) {
  if (help != 0 && qsubstreq(answer, 1, "??")) {
    delvonbis(answer, 1, 1);
  } else if (q.has_default && lenu(answer) == 0) {
    answer.set(q.copy);
  } else if (answer == "\\") {
    answer.blank();
    std::cout << " understood : ' '\n";
  } else if (answer == "\\\\") {
    answer.set("\\");
    std::cout << " understood : '\\'\n";
  } else if (q.has_default) {
    edit_default(q, answer);
  }
}

// Asks until the answer is not blank.
void ask_nonblank(CTxt prompt, Txt answer, CTxt def) {
  // The answer is blanked by every refused round; keep the default apart
  // in case the caller passed one text for both.
  Text<kDefaultCapacity> kept(def);
  for (;;) {
    fraglies(prompt, answer, kept, 1);
    if (lenu(answer) > 0) return;
    gong(1);
    std::cout << " answer must be nonblank - please repeat input :\n";
  }
}

}  // namespace

void fraglies(CTxt prompt, Txt answer, CTxt def, int help) {
  TextQuestion q;
  take_default(q, def, answer.len());
  compose_prompt(q, prompt);
  for (;;) {
    read_answer(q, answer);
    if (help == 0 || !(answer == "?")) break;
    print_help(q);
    q.prompt.set(" ..");
  }
  interpret(q, answer, help);
}

void fragec(CTxt prompt, Txt answer) {
  fraglies(prompt, answer, kNoDefault, 1);
}

void fragecd(CTxt prompt, Txt answer, CTxt def) {
  fraglies(prompt, answer, def, 1);
}

void fraget(CTxt prompt, Txt answer) {
  ask_nonblank(prompt, answer, kNoDefault);
}

void fragetd(CTxt prompt, Txt answer, CTxt def) {
  ask_nonblank(prompt, answer, def);
}

void frageh(CTxt prompt, Txt answer) {
  fraglies(prompt, answer, kNoDefault, 0);
}

void fragehd(CTxt prompt, Txt answer, CTxt def) {
  fraglies(prompt, answer, def, 0);
}

}  // namespace orv
