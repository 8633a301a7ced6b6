// Plot command: orvplot, with the range dialogs of a new frame, the
// drawing of data and curve spectra, and their legend and register texts.
#include "graphics/plot_command.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_correspondence.h"
#include "fit/convolution.h"
#include "fit/drawing_grid.h"
#include "fit/models/catalogue.h"
#include "graphics/frame_start.h"
#include "graphics/graphic_register.h"
#include "graphics/logical_windows.h"
#include "graphics/rescale_dialog.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/function_library.h"
#include "support/numerics/rounding.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/remembered_answer.h"
#include "support/questions/yes_no_question.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"
#include "support/text/list_syntax.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr int kCurvePoints = 16384;
constexpr int kSymbolCycle = 99;

// What the plot command keeps between calls.
struct PlotState {
  int naxes = 0;          // 2 after "p", 3 after "pp"
  Remembered<Text<80>> selection{Text<80>("*")};  // remembered spectrum list
  int style_counter = 0;  // data spectra since the last new frame
};
PlotState plot;

using Spectra = std::vector<int>;

// The spectra of a file of nK spectra to draw: the argument list, spectrum 1 of a file
// of one spectrum, or the question. false with the error text set when
// none is selected.
bool select_spectra(int nK, CTxt args, bool quit_first, Spectra& out,
                    Err& error) {
  std::vector<int> numbers(kMaxSpectra);
  int count = 0;
  if (lenu(args) > 0) {
    // A list that does not decode for this file is no default.
    decjlist(args, kMaxSpectra, count, numbers.data(), 1, nK, error);
    if (!error.ok()) return false;
    plot.selection.accept(Text<80>(args));
  } else if (nK == 1) {
    numbers[0] = 1, count = 1;
  } else {
    if (quit_first) graquit();
    // An empty selection keeps the previous one as the default.
    Text<80> typed = plot.selection();
    getjlist(" Plot which of the " + cl3(nK).used() + " spectra", typed,
             kMaxSpectra, count, numbers.data(), 1, nK);
    if (count > 0) plot.selection.accept(typed);
  }
  if (count == 0) {
    if (error.ok()) error.set(" ");
    return false;
  }
  out.assign(numbers.begin(), numbers.begin() + count);
  return true;
}

double through(int ifu, double farg, double v) {
  if (ifu == 0) return v;
  double y = 0.0, dy = 0.0;
  fuval(ifu, y, dy, v, 0.0, farg, 0.0);
  return y;
}

void round_range(int qlin, double& lo, double& hi) {
  if (qlin) {
    roundlin(lo, hi, 0.052, 2);
  } else {
    roundlog(lo, hi, 0.1, 1);
  }
}

void widen_empty(double& lo, double& hi) {
  if (!(lo < hi)) lo -= 1, hi += 1;
}

// A log axis shows only values above 0. When the data give none (the lower
// end kept its start value above the upper end), the bell rings, a line says
// so and the range 1e-10 .. 1e10 is rounded instead, as on the y axis.
void no_positive_value(char letter, int qlin, double& lo, double& hi) {
  if (qlin || (lo > 0 && lo <= hi)) return;
  gong(1);
  std::cout << " no " << letter << " value above 0 for a log axis\n";
  lo = 1e-10, hi = 1e10;
}

struct FrameFile {
  int k = 0;
  bool curve = false;
  int model = 0;
  Spectra spectra;
};

// Extremes of t over values; on a logarithmic axis only t > 0 counts for
// the lower end.
void extend(double t, int qlin, double& lo, double& hi) {
  if (qlin || t > 0) lo = std::min(lo, t);
  hi = std::max(hi, t);
}

void default_x(const FrameFile& f, int qlin, int ifu, double farg,
               double& lo, double& hi, Err& error) {
  if (f.curve) {
    lo = qlin ? -1 : 0.1, hi = qlin ? 1 : 10;
    return;
  }
  lo = 1e20, hi = -1e20;
  for (int j : f.spectra) {
    int n = 0;
    olfgetx(f.k, j, n, iwrk.x(1), error);
    if (!error.ok()) return;
    for (int i = 0; i < n; ++i)
      extend(through(ifu, farg, iwrk.x(1)[i]), qlin, lo, hi);
  }
  no_positive_value('x', qlin, lo, hi);
  round_range(qlin, lo, hi);
}

