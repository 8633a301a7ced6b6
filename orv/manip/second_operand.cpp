// Second operand of pointwise operations: the sixteen kinds, their
// questions and the matching of a second file.
#include "manip/second_operand.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_correspondence.h"
#include "directory/z_helpers.h"
#include "manip/point_entry.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/remembered_answer.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

enum class Kind {
  ec,
  ef,
  one_point,
  r,
  r2y,
  es,
  z,
  i,
  i1,
  ep,
  x,
  y,
  d,
  n,
  y2,
  d2
};

// The answers of the last commands, the defaults of the next: each changes
// only once its answer is accepted, so a kind, a label or a file that a
// command refused is not offered again.
struct Defaults {
  Remembered<Text<4>> kind;
  Remembered<double> ec_value{0}, ec_error{0};
  Remembered<Text<40>> ec_name{Text<40>("#")};
  // The unit answered last for each kind that asks one: a unit left by
  // another kind (the "K" of a z operand) is no default.
  Remembered<Text<40>> ec_unit, ef_unit, es_unit, ep_unit;
  Remembered<Text<24>> r_label, r2y_label;
  Remembered<int> second_file{0}, second_spectrum{0};  // of "r2y" and "i1"
};
Defaults remembered;

// The operand of the command in hand.
struct Operand {
  Kind kind = Kind::ec;
  int iz = 1;     // the z kinds: the z number
  Text<4> zname;  // the z kinds: the label, the kind default once accepted
  // The current operand, kept from command to command as the default of
  // the values entered per file or per spectrum.
  double p2 = 0, dp2 = 0;
  Text<24> label;  // "r" and "r2y": the real parameter
  int second_file = 0;  // "r2y"
  bool y_lhs = false;  // errors are asked only for a y left-hand side
  bool z_lhs = false;
  std::vector<int> seconds;  // the second file of each selected file
  int second = 0;            // the second file of the current file
  double tol_x = 0.001, tol_point = 1e-6;
  int nK2 = 0;               // spectra of the second file
  std::vector<int> matches;  // "r2y": 1; "i1": per spectrum; per channel
  std::vector<int> pairing;  // spectrum of the second file per spectrum
  int zmap[kMaxZ] = {};      // "i": z coordinates of the input in the 2nd
  int nZ1 = 0;
  int channels = 0;  // channels the per-point kinds match (n, or 1 for z)
  OperandText text;
};
Operand op;

// The second spectrum: slot 3 of the work arrays.
double* x3() { return iwrk.x(3); }
double* y3() { return iwrk.y(3); }
double* dy3() { return iwrk.dy(3); }
int n3 = 0;

std::string nice(double v) { return nice_text(v); }

void print_help() {
  std::cout
      << "INPUT HELP/\n"
         "   required input : the kind of 2nd argument\n"
         "   here is a list of allowed answers :\n"
         "    ec  : one value for all files, enter once\n"
         "    ef  : one value per file, enter per file\n"
         "    if  : one value per file, take from one-point-file\n"
         "    r   : one value per file, take a real parameter\n"
         "    r2y : one value per file, take y'(real-par) from 2nd file\n"
         "    es  : one value per spectrum, enter per spectrum\n"
         "    z<n>: one value per spectrum, take z<n>\n"
         "    i   : one value per spectrum, take y'(z) from 2nd file "
         "(integral file)\n"
         "    i1  : one value per spectrum, take y'(z) from 2nd file "
         "(integral file, old 1dim version)\n"
         "    ep  : one value per point, enter per point\n"
         "    x   : one value per point, take x\n"
         "    y   : one value per point, take y\n"
         "    d   : one value per point, take d\n"
         "    n   : one value per point, take number of point\n"
         "    y2  : one value per point, take y'(x) from 2nd file\n"
         "    d2  : one value per point, take the error dy'(x) from 2nd file\n"
         "    ^[  : escape\n";
}

struct Named {
  const char* answer;
  Kind kind;
};
constexpr Named kFirst[] = {{"ec", Kind::ec},        {"ef", Kind::ef},
                            {"r", Kind::r},          {"r2y", Kind::r2y},
                            {"if", Kind::one_point}, {"es", Kind::es}};
