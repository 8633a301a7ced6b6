// Output-grid dialog: regular grids, grids from the spectra of a file and
// typed grids, with the answers of one command the defaults of the next.
#include "manip/grid_dialog.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "directory/spectrum_correspondence.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/array_questions.h"
#include "support/questions/grid_questions.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/remembered_answer.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr int kCapacity = WorkArrays::kChannels;

// The dialog's answers and the grid source of the current input file.
struct Dialog {
  int option = 1;          // the option of the command in hand
  int mapping = 2;         // 1 spectrum to spectrum, 2 one spectrum for all
  int selected = 1;        // the spectrum of mapping 2
  int grid_file = 0;       // file of option 11; 0 under option 12
  int source = 0;          // file supplying the grids of the input in hand
  int n = 0;               // length of the current grid
  double a = 0, b = 0;     // regular-grid values handed to setgridreg
  int p = 0;
  Text<40> label;          // " spectrum " and the number, or blank
  Text<40> file_name;      // "fil" of the grid file
  int map[kMaxSpectra] = {};  // spectrum of the source for each spectrum
};
Dialog dlg;

// The last option on the menu answered to " Option", its next default: an
// option refused as "invalid option" is not offered again.
Remembered<int> option_default{1};
// The last grid file of option 11 whose grid was taken, the default of
// " From file": a file that is not on-line is not offered again.
Remembered<int> grid_file_default{0};

// The spectrum of mapping 2 that the last grid was taken from: the next
// default of " Select spectrum".
Remembered<int> selected_default{1};

bool on_menu(int option) {
  return (option >= 0 && option <= 4) || option == 11 || option == 12 ||
         option == 21;
}

// The last linear grid: the defaults of the next.
struct Linear {
  double first = 0, step = 0, last = 0;
};
Linear lin;

std::string t(double v) { return nice_text(v); }

// Reads spectrum K of file j into column 2 of X, Y and DY.
void read_grid_spectrum(int j, int K, Err& error) {
  olfgetxyd(j, K, dlg.n, iwrk.x(2), iwrk.y(2), iwrk.dy(2), error);
}

// The mapping question and, for 2, the spectrum, one of the spectra of
// the file (a grid from the input x: of any file); false on a silent
// abort.
bool ask_mapping(int spectra) {
  dlg.mapping =
      iaskdumu(" spectrum:spectrum(1) or select one(2)", dlg.mapping, 0, 2);
  if (dlg.mapping == 0) return false;
  if (dlg.mapping == 2) {
    dlg.selected = iaskdmu(" Select spectrum", selected_default(), 1, spectra);
    dlg.label.set(" spectrum " + cl3(dlg.selected).str());
  }
  return true;
}

void linear(double x[], int capacity, int& n, Txt doc, Err& error) {
  raskgriddef("x", x, capacity, n, lin.first, lin.step, lin.last);
  if (n <= 0) {
    error.set(" ");
    return;
  }
  lin.first = x[0];
  if (n > 1) lin.step = x[1] - x[0];
  lin.last = x[n - 1];
  const std::string s = n > 1 ? t((x[n - 1] - x[0]) / (n - 1)) : "-";
  doc.set(" " + t(x[0]) + "(" + s + ")" + t(x[n - 1]));
}

void half_log(double& a, double& b, int& p, double x[], int capacity, int& n,
              Txt doc, Err& error) {
  b = raskdlu(" Maximum |x|", b, 0, 1e16);
  a = raskdlu(" Crossover linear - logarithmic", a, 0, 1e16);
  if (b <= 0 || a <= 0) {
    error.set(" ");
    return;
  }
  const double pd = raskdlu(" Number of points per decade (non-integer allowed)",
                            p, 0.1, capacity / 2);
  p = static_cast<int>(std::lround(pd));
  const double d = 2.302585 / pd;
  const double ratio = b / a - 1;
  const double lg = ratio > 0 ? std::log(ratio) : 0.0;
  // A ratio just above 1 gives a negative count: no point besides 0 then.
  const long u = std::max(0L, static_cast<long>(lg / d + 1));
  if (2 * u + 1 > capacity) {
    error.set(" too many points required");
    return;
  }
  x[u] = 0;
  for (long k = 1; k <= u; ++k) {
    const double v = a * (std::exp(k * d) - 1);
    x[u + k] = v;
    x[u - k] = -v;
  }
  n = static_cast<int>(2 * u + 1);
  doc.set("1/2log " + t(a) + ".." + t(b) + "; " + t(pd) + "/dec");
}

// A no to "Invalid - correct" ends the dialog silently.
bool correct_invalid(Err& error) {
  gong(1);
  if (qaskd("Invalid - correct", 1)) return true;
  error.set(" ");
  return false;
}

void logarithmic(double& a, double& b, int& p, double x[], int capacity,
                 int& n, Txt doc, Err& error) {
  for (;;) {
    a = raskd(" Enter X(1)", a);
    if (a <= 0) {
      if (correct_invalid(error)) continue;
      return;
    }
    b = raskd(" Enter X(n)", b);
    if (b > a) break;
    if (!correct_invalid(error)) return;
  }
  const double span = std::log10(b) - std::log10(a);
  const double pd =
      raskdlu(" Points per decade", p, 1, (capacity - 1) / span);
  p = static_cast<int>(std::lround(pd));
  n = static_cast<int>(span * pd) + 1;
  if (n <= 1) {
    error.set(" less than two points in grid f1");
    return;
  }
  for (int i = 1; i <= n; ++i)
    x[i - 1] = std::pow(10.0, std::log10(a) + (i - 1) * span / (n - 1));
  doc.set("log " + t(a) + ".." + t(b) + "; " + t(pd) + "/dec");
}