void default_y(const FrameFile& f, int qlin, int ifu, double farg,
               double& lo, double& hi, Err& error) {
  const int w = grawdw.iwdw;
  const double xlo = gracs.cmin[1][w], xhi = gracs.cmax[1][w];
  const int ifux = gracs.ifu[1][w];
  const double fargx = gracs.farg[1][w];
  lo = 1e49, hi = -1e49;
  for (int j : f.spectra) {
    int n = 0;
    double* x = iwrk.x(1);
    double* y = iwrk.y(1);
    if (f.curve) {
      olfgety(f.k, j, n, iwrk.y(3), error);
      if (!error.ok()) return;
      x[0] = xlo, x[1] = xhi;
      cufuval(f.model, iwrk.y(3), x, y, 2, error);
      n = 2;
    } else {
      olfgetxy(f.k, j, n, x, y, error);
    }
    if (!error.ok()) return;
    for (int i = 0; i < n; ++i) {
      const double tx = through(ifux, fargx, x[i]);
      if (tx < xlo || tx > xhi) continue;
      extend(through(ifu, farg, y[i]), qlin, lo, hi);
    }
  }
  if ((!qlin && lo <= 0) || !(hi > lo)) {
    gong(1);
    std::cout << "curve starts or ends below 0: yi yf = " << lo << " " << hi
              << '\n';
    lo = 1e-10, hi = 1e10;
  }
  round_range(qlin, lo, hi);
}

void default_z(int k, int qlin, int ifu, double farg, double& lo, double& hi,
               Err& error) {
  std::vector<double> z(kMaxSpectra);
  int nK = 0;
  olfget1zofk(k, 1, nK, z.data(), error);
  if (!error.ok()) return;
  lo = 1e20, hi = -1e20;
  for (int K = 0; K < nK; ++K) extend(through(ifu, farg, z[K]), qlin, lo, hi);
  no_positive_value('z', qlin, lo, hi);
  round_range(qlin, lo, hi);
  widen_empty(lo, hi);
}

// The range dialogs of a new frame, x, y (and z), with their jumps back.
bool ask_ranges(const FrameFile& f, Err& error) {
  static const char kLetters[] = {' ', 'x', 'y', 'z'};
  int axis = 1;
  double lo = 0, hi = 0;
  while (axis <= plot.naxes) {
    char code = ' ';
    int qlin = 1, ifu = 0;
    double farg = 0;
    grasetsca(axis, kLetters[axis], lo, hi, code, qlin, ifu, farg);
    if (code == '-') {
      error.set(" ");
      return false;
    }
    if (code == 'n') {
      if (axis == 1) default_x(f, qlin, ifu, farg, lo, hi, error);
      if (axis == 2) default_y(f, qlin, ifu, farg, lo, hi, error);
      if (axis == 3) default_z(f.k, qlin, ifu, farg, lo, hi, error);
      if (!error.ok()) return false;
      widen_empty(lo, hi);
      continue;
    }
    lo = hi = 0;
    if (code == 'x' || code == 'y') {
      axis = code == 'x' ? 1 : 2;
      continue;
    }
    ++axis;
  }
  return true;
}

void restore_ranges(const GraCs& before) {
  for (int a = 0; a < 4; ++a) {
    for (int w = 0; w <= kWindows; ++w) {
      gracs.cmin[a][w] = before.cmin[a][w];
      gracs.cmax[a][w] = before.cmax[a][w];
    }
  }
}

