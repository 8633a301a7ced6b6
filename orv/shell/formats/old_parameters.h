// Disk formats: the numbered parameters of the old formats (binary92,
// ASCII-92, IED) and their relabelling into the parameters and coordinates
// of an on-line file.
//
// A file of an old format gives integer, real and text parameters by
// number, 1 to 40 of each kind: texts 1 to 4 are the file name, title,
// documentation and directory, texts 5 to 7 the names and 8 to 10 the
// units of x, y and z, integer 11 the number of the last text (from 11 on)
// that is a documentation line; the other numbers map to labels by a
// fixed table.
#pragma once

#include <array>

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

constexpr int kOldParameters = 40;  // of each kind
constexpr int kOldTextChars = 40;

struct OldParameters {
  std::array<int, kOldParameters> i{};     // i[n - 1]: integer n
  std::array<double, kOldParameters> r{};  // r[n - 1]: real n
  std::array<Text<kOldTextChars>, kOldParameters> t;  // t[n - 1]: text n

  int& integer(int n) { return i[n - 1]; }
  double& real(int n) { return r[n - 1]; }
  Text<kOldTextChars>& text(int n) { return t[n - 1]; }
};

// Integer parameters: "?cu" (number 3) always, the others of the table
// when not 0.
void iolfpold(int j, const OldParameters& p, Err& error);
// Real parameters of the table when not 0, with their units.
void rolfpold(int j, const OldParameters& p, Err& error);
// "fil", "tit", "doc", "dir" from texts 1 to 4; the coordinates x and y,
// and z1 when its name (text 7) is not blank. A blank name of x or y is
// stored as "? [empty coordinate name", since a blank name would delete
// the coordinate.
void tolfpold(int j, const OldParameters& p, Err& error);

}  // namespace orv
