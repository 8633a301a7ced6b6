// Multiple-scattering simulation: the state that the driver `mscat` and its
// routines (set-up dialog, energy grid and sampling tables, geometry and
// flight paths, collisions, scoring, results) share.
//
// The neutron being traced, the log settings and two conversion constants
// live in four small records of one simulation context, which exists once
// for the whole run and keeps its contents between calls. The routines read
// and write the fields directly. Indices of the three-element fields run
// 1 to 3 (element 0 is unused). Units: meV, cm, microseconds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <vector>

#include "support/files/file_units.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

struct MsCurrent {
  double ErgN = 0;  // energy of the neutron being traced (meV)
  double TimN = 0;  // its time (us) from the nominal passage at the sample
  // 1 where the section is present: 1 sample, 2 container, 3 absorber.
  int MatPresent[4] = {0, 1, 0, 0};
};

struct MsNeutPos {
  double Pos[4] = {};  // position of the neutron (cm)
  double Dir[4] = {};  // unit vector of its flight direction
};

struct MsTrace {
  int LuTrace = 0;   // unit of the log "MScat.prt"
  int LevTrace = 0;  // level of neutron tracing, 0 (none) to 9
};

struct MsConvert {
  double kT = 0;     // Boltzmann constant times temperature (meV)
  double CvErg = 0;  // E (meV) = CvErg * (L/t)^2, L in cm, t in us
};

// The distribution of the incident beam: filled by the instrument dialog,
// read for every new neutron.
struct MsErgin {
  static constexpr int kMaxRes = 256;  // points of a tabulated resolution
  double VInv0 = 0;    // inverse velocity at Erg0, sqrt(CvErg / Erg0) (us/cm)
  double VInvSig = 0;  // standard deviation of the inverse velocity (us/cm)
  double VInvLo = 0, VInvHi = 0;  // its cuts, VInv0 -+ 5 VInvSig
  double DistCS = 0;   // distance chopper to sample (cm)
  double TimSig = 0;   // standard deviation of the chopper time (us)
  double TimLo = 0, TimHi = 0;    // its cuts, -+5 TimSig
  double ResX[kMaxRes + 1] = {};    // energy deviations of the table (meV)
  double ResCum[kMaxRes + 1] = {};  // their cumulative distribution, 0 .. 1
  int nRes = 0;        // points of the table
  int lResTab = 0;     // 1 draw from the table; 0 Gaussian or perfect
};

// Capacities of the simulation's tables.
inline constexpr int kMsMAC = 120;   // points of the alpha grid
inline constexpr int kMsMBC = 480;   // points of the beta grid
inline constexpr int kMsMEC = 480;   // points of the internal energy grid
inline constexpr int kMsMDet = 128;  // detectors
inline constexpr int kMsKinds = 7;   // scoring kinds

// A table of doubles indexed from 1 in each dimension, the first index
// running fastest. Its storage is taken once, at the first call of take().
template <int D1, int D2, int D3>
class MsTable {
 public:
  void take() {
    if (v_.empty()) v_.assign(std::size_t(D1) * D2 * D3, 0.0);
  }
  double& operator()(int i, int j, int k) {
    return v_[(std::size_t(k - 1) * D2 + (j - 1)) * D1 + (i - 1)];
  }
  double operator()(int i, int j, int k) const {
    return v_[(std::size_t(k - 1) * D2 + (j - 1)) * D1 + (i - 1)];
  }
  // Element (1, j, k): the column of that j and k.
  double* column(int j, int k) { return &(*this)(1, j, k); }
  const double* column(int j, int k) const { return &(*this)(1, j, k); }
  void zero() { std::fill(v_.begin(), v_.end(), 0.0); }

 private:
  std::vector<double> v_;
};

