// Curve commands: "cp", the parameter editor over several curve files of
// one model at once.
//
// The table shows per parameter its name, unit, status and the common
// value or the range over every spectrum of every selected file. Each
// change is written into the curve files at the moment it is made (the
// errors of a rewritten spectrum become 0), so there is nothing to write
// at the end and nothing to undo.
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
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
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/text/fortran_format.h"
#include "support/text/integer_fields.h"
#include "support/text/list_syntax.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

constexpr int kMaxParameters = 20;
using Name = Text<40>;

// What "cp" remembers from one command to the next.
struct Remembered {
  int z = 0;                  // "Which z"
  int integral_file = 0;      // " Values from integral file"
  int integral_spectrum = 0;  // the spectrum last taken from it
};
Remembered remembered;

struct Parameter {
  Name name, unit;
  int status = 0;  // 0 free, 1 fixed, -1 fixed in some files only
  double low = 0.0, high = 0.0;
};

// The selection and its parameters for one command.
struct Editor {
  int count = 0;
  const int* files = nullptr;
  CurvePlot plot = nullptr;  // the plot command of "a" and "p"
  std::vector<int> nS;  // spectra per selected file
  int nP = 0;
  std::array<Parameter, kMaxParameters> p;  // p[K - 1]
};

Text<3> parameter_label(int K) { return Text<3>("p" + cl2(K).str()); }

std::string message(CTxt a, CTxt b) {
  Text<80> text;
  compose2(text, a, b);
  return text.str();
}

// " File <G>" followed by what, and after a blank the reference file
// when given.
void refuse(int G, CTxt what, int F, Err& error) {
  std::string text = Text<80>(message(" File " + cl3(G).str(), what)).used();
  if (F > 0) text += " " + cl3(F).used();
  error.set(text);
}

// Step 2: the reference file's model, names, units and status.
void read_reference(Editor& e, int& model, Text<80>& formula, Err& error) {
  const int F = e.files[0];
  const bool curve = qolfgdef(F, "?cu", 0, error);
  if (!error.ok()) return;
  if (!curve) return error.set(" File is not a curve");
  model = iolfg(F, "fu#", error);
  e.nP = iolfg(F, "#fit-par", error);
  tolfg(F, "fit-formula", formula, error);
  const int fixed = iolfg(F, "@fixed", error);
  if (!error.ok()) return;
  if (e.nP < 1 || e.nP > kMaxParameters)
    return error.set(" nCuP o.o.r. : = " + cr3(e.nP).str());
  for (int K = 1; K <= e.nP && error.ok(); ++K) {
    olfcnug(F, parameter_label(K), e.p[K - 1].name, e.p[K - 1].unit, error);
    e.p[K - 1].status = ibitget(fixed, K);
  }
}

// Step 3: a further file must be a curve of the same model and parameters.
void check_further(Editor& e, int G, int model, const Text<80>& formula,
                   Err& error) {
  const int F = e.files[0];
  const bool curve = qolfgdef(G, "?cu", 0, error);
  if (!error.ok()) return;
  if (!curve) return refuse(G, " is not a curve", 0, error);
  const int model_g = iolfg(G, "fu#", error);
  if (!error.ok()) return;
  if (model_g != model)
    return refuse(G, " is another function than file", F, error);
  const int nP = iolfg(G, "#fit-par", error);
  if (!error.ok()) return;
  if (nP != e.nP) return error.set("PROGRAM ERROR/ nP<> although ifu==");
  Text<80> formula_g;
  tolfg(G, "fit-formula", formula_g, error);
  if (!error.ok()) return;
  if (!(formula_g == formula)) return error.set("PROGRAM ERROR/ formulae <>");
  const int fixed = iolfg(G, "@fixed", error);
  bool other = false;
  for (int K = 1; K <= e.nP && error.ok(); ++K) {
    Name name, unit;
    olfcnug(G, parameter_label(K), name, unit, error);
    Parameter& q = e.p[K - 1];
    other = other || !(name == q.name) || !(unit == q.unit);
    if (ibitget(fixed, K) != q.status) q.status = -1;
  }
  if (error.ok() && other)
    refuse(G, " has other parameter(s) than file", F, error);
}

