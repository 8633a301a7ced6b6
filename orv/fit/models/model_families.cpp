// Model catalogue: the three model families, with their common texts and
// no member defined yet.
#include "fit/models/model_families.h"

namespace orv {

void nfs_fut(int, Txt label, Txt formula, Txt parnames, Txt units, int& nP) {
  formula.set("I(t) < D(w)=");
  parnames.set("A;n/2;range;L;dL;Lwid;Lcut;cutoff;bgr;no-bunch;dt-bunch;");
  units.set("0,1;0,0;1,0;0,0;0,0;0,0;0,0;0,0;0,1;0,0;1,0;");
  nP = 11;
  label.set("&undefined");
}

void nfs_fit(int, const double*, int, const double*, double*, Err& error) {
  if (!error.ok()) return;
  error.set("NFS/ function undefined");
}

void mct_fut(int, Txt label, Txt, Txt parnames, Txt units, int& nP) {
  parnames.set(
      "#dezi;blocksize/2;tol;ht;W1;W2;F1;F2;v1;v2;vs;debug;amp;gaussW;time");
  units.set(
      "0,0;0,0;0,0;1,0;-1,0;-1,0;-1,0;-1,0;0,0;0,0;0,0;0,0;0,1;1,0;0,0");
  nP = 15;
  label.set("&undefined");
}

void mct_fit(int, const double*, int, const double*, double*, Err& error) {
  if (!error.ok()) return;
  error.set("MCT/ few-corr-models/ funtion not implemented");
}

void mct_sft(int, Txt label, Txt, Txt parnames, Txt units, int& nP) {
  parnames.set("#dezi;blocksize/2;tol;ht;t0;lambda;sigma;delta;h;f;alg;deb");
  units.set("0,0;0,0;0,0;1,0;1,0;0,0;0,0;1,0;0,1;0,1;0,0;0,0");
  nP = 12;
  label.set("&undefined");
}

void mct_skafu(int, const double*, int, const double*, double*, Err& error) {
  if (!error.ok()) return;
  error.set("MCT/ SkaFu/ funtion not implemented");
}

}  // namespace orv
