// Spectra organisation: "msa", "msaw" and "msj", each group of spectra
// replaced by its channel-wise average or by its joined channels.
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "directory/z_helpers.h"
#include "manip/organisation.h"
#include "manip/spectrum_groups.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/scaled_sums.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/general_form.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next.
GroupMemory groups_memory;
int saved_weighting = 0;
int saved_sort = 0;
int saved_area = 0;

// The pointers do not own their data: they point into the shared work array that read() fills, so
// the next read() overwrites the channels of the one before. Use or copy them first.
struct Spectrum {
  int nZ = 0, n = 0;
  double z[kMaxZ];
  double *x, *y, *dy;
};

Spectrum read(int j, int K, Err& error) {
  Spectrum s;
  s.x = iwrk.x(1);
  s.y = iwrk.y(1);
  s.dy = iwrk.dy(1);
  olfgetspe(j, K, s.nZ, s.z, s.n, s.x, s.y, s.dy, error);
  return s;
}

// The z sums of a group; false after "nZ varies".
struct ZSum {
  // nZ = -1 means that no spectrum has been added yet; the first one added fixes the number that
  // the others must have.
  int nZ = -1, count = 0;
  ScaledSum sum[kMaxZ];
  bool add(const Spectrum& s, Err& error) {
    if (nZ < 0) nZ = s.nZ;
    if (s.nZ != nZ) {
      error.set("nZ varies");
      return false;
    }
    for (int c = 0; c < nZ; ++c) sum[c].add(s.z[c]);
    ++count;
    return true;
  }
  // Needs at least one successful add() before, as it divides by count.
  void mean(double* z) const {
    for (int c = 0; c < nZ; ++c) z[c] = sum[c].mean(count);
  }
};

// How the spectra of a file lie on one grid of nc positions: channel i of spectrum k is position
// offsets[k - 1] + i, or simply i if by_channel is set. With full, the output covers each position
// reached by some spectrum of the group, otherwise those shared by all of them.
struct Scale {
  bool by_channel = false, full = false;
  int nc = 0;
  std::vector<double> xc;
  std::vector<int> offsets;
};

// The x scales of file j; false when the command ends without an error.
bool analyse_scales(int j, Scale& s, Err& error) {
  bool same_length = false, common = false;
  int N1 = 0;
  s.xc.assign(kMaxChannels, 0);
  s.offsets.assign(kMaxSpectra, 0);
  commonscale(j, 1, same_length, N1, common, s.nc, s.xc.data(),
              s.offsets.data(), error);
  if (!error.ok()) return false;
  if (!common && !same_length) {
    std::cout << " there is neither a common scale nor a constant number of "
                 "channels :\n this case is at present not allowed\n";
    return false;
  }
  if (!common) {
    if (qask(" Proceed using channel numbers ?") == 0) return false;
    // All spectra have N1 channels here, so they cover the same positions 1 to N1 and the question
    // about the area is not needed.
    s.by_channel = true;
    s.full = true;
    s.nc = N1;
    return true;
  }
  // Spectra as long as the grid itself fill it completely, so common and full area are the same.
  if (same_length && N1 == s.nc) {
    s.full = true;
    return true;
  }
  std::cout << " the grid is not rectangular\n";
  saved_area = iaskdmu(" Sum only over common(0) or over full(1) area",
                       saved_area, 0, 1);
  s.full = saved_area == 1;
  return true;
}

// Running sums per grid position: W of the weights, S of the weighted y, E of the weighted errors.
// Positions count from 1, hence the vectors have nc + 1 elements and element 0 stays unused.
struct Sums {
  std::vector<ScaledSum> W, S;
  std::vector<QuadratureSum> E;
  int lo = 0, hi = 0;  // the output range of positions, 1-based
};

