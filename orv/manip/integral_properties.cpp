// Operations: "oi", integral properties of spectra.
//
// The dialog is asked once per command; then every selected file gives one
// value and error per spectrum (a spectrum for which the property cannot
// be formed is reported and skipped), and the values go to their
// destination. Each value keeps the number of the spectrum it came from.
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_correspondence.h"
#include "directory/in_place_edit.h"
#include "support/text/general_form.h"
#include "directory/spectrum_numerics.h"
#include "directory/z_helpers.h"
#include "manip/operations.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/scaled_sums.h"
#include "support/numerics/work_arrays.h"
#include "support/crash.h"
#include "support/numerics/interpolation.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/safe_math.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/questions/range_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/remembered_answer.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next.
struct Memory {
  int option = 0;
  int iz = 1;
  double x_value = 0.0;
  double ra = 0.0, rb = 0.0;  // integration, sum and average range
  // Both ends at 0 mean no restriction: full_range is then set and the label of the result reads
  // "_all x".
  double ma = 0.0, mb = 0.0;  // match range
  bool same_range = false;
  bool full_range = true;
  // The normalisation spectrum of option 9: one beyond the spectra of the
  // file is refused there and is not the next default.
  Remembered<int> norm_spectrum{1};
  int minimax = 1;
  int nmax = 1;
  int order = 2;
  int power = 0;
  int kind = 0;
  double factor = 1.0;
  double divisor = 1.0;
  int destination = 1;
  // The second file of options 11 and 12: a file the pairing refused is
  // not the next default.
  Remembered<int> second{0};
};
// Shared by the dialog, the naming and the evaluation below: mem.option selects the case in each
// of them, and the ranges are read from here rather than passed along.
Memory mem;

// The dialog's answers that hold for this command only.
struct Choice {
  // A channel counts from 1, so 0 is free to mean that mem.x_value selects the point.
  int channel = 0;  // options 2 and 3; 0 for option 3 by value
  int norm = 1;     // option 9: the normalisation spectrum
  // It multiplies value and error alike; a division is turned into its reciprocal before it gets
  // here.
  double f = 1.0;   // correction factor of options 4 and 14
};

struct Naming {
  Text<40> name, unit, label;
};

// Three parallel vectors, kept in step by add(). An index here is not a spectrum number: if
// spectrum 2 is skipped, spectrum 3 sits at index 1, so look up the origin in the spectrum member.
struct Results {
  std::vector<double> y, dy;
  std::vector<int> spectrum;  // the spectrum each value came from
  void add(int K, double v, double e) {
    y.push_back(v);
    dy.push_back(e);
    spectrum.push_back(K);
  }
  int n() const { return static_cast<int>(y.size()); }
};

// The pointers are borrowed, not owned: they point into the shared work arrays iwrk, which the
// next fetch into the same slot overwrites.
struct Spectrum {
  int n = 0;
  double* x;
  double* y;
  double* dy;
};

std::string nice(double v) { return nice_text(v); }

// The width must fit the 8 characters of the local buffer.
std::string cl(int n, int width) {
  Text<8> t;
  convicl(n, t.sub(1, width));
  return t.sub(1, width).used();
}

// These numbers are the case labels in ask_option_details, name_results and spectrum_value; a new
// option needs its entry in each place and a higher upper limit in oprintegral.
void print_menu() {
  std::cout << " creating a new file with one spectrum y'(x'),\n"
               " the ordinate will be x'=z.\n"
               " options for the abszissa y' are :\n"
               "    (1) simply z              (2) one value x\n"
               "    (3) one value y(x)        (4) integral dx y(x)\n"
               "    (5) value y_max           (6) value y_min\n"
               "    (7) position x of y_max   (8) position x of y_min\n"
               "    (9) match #K to #K-1     (10) quality of match\n"
               "   (11) match #K to #K'      (12) quality of match\n"
               "   (13) half width           (14) integral-de-luxe\n"
               "   (15) sum                  (16) average\n";
}

// The current a and b go in twice, as the variables to fill and as the defaults shown.
void ask_range(CTxt prompt, double& a, double& b) {
  raskrgefull(prompt, a, b, a, b);
}

void ask_match_range() {
  ask_range(" Which x-range for average", mem.ma, mem.mb);
  mem.full_range = mem.ma == 0 && mem.mb == 0;
}

