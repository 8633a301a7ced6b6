// Disk formats: the IED reader.
#include "shell/formats/ied.h"

#include <iostream>
#include <string>

#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

bool ied_negative_dy_reported = false;

namespace {

constexpr int kZoneTexts = 10;    // zone 4 lines kept, as texts 11 to 20
constexpr int kZoneCounted = 15;  // zone 4 lines counted in integer 11
constexpr int kDefaultZReal = 1;  // the scattering angle

// Both layouts have the same columns and differ only in the decimals implied in an x field without
// a point: 200000 is 0.2 when x ascends and 2.0 when it descends.
const FortranFormat& data_format(int direction) {
  static const FortranFormat ascending =
      FortranFormat::fixed("(6x,f9.6,f13.5,f12.4)");
  static const FortranFormat descending =
      FortranFormat::fixed("(6x,f9.5,f13.5,f12.4)");
  return direction == 0 ? ascending : descending;
}

bool read_ok(const FortranFormat& f, RecordSource& in,
             std::initializer_list<InItem> items) {
  return f.read(in, items) == ReadStatus::kOk;
}

// Zone 3 absent: x "w" in "meV", y "S(q,w)" in "meV-1", z "2Th".
void default_coordinates(OldParameters& p) {
  p.text(5).set("w");
  p.text(8).set("meV");
  p.text(6).set("S(q,w)");
  p.text(9).set("meV-1");
  p.text(7).set("2Th");
  p.text(10).blank();
}

// Reads count lines that are not used; false when the file ends first.
bool skip_lines(RecordSource& in, int count) {
  std::string line;
  for (int l = 0; l < count; ++l)
    if (in.next(line) != ReadStatus::kOk) return false;
  return true;
}

void scale_x(OldSpectrum& s, double factor) {
  for (double& x : s.x) x *= factor;
}

// x in hundreds of kelvin or of degrees becomes kelvin or degrees; a dy
// below zero (or not a number) becomes 0, with a note once in a run.
void mend_channels(OldParameters& p, OldSpectrum& s) {
  if (p.text(8) == "hK") {
    p.text(8).set("K");
    scale_x(s, 100);
  }
  if (p.text(5) == "2Th/100") {
    p.text(5).set("2Th");
    scale_x(s, 100);
  }
  bool negative = false;
  for (double& dy : s.dy) {
    if (!(dy >= 0)) {
      dy = 0;
      negative = true;
    }
  }
  if (negative && !ied_negative_dy_reported) {
    ied_negative_dy_reported = true;
    std::cout << " data have negative error bars\n"
              << " minderwertige Software benutzt ?\n";
    gong(7);
  }
}

std::string nice(double v) {
  Text<16> text;
  int used = 0;
  nicenum(v, text, used);
  return text.sub(1, used).str();
}

}  // namespace

void IedReader::read_zones(int& n, Err& error) {
  static const FortranFormat counts = FortranFormat::fixed("(8i5)");
  static const FortranFormat text = FortranFormat::fixed("(1x,a39)");
  static const FortranFormat reals = FortranFormat::fixed(
      "(1x,f6.2,f8.3,f8.4,f9.3,f6.1,i2/3x,e13.5,3f8.4)");
  static const FortranFormat coordinate = FortranFormat::fixed("(1x,a27,a12)");
  OldParameters& p = own_;
  int c[8] = {};
  const ReadStatus zone0 = counts.read(
      lines_, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]});
  // The file ending at zone 0 is the regular end after the last spectrum. read_spectrum looks for
  // exactly this text to tell it from a failure.
  if (zone0 == ReadStatus::kEnd) return error.set("&eof");
  n = c[7];
  if (zone0 != ReadStatus::kOk || n < 1) {
    std::string line;
    return error.set(lines_.next(line) == ReadStatus::kOk
                         ? " is no IED file (bad format in zone 0)"
                         : " is empty");
  }
  // own_ is kept from spectrum to spectrum, so text 3 is blanked here; otherwise a spectrum with
  // one line in zone 1 would keep the second line of the one before.
  p.text(3).blank();
  if (!read_ok(text, lines_, {p.text(2)}) ||
      (c[1] >= 2 && !read_ok(text, lines_, {p.text(3)})))
    return error.set(" bad format in zone 1");
  if (!read_ok(reals, lines_,
               {p.real(1), p.real(2), p.real(3), p.real(7), p.real(8),
                p.integer(12), p.real(9), p.real(4), p.real(5), p.real(6)}))
    return error.set(" bad format in zone 2");
  if (c[3] != 0 && c[3] != 3)
    return error.set(" has bad format : #lines (zone 3) <> 0,3");
  if (c[3] == 0) default_coordinates(p);
  for (int l = 0; l < c[3]; ++l)
    if (!read_ok(coordinate, lines_, {p.text(5 + l), p.text(8 + l)}))
      return error.set(" bad format in zone 3");
  for (int l = 0; l < c[4]; ++l) {
    Text<kOldTextChars> skipped;
    if (!read_ok(text, lines_, {l < kZoneTexts ? p.text(11 + l) : skipped}))
      return error.set(" bad format in zone 4");
  }
  // The number of the last documentation text: two lines give 12, and more than 15 lines give 25.
  p.integer(11) = 10 + std::min(std::max(c[4], 0), kZoneCounted);
  if (!skip_lines(lines_, c[5])) return error.set(" bad format in zone 5");
  if (!skip_lines(lines_, c[6])) return error.set(" bad format in zone 6");
  p.integer(1) = n;
  if (n > kMaxChannels) return error.set(" spectrum too long");
}

