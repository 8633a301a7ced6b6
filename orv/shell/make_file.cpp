// Making files: the dialog of "fm" and its input modes.
#include "shell/make_file.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/questions/array_questions.h"
#include "support/crash.h"
#include "support/text/fixed_text.h"
#include "support/text/fortran_format.h"
#include "support/questions/grid_questions.h"
#include "support/text/integer_fields.h"
#include "support/questions/integer_question.h"
#include "support/text/number_extraction.h"
#include "support/questions/pair_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

using Name = Text<40>;
using Answer = Text<80>;

// The answers of one "fm", the defaults of the next.
struct Kept {
  Answer file_name, title;
  Name x_name, x_unit, y_name, y_unit, z_name, z_unit;
  int mode = 1;    // the input menu option
  int y_mode = 1;  // how y is entered when it does not come with x
  int d_mode = 3;  // how the error bars are entered
  int z_mode = 1;  // 1 z alone, 2 z from a header block
  int x_column = 0, y_column = 0, d_column = 0, z_column = 0;
  int header_lines = 0, z_line = 0, z_position = 0;  // the header block
  int channels = 0;  // of the last spectrum: the grid of the next
};
Kept kept;

// The spectrum in making; x also keeps the last grid for the next "fm".
struct WorkArrays {
  std::vector<double> x, y, dy;
};

WorkArrays& work() {
  static WorkArrays w{std::vector<double>(kMaxChannels),
                      std::vector<double>(kMaxChannels),
                      std::vector<double>(kMaxChannels)};
  return w;
}

// How one run reads its data.
struct Layout {
  int nZ = 0;             // 1 with a z coordinate, else 0
  bool y_with_x = false;  // y is read with x
  bool d_with_x = false;  // the error bars are read with x
  bool z_with_x = false;  // z is read with x (option 6)
  int header_lines = 1;   // header lines in front of each spectrum
  int z_line = 1;         // the header line holding z
  int z_position = 1;     // the position of z among its numbers
};

void say(const char* line) { std::cout << line << '\n'; }

// Numbers of an answer line, at most capacity of them.
int numbers_in(CTxt line, int capacity, double values[]) {
  Answer copy(line);
  int count = 0;
  findr(copy, capacity, count, values, 0);
  return std::min(count, capacity);
}

// ---- The dialog ----

void ask_coordinate(CTxt axis, CTxt label, Name& name, Name& unit, int j,
                    Err& error) {
  fragetd(" " + axis.str() + " Coordinate name", name, name);
  fragecd(" Unit", unit, unit);
  olfcnup(j, label, name, unit, error);
}

void ask_coordinates(int j, Layout& l, Err& error) {
  ask_coordinate("x", "x", kept.x_name, kept.x_unit, j, error);
  if (!error.ok()) return;
  ask_coordinate("y", "y", kept.y_name, kept.y_unit, j, error);
  if (!error.ok()) return;
  fragecd(" z Coordinate name", kept.z_name, kept.z_name);
  if (lenu(kept.z_name) == 0) {
    say(" no z given - only one spectrum can be read");
    return;
  }
  fragecd(" Unit", kept.z_unit, kept.z_unit);
  olfcnup(j, "z1", kept.z_name, kept.z_unit, error);
  l.nZ = 1;
}

void print_input_menu(const Layout& l) {
  say(" Input mode :");
  say("   (1) enter x coordinates first");
  say("   (2) set x on equidistant grid");
  say("   (3) enter x-y pairs");
  say("   (4) enter x-y-d triples");
  say("   (5) select from multicolumn input");
  if (l.nZ == 1) say("   (6) dito, including z");
}

// Option 5: the columns of x, y and d; false when the menu is to be shown
// again.
bool ask_columns(Layout& l) {
  // Columns that are refused are not the next defaults.
  int x = 0, y = 0, d = 0;
  i3fraged(" Columns of x,y,d (0=no input)", x, y, d, kept.x_column,
           kept.y_column, kept.d_column);
  if (x < 1 || y < 1) {
    say(" x and y must be read from multicolumn input");
    gong(3);
    return false;
  }
  kept.x_column = x;
  kept.y_column = y;
  kept.d_column = d;
  l.y_with_x = true;
  l.d_with_x = kept.d_column > 0;
  return true;
}

