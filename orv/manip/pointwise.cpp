// Operations: "ox", "oxs", "oy", "oys", "oz", "oz#": a numbered function
// applied channel by channel to x, y (with its error) or once per
// spectrum to a z value, with a second operand for functions of two
// arguments.
#include <iostream>
#include <string>
#include <vector>

#include "directory/channel_selection.h"
#include "directory/function_evaluation.h"
#include "directory/spectrum_numerics.h"
#include "directory/z_helpers.h"
#include "manip/operations.h"
#include "manip/second_operand.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/error_report.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/function_library.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/remembered_answer.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next.
Remembered<int> saved_function{-1};
Remembered<int> saved_sort{1};

struct Command {
  std::string label;  // "x", "y", "z1", ...
  int lhs;            // -1 x, 0 y, n for z<n>
  int function;
  int subrange;
  int in_place;
  bool sort_asked = false;
};

// The memory a new copy of every selected file takes must be free.
bool memory_fits(int count, const int numbers[], Err& error) {
  long cells = 0;
  std::vector<int> counts(kMaxSpectra);
  for (int f = 0; f < count; ++f) {
    int nK = 0;
    olfgetnofk(numbers[f], nK, counts.data(), error);
    if (!error.ok()) return false;
    for (int K = 0; K < nK; ++K) cells += counts[K];
  }
  return !qmemfill(count, static_cast<int>(cells), error);
}

// The new name of the left-hand side; a blank result name (equal names
// divided) would delete the coordinate, so it becomes name/idem.
void name_result(const Command& c, int out, CTxt name, CTxt unit, Err& error) {
  Text<40> new_name, new_unit;
  const OperandText& t = operand_text();
  orvfucoord(c.function, c.label, new_name, new_unit, name, unit, t.name,
             t.unit, error);
  if (!error.ok()) return;
  if (lenu(new_name) == 0) new_name.set(name.used() + "/idem");
  olfcnup(out, c.label, new_name, new_unit, error);
}

void record(const Command& c, int out, CTxt selection, Err& error) {
  Text<40> text, doc;
  orvfutxt(c.function, text, c.label, "#");
  std::string line = c.label + "=" + text.used();
  if (c.function >= 50) line += ", #=" + operand_text().description.used();
  if (c.subrange) line += " only for " + selection.used();
  doc.set(line);
  olfcomadd(out, "o", doc, error);
}

// Values of one spectrum that a guard of the function library set to 0 or
// clamped, or that came out not finite and were set to 0; a user must not
// take them for data.
struct GuardCount {
  int zero = 0;
  int clamped = 0;
  void add(Guard g) {
    if (g == Guard::zero) ++zero;
    if (g == Guard::clamped) ++clamped;
  }
};

void report_guards(const Command& c, int j, const GuardCount& g) {
  Text<40> text;
  orvfutxt(c.function, text, c.label, "#2");
  const auto line = [&](int count, const char* what) {
    if (count > 0)
      std::cout << ' ' << count << " channels outside the domain of "
                << text.used() << " in spectrum " << j << ": " << what
                << '\n';
  };
  line(g.zero, "set to 0");
  line(g.clamped, "clamped");
}

// Computes the channels of spectrum j in slot 1 and stores it in out.
void compute_spectrum(Command& c, int k, int out, int j, Err& error) {
  double z[kMaxZ];
  int nZ = 0, n = 0;
  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  double* dy = iwrk.dy(1);
  olfgetspe(k, j, nZ, z, n, x, y, dy, error);
  if (!error.ok()) return;
  const bool ascending = c.lhs == -1 && irsorted(x, n) == 2;
  if (c.lhs > nZ)
    return error.set("cannot operate on " + c.label + " since nZ only " +
                     cl2(nZ).used());
  std::vector<int> flags;
  if (c.subrange) {
    flags.assign(n, 0);
    selectchget(j, n, x, y, dy, flags.data(), error);
    if (!error.ok()) return;
  }
  const int count = c.lhs > 0 ? 1 : n;
  if (c.function >= 50) {
    operand_spectrum(j, nZ, z, n, x, c.subrange ? flags.data() : nullptr,
                     error);
    if (!error.ok()) return;
  }
  GuardCount guards;
  for (int i = 1; i <= count; ++i) {
    if (c.subrange && flags[i - 1] == 0) continue;
    double p2 = 0, dp2 = 0;
    if (c.function >= 50) operand_channel(i, p2, dp2);
    double& target = c.lhs == -1  ? x[i - 1]
                     : c.lhs == 0 ? y[i - 1]
                                  : z[c.lhs - 1];
    const double dp1 = c.lhs == 0 ? dy[i - 1] : 0.0;
    double result = 0, err = 0;
    orvfuval(c.function, result, err, target, dp1, p2, dp2, error);
    if (!error.ok()) return;
    Guard guard = fuguard(c.function, target, p2);
    // An overflow has no value either: it is set to 0 and counted as such.
    const bool lost_value = zero_unless_finite(result);
    const bool lost_error = c.lhs == 0 && zero_unless_finite(err);
    if (lost_value || lost_error) guard = Guard::zero;
    guards.add(guard);
    target = result;
    if (c.lhs == 0) dy[i - 1] = err;
  }
  report_guards(c, j, guards);
  if (ascending && irsorted(x, n) < 2) {
    if (!c.sort_asked) {
      saved_sort.accept(qaskd(" Lost order of X - sort data", saved_sort()));
      c.sort_asked = true;
    }
    if (saved_sort()) sortchannels(x, y, dy, n, 0);
  }
  olfputspe(out, j, nZ, z, n, x, y, dy, error);
}

void operate_on_file(Command& c, int k, int position, Err& error) {
  int out = 0, N = 0, nKout = 0;
  olfheaddup(k, c.in_place, out, N, nKout, error);
  Text<40> name, unit;
  olfcnug(k, c.label, name, unit, error);
  if (!error.ok()) return;
  if (c.function >= 50) operand_file(k, position, N, error);
  if (!error.ok()) return;
  Text<40> selection;
  if (c.subrange) selectchset("Operate on ", k, position, selection, error);
  if (!error.ok()) return;
  name_result(c, out, name, unit, error);
  record(c, out, selection, error);
  for (int j = 1; j <= N && error.ok(); ++j)
    compute_spectrum(c, k, out, j, error);
  if (error.ok()) olfclos(out, N, error);
}

}  // namespace

void oprpointwise(CTxt label, int count, const int numbers[], int subrange,
                  int in_place, Txt args, Err& error) {
  if (qerrentry("OprPointwise", error)) return;
  if (count <= 0) return error.set(" ");
  if (in_place == 0 && !memory_fits(count, numbers, error)) return;
  Command c{label.used(), ilabofcnu(label), -1, subrange, in_place};
  if (c.lhs < -1) return error.set("invalid LHS " + cl2(c.lhs).used());
  Text<80> word;
  takevordel(args, word, " ");
  c.function =
      orvfuask(" Function", word.sub(1, 40), label, "#2", saved_function());
  if (c.function < 0) return error.set(" ");
  saved_function.accept(c.function);
  Text<40> text;
  orvfutxt(c.function, text, label, "#2");
  std::cout << " function = " << text.used() << '\n';
  if (c.function >= 50 &&
      !operand_setup(c.function, label, args.sub(1, 40), count, numbers, error))
    return;
  for (int f = 0; f < count && error.ok(); ++f)
    operate_on_file(c, numbers[f], f + 1, error);
}

}  // namespace orv
