// Diagnostic lines of the on-line memory: a text and numbers in free format.
#pragma once

#include <initializer_list>

#include "support/text/fixed_text.h"

namespace orv {

// Prints text as it stands, then the numbers, one blank before each (none
// before the first when text already ends in a blank), as one line.
void print_diagnostic(CTxt text, std::initializer_list<long long> numbers);

}  // namespace orv