void IedReader::read_channels(int n, OldSpectrum& s, Err& error) {
  const FortranFormat& f = data_format(direction_);
  s.x.assign(n, 0);
  s.y.assign(n, 0);
  s.dy.assign(n, 0);
  for (int line = 1; line <= n; ++line) {
    const int i = direction_ == 0 ? line - 1 : n - line;
    if (read_ok(f, lines_, {s.x[i], s.y[i], s.dy[i]})) continue;
    return error.set(" bad format in zone 7 (data line" + cr3(line).str() +
                     ")");
  }
}

void IedReader::read_one(OldSpectrum& s, Err& error) {
  for (int pass = 1;; ++pass) {
    int n = 0;
    read_zones(n, error);
    if (!error.ok()) return;
    // the first two channels tell the direction of x
    const std::streampos data = in_.tellg();
    double x[2] = {}, y = 0, dy = 0;
    if (!read_ok(data_format(direction_), lines_, {x[0], y, dy}))
      return error.set(" bad format in first data line");
    if (n >= 2 && !read_ok(data_format(direction_), lines_, {x[1], y, dy}))
      return error.set(" bad format in 2nd data line");
    // One channel fits either direction, and equal x values count as ascending. The test works
    // before the right format is known, since both x fields are read with the same implied
    // decimals.
    if (n < 2 || (x[1] >= x[0]) == (direction_ == 0)) {
      // The probe consumed data lines, so read_channels must start again at the position before
      // them. clear comes first because seekg fails on a stream whose fail state is set.
      in_.clear();
      in_.seekg(data);
      s.n = n;
      return read_channels(n, s, error);
    }
    if (pass == 2) return error.set("ReadIED/ trapped in ToF-BS bubble");
    // The direction decides how x is scaled, so the file is read again from its start with the
    // other format. The value stays in direction_ for the calls that follow, and integer 9
    // survives the second pass because read_zones does not write it.
    direction_ = 1 - direction_;
    own_.integer(9) = direction_;
    in_.clear();
    in_.seekg(0);
  }
}

// The z value, and the parameters copied (first spectrum) or compared.
void IedReader::take_over(int k, OldParameters& p, OldSpectrum& s) {
  // Spectrum 1 settles the number: 0 becomes 1, and p keeps the result for the spectra after it.
  const int iz = p.integer(10) != 0 ? p.integer(10) : kDefaultZReal;
  if (iz >= 1 && iz <= kOldParameters) {
    s.z = own_.real(iz);
    // Zeroing the real after it moved to z keeps it out of the comparison below: angles 45.32 and
    // 60 cause no message.
    own_.real(iz) = 0;
  }
  own_.integer(10) = iz;
  if (k == 1) {
    p.i = own_.i;
    p.r = own_.r;
    for (int n = 1; n <= 10 + kZoneTexts; ++n) p.text(n) = own_.text(n);
  }
  // Integers 1 and 2, the channel count and the spectrum number, may differ between spectra, so
  // the comparison starts at 3.
  for (int n = 3; k > 1 && n <= kOldParameters; ++n) {
    if (own_.integer(n) == p.integer(n)) continue;
    std::cout << "irregularity in iPar at i,K = " << n << ' ' << k
              << " : value = " << own_.integer(n) << '\n';
  }
  for (int n = 1; k > 1 && n <= kOldParameters; ++n) {
    if (own_.real(n) == p.real(n)) continue;
    std::cout << "irregularity in rPar " << n << " at K = " << k
              << ", value = " << nice(own_.real(n)) << '\n';
    // From here on p holds 0, so a later spectrum with a nonzero value in this place is reported
    // again, even if it equals that of spectrum 1.
    p.real(n) = 0;
  }
  p.integer(2) = k;
  p.integer(10) = iz;
}

bool IedReader::read_spectrum(int k, OldParameters& p, OldSpectrum& s,
                              Err& error) {
  if (k == 1) {
    own_ = OldParameters{};
    for (auto& t : own_.t) t.set("&-");
    direction_ = 0;
  }
  Err e;
  read_one(s, e);
  if (e == "&eof") {
    if (k == 1) error.set("file is completely empty&eof");
    return false;
  }
  if (!e.ok()) {
    error.set("spectrum " + cr2(k).str() + " " + e.used());
    return false;
  }
  // Mending comes first because take_over copies the texts of spectrum 1 into p, which must by
  // then name K rather than hK.
  mend_channels(own_, s);
  take_over(k, p, s);
  return true;
}

}  // namespace orv