// Everything else the simulation keeps between calls: the answers of the
// dialog (the defaults of the next call), the grids, the tables and the
// scores. Arrays run from index 1.
struct MsSimulation {
  // input
  double Erg0 = 0;     // incident energy (meV), "E0" of the first file
  double Temp = 0;     // temperature (K), "T" of the first file
  Text<40> FilIn, TitIn;  // "fil" and "tit" of the first file
  // control
  int LevArray = 0;    // level of array printing, 0 .. 5
  int iSeed = 0;       // start value of the generator, 0 from the clock
  int nNeutr = 0;      // neutrons per group
  int nGroup = 0;      // groups
  int nCollMax = 0;    // 0 Russian roulette, else the collisions traced
  double WgtCut = 0.03;  // cut-off weight of the roulette
  int lBetaEq = 0;     // "Equal probability for every beta"
  // instrument
  int iTof = 0;        // 0 time-of-flight, 1 perfect or backscattering
  double DistSD = 0;   // distance sample to detector (cm)
  double Erg0width = 0;  // spread in incident energy (meV)
  // materials
  int nMat = 0;        // sections present, one input file each
  double SigSCb[4] = {}, SigABb[4] = {};  // macroscopic (1/cm)
  Text<20> MatName[4] = {"", "sample", "container", "absorber"};
  // scattering law, the grids of the first present section
  int nAC = 0, nBC = 0;
  double AC[kMsMAC + 1] = {}, BC[kMsMBC + 1] = {};
  MsTable<kMsMAC, kMsMBC, 3> SC;  // S(alpha, beta, section)
  Text<40> UnitX;      // energy unit of the input files' x
  // energy grid
  int nEC = 0, iE0 = 0;
  double wMin = 0, wMax = 0;
  double EC[kMsMEC + 1] = {}, dEC[kMsMEC + 1] = {};
  double TofC[kMsMEC + 1] = {}, dTofC[kMsMEC + 1] = {};
  double TofEl = 0;
  int iChEl = 0;
  // tables
  MsTable<kMsMAC, kMsMBC, 3> FS;  // alpha integrals of SC
  MsTable<kMsMBC, kMsMEC, 3> PM;  // distributions of beta per energy
  MsTable<kMsMEC, 3, 1> SigSC, SigTT;  // cross sections (k, section, 1)
  // detectors
  int nDet = 0;
  int EquiDet = 0;     // the answer to "Enter(0), equidist(1)"
  double Ang2th[kMsMDet + 1] = {};
  double DirDet[kMsMDet + 1][4] = {};
  // output
  int iNormMat = 1;
  int lSym = 0;
  // scoring (channel, detector, kind)
  MsTable<kMsMEC, kMsMDet, kMsKinds> ScorG, Scor, Scor2;
  long long nLost[kMsMEC + 1] = {};
  double WgtColl[10] = {};
  long long nMiss = 0, nBelow = 0, nAbove = 0, nOutQ = 0;
  double WgtBelow = 0, WgtAbove = 0, WgtOutQ = 0, SumTrans = 0, TarThick = 0;
  long long nCollisions = 0;  // collisions scored in the run
  // files
  int nOut = 0;
  int kOut[8] = {};
  Text<40> UnitY;
  double FacU = 1;

  // Takes the storage of the large tables (once for the run).
  void take_arrays() {
    SC.take();
    FS.take();
    PM.take();
    SigSC.take();
    SigTT.take();
    ScorG.take();
    Scor.take();
    Scor2.take();
  }
};

// The simulation context. The driver writes CvErg, kT, LuTrace and LevTrace
// at the start of every call; the target dialog writes MatPresent.
struct MsContext {
  MsCurrent current;
  MsNeutPos neutpos;
  MsTrace trace;
  MsConvert convert;
  MsErgin ergin;
  MsSimulation sim;
};

// The one context of the run.
inline MsContext& ms_context() {
  static MsContext context;
  return context;
}

// The stream of the log when it is open, else nullptr.
inline std::ostream* ms_log() {
  const int unit = ms_context().trace.LuTrace;
  return unit > 0 ? unit_stream(unit) : nullptr;
}

// "_mss": simulates the multiple scattering of neutrons in a target of
// sample, container and absorber by the Monte Carlo method. The nj
// selected files jlist[0 .. nj-1] are the ideal scattering laws of the
// sections present, in the order sample, container, absorber. The dialog
// and the trace go into the log "MScat.prt" (unit 16).
void mscat(int nj, const int jlist[], Err& err);

}  // namespace orv
