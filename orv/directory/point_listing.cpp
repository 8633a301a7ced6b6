// Directory listings: "dp", the data points of chosen spectra.
#include <iostream>
#include <vector>

#include "directory/listings.h"
#include "support/text/general_form.h"
#include "shell/memory/block_store.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/array_helpers.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr int kShownWhole = 12;  // longer spectra ask for their channels

// The answers of "dp", remembered for the whole run.
struct PointListingAnswers {
  int spectrum = 0;    // the spectrum last answered
  Text<320> channels;  // the channel list last answered other than "-"
};
PointListingAnswers answers;

struct Spectrum {
  int nZ = 0, n = 0;
  double z[kMaxZ];
  std::vector<double> x, y, dy;
  Spectrum() : x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels) {}
};

void print_channels(int K, const Spectrum& s, const bool* shown) {
  const std::string z1 =
      s.nZ > 0 ? general_form(s.z[0], 10, 4) : std::string(10, ' ');
  std::cout << cr3(K).str() << "#  z1 = " << z1 << '\n';
  for (int i = 1; i <= s.n; ++i) {
    if (!shown[i - 1]) continue;
    std::cout << " ch" << cr4(i).str() << "  x = "
              << general_form(s.x[i - 1], 12, 6) << ", y = "
              << general_form(s.y[i - 1], 12, 6) << " +-"
              << general_form(s.dy[i - 1], 10, 4) << "; dx = "
              << general_form(rstepat(s.x.data(), s.n, i), 10, 4) << '\n';
  }
}

// Shows the channels of spectrum K: all of a short spectrum, else the
// lists asked for until "-".
void show_spectrum(int K, const Spectrum& s) {
  static bool shown[kMaxChannels];
  if (s.n <= kShownWhole) {
    for (int i = 0; i < s.n; ++i) shown[i] = true;
    print_channels(K, s, shown);
    return;
  }
  Text<320> list(answers.channels);
  for (;;) {
    getnlist("  Show which channels", list, shown, s.n);
    if (list == "-") return;
    answers.channels.set(list);
    print_channels(K, s, shown);
    list.set("-");
  }
}

// Lists file j; false when the user answered 0 (the command ends).
bool list_file(int j, Spectrum& s, Err& error) {
  std::cout << " listing x-y for file " << cl3(j).used() << '\n';
  const int nK = (memblocknum(j) - kHeaderBlocks) / 4;
  for (;;) {
    int K = 1;
    if (nK <= 1) {
      std::cout << " there is just one spectrum\n";
    } else {
      K = iaskdmu(" Spectrum no. (0=quit)", answers.spectrum, 0, nK);
      if (K == 0) return false;
      answers.spectrum = K;
    }
    olfgetspe(j, K, s.nZ, s.z, s.n, s.x.data(), s.y.data(), s.dy.data(),
              error);
    if (!error.ok()) return false;
    if (s.n == 0) {
      std::cout << "  Spectrum is empty !\n";
    } else {
      show_spectrum(K, s);
      answers.spectrum = 0;
    }
    if (nK <= 1) return true;
  }
}

}  // namespace

void meminfoy(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  static Spectrum s;
  for (int f = 0; f < count; ++f)
    if (!list_file(numbers[f], s, error)) return;
}

}  // namespace orv
