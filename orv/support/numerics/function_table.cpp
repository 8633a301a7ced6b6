// Function library: the table of the numbered functions.
#include "support/numerics/function_table.h"

namespace orv {

namespace {

struct Entry {
  int n;
  const char* symbol;
  const char* description;
};

// The defined numbers; fuval and fuinv in function_library.cpp handle
// exactly these.
constexpr Entry kEntries[] = {
    {0, "=", "p1"},          {1, "ln", "ln p1"},
    {2, "lg", "lg p1"},      {3, "e^", "exp p1"},
    {4, "^2", "p1^2"},       {5, "^1/2", "p1^1/2"},
    {6, "10^", "10^p1"},     {7, "0-", "-p1"},
    {8, "1/", "1/p1"},       {9, "||", "|p1|"},
    {11, "sin", "sin p1"},   {12, "asin", "asin p1"},
    {13, "cos", "cos p1"},   {14, "acos", "acos p1"},
    {16, "atan", "atan p1"}, {21, "sind", "sind p1"},
    {22, "asind", "asind p1"}, {23, "cosd", "cosd p1"},
    {24, "acosd", "acosd p1"}, {31, "sinh", "sinh p1"},
    {32, "cosh", "cosh p1"}, {41, "Gamma", "Gamma(p1)"},
    {50, "~", "p2"},         {51, "+", "p1+p2"},
    {52, "-", "p1-p2"},      {53, "~-", "p2-p1"},
    {54, "*", "p1*p2"},      {55, "/", "p1/p2"},
    {56, "~/", "p2/p1"},     {57, "^", "p1^p2"},
    {58, "min", "min(p1,p2)"}, {59, "max", "max(p1,p2)"},
    {60, "mod", "p1|p2"},
};

// Each n indexes the two 100-element arrays directly, so it has to lie in 0 to 99. Numbers missing
// from kEntries keep their initial blank texts, and of two entries with the same n the later one
// would win.
FunctionTable make_table() {
  FunctionTable table;
  for (const Entry& e : kEntries) {
    table.symbol[e.n].set(e.symbol);
    table.description[e.n].set(e.description);
  }
  return table;
}

}  // namespace

// Filled at program start by running make_table, so static initializers in other source files must
// not count on its contents.
const FunctionTable libfu = make_table();

bool qfudefined(int n) {
  // The range test comes first to keep n from indexing outside the array; 10 passes it but has a
  // blank description, hence false.
  return n >= 0 && n <= 99 && lenu(libfu.description[n]) > 0;
}

}  // namespace orv