// Steps 1 to 5: the checks, the spectrum counts and the opening.
void start(Editor& e, Err& error) {
  int model = 0;
  Text<80> formula;
  read_reference(e, model, formula, error);
  for (int k = 2; k <= e.count && error.ok(); ++k)
    check_further(e, e.files[k - 1], model, formula, error);
  for (int k = 1; k <= e.count && error.ok(); ++k) {
    const int G = e.files[k - 1];
    e.nS.push_back(iolfg(G, "#spectra", error));
    int nKout = 0;
    if (error.ok()) olfopen(G, 1, nKout, error);
  }
  if (!error.ok()) return;
  Text<80> list;
  encjlist(e.count, e.files, list);
  std::cout << "Modify curve(s): " << list.used() << '\n';
}

// Calls act(G, j) for spectrum j of every selected file G, in order.
void each_spectrum(const Editor& e,
                   const std::function<void(int, int, Err&)>& act,
                   Err& error) {
  for (int k = 1; k <= e.count && error.ok(); ++k)
    for (int j = 1; j <= e.nS[k - 1] && error.ok(); ++j)
      act(e.files[k - 1], j, error);
}

// Parameter K of spectrum j of file G becomes v; all its errors become 0.
void store(int G, int j, int K, double v, Err& error) {
  std::vector<double> x(kMaxChannels), y(kMaxChannels);
  int n = 0;
  olfgetxy(G, j, n, x.data(), y.data(), error);
  if (!error.ok()) return;
  if (K <= n) y[K - 1] = v;
  olfputxy0(G, j, n, x.data(), y.data(), error);
}

// Steps 6 and 7: the bounds of every parameter, then the table.
void list_table(Editor& e, Err& error) {
  std::vector<double> y(kMaxChannels);
  bool first = true;
  each_spectrum(e, [&](int G, int j, Err& err) {
    int n = 0;
    olfgety(G, j, n, y.data(), err);
    if (!err.ok()) return;
    if (n != e.nP) return err.set("PROGRAM ERROR / nP<>");
    for (int K = 1; K <= e.nP; ++K) {
      Parameter& q = e.p[K - 1];
      if (first) q.low = q.high = y[K - 1];
      q.low = std::min(q.low, y[K - 1]);
      q.high = std::max(q.high, y[K - 1]);
    }
    first = false;
  }, error);
  if (!error.ok()) return;
  static const FortranFormat line =
      FortranFormat::fixed("(i3,3x,a16,2x,a12,1x,a1,1x,a)");
  static const FortranFormat g = FortranFormat::fixed("(g16.8)");
  for (int K = 1; K <= e.nP; ++K) {
    const Parameter& q = e.p[K - 1];
    const std::string value =
        q.low == q.high ? g.write({q.low})[0]
                        : "varies from " + g.write({q.low})[0] + " to " +
                              g.write({q.high})[0];
    const char* status = q.status == 0 ? " " : q.status == 1 ? "!" : "?";
    const Text<16> name(q.name.sub(1, 16));
    const Text<12> unit(q.unit.sub(1, 12));
    std::cout << line.write({K, name, unit, status, value.c_str()})[0] << '\n';
  }
  std::cout << '\n';
}

void print_parameter_help() {
  static const char* const kHelp[] = {
      "    <real value>  global parameter value",
      "    f             different value for each file",
      "    d             different value for each spectrum",
      "    z             from z",
      "    i             from y(z) (integral file)",
      "    a             reset p:=|p|",
      "    s             status (free/fixed)",
      "    sf            status (free/fixed) per file",
      "    n             coordinate name and unit",
      "    u             coordinate unit",
      "    l             list current values",
      "    <RETURN>      no modification",
  };
  for (const char* text : kHelp) std::cout << text << '\n';
}

// How the editor goes on after an answer.
enum class Next {
  parameter,  // the next parameter of the list
  again,      // the same question again
  mark,       // end, marking the files "parameters as given"
  quit,       // end without the marking
};

