// Curve commands: "cpa", the parameter table of a curve file and the
// dialog that sets its values, status, names and units.
//
// The working table of the file in hand is kept from one file to the next
// and from one command to the next, which is what " The same setting as
// before" draws on. Nothing reaches the file before its table is written
// back at the end of its dialog.
#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "fit/curve_commands.h"
#include "fit/integral_source.h"
#include "fit/real_answer.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/error_report.h"
#include "support/numerics/bit_set.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/fortran_format.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

constexpr int kMaxParameters = 20;
using Name = Text<40>;
using Field = Text<80>;

struct Parameter {
  Name name, unit;
  bool fixed = false;
  std::array<double, kMaxSpectra> value{};  // per spectrum
};

// The working table and the remembered answers of the dialog.
struct Table {
  std::array<Parameter, kMaxParameters> p;  // p[ip - 1]
  int nS = 0;                               // spectra of the file last done
  int same = 1;                             // " The same setting as before"
  Text<80> spectra{"*"};                    // " Change parameters of spectra"
  int integral_file = 0;                    // " Values from integral file"
  int integral_spectrum = 0;                // the spectrum taken from it
};

Table table;

Text<3> parameter_label(int ip) { return Text<3>("p" + cl2(ip).str()); }

// Names, units, status and values of curve file C into the table.
void read_file(int C, int nS, int nP, int mode, Err& error) {
  const int fixed = mode == 0 ? iolfg(C, "@fixed", error) : 0;
  for (int ip = 1; ip <= nP && error.ok(); ++ip) {
    Parameter& q = table.p[ip - 1];
    olfcnug(C, parameter_label(ip), q.name, q.unit, error);
    q.fixed = qbitget(fixed, ip);
    q.value.fill(0.0);
  }
  if (mode != 0) return;
  std::vector<double> x(kMaxChannels), y(kMaxChannels);
  for (int K = 1; K <= nS && error.ok(); ++K) {
    int n = 0;
    olfgetxy(C, K, n, x.data(), y.data(), error);
    for (int ip = 1; ip <= nP && ip <= n; ++ip) table.p[ip - 1].value[K - 1] = y[ip - 1];
  }
}

// The previous file's table for a file with more spectra: the spectra
// beyond get the values of spectrum 1.
void extend_table(int nS, int nP) {
  if (table.nS >= nS) return;
  gong(1);
  std::cout << "WARNING/ parameters for new K set to old K=1\n";
  for (int ip = 1; ip <= nP; ++ip)
    for (int K = table.nS + 1; K <= nS; ++K)
      table.p[ip - 1].value[K - 1] = table.p[ip - 1].value[0];
}

// The 40-character line of parameter ip.
std::string table_line(int ip, int nS) {
  static const FortranFormat g = FortranFormat::fixed("(g12.5)");
  const Parameter& q = table.p[ip - 1];
  bool same = true;
  for (int K = 2; K <= nS; ++K) same = same && q.value[K - 1] == q.value[0];
  const std::string value = same ? g.write({q.value[0]})[0] : "par = par(K)";
  Text<40> line(cr2(ip).str() + " " + q.name.sub(1, 10).str() + " " +
                q.unit.sub(1, 8).str() + (q.fixed ? "!" : " ") + " " + value);
  return line.str();
}

void print_table(int nP, int nS) {
  const Text<80> header(" # name       unit     s value");
  if (nP <= 8) {
    std::cout << header.str() << '\n';
    for (int ip = 1; ip <= nP; ++ip) std::cout << table_line(ip, nS) << '\n';
  } else {
    const int half = nP / 2;
    std::cout << header.sub(1, 38).str() << header.sub(1, 38).str() << '\n';
    for (int i = 1; i <= half; ++i)
      std::cout << table_line(i, nS).substr(0, 38)
                << table_line(nP - half + i, nS).substr(0, 38) << '\n';
    if (nP % 2 != 0)
      std::cout << table_line(half + 1, nS).substr(0, 38) << '\n';
  }
  std::cout << '\n';
}

