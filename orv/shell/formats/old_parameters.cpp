// Disk formats: relabelling of the numbered parameters of the old formats.
#include "shell/formats/old_parameters.h"

#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"

namespace orv {

namespace {

struct IntegerLabel {
  int number;
  const char* label;
};

// The order of the table is the order in which the parameters are stored. Number 3 is absent
// because iolfpold stores it on its own; a number found in neither place, such as 10, is dropped
// without a message.
constexpr IntegerLabel kIntegerLabels[] = {
    {4, "fu#"},           {5, "#fit-par"},      {6, "?weight-stp-x"},
    {7, "?weight-err-y"}, {8, "fit-dat-file#"}, {9, "@fixed"},
    {12, "?det-bal-sym"}, {13, "@sam-erg-gain"}, {14, "plot-#pts"},
    {15, "plot-sy#"},     {16, "?weight-log-y"}, {17, "?conv"},
    {18, "fit-par-file#"},
};

struct RealLabel {
  int number;
  const char* label;
  const char* unit;
};

constexpr RealLabel kRealLabels[] = {
    {1, "2th", " "},       {2, "E0", "meV"},       {3, "q", "A-1"},
    {4, "L[fpi1]", "mm"},  {6, "P", "kbar"},       {7, "T", "K"},
    {8, "at-mass", "amu"}, {9, "cts[mon]", " "},   {10, "t[scan]", "sec/10 ?"},
    {14, "plot-i", " "},   {15, "plot-f", " "},    {16, "fit-i", " "},
    {17, "fit-f", " "},
};

// Parameters count from 1 and the arrays from 0, so integer 3 is p.i[2]. Neither this reader nor
// the two below check n, which must lie within 1 .. kOldParameters.
int integer_of(const OldParameters& p, int n) { return p.i[n - 1]; }
double real_of(const OldParameters& p, int n) { return p.r[n - 1]; }
CTxt text_of(const OldParameters& p, int n) { return p.t[n - 1]; }

void store_coordinate(int j, CTxt label, CTxt name, CTxt unit, Err& error) {
  olfcnup(j, label, lenu(name) == 0 ? CTxt("? [empty coordinate name") : name,
          unit, error);
}

}  // namespace

void iolfpold(int j, const OldParameters& p, Err& error) {
  if (!error.ok()) return;
  // Stored ahead of the table; if it fails, the check inside the loop keeps every table entry from
  // being stored.
  iolfp(j, "?cu", integer_of(p, 3), error);
  for (const IntegerLabel& e : kIntegerLabels)
    if (error.ok() && integer_of(p, e.number) != 0)
      iolfp(j, e.label, integer_of(p, e.number), error);
}

void rolfpold(int j, const OldParameters& p, Err& error) {
  if (!error.ok()) return;
  // A real of exactly 0 leaves no parameter at all, while real 7 = 293.5 is stored as "T" with
  // unit "K".
  for (const RealLabel& e : kRealLabels)
    if (error.ok() && real_of(p, e.number) != 0)
      rolfp(j, e.label, e.unit, real_of(p, e.number), error);
}

void tolfpold(int j, const OldParameters& p, Err& error) {
  if (!error.ok()) return;
  const char* labels[] = {"fil", "tit", "doc", "dir"};
  for (int n = 1; n <= 4 && error.ok(); ++n)
    tolfp(j, labels[n - 1], text_of(p, n), error);
  if (error.ok()) store_coordinate(j, "x", text_of(p, 5), text_of(p, 8), error);
  if (error.ok()) store_coordinate(j, "y", text_of(p, 6), text_of(p, 9), error);
  // z1 bypasses store_coordinate, whose substitute name would give a z coordinate to a file that
  // has none.
  if (error.ok() && lenu(text_of(p, 7)) > 0)
    olfcnup(j, "z1", text_of(p, 7), text_of(p, 10), error);
}

}  // namespace orv
