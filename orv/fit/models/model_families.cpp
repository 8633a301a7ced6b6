// Model catalogue: the two mode-coupling families, with their common texts
// and no member defined yet.
#include "fit/models/model_families.h"

namespace orv {

// The member index is ignored, so each member gets these common texts and the formula argument
// keeps the caller's text.
void mct_fut(int, Txt label, Txt, Txt parnames, Txt units, int& nP) {
  parnames.set(
      "#dezi;blocksize/2;tol;ht;W1;W2;F1;F2;v1;v2;vs;debug;amp;gaussW;time");
  units.set(
      "0,0;0,0;0,0;1,0;-1,0;-1,0;-1,0;-1,0;0,0;0,0;0,0;0,0;0,1;1,0;0,0");
  // Must equal the number of ";"-separated names and of unit items above, 15 each.
  nP = 15;
  label.set("&undefined");
}

// An error already set is kept; otherwise every call fails, and y is never written.
void mct_fit(int, const double*, int, const double*, double*, Err& error) {
  if (!error.ok()) return;
  error.set("MCT/ few-corr-models/ funtion not implemented");
}

void mct_sft(int, Txt label, Txt, Txt parnames, Txt units, int& nP) {
  parnames.set("#dezi;blocksize/2;tol;ht;t0;lambda;sigma;delta;h;f;alg;deb");
  units.set("0,0;0,0;0,0;1,0;1,0;0,0;0,0;1,0;0,1;0,1;0,0;0,0");
  // Twelve names and twelve unit pairs; change all three together.
  nP = 12;
  label.set("&undefined");
}

void mct_skafu(int, const double*, int, const double*, double*, Err& error) {
  if (!error.ok()) return;
  error.set("MCT/ SkaFu/ funtion not implemented");
}

}  // namespace orv
