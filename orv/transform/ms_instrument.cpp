// Multiple-scattering simulation: instrument dialog, incident neutrons and
// the search of the time channel of a flight time.
#include "transform/ms_instrument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "support/crash.h"
#include "support/files/file_names.h"
#include "support/files/file_opening.h"
#include "support/files/file_units.h"
#include "support/numerics/random_numbers.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/questions/yes_no_question.h"
#include "transform/ms_grids.h"
#include "transform/ms_log_lines.h"
#include "transform/multiple_scattering.h"

namespace orv {

namespace {

// Remembered between dialogs: the choice, the resolution file and the
// densities of its table.
struct InstrumentMemory {
  int choice = 0;
  Text<80> file;
  // Counted from 1 like ResX, so density[k] belongs to the deviation ResX[k] and slot 0 stays
  // unused.
  double density[MsErgin::kMaxRes + 1] = {};
};
// Shared state as well as memory: read_resolution leaves the densities here and
// cumulate_resolution takes them from here, so the two must run one after the other on the same
// table.
InstrumentMemory instrument_memory;

constexpr int kResolutionUnit = 17;

// A spread, a time or a distance: a negative answer is refused and asked
// again.
double ask_not_negative(const char* prompt) {
  // Ends only with an answer for which v >= 0 holds; a NaN fails that test too and is asked again.
  for (;;) {
    const double v = rask(prompt);
    if (v >= 0) return v;
    gong(1);
    ms_say(" negative values are refused");
  }
}

// The table of the resolution file: 2 to 256 lines of two numbers, the
// deviation from Erg0 (meV, strictly ascending) and the density.
bool read_resolution(MsErgin& e, Err& err) {
  InstrumentMemory& mem = instrument_memory;
  const std::string bad = "GetInst/ bad resolution file " + mem.file.used();
  openfile(kResolutionUnit, mem.file, kNoExtension, "a", err);
  if (!err.ok()) return false;
  std::fstream& in = *unit_stream(kResolutionUnit);
  std::string line;
  int n = 0;
  bool good = true;
  // Any status other than ok ends the reading, as does the first bad line, which also makes the
  // whole table bad.
  while (good && read_file_line(in, line) == LineRead::ok) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::istringstream fields(line);
    double x = 0, d = 0;
    std::string rest;
    if (!(fields >> x >> d) || (fields >> rest) || !std::isfinite(x) ||
        !std::isfinite(d) || n == MsErgin::kMaxRes || (n > 0 && !(x > e.ResX[n])))
      good = false;
    else {
      ++n;
      e.ResX[n] = x;
      mem.density[n] = d;
    }
  }
  // Closed before the table is judged, so that a refused file does not keep the unit occupied.
  close_unit(kResolutionUnit);
  // At least two points are needed, since both the cumulation and the draw in impacttof work on
  // intervals between neighbours.
  if (!good || n < 2) {
    err.set(bad);
    return false;
  }
  e.nRes = n;
  return true;
}

// The cumulative distribution of the table, from 0 to 1.
bool cumulate_resolution(MsErgin& e, Err& err) {
  // Trapezoidal rule, then division by the total. The lines (-0.1, 1), (0, 1), (0.1, 1) give the
  // sums 0, 0.1, 0.2 and so ResCum = 0, 0.5, 1.
  e.ResCum[1] = 0;
  for (int k = 2; k <= e.nRes; ++k) {
    const double m = 0.5 * (instrument_memory.density[k - 1] +
                            instrument_memory.density[k]);
    // A mean of 0 or less would make ResCum flat or falling, while impacttof searches it as a
    // rising table and divides by its steps. Densities 1 and -1 have the mean 0 and are refused.
    if (m <= 0) {
      err.set("Resolution contains S<0");
      return false;
    }
    e.ResCum[k] = e.ResCum[k - 1] + (e.ResX[k] - e.ResX[k - 1]) * m;
  }
  const double total = e.ResCum[e.nRes];
  // deviations or densities beyond double range, or an area too small for
  // it (0): no distribution to draw from
  if (!std::isfinite(total) || !(total > 0)) {
    err.set("GetInst/ bad resolution file " + instrument_memory.file.used());
    return false;
  }
  // The last value becomes exactly 1, because it is total divided by itself.
  for (int k = 1; k <= e.nRes; ++k) e.ResCum[k] /= total;
  return true;
}

// Fills the cuts at five standard deviations on each side, from which truncgauss later draws. All
// three questions are put before the spread is judged. VInv0 must already be set.
bool gaussian_beam(MsErgin& e, double CvErg, double Erg0, double& Erg0width,
                   Err& err) {
  ms_say(" Standard deviations for Gaussian distributions :");
  const double s = ask_not_negative("Spread in v-1 of incident beam (%) ?");
  e.TimSig = ask_not_negative("Time spread at the chopper (usec) ?");
  e.DistCS = ask_not_negative("Distance chopper to sample (cm) ?");
  e.VInvSig = e.VInv0 * s / 100;
  e.VInvHi = e.VInv0 + 5 * e.VInvSig;
  e.VInvLo = e.VInv0 - 5 * e.VInvSig;
  e.TimHi = 5 * e.TimSig;
  e.TimLo = -5 * e.TimSig;
  // With 5 deviations to the cut, a spread of 20 % already brings VInvLo to 0, and the energy
  // CvErg / VInvLo^2 would have no finite value.
  if (e.VInvLo <= 0) {
    err.set("Vof_variance too large => Vof<0 not excuded");
    return false;
  }
  // Energy falls as the inverse velocity rises, so VInvHi gives the lowest energy and VInvLo the
  // highest. For 3.27 meV and 1 % they are about 2.966 and 3.623 meV; the deviations are 0.304 and
  // 0.353, and the larger is kept.
  Erg0width = std::max(Erg0 - CvErg / (e.VInvHi * e.VInvHi),
                       CvErg / (e.VInvLo * e.VInvLo) - Erg0);
  return true;
}

}  // namespace

