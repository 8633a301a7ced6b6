// Multiple-scattering simulation: the driver "_mss", its set-up dialog in
// four sections and the log "MScat.prt".
#include "transform/multiple_scattering.h"

#include <cmath>
#include <string>

#include "shell/memory/parameters.h"
#include "support/files/file_opening.h"
#include "support/numerics/random_numbers.h"
#include "support/questions/array_questions.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/yes_no_question.h"
#include "transform/ms_geometry.h"
#include "transform/ms_instrument.h"
#include "transform/ms_log_lines.h"
#include "transform/ms_run.h"
#include "transform/ms_sections.h"
#include "transform/ms_tables.h"

namespace orv {

namespace {

// Takes one simulation from dialog to results. mscat reads the beam energy and temperature from
// the first file, then passes one shared context through four dialog sections, the sampling
// tables, the main loop and the results. Each step leaves its values in that context, which
// outlives the call, so earlier answers return as defaults. The order is fixed: section 3 needs
// the energy spread and the sections present from section 2, and a step runs only while err is ok.
constexpr int kLogUnit = 16;

// Incident energy, temperature, name and title from the first file.
void entry(MsContext& c, const int jlist[], Err& err) {
  MsSimulation& s = c.sim;
  s.Erg0 = rolfgg(jlist[0], "E0", "meV", err);
  if (!err.ok()) return;
  s.Temp = rolfgg(jlist[0], "T", "K", err);
  if (!err.ok()) return;
  // Boltzmann's constant in meV/K, so T = 100 K gives kT = 8.61733 meV.
  c.convert.kT = s.Temp * 0.0861733;
  tolfg(jlist[0], "fil", s.FilIn, err);
  if (err.ok()) tolfg(jlist[0], "tit", s.TitIn, err);
}

void log_header() {
  const std::string rule(76, '=');
  for (const char* line : {"ORV / MScat", ""}) ms_log_line(line);
  ms_log_line(rule);
  ms_log_line("SETUP");
  ms_log_line(rule);
  ms_log_line("");
  ms_log_line("Program Control :");
  ms_log_line(std::string(17, '-'));
  ms_log_line("");
}

// Program control and Monte Carlo set-up; the log is opened here.
void section1(MsContext& c, Err& err) {
  MsSimulation& s = c.sim;
  ms_say("");
  ms_say(" 1/   Program control and Monte-Carlo setup");
  ms_say(" 1/1  Output");
  // ms_log() looks the stream up by this number, so it is set before the first log line.
  c.trace.LuTrace = kLogUnit;
  openfile(kLogUnit, "MScat.prt", "lis", "e", err);
  if (!err.ok()) {
    ms_say("cannot open lineprinter");
    return;
  }
  log_header();
  s.LevArray = iaskdmu(" Level for Array printing", s.LevArray, 0, 5);
  c.trace.LevTrace = iaskdmu(" Level for Neutron tracing", c.trace.LevTrace, 0, 9);
  ms_say(" 1/2  Monte-Carlo setup");
  s.iSeed = iaskd("Start value for random generator (0-> from clock)?", s.iSeed);
  // A nonzero seed repeats the same random sequence. With 0 the clock starts it, and the log line
  // below shows 0.
  if (s.iSeed != 0) g05cbf(s.iSeed);
  else g05ccf();
  ms_log_format("(a,i8)", {" Random generator start value ", s.iSeed});
  s.nNeutr = iaskdmu("# neutrons per group ?", s.nNeutr, 1, 100000);
  s.nGroup = iaskdmu("# groups ?", s.nGroup, 2, 10000);
  s.nCollMax =
      iaskdmu("Russian roulette(0) or maximum # Collisions(>0)", s.nCollMax, 0, 9);
  // When collisions are limited by number, WgtCut is not asked and keeps its earlier value.
  if (s.nCollMax == 0)
    s.WgtCut = raskdmu("Cut-off weight for Monte-Carlo", s.WgtCut, 1e-6, 1.0);
  s.lBetaEq = qaskd("Equal probability for every beta", s.lBetaEq);
}

// Instrument and target.
void section2(MsContext& c, Err& err) {
  MsSimulation& s = c.sim;
  ms_say("");
  ms_say(" 2/   Experimental setup");
  getinst(s.iTof, s.DistSD, s.Erg0, s.Erg0width, err);
  if (err.ok()) getgeom(err);
}

// Section m's grids against those of the first present section.
bool same_grids(const MsSimulation& s, const double* AC, const double* BC,
                Err& err) {
  // The comparison is exact, without tolerance, since all sections share the one grid kept in s.
  // The comma expression sets the error and then yields false.
  for (int i = 1; i <= s.nAC; ++i)
    if (AC[i] != s.AC[i]) return err.set("different materials have different A grid"), false;
  for (int i = 1; i <= s.nBC; ++i)
    if (BC[i] != s.BC[i]) return err.set("different materials have different B grid"), false;
  return true;
}

// Materials, scattering laws, energy grid, normalising section.
void section3(MsContext& c, int nj, const int jlist[], Err& err) {
  MsSimulation& s = c.sim;
  const double kT = c.convert.kT;
  ms_say("");
  ms_say(" 3/   Scattering properties");
  s.nMat = 0;
  for (int m = 1; m <= 3; ++m) {
    if (c.current.MatPresent[m] != 1) continue;
    // Files go to the present sections in order, while results are stored by section number. With
    // sample and absorber only, m = 1 reads jlist[0] and m = 3 reads jlist[1].
    if (++s.nMat > nj) return err.set("not enough ideal scattering laws given");
    getmprop(m, s.MatName[m], s.SigSCb[m], s.SigABb[m], err);
    if (!err.ok()) return;
    int nA = 0, nB = 0;
    double AC[kMsMAC + 1] = {}, BC[kMsMBC + 1] = {};
    // The pointer is to element (1, 1, m). The first index runs fastest, so beta point 2 starts
    // kMsMAC = 120 doubles further on.
    getie(jlist[s.nMat - 1], kMsMAC, nA, &AC[1], kMsMBC, nB, &BC[1],
          s.SC.column(1, m), s.UnitX, err);
    if (!err.ok()) return;
    if (s.nMat == 1) {
      s.nAC = nA;
      s.nBC = nB;
      std::copy(AC, AC + kMsMAC + 1, s.AC);
      std::copy(BC, BC + kMsMBC + 1, s.BC);
    } else if (!same_grids(s, AC, BC, err)) {
      return;
    }
    // Elastic backscattering has the momentum transfer 4 Erg0 in energy units, and the alpha grid
    // must reach it. For Erg0 = 3 meV and kT = 8.61733 meV the last point must be at least 1.393;
    // the printed ratio tells how far the grid falls short.
    if (s.AC[s.nAC] < 4 * s.Erg0 / kT) {
      ms_say(ms_free({" ratio ", (4 * s.Erg0 / kT) / s.AC[s.nAC]}));
      return err.set("Erg0 too high or given Q values too small");
    }
  }
  getec(s.nBC, &s.BC[1], kT, s.Erg0, s.Erg0width, s.wMin, s.wMax, s.nEC, &s.EC[1],
        s.iE0, err);
  if (!err.ok() || !resolution_reaches_grid(s.Erg0, s.EC[1], s.EC[s.nEC], err)) return;
  // Only sample and container together leave a choice; sample with absorber takes 1 unasked.
  if (c.current.MatPresent[1] == 1 && c.current.MatPresent[2] == 1) {
    ms_say(" 3/-  There are several Target sections ...");
    s.iNormMat = iaskm("Normalize output to material ?", 1, 2);
  } else {
    s.iNormMat = c.current.MatPresent[1] == 1 ? 1 : 2;
  }
}

// Detectors, time channels, elastic channel, scoring choice.
void section4(MsContext& c, Err& err) {
  MsSimulation& s = c.sim;
  ms_say("");
  ms_say(" 4/   Output");
  ms_say(" 4/1  Enter detector angles (in degrees)");
  s.EquiDet = iaskdmu("Enter(0), equidist(1)", s.EquiDet, 0, 1);
  if (s.EquiDet == 0) {
    raskarray(&s.Ang2th[1], kMsMDet, s.nDet);
  } else {
    s.nDet = iaskdmu("Number of detectors", s.nDet, 1, kMsMDet);
    // Angles are the centres of nDet equal bins over 0 to 180 degrees: 4 detectors give 22.5,
    // 67.5, 112.5 and 157.5.
    for (int i = 1; i <= s.nDet; ++i)
      s.Ang2th[i] = double(((float(i) - 0.5f) * 180.0f) / float(s.nDet));
  }
  for (int i = 1; i <= s.nDet; ++i) {
    // The angle is measured from axis 2 in the plane of axes 1 and 2, so 90 degrees gives (1, 0,
    // 0) up to rounding.
    const double a = s.Ang2th[i] * 0.017453292519943295;
    s.DirDet[i][1] = std::sin(a);
    s.DirDet[i][2] = std::cos(a);
    s.DirDet[i][3] = 0;
  }
  ms_time_channels(s, err);
  if (!err.ok()) return;
  ms_say(" 4/3  Scoring and files");
  s.lSym = qaskd("Symmetrized S~(2th,w) on output", s.lSym);
}

}  // namespace

void mscat(int nj, const int jlist[], Err& err) {
  MsContext& c = ms_context();
  c.convert.CvErg = 522.710022;
  if (nj < 1) return err.set(" no file given/ input must contain scattering law(s)");
  if (nj > 3)
    return err.set(" too much files given/ input are scattering laws of sample sections");
  // Later calls find the storage already taken and still holding the previous run's numbers.
  c.sim.take_arrays();
  entry(c, jlist, err);
  if (!err.ok()) return;
  // Declared before section1 opens the unit, so its destructor runs on every later way out,
  // failures included.
  UnitCloser log(kLogUnit);
  section1(c, err);
  if (err.ok()) section2(c, err);
  if (err.ok()) section3(c, nj, jlist, err);
  if (err.ok()) section4(c, err);
  if (err.ok()) ms_sampling_tables(c.sim, err);
  if (err.ok()) ms_main_loop(c, err);
  if (err.ok()) ms_results(c, err);
}

}  // namespace orv
