// Diagnostic lines of the on-line memory.
#include "shell/memory/diagnostic_line.h"

#include <iostream>

namespace orv {

void print_diagnostic(CTxt text, std::initializer_list<long long> numbers) {
  std::cout << text.view();
  bool blank = text.len() > 0 && text(text.len()) == ' ';
  for (long long n : numbers) {
    if (!blank) std::cout << ' ';
    std::cout << n;
    blank = false;
  }
  std::cout << '\n';
}

}  // namespace orv
