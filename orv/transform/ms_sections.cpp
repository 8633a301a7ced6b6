// Multiple-scattering simulation: section properties and the ideal
// scattering law of each section.
#include "transform/ms_sections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "directory/unit_conversion.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/real_question.h"
#include "support/text/messages.h"
#include "transform/ms_log_lines.h"
#include "transform/multiple_scattering.h"

namespace orv {

namespace {

// The molecular weight and the number density last entered, for whichever
// section.
struct SectionMemory {
  // Zero stands for no weight, in which case getmprop() asks the number density directly.
  double weight = 0;
  double density = 0;  // 1/cm3
};
// Shared by successive getmprop() calls, so their order matters: the density left by one call
// converts the entry values of the next.
SectionMemory section_memory;

// hbar / sqrt(2 m_n) in sqrt(meV) Angstrom: alpha kT = (this q)^2.
constexpr double kQToEnergy = 1.4391844114753427;
// Length of the buffers into which getie() reads a spectrum before its channel count is compared
// with MBC.
constexpr int kMaxFileChannels = 16384;

std::string log_value(const char* label, double v) {
  return ms_format("(a31,f10.5)", {label, v});
}

// Ends getie with the message and the line that names it.
void fail(Err& err, const std::string& message) {
  err.set(message);
  ms_say("error in GetIE");
}

// Checks the coordinates of file k; the x unit into UnitX, its factor to
// meV into f. False with the error text set.
bool check_coordinates(int k, Txt UnitX, double& f, Err& err) {
  Text<24> name, unit;
  olfcnug(k, "x", name, unit, err);
  // fail() returns nothing, so the comma operator supplies the false that tells getie() to stop.
  if (!err.ok()) return fail(err, err.used()), false;
  UnitX.set(unit);
  if (name.used() != "w/2pi") {
    // Another name starting with w is accepted with a notice; the test for an empty name has to
    // come before the look at its first character.
    if (name.used().empty() || name.used()[0] != 'w')
      return fail(err, "x-coordinate not w/2pi but " + name.used()), false;
    ms_say(" assuming x-coordinate " + name.used() + " means w/2pi");
  }
  unitconv(UnitX, "meV", f, err);
  // Returned without fail(), so a conversion error keeps its own text and the GetIE line is not
  // printed.
  if (!err.ok()) return false;
  olfcnug(k, "y", name, unit, err);
  if (!err.ok()) return fail(err, err.used()), false;
  if (name.used() != "S~(q,w)")
    return fail(err, "y-coordinate not S~(q,w) but " + name.used()), false;
  // The y unit must be the inverse of the x unit as written, "meV-1" for "meV", which is why x is
  // read first.
  const std::string per_x = CTxt(UnitX).used() + "-1";
  if (unit.used() != per_x)
    return fail(err, "y-unit is not " + per_x + " but " + unit.used()), false;
  olfcnug(k, "z1", name, unit, err);
  if (!err.ok()) return fail(err, err.used()), false;
  if (name.used() != "q")
    return fail(err, "z1-coordinate not q but " + name.used()), false;
  if (unit.used() != "A-1")
    return fail(err, "z1-unit not A-1 but " + unit.used()), false;
  return true;
}

// The grid of the first spectrum: BC and the reference energies.
bool first_spectrum_grid(const std::vector<double>& x, int n, int MBC, double f,
                         double kT, int& nBC, double* BC, Err& err) {
  // Written as a negated comparison so that a NaN is refused as well as an equal or falling value.
  for (int c = 1; c < n; ++c)
    if (!(x[c] > x[c - 1]))
      return fail(err, "Input energy transfer w not in ascending order"), false;
  // This also refuses a single channel, so later code can count on at least two ascending channels
  // and nonzero intervals.
  if (!(x[0] < 0 && 0 < x[n - 1]))
    return fail(err, "input S~(qw) should cover w<0 and w>0"), false;
  if (n > MBC) {
    ms_say(ms_free({" nC = ", n, ", MBC = ", MBC}));
    return fail(err, "External S(q,w) has too many channels"), false;
  }
  nBC = n;
  // beta is dimensionless: 1000 ueV with f = 0.001 and kT = 25.852 meV gives 0.0387.
  for (int c = 0; c < n; ++c) BC[c] = x[c] * f / kT;
  if (BC[nBC - 1] > 80) {
    ms_say(ms_free({" BC(nBC) = ", BC[nBC - 1]}));
    return fail(err, "too large energy transfers / cannot calculate e^-b/2"),
           false;
  }
  return true;
}

// The alpha = 0 row: a spike of unit trapezoid integral at the channel
// nearest to beta = 0. At an end channel the spike has one neighbour
// interval, and its height is 2 over that interval.
void zero_alpha_row(int MAC, int nBC, const double* BC, double* SC) {
  // alpha runs fastest in SC, so neighbouring channels of one row lie MAC elements apart.
  for (int c = 0; c < nBC; ++c) SC[c * MAC] = 0;
  const int cz = irpos(BC, nBC, 0.0, "n");
  // irpos() counts from 1. Clamping the neighbours makes hi - lo the single interval at an end
  // channel and the sum of two inside. In both cases the trapezoid area is height * (hi - lo) / 2
  // = 1.
  const double lo = BC[std::max(cz - 1, 1) - 1];
  const double hi = BC[std::min(cz + 1, nBC) - 1];
  SC[(cz - 1) * MAC] = 2 / (hi - lo);
}

}  // namespace

void getmprop(int imat, CTxt name, double& sigs, double& siga, Err& err) {
  if (!err.ok()) return ms_say("ERROR on entry in GetMProp");
  SectionMemory& mem = section_memory;
  const char digit = imat >= 0 && imat <= 9 ? char('0' + imat) : '*';
  // a heading of the dialog: shown and logged like its questions
  sage(std::string(" 3/") + digit + " Scattering properties of the " +
       name.used() + " :");
  ms_log_line("");
  ms_log_line("Properties of the " + name.used());
  ms_log_line("");
  // Turns the previous 1/cm values back into barns so that they can serve as defaults: 0.184 at
  // 3.3456e22 per cm3 is 5.5 barns. Before any density is known the values are offered as they
  // came.
  if (mem.density > 0) {
    sigs /= mem.density * 1e-24;
    siga /= mem.density * 1e-24;
  }
  sigs = raskd("Bound cross section per molecule (barns) ?", sigs);
  siga = raskd("Absorption cross section for 2200m/sec neutrons ?", siga);
  mem.weight =
      raskdmu("Molecular weight (0=use number density) ?", mem.weight, 0, 1e6);
  // Weight 18 and 1 g/cm3 give 1 / 18 * 6.022045e23 = 3.3456e22 per cm3. The result is remembered,
  // so it is also the default if the number density is asked next time.
  if (mem.weight > 0) {
    const double rho = rask("Density (g/cm3) ?");
    mem.density = rho / mem.weight * 6.022045e23;
  } else {
    mem.density = raskd("Number density (1/cm3) ?", mem.density);
  }
  // A density near 1e22 does not fit the f10.5 of log_value(), hence the exponent form in the same
  // ten columns.
  char density[32];
  std::snprintf(density, sizeof density, "%10.4E", mem.density);
  ms_log_line(log_value(" bound cross section (barn)    ", sigs));
  ms_log_line(log_value(" absorption cross section      ", siga));
  ms_log_line(std::string(" number density (cm-3)         ") + density);
  ms_log_line(log_value(" molecular weight              ", mem.weight));
  // Converted only after the logging above, which shows barns. The free paths below need the 1/cm
  // values, and a zero cross section gets no line because its path would be infinite.
  siga = 1e-24 * siga * mem.density;
  sigs = 1e-24 * sigs * mem.density;
  if (sigs > 0) ms_log_line(log_value(" scattering free path (cm)     ", 1 / sigs));
  if (siga > 0) ms_log_line(log_value(" absorption free path          ", 1 / siga));
}

// An early return can leave UnitX, the counts and the arrays partly written, so they are usable
// only if err is still ok.
void getie(int k, int MAC, int& nAC, double* AC, int MBC, int& nBC,
           double* BC, double* SC, Txt UnitX, Err& err) {
  if (!err.ok()) return ms_say("ERROR on entry in GetIE");
  const double kT = ms_context().convert.kT;
  double f = 1;
  if (!check_coordinates(k, UnitX, f, err)) return;
  // One row more than the file has spectra, for alpha = 0. At least two spectra are therefore
  // needed to pass the check on nAC.
  nAC = iolfg(k, "#spectra", err) + 1;
  if (!err.ok()) return fail(err, err.used());
  if (nAC <= 2) return fail(err, "nK<=2");
  if (nAC > MAC) {
    ms_say(ms_free({" nAC = ", nAC, ", MAC = ", MAC}));
    return fail(err, "nK>MAC");
  }
  std::vector<double> x(kMaxFileChannels), y(kMaxFileChannels), reference;
  // Both extremes start at 1, so the range reported always includes 1.
  double tolerance = 0, smallest = 1, largest = 1;
  AC[0] = 0;
  for (int i = 2; i <= nAC; ++i) {
    // Row i of the table comes from spectrum i - 1 of the file.
    const int j = i - 1;
    double q = 0;
    olfget1z(k, j, 1, q, err);
    int n = 0;
    if (err.ok()) olfgetxy(k, j, n, x.data(), y.data(), err);
    if (!err.ok()) return fail(err, err.used());
    AC[i - 1] = (kQToEnergy * q) * (kQToEnergy * q) / kT;
    // The first spectrum fixes nBC and BC, which the rows after it rely on; they must repeat its
    // channels within 1e-8 of the full range.
    if (i == 2) {
      if (!first_spectrum_grid(x, n, MBC, f, kT, nBC, BC, err)) return;
      reference.assign(x.begin(), x.begin() + n);
      tolerance = (x[nBC - 1] - x[0]) * 1e-8;
      if (AC[1] <= 0)
        return fail(err, "Q<=0 in spectrum 1 (which becomes internal spectrum 2)");
    } else {
      if (n != nBC) return fail(err, "# channels of external S(q,w) is not constant");
      for (int c = 0; c < nBC; ++c)
        if (std::fabs(x[c] - reference[c]) > tolerance)
          return fail(err, "different energy scales");
      if (!(AC[i - 1] > AC[i - 2])) return fail(err, "Q not sorted");
    }
    double integral = 0;
    // Taken in the file's own unit from the values as read, before clipping and weighting; y is
    // per x unit, so the integral has no dimension.
    for (int c = 1; c < nBC; ++c)
      integral += (x[c] - x[c - 1]) * (y[c] + y[c - 1]) / 2;
    smallest = std::min(smallest, integral);
    largest = std::max(largest, integral);
    const auto [lo, hi] = std::minmax_element(y.begin(), y.begin() + nBC);
    // Dips of up to 1e-4 of the peak pass and are clipped to 0 below; deeper ones end the reading.
    if (*lo < 0 && -*lo > 1e-4 * *hi) {
      ms_say(ms_free({i, *lo, *hi}));
      err.set("negative S(q,w) given");
      return;
    }
    for (int c = 0; c < nBC; ++c)
      SC[c * MAC + (i - 1)] = std::max(kT * y[c] / f * std::exp(-BC[c] / 2), 0.0);
  }
  zero_alpha_row(MAC, nBC, BC, SC);
  for (int i = 1; i < nAC; ++i)
    if (!(AC[i] > AC[i - 1])) return fail(err, "input q's not in ascending order");
  // An integral above 1.03 is an error, one below 1 / 1.03 = 0.971 merely a warning, after which
  // the reading goes on.
  const double limit = double(1.03f);
  const std::string range = ms_format(
      "(a,g10.3,a,g10.3)", {" integral ranges from ", smallest, " to ", largest});
  if (largest > limit) {
    ms_say(range);
    err.set("unphysical: Int[S(q,w)] > 1");
    return;
  }
  if (smallest >= 1 / limit) {
    ms_say(" Fine. Ideal scattering law was normalised.");
  } else {
    ms_say(range);
    ms_say("WARNING / many neutrons will be lost");
  }
  const double beta_max = std::max(BC[nBC - 1], -BC[0]);
  // kT cancels here: 5.828 / 2.07125 = 2.81 is the factor in the message. With |w| up to 1 meV, q
  // = 1 gives 2.07 and is refused, q = 3 gives 18.6 and passes.
  if (AC[nAC - 1] < beta_max * (3 + 2 * std::sqrt(2.0))) {
    ms_say(ms_free({" AC(nAC), |BC_max| : ", AC[nAC - 1], beta_max}));
    ms_say(" please provide Q_max^2 > 2.81 |w| (in A-1, meV)");
    return fail(err, "criterion  AC(nAC) >= BC(nBC)*(3+2*sqrt(2)) violated");
  }
}

}  // namespace orv
