// Raw data import: one ILL backscattering numor, interpreted for its
// instrument: detectors and channels from the header, the energy axis from
// the Doppler drive or an energy block, the monitor trimmed where it is
// weak, and the counts of every detector.
#include "raw/backscattering_numors.h"

#include <cmath>
#include <iostream>
#include <string>

#include "raw/ill_numor.h"
#include "raw/raw_file.h"
#include "support/crash.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

// The answers kept for the whole run as the next defaults.
struct ReadIllAnswers {
  int cycle = 0;             // the cycle of the last numor
  Text<1> up_down{"b"};      // up (u), down (d) or both (b) scans
};
ReadIllAnswers answers;

const double kEnergyConstant = double(81.8055f);  // meV A^2
constexpr double kPi = 3.14159265358979323846;

enum class Outcome {
  done,   // the record holds the numor, or m = 0
  again,  // a file failure: bell, and the numor question again
};

enum class Axis { doppler, energy_block, in13_block };

// What the header says of the numor.
struct Layout {
  Axis axis = Axis::doppler;
  int skip = 0;      // blocks before the scan read (down scan of IN13)
  bool sum = false;  // up and down scans added
};

void say(const std::string& line) { std::cout << line << '\n'; }

std::string num(int i) { return std::to_string(i); }

// Reads block b of the numor into buffer; false (message printed by
// medir) when it cannot.
struct Numor {
  CTxt instrument;
  int cycle;
  int number;
  NumorHeader header;
  int found = 0;  // counts held by the block read last
  bool block(int b, NumorCounts& buffer) {
    return medir(instrument, cycle, number, b, header, buffer, &found);
  }
};

// Counts of a block as real numbers, so that two scans add without
// overflow.
using Channels = std::array<double, kNumorCounts>;

// Reads block b of the numor into channels.
bool read_channels(Numor& numor, int b, Channels& channels) {
  NumorCounts counts{};
  if (!numor.block(b, counts)) return false;
  for (int i = 0; i < kNumorCounts; ++i) channels[i] = counts[i];
  return true;
}

// The block read last holds the n channels that the header announces;
// a shorter one would leave the rest of the spectrum at 0.
bool holds_channels(const Numor& numor, int n, const std::string& what) {
  if (numor.found >= n) return true;
  say("ReadILL/ " + what + " holds " + num(numor.found) + " counts, header " +
      num(n));
  return false;
}

// Adds block b of the numor to sum; false when it cannot be read (found
// is then 0).
bool add_block(Numor& numor, int b, Channels& sum) {
  Channels more;
  if (!read_channels(numor, b, more)) return false;
  for (int i = 0; i < kNumorCounts; ++i) sum[i] += more[i];
  return true;
}

// The IN13 question for a numor of an up and a down scan.
void ask_up_down(Layout& layout, int m) {
  for (;;) {
    Text<1> answer;
    const Text<1> def = answers.up_down;
    fragecd("Take up (u), down (d) or both (b) scans", answer, def);
    minuskeln(answer);
    if (answer == "u" || answer == "d" || answer == "b") {
      answers.up_down = answer;
      if (answer == "d") layout.skip = m + 2;
      if (answer == "b") layout.sum = true;
      return;
    }
    gong(3);
  }
}

// The scattering angles of the m detectors.
void fill_angles(NumorRecord& r, const NumorHeader& h, CTxt instrument) {
  for (int j = 1; j <= r.m; ++j) {
    if (!(instrument == "IN16")) {
      r.two_theta[j - 1] = h.p2(j);
    } else if (r.m >= 20 && j <= 20) {
      r.two_theta[j - 1] = double(h.p2(j)) + 5.0 * (double(h.p1(65)) - 1.0);
    } else if (r.m >= 20) {
      r.two_theta[j - 1] = h.p2(j);
    } else {
      r.two_theta[j - 1] = h.p2(20 + j);
    }
  }
}

// Temperature, coders, angles, E0 from the d-spacing, analyser shifts.
void fill_constants(NumorRecord& r, const NumorHeader& h, CTxt instrument) {
  const bool in10 = instrument == "IN10", in13 = instrument == "IN13";
  r.T = in10 ? 0.0 : in13 ? h.p1(9) : h.p1(10);
  for (int k = 1; k <= 30; ++k)
    r.coders[k - 1] = in10 || in13 ? h.p1(50 + k) : h.p1(30 + k);
  fill_angles(r, h, instrument);
  double d = h.p1(80);
  if (in10) d = h.p1(84);
  if (in13) {
    const double t = double(h.p1(91)) - 28.0;
    d = double(h.p1(82)) *
        (1.0 + double(h.p1(89)) * t + 0.5 * double(h.p1(90)) * t * t);
  }
  r.E0 = kEnergyConstant / ((2.0 * d) * (2.0 * d));
  for (int j = 1; j <= r.m; ++j) {
    const double tangent = std::tan(double(h.p2(50 + j)) * 0.5 * kPi / 180.0);
    r.shift[j - 1] = r.E0 * tangent * tangent;
  }
}