// Closes every selected file, marked "parameters as given" when asked.
void finish(const Editor& e, bool mark, Err& error) {
  for (int k = 1; k <= e.count && error.ok(); ++k) {
    const int G = e.files[k - 1];
    if (mark) tolfp(G, "fit-range&weight", "parameters as given", error);
    if (error.ok()) olfclos(G, e.nS[k - 1], error);
  }
}

// "l": the first z value (0 in a file without z values) and parameter K
// of every spectrum.
void list_values(const Editor& e, int K, Err& error) {
  static const FortranFormat row = FortranFormat::fixed("(2i3,2g12.4)");
  std::cout << "  #F #S     z1     " << e.p[K - 1].name.str() << '\n';
  std::vector<double> y(kMaxChannels);
  each_spectrum(e, [&](int G, int j, Err& err) {
    double z = 0.0;
    int n = 0;
    if (iolfg(G, "#Z", err) > 0) olfget1z(G, j, 1, z, err);
    if (err.ok()) olfgety(G, j, n, y.data(), err);
    if (err.ok())
      std::cout << row.write({G, j, z, y[K - 1]})[0] << '\n';
  }, error);
  if (error.ok()) std::cout << '\n';
}

// "i" for curve file C: parameter K of each spectrum from the integral
// spectrum at the x that matches the spectrum's first z value. Failures
// of the integral file are reported and leave error "&ff"; a failure to
// write the curve ends the command.
Next from_integral_file(const Editor& e, int k, int K, Err& error) {
  const int C = e.files[k - 1];
  std::cout << " operating on file " << cl3(C).used() << '\n';
  std::vector<double> values;
  switch (values_from_integral_file(C, remembered.integral_file,
                                    remembered.integral_spectrum, values)) {
    case IntegralOutcome::quit: return Next::quit;
    case IntegralOutcome::failed: return Next::again;
    case IntegralOutcome::values: break;
  }
  for (int j = 1; j <= e.nS[k - 1] && j <= int(values.size()) && error.ok();
       ++j)
    store(C, j, K, values[j - 1], error);
  return Next::parameter;
}

// "s": free becomes fixed, fixed and mixed become free, in every file.
void toggle_status(Editor& e, int K, Err& error) {
  Parameter& q = e.p[K - 1];
  q.status = q.status == 0 ? 1 : 0;
  for (int k = 1; k <= e.count && error.ok(); ++k) {
    const int G = e.files[k - 1];
    int fixed = iolfg(G, "@fixed", error);
    bitset(fixed, K, q.status);
    iolfp(G, "@fixed", fixed, error);
  }
}

void write_coordinate(const Editor& e, int K, Err& error) {
  const Parameter& q = e.p[K - 1];
  for (int k = 1; k <= e.count && error.ok(); ++k)
    olfcnup(e.files[k - 1], parameter_label(K), q.name, q.unit, error);
}

// The answers that change values of every spectrum, or the listing.
Next value_answer(Editor& e, int K, const std::string& a, Err& error) {
  if (a == "f") {
    for (int k = 1; k <= e.count && error.ok(); ++k) {
      const int G = e.files[k - 1];
      const double v = rask("   Value for file " + cl4(G).str());
      for (int j = 1; j <= e.nS[k - 1] && error.ok(); ++j)
        store(G, j, K, v, error);
    }
  } else if (a == "d") {
    each_spectrum(e, [&](int G, int j, Err& err) {
      const double v = raskd(
          message("   Value for file " + cl3(G).str(), " spectrum " + cl3(j).str()),
          0.0);
      store(G, j, K, v, err);
    }, error);
  } else if (a == "z") {
    remembered.z = iaskdmu("Which z", remembered.z, 1, 19);
    each_spectrum(e, [&](int G, int j, Err& err) {
      double z = 0.0;
      olfget1z(G, j, remembered.z, z, err);
      if (err.ok()) store(G, j, K, z, err);
    }, error);
  } else if (a == "a") {
    std::vector<double> y(kMaxChannels);
    each_spectrum(e, [&](int G, int j, Err& err) {
      int n = 0;
      olfgety(G, j, n, y.data(), err);
      if (err.ok()) store(G, j, K, std::fabs(y[K - 1]), err);
    }, error);
  } else if (a == "l") {
    list_values(e, K, error);
  }
  return Next::parameter;
}

