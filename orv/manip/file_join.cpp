// File organisation: "mfj", the selected files joined into one.
#include <iostream>
#include <string>
#include <vector>

#include "manip/organisation.h"
#include "shell/file_commands.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

// Includes the "no." coordinate that name_z adds, so at most 18 collected names fit.
constexpr int kMaxJoinedZ = 19;
// Serves both as the highest parameter number asked for in a file and as the capacity of the table
// of names.
constexpr int kMaxJoinedR = 20;

struct Named {
  Text<40> name, unit;
};

// Finds name among the collected; a match with another unit sets the
// error. Appends a new one within capacity, else sets overflow.
void collect(std::vector<Named>& table, CTxt name, CTxt unit, size_t capacity,
             const char* overflow, Err& error) {
  // A name seen before with the same unit is not added again, so the table keeps the order of
  // first appearance: "T" in K from two files gives one entry, "T" in K and in meV an error.
  for (const Named& n : table) {
    if (!(n.name == name)) continue;
    if (!(n.unit == unit)) error.set("different units in " + name.used());
    return;
  }
  if (table.size() >= capacity) return error.set(overflow);
  table.push_back({Text<40>(name), Text<40>(unit)});
}

bool is_z_name(const std::vector<Named>& z, CTxt name) {
  for (const Named& n : z)
    if (n.name == name) return true;
  return false;
}

// Collects the union over the files: a z that a single file has becomes a coordinate of the whole
// output.
void collect_z(const int* files, int count, std::vector<Named>& z, Err& error) {
  for (int f = 0; f < count && error.ok(); ++f) {
    const int nZ = iolfg(files[f], "#Z", error);
    for (int i = 1; i <= nZ && error.ok(); ++i) {
      Text<40> name, unit;
      olfcnug(files[f], zlabel(i), name, unit, error);
      if (error.ok()) collect(z, name, unit, kMaxJoinedZ, "too many z", error);
    }
  }
}

void collect_r(const int* files, int count, const std::vector<Named>& z,
               std::vector<Named>& r, Err& error) {
  for (int f = 0; f < count && error.ok(); ++f) {
    for (int p = 1; p <= kMaxJoinedR && error.ok(); ++p) {
      // The label goes in as a request by number, such as "&pbn 3", and comes back as the
      // parameter's name, as "&empty" for a vacant place or as "&eop" past the last one.
      Text<kLabelChars> label("&pbn " + std::to_string(p));
      Text<24> unit;
      rolfg(files[f], label, unit, error);
      if (!error.ok() || label == "&eop") break;
      // A name that is a z coordinate somewhere is not a parameter of the output; copy_spectra
      // asks for its value spectrum by spectrum.
      if (label == "&empty" || is_z_name(z, label)) continue;
      collect(r, label, unit, kMaxJoinedR, "too many r-parameter", error);
    }
  }
}

// Real parameters equal in all files stay parameters of the output; the
// others move to the z coordinates.
void split_parameters(const int* files, int count, int out,
                      const std::vector<Named>& r, std::vector<Named>& z,
                      Err& error) {
  for (const Named& p : r) {
    std::vector<double> v(count);
    for (int f = 0; f < count && error.ok(); ++f)
      v[f] = rolfgg(files[f], p.name, p.unit, error);
    if (!error.ok()) return;
    bool equal = true;
    // Compared exactly, without a tolerance: 5 and 5 stay one parameter, 5 and 5.0001 become a z
    // coordinate.
    for (int f = 1; f < count; ++f) equal = equal && v[f] == v[0];
    if (equal) {
      rolfp(out, p.name, p.unit, v[0], error);
      continue;
    }
    // The output began as a copy of the first file's header, so the first file's value would
    // otherwise stand there for all spectra.
    rolfdel(out, p.name, error);
    if (!error.ok()) return;
    if (z.size() >= kMaxJoinedZ)
      return error.set("too many z - eliminate some z or r");
    z.push_back(p);
  }
}

void name_z(int out, const std::vector<Named>& z, Err& error) {
  // Keeps a place for "no.": 18 names pass and 19 fail, although collect_z accepts 19.
  if (z.size() + 1 > kMaxJoinedZ)
    return error.set("too many z - eliminate some z or r");
  int c = 0;
  for (const Named& n : z) olfcnup(out, zlabel(++c), n.name, n.unit, error);
  olfcnup(out, zlabel(++c), "no.", " ", error);
}

// K runs on over all files: inputs of 2 and 3 spectra give output spectra 1 to 5, with "no." = 1,
// 1, 2, 2, 2. The values must follow the order of z, since name_z labelled the coordinates in that
// order.
void copy_spectra(const int* files, int count, int out,
                  const std::vector<Named>& z, int& K, Err& error) {
  for (int f = 0; f < count && error.ok(); ++f) {
    const int nK = iolfg(files[f], "#spectra", error);
    for (int k = 1; k <= nK && error.ok(); ++k) {
      std::vector<double> values;
      for (const Named& n : z)
        values.push_back(rzolfgg(files[f], k, n.name, n.unit, error));
      // The place of the file in the selection, not its file number.
      values.push_back(f + 1);
      if (!error.ok()) return;
      olfputz(out, ++K, static_cast<int>(values.size()), values.data(), error);
      olfcopxyd(files[f], out, k, K, error);
    }
  }
}

}  // namespace

void tjoin(int count, const int numbers[], int out, CTxt label,
           CTxt description, Err& error) {
  if (count <= 0) return error.set("tJoin/ empty j-list");
  Text<80> joint, other;
  tolfg(numbers[0], label, joint, error);
  if (!error.ok()) return error.set("tJoin[1]" + error.used());
  bool differ = false;
  for (int f = 1; f < count; ++f) {
    tolfg(numbers[f], label, other, error);
    if (!error.ok()) return error.set("tJoin[2ff]" + error.used());
    // Characters are compared place by place over the length of the first text, and those that
    // differ are blanked: "run12a" and "run13a" leave "run1 a". The question is asked only if
    // something differed.
    for (int c = 1; c <= joint.len(); ++c)
      if (joint(c) != other(c)) {
        joint(c) = ' ';
        differ = true;
      }
  }
  if (differ) {
    kontrakt(joint);
    fragecd("Joint " + description.used(), joint, joint);
  }
  tolfp(out, label, joint, error);
}

// The order is binding: z names come before parameters, which are checked against them;
// split_parameters may still add to z, so naming follows it, and copying comes last.
void orgfilejoin(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  int out = 0, nK = 0, nKout = 0;
  olfheaddup(numbers[0], 0, out, nK, nKout, error);
  tjoin(count, numbers, out, "fil", "file name", error);
  tjoin(count, numbers, out, "tit", "title line", error);
  olfcomadd(out, "J", "", error);
  std::vector<Named> z, r;
  if (error.ok()) collect_z(numbers, count, z, error);
  if (error.ok()) collect_r(numbers, count, z, r, error);
  if (error.ok()) split_parameters(numbers, count, out, r, z, error);
  if (error.ok()) name_z(out, z, error);
  int K = 0;
  if (error.ok()) copy_spectra(numbers, count, out, z, K, error);
  if (!error.ok()) return;
  olfclos(out, K, error);
  // The inputs are deleted only once the joined file has been closed without error.
  if (error.ok() && in_place) filekill(count, numbers, error);
}

}  // namespace orv
