// Raw data import: further backscattering numors added onto the grid of
// the first, and the sum normalised to the monitor.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "raw/backscattering_numors.h"
#include "support/crash.h"
#include "support/numerics/safe_math.h"
#include "support/text/fortran_format.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

void say(const std::string& line) { std::cout << line << '\n'; }

// Each kind of inconsistency is reported once per numor.
class Warnings {
 public:
  void check(bool differs, const std::string& line) {
    if (!differs) return;
    for (const std::string& said : said_)
      if (said == line) return;
    said_.push_back(line);
    say(line);
  }

 private:
  std::vector<std::string> said_;
};

// The further numor s against the first r: warnings only, r keeps its
// values.
void compare(const NumorRecord& r, const NumorRecord& s) {
  Warnings w;
  for (int j = 0; j < r.m; ++j) {
    w.check(std::fabs(r.two_theta[j] - s.two_theta[j]) > 0.1,
            "WARNING/ Angle inconsistent.");
    w.check(std::fabs(r.shift[j] - s.shift[j]) > 0.1 * r.dx,
            "WARNING/ Energy shift (analyser offset) inconsistent.");
  }
  w.check(std::fabs(r.T - s.T) > 0.01 * r.T + 1.0,
          "WARNING/ Temperature inconsistent.");
  w.check(std::fabs(r.E0 - s.E0) > 0.01 * r.E0,
          "WARNING/ Neutron energy inconsistent.");
  for (int k = 1; k <= 30; ++k)
    w.check(std::fabs(r.coders[k - 1] - s.coders[k - 1]) >
                0.01 * r.coders[k - 1],
            "WARNING/ Coder " + cr2(k).str() + " inconsistent.");
}

// Whole channels of width dx in a distance; beyond the array (or not a
// number) it is more than any grid may grow.
int channels_in(double distance, double dx) {
  const double v = distance / dx;
  if (!(v < 2.0 * kBsChannels)) return 2 * kBsChannels;
  return v > 0.0 ? static_cast<int>(v) : 0;
}

void report_overflow(const NumorRecord& r, const NumorRecord& s, int nlo,
                     int nhi) {
  const FortranFormat grid = FortranFormat::fixed("(a,g10.4,a,g10.4)");
  const FortranFormat counts = FortranFormat::fixed("(a,i4,a,i4,a,i4)");
  say("WARNING/ number of channels exceeds " + cl6(kBsChannels).used());
  say(CTxt(grid.write({" old : X1 = ", r.x0, ", dX = ", r.dx})[0]).used());
  say(CTxt(grid.write({" new : X1 = ", s.x0, ", dX = ", s.dx})[0]).used());
  say(CTxt(counts.write({" #old =", r.n, ", #new(<1) = ", nlo,
                         ", #new(>N) = ", nhi})[0])
          .used());
  say("last numor not added");
}

// Moves every channel of r up by nlo and sets the new channels at both
// ends to 0.
void extend(NumorRecord& r, int nlo, int nhi) {
  const int n = r.n + nlo + nhi;
  auto move = [&](auto&& at) {
    for (int i = r.n; i >= 1; --i) at(i + nlo) = at(i);
    for (int i = 1; i <= nlo; ++i) at(i) = 0.0;
    for (int i = r.n + nlo + 1; i <= n; ++i) at(i) = 0.0;
  };
  move([&](int i) -> double& { return r.mon(i); });
  for (int j = 1; j <= r.m; ++j)
    move([&](int i) -> double& { return r.c(i, j); });
  r.n = n;
  r.x0 -= nlo * r.dx;
}

// Adds s onto the grid of r, each source channel by the share of its
// width that falls into each target channel.
void rebin(NumorRecord& r, NumorRecord& s) {
  auto hi = [&](int i) { return r.x0 + (i - 0.5) * r.dx; };
  auto hi_s = [&](int k) { return s.x0 + (k - 0.5) * s.dx; };
  int k = 1;
  for (int i = 1; i <= r.n; ++i) {
    const double lo = hi(i) - r.dx;
    while (k <= s.n && hi_s(k) < lo) ++k;
    if (k > s.n) return;
    while (k <= s.n && hi_s(k) - s.dx < hi(i)) {
      const double f =
          (std::min(hi_s(k), hi(i)) - std::max(hi_s(k) - s.dx, lo)) / s.dx;
      r.mon(i) += f * s.mon(k);
      for (int j = 1; j <= r.m; ++j) r.c(i, j) += f * s.c(k, j);
      ++k;
    }
    // The last source channel may reach into the next target channel.
    if (k > 1) --k;
  }
}

// Adds the further numor s to r, or says why not.
void add_numor(NumorRecord& r, NumorRecord& s) {
  if (s.m != r.m) {
    gong(3);
    say("WARNING/ This numor ignored.");
    say("Number of detectors inconsistent.");
    return;
  }
  append(r.title, s.title);
  compare(r, s);
  const double low = r.x0 - 0.5 * r.dx, low_s = s.x0 - 0.5 * s.dx;
  const int nlo = low > low_s ? channels_in(low - low_s, r.dx) : 0;
  const double u = (s.n + 0.5) * s.dx + s.x0, v = (r.n + 0.5) * r.dx + r.x0;
  const int nhi = u > v ? channels_in(u - v, r.dx) : 0;
  if (r.n + nlo + nhi > kBsChannels) {
    report_overflow(r, s, nlo, nhi);
    return;
  }
  extend(r, nlo, nhi);
  rebin(r, s);
}

// Counts per monitor with their counting error. The error is taken from
// the magnitudes of the counts and the monitor, so that a channel of
// negative counts gets a real error bar; each spectrum that has such
// channels is named with their number.
void normalise(NumorRecord& r) {
  for (int j = 1; j <= r.m; ++j) {
    int negative = 0;
    for (int i = 1; i <= r.n; ++i) {
      const double counts = r.c(i, j);
      if (counts < 0.0) ++negative;
      r.c(i, j) = dquot0(counts, r.mon(i));
      r.d(i, j) = std::fabs(r.c(i, j)) *
                  std::sqrt(dquot0(1.0, std::fabs(counts)) +
                            dquot0(1.0, std::fabs(r.mon(i))));
    }
    if (negative > 0)
      say("WARNING/ spectrum " + std::to_string(j) + ": " +
          std::to_string(negative) + " channels of negative counts");
  }
}

}  // namespace

void getdata(NumorRecord& r, CTxt instrument) {
  readill(r, instrument);
  if (r.m == 0) return;
  if (r.n <= 0) {
    gong(9);
    say("GetData/ got n<=0 from ReadILL");
    return;
  }
  auto further = std::make_unique<NumorRecord>();
  for (;;) {
    say("Add further numors ?");
    readill(*further, instrument);
    if (further->m == 0) break;
    add_numor(r, *further);
  }
  normalise(r);
}

}  // namespace orv
