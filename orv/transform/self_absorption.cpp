// Self-absorption command "_sac" and its geometry dialog.
#include "transform/self_absorption.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/interrupt.h"
#include "support/numerics/finite_values.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/fortran_format.h"
#include "transform/cylinder_coefficients.h"
#include "transform/slab_coefficients.h"

namespace orv {

// Shared by the dialog and the computation and kept between calls. Answers are written straight
// into it, so most of them return as defaults the next time, even after a dialog that ended with
// an error.
SacGeometry sac_geometry;

namespace {

constexpr const char* kNoCoefficients =
    "no scattering, no absorption -> no coefficients";
constexpr const char* kInnerWallTooThick = "inner container wall thicker than R-d";

// Prints a line as it stands; trailing blanks of a summary line do not count.
void print_line(const char* text) { std::cout << text << '\n'; }
void print_line(const Text<80>& text) { std::cout << text.used() << '\n'; }

// The slab's angle, asked until it lies within 3..177 degrees.
double ask_slab_angle(double def) {
  for (;;) {
    // The question's own limits are 0 and 180; the narrower range is tested below so that a
    // rejected angle gets an explanation.
    const double alpha = raskdmu(
        "Angle between plane of the slab and transmitted beam", def, 0, 180);
    if (alpha >= 3 && alpha <= 177) return alpha;
    gong(3);
    print_line("  Angles should be given in degrees.");
    print_line("  Angles outside 3...177 are rejected for physical reasons.");
  }
}

void ask_slab(SacGeometry& g) {
  g.d = raskdmu("Thickness of the slab (cm)", g.d, 0.0001, 10);
  g.alpha = ask_slab_angle(g.alpha);
  g.tC = raskdmu("Container transmission (for perpendicular beam)", g.tC, 0.001, 1);
  // The container transmission is split evenly between the way in and the way out: tC = 0.81 gives
  // 0.9 for both.
  g.ti = g.ta = std::sqrt(g.tC);
  // Wall thicknesses are not passed to cocaslab; zeroing them clears what an earlier cylinder left
  // behind.
  g.di = g.da = 0;
}

// Describes the solid cylinder as a hollow one whose layer is as thick as the radius, so R - d =
// 0, with an inner container of transmission 1 and thickness 0. That lets cocacyl serve both
// cylinder cases.
void ask_solid_cylinder(SacGeometry& g) {
  g.R = raskmu("Radius of the sample (cm) ?", 0.0001, 1);
  g.ta = raskmu("Container transmission ?", 0.001, 1);
  if (g.ta < 1) {
    g.da = raskmu("Thickness of container ?", 1e-6, 10);
  } else {
    gong(1);
    print_line("  WARNING :");
    print_line("  The relative correction factor (container/sample) will be set to A2/A1 = 1");
    g.da = 0;
  }
  g.d = g.R;
  g.ti = 1;
  g.di = 0;
}

void ask_hollow_cylinder(SacGeometry& g) {
  // The radius comes first because it is the upper limit for the layer thickness.
  g.R = raskdmu("Outer radius of the sample (cm) ?", g.R, 0.001, 1000);
  g.d = raskdmu("Thickness of the sample layer (cm) ?", g.d, 0.0001, g.R);
  g.ti = raskdmu("Transmission of the inner container?", g.ti, 0.001, 1);
  // A thickness is asked only for a wall with transmission below 1; otherwise 0 replaces the value
  // of an earlier dialog.
  g.di = g.ti < 1 ? raskmu("Thickness of the inner container (cm) ?", 1e-6, 10) : 0;
  g.ta = raskdmu("Transmission of the outer container?", g.ta, 0.001, 1);
  g.da = g.ta < 1 ? raskmu("Thickness of the outer container (cm) ?", 1e-6, 10) : 0;
}

// One line of the summary, cut or padded to 80 characters.
Text<80> formatted(const char* format, std::initializer_list<OutItem> items) {
  return Text<80>(FortranFormat::fixed(format).write(items).front());
}

void print_summary(SacGeometry& g) {
  Text<80> first;
  switch (g.geometry) {
    case 1:
      first = formatted("(a,f5.2,a,f5.1,a,f5.2,a,f5.2)",
                        {"  slab : d=", g.d, "cm alpha=", g.alpha, " t_C=", g.tC,
                         " fB=", g.fB});
      break;
    case 2:
      first.set("* cyl");
      break;
    default:
      // Lengths are held in cm and printed in mm, hence the factors of 10: d = 0.25 appears as
      // 2.50.
      first = formatted("(a,f5.2,a,f5.2,a,f5.2,a,f5.2,a,f5.2,a,f5.2,a,f5.2)",
                        {"  cyl : d=", 10 * g.d, "mm Ra=", 10 * g.R, "mm ti=", g.ti,
                         " ta=", g.ta, " di=", 10 * g.di, "mm da=", 10 * g.da,
                         "mm fB=", g.fB});
      break;
  }
  // The density is held in units of 10^21 cm-3, so 50 is printed as 5e22 through 1e-3 * 50 * 1e24.
  const Text<80> second =
      formatted("(a,e9.2,a,f7.2,a,f7.2,a)",
                {"          n=", 1e-3 * g.density * 1e24, "cm-3 sig_s=", g.xs_s,
                 "barn sig_a=", g.xs_a, "barn"});
  print_line(first);
  print_line(second);
  g.description1.set(first);
  g.description2.set(second);
}

// One pass of the dialog; false with the error text set when it ends.
bool ask_once(SacGeometry& g, Err& error) {
  g.wB = raskd("Width of beam (0:fully illuminated)", g.wB);
  // For a width of 0 the center is not asked and yB keeps its previous value.
  if (g.wB > 0) g.yB = raskd("And its center", g.yB);
  print_line("Geometry : ");
  print_line("           (1) flat slab,");
  print_line("           (2) solid cylinder,");
  print_line("           (3) hollow cylinder,");
  g.geometry = iaskdmu("Case", g.geometry, 0, 3);
  switch (g.geometry) {
    // Returning false ends the loop in askgeometry, and the blank error text then stops abscoeffs
    // before anything is computed.
    case 0:
      error.set(" ");
      return false;
    case 1:
      ask_slab(g);
      break;
    case 2:
      ask_solid_cylinder(g);
      break;
    default:
      ask_hollow_cylinder(g);
      break;
  }
  // False only for a hollow cylinder with both transmissions at 1; a slab or solid cylinder counts
  // as contained even at transmission 1. It decides whether the second output file is made.
  g.container = !(g.geometry == 3 && g.ti == 1 && g.ta == 1);
  g.fB = raskdmu("Fraction of back-scattered beam transversing the sample", g.fB, 0, 1);
  g.density = raskdmu("Number density of scatterers (10^21 cm-3)", g.density, 0.0001, 1e8);
  // Two cross sections of 0 are refused and are not the next defaults.
  const double xs_s =
      raskdmu("Scattering cross section (coh+incoh) (barn)", g.xs_s, 0, 1e5);
  const double xs_a =
      raskdmu("Absorption cross section at 2200 m/sec (barn)", g.xs_a, 0, 1e5);
  // The negated comparison also refuses a sum that is not a number.
  if (!(xs_s + xs_a > 0)) {
    error.set(kNoCoefficients);
    return false;
  }
  g.xs_s = xs_s;
  g.xs_a = xs_a;
  // 10^21 cm-3 times a barn, 10^-24 cm2, is 0.001 per cm: a density of 50 with 5 barn gives 0.25
  // per cm.
  g.sigma_s = 0.001 * g.density * g.xs_s;
  g.sigma_a = 0.001 * g.density * g.xs_a;
  print_summary(g);
  return true;
}

// The sample's attenuation (1/cm) of neutrons of energy E (meV): the
// absorption goes as 1/v, from its value at 2200 m/s (25.305 meV).
double attenuation(const SacGeometry& g, double E) {
  // At four times the reference energy, 101.22 meV, the root is 0.5 and the absorption part is
  // halved, while the scattering part does not depend on energy.
  return g.sigma_s + g.sigma_a * std::sqrt(double(25.305f) / E);
}

// An output file of input j: its header, y coordinate name and "fil" with
// the suffix.
int make_output(int j, CTxt y_name, CTxt suffix, Err& error) {
  // Failures before the last call return 0, but a failure of tolfp still returns the new number,
  // so callers have to test error and not the result.
  int jout = 0, nKin = 0, nKout = 0;
  olfheaddup(j, 0, jout, nKin, nKout, error);
  if (!error.ok()) return 0;
  olfcnup(jout, "y", y_name, " ", error);
  if (!error.ok()) return 0;
  Text<80> name;
  tolfg(j, "fil", name, error);
  if (!error.ok()) return 0;
  compose2(name, name, suffix);
  tolfp(jout, "fil", name, error);
  return jout;
}

// True when every scattering angle of file j lies within -180 .. 180
// degrees; beyond it the geometry has no meaning (an angle of 400 would
// give an absorption above 1). An angle that cannot be read is left to
// the computation, which reports it.
bool angles_on_circle(int j, Err& error) {
  int nK = 0;
  std::vector<int> channels(kMaxSpectra);
  // A separate error object keeps a failed read here from reaching the caller's error.
  Err probe;
  olfgetnofk(j, nK, channels.data(), probe);
  if (!probe.ok()) return true;
  for (int K = 1; K <= nK; ++K) {
    for (int i = 1; i <= channels[K - 1]; ++i) {
      const double two_theta = rzxolfgg(j, K, i, "2th", " ", probe);
      if (!probe.ok()) return true;
      // Written as a negation so that an angle that is not a number is refused too. Exactly 180
      // passes.
      if (!(std::fabs(two_theta) <= 180)) {
        error.set("2th outside -180 .. 180 in spectrum " + std::to_string(K));
        return false;
      }
    }
  }
  return true;
}

// A number of the closing lines, as free-format output writes it.
std::string free_format(double v) {
  std::ostringstream s;
  s << std::setprecision(9) << v;
  return s.str();
}

// The coefficients of file j into new files; false when an error ends the
// command.
bool coefficients_of_file(int j, Err& error) {
  SacGeometry& g = sac_geometry;
  const bool cylinder = g.geometry != 1;
  if (cylinder) {
    g.n_phi = iaskd("# angular meshes", g.n_phi);
    g.n_r = iaskd("# radial meshes", g.n_r);
  }
  double E0 = 0;
  // Without absorption the attenuation is the same at all energies, so neither E0 nor the energy
  // transfer is read and the file need not supply them.
  double mu_i = g.sigma_s;
  if (g.sigma_a != 0) {
    E0 = rolfgg(j, "E0", "meV", error);
    if (!error.ok()) return false;
    if (E0 <= 0) {
      error.set("E0 <= 0.");
      return false;
    }
    mu_i = attenuation(g, E0);
  }
  // Checked for the whole file before any output is created, so a refused angle leaves no new
  // files behind.
  if (!angles_on_circle(j, error)) return false;
  const int j1 = make_output(j, "Assc", "_A1", error);
  if (!error.ok()) return false;
  // A j2 of 0 stands for no container file; the writing loop and the closing step below test for
  // it.
  const int j2 = g.container ? make_output(j, "Arel", "_A2", error) : 0;
  if (!error.ok()) return false;

  int nK = 0;
  std::vector<int> channels(kMaxSpectra);
  olfgetnofk(j, nK, channels.data(), error);
  if (!error.ok()) return false;
  std::vector<double> x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  std::vector<double> A1(kMaxChannels), A2(kMaxChannels);
  // cocacyl sets both anew at each channel, so the closing lines print the values of the last one
  // computed.
  double T = 0, area = 0;
  for (int K = 1; K <= nK; ++K) {
    interruption_point();
    int n = 0;
    olfgetxyd(j, K, n, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return false;
    for (int i = 1; i <= n; ++i) {
      const double two_theta = rzxolfgg(j, K, i, "2th", " ", error);
      if (!error.ok()) return false;
      double mu_f = g.sigma_s;
      if (g.sigma_a != 0) {
        // The final energy is the incident energy plus the transfer in meV: E0 = 3 and w = 2 give
        // 5.
        const double Ef = E0 + rzxolfgg(j, K, i, "w", "meV", error);
        if (!error.ok()) return false;
        mu_f = attenuation(g, Ef);
      }
      if (cylinder) {
        cocacyl(two_theta, g.wB, g.yB, g.fB, g.d, g.R, g.ti, g.di, g.ta, g.da, mu_i,
                mu_f, A1[i - 1], A2[i - 1], T, g.n_phi, g.n_r, area, error);
      } else {
        cocaslab(two_theta, g.fB, g.d, g.alpha, g.ti, g.ta, mu_i, mu_f, A1[i - 1],
                 A2[i - 1], error);
      }
      if (!error.ok()) return false;
    }
    // A1 and A2 are both filled above even when no container file exists; here A2 is simply not
    // written.
    for (int jout : {j1, j2}) {
      if (jout == 0) continue;
      olfcopz(j, jout, K, K, error);
      if (!error.ok()) return false;
      zero_not_finite(K, n, nullptr, (jout == j1 ? A1 : A2).data(), nullptr);
      olfputxy0(jout, K, n, x.data(), (jout == j1 ? A1 : A2).data(), error);
      if (!error.ok()) return false;
    }
  }
  olfclos(j1, nK, error);
  if (!error.ok()) return false;
  if (j2 != 0) {
    olfclos(j2, nK, error);
    if (!error.ok()) return false;
  }
  // cocaslab returns neither an area nor a transmission, so a slab has nothing to print here.
  if (cylinder) {
    std::cout << " target section area " << free_format(area) << '\n'
              << " transmission        " << free_format(T) << " IS WRONG if wB>0\n";
  }
  return true;
}

}  // namespace

// Repeats the dialog until the user accepts the summary or a pass fails. After a "no" the values
// just entered are the new defaults, and on failure the error text is left for the caller.
void askgeometry(Err& error) {
  while (ask_once(sac_geometry, error)) {
    if (qaskd("All right", 1)) return;
  }
}

void abscoeffs(int count, const int numbers[], Err& error) {
  if (count < 1) {
    error.set(" ");
    return;
  }
  // The dialog runs anew for each file, starting from the previous answers. An error ends the
  // whole command, and files already converted keep their results.
  for (int l = 0; l < count; ++l) {
    askgeometry(error);
    if (!error.ok()) return;
    const SacGeometry& g = sac_geometry;
    // R - d is the radius of the inner hole, which the inner wall has to fit into: R = 1, d = 0.2
    // and di = 0.9 leave -0.1 and are refused.
    if (g.geometry == 3 && g.R - g.d - g.di < 0) {
      error.set(kInnerWallTooThick);
      return;
    }
    if (!coefficients_of_file(numbers[l], error)) return;
  }
}

}  // namespace orv
