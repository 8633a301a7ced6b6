// Curve commands: "cc", one curve file per data file for a model of the
// catalogue.
#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "directory/unit_arithmetic.h"
#include "fit/curve_commands.h"
#include "fit/models/catalogue.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/questions/integer_question.h"
#include "support/text/fortran_format.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

using Field = Text<80>;
using Name = Text<40>;

constexpr int kLinesPerPage = 23;

// The texts of one model as cufutext gives them.
struct ModelTexts {
  Field label, formula, parnames, units;
  int nP = 0;
};

ModelTexts texts_of(int ifu, ModelTextRoutine texts = cufutext) {
  ModelTexts t;
  texts(ifu, t.label, t.formula, t.parnames, t.units, t.nP);
  return t;
}

bool is_marker(CTxt label) {
  return label == "&undefined" || label == "&lastentry";
}

// Asks until the answer names a model; 0 lists the catalogue. A negative
// answer in the listing comes back as it is (the command then ends).
int ask_model() {
  for (;;) {
    int ifu = iaskdu(" Function no. [help]", 0);
    if (ifu == 0) {
      ifu = list_models(cufutext);
      if (ifu < 0) return ifu;
      if (ifu == 0) continue;
    }
    if (!is_marker(texts_of(ifu).label)) return ifu;
    gong(5);
  }
}

// Every occurrence of "p" + k that no further digit follows becomes name.
std::string put_name(const std::string& formula, int k,
                     const std::string& name) {
  const std::string label = "p" + std::to_string(k);
  std::string out;
  size_t i = 0;
  while (i < formula.size()) {
    const bool hit = formula.compare(i, label.size(), label) == 0;
    const size_t after = i + label.size();
    if (hit && !(after < formula.size() && std::isdigit(
                     static_cast<unsigned char>(formula[after])))) {
      out += name;
      i = after;
    } else {
      out += formula[i++];
    }
  }
  return out;
}

// The unit of one parameter from its unit-power item "a,b": the x unit to
// the power a times the y unit to the power b; "??" when the item holds
// fewer than two integers, "???" when it is of another form.
Name unit_of_item(Field item, CTxt xunit, CTxt yunit) {
  int count = 0;
  int powers[2] = {0, 0};
  findi(item, 2, count, powers);
  Name unit;
  if (count < 2) {
    unit.set("??");
  } else if (item == "#,#") {
    multunits(unit, xunit, powers[0], yunit, powers[1]);
  } else {
    unit.set("???");
  }
  return unit;
}

// Parameter file of a model whose names begin with "&": "&j" asks for it.
int parameter_file(Field& parnames, Err& error) {
  if (parnames(1) != '&') return 0;
  Field item;
  takevordel(parnames, item, ";");
  if (item == "&j") return iaskmu(" Parameter file", 1, 99);
  error.set("unknown &-expression in ParDef : " + item.used());
  return 0;
}

// Names and units of the parameter coordinates; the formula gets the names
// in place of p1, p2, ...
void write_parameters(int jout, ModelTexts& t, CTxt xunit, CTxt yunit,
                      std::string& formula, Err& error) {
  const bool no_units = lenu(t.units) == 0;
  for (int k = 1; k <= t.nP && error.ok(); ++k) {
    Field name;
    takevordel(t.parnames, name, ";");
    formula = put_name(formula, k, name.used());
    Name unit("?");
    if (!no_units) {
      Field item;
      takevordel(t.units, item, ";");
      unit = unit_of_item(item, xunit, yunit);
    }
    olfcnup(jout, "p" + cl2(k).str(), name, unit, error);
  }
}

void write_settings(int jin, int jout, int ifu, int nP, Err& error) {
  iolfp(jout, "?cu", 1, error);
  iolfp(jout, "fu#", ifu, error);
  iolfp(jout, "#fit-par", nP, error);
  iolfp(jout, "@fixed", 0, error);
  iolfp(jout, "fit-dat-file#", jin, error);
  iolfp(jout, "plot-#pts", 100, error);
  iolfp(jout, "plot-sy#", 1, error);
  for (const char* label : {"fit-i", "fit-f", "plot-i", "plot-f"})
    rolfp(jout, label, " ", 0.0, error);
}

void write_name_and_title(int jin, int jout, Err& error) {
  Field name, title;
  tolfg(jin, "fil", name, error);
  tolfg(jin, "tit", title, error);
  if (!error.ok()) return;
  append(name, "-");
  insert(title, 1, "fit to ");
  tolfp(jout, "fil", name, error);
  tolfp(jout, "tit", title, error);
}

// One curve file for data file jin; its number comes back in jout.
void create_curve(int jin, int ifu, int& jout, Err& error) {
  if (qolfgdef(jin, "?cu", 0, error) && error.ok())
    return error.set(" referred file is a curve, not a data file");
  if (!error.ok()) return;
  int nK = 0, nKout = 0;
  olfheaddup(jin, 0, jout, nK, nKout, error);
  if (!error.ok()) return;
  ModelTexts t = texts_of(ifu);
  write_settings(jin, jout, ifu, t.nP, error);
  write_name_and_title(jin, jout, error);
  Name xname, xunit, yname, yunit;
  olfcnug(jin, "x", xname, xunit, error);
  olfcnug(jin, "y", yname, yunit, error);
  if (!error.ok()) return;
  const int jpar = parameter_file(t.parnames, error);
  if (!error.ok()) return;
  iolfp(jout, "fit-par-file#", jpar, error);
  std::string formula = t.formula.used();
  write_parameters(jout, t, xunit, yunit, formula, error);
  const Field formula_text(formula);
  Text<88> fit_name("curve : ");
  fit_name.from(9).set(t.label);
  tolfp(jout, "fit-name", fit_name, error);
  tolfp(jout, "fit-formula", formula_text, error);
  tolfp(jout, "fit-range&weight", "parameters as given", error);
  olfcomlindelall(jout, error);
  olfcomadd(jout, " ", formula_text, error);
  const std::vector<double> zeros(t.nP, 0.0);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    olfcopz(jin, jout, K, K, error);
    olfputxyd(jout, K, t.nP, zeros.data(), zeros.data(), zeros.data(), error);
  }
  if (error.ok()) olfclos(jout, nK, error);
}

}  // namespace

int list_models(ModelTextRoutine texts) {
  static const FortranFormat line = FortranFormat::fixed("(1x,i3,2x,a26,a47)");
  int printed = 0;
  for (int ifu = 1;; ++ifu) {
    const ModelTexts t = texts_of(ifu, texts);
    if (t.label == "&lastentry") return 0;
    if (t.label == "&undefined") continue;
    for (const std::string& l : line.write({ifu, t.label, t.formula}))
      std::cout << l << '\n';
    if (++printed % kLinesPerPage != 0) continue;
    const int answer = iaskdu(" Function no. [continue help]", 0);
    if (answer != 0) return answer;
  }
}

void cucreate(int count, int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  const int ifu = ask_model();
  if (ifu < 0) return error.set(" ");
  for (int f = 0; f < count; ++f) {
    int jout = 0;
    create_curve(numbers[f], ifu, jout, error);
    if (!error.ok()) return;
    numbers[f] = jout;
  }
  cusetpar(count, numbers, 1, error);
  if (error.ok()) cusetaux(count, numbers, error);
}

}  // namespace orv
