// Multiple-scattering simulation: energy grid, time channels, elastic
// channel and the sampling tables of the scattering laws.
#include "transform/ms_tables.h"

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/matrix_file.h"
#include "transform/ms_grids.h"
#include "transform/ms_instrument.h"
#include "transform/ms_log_lines.h"

namespace orv {

namespace {

// One array of the log: an empty line, the heading behind one blank, the
// values twelve to a line.
void log_array(const char* heading, const double* v, int n) {
  ms_log_line("");
  ms_log_line(std::string(" ") + heading);
  for (int i = 1; i <= n; i += 12) {
    std::string line = " ";
    for (int k = i; k < i + 12 && k <= n; ++k)
      line += ms_format("(e10.3)", {v[k]});
    ms_log_line(line);
  }
}

// Diagnostic file of a table over alpha and beta: one spectrum per alpha
// point, y over the beta grid.
void save_alpha_beta(const MsSimulation& s, const MsTable<kMsMAC, kMsMBC, 3>& t,
                     int m, const char* suffix, const char* title,
                     const char* yname, Err& err) {
  std::vector<double> rows(std::size_t(s.nBC) * s.nAC);
  for (int i = 1; i <= s.nAC; ++i)
    for (int j = 1; j <= s.nBC; ++j) rows[std::size_t(i - 1) * s.nBC + j - 1] = t(i, j, m);
  int jout = 0;
  savematrix(jout, s.FilIn.used() + suffix,
             Text<50>(std::string(title) + s.TitIn.used()), "b", " ", "a", " ",
             yname, " ", s.nBC, s.nBC, s.nAC, &s.BC[1], &s.AC[1], rows.data(), err);
}

// FS(i, j, m) is the trapezoid integral of SC over alpha from AC[1] to AC[i] at fixed beta, so the
// whole integral stands at i = nAC.
void alpha_integrals(MsSimulation& s, int m, Err& err) {
  for (int j = 1; j <= s.nBC; ++j) {
    s.FS(1, j, m) = 0;
    for (int i = 2; i <= s.nAC; ++i) {
      s.FS(i, j, m) = s.FS(i - 1, j, m) + (s.AC[i] - s.AC[i - 1]) *
                                              (s.SC(i, j, m) + s.SC(i - 1, j, m)) * 0.5;
      // A fall means a negative mean of S over a cell or a falling alpha grid. Equal neighbours
      // pass, since S may be 0 over whole cells.
      if (s.FS(i, j, m) < s.FS(i - 1, j, m))
        return err.set("PROGRAM ERROR/ FS non monotonic in A");
    }
  }
}

// The unnormalised distribution of beta at grid energy k: the scattering
// law integrated over the allowed alpha band from the threshold on.
void beta_distribution(MsSimulation& s, int k, int m, double kT, Err& err) {
  const double betaE = s.EC[k] / kT;
  // j0 is the first beta not below -betaE, where the neutron would lose all its energy. For betaE
  // = 1 on the grid -2, -1, 0, 1 it is 2: PM is 0 for j = 1 and 2, and the sum starts at j = 3.
  // The search relies on a grid point at or above -betaE.
  int j0 = 1;
  while (s.BC[j0] < -betaE) ++j0;
  // The sign +1 gives the lower and -1 the upper alpha limit. Both equal betaE at beta = -betaE,
  // where the band opens; at betaE = 1 and beta = 0 it runs from 0 to 4.
  double aL = alpha_bec(s.BC[j0], betaE, +1), aH = alpha_bec(s.BC[j0], betaE, -1);
  for (int j = 1; j <= j0; ++j) s.PM(j, k, m) = 0;
  for (int j = j0 + 1; j <= s.nBC; ++j) {
    const double aLp = aL, aHp = aH;
    aL = alpha_bec(s.BC[j], betaE, +1);
    aH = alpha_bec(s.BC[j], betaE, -1);
    double F = 0;
    for (int i = 2; i <= s.nAC; ++i) {
      // part weighs the alpha cell by its share of the band, whose limits move from aLp, aHp at
      // beta j-1 to aL, aH at beta j. S is taken at beta j, averaged over the two ends of the
      // cell.
      const double part = alpha_base(s.AC[i - 1], s.AC[i], aLp, aL, aHp, aH, err);
      if (!err.ok()) {
        ms_say(ms_free({"args :", k, betaE, j, s.BC[j] * kT, i, s.AC[i - 1],
                        s.AC[i], aLp, aL, aHp, aH}));
        return;
      }
      F += 0.5 * (s.SC(i, j, m) + s.SC(i - 1, j, m)) * part;
    }
    s.PM(j, k, m) = s.PM(j - 1, k, m) + (s.BC[j] - s.BC[j - 1]) * F;
  }
  // Needs the raw running sum, so it must precede the division by the total in ms_sampling_tables.
  // A sum of 8 with SigSCb = 2 and betaE = 1 gives 8 * 2 / 1 * 0.25 = 4.
  s.SigSC(k, m, 1) = s.PM(s.nBC, k, m) * s.SigSCb[m] / betaE * 0.25;
}

void diagnostic_files(MsSimulation& s, int m, Err& err) {
  save_alpha_beta(s, s.SC, m, "sc", "SC(a,b) < ", "SC(a,b)", err);
  if (err.ok()) save_alpha_beta(s, s.FS, m, "fs", "FS(a,b) < ", "FS(a,b)", err);
  if (!err.ok()) return;
  int jout = 0;
  // PM already runs over beta first, so its storage is passed as it is, with kMsMBC as the
  // distance between spectra.
  savematrix(jout, s.FilIn.used() + "pm",
             Text<50>("PM(b,E) < " + s.TitIn.used()), "b", " ", "E", "?",
             "PM(b,E) not normalised", " ", kMsMBC, s.nBC, s.nEC, &s.BC[1],
             &s.EC[1], s.PM.column(1, m), err);
}

void cross_sections(MsSimulation& s, int m, bool present) {
  if (s.LevArray >= 2) {
    ms_log_line("");
    ms_log_format("(a,i2)", {" Total cross section for material", m});
    ms_log_format("(a,f10.4,a,f10.4)", {"    calculated with sigma_sc=", s.SigSCb[m],
                                        " and sigma_abs(2200km/sec)=", s.SigABb[m]});
    ms_log_format("(a3,2x,4(a8,2x))", {"K", "E", "S_IE", "S_AB", "S_TT"});
  }
  if (!present) return;
  for (int k = 1; k <= s.nEC; ++k) {
    // Absorption goes as 1/sqrt(E) and equals SigABb at 25.3 meV; at 6.325 meV it is twice that.
    const double absorption = std::sqrt(25.3 / s.EC[k]) * s.SigABb[m];
    s.SigTT(k, m, 1) = absorption + s.SigSC(k, m, 1);
    if (s.LevArray >= 2)
      ms_log_format("(i3,2x,4(g11.6,2x))",
                    {k, s.EC[k], s.SigSC(k, m, 1), absorption, s.SigTT(k, m, 1)});
  }
}

}  // namespace

void getec(int nBC, const double* BC, double kT, double Erg0, double Erg0width,
           double& wMin, double& wMax, int& nEC, double* EC, int& iE0,
           Err& err) {
  const double* bc = BC - 1;
  double* ec = EC - 1;
  // The upper limit is pulled in and the lower one pushed out by 1e-8 of its size. With the strict
  // comparisons below, the last beta point drops out and the first one stays: 201 points from -1
  // to 1 meV around 3.27 give 200 energies from 2.27 to 4.26.
  wMax = kT * bc[nBC] * 0.99999999;
  wMin = kT * bc[1] * 1.00000001;
  ms_log_format("(a,i3,3g13.6)", {" nBC, BC*T(1), BC*T(nBC), Erg0width", nBC,
                                  kT * bc[1], kT * bc[nBC], Erg0width});
  // wMin is negative, so x is the smaller reach: for a range of -2 to 3 a spread of 1 passes and
  // 1.01 is refused.
  const double x = std::min(wMax, -wMin);
  if (Erg0width > 0.5 * x) {
    ms_say(ms_free({" nBC, BC(1), BC(nBC), T, Erg0width", nBC, bc[1], bc[nBC],
                    kT, Erg0width}));
    return err.set("(spread in incident energy) > 0.5 * (maximum energy transfer)");
  }
  const double Emax = Erg0 + wMax;
  double Emin = Erg0 + wMin;
  // For a positive Erg0 this keeps the energies above 0, as the divisions by E need: Erg0 = 10
  // with wMin = -12 starts above 0.1 instead of at -2.
  if (Emin <= 0.01 * Erg0) Emin = 0.01 * Erg0;
  nEC = 0;
  for (int j = 1; j <= nBC; ++j) {
    const double e = bc[j] * kT + Erg0;
    if (!(Emin < e && e < Emax)) continue;
    if (nEC == kMsMEC) return err.set("MEC exceeded");
    ec[++nEC] = e;
  }
  if (nEC < 3) return err.set("(almost) no points in energy grid");
  // A grid wholly above or below Erg0 (Erg0 not above 0, or no transfer of
  // one sign inside the range) has no index for it: the search would stop
  // the program.
  if (!(ec[1] <= Erg0 && Erg0 <= ec[nEC]))
    return err.set("Erg0 outside the internal energy grid");
  iE0 = index1(EC, nEC, Erg0);
  ms_log_format("(a,2i4,5g13.6)",
                {" internal energy grid: iE0, nEC, Erg0, wMin, wMax, EC(1), EC(n) ",
                 iE0, nEC, Erg0, wMin, wMax, ec[1], ec[nEC]});
}

void ms_time_channels(MsSimulation& s, Err& err) {
  const double CvErg = ms_context().convert.CvErg;
  const int n = s.nEC;
  ms_say("   set time grid");
  for (int k = 1; k <= n; ++k) s.TofC[k] = std::sqrt(CvErg / s.EC[k]) * s.DistSD;
  ms_say("   set channel width");
  // An inner channel is as wide as half the distance between its neighbours and centred on its own
  // energy: 3, 3.27, 3.5 gives dEC = 0.25, covering 3.145 to 3.395. An elastic energy of 3.45 then
  // falls in no channel.
  for (int k = 2; k < n; ++k) {
    s.dEC[k] = (s.EC[k + 1] - s.EC[k - 1]) * 0.5;
    if (!(s.dEC[k] > 0)) return err.set("GetEC / Energy must be increasing");
  }
  // The end points have a neighbour on one side only and get width 0, which makes their dTofC 0 as
  // well.
  s.dEC[1] = s.dEC[n] = 0;
  for (int k = 1; k <= n; ++k)
    s.dTofC[k] = std::sqrt(CvErg / (s.EC[k] - 0.5 * s.dEC[k])) * s.DistSD -
                 std::sqrt(CvErg / (s.EC[k] + 0.5 * s.dEC[k])) * s.DistSD;
  ms_say("   determine elastic channel");
  s.TofEl = std::sqrt(CvErg / s.Erg0) * s.DistSD;
  ms_say("");
  ms_say_format("(a38,g10.3)", {" Elastic time-of-flight (usec) = ", s.TofEl});
  s.iChEl = indextim(kMsMEC, &s.TofC[1], &s.dTofC[1], &s.EC[1], &s.dEC[1], n,
                     s.TofEl);
  if (s.iChEl == 0) {
    ms_say(" WARNUNG/ No elastic channel found");
  } else {
    ms_say_format("(a,i7,a,g10.3)", {" Elastic channel number = ", s.iChEl,
                                     " with width (usec) = ", s.dTofC[s.iChEl]});
  }
  if (s.LevArray >= 1)
    log_array("Time [usec] from sample to detector :", s.TofC, n);
  if (s.LevArray >= 2) {
    log_array("Channel widths [usec] :", s.dTofC, n);
    log_array("Corresponding enErgIEs [meV] :", s.EC, n);
    log_array("Channel widths [meV] :", s.dEC, n);
  }
}

// The order matters: raw PM yields SigSC and goes into the diagnostic files before it is
// normalised. An error leaves the tables partly filled and skips the cross sections.
void ms_sampling_tables(MsSimulation& s, Err& err) {
  const MsContext& c = ms_context();
  const double kT = c.convert.kT;
  for (int m = 1; m <= 3; ++m) {
    if (c.current.MatPresent[m] != 1) continue;
    alpha_integrals(s, m, err);
    for (int k = 1; k <= s.nEC && err.ok(); ++k) beta_distribution(s, k, m, kT, err);
    if (!err.ok()) return;
    if (s.LevArray >= 3) diagnostic_files(s, m, err);
    if (!err.ok()) return;
    for (int k = 1; k <= s.nEC; ++k) {
      const double total = s.PM(s.nBC, k, m);
      if (total == 0) continue;  // nothing can be sampled here: zeros kept
      for (int j = 1; j <= s.nBC; ++j) s.PM(j, k, m) /= total;
    }
  }
  for (int m = 1; m <= 3; ++m) cross_sections(s, m, c.current.MatPresent[m] == 1);
}

}  // namespace orv