constexpr Named kLater[] = {
    {"i", Kind::i},   {"i1", Kind::i1}, {"ep", Kind::ep},
    {"y2", Kind::y2}, {"d2", Kind::d2}, {"x", Kind::x},
    {"y", Kind::y},   {"d", Kind::d},   {"n", Kind::n}};

bool find_kind(const Named* table, int count, CTxt answer) {
  for (int k = 0; k < count; ++k)
    if (answer == table[k].answer) {
      op.kind = table[k].kind;
      return true;
    }
  return false;
}

// A z kind: z alone is z1, else "z" and a number; false after the error.
// Its answer becomes the kind default once a file has that coordinate.
bool z_kind(CTxt answer, Err& error) {
  op.kind = Kind::z;
  if (answer == "z") {
    op.iz = 1;
    op.zname.set("z1");
    return true;
  }
  Text<40> shape(answer);
  int number = 0;
  fi1n(shape, number);
  if (!(shape == "z#")) {
    error.set(" invalid z-par");
    return false;
  }
  op.iz = number;
  op.zname.set(answer.sub(1, 4));
  return true;
}

// Asks the kind until it is one; false when the command ends. A kind that
// is not one is asked again without a default.
bool ask_kind(CTxt proposed, Err& error) {
  Text<40> answer(proposed);
  Text<4> offered = remembered.kind();
  for (;; answer.blank()) {
    if (lenu(answer) == 0) fragehd("2nd argument", answer, offered);
    if (answer == "^[" || answer == "\x1b") {
      error.set(" ");
      return false;
    }
    if (find_kind(kFirst, 6, answer) || find_kind(kLater, 9, answer)) {
      remembered.kind.accept(Text<4>(answer.sub(1, 4)));
      return true;
    }
    if (answer(1) == 'z') return z_kind(answer, error);
    offered.blank();
    if (answer == "?" || answer == "h") {
      print_help();
      continue;
    }
    gong(2);
    std::cout << " Type '?' for help\n";
  }
}

void set_text(CTxt name, CTxt unit, const std::string& description) {
  op.text.name.set(name);
  op.text.unit.set(unit);
  op.text.description.set(description);
}

bool needs_second_files() {
  return op.kind == Kind::one_point || op.kind == Kind::i ||
         op.kind == Kind::i1 || op.kind == Kind::y2 || op.kind == Kind::d2;
}

std::string file_name(int k, Err& error) {
  Text<64> fil;
  tolfg(k, "fil", fil, error);
  return fil.used();
}

// Reads spectrum K of file k into slot 3; it must be sorted either way.
void read_sorted_second(int k, int K, Err& error) {
  olfgetxyd(k, K, n3, x3(), y3(), dy3(), error);
  if (!error.ok()) return;
  const int order = irsorted(x3(), n3);
  if (order != 2 && order != -2 && order != 3)
    error.set(" 2nd file is not sorted");
}

// The spectrum of the second file to take: asked when it has several;
// 0 means a quiet end. It becomes the next default once it is read.
int which_spectrum(int nK) {
  if (nK <= 1) return 1;
  return iaskdmu(
      " Take which of the " + cl3(nK).used() + " spectra in the 2nd file",
      remembered.second_spectrum() % nK + 1, 0, nK);
}

// Reads spectrum K of the second file k, of nK spectra, as which_spectrum
// chose it; an answer asked for is the next default once it is read.
void read_chosen_second(int k, int nK, int K, Err& error) {
  read_sorted_second(k, K, error);
  if (error.ok() && nK > 1) remembered.second_spectrum.accept(K);
}

// A text answer with its remembered default, accepted as typed.
template <int N>
Text<N> ask_text(CTxt prompt, Remembered<Text<N>>& kept) {
  Text<N> answer;
  fragecd(prompt, answer, kept());
  kept.accept(answer);
  return answer;
}

double ask_real(CTxt prompt, Remembered<double>& kept) {
  const double answer = raskd(prompt, kept());
  kept.accept(answer);
  return answer;
}

