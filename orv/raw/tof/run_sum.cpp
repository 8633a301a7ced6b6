// Time-of-flight reduction: summation of runs and background subtraction.
#include "raw/tof/run_sum.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "raw/tof/run_input.h"
#include "shell/memory/block_store.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/questions/real_question.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// Two spectra at a time.
struct Pair {
  // x, y and dy take the spectrum that is changed and written back, x2, y2 and dy2 the one that is
  // added to it or subtracted from it.
  std::vector<double> x = std::vector<double>(kMaxChannels);
  std::vector<double> y = std::vector<double>(kMaxChannels);
  std::vector<double> dy = std::vector<double>(kMaxChannels);
  std::vector<double> x2 = std::vector<double>(kMaxChannels);
  std::vector<double> y2 = std::vector<double>(kMaxChannels);
  std::vector<double> dy2 = std::vector<double>(kMaxChannels);
};

// The helpers and the public routines share this one pair. Each reads its spectra afresh, so
// nothing in it may be expected to survive a call to another of them.
Pair& work() {
  static const std::unique_ptr<Pair> pair = std::make_unique<Pair>();
  return *pair;
}

// The records of further runs and of the background, kept between calls.
TofRun& run_record() {
  static const std::unique_ptr<TofRun> r = std::make_unique<TofRun>();
  return *r;
}
// Separate from run_record because rrt_insum overwrites that one with each further run, also while
// it sums the background into this one.
TofRun& background_record() {
  static const std::unique_ptr<TofRun> r = std::make_unique<TofRun>();
  return *r;
}

void protocol_runs(int count, const int* runs) {
  tof_protocol(free_format({count, "run(s) to be read:"}));
  std::string line;
  for (int i = 0; i < count; ++i) {
    // Five columns, or the whole number after a blank (DCS runs have
    // seven digits).
    const std::string run = std::to_string(runs[i]);
    line += run.size() <= 5 ? cr5(runs[i]).str() : " " + run;
    // A line is written after every 20 runs and after the last: 45 runs give lines of 20, 20 and
    // 5.
    if (i % 20 == 19 || i == count - 1) {
      tof_protocol(line);
      line.clear();
    }
  }
}

