// Time-of-flight reduction: elastic peak determination.
#include "raw/tof/elastic_peak.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "raw/tof/tof_protocol.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/ml/parameter_register.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// Locates each spectrum's elastic peak by comparing it with the others of the run. The highest
// channels give a common mean position and height; then outliers are coded and the rest refined in
// rounds, each judged by the means of the round before. The trouble codes carry the state between
// rounds: only a blank one keeps a spectrum in play, and none is cleared here. During the rounds
// intensity holds peak heights, while the integrals wait in a separate store.
struct Spectrum : SpectrumBuffer {
  int n = 0;
};

void both(const std::string& line) {
  std::cout << line << '\n';
  tof_protocol(line);
}

void rejection(const char* text, int s, double value, double mean) {
  both(std::string(text) + cr3(s).str() + ": " + general_form(value, 8, 3) +
       "vs mean " + general_form(mean, 8, 3));
}

// First pass: the highest channel of every good spectrum; the sums of
// position times height and of height, and the count.
bool first_pass(int k, int nspec, const double* angle, double* position,
                double* intensity, char* trouble, Spectrum& sp, double& s1,
                double& s2, int& good, Err& error) {
  tof_protocol("  first pass");
  for (int s = 1; s <= nspec; ++s) {
    olfgetxyd(k, s, sp.n, sp.x.data(), sp.y.data(), sp.dy.data(), error);
    if (!error.ok()) return false;
    if (trouble[s - 1] != ' ') continue;
    // An angle of 0 or below ends the whole determination, so the caller must have given such
    // spectra a trouble code beforehand.
    if (!(angle[s - 1] > 0.0)) {
      error.set(
          "EPeak/ Invalid angle (should have been detected earlier), K =" +
          cl4(s).str());
      return false;
    }
    // Starting at 0 with a strict comparison means that equal maxima yield the first channel, and
    // that a spectrum with no positive count is coded "0".
    double top = 0.0;
    int at = 1;
    for (int c = 1; c <= sp.n; ++c) {
      if (sp.y[c - 1] > top) {
        top = sp.y[c - 1];
        at = c;
      }
    }
    if (top == 0.0) {
      both("  > no counts in data block " + std::to_string(s));
      trouble[s - 1] = '0';
      continue;
    }
    position[s - 1] = at;
    intensity[s - 1] = top;
    s1 += at * top;
    s2 += top;
    ++good;
  }
  return true;
}

// The centroid over the half-height width and the integral over twice
// that width on each side; false when the centroid window does not sum
// above 0 (the position then stays when the sum is 0).
bool refine(int s, const Spectrum& sp, double height, double& position,
            double& integral) {
  const int n = sp.n;
  const double half = 0.5 * height;
  const int D = static_cast<int>(std::lround(position));
  // The first pass gives a channel inside the spectrum, but a centroid over counts of mixed sign
  // can fall outside, and D is the centre for indexing below.
  if (D < 1 || D > n) {
    std::cout << " problems with peak: K imax ileft iright : " << s << ' ' << D
              << '\n';
    absturz("RRT_EPeak", "peak outside the spectrum");
  }
  // The spectrum's ends serve as limits when the counts do not fall below half height on that
  // side.
  int il = 1, ir = n;
  for (int c = D - 1; c >= 1; --c)
    if (sp.y[c - 1] < half) {
      il = c;
      break;
    }
  for (int c = D + 1; c <= n; ++c)
    if (sp.y[c - 1] < half) {
      ir = c;
      break;
    }
  const int G = ir - il + 1;
  // Both windows are cut to the same reach left and right of D, so an edge does not pull the
  // centroid to one side. With D = 100, il = 97 and ir = 104, G is 8: the centroid takes channels
  // 92 to 108, the integral 84 to 116.
  const int H = std::min({G, D - 1, n - D});
  const int W = std::min({2 * G, D - 1, n - D});
  double L = 0.0, M = 0.0, I = 0.0;
  for (int c = std::max(1, std::min(D - H, D));
       c <= std::max(D, std::min(D + H, n)); ++c) {
    L += c * sp.y[c - 1];
    M += sp.y[c - 1];
  }
  for (int c = std::max(1, std::min(D - W, D));
       c <= std::max(D, std::min(D + W, n)); ++c)
    I += sp.y[c - 1];
  integral = I;
  if (M != 0.0) position = L / M;
  return M > 0.0;
}

}  // namespace

