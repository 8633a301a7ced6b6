// "ot": spectra y(x) cloned into a file y(x, z) over a list of z values
// taken from another file or from a regular grid.
#include <iostream>
#include <string>

#include "manip/grid_commands.h"
#include "manip/grid_dialog.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/array_helpers.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/remembered_answer.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"
#include "support/text/messages.h"

namespace orv {

namespace {

constexpr int kList = WorkArrays::kFileSpectra;

// The answers of the last use, the defaults of the next.
struct Memory {
  Remembered<int> option{11};
  Remembered<int> zfile{0};
  Text<40> name, unit;  // of the new z coordinate, also those read
  Remembered<Text<80>> list;  // take-over channels
  Remembered<double> a{0}, b{0};  // grid values of the regular grids
  Remembered<int> p{0};
};
Memory mem;

struct ZList {
  double z[kList] = {};
  int n = 0;
  Text<40> doc;
};

// Options 11 to 13: the z values of another file.
void from_file(int option, ZList& zl, Err& error) {
  // The file is kept as the next default only when its z values are taken.
  const int zfile = iaskdmu(" Scale z from file", mem.zfile(), 0, 99);
  if (zfile == 0) {
    mem.zfile.accept(0);
    return error.set(" ");
  }
  const int nK = iolfg(zfile, "#spectra", error);
  if (!error.ok()) return;
  if (option == 13) {
    olfget1zofk(zfile, 1, zl.n, zl.z, error);
  } else {
    if (nK > 1) return error.set("z-file contains more than one spectrum");
    int m = 0;
    olfgetxyd(zfile, 1, m, iwrk.x(3), iwrk.y(3), iwrk.dy(3), error);
    if (!error.ok()) return;
    // A file holds at most 920 spectra, one per z value.
    if (m > kList) return error.set(" too many z values (max. 920)");
    rcopy(zl.z, 1, m, 1, option == 11 ? iwrk.x(3) : iwrk.y(3), 1, 1);
    zl.n = m;
  }
  if (!error.ok()) return;
  Text<40> fil;
  tolfg(zfile, "fil", fil, error);
  const char* label = option == 11 ? "x" : option == 12 ? "y" : "z1";
  olfcnug(zfile, label, mem.name, mem.unit, error);
  std::cout << " DEBUG/ OprTens should transfer Coord Name " << mem.name.str()
            << "\n DEBUG/ OprTens should transfer Coord Unit "
            << mem.unit.str() << '\n';
  if (!error.ok()) return;
  zl.doc.set("from " + fil.used());
  mem.zfile.accept(zfile);
}

// Options 31 to 34: a regular grid, whose values are the next defaults
// once the grid is made.
void from_grid(int option, ZList& zl, Err& error) {
  fragecd("Name of new z-coordinate", mem.name, mem.name);
  fragecd("And its unit", mem.unit, mem.unit);
  double a = mem.a(), b = mem.b();
  int p = mem.p();
  setgridreg(option - 30, a, b, p, zl.z, kList, zl.n, zl.doc, error);
  if (!error.ok()) return;
  mem.a.accept(a);
  mem.b.accept(b);
  mem.p.accept(p);
}

bool ask_list(ZList& zl, Err& error) {
  std::cout << " Clone a spectrum y(x) into a file y(x,z).\n"
               " Take z from\n"
               "    other file's x'(11) y'(12) z'(13)\n"
               "    regular grid, lin(31) 1/2-log(32) log(33) lin-blocks(34)\n";
  // An option that is not on the menu ends the command and is no default;
  // 0 ends it as the user's choice.
  const int option = iaskdmu(" Option", mem.option(), 0, 50);
  const bool other_file = option >= 11 && option <= 13;
  const bool grid = option >= 31 && option <= 34;
  if (other_file || grid || option == 0) mem.option.accept(option);
  if (!other_file && !grid) {
    error.set(" ");
    return false;
  }
  if (other_file)
    from_file(option, zl, error);
  else
    from_grid(option, zl, error);
  return error.ok();
}

// The take-over flags of a file of nK spectra; false on a refused list.
bool take_over(int nK, const ZList& zl, bool flags[], Err& error) {
  if (nK <= 1) {
    qset(flags, 1, zl.n, 1, false);
    flags[0] = true;
    return true;
  }
  say2(" (X,Y)-file contains " + cl3(nK).str(), " spectra : ");
  // A list refused below is not the next default.
  Text<80> list(mem.list());
  getnlist(" Corresponding channels of z-file", list, flags, zl.n);
  if (iqsum(flags, zl.n) != nK) {
    error.set("bad number of channels given");
    return false;
  }
  // The first z value must take the first spectrum: before it none is read.
  if (!flags[0]) {
    error.set("channel 1 missing in the list of channels");
    return false;
  }
  mem.list.accept(list);
  return true;
}

// The new file's header keeps of the z coordinates only "z1", the new one.
void only_new_z(int k, int jout, Err& error) {
  const int nZ = iolfgdef(k, "#Z", 0, error);
  for (int c = nZ; c >= 2; --c) olfcnup(jout, zlabel(c), " ", " ", error);
  olfcnup(jout, "z1", mem.name, mem.unit, error);
}

}  // namespace

void oprtensor(int count, const int numbers[], int, Err& error) {
  if (count <= 0) return error.set(" ");
  ZList zl;
  if (!ask_list(zl, error)) return;
  std::string doc = "New z = " + mem.name.used();
  if (lenu(mem.unit) > 0) doc += "(" + mem.unit.used() + ")";
  doc += " : " + zl.doc.used();
  for (int f = 0; f < count; ++f) {
    const int k = numbers[f];
    int jout = 0, nK = 0, nKout = 0;
    olfheaddup(k, 0, jout, nK, nKout, error);
    if (!error.ok()) return;
    bool flags[kList];
    if (!take_over(nK, zl, flags, error)) return;
    olfcomadd(jout, "T", doc.substr(0, 40), error);
    only_new_z(k, jout, error);
    int K = 0, m = 0;
    for (int j = 1; j <= zl.n && error.ok(); ++j) {
      if (flags[j - 1]) olfgetxyd(k, ++K, m, iwrk.x(1), iwrk.y(1), iwrk.dy(1), error);
      olfputspe(jout, j, 1, &zl.z[j - 1], m, iwrk.x(1), iwrk.y(1), iwrk.dy(1),
                error);
    }
    if (!error.ok()) return;
    olfclos(jout, zl.n, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