void setup_ec(int function, int first_file, Err& error) {
  double value = 0;
  if (function == 81) {
    value = rolfgg(first_file, "E0", "meV", error);
    if (error.sub(1, 4) == "&pnf")
      return error.set("please define r-parameter \"E0\"");
    if (!error.ok()) return;
    remembered.ec_value.accept(value);
  } else {
    value = ask_real(" The argument", remembered.ec_value);
  }
  if (op.y_lhs) ask_real(" Its error", remembered.ec_error);
  const Text<40> name = ask_text(" Its name (#=value)", remembered.ec_name);
  const Text<40> unit = ask_text(" And its unit", remembered.ec_unit);
  if (name == "#")
    set_text(nice(value), "", nice(value));
  else
    set_text(name, unit, nice(value) + " = " + name.used() + unit.used());
}

// The second spectrum of "r2y"; false for the quiet end (0 answered).
bool setup_r2y(Err& error) {
  fragecd(" 2nd argument y'(r) where r is r-parameter", op.label,
          remembered.r2y_label());
  op.second_file =
      iaskd(" 2nd argument from file no.", remembered.second_file());
  const int nK = iolfg(op.second_file, "#spectra", error);
  if (!error.ok()) return true;
  remembered.second_file.accept(op.second_file);
  const int K = which_spectrum(nK);
  if (K == 0) return false;
  Text<40> name, unit;
  olfcnug(op.second_file, "y", name, unit, error);
  read_chosen_second(op.second_file, nK, K, error);
  if (!error.ok()) return true;
  set_text(
      name, unit,
      "y=" + op.label.used() + " from " + file_name(op.second_file, error));
  return true;
}

// The kind's questions once per command; false for a quiet end.
bool setup_kind(int function, const int* files, Err& error) {
  switch (op.kind) {
    case Kind::ec:
      setup_ec(function, files[0], error);
      return true;
    case Kind::ef: {
      Text<40> name, unit;
      fragec(" Name of the 2nd argument", name);
      if (lenu(name) > 0) unit = ask_text(" And its unit", remembered.ef_unit);
      set_text(name, unit, "");
      return true;
    }
    case Kind::r:
      // The label becomes the next default once a file has it.
      fragecd(" 2nd argument is r-parameter", op.label, remembered.r_label());
      set_text(op.label, op.text.unit, op.label.used());
      std::cout << "  -> argument = " << op.label.used() << "[rPar]\n";
      return true;
    case Kind::r2y:
      return setup_r2y(error);
    default:
      return true;
  }
}

void file_ef() {
  op.p2 = raskd(" The 2nd argument", op.p2);
  if (op.y_lhs) op.dp2 = raskd(" Its error", op.dp2);
  const std::string value = nice(op.p2);
  if (!(op.text.name == value)) {
    op.text.description.set(value + " = " + op.text.name.used() +
                            op.text.unit.used());
  } else {
    op.text.description.set(value);
    op.text.unit.blank();
  }
}

void file_one_point(int nK, Err& error) {
  if (nK != 1) return error.set("2nd arg \"if\" requires 1 spectrum / file");
  if (iolfg(op.second, "#spectra", error) != 1 && error.ok())
    return error.set("one-point-file has several specctra");
  if (!error.ok()) return;
  olfgetxyd(op.second, 1, n3, x3(), y3(), dy3(), error);
  if (!error.ok()) return;
  if (n3 != 1) return error.set("2nd file contains not just one point");
  op.p2 = y3()[0];
  op.dp2 = dy3()[0];
}

// Name, unit and description of the kinds that take y of a second file.
void second_y_text(Err& error) {
  Text<40> name, unit;
  olfcnug(op.second, "y", name, unit, error);
  if (error.ok())
    set_text(name, unit,
             "y=" + name.used() + " from " + file_name(op.second, error));
}

void file_integral(int k, Err& error) {
  int izx = 0, nZ2 = 0;
  setzxofz(k, op.second, op.zmap, izx, nZ2, error);
  if (izx <= 0)
    return error.set("SetZXofZ returns invalid iz2ofx=" + cl2(izx).used());
  if (!error.ok()) return;
  op.nZ1 = iolfg(k, "#Z", error);
  op.nK2 = iolfg(op.second, "#spectra", error);
  double* table = zreftable();
  for (int v = 1; v <= nZ2 && error.ok(); ++v) {
    int nK = 0;
    olfget1zofk(op.second, v, nK, table + (v - 1) * kMaxSpectra, error);
  }
  if (error.ok()) second_y_text(error);
}

