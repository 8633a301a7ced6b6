// Channel selection: the dialog, its remembered state and the flags per
// spectrum.
#include "directory/channel_selection.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_correspondence.h"
#include "directory/spectrum_numerics.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/range_tests.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/subrange_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/list_syntax.h"

namespace orv {

namespace {

// Builds a 0/1 flag per channel in two stages that share the file-wide sel. selectchset runs once
// per file, in order of position: it settles the mode, asks what that mode needs and leaves the
// answers in sel, for modes 5 and 6 with a map into a second file. selectchget then runs per
// spectrum and turns those answers, or ones it asks itself when per_spectrum is set, into flags.
// Because sel outlives a command, old answers return as defaults, and two selections cannot be
// interleaved.
constexpr int kMaxRangeValues = 40;  // 20 subranges

// The remembered answers and what the current file's selection needs.
struct Selection {
  int option = 1;
  Text<320> list;                  // the channel list of modes 1 and 2
  Text<320> ranges_text;           // the answer of the subranges
  double ranges[kMaxRangeValues];  // modes 3 and 4: lower, upper, ...
  int nranges = 0;                 // values in ranges (twice the subranges)
  bool per_spectrum = false;       // modes 1 to 4 asked for every spectrum
  int same_spectra = 1, same_files = 1, inside = 1;
  bool ask_again = false;  // the files after the second ask again
  Text<20> prefix;
  int second = 0;  // the second file of modes 5 and 6
  double tolerance = 1e-5;
  // Holds channel numbers from 1, indexed by spectrum number minus 1. It is filled for one file
  // and must be rebuilt when the file changes.
  std::vector<int> xchannel;  // mode 5: channel of the 2nd x-scale per spectrum
  int nK2 = 0;                // mode 5: spectra of the second file
  std::vector<int> pairing;   // mode 6: spectrum of the 2nd file per spectrum
};
Selection sel;

std::string num(int i) { return std::to_string(i); }

std::string joined(CTxt a, const std::string& b) { return a.used() + b; }

void print_menu() {
  std::cout << " Select channels: range from\n"
               "    (1) channel number    (2) channel number backwards\n"
               "    (3) x-value           (4) y-value\n"
               "    (5) integral file     (6) data file's x-range\n"
               "    (7) local maxima      (8) local minima\n";
}

std::string list_prompt() {
  return joined(sel.prefix, " which channels") +
         (sel.option == 2 ? " (counting backwards)" : "");
}

// Asks the channel list for channels 1 .. n; false on the escape "-".
bool ask_list(int n, Err& error) {
  fragenlist(list_prompt(), sel.list, n);
  if (sel.list == "-") {
    error.set(" ");
    return false;
  }
  return true;
}

void ask_ranges(CTxt prompt) {
  raskonoff(prompt, sel.ranges_text, sel.ranges, kMaxRangeValues, sel.nranges);
}

void ask_channel_list(int k, int nK, Txt description, Err& error) {
  std::vector<int> counts(kMaxSpectra);
  int n = 0;
  olfgetnofk(k, n, counts.data(), error);
  if (!error.ok()) return;
  const int lo = *std::min_element(counts.begin(), counts.begin() + nK);
  const int hi = *std::max_element(counts.begin(), counts.begin() + nK);
  if (lo == hi)
    std::cout << " each spectrum has " << num(lo) << " channels\n";
  else
    std::cout << " the spectra have between " << num(lo) << " and " << num(hi)
              << " channels\n";
  // The list is limited to the shortest spectrum so that it fits them all: with 100 and 120
  // channels it is asked for 1 .. 100.
  if (ask_list(lo, error)) description.set(sel.list);
}

void ask_integral_file(int k, int nK, Txt description, Err& error) {
  std::vector<double> z(kMaxSpectra);
  int n = 0;
  olfget1zofk(k, 1, n, z.data(), error);
  if (!error.ok()) return;
  sel.second = iaskdmu(" Take x-range from Y-data of file", sel.second, 0, 99);
  if (sel.second == 0) return error.set(" ");
  bool same_length = false, common = false;
  int N1 = 0, nc = 0;
  std::vector<double> xc(kMaxChannels);
  std::vector<int> offsets(kMaxSpectra);
  commonscale(sel.second, 0, same_length, N1, common, nc, xc.data(),
              offsets.data(), error);
  if (!error.ok()) {
    std::cout << "mcd/ 2nd file/ error in CommonScale\n";
    return;
  }
  // Only a rectangular grid lets one channel number, found once per z, serve in every spectrum of
  // the second file; nc == N1 rules out equally long but shifted scales.
  if (!(same_length && common && nc == N1))
    return error.set("2nd file has no rectangular grid");
  sel.xchannel.assign(nK, 0);
  getindex("x-scale of 2nd file -> z-scale of 1st file", z.data(), nK,
           xc.data(), nc, sel.xchannel.data(), sel.tolerance, error);
  if (!error.ok()) return;
  sel.nK2 = iolfg(sel.second, "#spectra", error);
  Text<64> name;
  tolfg(sel.second, "fil", name, error);
  if (!error.ok()) return;
  std::cout << " 2nd file contains " << num(sel.nK2) << " spectra\n";
  sel.inside =
      qaskd(joined(sel.prefix, " #1..#2, #3.. (else : ..#1,#2..)"), sel.inside);
  description.set((sel.inside ? "inside " : "outside ") + name.used());
}

void ask_data_file(int k, Txt description, Err& error) {
  sel.second = iaskdmu(" Take x-range from x-range of file", sel.second, 0, 99);
  if (sel.second == 0) return error.set(" ");
  sel.pairing.assign(kMaxSpectra, 0);
  int nk = 0;
  getk2k(k, sel.second, nk, sel.pairing.data(), error);
  Text<64> name;
  tolfg(sel.second, "fil", name, error);
  if (error.ok()) description.set("inside x-range of " + name.used());
}

void ask_selection(int k, int nK, Txt description, Err& error) {
  switch (sel.option) {
    case 1:
    case 2:
      return ask_channel_list(k, nK, description, error);
    case 3:
    case 4:
      ask_ranges(joined(sel.prefix, " ranges"));
      return description.set(sel.ranges_text);
    case 5:
      return ask_integral_file(k, nK, description, error);
    case 6:
      return ask_data_file(k, description, error);
    case 7:
      return description.set("local maxima");
    default:
      return description.set("local minima");
  }
}

// Both ends belong to a range, and a trailing unpaired value is ignored. With ranges 1, 2, 5, 8
// the value 2 is selected and 3 is not; with no ranges nothing is.
bool in_ranges(double v) {
  for (int r = 0; r + 1 < sel.nranges; r += 2)
    if (v >= sel.ranges[r] && v <= sel.ranges[r + 1]) return true;
  return false;
}

// Mode 5: the boundaries b(m), the y of every spectrum m of the second
// file at the channel matched to spectrum j, alternate the state.
void boundary_flags(int j, int n, const double* x, int* flags, Err& error) {
  std::vector<double> x2(kMaxChannels), y2(kMaxChannels), b;
  for (int m = 1; m <= sel.nK2; ++m) {
    int n2 = 0;
    olfgetxy(sel.second, m, n2, x2.data(), y2.data(), error);
    if (!error.ok()) return;
    b.push_back(y2[sel.xchannel[j - 1] - 1]);
  }
  // Equal boundaries pass this test; they flip the state twice at one x and so enclose nothing.
  if (!std::is_sorted(b.begin(), b.end()))
    return error.set("ranges for spectrum " + num(j) + " not sorted");
  bool state = !sel.inside;
  size_t next = 0;
  for (int i = 0; i < n; ++i) {
    // Passes every boundary at or below x[i], so a range includes its lower end but not its upper
    // one. next never goes back, hence x must be ascending. With boundaries 2 and 5, x = 1, 2, 4,
    // 5 gives 0, 1, 1, 0 for inside = 1 and 1, 0, 0, 1 for inside = 0. After the last boundary the
    // state holds to the end.
    while (next < b.size() && !(x[i] < b[next])) {
      state = !state;
      ++next;
    }
    flags[i] = state ? 1 : 0;
  }
}

// Comparisons are strict, and the two end channels have just one neighbour to beat. For maxima y =
// 1, 3, 2 gives 0, 1, 0, while the plateau in 1, 3, 3, 2 gives no flag.
void extremum_flags(bool maxima, int n, const double* y, int* flags,
                    Err& error) {
  if (n < 2) return error.set("not enough channels");
  auto above = [&](double a, double b) { return maxima ? a > b : a < b; };
  flags[0] = above(y[0], y[1]);
  flags[n - 1] = above(y[n - 1], y[n - 2]);
  for (int i = 1; i + 1 < n; ++i)
    flags[i] = above(y[i], y[i - 1]) && above(y[i], y[i + 1]);
}

}  // namespace

// Call it with positions 1, 2, 3 and so on in turn: position 1 chooses the mode, position 2
// decides ask_again, and later files obey that decision. When a selection is reused, description
// is left as it was.
void selectchset(CTxt prefix, int k, int position, Txt description,
                 Err& error) {
  sel.prefix.set(prefix.sub(1, 20));
  const int nK = iolfg(k, "#spectra", error);
  if (!error.ok()) return;
  if (position == 1) {
    print_menu();
    sel.option = iaskdmu(" Option", sel.option, 0, 8);
    if (sel.option == 0) return error.set(" ");
  }
  if (position == 2) {
    // Only a selection of modes 1 to 4 made for the whole file can be carried over. The maps of
    // modes 5 and 6 belong to one file's spectra, so later files must be asked again.
    if (sel.option <= 4 && !sel.per_spectrum) {
      sel.same_files =
          qaskd(" The same selection for all files", sel.same_files);
      sel.ask_again = sel.same_files == 0;
    } else {
      sel.ask_again = true;
    }
  }
  if (position != 1 && !sel.ask_again) return;
  if (nK == 1) {
    sel.per_spectrum = false;
  } else if (sel.option <= 4) {
    sel.same_spectra =
        qaskd(" The same selection for all spectra", sel.same_spectra);
    sel.per_spectrum = sel.same_spectra == 0;
  } else {
    sel.per_spectrum = false;
  }
  // The actual question waits for selectchget, which knows the spectrum and its channel count.
  if (sel.per_spectrum) return description.set("as given per spectrum");
  ask_selection(k, nK, description, error);
}

// Needs a successful selectchset first. When error comes back set, flags may be unwritten.
void selectchget(int j, int n, const double* x, const double* y,
                 const double* /*dy*/, int* flags, Err& error) {
  if (sel.per_spectrum && sel.option <= 2) {
    std::cout << " spectrum " << num(j) << " contains " << num(n)
              << " channels\n";
    if (!ask_list(n, error)) return;
  }
  if (sel.per_spectrum && (sel.option == 3 || sel.option == 4))
    ask_ranges(" Spectrum " + num(j) + " : " + joined(sel.prefix, " ranges"));
  switch (sel.option) {
    case 1:
    case 2: {
      // Static, so the buffer is shared by all calls; n must not exceed kMaxChannels.
      static bool t[kMaxChannels];
      decnlist(sel.list, t, n, error);
      if (!error.ok()) return;
      // Mode 2 mirrors the decoded list: with n = 10, t[0] sets flags[9], the last channel.
      for (int i = 0; i < n; ++i)
        flags[i] = sel.option == 1 ? t[i] : t[n - 1 - i];
      return;
    }
    case 3:
    case 4:
      for (int i = 0; i < n; ++i)
        flags[i] = in_ranges(sel.option == 3 ? x[i] : y[i]) ? 1 : 0;
      return;
    case 5:
      return boundary_flags(j, n, x, flags, error);
    case 6: {
      std::vector<double> x2(kMaxChannels), y2(kMaxChannels);
      int n2 = 0;
      olfgetxy(sel.second, sel.pairing[j - 1], n2, x2.data(), y2.data(), error);
      if (!error.ok()) return;
      if (n2 < 2) return error.set(" less than two channels in 2nd file");
      // Only the first and last channel of the paired spectrum set the range; they are taken for
      // the extremes of its x.
      for (int i = 0; i < n; ++i)
        flags[i] = qrinside(x[i], x2[0], x2[n2 - 1]) ? 1 : 0;
      return;
    }
    case 7:
    case 8:
      return extremum_flags(sel.option == 7, n, y, flags, error);
    default:
      // Option 0, left behind by an escaped menu, also lands here if the caller goes on despite
      // the error.
      absturz("SelectChGet", "iModX oor");
  }
}

}  // namespace orv
