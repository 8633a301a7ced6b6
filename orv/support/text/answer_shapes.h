// Answer shapes of the pair and triple questions: which values an answer
// gives and which keep their defaults.
//
// The shape is the answer after number extraction and kontrakt
// (number_extraction.h): each number is a "#", blanks are gone. The
// outputs hold the defaults on entry; the shape's numbers (found, in
// order) replace those it names:
//   pair:   blank  "#,"  ",#"  "#,#" or "##"
//   triple: blank  "#,,"  ",#,"  ",,#"  "##," or "#,#,"  "#,,#"
//           ",##" or ",#,#"  "#,#,#" or "###"
// A shape of no rule changes nothing and gives false.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// An answer taken apart: its shape and the numbers found in it, in order.
// count is capacity + 1 when the answer holds more numbers than asked for
// (the shape then keeps the surplus as typed, so no rule matches it).
struct IntegerAnswer {
  Text<80> shape;
  int count = 0;
  int found[4] = {};
};
struct RealAnswer {
  Text<80> shape;
  int count = 0;
  double found[4] = {};
};

// Takes up to capacity (1 to 4) signed integers, or reals with "," as a
// separator, out of the answer and contracts the rest.
IntegerAnswer integer_shape(CTxt answer, int capacity);
RealAnswer real_shape(CTxt answer, int capacity);

// The hint line on the pair shapes.
extern const char* const kPairShapesHint;
// " INPUT HELP:" and the hint line on the pair or the triple shapes.
void print_pair_shapes_help();
void print_triple_shapes_help();

bool take_pair(CTxt shape, const int found[], int& first, int& second);
bool take_pair(CTxt shape, const double found[], double& first,
               double& second);

bool take_triple(CTxt shape, const int found[], int& first, int& second,
                 int& third);
bool take_triple(CTxt shape, const double found[], double& first,
                 double& second, double& third);

}  // namespace orv
