// Multiple-scattering simulation: forced collisions with Russian roulette
// and scoring by the expected contribution of every collision to every
// detector.
#include "transform/ms_run.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/interrupt.h"
#include "support/numerics/random_numbers.h"
#include "support/text/messages.h"
#include "transform/ms_geometry.h"
#include "transform/ms_grids.h"
#include "transform/ms_instrument.h"
#include "transform/ms_log_lines.h"

namespace orv {

namespace {

using ScoreTable = MsTable<kMsMEC, kMsMDet, kMsKinds>;

// Zeroes the part of a score table that the run uses.
void zero_scores(ScoreTable& t, int nEC, int nDet) {
  for (int kind = 1; kind <= kMsKinds; ++kind)
    for (int d = 1; d <= nDet; ++d)
      for (int k = 1; k <= nEC; ++k) t(k, d, kind) = 0;
}

double dot(const double a[4], const double b[4]) {
  return a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

// The state of the neutron being traced besides the shared records.
struct History {
  double Wgt = 1;
  int iColl = 0;
  double DistS[4] = {};
  double SigSCn[4] = {}, SigTTn[4] = {};
  double DistCol = 0;
  int iMatCol = 0, iKind = 0, iMatLast = 0;
  double beta = 0, betaE = 0, betaN = 0;
  int jB = 0;
};

enum class Step { go_on, ends, fails };

// Starts a neutron on the beam until it hits the target; false when the
// beam nearly always misses it.
bool start_neutron(MsContext& c, long long miss_limit, Err& err) {
  MsSimulation& s = c.sim;
  double d0 = 0, path_in = 0;
  int hit = 0;
  for (;;) {
    ranimp(d0, path_in, hit);
    if (hit == 1) break;
    if (++s.nMiss > miss_limit) {
      err.set("ini neutron / seldom if ever hitting target");
      return false;
    }
  }
  impacttof(s.iTof, s.Erg0, c.current.TimN, c.current.ErgN, s.Erg0width, s.EC[1],
            s.EC[s.nEC]);
  if (s.iTof != 1) c.current.TimN += d0 * std::sqrt(c.convert.CvErg / c.current.ErgN);
  return true;
}

// The cross sections of the present sections at the neutron's energy.
Step cross_sections(MsContext& c, History& h, Err& err) {
  const MsSimulation& s = c.sim;
  const double E = c.current.ErgN;
  for (int m = 1; m <= 3; ++m) {
    h.SigSCn[m] = h.SigTTn[m] = 0;
    if (c.current.MatPresent[m] != 1) continue;
    if (E > s.EC[s.nEC]) return err.set("PROGRAM ERROR/  cannot calculate SigSC"), Step::fails;
    const int k = index1(&s.EC[1], s.nEC, E);
    h.SigSCn[m] = s.SigSC(k, m, 1);
    h.SigTTn[m] = std::sqrt(25.3 / E) * s.SigABb[m] + h.SigSCn[m];
    if (!(h.SigTTn[m] > 0)) return err.set("PROGRAM ERROR/ sigma = 0"), Step::fails;
  }
  return Step::go_on;
}

// One flight forced to end in a collision inside the target, and its score.
Step fly_and_collide(MsContext& c, History& h, Err& err) {
  MsSimulation& s = c.sim;
  const int level = c.trace.LevTrace;
  double* Dir = c.neutpos.Dir;
  if (level >= 3)
    ms_log_format("(a38,f7.4,1x,f8.5,1x,3(f5.3,1x))",
                  {">>  fly with w, E, D                  ", h.Wgt, c.current.ErgN,
                   Dir[1], Dir[2], Dir[3]});
  // A collision rounded onto a surface with a direction out of the target
  // has nothing ahead: the neutron has left.
  if (!calcdist(Dir, h.DistS)) return Step::ends;
  if (cross_sections(c, h, err) == Step::fails) return Step::fails;
  const double trans = std::exp(-(h.DistS[1] * h.SigTTn[1] + h.DistS[2] * h.SigTTn[2] +
                                  h.DistS[3] * h.SigTTn[3]));
  h.Wgt *= 1 - trans;
  if (level >= 3)
    ms_log_format("(a,3f9.4,a,f7.4)", {">> distances thru S,C,A : ", h.DistS[1],
                                       h.DistS[2], h.DistS[3], " => reduced w = ", h.Wgt});
  if (level >= 4)
    ms_log_format("(a,3f9.4)", {"& SigTT(SCA) : ", h.SigTTn[1], h.SigTTn[2], h.SigTTn[3]});
  if (h.iColl == 0) {
    s.SumTrans += trans;
    s.TarThick += h.DistS[s.iNormMat];
  }
  if (!rancol(h.SigTTn, h.DistCol, h.iMatCol)) return Step::ends;  // nothing ahead
  if (h.iMatCol < 1 || h.iMatCol > 3 || c.current.MatPresent[h.iMatCol] != 1) {
    ms_say(ms_free({h.iMatCol}));
    return err.set("RanCol finds collision in invalid sample section"), Step::fails;
  }
  if (s.iTof != 1)
    c.current.TimN += h.DistCol * std::sqrt(c.convert.CvErg / c.current.ErgN);
  const int m = h.iMatCol;
  h.Wgt = h.SigSCn[m] * h.Wgt / h.SigTTn[m];
  if (!(h.Wgt > 0))
    return err.set("PROGRAM ERROR/ SigSC<=0 (sample section absorbs all)"), Step::fails;
  if (++h.iColl < 10) s.WgtColl[h.iColl] += h.Wgt;
  if (level >= 3)
    ms_log_format("(a,i2,a,f9.4,a,i1,a,f7.4)",
                  {">> collision no. ", h.iColl, " after dist ", h.DistCol, " in mat ",
                   m, " => reduced w = ", h.Wgt});
  if (h.iColl == 1) {
    h.iKind = h.iMatLast = m;
  } else if (m == h.iMatLast) {
    h.iKind = m + 3;
  } else {
    h.iKind = 7;
    h.iMatLast = 0;
  }
  ms_score_collision(c, m, h.iKind, h.Wgt, h.SigSCn[m]);
  return Step::go_on;
}

// Russian roulette or the limit of collisions.
Step end_by_weight_or_order(MsContext& c, History& h) {
  const MsSimulation& s = c.sim;
  if (s.nCollMax >= 1) return h.iColl >= s.nCollMax ? Step::ends : Step::go_on;
  while (h.Wgt <= s.WgtCut) {
    if (g05caf() > 0.5) return Step::ends;
    h.Wgt *= 2;
    if (c.trace.LevTrace >= 2)
      ms_log_format("(a,f7.4)",
                    {">>>>   survived Russian roulette, doubling weight to ", h.Wgt});
  }
  return Step::go_on;
}

// The neutron leaves the tables of the momentum transfer.
Step out_of_q(MsSimulation& s, const History& h) {
  s.WgtOutQ += h.Wgt;
  ++s.nOutQ;
  return Step::ends;
}

// The energy transfer drawn at the two grid energies around ErgN from the
// same random number, interpolated in energy.
Step new_energy(MsContext& c, History& h, Err& err) {
  MsSimulation& s = c.sim;
  double& ErgN = c.current.ErgN;
  const double kT = c.convert.kT;
  if (ErgN > s.EC[s.nEC])
    return err.set("PROGRAM ERROR/ ErgN>EC(nEC) on input to new collision"), Step::fails;
  const int k = index1(&s.EC[1], s.nEC, ErgN);
  if (k < 2 || k > s.nEC) return err.set("PROGRAM ERROR/ iE oor"), Step::fails;
  const double f = (ErgN - s.EC[k - 1]) / (s.EC[k] - s.EC[k - 1]);
  if (s.lBetaEq) return err.set("beta-equiprobable does not yet work"), Step::fails;
  const double r = g05caf();
  const int m = h.iMatCol;
  // No scattering is allowed at a grid energy whose distribution is zero.
  if (s.PM(s.nBC, k - 1, m) == 0 || s.PM(s.nBC, k, m) == 0) return out_of_q(s, h);
  const int j1 = index1(s.PM.column(k - 1, m), s.nBC, r);
  const int j2 = index1(s.PM.column(k, m), s.nBC, r);
  const double f1 = (r - s.PM(j1 - 1, k - 1, m)) / (s.PM(j1, k - 1, m) - s.PM(j1 - 1, k - 1, m));
  const double f2 = (r - s.PM(j2 - 1, k, m)) / (s.PM(j2, k, m) - s.PM(j2 - 1, k, m));
  const double b1 = s.BC[j1 - 1] + (s.BC[j1] - s.BC[j1 - 1]) * f1;
  const double b2 = s.BC[j2 - 1] + (s.BC[j2] - s.BC[j2 - 1]) * f2;
  h.beta = b1 + (b2 - b1) * f;
  if (c.trace.LevTrace >= 6) {
    ms_log_format("(a,g12.7,i3,3g11.5)", {" current erg: ", ErgN, k, s.EC[k - 1], s.EC[k], f});
    ms_log_format("(a,g11.6,i4,3g11.6)", {" ran(iE-1): ", r, j1, s.PM(j1 - 1, k - 1, m),
                                          s.PM(j1, k - 1, m), f1});
    ms_log_format("(a,g11.6,i4,3g11.6)", {" ran(iE)  : ", r, j2, s.PM(j2 - 1, k, m),
                                          s.PM(j2, k, m), f2});
    ms_log_line(ms_free({s.EC[k], ":", s.PM(j2 - 1, k - 1, m), s.PM(j2, k, m)}));
    ms_log_format("(a,4g12.6)", {" B(iE-1): ", s.BC[j1 - 1], s.BC[j1], f1, b1});
    ms_log_format("(a,4g12.6)", {" B(iE)  : ", s.BC[j2 - 1], s.BC[j2], f2, b2});
    ms_log_line(ms_free({" --> ", f, h.beta, h.beta * kT, ErgN}));
  }
  h.jB = j1;
  h.betaE = ErgN / kT;
  h.betaN = h.betaE + h.beta;
  ErgN = h.betaN * kT;
  if (ErgN <= s.EC[1]) {
    s.WgtBelow += h.Wgt;
    ++s.nBelow;
    return Step::ends;
  }
  if (ErgN >= s.EC[s.nEC]) {
    ms_log_format("(a,i2,4g12.6)", {"loss E>EC(n): ", h.iColl, h.betaE * kT, ErgN,
                                    h.beta * kT, s.EC[s.nEC]});
    s.WgtAbove += h.Wgt;
    ++s.nAbove;
    return Step::ends;
  }
  return Step::go_on;
}

// The linear interpolation at x between (x1, y1) and (x2, y2).
double linear(double x, double x1, double y1, double x2, double y2) {
  return x2 == x1 ? y1 : y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

// The momentum transfer drawn inside the allowed band and the direction
// turned by the scattering angle it gives.
Step new_direction(MsContext& c, History& h, Err& err) {
  MsSimulation& s = c.sim;
  const int m = h.iMatCol, jB = h.jB;
  const double aH = alpha_bec(h.beta, h.betaE, -1), aL = alpha_bec(h.beta, h.betaE, +1);
  if (s.AC[s.nAC] < aH) return out_of_q(s, h);
  const int iH = index1(&s.AC[1], s.nAC, aH);
  if (aL < 0) return err.set("PROGRAM ERROR/ alpha selection/ aLow < 0"), Step::fails;
  const int iL = aL == 0 ? 1 : index1(&s.AC[1], s.nAC, aL) - 1;
  if (iL < 1) return err.set("PROGRAM ERROR/ alpha selection/ iLow < 1"), Step::fails;
  const double FL = linear(aL, s.AC[iL], s.FS(iL, jB, m), s.AC[iL + 1], s.FS(iL + 1, jB, m));
  const double FH = linear(aH, s.AC[iH - 1], s.FS(iH - 1, jB, m), s.AC[iH], s.FS(iH, jB, m));
  // The law vanishes across the whole band: nothing to draw from.
  if (!(FH > FL)) return out_of_q(s, h);
  const double r = g05daf(FL, FH);
  if (s.FS(s.nAC, jB, m) < r)
    return err.set("PROGRAM ERROR/ vor Index 1 abgefangen/ FS"), Step::fails;
  const int i = index1(s.FS.column(jB, m), s.nAC, r);
  const double alpha = linear(r, s.FS(i - 1, jB, m), s.AC[i - 1], s.FS(i, jB, m), s.AC[i]);
  if (alpha > aH || alpha < aL) {
    ms_say(ms_free({"a.. ", alpha, aH, aL, i}));
    return err.set("PROGRAM ERROR/ alpha o.o.r."), Step::fails;
  }
  const double cth = ((h.betaN + h.betaE - alpha) * 0.5) / std::sqrt(h.betaN * h.betaE);
  if (std::fabs(cth) > 1)
    return err.set("PROGRAM ERROR/ Illegal cattering cosinus"), Step::fails;
  const double sth = std::sqrt(1 - cth * cth);
  double sphi = 0, cphi = 0;
  randang(sphi, cphi);
  double* Dir = c.neutpos.Dir;
  newdir(Dir, cth, sth, cphi, sphi);
  if (c.trace.LevTrace >= 4)
    ms_log_format("(a,2f8.5,a,3f8.5)",
                  {"> scattered by ", cth, cphi, " in new dir ", Dir[1], Dir[2], Dir[3]});
  return Step::go_on;
}

// One history from the beam to its end; false when the run must end.
bool trace_neutron(MsContext& c, long long miss_limit, Err& err) {
  History h;
  if (!start_neutron(c, miss_limit, err)) return false;
  for (;;) {
    Step step = fly_and_collide(c, h, err);
    if (step == Step::go_on) step = end_by_weight_or_order(c, h);
    if (step == Step::go_on) step = new_energy(c, h, err);
    if (step == Step::go_on) step = new_direction(c, h, err);
    if (step == Step::fails) return false;
    if (step == Step::ends) return true;
  }
}

void reset_counters(MsSimulation& s) {
  zero_scores(s.Scor, s.nEC, s.nDet);
  zero_scores(s.Scor2, s.nEC, s.nDet);
  for (int k = 1; k <= s.nEC; ++k) s.nLost[k] = 0;
  for (double& w : s.WgtColl) w = 0;
  s.nMiss = s.nBelow = s.nAbove = s.nOutQ = 0;
  s.WgtBelow = s.WgtAbove = s.WgtOutQ = s.SumTrans = s.TarThick = 0;
  s.nCollisions = 0;
}

void add_group(MsSimulation& s) {
  for (int kind = 1; kind <= kMsKinds; ++kind)
    for (int d = 1; d <= s.nDet; ++d)
      for (int k = 1; k <= s.nEC; ++k) {
        const double g = s.ScorG(k, d, kind);
        s.Scor(k, d, kind) += g;
        s.Scor2(k, d, kind) += g * g;
      }
}

}  // namespace

void ms_main_loop(MsContext& c, Err& err) {
  MsSimulation& s = c.sim;
  reset_counters(s);
  ms_say(" MS enters the main loop");
  const std::string rule(76, '=');
  for (const std::string& line : {std::string(), std::string(), rule,
                                  std::string("MONTE CARLO LOG"), rule, std::string(),
                                  std::string()})
    ms_log_line(line);
  const long long miss_limit = 10LL * s.nGroup * s.nNeutr;
  for (int g = 1; g <= s.nGroup; ++g) {
    zero_scores(s.ScorG, s.nEC, s.nDet);
    for (int n = 1; n <= s.nNeutr; ++n) {
      interruption_point();
      if (!trace_neutron(c, miss_limit, err)) return;
    }
    add_group(s);
    counter(g, 1, s.nGroup, "end of group");
  }
}

void ms_score_collision(MsContext& c, int m, int iKind, double Wgt,
                        double SigSCn) {
  MsSimulation& s = c.sim;
  const double kT = c.convert.kT, ErgN = c.current.ErgN, TimN = c.current.TimN;
  const double* Pos = c.neutpos.Pos;
  const double* Dir = c.neutpos.Dir;
  const double kin = std::sqrt(ErgN);
  const double fac = s.SigSCb[m] * Wgt / SigSCn / kT / kin;
  const double Ef_lo = s.EC[1], Ef_hi = s.EC[s.nEC];
  int iA = 1, iB = 1;
  ++s.nCollisions;
  for (int d = 1; d <= s.nDet; ++d) {
    double DistD[4] = {};
    // From a point rounded onto the surface nothing may lie ahead: no
    // attenuation then.
    if (!calcdist(s.DirDet[d], DistD)) DistD[1] = DistD[2] = DistD[3] = 0;
    const double cosd = dot(Dir, s.DirDet[d]);
    if (c.trace.LevTrace >= 5)
      ms_log_format("(a,i3,a,f6.2,a,f6.3,a,3f8.4)",
                    {"  score to det.", d, " at ang ", s.Ang2th[d], " CO ", cosd,
                     " dist(mat) ", DistD[1], DistD[2], DistD[3]});
    const double Lr =
        s.iTof != 1 ? std::sqrt(c.convert.CvErg) * (s.DistSD - dot(Pos, s.DirDet[d])) : 0;
    double* score = s.ScorG.column(d, iKind);
    for (int k = 1; k <= s.nEC; ++k) {
      // Without time of flight the channel energy is the grid energy itself,
      // not the square of its root, so the ends of the grid are never lost.
      double kf, Ef;
      if (s.iTof == 0) {
        const double t = g05daf(s.TofC[k] - 0.5 * s.dTofC[k], s.TofC[k] + 0.5 * s.dTofC[k]);
        kf = Lr / (t - TimN);
        Ef = kf * kf;
      } else {
        kf = std::sqrt(s.EC[k]);
        Ef = s.EC[k];
      }
      const double w = Ef - ErgN;
      const double alpha = std::max((Ef + ErgN - 2 * kin * kf * cosd) / kT, 0.0);
      const double beta = w / kT;
      // Transfers outside the tables are counted as lost; so is the narrow
      // band between wMin and the first beta point.
      if (w <= s.wMin || w >= s.wMax || Ef < Ef_lo || Ef > Ef_hi ||
          alpha > s.AC[s.nAC] || beta < s.BC[1]) {
        ++s.nLost[k];
        continue;
      }
      iA = index2_near(&s.AC[1], s.nAC, alpha, iA);
      iB = index2_near(&s.BC[1], s.nBC, beta, iB);
      const double S = ms_bilinear(s, m, iA, iB, alpha, beta);
      const double A = std::exp(-(DistD[1] * s.SigTT(k, 1, 1) + DistD[2] * s.SigTT(k, 2, 1) +
                                  DistD[3] * s.SigTT(k, 3, 1)));
      score[k - 1] += S * fac * kf * A;
    }
  }
}

}  // namespace orv
