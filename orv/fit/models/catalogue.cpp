// Model catalogue: the lookup of a row by its number, and the hand-over of
// the family ranges to their own routines.
#include "fit/models/catalogue.h"

#include <array>

#include "fit/models/model_families.h"
#include "fit/models/model_row.h"

namespace orv {

namespace {

using RowIndex = std::array<const ModelRow*, kLastModelNumber + 1>;

// Every row of the range files under its number; nullptr where none is.
const RowIndex& row_index() {
  // Built once, on the first lookup; C++ guarantees that concurrent first calls wait for it. It
  // keeps pointers to the rows, so these must live as long as the program uses the index.
  static const RowIndex index = [] {
    RowIndex rows{};
    for (auto range :
         {elementary_model_rows(), gauss_voigt_model_rows(),
          magnetism_model_rows(), lorentz_model_rows(),
          kohlrausch_model_rows(), beta_debye_model_rows(),
          quasielastic_model_rows(), relaxation_model_rows(),
          structure_voigt_model_rows(), oscillator_model_rows(),
          eisf_width_model_rows()})
      for (const ModelRow& row : range) rows[row.number] = &row;
    // Numbers index the array unchecked and must lie in 0 to 600. If two rows share a number, the
    // later range wins.
    return rows;
  }();
  return index;
}

const ModelRow* row_of(int ifu) {
  if (ifu < 1 || ifu > kLastModelNumber) return nullptr;
  return row_index()[ifu];
}

}  // namespace

void cufutext(int ifu, Txt label, Txt formula, Txt parnames, Txt units,
              int& nP) {
  // Families take the offset within their hundred: 302 arrives as 2, while 411 arrives as 11
  // because both mode-coupling ranges count from 400.
  if (ifu >= 300 && ifu <= 399)
    return nfs_fut(ifu - 300, label, formula, parnames, units, nP);
  if (ifu >= 400 && ifu <= 409)
    return mct_fut(ifu - 400, label, formula, parnames, units, nP);
  if (ifu >= 410 && ifu <= 419)
    return mct_sft(ifu - 400, label, formula, parnames, units, nP);
  const ModelRow* row = row_of(ifu);
  if (row == nullptr || row->label == nullptr)
    return label.set(ifu > kLastModelNumber ? "&lastentry" : "&undefined");
  label.set(row->label);
  formula.set(row->formula);
  parnames.set(row->parnames);
  // A row without units leaves the caller's text in place.
  if (row->units != nullptr) units.set(row->units);
  nP = row->nP;
}

void cufuval(int ifu, const double p[], const double x[], double y[], int n,
             Err& error) {
  if (ifu >= 300 && ifu <= 399) return nfs_fit(ifu - 300, p, n, x, y, error);
  if (ifu >= 400 && ifu <= 409) return mct_fit(ifu - 400, p, n, x, y, error);
  if (ifu >= 410 && ifu <= 419)
    return mct_skafu(ifu - 400, p, n, x, y, error);
  const ModelRow* row = row_of(ifu);
  if (row == nullptr || row->values == nullptr)
    return error.set("CuFuVal/ ifc o.o.r.");
  // Placed after the lookup, so an unknown number is reported even when no points are asked for.
  if (n <= 0) return;
  row->values(p, x, y, n, error);
}

bool cufuval_on_any_thread(int ifu) {
  // The excluded ranges come first, since a row with values may exist there.
  if (ifu >= 200 && ifu <= 249) return false;
  if (ifu >= 300 && ifu <= 419) return false;
  const ModelRow* row = row_of(ifu);
  return row != nullptr && row->values != nullptr;
}

}  // namespace orv