// Option 6: the columns of x, y, d and z; columns that end the command are
// not the next defaults.
void ask_xyz_columns(Layout& l, Err& error) {
  const int x = iaskd(" x from column no.", kept.x_column);
  const int y = iaskd(" y from column no.", kept.y_column);
  const int d = iaskd(" d from column no. (0=no input)", kept.d_column);
  const int z = iaskd(" z from column no.", kept.z_column);
  if (x < 1 || y < 1 || z < 1) return error.set(" ");
  kept.x_column = x;
  kept.y_column = y;
  kept.d_column = d;
  kept.z_column = z;
  l.y_with_x = l.z_with_x = true;
  l.d_with_x = kept.d_column > 0;
}

void ask_input_mode(Layout& l, Err& error) {
  for (;;) {
    print_input_menu(l);
    const int mode = iaskdmu(" Option", kept.mode, 0, 6);
    // Option 6 needs a z coordinate: without one it is no default.
    if (mode == 6 && l.nZ == 0) return error.set("inconsistent choices");
    kept.mode = mode;
    l.y_with_x = l.d_with_x = l.z_with_x = false;
    switch (kept.mode) {
      case 0:
        return error.set(" ");
      case 3:
        l.y_with_x = true;
        return;
      case 4:
        l.y_with_x = l.d_with_x = true;
        kept.x_column = 1;
        kept.y_column = 2;
        kept.d_column = 3;
        return;
      case 5:
        if (ask_columns(l)) return;
        break;
      case 6:
        return ask_xyz_columns(l, error);
      default:
        return;
    }
  }
}

void ask_y_mode(Err& error) {
  say(" Input mode for y :");
  say("   (1) enter individually");
  say("   (2) common value");
  say("   (3) common value 0.0");
  say("   (4) enter, not necessarily with CR LF between data");
  kept.y_mode = iaskdmu(" Option", kept.y_mode, 0, 4);
  if (kept.y_mode == 0) error.set(" ");
}

void ask_d_mode(Err& error) {
  say(" Input mode for error d :");
  say("   (1) enter individually");
  say("   (2) common value");
  say("   (3) common value 0.0");
  say("   (5) sqrt(y)");
  for (;;) {
    const int mode = iaskdmu(" Option", kept.d_mode, 0, 5);
    if (mode != 4) {  // 4 is refused, and asked again with the last default
      kept.d_mode = mode;
      break;
    }
    gong(1);
  }
  if (kept.d_mode == 0) error.set(" ");
}

// The header block of mode 2; false when the z input mode is to be asked
// again.
bool ask_header_block(Layout& l) {
  say("   please note: data blocks must be followed by an empty line - ");
  say("   this line does *not* count as part of the following header block.");
  say("   the first line of the header block itself may *not* be empty -");
  say("   otherwise, no more spectra are read in");
  kept.header_lines =
      iaskdmu(" Number of header lines", kept.header_lines, 1, 4096);
  // A position that is refused is not the next default.
  int line = 0, position = 0;
  i2fraged(" Position of z (line, column)", line, position, kept.z_line,
           kept.z_position);
  if (line < 1 || line > kept.header_lines || position < 1) {
    gong(3);
    return false;
  }
  kept.z_line = line;
  kept.z_position = position;
  l.header_lines = kept.header_lines;
  l.z_line = kept.z_line;
  l.z_position = kept.z_position;
  return true;
}

void ask_z_mode(Layout& l, Err& error) {
  for (;;) {
    say(" Input mode for z :");
    say("   (1) for each spectrum, just enter z");
    say("   (2) take z from a header block");
    kept.z_mode = iaskdmu(" Option", kept.z_mode, 0, 2);
    if (kept.z_mode == 0) return error.set(" ");
    if (kept.z_mode == 1 || ask_header_block(l)) return;
  }
}

// ---- Reading a spectrum ----

// The header lines of spectrum K; false when the user stops.
bool read_header(int K, const Layout& l, double& z) {
  std::cout << " make spectrum no. " << cl6(K).used() << '\n';
  for (int line = 1; line <= l.header_lines; ++line) {
    Answer question(" Enter header line");
    if (line == l.z_line) append(question, " containing z");
    if (line == 1) append(question, " (or \" \" to stop)");
    Answer answer;
    fragec(question, answer);
    if (line == 1 && lenu(answer) == 0) return false;
    if (line != l.z_line) continue;
    double values[10];
    if (numbers_in(answer, 10, values) < l.z_position) {
      gong(7);
      say(" cannot find z in that line, setting z=0");
      z = 0;
    } else {
      z = values[l.z_position - 1];
    }
  }
  say(" and now the data themselves :");
  return true;
}

