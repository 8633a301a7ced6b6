// PostScript writer: openps, copyps, ps_text, the coordinate block, the
// spectra and closeps.
#include "graphics/postscript_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <string>

#include "graphics/coordinate_system.h"
#include "graphics/ticks.h"
#include "support/crash.h"
#include "support/files/file_names.h"
#include "support/files/file_opening.h"
#include "support/files/file_units.h"
#include "support/ml/ml_commands.h"
#include "support/questions/text_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr int kPlotUnit = 52;
constexpr int kDefinitionUnit = 53;
constexpr int kTextLimit = 254;
constexpr int kBufferLimit = 256;

struct PlotFile {
  int counter = 0;         // automatic names so far in the run
  std::string path;        // the open plot file
  bool created = false;    // it did not exist before
};
PlotFile plotfile;

void line(const std::string& text) {
  if (std::fstream* out = unit_stream(kPlotUnit)) *out << text << '\n';
}

// A free-form message line: one blank, then the text.
void say(const std::string& text) { std::cout << ' ' << text << '\n'; }

std::string fixed(double v, int width, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
  return text;
}

std::string position(double v) { return fixed(v, 9, 5); }
std::string point_value(double v) { return " " + fixed(v, 7, 3); }
std::string count(int n) { return cr2(n).str(); }

std::string path_of(CTxt name) {
  Text<256> full;
  filenamemake(full, name, "ps");
  return system_file_name(full);
}

bool open_named(CTxt name, CTxt status, Err& error) {
  const std::string path = path_of(name);
  const bool existed = file_exists(path);
  openfile(kPlotUnit, name, "ps", status, error);
  if (!error.ok()) return false;
  plotfile.path = path;
  plotfile.created = !existed;
  return true;
}

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

// The PostScript strings of a text, as ps_text writes them between the
// braces; false (after the message) when the line must not be written.
class TextStrings {
 public:
  explicit TextStrings(const std::string& text) : text_(text) {}

  bool build(std::string& out) {
    out_ = "(";
    length_ = 1;
    open_ = 1;
    for (size_t i = 0; i < text_.size();) {
      if (text_[i] == '&' && macro(i)) {
        if (!ok_) return false;
        continue;
      }
      const char c = text_[i];
      if (c == ' ' && blank_run(i)) continue;
      if (c == ')') {
        if (open_ <= 1) {
          gong(1);
          say(" too many '))' in the following line:");
          say(buffer());
          ++i;
          continue;
        }
        --open_;
      } else if (c == '(') {
        ++open_;
      }
      put(std::string(1, c));
      if (c == '\\') out_ += '\\';  // escaped, counted once
      ++i;
    }
    if (!close_open_parentheses(true)) return false;
    put(")");
    out = out_;
    return true;
  }

 private:
  std::string buffer() const { return "(" + text_ + ")"; }

  void put(const std::string& s) {
    out_ += s;
    length_ += static_cast<int>(s.size());
  }

  // Closes the text's own open parentheses, so that the program's ")"
  // ends the string.
  bool close_open_parentheses(bool at_end) {
    if (open_ <= 1) return true;
    gong(1);
    say(" too many '((' in the following line :");
    say(buffer());
    if (at_end && length_ >= kBufferLimit) {
      say("line not written to PostScript");
      return false;
    }
    put(std::string(open_ - 1, ')'));
    open_ = 1;
    return true;
  }

  // "&sy=NN" or "&li=NN" at i; false when it is an ordinary "&".
  bool macro(size_t& i) {
    const std::string kind = text_.substr(i + 1, 3);
    if (kind != "sy=" && kind != "li=") return false;
    const bool symbol = kind == "sy=";
    size_t j = i + 4;
    int number = 0, digits = 0;
    while (j < text_.size() && digits < 2 && digit(text_[j]))
      number = number * 10 + (text_[j++] - '0'), ++digits;
    if (digits == 0) {
      gong(1);
      say(symbol ? "ERROR/ macro &sy in PS_Text" : "ERROR/ macro &li in PS_Text");
      if (symbol) say(buffer());
      ok_ = false;
      return true;
    }
    if (!close_open_parentheses(false)) return true;
    put(symbol ? ") 8 spce " + count(number) + " pstyle pins ( "
               : ") " + count(number) + " cstyle cins ( ");
    i = j;
    return true;
  }