bool new_frame(int k, CTxt args, FrameFile& f, Err& error) {
  f.k = k;
  const int nK = iolfg(k, "#spectra", error);
  if (!error.ok()) return false;
  f.curve = qolfgdef(k, "?cu", 0, error);
  if (f.curve) f.model = iolfg(k, "fu#", error);
  if (!error.ok()) return false;
  if (!select_spectra(nK, args, false, f.spectra, error)) return false;
  Text<40> names[3], units[3];
  const char* labels[3] = {"x", "y", "z1"};
  for (int a = 0; a < plot.naxes; ++a) {
    olfcnug(k, labels[a], names[a], units[a], error);
    if (!error.ok()) return false;
  }
  grasetwdw(plot.naxes, names, units, error);
  if (!error.ok()) return false;
  const GraCs before = gracs;
  if (!ask_ranges(f, error)) return false;
  grasetaxs(error);
  graplotcs(error);
  plot.style_counter = 0;
  // A frame that cannot be drawn (a log axis of more than 40 decades)
  // leaves the windows with the ranges they had.
  if (!error.ok()) restore_ranges(before);
  return error.ok();
}

std::string marker(int sty) {
  return (sty < 0 ? "&sy=" : "&li=") + cv2(std::abs(sty)).str();
}

struct ZCoordinates {
  int nz = 0;
  Text<40> name[kMaxZ], unit[kMaxZ];
};

void read_z_names(int k, int nz, ZCoordinates& zc, Err& error) {
  zc.nz = nz;
  for (int c = 1; c <= nz && error.ok(); ++c)
    olfcnug(k, zlabel(c), zc.name[c - 1], zc.unit[c - 1], error);
}

// The legend lines on the screen for spectrum j (drawn only).
void screen_legend(int k, int j, bool first, int nK, int sty,
                   const ZCoordinates& zc, const double* z, CTxt fil) {
  if (first) {
    gratext(fil, 1);
    gratext(" ", 1);
  }
  if (plot.naxes != 3) {
    gratext(marker(sty) + cr3(k).str() + "#" + cl3(j).str(), 1);
    if (nK > 1) {
      for (int c = 0; c < zc.nz; ++c)
        gratext(zc.name[c].used() + " = " + nice_text(z[c]) + " " +
                    zc.unit[c].used(),
                1);
    }
  }
  gratext(" ", 1);
}

// The register line of a data spectrum.
void data_register_line(int j, int nK, int sty, const ZCoordinates& zc,
                        const double* z) {
  Text<240> line(marker(sty));
  if (nK > 1) {
    compose3(line, line, "# " + cl3(j).str(), " :");
    for (int c = 0; c < zc.nz; ++c)
      compose4(line, line, (c > 0 ? ", " : " ") + zc.name[c].used(),
               " = " + nice_text(z[c]), " " + zc.unit[c].used());
  }
  gratext(line, 2);
}

// The z label of the parameter table, "# " with the name and the unit in
// parentheses, in room characters: it keeps to the columns before the
// parameter names, with a blank between. A label too long is cut, in its
// unit when the name and "(" with one character of the unit and ")" fit,
// else in its name (without the unit), so that every parenthesis is
// closed for the PostScript text.
std::string z_label(const std::string& name, const std::string& unit,
                    int room) {
  const std::string head = "# " + name;
  const int n = static_cast<int>(head.size());
  if (n + static_cast<int>(unit.size()) + 2 <= room)
    return head + "(" + unit + ")";
  if (n + 3 <= room) return head + "(" + unit.substr(0, room - n - 2) + ")";
  return head.substr(0, room);
}

// The parameter table of a curve file: the header before the first
// spectrum, one value line per spectrum.
void parameter_header(int k, int nK, int nparams, const ZCoordinates& zc) {
  Text<240> line;
  const int base = nK > 1 ? 24 : 12;
  const int shown = std::min(nparams, nK > 1 ? 18 : 19);
  for (int i = 1; i <= shown; ++i) {
    Text<40> name, unit;
    Err absent;
    olfcnug(k, "p" + cl2(i).str(), name, unit, absent);
    line.sub(base + 12 * (i - 1) + 1, base + 12 * i).set(name.sub(1, 12));
  }
  if (nK > 1 && zc.nz > 0)
    line.sub(15, base - 1).set(z_label(zc.name[0].used(), zc.unit[0].used(),
                                       base - 15));
  gratext(line, 2);
}

