// Parameter register of orv: the command "\p" and the readers by key.
#include "support/ml/parameter_register.h"

#include <iostream>

#include "support/text/integer_fields.h"
#include "support/ml/line_reader.h"
#include "support/ml/ml_commands.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

using Name = Text<16>;

void print_count() {
  std::cout << "There are " << cl4(ml.nPar).used()
            << " ML parameters - type \"\\p ?\" for a listing\n";
}

// One line per entry: number, name, and the value right-aligned in 50.
void print_listing() {
  std::cout << " The following ML parameters are stored: \n";
  for (int i = 0; i < ml.nPar; ++i) {
    Line entry(cr3(i + 1).str() + "  " + ml.pnam[i].str() + "    " +
               ml.pval[i].str());
    std::cout << entry.used() << '\n';
  }
}

// Index of the first entry with this name, -1 when none.
int find(const Name& name) {
  for (int i = 0; i < ml.nPar; ++i) {
    if (ml.pnam[i] == name) return i;
  }
  return -1;
}

void store(const Name& name, CTxt value, Err& error) {
  int i = find(name);
  if (i < 0) {
    if (ml.nPar >= kParameters) {
      error.set("ML parameter register is full");
      return;
    }
    i = ml.nPar++;
    ml.pnam[i] = name;
  }
  ml.pval[i].set(value);
}

// Runs "\p key" through the ML: the reply is the stored value.
void recall(CTxt key, Txt reply) {
  Text<60> line("\\p " + key.used());
  exeml(line, reply);
}

// The first number that take finds in the value under key; 0 when none.
template <class T>
T first_number(CTxt key, void (*take)(Txt, T&)) {
  Text<60> reply;
  recall(key, reply);
  T value = 0;
  take(reply, value);
  return value;
}

}  // namespace

void parameter_command(CTxt rest, Txt reply, Err& error) {
  // Blanks between "\p" and the name do not count.
  Line text(rest);
  delleft(text);
  if (lenu(text) == 0) return print_count();
  if (text == "?") return print_listing();
  Line word;
  takevordel(text, word, " ");
  Name name(word);
  delleft(text);
  if (lenu(text) != 0) return store(name, text, error);
  int i = find(name);
  if (i >= 0) reply.set(ml.pval[i]);
}

int iexemlp(CTxt key) { return first_number<int>(key, fi1i); }

double rexemlp(CTxt key) { return first_number<double>(key, fi1r); }

void texemlp(CTxt key, Txt value) { recall(key, value); }

}  // namespace orv