// The factor that kind 1 divides by: the integral of x^p over a .. b.
double range_factor(int p, double a, double b) {
  // The function returns the reciprocal of the integral, so the caller multiplies by it. For 1 ..
  // 3, p = 0 gives 1/(3-1) = 0.5 and p = 1 gives 2/(9-1) = 0.25. The power p = -1 integrates to a
  // logarithm and needs its own line, since the general formula would become 0/0.
  if (p == -1) return 1.0 / std::log(b / a);
  return (p + 1) / (std::pow(b, p + 1) - std::pow(a, p + 1));
}

void ask_integral_de_luxe(Choice& c) {
  // A refused answer is asked again with the last accepted one as default.
  for (;;) {
    const int order = iaskd(" 2-point or 4-point differences ?", mem.order);
    if (order == 2 || order == 4) {
      mem.order = order;
      break;
    }
    gong(3);
  }
  // Taken after the order is settled, so a refused range and normalisation fall back to the
  // earlier answers while the new order survives.
  const Memory accepted = mem;
  for (;;) {
    ask_range(" Range for integration", mem.ra, mem.rb);
    mem.power = iaskd(" Weight with power of x", mem.power);
    mem.kind =
        iaskdmu(" Normalisation: none (0) x-range (1) multiply (2) divide (3)",
                mem.kind, 0, 3);
    if (mem.kind == 2)
      mem.factor = raskd(" Multiply by correction factor", mem.factor);
    // The lower limit 1e-80 keeps the divisor above zero, because its reciprocal is formed below.
    if (mem.kind == 3)
      mem.divisor =
          raskdmu(" Divide by correction factor", mem.divisor, 1e-80, 1e80);
    // Normalising to the x-range divides by the integral over ra .. rb, which is zero or undefined
    // for the range 0 .. 0. Hence this combination is asked again; the other kinds accept it.
    if (mem.kind != 1 || mem.ra != 0 || mem.rb != 0) break;
    std::cout << "this choice requires finite integration range\n";
    gong(3);
    mem = accepted;
  }
  // All four kinds are reduced to one multiplier, so integral_value need not know which was
  // chosen. A divisor of 4, for example, becomes c.f = 0.25.
  switch (mem.kind) {
    case 0:
      c.f = 1.0;
      break;
    case 1:
      c.f = range_factor(mem.power, mem.ra, mem.rb);
      break;
    case 2:
      c.f = mem.factor;
      break;
    default:
      c.f = 1.0 / mem.divisor;
      break;
  }
  mem.factor = c.f;
}

// The questions of the option; false when the command ends here.
bool ask_option_details(Choice& c, Err& error) {
  // Option 13 has no case because the half width needs no further answer; it goes straight to the
  // question about the destination.
  switch (mem.option) {
    case 1:
      mem.iz = iaskdmu(" Which z", mem.iz, 1, 19);
      break;
    case 2:
      c.channel = iaskmu(" Channel no.", 1, kMaxChannels);
      break;
    case 3:
      c.channel = iaskdumu(" Channel no. [by value]", 0, 0, kMaxChannels);
      if (c.channel == 0) mem.x_value = raskd(" x-Coordinate", mem.x_value);
      break;
    // The plain integral is option 14 without weight, with 2-point differences and factor 1.
    // Storing these settings also makes them the next defaults of option 14.
    case 4:
      ask_range(" Range for integration", mem.ra, mem.rb);
      mem.power = 0;
      mem.order = 2;
      mem.factor = 1.0;
      c.f = 1.0;
      break;
    case 14:
      ask_integral_de_luxe(c);
      break;
    case 5:
    case 6:
    case 7:
    case 8:
      std::cout << " minimax options :\n"
                   "    (1) simply take min/max\n"
                   "    (2) average over the n smallest/largest values\n"
                   "    (3) barycenter of the peak\n";
      mem.minimax = iaskdmu(" Option", mem.minimax, 0, 3);
      if (mem.minimax == 0) return false;
      if (mem.minimax == 2)
        mem.nmax = iaskdmu(" Enter n", mem.nmax, 1, kMaxChannels);
      break;
    case 9:
    case 11:
      // Without a common range, match_value asks for one at each pair of spectra, in the middle of
      // the evaluation.
      mem.same_range =
          qaskd(" The same x-range for all matches ?", mem.same_range) != 0;
      if (mem.same_range) ask_match_range();
      // The limit here is the general maximum, as the dialog runs before any file is opened.
      // process_file compares the answer with the actual number of spectra and only then remembers
      // it.
      if (mem.option == 9)
        c.norm = iaskdmu(" Normalize to weight of spectrum",
                         mem.norm_spectrum(), 1, kMaxSpectra);
      break;
    case 10:
    case 12:
      // One range holds for all pairs here, so match_value never stops to ask; the setting also
      // becomes the next default of options 9 and 11.
      mem.same_range = true;
      ask_match_range();
      std::cout << " calculating sum of (y(K)-y(K+1))^2 / <y>^2\n";
      break;
    case 15:
      ask_range(" Range for sum", mem.ra, mem.rb);
      break;
    case 16:
      ask_range(" Range for average", mem.ra, mem.rb);
      break;
  }
  mem.destination =
      iaskdmu(" Save result as file (1), as z or r (2), or not at all (3)",
              mem.destination, 0, 3);
  if (mem.destination == 0) error.set(" ");
  return error.ok();
}