// One answer to the question of parameter K.
Next answer_for(Editor& e, int K, Err& error) {
  Parameter& q = e.p[K - 1];
  Text<40> answer;
  frageh(" " + q.name.used() + " (val,f,d,z,i,s,n,u,l) [none]", answer);
  const std::string a = answer.used();
  double v = 0.0;
  if (a.empty()) return Next::mark;
  if (a == "f" || a == "d" || a == "z" || a == "a" || a == "l")
    return value_answer(e, K, a, error);
  if (a == "i") {
    for (int k = 1; k <= e.count && error.ok(); ++k) {
      const Next next = from_integral_file(e, k, K, error);
      if (next != Next::parameter) return next;
    }
  } else if (a == "s") {
    toggle_status(e, K, error);
  } else if (a == "n") {
    fragecd("   Coordinate", q.name, q.name);
    fragecd("   And its unit", q.unit, q.unit);
    write_coordinate(e, K, error);
  } else if (a == "u") {
    fragecd("   Unit of coordinate " + q.name.str(), q.unit, q.unit);
    write_coordinate(e, K, error);
  } else if (a == "h" || a == "?") {
    print_parameter_help();
    return Next::again;
  } else if (real_answer(answer, v)) {
    each_spectrum(e, [&](int G, int j, Err& err) { store(G, j, K, v, err); },
                  error);
  } else {
    gong(3);
    return Next::again;
  }
  return Next::parameter;
}

// Step 9: the questions of the listed parameters, in list order.
Next ask_listed(Editor& e, const int list[], int count, Err& error) {
  for (int i = 0; i < count && error.ok(); ++i) {
    Next next;
    while ((next = answer_for(e, list[i], error)) == Next::again &&
           error.ok()) {
    }
    if (next == Next::mark || next == Next::quit) return next;
  }
  if (error.ok()) std::cout << '\n';
  return Next::parameter;
}

void print_menu_help() {
  std::cout << "    <list>  modify existing parameters\n"
               "    -       quit\n"
               "    a       add to plot\n"
               "    p       plot\n"
               "    f       fit\n\n";
}

// Step 8: one menu answer; Next::parameter lists again.
Next menu(Editor& e, Err& error) {
  Text<40> answer;
  fragehd("  Modify parameters (<list>,-,a,p,f)", answer, "-");
  const std::string a = answer.used();
  if (a == "-") return Next::quit;
  if (a == "?") {
    print_menu_help();
  } else if (a == "a" || a == "p") {
    e.plot(a, e.count, e.files, " ", error);
    if (error.ok()) std::cout << '\n';
  } else if (a == "f") {
    cufitcall(e.count, e.files, error);
    for (int k = 1; k <= e.count && error.ok(); ++k) {
      int nKout = 0;
      olfopen(e.files[k - 1], 1, nKout, error);
    }
    if (error.ok()) std::cout << '\n';
  } else if (a.empty()) {
    std::cout << '\n';
  } else {
    int list[kMaxParameters] = {};
    int count = 0;
    Err decoding;
    decjlist(answer, kMaxParameters, count, list, 1, e.nP, decoding);
    if (!decoding.ok()) {
      fehlergong(decoding, 1);
      std::cout << '\n';
    } else if (count > 0) {
      return ask_listed(e, list, count, error);
    }
  }
  return Next::parameter;
}

}  // namespace

void editcpar(int count, const int numbers[], CurvePlot plot, Err& error) {
  if (count <= 0) return error.set(" ");
  Editor e;
  e.count = count;
  e.files = numbers;
  e.plot = plot;
  start(e, error);
  while (error.ok()) {
    list_table(e, error);
    if (!error.ok()) return;
    const Next next = menu(e, error);
    if (!error.ok()) return;
    if (next == Next::mark || next == Next::quit)
      return finish(e, next == Next::mark, error);
  }
}

}  // namespace orv
