// z-coordinate helpers: labels, matching z coordinates of two files,
// constant z coordinates as parameters, one value per spectrum as a file,
// and the question for a z coordinate.
#include "directory/z_helpers.h"

#include <iostream>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/work_arrays.h"
#include "support/crash.h"
#include "support/questions/integer_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

std::string quoted(CTxt t) { return "\"" + t.used() + "\""; }

// The answer of the last "Save in several spectra" question.
int saved_z_choice = 0;

using ZRows = std::vector<std::vector<double>>;

// The z values of the spectra that the n values came from.
ZRows z_rows(int jin, int n, const int* spectra, Err& error) {
  // Each row has room for kMaxZ values, whatever the file holds, because olfgetz writes straight
  // into it. After an error the remaining rows stay zero, so callers check error before using
  // them.
  ZRows rows(n, std::vector<double>(kMaxZ));
  for (int i = 1; i <= n && error.ok(); ++i) {
    int nZ = 0;
    olfgetz(jin, spectra ? spectra[i - 1] : i, nZ, rows[i - 1].data(), error);
  }
  return rows;
}

// group(i): the first value of the group of value i; values with equal z2
// .. zn (all values for one z coordinate) form a group.
std::vector<int> groups(const ZRows& z, int nZ) {
  // A value with group[i] == i leads its group. z2 values of 7, 8, 7 give groups 0, 1, 0.
  const int n = static_cast<int>(z.size());
  std::vector<int> group(n);
  for (int i = 0; i < n; ++i) group[i] = i;
  for (int i = 0; i < n; ++i) {
    if (group[i] != i) continue;
    for (int j = i + 1; j < n; ++j) {
      if (group[j] != j) continue;
      bool equal = true;
      // The comparison starts at index 1, so z1 is left out; with nZ = 1 nothing is compared and
      // all values fall into group 0. Equality is exact, so values differing by rounding are kept
      // apart.
      for (int c = 1; c < nZ && equal; ++c) equal = z[i][c] == z[j][c];
      if (equal) group[j] = i;
    }
  }
  return group;
}

// The z coordinates of jin listed, then the choice asked (0 several
// spectra, iz one z kept).
int ask_z_choice(int jin, int nZ, Err& error) {
  for (int w = 1; w <= nZ; ++w) {
    Text<40> name, unit;
    olfcnug(jin, zlabel(w), name, unit, error);
    if (!error.ok()) {
      // A label that is not found although its number is within the count is reported as a program
      // error. The 0 returned here is no choice; the caller has to test error first.
      if (error.sub(1, 4) == "&pnf") {
        std::cout << "PROGRAM ERROR/ CnuG in TensorCheckInt\n";
        error.set("PROGRAM ERROR/ CnuG in TensorCheckInt");
      }
      return 0;
    }
    std::cout << "z" << cl3(w).str() << " is " << name.sub(1, 20).str()
              << " in " << unit.sub(1, 15).str() << '\n';
  }
  // The answer is kept and offered as the default the next time the question is asked.
  saved_z_choice =
      iaskdmu("Save in several spectra (0) or retain only one z (1-" +
                  std::to_string(nZ) + ")",
              saved_z_choice, 0, nZ);
  return saved_z_choice;
}

// Writes one output spectrum per group, with z1 as its x axis and the input order kept. The caller
// sets nK to 0 beforehand, since it is counted up here.
void save_by_groups(int jin, int jout, const ZRows& z,
                    const std::vector<int>& group, const double* values,
                    const double* errors, const int* spectra, int& nK,
                    Err& error) {
  const int n = static_cast<int>(z.size());
  std::vector<double> x, y, dy;
  for (int first = 0; first < n && error.ok(); ++first) {
    if (group[first] != first) continue;
    // The new spectrum takes its z values from the input spectrum of the group's first value; z2
    // and higher are equal throughout the group, so any member would give the same ones.
    olfcopz(jin, jout, spectra ? spectra[first] : first + 1, ++nK, error);
    x.clear();
    y.clear();
    dy.clear();
    for (int i = first; i < n; ++i) {
      if (group[i] != first) continue;
      x.push_back(z[i][0]);
      y.push_back(values[i]);
      dy.push_back(errors[i]);
    }
    olfputxyd(jout, nK, static_cast<int>(x.size()), x.data(), y.data(),
              dy.data(), error);
  }
  Text<40> name, unit;
  olfcnug(jin, "z1", name, unit, error);
  olfcnup(jout, "x", name, unit, error);
  // z1 now serves as x and is removed from the output, which turns z2 into z1. This comes last
  // because olfcopz has copied z1 into each spectrum.
  olfdel1z(jout, jout, 1, error);
}