std::string match_suffix() {
  if (!mem.same_range) return " indiv. ranges";
  if (mem.full_range) return "_all x";
  return " x=" + nice(mem.ma) + ".." + nice(mem.mb);
}

// The x and y units of an integral: blank when they cancel.
std::string integral_unit(CTxt xu, CTxt yu) {
  // The units cancel when one is the other with "-1" appended: "s" and "s-1" give a blank unit,
  // while "s" and "K" give "s*K".
  if (Text<40>(xu.used() + "-1") == yu || Text<40>(yu.used() + "-1") == xu)
    return "";
  return xu.used() + "*" + yu.used();
}

// Runs once per file before any value is computed, so name, unit and label can depend on the
// answers and the coordinates of the file but not on results.
void name_results(int j, const Choice& c, Naming& r, Err& error) {
  Text<40> xn, xu, yn, yu;
  olfcnug(j, "x", xn, xu, error);
  olfcnug(j, "y", yn, yu, error);
  if (!error.ok()) return;
  const std::string X = xn.used(), Y = yn.used();
  std::string name, unit, label;
  switch (mem.option) {
    case 1: {
      Text<40> zn, zu;
      olfcnug(j, zlabel(mem.iz), zn, zu, error);
      if (!error.ok()) return;
      name = zn.used();
      unit = zu.used();
      label = "z" + cl(mem.iz, 2);
      break;
    }
    case 2:
      name = X;
      unit = xu.used();
      label = "x(ch" + cl(c.channel, 3) + ")";
      break;
    case 3:
      name = Y;
      unit = yu.used();
      label = c.channel > 0 ? "y(ch" + cl(c.channel, 3) + ")"
                            : "y(" + nice(mem.x_value) + ")";
      break;
    case 4:
    case 14:
      name = "I d" + X + " " + Y;
      unit = integral_unit(xu, yu);
      label = "int " + nice(mem.ra) + ".." + nice(mem.rb) + "+-" + nice(0.0);
      // A factor other than 1 is made visible in the label, as in "0.5 * int 1..3" with the rest
      // of the label following.
      if (c.f != 1.0) label = nice(c.f) + " * " + label;
      break;
    case 5:
      name = Y + "_max";
      unit = yu.used();
      label = "y_max";
      break;
    case 6:
      name = Y + "_min";
      unit = yu.used();
      label = "y_min";
      break;
    case 7:
      name = X + "[max]";
      unit = xu.used();
      label = "x_max";
      break;
    case 8:
      name = X + "[min]";
      unit = xu.used();
      label = "x_min";
      break;
    case 9:
      name = "match()";
      label = "< y(x;K)/y(x;1) >" + match_suffix();
      break;
    case 10:
      name = "quality[match]()";
      label = "< (y(K)-y(K-1))^2 / y^p >" + match_suffix();
      break;
    case 11:
      name = "Match()";
      label = "< y(x;K)/y'(x;K) >" + match_suffix();
      break;
    case 12:
      name = "Quality[match]()";
      label = "< (y(K)-y'(K))^2 / y^p >" + match_suffix();
      break;
    case 13:
      name = "fwhm[" + Y + "]";
      unit = xu.used();
      label = "fwhm";
      break;
    case 15:
      name = "Sum" + Y;
      unit = yu.used();
      label = "sum";
      break;
    case 16:
      name = "<" + Y + ">";
      unit = yu.used();
      label = "average";
      break;
  }
  r.name.set(name);
  r.unit.set(unit);
  r.label.set(label);
}