void print_help() {
  static const char* const kHelp[] = {
      " INPUT HELP/",
      "    enter either a real value or one of the following :",
      "    l   list values without changing anything",
      "    d   enter different values for each spectrum",
      "    f   take values from an integral file",
      "    z   take coordinate z",
      "    a   reset  p := |p|",
      "    s   toggle the status (fixed/free)",
      "    n   rename the parameter",
      "    u   rename its unit",
  };
  for (const char* line : kHelp) std::cout << line << '\n';
}

// "l": the values of ip beside the first z value of each spectrum.
void list_values(int C, const Parameter& q, int nS, Err& error) {
  static const FortranFormat row = FortranFormat::fixed("(i3,2g12.4)");
  std::vector<double> z(kMaxSpectra);
  int nK = 0;
  olfget1zofk(C, 1, nK, z.data(), error);
  if (!error.ok()) return;
  std::cout << "  #     z      " << q.name.str() << '\n';
  for (int K = 1; K <= nS; ++K)
    std::cout << row.write({K, z[K - 1], q.value[K - 1]})[0] << '\n';
  std::cout << '\n';
}

// "d": a value per chosen spectrum.
void values_per_spectrum(Parameter& q, int nS) {
  std::vector<bool> chosen(nS, true);
  if (nS >= 3) {
    std::unique_ptr<bool[]> flags(new bool[nS]());
    getnlist(" Change parameters of spectra", table.spectra, flags.get(), nS);
    for (int K = 0; K < nS; ++K) chosen[K] = flags[K];
  }
  for (int K = 1; K <= nS; ++K)
    if (chosen[K - 1])
      q.value[K - 1] =
          raskd(" Value for spectrum " + cl6(K).str(), q.value[K - 1]);
}

// "z": each spectrum's first z value.
void values_from_z(int C, Parameter& q, int nS, Err& error) {
  std::vector<double> z(kMaxSpectra);
  int nK = 0;
  olfget1zofk(C, 1, nK, z.data(), error);
  if (!error.ok()) return;
  for (int K = 1; K <= nS && K <= nK; ++K) q.value[K - 1] = z[K - 1];
}

enum class Next { parameter, again, quit };

// "f": the value in each spectrum of C is the y value of the integral
// spectrum at the x that matches the spectrum's first z value. Errors are
// reported and the parameter is asked again; 0 for the spectrum ends the
// command.
Next values_from_integral(int C, Parameter& q, int nS) {
  std::vector<double> values;
  switch (values_from_integral_file(C, table.integral_file,
                                    table.integral_spectrum, values)) {
    case IntegralOutcome::quit: return Next::quit;
    case IntegralOutcome::failed: return Next::again;
    case IntegralOutcome::values: break;
  }
  for (int K = 1; K <= nS && K <= int(values.size()); ++K)
    q.value[K - 1] = values[K - 1];
  return Next::parameter;
}

// One answer for parameter ip; changed tells whether the table changed.
Next answer_for(int C, int ip, int nS, bool& changed) {
  Parameter& q = table.p[ip - 1];
  Field answer;
  frageh(" Enter " + q.name.used() + " (l,<value>,d,f,z,a,s,n,u,?)", answer);
  const std::string a = answer.used();
  double v = 0.0;
  if (a.empty()) return Next::parameter;
  if (a == "d") {
    values_per_spectrum(q, nS);
  } else if (a == "z" || a == "l") {
    Err reading;
    if (a == "z") values_from_z(C, q, nS, reading);
    else list_values(C, q, nS, reading);
    if (!reading.ok()) {
      fehlergong(reading, 1);
      return Next::again;
    }
    if (a == "l") return Next::again;
  } else if (a == "f") {
    const Next next = values_from_integral(C, q, nS);
    if (next != Next::parameter) return next;
  } else if (a == "a") {
    for (int K = 0; K < nS; ++K) q.value[K] = std::fabs(q.value[K]);
  } else if (a == "s") {
    q.fixed = !q.fixed;
    changed = true;
    return Next::again;
  } else if (a == "n") {
    fragetd(" Name for parameter " + cl2(ip).str(), q.name, q.name);
    changed = true;
    return Next::again;
  } else if (a == "u") {
    fragecd(" Unit of parameter " + q.name.str(), q.unit, q.unit);
    changed = true;
    return Next::again;
  } else if (a == "?") {
    print_help();
    return Next::again;
  } else if (real_answer(answer, v)) {
    for (int K = 0; K < nS; ++K) q.value[K] = v;
  } else {
    gong(3);
    return Next::again;
  }
  changed = true;
  return Next::parameter;
}

