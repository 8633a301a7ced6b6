// Function library: the table of the numbered functions, by number 0 to 99.
//
// Numbers 0 to 49 are functions of one argument p1, 50 to 99 operations on
// p1 and a second argument p2. A number whose description is blank has no
// function. fuval and fuinv (function_library.cpp) compute exactly the
// numbers this table defines: a change here changes them too.
#pragma once

#include <array>

#include "support/text/fixed_text.h"

namespace orv {

struct FunctionTable {
  // What the function computes, its arguments written "p1" and "p2"
  // ("ln p1", "p1+p2"); blank for a number without function.
  std::array<Text<20>, 100> description;
  // The short name a user types to choose it ("ln", "+"); blank likewise.
  std::array<Text<5>, 100> symbol;
};

// The table, constant for the whole run.
extern const FunctionTable libfu;

// n lies in 0 to 99 and has a function.
bool qfudefined(int n);

}  // namespace orv
