// Multiple-scattering simulation: the statistics of the histories and the
// simulated spectra, normalised per neutron, per scattering power of the
// normalising section and by sqrt(E0 / E), with errors from the spread
// between groups.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "directory/unit_conversion.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/text/nice_number.h"
#include "transform/ms_grids.h"
#include "transform/ms_log_lines.h"
#include "transform/ms_run.h"

namespace orv {

namespace {

// One number o from 1 to 7 selects the label, the suffix, the row of outs and the file in kOut, so
// these lists must keep the same order. Outputs 5 to 7 separate the materials and are made only
// when there is more than one.
constexpr int kMaxOutputs = 7;
const char* const kOutLabel[kMaxOutputs + 1] = {
    "", "sim (ideal) ", "sim (singl) ", "sim (multi) ", "sim (total) ",
    "sim (sampl) ", "sim (contr) ", "sim (absrp) "};
// The leading blank fills slot 0; the extra element holds the terminating zero.
const char kOutSuffix[kMaxOutputs + 2] = " ismteca";

// A count with its share of all neutrons and, when asked, its mean weight.
std::string count_line(const char* label, long long n, long long total,
                       const double* weight) {
  char count[32];
  std::snprintf(count, sizeof count, "%9lld", n);
  // A total of 0 prints a share of 0 instead of dividing by it.
  std::string line = std::string(label) + count + ", i.e. " +
                     ms_format("(f5.2)", {total > 0 ? 100.0 * n / total : 0.0}) + " %";
  // The weight passed in is a sum over the n neutrons, made a mean here; with n = 0 it prints 0.
  if (weight) line += " with <w> " + ms_format("(f6.4)", {n > 0 ? *weight / n : 0.0});
  return line;
}

std::string big_integer(const char* label, long long n) {
  char count[32];
  std::snprintf(count, sizeof count, "%9lld", n);
  return label + std::string(count);
}

// Prints the statistics and also changes s: SumTrans and TarThick turn from sums into means per
// neutron. It may therefore run only once, and before anything uses the two values.
void statistics(MsSimulation& s, long long nTot) {
  ms_say(" ... end of the main loop, now printing results ...");
  ms_say("");
  ms_say("Neutron history statistics :");
  // nTot counts only neutrons that hit the sample, so the missed ones are added to get those
  // leaving the choppers.
  ms_say(big_integer(" neutrons leaving the choppers     ", nTot + s.nMiss));
  ms_say(count_line(" of which missing the sample       ", s.nMiss, nTot + s.nMiss, nullptr));
  ms_say(big_integer(" => hitting the sample                  ", nTot));
  ms_say(count_line(" of which lost below energy range ", s.nBelow, nTot, &s.WgtBelow));
  ms_say(count_line(" of which lost above energy range ", s.nAbove, nTot, &s.WgtAbove));
  ms_say(count_line("                and out of q range ", s.nOutQ, nTot, &s.WgtOutQ));
  ms_say(big_integer(" => traced until death             ",
                     nTot - s.nBelow - s.nAbove - s.nOutQ));
  for (int k = 1; k <= s.nEC; ++k) {
    if (s.nLost[k] == 0) continue;
    char line[80];
    std::snprintf(line, sizeof line, "  in channel %4d we lost %9lld neutrons", k, s.nLost[k]);
    ms_say(line);
  }
  ms_say("Neutron weight statistics:");
  for (int i = 1; i <= 9; ++i)
    ms_say_format("(a,i2,a,f10.6)", {"   coll. no. ", i, ": <wgt> = ", s.WgtColl[i] / nTot});
  s.SumTrans /= nTot;
  s.TarThick /= nTot;
  ms_say_format("(a,f10.5)", {"Transmission          ", s.SumTrans});
  ms_say_format("(a,f10.5)", {"Target thickness (cm) ", s.TarThick});
  ms_say("");
  ms_say(" ... now save scattering laws ...");
  ms_say("");
}

// The coordinates, parameters and documentation of output file j.
void describe_output(const MsSimulation& s, int j, Err& err) {
  // Each step runs only while err is clean, so the first failure is the one reported. UnitY must
  // be set and SumTrans and TarThick must already be means.
  olfcnup(j, "x", "w/2pi", s.UnitX, err);
  if (err.ok()) olfcnup(j, "y", s.lSym ? "S~(2th,w)" : "S(2th,w)", s.UnitY, err);
  if (err.ok()) iolfp(j, "?det-bal-sym", s.lSym ? 1 : 0, err);
  if (err.ok()) olfcnup(j, "z1", "2th", " ", err);
  if (err.ok()) rolfp(j, "E0", "meV", s.Erg0, err);
  if (err.ok()) rolfp(j, "T", "K", s.Temp, err);
  if (err.ok()) iolfp(j, "@sam-erg-gain", -1, err);
  std::string first = "Simulated " + std::to_string(s.nGroup) + "*" +
                      std::to_string(s.nNeutr) + " neutrons";
  // nCollMax = 0 stands for no limit on the order; the histories then end by the weight WgtCut.
  first += s.nCollMax == 0 ? " down to weight " + nice_text(s.WgtCut)
                           : " up to order " + std::to_string(s.nCollMax);
  if (err.ok()) olfcomadd(j, "*", first, err);
  if (err.ok())
    olfcomadd(j, " ", "transmission = " + nice_text(s.SumTrans) + ", eff. thickness = " +
                          nice_text(s.TarThick) + "cm", err);
}

// The spectra of detector d into every output file.
void store_detector(const MsContext& c, int d, double c1, double c2, double c3,
                    double* x, double* y, double* dy, Err& err) {
  const MsSimulation& s = c.sim;
  const double kT = c.convert.kT;
  const double cos2th = std::cos(s.Ang2th[d] * 0.017453292519943295);
  // Kept across the channels, so that each search is handed the interval found for the previous
  // energy.
  int iA = 1, iB = 1;
  const int n = s.nEC;
  for (int k = 1; k <= n; ++k) {
    const double beta = (s.EC[k] - s.Erg0) / kT;
    x[k - 1] = (s.EC[k] - s.Erg0) * s.FacU;
    // Division by FacU turns a density per meV into one per unit of x, which is itself multiplied
    // by FacU. At E = E0 the square root is 1.
    double F = std::sqrt(s.Erg0 / s.EC[k]) / s.SigSCb[s.iNormMat] / s.FacU;
    // The symmetrised law carries the factor exp(beta / 2), applied in the same way to the ideal
    // law below so that both stay comparable.
    if (s.lSym) F *= std::exp(beta / 2);
    double ideal[4] = {};
    // For forward scattering the bracket is (sqrt(E) - sqrt(E0))^2, which rounding can push
    // slightly below 0 near E = E0; the maximum keeps alpha usable for the search.
    const double alpha = std::max(
        (s.EC[k] + s.Erg0 - 2 * std::sqrt(s.Erg0 * s.EC[k]) * cos2th) / kT, 0.0);
    // Beyond the alpha grid there is no law to interpolate, and the ideal values stay 0.
    if (alpha <= s.AC[s.nAC]) {
      // the grid energies are beta points: rounding may put one a hair
      // outside the beta grid
      const double b = std::min(std::max(beta, s.BC[1]), s.BC[s.nBC]);
      iA = index2(&s.AC[1], s.nAC, alpha, iA);
      iB = index2(&s.BC[1], s.nBC, b, iB);
      for (int m = 1; m <= 3; ++m) {
        if (c.current.MatPresent[m] != 1) continue;
        ideal[m] = ms_bilinear(s, m, iA, iB, alpha, b) / kT / s.FacU;
        if (s.lSym) ideal[m] *= std::exp(beta / 2);
      }
    }
    double res[kMsKinds + 1], var[kMsKinds + 1];
    for (int j = 1; j <= kMsKinds; ++j) {
      const double sc = s.Scor(k, d, j);
      // F holds the factors that depend on the energy, c1 those common to all channels: per
      // neutron and per target thickness.
      res[j] = F * c1 * sc;
      var[j] = (s.Scor2(k, d, j) - sc * sc * c3) * F * F * c2;
      // Rounding in the difference can give a small negative value; the negated test catches NaN
      // as well, so the square root below gets neither.
      if (!(var[j] > 0)) var[j] = 0;
    }
    // Rows are numbered like the output files, each with a value and a variance. Kinds 1 to 3 make
    // up the single scattering and 4 to 7 the multiple; kind 7 enters only the multiple and total
    // sums, not the three rows by material. Variances are added and the root is taken afterwards.
    // The ideal law has no error.
    const double outs[kMaxOutputs + 1][2] = {
        {0, 0},
        {ideal[1] + ideal[2], 0},
        {res[1] + res[2] + res[3], var[1] + var[2] + var[3]},
        {res[4] + res[5] + res[6] + res[7], var[4] + var[5] + var[6] + var[7]},
        {res[1] + res[2] + res[3] + res[4] + res[5] + res[6] + res[7],
         var[1] + var[2] + var[3] + var[4] + var[5] + var[6] + var[7]},
        {res[1] + res[4], var[1] + var[4]},
        {res[2] + res[5], var[2] + var[5]},
        {res[3] + res[6], var[3] + var[6]}};
    for (int o = 1; o <= s.nOut; ++o) {
      // Each output owns a block of n channels: with n = 200, channel 1 of output 2 is at index
      // 200.
      y[(o - 1) * n + k - 1] = outs[o][0];
      dy[(o - 1) * n + k - 1] = std::sqrt(outs[o][1]);
    }
  }
  for (int o = 1; o <= s.nOut; ++o)
    zero_not_finite(d, n, nullptr, &y[(o - 1) * n], &dy[(o - 1) * n]);
  // One spectrum per detector, numbered d, with its angle as the z value; x is the same for all
  // outputs.
  for (int o = 1; o <= s.nOut && err.ok(); ++o)
    olfputspe(s.kOut[o], d, 1, &s.Ang2th[d], n, x, &y[(o - 1) * n], &dy[(o - 1) * n], err);
}

}  // namespace

// The order of the steps matters: the statistics make the means, the files must exist before they
// are described, the units must be known before description and scaling, and the spectra come
// before the files are closed.
void ms_results(MsContext& c, Err& err) {
  MsSimulation& s = c.sim;
  // The leading 1LL makes the product 64 bits wide, as 10000 groups of 1000000 neutrons would
  // overflow an int.
  const long long nTot = 1LL * s.nGroup * s.nNeutr;
  statistics(s, nTot);
  s.nOut = s.nMat == 1 ? 4 : kMaxOutputs;
  for (int o = 1; o <= s.nOut; ++o) {
    int nK = 0;
    // The input name plus one letter: "law1" gives "law1i" for the ideal law and "law1s" for
    // single scattering.
    const std::string name = s.FilIn.used() + kOutSuffix[o];
    const Text<52> title(std::string(kOutLabel[o]) + s.TitIn.used());
    olfcreate(s.kOut[o], nK, name, title, err);
    if (!err.ok()) return;
  }
  // Comes before describe_output, which writes it as the unit of y: "meV" becomes "meV-1".
  s.UnitY.set(CTxt(s.UnitX).used() + "-1");
  unitconv("meV", s.UnitX, s.FacU, err);
  if (!err.ok()) return;
  for (int o = 1; o <= s.nOut && err.ok(); ++o) describe_output(s, s.kOut[o], err);
  if (!err.ok()) return;
  // Guards the division below; written so that a NaN thickness is caught too.
  if (!(s.TarThick > 0)) return err.set("PROGRAM ERROR ? TarThick <= 0");
  const double r1 = 1 / s.TarThick;
  const double c1 = r1 / double(nTot);
  const long long pairs = 1LL * (s.nGroup - 1) * s.nNeutr * s.nNeutr;
  const double c2 = r1 * r1 / double(pairs);
  const double c3 = 1.0 / s.nGroup;
  // y and dy have room for all outputs of one detector and are filled anew for the next one.
  std::vector<double> x(s.nEC), y(std::size_t(s.nEC) * s.nOut), dy(y.size());
  for (int d = 1; d <= s.nDet && err.ok(); ++d)
    store_detector(c, d, c1, c2, c3, x.data(), y.data(), dy.data(), err);
  // The files are closed with nDet spectra each, and only if all detectors were stored without
  // error.
  for (int o = 1; o <= s.nOut && err.ok(); ++o) olfclos(s.kOut[o], s.nDet, err);
  if (err.ok()) ms_say(" simulation terminated successfully");
}

}  // namespace orv