void file_integral_1d(int k, Err& error) {
  const int nK2 = iolfg(op.second, "#spectra", error);
  if (!error.ok()) return;
  const int K = which_spectrum(nK2);
  if (K == 0) return error.set(" ");
  read_chosen_second(op.second, nK2, K, error);
  if (error.ok()) second_y_text(error);
  std::vector<double> z1(kMaxSpectra);
  int nK = 0;
  olfget1zofk(k, 1, nK, z1.data(), error);
  if (!error.ok()) return;
  op.matches.assign(nK, 0);
  getindex(" getting z", z1.data(), nK, x3(), n3, op.matches.data(), op.tol_x,
           error);
}

void file_per_point(int k, Err& error) {
  const bool same = op.kind == Kind::x || op.kind == Kind::y ||
                    op.kind == Kind::d || op.kind == Kind::n;
  if (same) op.second = k;
  op.pairing.assign(kMaxSpectra, 0);
  int nk = 0;
  getk2k(k, op.second, nk, op.pairing.data(), error);
  if (!error.ok()) return;
  const std::string from =
      same ? " from same file" : " from " + file_name(op.second, error);
  Text<40> name, unit;
  switch (op.kind) {
    case Kind::n:
      return set_text("no. of pt.", "", "n=no. of pt." + from);
    case Kind::x:
      olfcnug(op.second, "x", name, unit, error);
      return set_text(name, unit, "x=" + name.used() + from);
    case Kind::y:
    case Kind::y2:
      olfcnug(op.second, "y", name, unit, error);
      return set_text(name, unit, "y=" + name.used() + from);
    default:
      olfcnug(op.second, "y", name, unit, error);
      return set_text("d" + name.used(), unit, "dy=" + name.used() + from);
  }
}

void spectrum_es(int j, int nZ, const double* z) {
  std::string line = " spectrum " + cl3(j).used();
  if (nZ > 0) line += " ,z1=" + nice(z[0]);
  std::cout << line << " :\n";
  op.p2 = raskd("    The 2nd argument", op.p2);
  if (op.y_lhs) op.dp2 = raskd("    And its error", op.dp2);
}

void spectrum_integral(int j, const double* z, Err& error) {
  int j2 = 0;
  getkofkbyzx(op.nK2, z, op.nZ1, op.zmap, j2, error);
  if (!error.ok()) return error.set(error.used() + " " + cl3(j).used());
  olfgetxyd(op.second, j2, n3, x3(), y3(), dy3(), error);
  if (!error.ok()) return;
  if (j > n3)
    return error.set("integral spectrum has no channel " + cl3(j).used());
  op.p2 = y3()[j - 1];
  op.dp2 = dy3()[j - 1];
  if (x3()[j - 1] != z[0])
    std::cout << "Z of file 1 and X of file 2 are not the same!\n"
              << nice(z[0]) << '\n'
              << nice(x3()[j - 1]) << '\n';
}

void spectrum_per_point(int j, int n, const double* x, Err& error) {
  olfgetxyd(op.second, op.pairing[j - 1], n3, x3(), y3(), dy3(), error);
  if (!error.ok() || op.kind == Kind::n) return;
  op.channels = op.z_lhs ? 1 : n;
  op.matches.assign(op.channels, 0);
  getindex(" x-scale of spectrum " + cl3(j).used(), x, op.channels, x3(), n3,
           op.matches.data(), op.tol_point, error);
}

}  // namespace

const OperandText& operand_text() { return op.text; }

bool operand_setup(int function, CTxt label, CTxt proposed, int nfiles,
                   const int* files, Err& error) {
  op.y_lhs = label == "y";
  op.z_lhs = label.len() > 0 && label(1) == 'z';
  op.tol_x = 0.001;
  op.tol_point = 1e-6;
  if (!ask_kind(proposed, error)) return false;
  if (!setup_kind(function, files, error)) return false;
  if (!error.ok()) return false;
  if (needs_second_files()) {
    op.seconds.assign(nfiles, 0);
    getj2j(" 2nd Argument", files, nfiles, op.seconds.data(), error);
  }
  return error.ok();
}

