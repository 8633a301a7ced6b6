// Curve commands: "ci", fitted parameters as data files over the z
// values of the curve spectra, and "cnn", curves marked as redefined.
//
// "ci" makes one new file per chosen parameter and curve file: the header
// of the curve, no longer a curve, whose points are the parameter's values
// and errors (number 21: the reduced sum of squares of each fit, with
// errors 0). "cnn" frees every parameter of a curve and declares them
// given rather than fitted; values, model and formula stay.
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "directory/z_helpers.h"
#include "fit/curve_commands.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/questions/list_questions.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr int kSumOfSquares = 21;  // the pseudo-parameter of "ci"
using Name = Text<40>;

Text<80> extract_list;  // the answer of the last " Extract which parameters"

Text<3> parameter_label(int K) { return Text<3>("p" + cl2(K).str()); }

// " parameters are, p1-name, p2-name, ..." for curve F.
void print_parameter_names(int F, int nP, Err& error) {
  Text<80> line(" parameters are");
  for (int k = 1; k <= nP && error.ok(); ++k) {
    Name name, unit;
    olfcnug(F, parameter_label(k), name, unit, error);
    compose2(line, line, ", " + name.used());
  }
  if (error.ok()) std::cout << line.used() << '\n';
}

// Name and unit of parameter e of curve C; a unit "?" is asked for and
// stored in C as well.
void parameter_coordinate(int C, int e, Name& name, Name& unit, Err& error) {
  if (e == kSumOfSquares) {
    name.set("Sum");
    unit.set(" ");
    return;
  }
  olfcnug(C, parameter_label(e), name, unit, error);
  if (!error.ok() || !(unit == "?")) return;
  fragec(" Unit of " + name.str(), unit);
  int nKout = 0;
  olfopen(C, 1, nKout, error);
  olfcnup(C, parameter_label(e), name, unit, error);
  if (error.ok()) olfclos(C, 0, error);
}

// "p<e> from fit #<model> weighted <xdl>" and the range of the fit.
Text<80> documentation_line(int C, int e, int model, Err& error) {
  const char weights[] = {
      qolfgdef(C, "?weight-stp-x", 0, error) ? 'x' : '-',
      qolfgdef(C, "?weight-err-y", 0, error) ? 'd' : '-',
      qolfgdef(C, "?weight-log-y", 0, error) ? 'l' : '-', '\0'};
  Text<24> unit, ignored;
  const double low = rolfgdef(C, "fit-i", unit, 0.0, error);
  const double high = rolfgdef(C, "fit-f", ignored, 0.0, error);
  Text<80> line("p" + cl2(e).str());
  compose3(line, line, " from fit #" + cl3(model).str(),
           " weighted " + std::string(weights));
  if (low < high)
    compose3(line, line, " from " + nice_text(low) + " to " + nice_text(high),
             " " + unit.str());
  else
    compose2(line, line, " over full range");
  return line;
}

// The new file of parameter e of curve C.
void extract(int C, int e, int model, Err& error) {
  const int nP = iolfg(C, "#fit-par", error);
  int N = 0, nS = 0, nKout = 0;
  if (error.ok()) olfheaddup(C, 0, N, nS, nKout, error);
  iolfp(N, "?cu", 0, error);
  iolfp(N, "plot-sy#", 0, error);
  Name name, unit;
  parameter_coordinate(C, e, name, unit, error);
  olfcnup(N, "y", name, unit, error);
  for (int k = 1; k <= nP && error.ok(); ++k)
    olfcnup(N, parameter_label(k), " ", " ", error);
  Text<64> fil;
  tolfg(C, "fil", fil, error);
  Name new_fil;
  compose2(new_fil, fil.sub(1, 40), name);
  tolfp(N, "fil", new_fil, error);
  const Text<80> line = documentation_line(C, e, model, error);
  olfcomadd(N, " ", line, error);
  std::vector<double> x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  std::vector<double> v(nS > 0 ? nS : 1), d(nS > 0 ? nS : 1);
  for (int j = 1; j <= nS && error.ok(); ++j) {
    int n = 0;
    olfgetxyd(C, j, n, x.data(), y.data(), dy.data(), error);
    v[j - 1] = e == kSumOfSquares ? x[0] : y[e - 1];
    d[j - 1] = e == kSumOfSquares ? 0.0 : dy[e - 1];
  }
  int nK = 0;
  if (error.ok()) tensorsaveint(C, N, nS, nK, v.data(), d.data(), nullptr, error);
  if (error.ok()) olfclos(N, nK, error);
}

}  // namespace

void cugetpar(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  int F = 0;
  for (int k = 1; k <= count && error.ok() && F == 0; ++k)
    if (qolfgdef(numbers[k - 1], "?cu", 0, error)) F = numbers[k - 1];
  if (!error.ok()) return;
  if (F == 0) return error.set("no curve given");
  const int nP = iolfg(F, "#fit-par", error);
  const int model = iolfg(F, "fu#", error);
  print_parameter_names(F, nP, error);
  if (!error.ok()) return;
  std::array<bool, kSumOfSquares> chosen{};
  getnlist(" Extract which parameters (21=sum)", extract_list, chosen.data(),
           kSumOfSquares);
  for (int e = 1; e <= kSumOfSquares && error.ok(); ++e) {
    if (!chosen[e - 1]) continue;
    for (int k = 1; k <= count && error.ok(); ++k) {
      const int C = numbers[k - 1];
      if (!qolfgdef(C, "?cu", 0, error) || !error.ok()) continue;
      if (iolfg(C, "fu#", error) != model && error.ok())
        return error.set(" not the same function");
      if (error.ok()) extract(C, e, model, error);
    }
  }
}

void curedef(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  for (int k = 1; k <= count && error.ok(); ++k) {
    const int C = numbers[k - 1];
    const bool curve = qolfgdef(C, "?cu", 0, error);
    if (!error.ok()) return;
    if (!curve) return error.set(" File is not a curve");
    Text<80> formula;
    tolfg(C, "fit-formula", formula, error);
    if (!error.ok()) return;
    std::cout << " Curve " << cl3(C).str() << ": " << formula.str() << '\n';
    int nKout = 0;
    olfopen(C, 1, nKout, error);
    iolfg(C, "#fit-par", error);
    iolfp(C, "@fixed", 0, error);
    tolfp(C, "fit-range&weight", "parameters as given", error);
    olfcomadd(C, " ", "ACHTUNG: Funktion umdefiniert", error);
    if (error.ok()) olfclos(C, 0, error);
  }
}

}  // namespace orv
