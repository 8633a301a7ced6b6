// "_sg": conversions between the representations of inelastic scattering.
// Each representation is a state of five flags (symmetrised, Debye-Waller
// factor divided out, order of the multiphonon term, thermal population
// removed, power of the reduced energy); a conversion multiplies every
// channel by the factors that turn the flags of the input into those of
// the output.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "directory/unit_conversion.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/interrupt.h"
#include "support/numerics/debye_displacement.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"
#include "transform/density_of_states.h"
#include "transform/detector_efficiency.h"
#include "transform/spectrum_rewrite.h"

namespace orv {

namespace {

// Boltzmann constant in meV per K.
constexpr double kBoltzmann = 0.08617330342531204;
// hbar c in meV A and the atomic mass unit in meV.
constexpr double kHbarC = 1973290.0;
constexpr double kMassUnit = 931480000000.0;

struct State {
  int sym = 0, dwf = 0, ord = 0, bos = 0, bet = 0;
};

struct Option {
  const char* name;
  const char* unit;  // nullptr: the unit of the input
  State out;
  bool function_only;
};

const Option kOptions[15] = {
    {"", nullptr, {}, false},
    {"S(2th,w)", "meV-1", {}, false},
    {"S~(q,w)", nullptr, {1, 0, 0, 0, 0}, false},
    {"g_1(w)", nullptr, {0, 1, 1, 1, 0}, false},
    {"g_(1)(w)", nullptr, {0, 0, 1, 1, 0}, false},
    {"G_1(w)", nullptr, {0, 1, 1, 0, 0}, false},
    {"G_(1)(w)", nullptr, {0, 0, 1, 0, 0}, false},
    {"c(w)", nullptr, {0, 0, 1, 0, 0}, false},
    {"c(w)/T^3", nullptr, {0, 0, 1, 0, 0}, false},
    {"u^2(w)", nullptr, {}, false},
    {"Chi''", " ", {0, 0, 0, 1, -1}, false},
    {"q(2th,w)", "A-1", {}, true},
    {"exp(-2W)", " ", {0, 1, 0, 0, 0}, true},
    {"1/n(w;T)", " ", {0, 0, 0, 1, -1}, true},
    {"1/n~(w;T)", " ", {1, 0, 0, 1, -1}, true},
};

// The answers of the last use, for the whole run.
struct Memory {
  int option = 0;
  double atoms = 1;
  int debye = 0;
  double debye_temperature = 0;
  double uT = 0, u0 = 0;
  int deteff = 0;
};
Memory mem;

bool starts(const std::string& s, const char* p) {
  return s.rfind(p, 0) == 0;
}

// The state of the input from its y name; false ends the command silently
// (a blank answer to the type question).
bool input_state(int j, CTxt y_name, State& in, Err& error) {
  Text<40> name(y_name);
  for (;;) {
    Text<40> shape(name);
    int count = 0, values[10] = {};
    findn(shape, 10, count, values);
    const std::string s = shape.used();
    const int number = count > 0 ? values[0] : 0;
    in = State{};
    auto ask_dwf = [] {
      return qask(" Multiply input by dwf (not for Placzek) ?");
    };
    if (starts(s, "S") || starts(s, "I")) {
      in.sym = qolfgdef(j, "?det-bal-sym", 0, error) ? 1 : 0;
    } else if (starts(s, "X''")) {
      in.bos = 1;
      in.bet = -1;
    } else if (starts(s, "g(")) {
      in.ord = 1;
      in.bos = 1;
      in.dwf = ask_dwf();
    } else if (starts(s, "g_#(")) {
      in.ord = in.dwf = in.bos = 1;
    } else if (starts(s, "g_(#)(")) {
      in.ord = in.bos = 1;
    } else if (starts(s, "G(")) {
      in.ord = 1;
      in.dwf = ask_dwf();
    } else if (starts(s, "G_#(")) {
      in.ord = number;
      in.dwf = 1;
    } else if (starts(s, "G_(#)(")) {
      in.ord = number;
    } else {
      std::cout << " Input y coordinate = " << name.used() << '\n';
      gong(1);
      fragec(" Is of type S(q,w), g(w), G(w), ...", name);
      if (lenu(name) == 0) return false;
      continue;
    }
    return true;
  }
}

// A real parameter that the conversion needs: missing asks for it,
// not positive gives the text too_small.
double required(int j, const char* label, const char* unit,
                const char* too_small, Err& error) {
  Err probe;
  const double v = rolfgg(j, label, unit, probe);
  if (absent_to_default(probe)) {
    error.set(std::string("please define r-parameter \"") + label + "\"");
    return 0;
  }
  if (!probe.ok()) {
    error = probe;
    return 0;
  }
  if (v <= 0) error.set(too_small);
  return v;
}

std::string fixed(const char* format, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Flight time per metre to energy transfer for the n channels of one
// spectrum of file j.
void tof_to_energy(int j, int s, int n, double* x, double* y, double* dy,
                   double& E0, Err& error) {
  const double FP = required(j, "FP", "m", "FP <= 0", error);
  if (!error.ok()) return;
  const double Cw = required(j, "Cw", "usec", "Cw  <= 0", error);
  if (!error.ok()) return;
  E0 = required(j, "E0", "meV", "E0  <= 0", error);
  if (!error.ok()) return;
  const double lambda0 = std::sqrt(static_cast<double>(81.805f) / E0);
  const double t0 = lambda0 * FP / 0.003956;
  for (int i = 0; i < n; ++i) {
    const double rho = -s * x[i] * FP * 1000 / t0;
    const double f = t0 * std::pow(rho, 4) / (2 * E0 * Cw);
    x[i] = -s * E0 * (1 / (rho * rho) - 1);
    y[i] *= f;
    dy[i] *= f;
  }
}

// Flight time per metre to energy transfer for one spectrum of file j: a
// channel at a flight time of 0 has no energy and is left out.
void tof_spectrum(int j, int s, int& n, double* x, double* y, double* dy,
                  double& E0, Err& error) {
  tof_to_energy(j, s, n, x, y, dy, E0, error);
  if (error.ok()) leave_out_unless_finite_x(n, x, y, dy);
}

// The detector efficiency of the converted flight-time spectra, by the
// coefficients of the instrument the first documentation line names.
void detector_correction(int jout, int nK, double E0, int s, Err& error) {
  mem.deteff = qaskd("Detector efficiency correction", mem.deteff);
  if (!mem.deteff) {
    std::cout << "no detector efficiency correction\n";
    return;
  }
  std::cout << "Correction for detector efficiency\n";
  Text<80> line;
  Err probe;
  olfcomling(jout, 1, line, probe);
  const std::string head = line.str().substr(0, 3);
  // 1001 and 1002 mark a spectrum with no coefficients: left as it is.
  double a = 1001, b = 1002;
  if (head == "IN4") {
    a = -0.0887f, b = -5.597f;
  } else if (head == "IN6") {
    a = -0.0565f, b = -3.284f;
  } else if (head == "DCS") {
    std::cout << "Check coefficients !\n";
    a = -0.013f, b = -4.038f;
  } else if (head == "TOF") {
    a = -0.31f, b = -9.3518f;
  } else if (head == "IN5") {
    // The bank of each spectrum is not known here: no coefficients.
    qask("Check det eff really working");
  }
  std::vector<double> C1(nK, a), C2(nK, b);
  // Outside the reduction the correction's table goes to the terminal.
  // x is the sample's energy gain under s = 1: the neutron's is -s x.
  rrt_deteff(jout, nK, E0, C1.data(), C2.data(), -s,
             [](const std::string& line) { std::cout << line << '\n'; }, error);
}

void convert_file(int j, int in_place, bool first, Err& error) {
  const int option = mem.option;
  const Option& o = kOptions[option];
  int jout = 0, nK = 0, nKout = 0;
  olfheaddup(j, in_place, jout, nK, nKout, error);
  Text<24> x_name, x_unit, y_name, y_unit;
  olfcnug(j, "x", x_name, x_unit, error);
  olfcnug(j, "y", y_name, y_unit, error);
  if (!error.ok()) return;
  std::cout << "\n convert file " << cr2(j).str() << " :  " << y_name.used()
            << '\n';
  const int s = iolfg(j, "@sam-erg-gain", error);
  if (!error.ok()) return;
  if (s != 1 && s != -1) {
    std::cout << " ivalid iSEG = " << s << '\n';
    return error.set(" sign of energy unknown/ run _pm first");
  }
  if (!(x_name == "w" || x_name == "w/2pi" || x_name == "f" ||
        x_name == "tof")) {
    std::cout << " input x coordinate = " << x_name.used() << '\n';
    if (!qask(" Continue ?")) return error.set(" ");
  }
  double c = 1;
  unitconv(x_unit, "meV", c, error);
  if (!error.ok()) return;
  const State out = o.out;
  if (option == 7 || option == 8)
    mem.atoms = raskd(" Number of atoms per molecule", mem.atoms);
  State in;
  if (!o.function_only && !input_state(j, y_name, in, error)) {
    if (error.ok()) error.set(" ");
    return;
  }
  if (!error.ok()) return;
  const bool dwf_differs = in.dwf != out.dwf;
  const bool ord_differs = in.ord != out.ord;
  if (dwf_differs && first) {
    mem.debye = qaskd(" Displacement from Debye-model", mem.debye);
    if (mem.debye) {
      mem.debye_temperature =
          raskd(" Debye temperature", mem.debye_temperature);
    } else {
      mem.uT = raskd(" Displacement <ux^2>(T) ", mem.uT);
      mem.u0 = raskd(" Of which offset <ux^2>(0)", mem.u0);
    }
  }
  const bool debye = dwf_differs && mem.debye;
  const std::string out_name = o.name;
  std::cout << " -> " << out_name << '\n';
  olfcnup(jout, "y", out_name, o.unit ? CTxt(o.unit) : CTxt(y_unit), error);
  olfcomadd(jout, "O", "dosconv/ " + y_name.used() + " -> " + out_name,
            error);
  iolfp(jout, "?det-bal-sym", out.sym, error);
  if (option == 1) olfcnup(jout, "x", "w", "meV", error);
  if (!error.ok()) return;
  const char* names[5] = {"sym", "dwf", "ord", "bos", "bet"};
  const int ins[5] = {in.sym, in.dwf, in.ord, in.bos, in.bet};
  const int outs[5] = {out.sym, out.dwf, out.ord, out.bos, out.bet};
  for (int f = 0; f < 5; ++f)
    std::cout << " Conversion I->O : " << names[f] << ' '
              << cr3(ins[f]).str() << cr3(outs[f]).str() << '\n';

  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  double* dy = iwrk.dy(1);
  double* q = iwrk.x(4);
  const bool need_q = ord_differs || dwf_differs || option == 9 ||
                      option == 11;
  bool printed_debye = false;
  double E0 = 0;
  for (int K = 1; K <= nK; ++K) {
    interruption_point();
    int n = 0;
    olfgetxyd(j, K, n, x, y, dy, error);
    if (!error.ok()) return;
    if (need_q) {
      int nq = 0;
      calcqq(j, K, q, nq, error);
      if (!error.ok()) return;
    }
    const double T = rzolfgg(j, K, "T", "K", error);
    if (!error.ok()) return;
    if (static_cast<float>(T) < 0.1f) return error.set("temperature too low");
    double M = 0;
    if (ord_differs || debye) {
      M = required(j, "at-mass", "amu", "at-mass <= 0", error);
      if (!error.ok()) return;
    }
    double uT = mem.uT, u0 = mem.u0;
    if (debye) {
      uT = u2debye(T, mem.debye_temperature, M, 0.001);
      u0 = u2debye(4, mem.debye_temperature, M, 0.001);
      if (!printed_debye) {
        std::cout << " TD = " << fixed("%5.1f", mem.debye_temperature)
                  << " T = " << fixed("%5.1f", T) << " ==> u2(0) = "
                  << fixed("%7.5f", u0) << ", u2(T) = " << fixed("%7.5f", uT)
                  << '\n';
        printed_debye = true;
      }
    }
    if (option == 1) {
      tof_spectrum(j, s, n, x, y, dy, E0, error);
      if (!error.ok()) return;
    } else {
      const double kT = kBoltzmann * T;
      double q_el = 0;
      if (need_q && n > 0) {
        int nearest = 0;
        for (int i = 1; i < n; ++i)
          if (std::fabs(x[i]) < std::fabs(x[nearest])) nearest = i;
        q_el = q[nearest];
      }
      for (int i = 0; i < n; ++i) {
        const double b = c * x[i] / kT;
        double f = 1;
        if (in.sym != out.sym) f *= std::exp(-s * (out.sym - in.sym) * b / 2);
        if (dwf_differs)
          f *= std::exp((in.dwf - out.dwf) *
                        (q_el * q_el * u0 - q[i] * q[i] * uT));
        if (ord_differs) {
          const double hq = kHbarC * q[i];
          const double r = hq * hq / (2 * M * kMassUnit * kT);
          f *= std::pow(r / 3, in.ord - out.ord);
        }
        if (in.bos != out.bos)
          f *= std::pow(s * b * (1 - std::exp(-s * b)), out.bos - in.bos);
        if (in.bet != out.bet) f *= std::pow(-s * b, out.bet - in.bet);
        if (option == 11) f *= q[i];
        if (option == 7 || option == 8) {
          const double d = 1 - std::exp(s * b);
          f = d == 0 ? 0
                     : f * static_cast<double>(8.3144f) * mem.atoms * b * b *
                           b * (-s) / d;
        }
        if (option == 8) f /= T * T * T;
        if (option == 9) f *= (1 + std::exp(-s * b)) / (q[i] * q[i]);
        if (o.function_only) {
          y[i] = f;
          dy[i] = 0;
        } else {
          // an error keeps its sign where the factor is negative
          y[i] *= f;
          dy[i] *= std::fabs(f);
        }
      }
    }
    if (jout != j) olfcopz(j, jout, K, K, error);
    zero_not_finite(K, n, x, y, dy);
    olfputxyd(jout, K, n, x, y, dy, error);
    if (!error.ok()) return;
  }
  if (option == 1) detector_correction(jout, nK, E0, s, error);
  if (error.ok()) olfclos(jout, nK, error);
}

}  // namespace

void dosconv(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  std::cout << " Convert input y(x,z) to\n"
               "    (1)  Tof->E             (2)  S~(q,w)\n"
               "    (3)  g_1(w)             (4)  g_(1)(w)\n"
               "    (5)  G_1(w)             (6)  G_(1)(w)\n"
               "    (7)  c(w)               (8)  c(w)/T^3\n"
               "    (9)  u^2(w)            (10)  X''(q,w)\n"
               "   (11)  q(2th,w)          (12)  exp(-2W)\n"
               "   (13)  1/n(w;T)          (14)  1/n~(w;T)\n";
  // an option that is refused is not the next default
  const int option = iaskdmu(" Enter option", mem.option, 0, 16);
  if (option > 14) return error.set(" Option not yet implemented");
  mem.option = option;
  if (mem.option == 0) return error.set(" ");
  for (int f = 0; f < count && error.ok(); ++f)
    convert_file(numbers[f], in_place, f == 0, error);
}

}  // namespace orv
