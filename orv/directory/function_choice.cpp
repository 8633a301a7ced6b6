// Function evaluation for operations: the question for a function by
// number or symbol.
#include <iostream>

#include "directory/function_evaluation.h"
#include "support/crash.h"
#include "support/numerics/function_library.h"
#include "support/numerics/function_table.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

using Symbol = Text<5>;
using Answer = Text<40>;

// The symbols of 0 to 99, blank for a number without function; filled at
// the first question of the run.
const Symbol* symbols() {
  // One table serves the whole run; callers get a pointer into it and must not index beyond 99.
  static Symbol table[100];
  static bool filled = false;
  if (!filled) {
    for (int n = 0; n <= 99; ++n) table[n] = libfu.symbol[n];
    const char* const own[] = {"q",   "tof_w", "w_tof", "Dki",
                               "2th", "a_mct", "b_mct"};
    // Must follow the copy from libfu, which would otherwise overwrite these symbols.
    for (int n = 81; n <= 87; ++n) table[n].set(own[n - 81]);
    filled = true;
  }
  return table;
}

void print_help(CTxt name1, CTxt name2) {
  std::cout << "INPUT HELP/\n"
               "   required input : the number or the symbol of a function\n"
               "   use '^]' to escape\n"
               "   here is a list of all allowed functions :\n";
  fuhelp(name1, name2);
  std::cout << " Orv-defined functions :\n";
  // 80 and 88 to 99 have no description and drop out of the listing.
  for (int n = 80; n <= 99; ++n) {
    Text<40> text;
    orvfutxt(n, text, name1, name2);
    if (text == "&undefined") continue;
    std::cout << "  " << cr2(n).str() << "(" << symbols()[n].str()
              << ") :  lhs = " << text.str() << '\n';
  }
  std::cout << '\n';
}

// The number of an answer that is one integer alone; false for another
// answer.
bool integer_answer(CTxt answer, int& n) {
  // fi1i works on a copy, because the caller still needs the original text for the symbol search.
  // An integer found is replaced by "#", so "7" leaves "#" alone, whereas "2th" leaves more and is
  // looked up as a symbol.
  Answer shape(answer);
  int value = -1;
  fi1i(shape, value);
  kontrakt(shape);
  if (!(shape == "#")) return false;
  n = value;
  return true;
}

int symbol_number(CTxt answer) {
  // Blank symbols are skipped, so a number without function is never found by its text.
  for (int n = 0; n <= 99; ++n)
    if (lenu(symbols()[n]) > 0 && answer == symbols()[n]) return n;
  return -1;
}

bool defined(int n) { return n >= 0 && n <= 99 && lenu(symbols()[n]) > 0; }

}  // namespace

int orvfuask(CTxt prompt, CTxt answer, CTxt name1, CTxt name2, int def) {
  symbols();
  Answer work(answer);
  // Each continue blanks work first, so a refused answer, even one passed in by the caller, leads
  // to the question.
  for (;; work.blank()) {
    if (lenu(work) == 0) {
      // A def outside 0 to 99 has no symbol to offer, and the question is asked without a default.
      if (def >= 0 && def <= 99)
        fragehd(prompt, work, symbols()[def]);
      else
        frageh(prompt, work);
    }
    if (lenu(work) == 0) {
      gong(2);
      continue;
    }
    if (work == "^]") return -1;
    // The first character decides, so an answer such as "help" also prints the list.
    if (work(1) == '?' || work(1) == 'h') {
      print_help(name1, name2);
      continue;
    }
    int n = -1;
    // An integer is settled here and never tried as a symbol: 10 has no function and rings the
    // bell.
    if (integer_answer(work, n)) {
      if (defined(n)) return n;
      gong(2);
      continue;
    }
    n = symbol_number(work);
    if (n >= 0) return n;
    gong(2);
  }
}

}  // namespace orv
