// Spectra organisation: "msf", each file broken into one new file per
// group of spectra, the names told apart by a suffix.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "directory/z_helpers.h"
#include "manip/organisation.h"
#include "manip/spectrum_groups.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/questions/text_question.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

// Lives as long as the program, so what choose_groups keeps in it carries over to the next
// command, while the suffix list is made anew each time.
GroupMemory groups_memory;

// Within one command: the suffix chosen for each z value.
using Suffixes = std::vector<std::pair<double, std::string>>;

// Finds z by exact comparison and returns the caller's fallback when it is absent.
std::string default_suffix(const Suffixes& memory, double z,
                           const std::string& value) {
  for (const auto& [v, suffix] : memory)
    if (v == z) return suffix;
  return value;
}

// Opens the output of the group that starts at spectrum K.
int open_group(int j, int K, CTxt fil, CTxt tit, CTxt zname, Suffixes& memory,
               Err& error) {
  int out = 0, nKin = 0, nKout = 0;
  olfheaddup(j, 0, out, nKin, nKout, error);
  double z = 0;
  olfget1z(j, K, 1, z, error);
  if (!error.ok()) return 0;
  const std::string value = nice_text(z);
  std::cout << "file starting at spectrum " << K << ", " << zname.used()
            << " = " << value << '\n';
  tolfp(out, "tit", tit.used() + " " + zname.used() + "=" + value, error);
  // The first group at z = 5 is offered "5"; if "a" is answered, later groups at z = 5, also in
  // the following files, are offered "a".
  Text<40> suffix(default_suffix(memory, z, value));
  fragecd("Add to file name", suffix, suffix);
  tolfp(out, "fil", fil.used() + suffix.used(), error);
  // The fallback "\n" marks a z not yet stored, so the first suffix given for a z stays its
  // default even if a later group answers differently.
  if (default_suffix(memory, z, "\n") == "\n" &&
      memory.size() < static_cast<size_t>(kMaxSpectra))
    memory.push_back({z, suffix.used()});
  return out;
}

bool break_file(int j, int position, Suffixes& memory, Err& error) {
  Text<40> fil;
  Text<80> tit;
  tolfg(j, "fil", fil, error);
  tolfg(j, "tit", tit, error);
  const int nK = iolfg(j, "#spectra", error);
  if (!error.ok()) return false;
  if (nK == 1) {
    error.set("there is only one spectrum");
    return false;
  }
  std::vector<bool> starts;
  choose_groups(groups_memory, position, j, nK, starts, false, error);
  Text<40> zname, zunit;
  olfcnug(j, "z1", zname, zunit, error);
  int out = 0, Kout = 0;
  // K counts from 1, starts from 0. With nK = 5 and starts true at 0 and 3, spectra 1 to 3 fill
  // one file and 4 to 5 the next, renumbered 1 and 2. starts[0] must be true, or spectrum 1 has no
  // output.
  for (int K = 1; K <= nK && error.ok(); ++K) {
    if (starts[K - 1]) {
      out = open_group(j, K, fil, tit, zname, memory, error);
      Kout = 0;
    }
    olfcopspe(j, out, K, ++Kout, error);
    // Testing K == nK first keeps starts[K] from being read past the last spectrum.
    if (K == nK || starts[K]) {
      tensorcheckz(out, error);
      if (error.ok()) olfclos(out, Kout, error);
    }
  }
  return error.ok();
}

}  // namespace

// The first error ends the loop; groups closed before it are not undone here.
void orgspectrabreak(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  Suffixes memory;
  for (int f = 0; f < count; ++f)
    if (!break_file(numbers[f], f + 1, memory, error)) return;
}

}  // namespace orv