// Averages one group (spectra first .. last); stores the result as
// spectrum K + 1 of out unless the group has no common range.
void average_group(int j, int out, int first, int last, int weighting,
                   int scans, const Scale& sc, int& K, Err& error) {
  // For the full area the range starts inverted, nc to 1, and grows; for the common area it starts
  // as 1 to nc and shrinks. With nc = 10 and spectra on positions 3 to 7 and 5 to 9, full ends at
  // 3 to 9 and common at 5 to 7.
  Sums s{std::vector<ScaledSum>(sc.nc + 1), std::vector<ScaledSum>(sc.nc + 1),
         std::vector<QuadratureSum>(sc.nc + 1), sc.full ? sc.nc : 1,
         sc.full ? 1 : sc.nc};
  ZSum z;
  for (int k = first; k <= last; ++k) {
    const Spectrum sp = read(j, k, error);
    if (!error.ok()) return;
    const double weight = weighting == 2 ? sp.z[scans - 1] : 1.0;
    const int off = sc.by_channel ? 0 : sc.offsets[k - 1];
    if (sc.full) {
      s.lo = std::min(s.lo, off + 1);
      s.hi = std::max(s.hi, off + sp.n);
    } else {
      s.lo = std::max(s.lo, off + 1);
      s.hi = std::min(s.hi, off + sp.n);
      // The whole group is dropped, and K is not raised, so the stored spectra stay numbered
      // without a gap.
      if (s.lo > s.hi) {
        std::cout << " no common x-range, spectrum " << k << " not retained\n";
        return;
      }
    }
    for (int i = 1; i <= sp.n; ++i) {
      const int c = off + i;
      // A later spectrum may narrow the range further. What earlier ones added outside it stays in
      // the sums but is not put out.
      if (!sc.full && (c < s.lo || c > s.hi)) continue;
      if (!sc.by_channel && !qeqeps(sp.x[i - 1], sc.xc[c - 1]))
        std::cout << "WARNING/ two points not exactly equal: "
                  << general_form(sp.x[i - 1], 14, 6)
                  << general_form(sc.xc[c - 1], 14, 6) << '\n';
      const double dy = sp.dy[i - 1];
      // Weighting by error uses 1/dy², so dy = 0.5 weighs 4. A point with dy = 0 gets weight 0
      // instead of an infinite one and does not count.
      const double w =
          weighting == 1 ? (dy != 0 ? 1.0 / (dy * dy) : 0.0) : weight;
      s.W[c].add(w);
      s.S[c].add(w, sp.y[i - 1]);
      s.E[c].add(w * dy);
    }
    if (!z.add(sp, error)) return;
  }
  const int n = s.hi - s.lo + 1;
  std::vector<double> x(n), y(n), dy(n);
  ScaledSum weights;
  for (int c = s.lo; c <= s.hi; ++c) {
    const double W = s.W[c].sum();
    // Reached if all points at a position have weight 0, or if the full area has a gap between its
    // spectra. Written as a negation, the test also catches a NaN.
    if (!(W > 0)) return error.set("weight 0");
    x[c - s.lo] = sc.xc[c - 1];
    y[c - s.lo] = s.S[c].mean(W);
    dy[c - s.lo] = s.E[c].root_over(W);
    weights.add(W);
  }
  double zout[kMaxZ];
  z.mean(zout);
  // Scans add up rather than average: two spectra of 100 and 300 scans over the same positions
  // give 400, not 200. Where they overlap in part, this is the mean of the summed scans over the n
  // positions.
  if (weighting == 2) zout[scans - 1] = weights.mean(n);
  zero_not_finite(++K, n, x.data(), y.data(), dy.data());
  olfputspe(out, K, z.nZ, zout, n, x.data(), y.data(), dy.data(), error);
}