// The IN10 energy block: x0 and dx from its first and last non-zero
// entries, asked when the scale is not equidistant. False when the block
// cannot be read or holds no entry.
bool in10_energies(Numor& numor, NumorRecord& r, int n) {
  NumorCounts E{};
  bool readable = numor.block(r.m + 2, E);
  int i1 = 0, i2 = 0;
  for (int i = 1; readable && i <= n && i1 == 0; ++i)
    if (E[i - 1] != 0) i1 = i;
  for (int i = n; readable && i >= 1 && i2 == 0; --i)
    if (E[i - 1] != 0) i2 = i;
  if (i1 == 0) {
    say("FATAL ERROR :");
    say("Medir cannot read the energy block.");
    return false;
  }
  const double s = numor.header.p1(23);
  auto e = [&](int i) {
    return i <= kNumorCounts ? E[i - 1] / (1000.0 * s) : 0.0;
  };
  r.dx = e(i1 + 1) - e(i1);
  r.x0 = e(i1) - (i1 - 1) * r.dx;
  for (int i = i1 + 1; i <= i2; ++i) {
    if (std::fabs(e(i) - e(i - 1) - r.dx) > 0.001 * r.dx) {
      gong(5);
      say("Energy scale is not equidistant: i = " + num(i));
      say("Notreparatur :");
      r.x0 = rask("E(#1) [ueV]") / 1000.0;
      r.dx = rask("dE    [ueV]") / 1000.0;
      break;
    }
  }
  return true;
}

// The IN13 energy block: equidistant by its integer readings.
Outcome in13_energies(Numor& numor, NumorRecord& r, int n) {
  NumorCounts E{};
  if (!numor.block(r.m + 3, E)) {
    say("problem with Medir reading energies ");
    return Outcome::again;
  }
  r.x0 = E[0] / 100000.0;
  r.dx = (double(E[1]) - double(E[0])) / 100000.0;
  if (n >= 1 && (static_cast<long long>(E[n - 1]) - E[0]) !=
                    static_cast<long long>(n - 1) * (E[1] - E[0])) {
    say("energy scale not equidistant ????");
    r.m = 0;
  }
  return Outcome::done;
}

// Cuts the channels at both ends whose monitor is at most a tenth of the
// mean, pass after pass until a pass cuts none. False when the monitor
// holds no counts.
bool trim(const Channels& monitor, int& n, int& first) {
  first = 1;
  int last = n;
  for (;;) {
    const int k = last - first + 1;
    double mean = 0.0;
    for (int i = first; i <= last; ++i) mean += monitor[i - 1];
    mean /= k;
    if (!(mean > 0.0)) {
      say("ReadILL/ monitor holds no counts");
      return false;
    }
    while (monitor[first - 1] <= 0.1 * mean) ++first;
    while (monitor[last - 1] <= 0.1 * mean) --last;
    say("ReadILL/ nR = " + num(n) + " -> " + num(last) + "; nL = 1 -> " +
        num(first));
    n = last - first + 1;
    if (n == k) return true;
  }
}

// The numor of the header read: channels, detectors and axis.
Outcome interpret(Numor& numor, NumorRecord& r, Layout& layout, int& n) {
  const NumorHeader& h = numor.header;
  const CTxt inst = numor.instrument;
  if (inst == "IN10") {
    r.m = truncated(h.p1(20));
    const float mode = h.p1(22);
    if (mode == 0.0f) {
      layout.axis = Axis::doppler;
      n = truncated(double(h.I(2)) - 1.0);
    } else if (mode == 12.0f || mode == 13.0f) {
      layout.axis = Axis::energy_block;
      n = h.I(2);
    } else {
      say(" ReadILL/ IN10 A or B ?? p1(22) = " + nice_text(mode));
      r.m = 0;
      return Outcome::done;
    }
  } else if (inst == "IN13") {
    r.m = truncated(double(h.p1(8)) - 2.0);
    n = truncated(h.p1(7));
    layout.axis = Axis::in13_block;
  } else {
    r.m = truncated(h.p1(8));
    n = truncated(double(h.p1(7)) - 1.0);
    layout.axis = Axis::doppler;
  }
  // A negative detector count reads as none: the numor ends like one
  // without detectors.
  if (r.m < 0) r.m = 0;
  if (r.m == 0) return Outcome::done;
  if (n > kBsChannels || r.m > kBsDetectors) {
    say("ReadILL/ more than 1024 channels or 35 detectors");
    return Outcome::again;
  }
  if (inst == "IN13") {
    say("ReadILL/ IN13/ " + num(n) + " " + num(r.m) + " " + num(h.I(1)));
    if (static_cast<long long>(h.I(1)) == 2LL * r.m + 4) {
      ask_up_down(layout, r.m);
    } else if (static_cast<long long>(h.I(1)) != r.m + 2LL) {
      say("FATAL ERROR :");
      say("Problems with data format.");
      say("Number of blocks fits neither to up - scannor to up and down - "
          "scan.");
      r.m = 0;
    }
  }
  return Outcome::done;
}

