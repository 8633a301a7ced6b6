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

}  // namespace orv