void getinst(int& iTof, double& DistSD, double Erg0, double& Erg0width,
             Err& err) {
  MsErgin& e = ms_context().ergin;
  const double CvErg = ms_context().convert.CvErg;
  InstrumentMemory& mem = instrument_memory;
  ms_say(" 2/1  Instrumental setup");
  // Needs Erg0 > 0, and comes first because gaussian_beam builds its cuts around this value.
  e.VInv0 = std::sqrt(CvErg / Erg0);
  mem.choice = iaskdmu(
      "Perfect Resolution (0), Backscattering (1), Time-of-flight (2)",
      mem.choice, 0, 2);
  // impacttof recognises perfect resolution by these two values together: no table and a width of
  // exactly 0.
  if (mem.choice == 0) {
    iTof = 1;
    e.lResTab = 0;
    Erg0width = 0;
  } else if (mem.choice == 1) {
    iTof = 1;
    e.lResTab = 1;
  } else {
    iTof = 0;
    e.lResTab =
        qaskgen("Resolution from normal distribution(0) or from file (1)", 1, 3);
    if (!e.lResTab && !gaussian_beam(e, CvErg, Erg0, Erg0width, err)) return;
  }
  DistSD = raskdmu("Distance sample to detector (cm) ?", DistSD, 1, 100000);
  // The file is asked for after the distance, an order that scripted answers depend on. A failed
  // read skips the cumulation, which would otherwise work on an unfinished table.
  if (e.lResTab) {
    fragec("Read resolution from file", mem.file);
    if (!read_resolution(e, err) || !cumulate_resolution(e, err)) return;
  }
}

bool resolution_reaches_grid(double Erg0, double Elo, double Ehi, Err& err) {
  const MsErgin& e = ms_context().ergin;
  if (e.lResTab != 1) return true;
  if (Erg0 + e.ResX[1] < Ehi && Erg0 + e.ResX[e.nRes] > Elo) return true;
  err.set("GetInst/ resolution table lies outside the energy grid");
  return false;
}