std::string spectrum_number(int K) { return cl(K, 4); }

void skipped(const std::string& message, int K) {
  std::cout << message << spectrum_number(K) << '\n';
}

// Sums of a match of spectrum s against the reference; C = 0 when they do
// not overlap.
struct MatchSums {
  int C = 0;
  double S1 = 0, S2 = 0, Q = 0;
};

// Each point of s inside both the reference's x-range and the match range is paired with the
// nearest reference channel, without interpolation. S1/S2 is the least-squares factor that scales
// the reference to s: if y = 2 yr throughout, it is 2. Q sums the squared difference over the
// squared mean of the pair: y = 3 and yr = 1 add 4/4 = 1.
MatchSums match_sums(const Spectrum& s, const Spectrum& ref) {
  MatchSums m;
  int at = 1;
  for (int i = 0; i < s.n; ++i) {
    const double x = s.x[i];
    if (!qrinside(x, ref.x[0], ref.x[ref.n - 1]) ||
        !qrinrange(x, mem.ma, mem.mb))
      continue;
    at = irposopt(ref.x, ref.n, x, "n", at + 1);
    const double yr = ref.y[at - 1], y = s.y[i];
    ++m.C;
    m.S1 += yr * y;
    m.S2 += yr * yr;
    m.Q += dquot0((y - yr) * (y - yr), ((y + yr) * 0.5) * ((y + yr) * 0.5));
  }
  return m;
}

// The match of spectrum K (in s) against spectrum Kref of file jref; false
// when skipped.
bool match_value(const Spectrum& s, int K, int jref, int Kref, double& value,
                 Err& error) {
  // The reference goes into slot 3 because s still occupies slot 1. Just x and y are fetched, so
  // ref.dy holds nothing usable.
  Spectrum ref{0, iwrk.x(3), iwrk.y(3), iwrk.dy(3)};
  olfgetxy(jref, Kref, ref.n, ref.x, ref.y, error);
  if (!error.ok()) return false;
  // The range typed for this pair stays in mem and is the default offered for the next pair.
  if (!mem.same_range) {
    ask_range(
        " x-Range for match of spectra " + cl(K, 4) + " and " + cl4(Kref).str(),
        mem.ma, mem.mb);
    mem.full_range = mem.ma == 0 && mem.mb == 0;
  }
  const MatchSums m = match_sums(s, ref);
  // Leaving here also protects the division by m.C below.
  if (m.C == 0) {
    std::cout << "no overlap of spectra" << cr2(K - 1).str() << "f.\n";
    return false;
  }
  value = mem.option == 9 || mem.option == 11 ? dquot0(m.S1, m.S2) : m.Q / m.C;
  return true;
}

// Finds the maximum, walks outwards to the first channel below half of it on either side, and
// interpolates x at half height. For y = 0, 10, 0 at x = 0, 1, 2 the crossings are 0.5 and 1.5, so
// the width is 1. Half height is measured from y = 0, not from a background.
double half_width(const Spectrum& s, Err& error) {
  int c = 0;
  double xm = 0, sx = 0, Y = 0, dym = 0;
  orvminmax(0, 1, 0, s.x, s.y, s.dy, s.n, c, xm, sx, Y, dym, error);
  if (!error.ok()) return 0.0;
  const double half = 0.5 * Y;
  // Channels l and r count from 1, so 0 can mean "not found" and also stops the loops at the first
  // hit.
  int l = 0, r = 0;
  for (int i = c - 1; i >= 1 && l == 0; --i)
    if (s.y[i - 1] < half) l = i;
  for (int i = c + 1; i <= s.n && r == 0; ++i)
    if (s.y[i - 1] < half) r = i;
  // A peak that does not fall below half height on both sides gets the width 0. That is kept as a
  // result, not skipped.
  if (l == 0 || r == 0) return 0.0;
  double xl = 0, xr = 0;
  // The crossing lies between channel l and its inner neighbour l + 1, which are the 0-based
  // entries l - 1 and l; on the right it lies between r - 1 and r.
  linintpol1(half, s.y[l], s.y[l - 1], s.x[l], s.x[l - 1], xl);
  linintpol1(half, s.y[r - 2], s.y[r - 1], s.x[r - 2], s.x[r - 1], xr);
  return xr - xl;
}

