// Time-of-flight reduction: time-of-flight to energy conversion.
#include "raw/tof/energy_conversion.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "raw/raw_file.h"
#include "raw/tof/tof_protocol.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

// Converts spectra from time channels to energy transfer or flight time per metre, overwriting
// them in file k, so a second call would convert converted data. Each spectrum is read into shared
// work arrays, put into time order around its elastic peak, then scaled channel by channel and
// stored. The rearranged counts lie in arrays of their own, because the results are written over
// the ones read.
struct Channels {
  std::vector<double> x = std::vector<double>(kMaxChannels);
  std::vector<double> y = std::vector<double>(kMaxChannels);
  std::vector<double> dy = std::vector<double>(kMaxChannels);
  std::vector<double> t = std::vector<double>(kMaxChannels);  // offsets
  std::vector<double> ny = std::vector<double>(kMaxChannels);
  std::vector<double> ndy = std::vector<double>(kMaxChannels);
};

Channels& work() {
  static const std::unique_ptr<Channels> c = std::make_unique<Channels>();
  return *c;
}

// What the rearrangement of one spectrum did.
struct Moves {
  int shift = 0;    // channels moved around
  int discard = 0;  // channels thrown away at the right end
};

// The x offsets (channels from the elastic peak) in the order the
// channels take; y and dy rearranged alike into ny, ndy.
Moves arrange(Channels& w, int n, double e, bool good, int option, double tel,
              double nover, double r, const EnergySettings& set, double E0,
              double cw) {
  Moves mv;
  const auto plain = [&] {
    for (int c = 1; c <= n; ++c) {
      w.t[c - 1] = c - e;
      w.ny[c - 1] = w.y[c - 1];
      w.ndy[c - 1] = w.dy[c - 1];
    }
  };
  if (option != 2 && option != 4) {
    plain();
    return mv;
  }
  const double tfast = tel / std::sqrt(1.0 + set.gain / E0);
  const double tslow = tel / std::sqrt(1.0 + set.loss);
  // Channels from the peak to the slowest neutron kept; loss must stay above -1 for the root to
  // exist. A loss of -0.75 makes tslow twice tel.
  const int nslow = truncated((tslow - tel) / cw) + 1;
  // Channels ahead of the fastest neutron kept; they hold slow neutrons of the frame before. With
  // e = 300, tel = 2000, cw = 5 and gain = 3 E0, tfast is 1000 and sh is 101.
  int sh = truncated(e - (tel - tfast) / cw) + 1;
  const int novt = truncated(nover);
  const auto put = [&](int to, int from, double offset) {
    w.t[to - 1] = offset;
    w.ny[to - 1] = w.y[from - 1];
    w.ndy[to - 1] = w.dy[from - 1];
  };
  if (good && sh >= 0) {
    // Without this limit the target indices below would fall under 1.
    sh = std::min(sh, n);
    for (int c = sh + 1; c <= n; ++c) put(c - sh, c, c - e);
    // The leading channels go behind channel n, later by the gap nover. For n = 1000, sh = 101, e
    // = 300 and no gap, channel 1 lands in slot 900 with offset 701, following channel 1000 at
    // 700.
    for (int j = 1; j <= sh; ++j) put(n - sh + j, j, n + j - e + nover);
    double d = 0.0;
    // The cut lies among the unmoved channels here, otherwise among the moved ones, of which at
    // most sh can go. With the numbers above and nslow = 401, 400 are dropped and slot 600 is the
    // last, at offset 401.
    if (n - e > nslow)
      d = truncated(n + sh - e - nslow);
    else if (n - e < nslow && sh + (n - e) + novt > nslow)
      d = std::min(sh, truncated(n - e + sh + nover - nslow));
    // The end of the frame holds fast neutrons when their arrival lies before channel 1 by more
    // than the gap; they move to the front and shift becomes negative.
    mv.discard = static_cast<int>(d);
  } else if (good && sh + novt < 0) {
    sh += novt;
    const int m = std::min(-sh, n);
    for (int c = 1; c <= n - m; ++c) put(c + m, c, c - e);
    for (int j = 1; j <= m; ++j)
      put(j, n - m + j, j - e + sh - (r + 2.0 * novt));
    mv.discard = n - e + sh > nslow ? truncated(n - e + sh - nslow) : 0;
  } else {
    plain();
    sh = 0;
  }
  mv.shift = sh;
  mv.discard = std::clamp(mv.discard, 0, n);
  return mv;
}

}  // namespace