// Joins one group; stores the result as spectrum K + 1 of out.
void join_group(int j, int out, int first, int last, int& K, Err& error) {
  std::vector<double> x, y, dy;
  ZSum z;
  for (int k = first; k <= last; ++k) {
    const Spectrum sp = read(j, k, error);
    if (!error.ok()) return;
    // Tested before the append, so the joined spectrum never exceeds the limit for channels.
    if (x.size() + sp.n > static_cast<size_t>(kMaxChannels))
      return error.set(" Too many points when joining spectrum " +
                       std::to_string(k));
    // Copied at once, because the next read() reuses the buffers behind sp.
    x.insert(x.end(), sp.x, sp.x + sp.n);
    y.insert(y.end(), sp.y, sp.y + sp.n);
    dy.insert(dy.end(), sp.dy, sp.dy + sp.n);
    if (!z.add(sp, error)) return;
  }
  int n = static_cast<int>(x.size());
  if (saved_sort) sortchannels(x.data(), y.data(), dy.data(), n, 0);
  double zout[kMaxZ];
  z.mean(zout);
  olfputspe(out, ++K, z.nZ, zout, n, x.data(), y.data(), dy.data(), error);
}

// Quotes the remembered group answer, so it must be called after choose_groups() has accepted one.
std::string documentation(bool join, int weighting) {
  const std::string answer = groups_memory.answer.used();
  if (join) return "sptra joined " + answer;
  if (weighting == 1) return "sptra err-summed " + answer;
  if (weighting == 2) return "sptra sca-summed " + answer;
  return "sptra summed " + answer;
}

// One file; false when the command ends here without an error.
bool sum_file(int j, int position, bool join, int weighting, Err& error) {
  int out = 0, nK = 0, nKout = 0;
  olfheaddup(j, 0, out, nK, nKout, error);
  if (!error.ok()) return false;
  if (nK == 1) {
    error.set("there is only one spectrum");
    return false;
  }
  std::vector<bool> starts;
  choose_groups(groups_memory, position, j, nK, starts, true, error);
  if (!error.ok()) return false;
  olfcomadd(out, join ? "j" : "S", documentation(join, weighting), error);
  Scale sc;
  // May return false with error still clear, when the user declines or the scales do not fit; the
  // command then ends without a message from here.
  if (!join && !analyse_scales(j, sc, error)) return false;
  int scans = 0;
  if (weighting == 2) {
    Text<24> unit;
    Text<1> letter;
    pcolffind(j, "z", "#scans", unit, letter, scans, error);
    if (!error.ok()) {
      error.set("&pnf");
      return false;
    }
  }
  int K = 0;
  for (int first = 1; first <= nK && error.ok();) {
    // starts counts from 0, so starts[last] asks whether spectrum last + 1 opens a group. With
    // five spectra and starts at 1 and 4, the groups are 1 to 3 and 4 to 5.
    int last = first;
    while (last < nK && !starts[last]) ++last;
    if (join)
      join_group(j, out, first, last, K, error);
    else
      average_group(j, out, first, last, weighting, scans, sc, K, error);
    first = last + 1;
  }
  if (!error.ok()) return false;
  tensorcheckz(out, error);
  // K is the number of groups stored, which is smaller than the number of groups if some had no
  // common range.
  olfclos(out, K, error);
  return error.ok();
}

}  // namespace

void orgspectrasum(CTxt mode, int weigh, int count, const int numbers[],
                   int /*in_place*/, Err& error) {
  const bool join = mode == "j";
  if (!join && !(mode == "a"))
    return error.set("PROGRAM ERROR/ no such task in SpectraSum");
  if (count <= 0) return error.set(" ");
  int weighting = 0;
  if (weigh != 0) {
    weighting =
        iaskdmu("Weighting: none(0) with error(1) with #scans(2) with z(3)",
                saved_weighting, -1, 3);
    // the weighting that is refused is not the next default
    if (weighting == 3) return error.set("weight not yet implemented");
    saved_weighting = weighting;
    if (weighting < 0) return error.set(" ");
  }
  // Asked once, before the loop, so that one answer holds for all files of the command.
  if (join) saved_sort = qaskd(" Sort joined spectra", saved_sort);
  for (int f = 0; f < count; ++f)
    if (!sum_file(numbers[f], f + 1, join, weighting, error)) return;
}

}  // namespace orv