// The integral of options 4 and 14; false when skipped.
bool integral_value(Spectrum& s, int K, const Choice& c, double& v, double& e,
                    Err& error) {
  // The weight is applied in place to the work array, not to the stored spectrum; the next fetch
  // replaces it. Points at x = 0 are set to 0, as a negative power would be infinite there.
  if (mem.option == 14 && mem.power != 0)
    for (int i = 0; i < s.n; ++i)
      s.y[i] = s.x[i] == 0 ? 0.0 : s.y[i] * std::pow(s.x[i], mem.power);
  integrate(s.x, s.y, s.dy, s.n, mem.option == 4 ? 2 : mem.order, mem.ra,
            mem.rb, v, e, error);
  if (!error.ok()) {
    std::cout << error.used() << " in spectrum " << spectrum_number(K) << '\n';
    // Clearing the error turns a failed integration into a skipped spectrum; left set, it would
    // end the whole command in process_file.
    error.clear();
    return false;
  }
  v *= c.f;
  e *= c.f;
  return true;
}

// The sum of options 15 and 16 and its error; false when skipped.
bool sum_value(const Spectrum& s, int K, double& v, double& e) {
  int C = 0;
  ScaledSum sum;
  QuadratureSum var;
  for (int i = 0; i < s.n; ++i) {
    if (!qrinrange(s.x[i], mem.ra, mem.rb)) continue;
    ++C;
    sum.add(s.y[i]);
    var.add(s.dy[i]);
  }
  if (C == 0) {
    skipped(mem.option == 15 ? "sum over empty range in spectrum "
                             : "average over empty range in spectrum ",
            K);
    return false;
  }
  v = mem.option == 15 ? sum.sum() : sum.mean(C);
  // The sum's error is the root of the summed squares of dy; the average's is that root divided by
  // sqrt(C). Errors 3 and 4 give 5 for the sum and 5/sqrt(2) = 3.54 for the average. The last
  // branch forms the same quotient when the plain sum of squares does not hold.
  if (mem.option == 15) e = var.root();
  else if (var.plain_holds()) e = std::sqrt(var.squares() / C);
  else e = var.root_over(std::sqrt(double(C)));
  return true;
}

struct FileState {
  int j;
  int second;            // options 11, 12: the second file
  std::vector<int> map;  // options 11, 12: spectrum K -> K'
  int last_channel = 1;  // option 3 by value: where the search starts
};

// Value and error of spectrum K; false when it is skipped.
bool spectrum_value(FileState& f, int K, Spectrum& s, const Choice& c,
                    const Results& r, double& v, double& e, Err& error) {
  // Options 1, 2 and 9 to 13 do not set an error, so their results carry this 0.
  e = 0.0;
  switch (mem.option) {
    case 1:
      olfget1z(f.j, K, mem.iz, v, error);
      return error.ok();
    case 2:
    case 3:
      if (c.channel > 0) {
        if (c.channel > s.n) {
          skipped("channel number out of range in spectrum ", K);
          return false;
        }
        v = mem.option == 2 ? s.x[c.channel - 1] : s.y[c.channel - 1];
        if (mem.option == 3) e = s.dy[c.channel - 1];
        return true;
      }
      // An x outside the spectrum is refused first, since the search for the nearest channel would
      // otherwise have to settle for an end point.
      if (!qrinside(mem.x_value, s.x[0], s.x[s.n - 1])) {
        skipped("channel not in x-range in spectrum ", K);
        return false;
      }
      // The search starts from the channel found in the previous spectrum of this file, a good
      // guess when the spectra share a similar grid. The value is that of the nearest channel, not
      // interpolated.
      f.last_channel = irposopt(s.x, s.n, mem.x_value, "n", f.last_channel);
      v = s.y[f.last_channel - 1];
      e = s.dy[f.last_channel - 1];
      return true;
    case 4:
    case 14:
      return integral_value(s, K, c, v, e, error);
    case 5:
    case 6:
    case 7:
    case 8: {
      int position = 0;
      double xm = 0, sx = 0, ym = 0, dym = 0;
      // Even options look for the minimum, odd ones for the maximum; 5 and 6 return the height y,
      // 7 and 8 the position x.
      const int minimum = mem.option == 6 || mem.option == 8;
      orvminmax(minimum, mem.minimax, mem.nmax, s.x, s.y, s.dy, s.n, position,
                xm, sx, ym, dym, error);
      v = mem.option <= 6 ? ym : xm;
      e = mem.option <= 6 ? dym : sx;
      return error.ok();
    }
    case 9:
    case 10:
      // The first spectrum has no predecessor: it starts the chain of weights with 1, and its
      // quality of match is 0.
      if (K == 1) {
        v = mem.option == 9 ? 1.0 : 0.0;
        return true;
      }
      if (!match_value(s, K, f.j, K - 1, v, error)) return false;
      // The ratio to the previous spectrum is multiplied by the last weight kept, which turns
      // pairwise ratios into weights relative to spectrum 1. Ratios 2 and 3 for spectra 2 and 3
      // give the weights 1, 2, 6.
      if (mem.option == 9) v *= r.n() > 0 ? r.y.back() : 1.0;
      return true;
    case 11:
    case 12:
      // The map is indexed from 0, while both K and the spectrum number it yields count from 1.
      return match_value(s, K, f.second, f.map[K - 1], v, error);
    case 13:
      v = half_width(s, error);
      return error.ok();
    // Options 15 and 16 end up here; another option without a case of its own would be evaluated
    // as an average.
    default:
      return sum_value(s, K, v, e);
  }
}