void rrt_epeak(int k, int nspec, const double* angle, double* position,
               double* intensity, char* trouble, Err& error) {
  static const std::unique_ptr<Spectrum> spectrum =
      std::make_unique<Spectrum>();
  Spectrum& sp = *spectrum;
  // The integrals of this determination: a spectrum rejected at once
  // reports none, never one of an earlier run.
  std::vector<double> store(std::max(nspec, 0), 0.0);
  double s1 = 0.0, s2 = 0.0;
  int good = 0;
  if (!first_pass(k, nspec, angle, position, intensity, trouble, sp, s1, s2,
                  good, error))
    return;
  // Tall peaks weigh more in this first mean; later rounds weigh spectra equally. Without a good
  // spectrum the quotients are undefined, but the next round then examines nothing and leaves at
  // good < 1.
  double mean_position = s1 / s2;
  double mean_height = s2 / good;
  const double xtol = iexemlp("tof-epeak-xtol-i");
  const double ytol = iexemlp("tof-epeak-ytol-i");
  const double xtol_f = iexemlp("tof-epeak-xtol-f");
  const double ytol_f = iexemlp("tof-epeak-ytol-f");
  if (xtol < 1 || ytol < 1 || xtol_f < 1 || ytol_f < 1) {
    error.set("Please set tolerances in orv.su");
    return;
  }
  tof_protocol("  second pass");
  for (;;) {
    const int previous = good;
    good = 0;
    double positions = 0.0, heights = 0.0;
    for (int s = 1; s <= nspec; ++s) {
      if (trouble[s - 1] != ' ') continue;
      const double h = intensity[s - 1];
      // The height tolerance is a factor both ways: with a mean of 200 and ytol 5, heights from 40
      // to 1000 pass.
      if (h < mean_height / ytol) {
        rejection("  > peak too small in spectrum ", s, h, mean_height);
        trouble[s - 1] = 'v';
        continue;
      }
      if (h > mean_height * ytol) {
        rejection("  > elefantic peak in spectrum ", s, h, mean_height);
        trouble[s - 1] = 'g';
        continue;
      }
      if (std::fabs(position[s - 1] - mean_position) > xtol) {
        rejection("  > excentric peak in spectrum ", s, position[s - 1],
                  mean_position);
        trouble[s - 1] = 'e';
        continue;
      }
      olfgetxyd(k, s, sp.n, sp.x.data(), sp.y.data(), sp.dy.data(), error);
      if (!error.ok()) return;
      // The refined position replaces the old one and is the starting point of the next round; h
      // stays the original height, so heights are compared with heights.
      if (!refine(s, sp, h, position[s - 1], store[s - 1])) {
        both("  > negative peak in spectrum " + std::to_string(s));
        trouble[s - 1] = '-';
      }
      positions += position[s - 1];
      heights += h;
      ++good;
    }
    if (good < 1) {
      std::cout << "  > no spectrum has good shape\n";
      tof_protocol(
          "  > no spectrum in good shape/ mean peak position undefined");
      return;
    }
    mean_position = positions / good;
    mean_height = heights / good;
    // The count cannot rise, since codes are not cleared, so the rounds end once it stops falling.
    if (good >= previous) break;
  }
  // Only now may the integrals replace the heights, which the rounds needed for their tests.
  for (int s = 1; s <= nspec; ++s) intensity[s - 1] = store[s - 1];
}

}  // namespace orv