void blocks(double& a, double& b, int& p, double x[], int capacity, int& n,
            Txt doc, Err& error) {
  a = raskdlu(" Smallest step", a, 1e-20, 1e20);
  b = raskdlu(" Highest value", b, a, 1e20);
  const int m = iaskdmu(" Points per block", p, 0, (capacity - 1) / 2);
  p = m;
  if (m < 1) {
    error.set(" ");
    return;
  }
  n = 2 * m + 1;
  for (int i = 1; i <= n; ++i) x[i - 1] = (i - 1) * a;
  double s = a;
  do {
    s *= 2;
    if (n + m > capacity) {
      error.set(" too many points required");
      return;
    }
    for (int i = 1; i <= m; ++i) x[n + i - 1] = x[n - 1] + i * s;
    n += m;
  } while (x[n - 1] < b);
  Text<6> count;
  convicl(m, count);
  doc.set("lin " + t(a) + ".." + t(b) + "; " + count.used() + "/block");
}

// Options 11 and 12 after the option itself; false on an abort or error.
bool from_file(Txt doc, Err& error) {
  dlg.label.blank();
  if (dlg.option == 12) {
    dlg.grid_file = 0;
    grid_file_default.accept(0);
    if (!ask_mapping(kMaxSpectra)) {
      error.set(" ");
      return false;
    }
    doc.set("grid from input x" + dlg.label.used());
    return true;
  }
  dlg.grid_file = iaskd(" From file", grid_file_default());
  if (dlg.grid_file <= 0) {
    error.set(" ");
    return false;
  }
  const int nK = iolfg(dlg.grid_file, "#spectra", error);
  if (!error.ok()) return false;
  if (nK == 1) {
    dlg.mapping = 2;
    dlg.selected = 1;
  } else if (!ask_mapping(std::max(nK, 1))) {
    error.set(" ");
    return false;
  }
  tolfg(dlg.grid_file, "fil", dlg.file_name, error);
  if (!error.ok()) return false;
  doc.set("grid from " + dlg.file_name.used() + dlg.label.used());
  grid_file_default.accept(dlg.grid_file);
  if (dlg.mapping == 2) selected_default.accept(dlg.selected);
  return true;
}

}  // namespace

void setgridreg(int mode, double& a, double& b, int& p, double x[],
                int capacity, int& n, Txt doc, Err& error) {
  switch (mode) {
    case 1:
      linear(x, capacity, n, doc, error);
      break;
    case 2:
      half_log(a, b, p, x, capacity, n, doc, error);
      break;
    case 3:
      logarithmic(a, b, p, x, capacity, n, doc, error);
      break;
    case 4:
      blocks(a, b, p, x, capacity, n, doc, error);
      break;
    default:
      error.set("SetGridReg/ iMod not implemented");
      break;
  }
}

void setgridchoice(int flag, Txt doc, Err& error) {
  if (!error.ok()) {
    std::cout << " error on entry in SetGridChoice\n";
    return;
  }
  std::cout << (flag ? " new x-grid :\n" : " x-grid :\n")
            << "    regular grid, lin(1) 1/2-log(2) log(3) lin-blocks(4)\n"
            << (flag ? "    from a file, selected(11) 1:1(12)\n"
                     : "    from a file, any(11)\n")
            << "    set points(21)\n";
  dlg.option = iaskdumu(" Option", option_default(), 0, 99);
  if (on_menu(dlg.option)) option_default.accept(dlg.option);
  switch (dlg.option) {
    case 0:
      error.set(" ");
      return;
    case 1:
    case 2:
    case 3:
    case 4: {
      // The grid's values are the next defaults once the grid is made.
      double a = dlg.a, b = dlg.b;
      int p = dlg.p;
      setgridreg(dlg.option, a, b, p, iwrk.x(2), kCapacity, dlg.n, doc, error);
      if (!error.ok()) return;
      dlg.a = a;
      dlg.b = b;
      dlg.p = p;
      return;
    }
    case 11:
    case 12:
      from_file(doc, error);
      return;
    case 21:
      std::cout << " set points x :\n";
      raskarray(iwrk.x(2), kCapacity, dlg.n);
      doc.set("points entered");
      return;
    default:
      error.set("invalid option");
      return;
  }
}

bool setgridfrominput() {
  return dlg.option == 12 || (dlg.option == 11 && dlg.mapping == 1);
}

void setgridj(int k, Err& error) {
  if (!error.ok()) {
    std::cout << " error on entry in SetGridJ\n";
    return;
  }
  if (dlg.option != 11 && dlg.option != 12) return;
  dlg.source = dlg.grid_file != 0 ? dlg.grid_file : k;
  if (dlg.grid_file != 0) {
    olfcnucheck2(k, dlg.source, "x", 0, 1, error);
    if (!error.ok()) return;
  }
  if (dlg.mapping == 1) {
    int nk = 0;
    getk2k(k, dlg.source, nk, dlg.map, error);
    return;
  }
  // The selected spectrum of a grid from the input x was limited only to
  // the spectra a file can hold: each input must have it.
  const int nK = iolfg(dlg.source, "#spectra", error);
  if (!error.ok()) return;
  if (dlg.selected > nK)
    return error.set(" file " + cl6(dlg.source).used() + " has no spectrum " +
                     cl6(dlg.selected).used());
  read_grid_spectrum(dlg.source, dlg.selected, error);
  if (error.ok()) selected_default.accept(dlg.selected);
}

void setgridk(int j, int& n, Err& error) {
  if (!error.ok()) {
    std::cout << " error on entry in SetGridK\n";
    return;
  }
  if ((dlg.option == 11 || dlg.option == 12) && dlg.mapping == 1)
    read_grid_spectrum(dlg.source, dlg.map[j - 1], error);
  n = dlg.n;
}

}  // namespace orv