void truncgauss(double& x, double mean, double sd, double lo, double hi) {
  // With no spread the cuts may coincide with the mean, as TimLo and TimHi do for TimSig = 0. No
  // draw could then lie strictly between them and the loop below would not end.
  if (sd == 0) {
    x = mean;
    return;
  }
  // Rejection keeps the shape of the normal distribution inside the cuts. The caller must give
  // cuts with lo < hi that a draw can reach in reasonable time.
  do {
    x = g05ddf(mean, sd);
  } while (x <= lo || x >= hi);
}

void impacttof(int, double Erg0, double& TimN, double& ErgN, double Erg0width,
               double Elo, double Ehi) {
  const MsErgin& e = ms_context().ergin;
  const double CvErg = ms_context().convert.CvErg;
  double r = 0;
  for (;;) {
    // Tested before the width, because getinst leaves Erg0width untouched when it reads a table.
    if (e.lResTab == 1) {
      TimN = 0;
      // Inverts the cumulative distribution, linearly inside interval k. With ResX = -0.1, 0, 0.1
      // and ResCum = 0, 0.5, 1, u = 0.25 lies in interval 1 and gives Erg0 - 0.1 + 0.25 * 0.1 /
      // 0.5 = Erg0 - 0.05.
      const double u = g05caf();
      const int k = irpos(&e.ResCum[1], e.nRes - 1, u, "r");
      ErgN = Erg0 + e.ResX[k] +
             (u - e.ResCum[k]) * (e.ResX[k + 1] - e.ResX[k]) /
                 (e.ResCum[k + 1] - e.ResCum[k]);
    } else if (Erg0width == 0) {
      ErgN = Erg0;
      TimN = 0;
      return;
    } else {
      truncgauss(r, e.VInv0, e.VInvSig, e.VInvLo, e.VInvHi);
      ErgN = CvErg / (r * r);
    }
    if (Elo < ErgN && ErgN < Ehi) break;
  }
  if (e.lResTab == 1) return;
  // The time is drawn only once the energy is accepted, and r still holds the inverse velocity of
  // that energy. A slower neutron, with r > VInv0, arrives later by its extra flight time over
  // DistCS.
  double t = 0;
  truncgauss(t, 0, e.TimSig, e.TimLo, e.TimHi);
  TimN = t + (r - e.VInv0) * e.DistCS;
}

int indextim(int nWork, const double* TofC, const double* dTofC, const double*,
             const double*, int n, double t) {
  const int level = ms_context().trace.LevTrace;
  (void)nWork;  // the work list is a fixed array of the grid's capacity
  // Shifted by one so that the channels count from 1 as in the result.
  const double* tof = TofC - 1;
  const double* dtof = dTofC - 1;
  // Bounds n: it must not exceed kMsMEC.
  std::array<double, kMsMEC + 1> TH;
  if (level >= 7) ms_log_format("(a,i3)", {"&&& IndexTim : Inverting I = 1, ...,", n});
  // Upper channel edges in ascending order for the search. Centres 30, 20, 10 of width 4 give TH =
  // 12, 22, 32, so entry j belongs to channel n + 1 - j.
  for (int i = 1; i <= n; ++i) TH[n + 1 - i] = tof[i] + dtof[i] / 2;
  if (level >= 7)
    ms_log_format("(a,f9.4,a,f9.4,a,i3,a,f9.4)",
                  {"&&& IndexTim/ going to search T=", t, " between TH(1)=",
                   TH[1], " and TH(", n, ")=", TH[n]});
  int j = 1;
  if (t > TH[n]) {
    if (level >= 5) ms_log_line("& neutron lost");
    return 0;
  }
  // Below TH[1] j stays 1, the channel of the shortest times, and the lower edge decides further
  // down.
  if (t >= TH[1]) j = index1(&TH[1], n, t);
  int channel = n + 1 - j;
  if (level >= 7) ms_log_format("(a,i3)", {"&&& => IndexTim=", channel});
  // The search knows upper edges only, so gaps between channels show up here: with the same
  // channels t = 25 leads to channel 1, whose lower edge is 28, and the result is 0.
  if (t < tof[channel] - dtof[channel] / 2) channel = 0;
  if (level >= 7) ms_log_format("(a,i3)", {"&&& => returning ", channel});
  return channel;
}

}  // namespace orv
