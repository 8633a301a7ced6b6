// "r11": IN11 spin-echo files, the normalised echo amplitude against
// Fourier time.
//
// A raw file is read in two passes. The first sums the "C " lines (a2
// time or monitor, a3 counts) of each group closed by a "B " line: the
// first group gives the up count rate U, the second the down rate D, and
// the pass ends at the "B " line after the third. The second pass, from
// there, sets coil currents from "B " lines (a1 coil, a2 current) and
// makes a point of every "EC aver" line (a1 normalisation and its error
// a2, a3 echo amplitude and its error a4).
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "directory/neutron_kinematics.h"
#include "raw/text_scans/text_lines.h"
#include "raw/text_scans/text_scan_commands.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/questions/pair_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr int kCoils = 30;
constexpr int kMaxLines = 1500;
constexpr int kMaxFiles = 920;
// Fourier time (ps) per A^3 and Oe cm, in single precision.
const double kFourierTime = double(0.0001863f);

// Kept for the whole run.
struct Memory {
  double lambda = 0.0;                              // wavelength (A)
  double p1[kCoils + 1] = {}, p2[kCoils + 1] = {};  // prefactors, sets 1, 2
  double current[kCoils + 1] = {};                  // last current of each coil
  bool known = false;  // prefactors entered and a spectrum stored
};
Memory mem;

std::string at(int line) { return cl4(line).str(); }

bool starts(CTxt line, const char* head) {
  return line.sub(1, static_cast<int>(std::strlen(head))) == head;
}

struct Points {
  std::vector<double> x, y, dy;
  void add(double a, double b, double c) {
    x.push_back(a);
    y.push_back(b);
    dy.push_back(c);
  }
};

// Pass 1: U and D with their errors from the first two C groups, and the
// index of the line where pass 1 ended; false with the error text.
bool count_rates(const std::vector<Text<80>>& lines, double& U, double& sU,
                 double& D, double& sD, size_t& end, Err& error) {
  U = sU = D = sD = 0.0;
  double sumN = 0.0, sumT = 0.0, a[8];
  int group = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CTxt line = lines[i];
    if (starts(line, "C ")) {
      if (line_numbers(line, 7, a) < 3)
        return refuse(error, "RR IN11/ not 3 numbers in B-line " + at(i + 1));
      sumN += a[2];
      sumT += a[1];
      ++group;
    } else if (starts(line, "B ")) {
      if (group > 0) {
        const double rate = sumN / sumT;
        const double err = std::sqrt(sumN / (sumT * sumT) +
                                     sumN * sumN / (sumT * sumT * sumT));
        if (U == 0) {
          U = rate;
          sU = err;
        } else if (D == 0) {
          D = rate;
          sD = err;
        } else {
          end = i;
          return true;
        }
      }
      sumN = sumT = 0.0;
      group = 0;
    }
  }
  error.set("RR IN11/ did not find C-lines");
  return false;
}

// The Fourier time of the present coil currents.
bool fourier_time(double& x, Err& error) {
  const double* set = nullptr;
  const double I4 = mem.current[4], I7 = mem.current[7];
  if (I4 > 0 && I7 == 0) set = mem.p1;
  if (I4 == 0 && I7 > 0) set = mem.p2;
  if (set == nullptr) return refuse(error, "RR IN11/ small or large ?");
  double sum = 0.0;
  for (int c = 1; c <= kCoils; ++c) sum += set[c] * mem.current[c];
  x = kFourierTime * mem.lambda * mem.lambda * mem.lambda * sum;
  return true;
}

// Pass 2 from line index begin: coil currents and the echo points.
bool echo_points(const std::vector<Text<80>>& lines, size_t begin, Points& p,
                 Err& error) {
  double a[8];
  for (size_t i = begin; i < lines.size(); ++i) {
    const CTxt line = lines[i];
    if (starts(line, "B ")) {
      if (line_numbers(line, 7, a) < 4)
        return refuse(error, "RR IN11/ not 4 numbers in B-line " + at(i + 1));
      const double c = std::nearbyint(a[0]);
      if (!(c >= 1 && c <= 28))
        return refuse(error, "RR IN11/ bad coil # in B-line " + at(i + 1));
      mem.current[static_cast<int>(c)] = a[1];
    } else if (starts(line, "EC aver")) {
      if (line_numbers(line, 7, a) < 4)
        return refuse(error,
                      "RR IN11/ not 4 numbers in EC_av-line " + at(i + 1));
      if (!(a[0] > 0))
        return refuse(error, "RR IN11/ no counts in EC_av-line " + at(i + 1));
      double x = 0.0;
      if (!fourier_time(x, error)) return false;
      const double r = a[3] / a[0], s = a[2] * a[1] / (a[0] * a[0]);
      p.add(x, a[2] / a[0], std::sqrt(r * r + s * s));
    }
  }
  return true;
}

// The points of one raw file: point 1 the polarisation from U and D,
// then one per "EC aver" line.
bool read_points(const std::vector<Text<80>>& lines, Points& p, Err& error) {
  double U, sU, D, sD;
  size_t end = 0;
  if (!count_rates(lines, U, sU, D, sD, end, error)) return false;
  const double sum = D + U;
  // Up and down rates that sum to 0 give no polarisation.
  if (sum != 0.0)
    p.add(0.0, (D - U) / sum,
          2.0 * std::sqrt(D * D * sU * sU + U * U * sD * sD) / (sum * sum));
  else
    std::cout << "RR IN11/ 1 point left out: up and down rates sum to 0\n";
  return echo_points(lines, end, p, error);
}

void ask_prefactors() {
  if (mem.known) {
    std::cout << "Using field integral prefactors as before\n";
    return;
  }
  for (int c = 1; c <= kCoils; ++c) {
    raskpair("Field integral prefactors (Oe cm) for coil # " + cl2(c).str(),
             mem.p1[c], mem.p2[c], 0.0, 0.0);
    mem.current[c] = 0.0;
  }
}

}  // namespace

void rrawin11(Err& error) {
  int j = 0, nK = 0;
  olfcreate(j, nK, "&nodef", "&olddef", error);
  olfcnup(j, "x", "t", "psec", error);
  olfcnup(j, "y", "Echo/Aver", "Cts", error);
  olfcnup(j, "z1", "T", "K", error);
  if (!error.ok()) return;
  mem.lambda = raskdmu("Wavelength [A]", mem.lambda, 1.0, 30.0);
  rolfp(j, "E0", "meV", e_of_l(mem.lambda), error);
  if (!error.ok()) return;
  ask_prefactors();
  mem.current[29] = mem.current[30] = 16.7;
  std::vector<Text<80>> lines;
  for (int f = 0; f < kMaxFiles; ++f) {
    Text<40> name;
    fragec("Raw data file [quit] ?", name);
    if (lenu(name) == 0) break;
    if (!read_text_lines(name, "i11", kMaxLines, lines, error)) return;
    const double T = raskmu("Temperature", 0.0, 10000.0);
    Points p;
    if (!read_points(lines, p, error)) return;
    olfputspe(j, ++nK, 1, &T, static_cast<int>(p.x.size()), p.x.data(),
              p.y.data(), p.dy.data(), error);
    if (!error.ok()) return;
    mem.known = true;
  }
  olfclos(j, nK, error);
}

}  // namespace orv