  // A run of five or more blanks at i becomes a space of that width.
  bool blank_run(size_t& i) {
    size_t j = i;
    while (j < text_.size() && text_[j] == ' ') ++j;
    const size_t k = j - i;
    if (k < 5) {
      put(std::string(k, ' '));
      i = j;
      return true;
    }
    if (!close_open_parentheses(false)) return true;
    put(") " + std::to_string(k) + " spce (");
    i = j;
    return true;
  }

  std::string text_;
  std::string out_;
  int length_ = 0;  // characters before escaping
  int open_ = 1;    // open parentheses, the string's own included
  bool ok_ = true;
};

// The tick-label block: per tack its position and its short number form.
template <class Position>
void tack_labels(const double* tacks, int ntack, Position where) {
  line("[");
  for (int i = 0; i < ntack; ++i) {
    Text<20> label;
    int used = 0;
    nicenum(tacks[i], label, used);
    ps_text(label, position(where(tacks[i])), " ");
  }
  line("] SetTacVec");
}

void axis_line(int qlog, const char* name, double lo, double hi) {
  line(std::string("%  ") + (qlog ? "Log" : "Lin") + " " + name +
       "-axis from " + general_form(lo, 14, 7) + " " + general_form(hi, 14, 7));
}

// The tick vector and labels of axis a (0 x, 1 y); false on a tick error.
bool axis_block(int a, Err& error) {
  double tick[100], tack[10], range[2] = {0, 0};
  int ntick = 0, ntack = 0, nsub = 0;
  ticks(glimit.qlog[a], glimit.gmm[a][0], glimit.gmm[a][1], tick, 100, ntick,
        tack, 10, ntack, range, nsub, error);
  if (!error.ok()) return false;
  double p[2];
  for (int e = 0; e < 2; ++e) {
    double px, py;
    if (a == 0) {
      ps_coord(range[e], 1, 0, px, py);
      p[e] = px;
    } else {
      ps_coord(1, range[e], 0, px, py);
      p[e] = py;
    }
  }
  line(position(p[0]) + " " + position(p[1]) + " " + count(ntack + 2) + " " +
       count(nsub) + " SetTicVec" + (glimit.qlog[a] ? "Log" : "Lin"));
  ps_numbers(a + 1, tack, ntack);
  return true;
}

// An axis of a 3-D frame on the page, where the screen draws it: through
// the cross point of the other two coordinates, from the lower to the
// upper limit of its own. Positions along it are page distances from its
// lower end.
struct PageAxis {
  int a;           // 0 x, 1 y, 2 z
  double ox, oy;   // page point of the lower limit
  double ux, uy;   // unit direction on the page
  double length;   // page length

  explicit PageAxis(int axis) : a(axis) {
    double ex, ey;
    at(glimit.gmm[a][0], ox, oy);
    at(glimit.gmm[a][1], ex, ey);
    length = std::hypot(ex - ox, ey - oy);
    ux = length > 0 ? (ex - ox) / length : 1;
    uy = length > 0 ? (ey - oy) / length : 0;
  }
  void at(double v, double& px, double& py) const {
    double p[3] = {glimit.cross[0], glimit.cross[1], glimit.cross[2]};
    p[a] = v;
    ps_coord(p[0], p[1], p[2], px, py);
  }
  double position(double v) const {
    double px, py;
    at(v, px, py);
    return (px - ox) * ux + (py - oy) * uy;
  }
  double angle() const { return std::atan2(uy, ux) * 180 / std::numbers::pi; }
};

std::string number(double v) { return fixed(v, 0, 3); }

// The tick vector, labels and line of axis a of a 3-D frame; false on a
// tick error. The x and z axes are numbered below, the y axis to its left.
bool axis_block_3d(int a, Err& error) {
  double tick[100], tack[10], range[2] = {0, 0};
  int ntick = 0, ntack = 0, nsub = 0;
  ticks(glimit.qlog[a], glimit.gmm[a][0], glimit.gmm[a][1], tick, 100, ntick,
        tack, 10, ntack, range, nsub, error);
  if (!error.ok()) return false;
  const PageAxis axis(a);
  line(position(axis.position(range[0])) + " " +
       position(axis.position(range[1])) + " " + count(ntack + 2) + " " +
       count(nsub) + " SetTicVec" + (glimit.qlog[a] ? "Log" : "Lin"));
  tack_labels(tack, ntack, [&](double v) { return axis.position(v); });
  const double angle = axis.angle();
  const double tick_angle = a == 1 ? angle - 90 : angle + 90;
  static const char* const kAxis[] = {"xTacL xNumL % x axis",
                                      "yTacL yNumL % y axis",
                                      "xTacL xNumL % z axis"};
  line("0 " + number(axis.length) + " " + number(axis.ox) + " " +
       number(axis.oy) + " " + number(angle) + " " + number(tick_angle) +
       " OneAxx Axx Tic " + kAxis[a]);
  line(" ");
  return true;
}