void parameter_line(int j, int nK, int sty, const double* p, int nparams,
                    const double* z, int nz) {
  Text<240> line;
  line.sub(2, 9).set(marker(sty));
  int base = 12;
  if (nK > 1) {
    line.sub(10, 12).set(cl3(j));
    if (nz > 0) line.sub(13, 24).set(general_form(z[0], 12, 4));
    base = 24;
  }
  const int shown = std::min(nparams, nK > 1 ? 18 : 19);
  for (int i = 1; i <= shown; ++i)
    line.sub(base + 12 * (i - 1) + 1, base + 12 * i)
        .set(general_form(p[i - 1], 12, 4));
  gratext(line, 2);
}

struct CurveFile {
  int model = 0, conv = 0, parfile = 0, points = 100;
  double from = 0, to = 0;
  int resfile = 0;
  std::vector<int> resmap, parmap;
};

bool read_curve_file(int k, CurveFile& c, Err& error) {
  c.model = iolfg(k, "fu#", error);
  if (error.ok()) c.conv = qolfgdef(k, "?conv", 0, error);
  if (error.ok()) c.parfile = iolfgdef(k, "fit-par-file#", 0, error);
  if (error.ok()) c.points = iolfgdef(k, "plot-#pts", 100, error);
  Text<40> unit;
  if (error.ok()) c.from = rolfgdef(k, "plot-i", unit, 0.0, error);
  if (error.ok()) c.to = rolfgdef(k, "plot-f", unit, 0.0, error);
  if (!error.ok()) return false;
  int nk = 0;
  if (c.conv) {
    graquit();
    c.resfile = jcuconvask(1, c.conv);
    if (c.resfile != 0) {
      c.resmap.resize(kMaxSpectra);
      getk2k(k, c.resfile, nk, c.resmap.data(), error);
      if (!error.ok()) return false;
    }
  }
  if (c.parfile != 0) {
    const int answer = iaskdmu(" Parameter file", c.parfile, 0, 99);
    if (answer <= 0) {
      error.set(" ");
      return false;
    }
    if (answer != c.parfile) {
      int nKout = 0;
      olfopen(k, 1, nKout, error);
      if (error.ok()) iolfp(k, "fit-par-file#", answer, error);
      if (error.ok()) olfclos(k, 0, error);
      if (!error.ok()) return false;
      c.parfile = answer;
    }
    c.parmap.resize(kMaxSpectra);
    getk2k(k, c.parfile, nk, c.parmap.data(), error);
    if (!error.ok()) return false;
  }
  return true;
}

// The curve of spectrum j of a curve file, computed over the window's x
// range (narrowed to plot-i .. plot-f when these differ) and painted.
void paint_curve(int j, const CurveFile& c, const double* p, const double* z,
                 int nz, int defsty, int& sty, Err& error) {
  double xlow, xhigh, fargx, ylow, yhigh, fargy;
  int ifux, qlogx, ifuy, qlogy;
  grainquirecs("x", xlow, xhigh, ifux, fargx, qlogx);
  grainquirecs("y", ylow, yhigh, ifuy, fargy, qlogy);
  if (c.from != c.to) {
    xlow = std::max(xlow, std::min(c.from, c.to));
    xhigh = std::min(xhigh, std::max(c.from, c.to));
  }
  const int res_spectrum = c.resfile ? c.resmap[j - 1] : 0;
  const int par_spectrum = c.parfile ? c.parmap[j - 1] : 0;
  int n = 0;
  const int points = std::max(c.points, 2);
  cunice(c.model, p, c.resfile, res_spectrum, c.parfile, par_spectrum, xlow,
         xhigh, ifux, fargx, qlogx, ylow, yhigh, ifuy, fargy, qlogy, points,
         6.0 / points, kCurvePoints, n, iwrk.x(2), iwrk.y(2), iwrk.dy(2),
         error);
  if (!error.ok()) return;
  grapaint(iwrk.x(2), iwrk.y(2), iwrk.dy(2), n, nz > 0 ? z[0] : 0.0, defsty,
           sty);
}