// Modes 4 and 5: data lines with x, y and maybe d in their columns.
int read_data_lines(const Layout& l) {
  WorkArrays& w = work();
  say(" Enter data lines; enter \" \" to stop:");
  int n = 0;
  for (;;) {
    Answer line;
    fragec(" > ", line);
    if (lenu(line) == 0) return n;
    double v[10];
    const int found = numbers_in(line, 10, v);
    const char* missing = found < kept.x_column   ? " No x value !"
                          : found < kept.y_column ? " No y value !"
                          : l.d_with_x && found < kept.d_column
                              ? " No d value !"
                              : nullptr;
    if (missing != nullptr) {
      say(missing);
      gong(1);
      continue;
    }
    w.x[n] = v[kept.x_column - 1];
    w.y[n] = v[kept.y_column - 1];
    if (l.d_with_x) w.dy[n] = v[kept.d_column - 1];
    if (++n == kMaxChannels) {
      say(" Maximum number of channels reached");
      gong(6);
      return n;
    }
  }
}

// The x values (and what comes with them) by the input mode; the number
// of channels.
int read_x(const Layout& l) {
  WorkArrays& w = work();
  int n = 0;
  switch (kept.mode) {
    case 1:
      raskarray(w.x.data(), kMaxChannels, n);
      return n;
    case 2:
      n = kept.channels;
      raskgrid("x", w.x.data(), kMaxChannels, n);
      return n;
    case 3:
      raskpairs(w.x.data(), w.y.data(), kMaxChannels, n);
      return n;
    default:
      return read_data_lines(l);
  }
}

// The question of channel i: " channel", i, ", x = ", x(i), " --> ".
Answer channel_question(int i, double x) {
  static const FortranFormat format =
      FortranFormat::fixed("(a8,i4,a6,g12.5,a5)");
  return Answer(format.write({" channel", i, ", x = ", x, " --> "})[0]);
}

void ask_each(std::vector<double>& values, int n) {
  for (int i = 1; i <= n; ++i)
    values[i - 1] = rask(channel_question(i, work().x[i - 1]));
}

// Mode 4 of y: numbers in lines of any length until every channel has one.
void read_free_y(int n) {
  say(" now feed in the data :");
  std::vector<double> read;
  while (static_cast<int>(read.size()) < n) {
    Answer line;
    fragec(".. ", line);
    double v[20];
    const int found = numbers_in(line, 20, v);
    read.insert(read.end(), v, v + found);
  }
  if (static_cast<int>(read.size()) > n)
    say(" too many data given > will be ignored");
  std::copy_n(read.begin(), n, work().y.begin());
}

// Modes 1 to 3 of y and of the error bars: each channel asked, one common
// value, or 0.
void enter_values(std::vector<double>& values, int n, int mode) {
  switch (mode) {
    case 1:
      ask_each(values, n);
      break;
    case 2:
      std::fill_n(values.begin(), n, rask(" common value ?"));
      break;
    default:
      std::fill_n(values.begin(), n, 0.0);
  }
}

void read_y(int n) {
  say(" enter the y-values :");
  if (kept.y_mode == 4) {
    read_free_y(n);
  } else {
    enter_values(work().y, n, kept.y_mode);
  }
}

void set_root_of_y(int n) {
  WorkArrays& w = work();
  bool negative = false;
  for (int i = 0; i < n; ++i) {
    negative = negative || w.y[i] < 0;
    w.dy[i] = w.y[i] >= 0 ? std::sqrt(w.y[i]) : 0.0;
  }
  if (!negative) return;
  gong(7);
  say("WARNING/ some Y(i)<0  ==> cannot set error");
}

void read_d(int n) {
  say(" enter the error bars :");
  if (kept.d_mode == 5) {
    set_root_of_y(n);
  } else {
    enter_values(work().dy, n, kept.d_mode);
  }
}

void print_closing_lines() {
  say("   new file completed");
  say("   to modify parameters, use \"ed\", \"er\", ...");
  say("   to store the file on disk, use \"fs\"");
}