// Option 9: every value divided by that of the normalisation spectrum.
void normalise(Results& r, int norm_spectrum, Err& error) {
  // Searches by spectrum number because skipped spectra shift the positions. With weights 1, 2, 6
  // and spectrum 2 as the norm, the results become 0.5, 1, 3.
  int at = -1;
  for (int i = 0; i < r.n(); ++i)
    if (r.spectrum[i] == norm_spectrum) at = i;
  if (at < 0) return error.set(" Normalization spectrum has no result");
  // A copy is needed: the loop below also overwrites r.y[at], and later values must still be
  // divided by the old one. The errors need no scaling, as option 9 leaves them at 0.
  const double norm = r.y[at];
  if (norm == 0) return error.set(" Normalization channel has result 0.0");
  for (double& v : r.y) v /= norm;
}

// A result that is not finite is stored as 0 and counted for its spectrum.
void zero_not_finite_results(Results& r) {
  for (int i = 0; i < r.n(); ++i)
    zero_not_finite(r.spectrum[i], 1, nullptr, &r.y[i], &r.dy[i]);
}

// The spectrum numbers are handed over with the values, so that gaps left by skipped spectra stay
// traceable to their source. The new file is closed only if all steps succeeded.
void save_as_file(int j, const Naming& nm, const Results& r, Err& error) {
  int jout = 0, nKin = 0, nKout = 0;
  olfheaddup(j, 0, jout, nKin, nKout, error);
  iolfp(jout, "plot-sy#", 0, error);
  olfcnup(jout, "y", nm.name, nm.unit, error);
  olfcomadd(jout, "_" + cl(mem.option, 2), "int/ y=" + nm.label.used(), error);
  tensorsaveint(j, jout, r.n(), nKout, r.y.data(), r.dy.data(),
                r.spectrum.data(), error);
  if (error.ok()) olfclos(jout, nKout, error);
}

// The values into the input file itself: a real parameter for a file of
// one spectrum, else a new z coordinate of every spectrum.
void save_as_z(int j, int J, const Naming& nm, const Results& r, Err& error) {
  // A z coordinate belongs to all spectra of the file at once, so a single skipped spectrum rules
  // out this destination before the file is touched.
  if (r.n() < J) return error.set(" not stored as z: a spectrum has no result");
  if (J == 1)
    return edit_in_place(j, error, [&](Err& e) {
      rolfp(j, nm.name.sub(1, 24), nm.unit.sub(1, 24), r.y[0], e);
    });
  edit_in_place(
      j, error,
      [&](Err& e) {
        // Read before the new coordinate is named, this count is also the 0-based slot of the new
        // value: with 2 old z, the result goes to z[2] and 3 values are written back. The array
        // has one element more than kMaxZ, so the slot exists even for a full set.
        const int nZ = iolfg(j, "#Z", e);
        olfcnup(j, "z+", nm.name, nm.unit, e);
        for (int i = 0; i < r.n() && e.ok(); ++i) {
          double z[kMaxZ + 1];
          int n = 0;
          olfgetz(j, r.spectrum[i], n, z, e);
          z[nZ] = r.y[i];
          olfputz(j, r.spectrum[i], nZ + 1, z, e);
        }
      },
      r.n());
}