// The chosen parameters, each asked until it moves on; changed tells
// whether any answer changed the table. False when the command ends.
bool ask_chosen(int C, const bool chosen[], int nP, int nS, bool& changed) {
  changed = false;
  for (int ip = 1; ip <= nP; ++ip) {
    if (!chosen[ip - 1]) continue;
    Next next;
    while ((next = answer_for(C, ip, nS, changed)) == Next::again) {
    }
    if (next == Next::quit) return false;
  }
  return true;
}

// Steps of the table and the questions until no parameter is chosen.
// False when the user ended the command within the dialog.
bool dialog(int C, int nP, int nS, bool all_first) {
  bool show_table = true;
  for (;;) {
    if (show_table) print_table(nP, nS);
    bool chosen[kMaxParameters] = {};
    if (all_first) {
      for (int ip = 0; ip < nP; ++ip) chosen[ip] = true;
      std::cout << " Set initial values :\n";
      all_first = false;
    } else {
      Text<80> list("-");
      getnlist(" Modify parameters", list, chosen, nP);
    }
    bool any = false;
    for (int ip = 0; ip < nP; ++ip) any = any || chosen[ip];
    if (!any) return true;
    if (!ask_chosen(C, chosen, nP, nS, show_table)) return false;
  }
}

void write_file(int C, int nP, int nS, Err& error) {
  int nKout = 0;
  olfopen(C, 1, nKout, error);
  int fixed = iolfgdef(C, "@fixed", 0, error);
  for (int ip = 1; ip <= nP && error.ok(); ++ip) {
    const Parameter& q = table.p[ip - 1];
    bitset(fixed, ip, q.fixed ? 1 : 0);
    olfcnup(C, parameter_label(ip), q.name, q.unit, error);
  }
  iolfp(C, "@fixed", fixed, error);
  tolfp(C, "fit-range&weight", "parameters as given", error);
  std::vector<double> x(kMaxChannels), y(kMaxChannels);
  for (int K = 1; K <= nS && error.ok(); ++K) {
    int n = 0;
    olfgetxy(C, K, n, x.data(), y.data(), error);
    for (int ip = 1; ip <= nP && ip <= n; ++ip) y[ip - 1] = table.p[ip - 1].value[K - 1];
    if (error.ok()) olfputxy0(C, K, n, x.data(), y.data(), error);
  }
  if (error.ok()) olfclos(C, nS, error);
  table.nS = nS;
}

void set_one(int C, int k, int mode, Err& error) {
  const bool curve = qolfgdef(C, "?cu", 0, error);
  if (!error.ok()) return;
  if (!curve) return error.set(" File is not a curve");
  Field formula;
  tolfg(C, "fit-formula", formula, error);
  if (!error.ok()) return;
  std::cout << " Curve " << cl3(C).str() << ": " << formula.str() << "\n\n";
  const int nS = iolfg(C, "#spectra", error);
  const int nP = iolfg(C, "#fit-par", error);
  if (!error.ok()) return;
  if (nP < 1 || nP > kMaxParameters)
    return error.set(" nCuP o.o.r. : = " + cr3(nP).str());
  bool same = false;
  if (k >= 2) {
    table.same = qaskd(" The same setting as before", table.same);
    same = table.same != 0;
  }
  if (same) {
    extend_table(nS, nP);
  } else {
    read_file(C, nS, nP, mode, error);
    if (!error.ok()) return;
  }
  if (!dialog(C, nP, nS, mode == 1 && !same)) return error.set(" ");
  write_file(C, nP, nS, error);
}

}  // namespace

void cusetpar(int count, const int numbers[], int mode, Err& error) {
  if (count <= 0) return error.set(" ");
  for (int k = 1; k <= count && error.ok(); ++k)
    set_one(numbers[k - 1], k, mode, error);
}

}  // namespace orv