// Draws file k; false when the command ends.
bool draw_file(int k, bool first_of_new_frame, const Spectra& frame_spectra,
               CTxt args, Err& error) {
  const int nK = iolfg(k, "#spectra", error);
  Text<40> fil, tit;
  if (error.ok()) tolfg(k, "fil", fil, error);
  if (error.ok()) tolfg(k, "tit", tit, error);
  const bool curve = error.ok() && qolfgdef(k, "?cu", 0, error);
  if (!error.ok()) return false;
  CurveFile c;
  if (curve && !read_curve_file(k, c, error)) return false;
  Spectra spectra = frame_spectra;
  if (!first_of_new_frame && !select_spectra(nK, args, true, spectra, error))
    return false;
  const int sy = iolfgdef(k, "plot-sy#", 0, error);
  if (!error.ok()) return false;
  Text<240> title;
  compose2(title, fil, ",  " + tit.used());
  if (curve) compose2(title, title, "    96/7");
  gratext(title, 2);
  ZCoordinates zc;
  int sty = 0;
  for (size_t s = 0; s < spectra.size(); ++s) {
    const int j = spectra[s];
    if (sy <= 0 && s == 1 && spectra.size() > 18 && plot.naxes != 3) {
      graquit();
      if (!qaskd(" Plot " + cl3(static_cast<int>(spectra.size()) - 1).used() +
                     " more spectra",
                 1)) {
        error.set(" ");
        return false;
      }
    }
    int n = 0, nz = 0;
    double z[kMaxZ];
    olfgetxyd(k, j, n, iwrk.x(1), iwrk.y(1), iwrk.dy(1), error);
    if (error.ok()) olfgetz(k, j, nz, z, error);
    if (!error.ok()) return false;
    if (n == 0) {
      error.set(" spectrum is empty");
      return false;
    }
    if (s == 0) read_z_names(k, nz, zc, error);
    if (!error.ok()) return false;
    if (curve) {
      if (s == 0) parameter_header(k, nK, n, zc);
      // An automatic style (0) draws a curve as a solid line.
      paint_curve(j, c, iwrk.y(1), z, nz, sy != 0 ? sy : 1, sty, error);
      if (!error.ok()) return false;
    } else {
      plot.style_counter = plot.style_counter % kSymbolCycle + 1;
      const int def = sy != 0 ? sy : plot.naxes == 3 ? 1 : -plot.style_counter;
      grapaint(iwrk.x(1), iwrk.y(1), iwrk.dy(1), n, nz > 0 ? z[0] : 0.0, def,
               sty);
    }
    if (sty == 0) return false;
    screen_legend(k, j, s == 0, nK, sty, zc, z, fil);
    if (curve) {
      parameter_line(j, nK, sty, iwrk.y(1), n, z, nz);
    } else {
      data_register_line(j, nK, sty, zc, z);
    }
  }
  for (int iP = 1;; ++iP) {
    Text<80> line;
    olfcomling(k, iP, line, error);
    if (!error.ok()) return false;
    if (line == "&eoc") break;
    gratext("  " + line.used(), 2);
  }
  return true;
}

bool window_has_range() {
  const int w = grawdw.iwdw;
  return gracs.cmin[1][w] < gracs.cmax[1][w] &&
         gracs.cmin[2][w] < gracs.cmax[2][w];
}

}  // namespace

void orvplot(CTxt word, int nj, const int* list, CTxt args, Err& error) {
  const bool add = word == "a";
  if (!add && !(word == "p") && !(word == "pp"))
    return error.set(" Unknown command : " + word.used());
  if (nj <= 0) return error.set(" ");
  Spectra frame_spectra;
  if (add) {
    if (!window_has_range())
      return error.set(
          " a/ the current window has no x or y range: plot with p first");
  } else {
    plot.naxes = word == "pp" ? 3 : 2;
    FrameFile f;
    if (!new_frame(list[0], args, f, error)) return;
    frame_spectra = f.spectra;
  }
  for (int f = 0; f < nj; ++f)
    if (!draw_file(list[f], !add && f == 0, frame_spectra, args, error)) return;
  graquit();
}

}  // namespace orv