void print_results(int J, const Naming& nm, const Results& r) {
  // Reading r.y[0] relies on process_file, which has already refused an empty result.
  if (J == 1) {
    std::cout << " result : " << nm.name.used() << " = " << nice(r.y[0]) << " "
              << nm.unit.used() << '\n';
    return;
  }
  std::cout << " result: K -> " << nm.name.used() << " (" << nm.unit.used()
            << ")\n";
  for (int i = 0; i < r.n(); ++i)
    std::cout << "  " << cr3(r.spectrum[i]).str() << general_form(r.y[i], 14, 5)
              << '\n';
}

void process_file(int j, const Choice& c, Err& error) {
  const int J = iolfg(j, "#spectra", error);
  if (!error.ok()) return;
  FileState f{j, 0, {}};
  if (mem.option == 11 || mem.option == 12) {
    // Unlike the other answers, this one is asked for each selected file, because the pairing of
    // spectra depends on both files.
    f.second = iaskdmu("Second file", mem.second(), 0, 99);
    if (f.second == 0) {
      mem.second.accept(0);
      return error.set(" ");
    }
    // Sized for the largest file in advance, since getk2k writes through a bare pointer and cannot
    // enlarge the vector.
    f.map.resize(kMaxSpectra);
    int nk = 0;
    getk2k(j, f.second, nk, f.map.data(), error);
    if (!error.ok()) return;
    mem.second.accept(f.second);
  }
  if (mem.option == 9 || mem.option == 10) mem.second.accept(j);
  Naming nm;
  name_results(j, c, nm, error);
  if (!error.ok()) return;
  if (mem.option == 9) {
    if (c.norm > J)
      return error.set(" cannot normalize, there are only " + cl(J, 2) +
                       " spectra");
    mem.norm_spectrum.accept(c.norm);
    // Weights chained from spectrum to spectrum need a common x scale. Of what commonscale
    // returns, just the flag "common" and the error are used; the other variables merely receive
    // its output.
    bool same_length = false, common = false;
    int N1 = 0, nc = 0;
    std::vector<double> xc(kMaxChannels);
    std::vector<int> offsets(kMaxSpectra);
    commonscale(j, 1, same_length, N1, common, nc, xc.data(), offsets.data(),
                error);
    if (!error.ok()) return;
    if (!common)
      return error.set(" no common scale - the rel. weight is not defined");
  }
  Results r;
  for (int K = 1; K <= J; ++K) {
    Spectrum s{0, iwrk.x(1), iwrk.y(1), iwrk.dy(1)};
    olfgetxyd(j, K, s.n, s.x, s.y, s.dy, error);
    if (!error.ok()) return;
    double v = 0, e = 0;
    const bool kept = spectrum_value(f, K, s, c, r, v, e, error);
    // Two outcomes are kept apart here: an error ends the command, whereas a skipped spectrum
    // returns false with the error clear and the loop goes on.
    if (!error.ok()) return;
    if (kept) r.add(K, v, e);
  }
  if (r.n() == 0) return error.set("no points on output");
  // Has to wait until all spectra are done, as the normalisation spectrum may come after those it
  // divides.
  if (mem.option == 9) normalise(r, c.norm, error);
  if (!error.ok()) return;
  // Applies to stored results; printed ones are shown as computed, even if they are not finite.
  if (mem.destination == 1 || mem.destination == 2) zero_not_finite_results(r);
  switch (mem.destination) {
    case 1:
      return save_as_file(j, nm, r, error);
    case 2:
      return save_as_z(j, J, nm, r, error);
    default:
      return print_results(J, nm, r);
  }
}

}  // namespace

// The unnamed in-place argument has no effect: whether the input file is changed depends on the
// answer about the destination. The first error stops the loop, and files already processed keep
// their results.
void oprintegral(int count, const int numbers[], int /*in_place*/, Err& error) {
  if (count <= 0) return error.set(" ");
  print_menu();
  mem.option = iaskdmu(" Option", mem.option, 0, 16);
  if (mem.option == 0) return error.set(" ");
  Choice c;
  if (!ask_option_details(c, error)) return;
  for (int f = 0; f < count && error.ok(); ++f)
    process_file(numbers[f], c, error);
}

}  // namespace orv