void rrt_energ(const EnergySettings& set, const double* position,
               const char* trouble, const double* flight, double lambda,
               double E0, double cw, double period, int k, int nspec,
               Err& error) {
  Channels& w = work();
  // Option 1 is listed nowhere: it converts as option 0 does.
  const int option = set.option == 1 ? 0 : set.option;
  double r = 0.0;
  long shift_sum = 0, discard_sum = 0;
  int moved = 0, last_n = 0;
  for (int s = 1; s <= nspec; ++s) {
    int n = 0;
    olfgetxyd(k, s, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
    const double L = flight[s - 1];
    if (L == 0.0) {
      error.set("RRT_Energ/ flight path 0 in spectrum " + std::to_string(s));
      return;
    }
    // Elastic flight time in us: 4 m at 6 A give about 6067.
    const double tel = L * lambda / 0.003956;
    const double nover = std::max(0.0, (period - (n + 1) * cw) / cw);
    if (option == 4 && s == 1) {
      // The fraction of a channel left over in the period, taken once and used for all spectra:
      // 5052 us at 5 us per channel leave 0.4.
      r = period / cw - truncated(period / cw);
      if (r <= double(0.001f) * cw)
        r = 0.0;
      else
        tof_protocol(free_format({"rChS for TOFTOF eq.", r}));
    }
    if (option == 2 && s == 1 && truncated(nover) > 5)
      std::cout << "\nCheck Period in Raw Data File !!!\n\n";
    if (option == 3) {
      error.set("RRT_Energ/ Option 3 ausser Betrieb");
      return;
    }
    const bool good = trouble[s - 1] == ' ';
    const Moves mv = arrange(w, n, position[s - 1], good, option, tel, nover, r,
                             set, E0, cw);
    if (good) {
      shift_sum += mv.shift;
      discard_sum += mv.discard;
      ++moved;
    }
    int kept = 0;
    for (int c = 1; c <= n - mv.discard; ++c) {
      double dE = 0.0, J = 1.0;
      if (set.convert) {
        // Flight time relative to the elastic one. For E0 = 5, rho = 0.5 means a gain of 15 meV
        // and rho = 2 a loss of 3.75.
        const double rho = cw * w.t[c - 1] / tel + 1.0;
        // A channel at or before time 0 holds no neutron of this frame.
        if (!(rho > 0.0)) continue;
        dE = E0 * (1.0 / (rho * rho) - 1.0);
        // Channels per meV, from the derivative of the energy by time; k_i/k_f equals rho, hence
        // the extra factor.
        J = 0.5 * tel * rho * rho * rho / (E0 * cw);
        if (!set.cross_section) J *= rho;
      } else {
        dE = (cw * w.t[c - 1] + tel) / L * 0.001;
      }
      w.x[kept] = -set.sign * dE;
      w.y[kept] = J * w.ny[c - 1];
      w.dy[kept] = J * w.ndy[c - 1];
      ++kept;
    }
    olfputxyd(k, s, kept, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
    last_n = n;
  }
  // The means cover good spectra only, in whole channels, while the channel total is that of the
  // last spectrum.
  if (option == 2 || option == 4) {
    const int mean_shift = moved > 0 ? static_cast<int>(shift_sum / moved) : 0;
    const int mean_discard =
        moved > 0 ? static_cast<int>(discard_sum / moved) : 0;
    std::cout << "  move around " << mean_shift << " channels\n"
              << "  throw away " << mean_discard << " of them\n"
              << "  thus retaining " << last_n - mean_discard << " of "
              << last_n << " original channels\n";
  }
}

}  // namespace orv