// Reads and stores spectrum after spectrum; the number stored.
int read_spectra(int j, const Layout& l, Err& error) {
  WorkArrays& w = work();
  int K = 0;
  while (K < kMaxSpectra) {
    double z = 0;
    if (l.nZ == 1 && !read_header(K + 1, l, z)) return K;
    const int n = read_x(l);
    if (n == 0) {
      if (l.nZ == 0) {
        error.set(" empty x-range entered");
        return K;
      }
      say(" empty x-range entered -- try it again or stop :");
      gong(2);
      continue;
    }
    kept.channels = n;
    if (!l.y_with_x) read_y(n);
    if (!l.d_with_x) read_d(n);
    ++K;
    olfputspe(j, K, l.nZ, &z, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok() || l.nZ == 0) return K;
  }
  gong(3);
  say(" maximum number of spectra created");
  return K;
}

// ---- Option 6 ----

// The accepted lines of option 6.
struct Table {
  std::vector<double> x, y, dy, z;
};

// Reads the data lines; false when the error-bar mode is not built.
bool read_table(int x_column, int y_column, int z_column, int d_column,
                int d_mode, Table& t, Err& error) {
  say(" Enter data lines; enter \" \" to stop:");
  const int needed = std::max({x_column, y_column, z_column, d_column});
  for (;;) {
    Text<240> line;
    fragec(" > ", line);
    if (lenu(line) == 0) return true;
    double v[10];
    Text<240> copy(line);
    int found = 0;
    findr(copy, 10, found, v, 0);
    if (std::min(found, 10) < needed) {
      say(" Not enough columns given");
      gong(1);
      continue;
    }
    if (t.x.empty() && d_column == 0 && d_mode != 3) {
      error.set("implementing this d-mode is trivial but not yet done");
      return false;
    }
    t.x.push_back(v[x_column - 1]);
    t.y.push_back(v[y_column - 1]);
    t.z.push_back(v[z_column - 1]);
    t.dy.push_back(d_column > 0 ? v[d_column - 1] : 0.0);
    if (static_cast<int>(t.x.size()) == kMaxChannels) {
      say(" Maximum number of channels reached");
      gong(6);
      return true;
    }
  }
}

// Stores each run of lines with one z value as a spectrum; the number of
// spectra stored.
int store_table(int j, const Table& t, Err& error) {
  int K = 0;
  const int lines = static_cast<int>(t.x.size());
  for (int first = 0; first < lines && error.ok();) {
    if (K == kMaxSpectra) {
      gong(3);
      say(" maximum number of spectra created");
      break;
    }
    int end = first + 1;
    while (end < lines && t.z[end] == t.z[first]) ++end;
    ++K;
    olfputspe(j, K, 1, &t.z[first], end - first, &t.x[first], &t.y[first],
              &t.dy[first], error);
    first = end;
  }
  return K;
}

}  // namespace

void filemake(Err& error) {
  say(" make your own IED file :");
  int j = 0, nK = 0;
  olfcreate(j, nK, kept.file_name, kept.title, error);
  if (!error.ok()) return;
  tolfg(j, "fil", kept.file_name, error);
  tolfg(j, "tit", kept.title, error);
  if (!error.ok()) return;
  Layout l;
  ask_coordinates(j, l, error);
  if (error.ok()) ask_input_mode(l, error);
  if (error.ok() && !l.y_with_x) ask_y_mode(error);
  if (error.ok() && !l.d_with_x) ask_d_mode(error);
  if (error.ok() && l.nZ == 1 && !l.z_with_x) ask_z_mode(l, error);
  if (!error.ok()) return;
  say("   now everything is ready for reading the data;");
  say("   for reading from a file, use \"\\i <file-name>\".");
  if (kept.mode == 6) {
    return filemakexyz(j, kept.x_column, kept.y_column, kept.z_column,
                       kept.d_column, kept.d_mode, error);
  }
  const int K = read_spectra(j, l, error);
  if (!error.ok()) return;
  print_closing_lines();
  olfclos(j, K, error);
}

void filemakexyz(int j, int x_column, int y_column, int z_column,
                 int d_column, int d_mode, Err& error) {
  Table t;
  if (!read_table(x_column, y_column, z_column, d_column, d_mode, t, error))
    return;
  if (t.x.empty()) return error.set(" empty x-range entered");
  const int K = store_table(j, t, error);
  if (!error.ok()) return;
  print_closing_lines();
  olfclos(j, K, error);
}

}  // namespace orv