// Puts all n values into a single spectrum without z, using coordinate iz as x. The points stay in
// input order and are not sorted; the other coordinates are not carried over.
void save_over_one_z(int jin, int jout, const ZRows& z, int iz,
                     const double* values, const double* errors, int& nK,
                     Err& error) {
  const int n = static_cast<int>(z.size());
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) x[i] = z[i][iz - 1];
  olfputspe(jout, 1, 0, nullptr, n, x.data(), values, errors, error);
  nK = 1;
  Text<40> name, unit;
  olfcnug(jin, zlabel(iz), name, unit, error);
  olfcnup(jout, "x", name, unit, error);
}

}  // namespace

// Filling code and getkofkbyzx must agree on the layout: the value of zv for spectrum j lies at (v
// - 1) * kMaxSpectra + j - 1.
double* zreftable() {
  return iwrk.file_area(static_cast<long>(kMaxZ) * kMaxSpectra);
}

int ilabofcnu(CTxt label) {
  if (label == "x") return -1;
  if (label == "y") return 0;
  if (label.len() >= 1 && label(1) == 'z') {
    // The length is tested before the digit, so that "z12" is refused and not read as z1.
    if (lenu(label) > 2) {
      gong(3);
      std::cout << "iLabOfCnu / unexpected label " << quoted(label) << '\n';
      return -2;
    }
    if (lenu(label) == 1) {
      gong(3);
      std::cout << "iLabOfCnu / the use of \"z\" instead of \"z1\" is not "
                   "recommended\n";
      return 1;
    }
    const char c = label(2);
    // Only 1 to 9 are accepted; "z0" goes on to the message and returns -3.
    if (c >= '1' && c <= '9') return c - '0';
    std::cout << "iLabOfCnu / unexpected label " << quoted(label)
              << ", apparently no. " << cl6(ichar1(label.sub(2, 2))).used()
              << '\n';
    return -3;
  }
  std::cout << "iLabOfCnu / unexpected label " << label.used() << '\n';
  return -4;
}

void setzxofz(int j1, int j2, int* map, int& izx, int& nZ2, Err& error) {
  if (!error.ok()) return;
  const int nZ1 = iolfg(j1, "#Z", error);
  if (!error.ok()) return;
  nZ2 = iolfg(j2, "#Z", error);
  if (!error.ok()) return;
  izx = 0;
  Text<40> xname, xunit;
  for (int i = 1; i <= nZ1; ++i) {
    Text<40> name, unit, other, other_unit;
    olfcnug(j1, zlabel(i), name, unit, error);
    if (!error.ok()) return;
    // -1 also means "still searching": the loop stops at the first match, so of two coordinates of
    // j2 with the same name the lower number wins.
    map[i - 1] = -1;
    for (int v = 1; v <= nZ2 && map[i - 1] < 0; ++v) {
      olfcnug(j2, zlabel(v), other, other_unit, error);
      if (!error.ok()) return;
      if (name == other) map[i - 1] = v;
    }
    if (map[i - 1] < 0) {
      // The x name is tried only after all z names, so a z of the same name takes precedence.
      olfcnug(j2, "x", other, other_unit, error);
      if (!error.ok()) return;
      if (name == other) {
        map[i - 1] = 0;
      } else {
        std::cout << "  GARDEZ/ coordinate " << name.used()
                  << " not found in 2nd file\n";
        continue;
      }
    }
    // The search stopped at the match, so other_unit still belongs to the matched label. Unmatched
    // coordinates have already left by continue and are not compared.
    if (!(unit == other_unit))
      return error.set(" different units for " + name.used());
    if (map[i - 1] == 0) izx = i;
  }
}