// Adds run file j into the working file k, spectrum by spectrum.
void add_run(int k, int j, int nspec, Err& error) {
  Pair& w = work();
  for (int s = 1; s <= nspec; ++s) {
    int n = 0, n2 = 0;
    olfgetxyd(k, s, n, w.x.data(), w.y.data(), w.dy.data(), error);
    olfgetxyd(j, s, n2, w.x2.data(), w.y2.data(), w.dy2.data(), error);
    if (!error.ok()) return;
    // Channels are paired by index, so unequal lengths cannot be added. The spectra before s
    // already hold the sum at this point.
    if (n != n2) {
      error.set("RRT_InSum/ Inconsistent length of spectra " + cl4(s).str());
      return;
    }
    // Only the counts are added; dy is left alone because normalise_counts derives it from the
    // total. Counts of 9 and 16 give 25 and later an error of 5.
    for (int i = 0; i < n; ++i) w.y[i] += w.y2[i];
    olfputxyd(k, s, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
  }
}

// Counts per monitor (or counts) with the square root as error.
void normalise_counts(int k, int nspec, bool normalise, double monitor,
                      Err& error) {
  Pair& w = work();
  for (int s = 1; s <= nspec; ++s) {
    int n = 0;
    olfgetxyd(k, s, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
    for (int i = 0; i < n; ++i) {
      // The root must come from the undivided counts: 100 counts at monitor 4 become 25 +- 2.5,
      // whereas the root taken after the division would give 5.
      w.dy[i] = std::sqrt(w.y[i]);
      if (normalise) {
        w.dy[i] /= monitor;
        w.y[i] /= monitor;
      }
    }
    olfputxyd(k, s, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
  }
}

}  // namespace

void rrt_insum(bool normalise, CTxt instrument, int cycle, int count,
               const int* runs, int& k, TofRun& r, bool sum_equal, Err& error) {
  protocol_runs(count, runs);
  rrt_input(instrument, cycle, runs[0], k, r, error);
  if (!error.ok()) return;
  double monitor = r.monitor;
  for (int i = 1; i < count; ++i) {
    TofRun& further = run_record();
    int j = 0;
    rrt_input(instrument, cycle, runs[i], j, further, error);
    if (!error.ok()) return;
    // Each further run is compared with the first one, whose record stays unchanged, so small
    // differences cannot build up along the list.
    rrt_check("Sum numors/ ", r, further, error);
    if (!error.ok()) return;
    monitor += further.monitor;
    add_run(k, j, r.nspec, error);
    if (!error.ok()) return;
    // The run file goes before the next is read, so at most one extra file exists at a time. It
    // was made after k, so k keeps its number.
    memfiledel(j, error);
    if (!error.ok()) return;
  }
  const double E0 = rolfgg(k, "E0", "meV", error);
  if (!error.ok()) return;
  // For 239807 monitor counts at E0 = 3.12061 the root is about 2.848, which leaves about 84213.
  monitor /= std::sqrt(double(25.305f) / E0);
  rolfp(k, "cts[mon]", " ", monitor, error);
  rolfp(k, "at-mass", "amu", 1.0, error);
  if (!error.ok()) return;
  // Written as a negation so that NaN is caught as well as 0 and negative sums.
  if (normalise && !(monitor > 0.0)) {
    std::cout << "WARNING/ monitor = 0\n";
    monitor = rask("Enter monitor");
  }
  // Needed without normalisation too, since this is where dy is set.
  normalise_counts(k, r.nspec, normalise, monitor, error);
  if (!error.ok()) return;
  // Merging comes last because it combines the errors just computed. It also changes r.angle, so
  // the caller sees 0 for the spectra merged away.
  if (sum_equal) rrt_add(k, r.nspec, r.angle.data(), error);
}

void rrt_insub(bool normalise, CTxt instrument, int cycle, const bool* excluded,
               int count, const int* runs, int background_count,
               const int* background, int& k, TofRun& r, bool sum_equal,
               char* trouble, Err& error) {
  rrt_insum(normalise, instrument, cycle, count, runs, k, r, sum_equal, error);
  if (!error.ok()) return;
  // Runs after the sum because merging sets angles to 0: spectra merged away get 'a' here like the
  // monitors, whatever their excluded flag says.
  for (int s = 1; s <= r.nspec; ++s) {
    if (r.angle[s - 1] > 0.0)
      trouble[s - 1] = excluded[s - 1] ? 'x' : ' ';
    else
      trouble[s - 1] = 'a';
  }
  if (background_count == 0) return;
  tof_protocol("subtract background:");
  TofRun& b = background_record();
  int kb = 0;
  rrt_insum(normalise, instrument, cycle, background_count, background, kb, b,
            sum_equal, error);
  if (!error.ok()) return;
  // Both records carry the angles left by merging. A spectrum merged in one list but not in the
  // other compares, say, 0 with 10 degrees and ends in an error.
  rrt_check("Subtract background/ ", r, b, error);
  if (!error.ok()) return;
  Pair& w = work();
  for (int s = 1; s <= r.nspec; ++s) {
    int n = 0, n2 = 0;
    olfgetxyd(k, s, n, w.x.data(), w.y.data(), w.dy.data(), error);
    olfgetxyd(kb, s, n2, w.x2.data(), w.y2.data(), w.dy2.data(), error);
    if (!error.ok()) return;
    if (n != n2) {
      error.set("RRT_InSub/ Inconsistent length of spectra " + cl4(s).str());
      return;
    }
    for (int i = 0; i < n; ++i) {
      w.y[i] -= w.y2[i];
      // Independent errors add in squares: 3 and 4 give 5. The difference in y may be negative.
      w.dy[i] = std::sqrt(w.dy[i] * w.dy[i] + w.dy2[i] * w.dy2[i]);
    }
    olfputxyd(k, s, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
  }
  // The background file was made after k, so its removal leaves k's number valid.
  memfiledel(kb, error);
}

void rrt_add(int k, int nspec, double* angle, Err& error) {
  Pair& w = work();
  int i = 1;
  while (i <= nspec) {
    const double a = angle[i - 1];
    // Monitors and spectra already merged are stepped over one by one; they never start a group.
    if (!(a > 0.0)) {
      ++i;
      continue;
    }
    // j ends one past the group. The tolerance is measured from the first angle, not from the
    // neighbour: with 50.00, 50.04 and 50.08 the limit is 0.05, so the third starts a new group.
    int j = i + 1;
    while (j <= nspec && !(std::fabs(a - angle[j - 1]) > a / 1000.0)) ++j;
    if (j - i > 1) {
      int n = 0;
      olfgetxyd(k, i, n, w.x.data(), w.y.data(), w.dy.data(), error);
      if (!error.ok()) return;
      // dy holds squares until the group is complete; the root is taken with the mean.
      for (int c = 0; c < n; ++c) w.dy[c] *= w.dy[c];
      for (int m = i + 1; m < j; ++m) {
        int n2 = 0;
        olfgetxyd(k, m, n2, w.x2.data(), w.y2.data(), w.dy2.data(), error);
        if (!error.ok()) return;
        // The group shrinks to its shortest spectrum, as longer ones have no partner for their
        // last channels.
        n = std::min(n, n2);
        for (int c = 0; c < n; ++c) {
          w.y[c] += w.y2[c];
          w.dy[c] += w.dy2[c] * w.dy2[c];
        }
        // The angle 0 is the mark of a merged spectrum: rrt_insub codes it 'a' and rrt_sort leaves
        // it out of an output.
        angle[m - 1] = 0.0;
      }
      const int group = j - i;
      // Mean and its error: 10 +- 3 and 14 +- 4 give 12 +- 2.5, the 2.5 being sqrt(9 + 16) / 2.
      for (int c = 0; c < n; ++c) {
        w.y[c] /= group;
        w.dy[c] = std::sqrt(w.dy[c]) / group;
      }
      tof_protocol(ch1(group).str() + " spectra summed: " + cr4(i).str() +
                   cr4(j).str() + general_form(a, 9, 3));
      olfputxyd(k, i, n, w.x.data(), w.y.data(), w.dy.data(), error);
      if (!error.ok()) return;
    }
    i = j;
  }
}

void rrt_check(CTxt label, const TofRun& a, const TofRun& b, Err& error) {
  const std::string tag = CTxt(label).str();
  // Must come first, since the loop below indexes both angle lists up to a.nspec.
  if (a.nspec != b.nspec) {
    error.set(tag + "/ no. of data blocks " + cl4(a.nspec).used() + "<>" +
              cl4(b.nspec).str());
    return;
  }
  for (int s = 0; s < a.nspec; ++s) {
    if (std::fabs(b.angle[s] - a.angle[s]) >= 1.0) {
      error.set(tag + "/ angles too different");
      return;
    }
  }
  // The limit is a twentieth of the sum, about a tenth of the mean: 3.0 and 3.4 differ by 0.4
  // against 0.32 and fail, 3.0 and 3.2 pass. Both E0 must be set before the call, as rrt_input
  // does.
  if (std::fabs(a.E0 - b.E0) > 0.05 * (std::fabs(a.E0) + std::fabs(b.E0)))
    error.set(tag + "/ wavelengths too different");
}

}  // namespace orv