// The frame box of a 2-D frame: numbered axes low and left.
bool box_axes(Err& error) {
  if (!axis_block(0, error)) return false;
  line("0 10   0  0     0  90 OneAxx Axx Tic xTacL xNumL % low x axis");
  line("0 10   0 10     0 270 OneAxx Axx Tic xTacH       % top x axis");
  line(" ");
  if (!axis_block(1, error)) return false;
  line("0 10   0  0    90   0 OneAxx Axx Tic yTacL yNumL % left y axis");
  line("0 10  10  0    90 180 OneAxx Axx Tic yTacH % yNumH % right y axis");
  line(" ");
  return true;
}

const char* ending(int i, int n) { return i == 0 ? " ti" : i == n - 1 ? " tf" : " t"; }

bool inside(double x, double y) {
  return x >= glimit.gmm[0][0] && x <= glimit.gmm[0][1] &&
         y >= glimit.gmm[1][0] && y <= glimit.gmm[1][1];
}

void spectrum_head(const char* what, double z, int number, const char* style) {
  line(std::string("%: one ") + what + " / z = " + general_form(z, 12, 4));
  line(count(number) + style);
}

// The head of a symbol spectrum; the transformation for "PS".
void symbol_head(double z, int symbol) {
  if (symbol <= 0) absturz("PS_Point", "iSymb .le. 0");
  setcoord("PS");
  spectrum_head("spectrum", z, symbol, " pstyle");
}

// The page point of (x, y) and the page y of y + dy and y - dy.
void page_point(double x, double y, double dy, double z, double& px,
                double& py, double& pu, double& pd) {
  double unused;
  ps_coord(x, y, z, px, py);
  ps_coord(x, y + dy, z, unused, pu);
  ps_coord(x, y - dy, z, unused, pd);
}

}  // namespace

void openps(CTxt name, Txt file, Err& error) {
  if (!error.ok()) {
    gong(1);
    say(" Error on entry in OpenPS");
    return;
  }
  if (lenu(name) > 0) {
    file.set(name);
    open_named(name, "n!", error);
    // A refused overwrite ends the copy without a message.
    if (error == kOverwriteRefused) error.set(" ");
    return;
  }
  for (;;) {
    error.clear();
    ++plotfile.counter;
    const std::string candidate = "l" + cl3(plotfile.counter).used();
    if (plotfile.counter % 50 == 0 &&
        !qask("Already opening file " + candidate + " - continue ?")) {
      return error.set(" ");
    }
    const bool existed = file_exists(path_of(candidate));
    if (open_named(candidate, "n", error)) {
      file.set(candidate);
      say(" postscript file " + candidate);
      return;
    }
    if (!existed) return;  // the file routines' message
  }
}

void copyps(CTxt key, Err& error) {
  Text<80> command("\\p " + key.used()), name;
  exeml(command, name);
  for (;;) {
    openfile(kDefinitionUnit, name, "&noext", "l", error);
    if (error.ok()) break;
    gong(1);
    const std::string message =
        " Cannot open PostScript definition file \"" + name.used() + "\"";
    std::cout << message.substr(0, 80) << '\n';
    error.clear();
    fragecd("Try new file name ?", name, name);
    if (lenu(name) == 0) return error.set(" ");
  }
  UnitCloser closer(kDefinitionUnit);
  std::fstream& in = *unit_stream(kDefinitionUnit);
  for (int lines = 0;; ++lines) {
    if (lines >= 1200) return error.set("CopyPs/ too many lines/ something is wrong");
    std::string text;
    const LineRead read = read_file_line(in, text);
    if (read == LineRead::end) {
      if (lines >= 3) return;
      return error.set("gra-su-file too short: eof in line " + cl3(lines + 1).str());
    }
    if (read != LineRead::ok && read != LineRead::too_long)
      return error.set("SEVERE/ CopyPS/ reading the auxiliary file");
    line(Text<80>(text).used());
  }
}