void getkofkbyzx(int nK2, const double* z, int nZ1, const int* map, int& k,
                 Err& error) {
  if (!error.ok()) return;
  const double* table = zreftable();
  // All spectra start as candidates and each mapped coordinate strikes out those with a different
  // value. Entries of 0 or -1 strike out none, so without any mapped z the result is unique only
  // for nK2 = 1.
  std::vector<bool> eligible(nK2, true);
  for (int i = 1; i <= nZ1; ++i) {
    const int v = map[i - 1];
    if (v <= 0) continue;
    for (int j = 1; j <= nK2; ++j)
      if (table[(v - 1) * kMaxSpectra + j - 1] != z[i - 1])
        eligible[j - 1] = false;
  }
  int count = 0;
  for (int j = 1; j <= nK2; ++j)
    if (eligible[j - 1]) {
      ++count;
      // k is changed only when a candidate exists, and with several it holds the last one, so it
      // counts only if error is still clear.
      k = j;
    }
  if (count == 0) error.set("no correspondence found for spectrum ");
  if (count > 1) error.set("integral point not unique for spectrum ");
}

void tensorcheckz(int j, Err& error) {
  if (!error.ok()) return;
  const int nZ = iolfg(j, "#Z", error);
  const int nK = iolfg(j, "#spectra", error);
  // Goes from the highest number down, because a deletion renumbers only the coordinates above it
  // and those still to be tested keep their numbers.
  for (int iz = nZ; iz >= 1 && error.ok(); --iz) {
    double first = 0, value = 0;
    olfget1z(j, 1, iz, first, error);
    // With a single spectrum the loop below does not run, so every z counts as constant and
    // becomes a parameter.
    bool constant = true;
    for (int K = 2; K <= nK && constant && error.ok(); ++K) {
      olfget1z(j, K, iz, value, error);
      constant = value == first;
    }
    if (!constant || !error.ok()) continue;
    Text<40> name, unit;
    olfcnug(j, zlabel(iz), name, unit, error);
    olfdel1z(j, j, iz, error);
    if (error.ok()) rolfp(j, name, unit, first, error);
  }
  if (!error.ok()) std::cout << "error passed through TensorCheckZ\n";
}

void tensorsaveint(int jin, int jout, int n, int& nK, const double* values,
                   const double* errors, const int* spectra, Err& error) {
  nK = 0;
  if (!error.ok()) return;
  const int nZ = iolfg(jin, "#Z", error);
  if (!error.ok()) return;
  if (nZ == 0) {
    // Without z there is nothing to place several values along, so only one is accepted, stored at
    // x = 0 under the name "&no x".
    if (n > 1) return error.set("TensorSaveInt/ nZ=0 but nK>1");
    const double x = 0.0;
    olfputspe(jout, 1, 0, nullptr, 1, &x, values, errors, error);
    olfcnup(jout, "x", "&no x", " ", error);
    nK = 1;
    return;
  }
  const ZRows z = z_rows(jin, n, spectra, error);
  if (!error.ok()) return;
  const std::vector<int> group = groups(z, nZ);
  if (jin == jout) return error.set("TensorSaveInt/ cannot overwrite");
  // No question is asked when the last value belongs to the group of the first: z2 of 7, 8, 7 is
  // saved by groups at once, 7, 7, 8 asks. Reading group[n - 1] needs n of at least 1.
  const int choice = group[n - 1] == 0 ? 0 : ask_z_choice(jin, nZ, error);
  if (!error.ok()) return;
  if (choice == 0)
    save_by_groups(jin, jout, z, group, values, errors, spectra, nK, error);
  else
    save_over_one_z(jin, jout, z, choice, values, errors, nK, error);
}

void asknoz(CTxt prompt, int j, int& iz, Txt label, int required, Err& error) {
  if (!error.ok()) {
    std::cout << " Fehler on entry in AskNoZ\n";
    return;
  }
  const int nZ = iolfg(j, "#Z", error);
  if (!error.ok()) return;
  if (nZ == 0) {
    // The label is set before the check, so it is "z-" even when the call ends in an error; iz is
    // then left as it was.
    label.set("z-");
    if (required != 0) return error.set(" no z defined");
    iz = 0;
    return;
  }
  // With a single coordinate the incoming iz is ignored, otherwise it is the default of the
  // question.
  iz = nZ == 1 ? 1 : iaskdmu(prompt, iz, 1, nZ);
  label.set("z" + cl2(iz).used());
}

}  // namespace orv