// Reads the numor; the record holds it when done with m > 0.
Outcome read_numor(Numor& numor, NumorRecord& r) {
  NumorCounts buffer{};
  if (!numor.block(1, buffer)) return Outcome::again;
  Layout layout;
  int n = 0;
  if (interpret(numor, r, layout, n) == Outcome::again) return Outcome::again;
  if (r.m == 0) return Outcome::done;
  const NumorHeader& h = numor.header;
  fill_constants(r, h, numor.instrument);

  const bool in16 = numor.instrument == "IN16";
  double E0m = 0.0, W = 0.0;
  if (layout.axis == Axis::energy_block) {
    if (!in10_energies(numor, r, n)) {
      r.m = 0;
      return Outcome::done;
    }
  } else if (layout.axis == Axis::doppler) {
    const double lambda = 2.0 * double(in16 ? h.p1(70) : h.p1(82));
    E0m = kEnergyConstant / (lambda * lambda);
    const double f = in16 ? h.p1(3) : h.p1(2);
    const double k = in16 ? 1593991700.0 : 1965676900.0;
    W = f * k * 4.135701327e-12 / lambda;
  } else {
    if (in13_energies(numor, r, n) == Outcome::again) return Outcome::again;
    if (r.m == 0) return Outcome::done;
  }

  // Every block read holds the n channels of the header.
  const int announced = n;
  Channels monitor;
  if (!read_channels(numor, r.m + 1 + layout.skip, monitor)) {
    say("problems with Medir reading monitor-data ");
    return Outcome::again;
  }
  if (!holds_channels(numor, announced, "monitor")) return Outcome::again;
  if (layout.sum && !add_block(numor, 2 * r.m + 3, monitor)) {
    say("problems with Medir reading monitor-data of");
    say("second scan of up and down scan");
    return Outcome::again;
  }
  if (layout.sum && !holds_channels(numor, announced, "monitor"))
    return Outcome::again;
  int first = 1;
  if (n >= 1 && !trim(monitor, n, first)) return Outcome::again;
  if (layout.axis == Axis::doppler) {
    r.dx = n > 0 ? 2.0 * W / n : 0.0;
    r.x0 = r.E0 - (n - 1) * r.dx * 0.5 - E0m;
  } else {
    r.x0 += (first - 1) * r.dx;
  }
  for (int i = 1; i <= n; ++i) r.mon(i) = monitor[first + i - 2];

  for (int j = 1; j <= r.m; ++j) {
    const std::string spectrum = "spectrum " + num(j);
    Channels counts;
    if (!read_channels(numor, j + layout.skip, counts)) {
      say("problems with Medir reading spectrum " + num(j));
      return Outcome::again;
    }
    if (!holds_channels(numor, announced, spectrum)) return Outcome::again;
    if (layout.sum && !add_block(numor, r.m + 2 + j, counts)) {
      say("problems with Medir reading second spectrum " + num(j));
      return Outcome::again;
    }
    if (layout.sum && !holds_channels(numor, announced, spectrum))
      return Outcome::again;
    for (int i = 1; i <= n; ++i) r.c(i, j) = counts[first + i - 2];
  }
  r.n = n;
  return Outcome::done;
}

}  // namespace

void readill(NumorRecord& r, CTxt instrument) {
  for (;;) {
    r.m = 0;
    const int number = iaskdu("Numor (or RETURN) ? ", 0);
    if (number < 1) return;
    answers.cycle =
        iaskdmu("Cycle (1=bus, 0=present, -1=last)", answers.cycle, -1, 9999);
    r.title.set(cl8(number));
    Numor numor{instrument, answers.cycle, number, {}};
    if (read_numor(numor, r) == Outcome::done) return;
    r.m = 0;
    gong(2);
  }
}

}  // namespace orv
