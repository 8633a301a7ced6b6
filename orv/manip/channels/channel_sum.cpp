// Channel manipulations: "mca", groups opened at the channels the user
// retains, each averaged into one channel.
//
// The retained channels are named once for all spectra (by channel number
// or by position on the file's common x scale) or for every spectrum on
// its own. A later file whose x scales look like the first file's may take
// over the first file's choice.
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "manip/channels/channel_groups.h"
#include "manip/channels/channels.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/list_questions.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"
#include "support/text/list_syntax.h"

namespace orv {

namespace {

constexpr char kRetain[] = " Retain which channels";

// The answers of the last use, the defaults of the next.
struct Memory {
  int same_files = 1;
  int same_spectra = 1;
  int by_channel = 0;  // " Refer to common scale(0) or to channel number(1)"
  Text<320> common_list;
  Text<320> spectrum_list;
  int first_last = 0;
  bool common_flags[kMaxChannels] = {};
};
Memory mem;

// The x scales of one file, as commonscale finds them.
struct Scales {
  bool same_length = false, common = false;
  int N1 = 0, nc = 0;
  std::vector<int> offsets = std::vector<int>(kMaxSpectra);

  bool matches(const Scales& o) const {
    return same_length == o.same_length && N1 == o.N1 && common == o.common &&
           nc == o.nc;
  }
};

// How the channels of a file are chosen; kept for the files that take
// over the choice of the one before.
struct Choice {
  bool per_spectrum = false;
  bool by_channel = false;
  bool first_last_asked = false;
  Text<80> doc;
};

std::string n4(int n) { return cl4(n).used(); }

void refuse_channel_1() {
  gong(1);
  std::cout << " channel 1 must be retained\n";
}

// Asks the common list; false on the escape or a list that does not decode.
// A list refused (one that does not decode, or one without channel 1) is
// not the next default: the question comes again with the last accepted.
bool ask_common_list(const Scales& s, const Choice& c, Err& error) {
  if (c.by_channel)
    std::cout << " there are " << n4(s.N1) << " channels per spectrum\n";
  else
    std::cout << " the common x-scale contains " << n4(s.nc) << " points\n";
  for (;;) {
    Text<320> list(mem.common_list);
    if (c.by_channel) {
      fragenlist(kRetain, list, s.nc);
      minuskeln(list);
      if (list == "-") {
        mem.common_list = list;
        break;
      }
      decnlist(list, mem.common_flags, s.nc, error);
      if (!error.ok()) return false;
    } else {
      getnlist(kRetain, list, mem.common_flags, s.nc);
      if (list == "-") {
        mem.common_list = list;
        break;
      }
    }
    if (mem.common_flags[0]) {
      mem.common_list = list;
      return true;
    }
    refuse_channel_1();
  }
  error.set(" ");
  return false;
}

// Steps through the dialog of one file; false when the command ends.
bool ask_choice(int nK, const Scales& s, Choice& c, Err& error) {
  c = Choice{};
  if (nK == 1) {
    std::cout << " there is just one spectrum\n";
  } else if (s.same_length || s.common) {
    mem.same_spectra =
        qaskd(" The same selection for all spectra", mem.same_spectra);
    c.per_spectrum = mem.same_spectra == 0;
  } else {
    if (qaskd(" Select channels per spectrum", 1) == 0) {
      error.set(" ");
      return false;
    }
    c.per_spectrum = true;
  }
  if (c.per_spectrum) {
    c.doc.set("as given per spectrum");
  } else {
    if (s.same_length && s.common && s.nc != s.N1) {
      mem.by_channel = qaskdi(" Refer to common scale(0) or to channel number(1)",
                              mem.by_channel);
      c.by_channel = mem.by_channel != 0;
    } else {
      c.by_channel = s.same_length && !s.common;
    }
    if (!ask_common_list(s, c, error)) return false;
    c.doc.set(mem.common_list);
    if (!c.by_channel && s.N1 != s.nc) {
      mem.first_last = qaskd(
          " Retain first/last group (dangerous for common grid)", mem.first_last);
      c.first_last_asked = true;
    }
  }
  c.doc.set("chs summed " + c.doc.used());
  return true;
}

// The per-spectrum list of spectrum K of n channels; false on the escape.
bool ask_spectrum_list(int K, int n, bool* flags, Err& error) {
  std::cout << " spectrum " << n4(K) << " contains " << n4(n) << " points\n";
  for (;;) {
    Text<320> list(mem.spectrum_list);
    getnlist(kRetain, list, flags, n);
    if (list == "-" || flags[0]) mem.spectrum_list = list;
    if (list == "-") {
      error.set(" ");
      return false;
    }
    if (flags[0]) return true;
    refuse_channel_1();  // asked again with the last accepted list
  }
}

// Channel i of spectrum K at its place on the common scale xc; a channel
// off the scale is a broken promise of commonscale.
void check_on_scale(int j, int K, int i, const double* x, int n,
                    const double* xc, const Scales& s) {
  const int off = s.offsets[K - 1];
  if (i + off > s.nc)
    absturz("ORV/mc", "major inconsistency with iShift, nCc");
  if (qeqtol(x[i - 1], xc[i + off - 1], 1e-4)) return;
  std::cout << " j K i iSh(K) = " << j << ' ' << K << ' ' << i << ' ' << off
            << '\n'
            << " X(1) X(i) X(n) =" << ' ' << x[0] << ' ' << x[i - 1] << ' '
            << x[n - 1] << '\n'
            << " X2(1+iSh), X2(i+iSh) =" << ' ' << xc[off] << ' '
            << xc[i + off - 1] << '\n';
  absturz("ORV/mc", "problems with iShift");
}

// Sums spectrum K of file j into the output spectrum K.
void sum_spectrum(int j, int out, int K, const Scales& s, const Choice& c,
                  Err& error) {
  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  double* dy = iwrk.dy(1);
  const double* xc = iwrk.x(3);
  const int n = read_input(j, K, error);
  if (!error.ok()) return;
  static bool flags[kMaxChannels];
  const int off = s.offsets[K - 1];
  if (c.per_spectrum) {
    if (!ask_spectrum_list(K, n, flags, error)) return;
  } else if (c.by_channel) {
    for (int i = 0; i < n; ++i) flags[i] = mem.common_flags[i];
  } else {
    for (int i = 1; i <= n; ++i) {
      check_on_scale(j, K, i, x, n, xc, s);
      flags[i - 1] = mem.common_flags[i + off - 1];
    }
    if (mem.first_last) flags[0] = true;
  }
  int ng = 0;
  average_groups(x, y, dy, n, flags, iwrk.x(2), iwrk.y(2), iwrk.dy(2), ng);
  if (c.first_last_asked && !mem.first_last && ng > 0) {
    const int next = n + off + 1;
    if (!(next <= s.nc && mem.common_flags[next - 1])) --ng;
  }
  zero_not_finite(K, ng, iwrk.x(2), iwrk.y(2), iwrk.dy(2));
  olfcopz(j, out, K, K, error);
  if (error.ok())
    olfputxyd(out, K, ng, iwrk.x(2), iwrk.y(2), iwrk.dy(2), error);
}

}  // namespace

void orgchsum(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  Scales first, s;
  Choice c;
  bool reuse = false;
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, in_place, out, nK, nKout, error);
    if (!error.ok()) return;
    commonscale(j, 1, s.same_length, s.N1, s.common, s.nc, iwrk.x(3),
                s.offsets.data(), error);
    if (!error.ok()) return;
    if (f == 0) first = s;
    if (f == 1 && s.matches(first))
      reuse = (mem.same_files =
                   qaskd(" Same selection for all files", mem.same_files)) != 0;
    else if (f >= 1 && !s.matches(first))
      reuse = false;
    if (!reuse && !ask_choice(nK, s, c, error)) return;
    olfcomadd(out, "C", c.doc, error);
    for (int K = 1; K <= nK && error.ok(); ++K)
      sum_spectrum(j, out, K, s, c, error);
    if (error.ok()) olfclos(out, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