void ps_text(CTxt text, CTxt prefix, CTxt suffix) {
  if (text.sub(1, lenu(text)) == "&start_text") {
    line("black 0 -4 13 newlist");
    return;
  }
  std::string body = text.used();
  if (static_cast<int>(body.size()) > kTextLimit) {
    say("PS_Text/ the following line is too long:");
    say(body);
    body.resize(kTextLimit);
  }
  std::string strings;
  if (!TextStrings(body).build(strings)) return;
  line(prefix.str() + " {" + strings + "} " + suffix.str());
}

void ps_plotcs(CTxt xlabel, CTxt ylabel, Err& error) {
  setcoord("PS");
  line("%: Coordinate system : ");
  line("");
  axis_line(glimit.qlog[0], "x", glimit.gmm[0][0], glimit.gmm[0][1]);
  axis_line(glimit.qlog[1], "y", glimit.gmm[1][0], glimit.gmm[1][1]);
  if (glimit.naxis == 3)
    axis_line(glimit.qlog[2], "z", glimit.gmm[2][0], glimit.gmm[2][1]);
  line("");
  line("Resets");
  line("");
  // A 3-D frame gets its three axes through the cross point, as the screen
  // shows them: the box of a 2-D frame would leave them without numbers.
  for (int a = 0; a < 3 && glimit.naxis == 3; ++a)
    if (!axis_block_3d(a, error)) return;
  if (glimit.naxis != 3 && !box_axes(error)) return;
  ps_text(xlabel, " ", "xCL");
  ps_text(ylabel, " ", "yCL");
  line(" ");
}

void ps_numbers(int axis, const double* tacks, int ntack) {
  tack_labels(tacks, ntack, [axis](double v) {
    double px, py;
    if (axis == 1) {
      ps_coord(v, 1, 0, px, py);
    } else {
      ps_coord(1, v, 0, px, py);
    }
    return axis == 1 ? px : py;
  });
}

void ps_point(const double* x, const double* y, const double* dy, int n,
              double z, int symbol) {
  symbol_head(z, symbol);
  for (int i = 0; i < n; ++i) {
    if (!inside(x[i], y[i])) continue;
    double px, py, pu, pd;
    page_point(x[i], y[i], dy[i], z, px, py, pu, pd);
    const double e = std::min((pu - pd) / 2, 99.999);
    line(point_value(px) + point_value(py) + point_value(e) + ending(i, n));
    if (i == n - 1) line("");
  }
}

void ps_pointlog(const double* x, const double* y, const double* dy, int n,
                 double z, int symbol) {
  symbol_head(z, symbol);
  for (int i = 0; i < n; ++i) {
    if (!inside(x[i], y[i])) continue;
    double px, py, pu, pd;
    page_point(x[i], y[i], dy[i], z, px, py, pu, pd);
    const bool last = i == n - 1 && i != 0;
    line(point_value(px) + point_value(py) + point_value(std::min(pu, 99.999)) +
         (i == 0 ? " ti" : " t"));
    if (last) line("");
    line(point_value(px) + point_value(py) + point_value(std::min(pd, 99.999)) +
         (last ? " tf" : " t"));
    if (last) line("");
  }
}

void ps_curve(const double* x, const double* y, int n, double z, int style) {
  if (style <= 0) absturz("PS_Curve", "iLine .le. 0");
  spectrum_head("curve", z, style, " cstyle");
  setcoord("PS");
  for (int i = 0; i < n; ++i) {
    double px, py;
    ps_coord(x[i], y[i], z, px, py);
    if (n == 1) {
      line(point_value(px) + point_value(py) + point_value(0) + " ti");
      line(point_value(px) + point_value(py) + point_value(0) + " tf");
      line("");
      continue;
    }
    line(point_value(px) + point_value(py) + point_value(0) + ending(i, n));
    if (i == n - 1) line("");
  }
}

bool closeps() {
  line("");
  line("EndFrame");
  if (close_unit(kPlotUnit)) return true;
  if (plotfile.created) std::remove(plotfile.path.c_str());
  return false;
}

void abandonps() {
  discard_unit(kPlotUnit);
  if (plotfile.created) std::remove(plotfile.path.c_str());
}

}  // namespace orv