void operand_file(int k, int position, int nK, Err& error) {
  if (needs_second_files()) op.second = op.seconds[position - 1];
  switch (op.kind) {
    case Kind::ec:
      op.p2 = remembered.ec_value();
      op.dp2 = remembered.ec_error();
      return;
    case Kind::ef:
      return file_ef();
    case Kind::r: {
      Text<24> unit;
      op.p2 = rolfg(k, op.label, unit, error);
      op.dp2 = 0;
      op.text.unit.set(unit);
      if (error.ok()) remembered.r_label.accept(op.label);
      return;
    }
    case Kind::r2y: {
      Text<24> unit;
      const double r = rolfg(k, op.label, unit, error);
      if (!error.ok()) return;
      remembered.r2y_label.accept(op.label);
      int m = 0;
      getindex(" getting r-parameter", &r, 1, x3(), n3, &m, op.tol_x, error);
      if (!error.ok()) return;
      op.p2 = y3()[m - 1];
      op.dp2 = dy3()[m - 1];
      return;
    }
    case Kind::one_point:
      file_one_point(nK, error);
      if (error.ok()) second_y_text(error);
      return;
    case Kind::es:
    case Kind::ep: {
      Text<40> name;
      fragec(" Name of the argument", name);
      const Text<40> unit =
          ask_text(" And its unit", op.kind == Kind::es ? remembered.es_unit
                                                        : remembered.ep_unit);
      set_text(name, unit, name.used());
      if (op.kind == Kind::ep) pointentryfile(error);
      return;
    }
    case Kind::z: {
      Text<40> name, unit;
      olfcnug(k, op.zname, name, unit, error);
      if (!error.ok()) return;
      set_text(name, unit, name.used());
      remembered.kind.accept(op.zname);
      return;
    }
    case Kind::i:
      return file_integral(k, error);
    case Kind::i1:
      return file_integral_1d(k, error);
    default:
      return file_per_point(k, error);
  }
}

void operand_spectrum(int j, int nZ, const double* z, int n, const double* x,
                      const int* flags, Err& error) {
  switch (op.kind) {
    case Kind::es:
      return spectrum_es(j, nZ, z);
    case Kind::z:
      if (op.iz > nZ)
        return error.set("cannot take " + op.zname.used() + " since nZ only " +
                         cl2(nZ).used());
      op.p2 = z[op.iz - 1];
      op.dp2 = 0;
      return;
    case Kind::i:
      return spectrum_integral(j, z, error);
    case Kind::i1:
      op.p2 = y3()[op.matches[j - 1] - 1];
      op.dp2 = dy3()[op.matches[j - 1] - 1];
      return;
    case Kind::ep:
      return pointentryspectrum(j, op.z_lhs ? 1 : n, x, flags, y3(), dy3(),
                                error);
    case Kind::x:
    case Kind::y:
    case Kind::d:
    case Kind::n:
    case Kind::y2:
    case Kind::d2:
      return spectrum_per_point(j, n, x, error);
    default:
      return;
  }
}

void operand_channel(int i, double& p2, double& dp2) {
  // The matched channel of the per-point kinds; "i1" keeps its matches
  // per spectrum, not per channel.
  const bool per_point = op.kind == Kind::x || op.kind == Kind::y ||
                         op.kind == Kind::d || op.kind == Kind::y2 ||
                         op.kind == Kind::d2;
  const int m = per_point ? op.matches[i - 1] - 1 : 0;
  switch (op.kind) {
    case Kind::ep:
      p2 = y3()[i - 1];
      dp2 = dy3()[i - 1];
      return;
    case Kind::n:
      p2 = i;
      dp2 = 0;
      return;
    case Kind::x:
      p2 = x3()[m];
      dp2 = 0;
      return;
    case Kind::y:
    case Kind::y2:
      p2 = y3()[m];
      dp2 = dy3()[m];
      return;
    case Kind::d:
    case Kind::d2:
      p2 = dy3()[m];
      dp2 = 0;
      return;
    default:
      p2 = op.p2;
      dp2 = op.dp2;
  }
}

}  // namespace orv
