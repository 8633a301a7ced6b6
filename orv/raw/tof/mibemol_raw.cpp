// Time-of-flight reduction: MIBEMOL raw files.
//
// Header, runs below 4000: line 4 columns 38-42 the run; 8 the title in
// 31-110; 10, 12, 14, 15, 18, 19, 20, 21 in columns 31-40 the wavelength,
// temperature, channel width (0.1 us), delay, channels, table entries,
// chopper frequency and ratio; the angle table from line 24. Runs from
// 4000 on: line 2 the run (columns 20-23 from run 6000 on, else 21-24);
// the first number of lines 9, 13, 14 the temperature, delay and width;
// 18 the title in 20-36; 20 the wavelength in 24-31; 23 the frequency in
// 24-26; 24 the ratio in 24; 26 the entries in 31-32; the table from line
// 28. The table: up to 93 lines of 10 angles in 6 columns, 2 implied
// decimals; its first entry belongs to no detector. Data: per detector
// 512 counts, 8 per line in 10 columns.
#include "raw/tof/mibemol_raw.h"

#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "raw/raw_file.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

constexpr const char* kTag = "RRT_In_Mib";
// 93 table lines of 10 angles; the array size and the clipping in read_table and rrt_in_mib all
// rest on this product.
constexpr int kTableEntries = 930;
constexpr int kCounts = 512;
// The last four of the 512 counts are not stored as channels; read_counts takes the monitor from
// the first of them.
constexpr int kStored = 508;

// What the header gives.
struct Header {
  int recorded = 0;  // the run the file names
  double lambda = 0, T = 0, width = 0, delay = 0, channels = 0;
  double frequency = 0, ratio = 0;
  int entries = 0;
  Text<80> title;
};

// The first number of the next line (0 when it holds none).
bool first_number(RawFile& file, double& value, Err& error) {
  std::string line;
  if (!file.line(line, error)) return false;
  Text<160> text(line);
  value = 0.0;
  fi1r(text, value);
  return true;
}

bool read_older(RawFile& f, Header& h, Err& e) {
  return f.skip(3, e) && f.read(reader_format("(37x,i5)"), {h.recorded}, e) &&
         f.skip(3, e) && f.read(reader_format("(30x,a80)"), {h.title}, e) &&
         f.skip(1, e) && f.read(reader_format("(30x,f10.0)"), {h.lambda}, e) &&
         f.skip(1, e) && f.read(reader_format("(30x,f10.0)"), {h.T}, e) &&
         f.skip(1, e) && f.read(reader_format("(30x,f10.0)"), {h.width}, e) &&
         f.read(reader_format("(30x,f10.0)"), {h.delay}, e) && f.skip(2, e) &&
         f.read(reader_format("(30x,f10.0)"), {h.channels}, e) &&
         f.read(reader_format("(30x,i10)"), {h.entries}, e) &&
         f.read(reader_format("(30x,f10.0)"), {h.frequency}, e) &&
         f.read(reader_format("(30x,f10.0)"), {h.ratio}, e) && f.skip(2, e);
}

bool read_newer(RawFile& f, int run, Header& h, Err& e) {
  const char* run_format = run >= 6000 ? "(19x,i4)" : "(20x,i4)";
  if (!f.skip(1, e) || !f.read(reader_format(run_format), {h.recorded}, e))
    return false;
  std::cout << free_format({" reading ust for d", h.recorded}) << '\n';
  if (!f.skip(6, e) || !first_number(f, h.T, e)) return false;
  std::cout << free_format({" read T =", h.T}) << '\n';
  if (!f.skip(3, e) || !first_number(f, h.delay, e)) return false;
  std::cout << free_format({" read delay =", h.delay}) << '\n';
  if (!first_number(f, h.width, e)) return false;
  std::cout << free_format({" read width =", h.width}) << '\n';
  Text<17> title;
  if (!f.skip(3, e) || !f.read(reader_format("(19x,a17)"), {title}, e))
    return false;
  h.title.set(title);
  std::cout << free_format({" read long title :", CTxt(h.title.sub(1, 40))})
            << '\n';
  if (!f.skip(1, e) || !f.read(reader_format("(23x,f8.0)"), {h.lambda}, e))
    return false;
  std::cout << free_format({" read wavelength =", h.lambda}) << '\n';
  if (!f.skip(2, e) || !f.read(reader_format("(23x,f3.0)"), {h.frequency}, e) ||
      !f.read(reader_format("(23x,f1.0)"), {h.ratio}, e) || !f.skip(1, e) ||
      !f.read(reader_format("(30x,i2)"), {h.entries}, e))
    return false;
  std::cout << free_format({" read nK =", h.entries}) << '\n';
  // This layout's channel count is not read from the file; setting it here lets the caller's check
  // against 512 serve both layouts.
  h.channels = kCounts;
  return f.skip(1, e);
}

// The angle table: entries 1 .. n of up to 93 lines; the end of the file
// ends it.
bool read_table(RawFile& f, int n, std::array<double, kTableEntries>& entry,
                Err& error) {
  // Entries the file does not supply stay 0, which is how the caller recognises trailing detectors
  // without an angle when the table ends early.
  entry.fill(0.0);
  n = std::min(n, kTableEntries);
  for (int i = 1; i <= 93; ++i) {
    std::string line;
    if (!f.next_line(line)) return true;
    const int first = 10 * (i - 1);
    if (first >= n) continue;
    std::vector<InItem> items;
    for (int j = first; j < std::min(first + 10, n); ++j)
      items.emplace_back(entry[j]);
    TextRecords one({line});
    if (reader_format("(10f6.2)").read(one, items) != ReadStatus::kOk) {
      f.read_error(f.lines_read(), error);
      return false;
    }
  }
  return true;
}

// Frequency and ratio checks; the period in us.
bool chopper(Header& h, TofRun& r, Err& error) {
  // Works on copies, so the header keeps the values as read. A frequency below 300 is multiplied
  // by 60 and the ratio is then used as it stands; for a frequency already in range, a ratio
  // outside 1 to 10 is taken as a second frequency.
  double f = h.frequency, ratio = h.ratio;
  if (f < 300.0 || f > 30000.0) {
    if (f > 30000.0) {
      error.set("RRT_In_Mib/.ust/ Chopper frequency must be in Hz");
      return false;
    }
    std::cout << "Chopper frequency times 60 ...\n";
    f *= 60.0;
  } else if (ratio < 1.0 || ratio > 10.0) {
    gong(4);
    std::cout << " definition of \"frequency chopper 4\" has changed\n"
              << " it is now the ratio of frequencies (ch4/others)\n";
    // For example, f = 9000 with 4500 in the ratio field gives 2. A field of 0 gives infinity,
    // which the range test below rejects.
    ratio = f / ratio;
    if (ratio < 1.0 || ratio > 10.0) {
      error.set("RRT_In_Mib/.ust/ value ratio_ch4 outside 1..10");
      return false;
    }
    std::cout << free_format({" assuming it is meant", ratio}) << '\n';
  }
  r.cw = h.width / 10.0;
  // With f = 9000 and ratio 2 this is 2 * 60000000 / 18000, about 6666.7 us.
  r.period = ratio * 60000000.0 / (2.0 * f);
  return true;
}

bool read_counts(RawFile& data, int k, int nspec, double& monitor, Err& error) {
  std::vector<double> x(kCounts), y(kCounts), dy(kCounts, 0.0);
  for (int i = 0; i < kCounts; ++i) x[i] = i + 1;
  // The items refer to the elements of y, so every read in the loop refills the same buffer; y
  // must not be resized while they are in use.
  std::vector<InItem> items(y.begin(), y.end());
  const double z = 0.0;
  for (int j = 1; j <= nspec; ++j) {
    if (!data.read(reader_format("(8f10.0)"), items, error)) return false;
    // Index 508, the first count past the stored channels, and from the first detector only.
    if (j == 1) monitor = y[kCounts - 4];
    olfputspe(k, j, 1, &z, kStored, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return false;
  }
  return true;
}

}  // namespace

void rrt_in_mib(CTxt dir, int cycle, int& run, int k, TofRun& r, Txt title,
                Err& error) {
  // An error already set on entry is left as it is, and run, r and title stay untouched.
  if (!error.ok()) {
    std::cout << "RRT_In_Mib/ Fehler on entry\n";
    return;
  }
  int part = 0;
  if (run >= 100000 && run <= 999999) {
    // 123402 becomes run 1234 with part 2 and reads "d1234.pro2"; 123400 gives part 0 and reads
    // the ".asc" file. The caller's run changes even if a later step fails.
    part = run % 100;
    run /= 100;
  } else if (run < 1 || run > 9998) {
    error.set("RRT_In_Mib/ bad number of run");
    return;
  }
  // An empty dir leaves the bare prefix "d". The cycle is put in here, so raw_file_name gets no
  // replacements of its own.
  Text<80> prefix(lenu(dir) == 0 ? CTxt("d") : CTxt(CTxt(dir).used() + "d"));
  replacet(prefix, "&cycle", cv4(cycle));
  const std::string number = std::to_string(run);
  Text<80> header_name, data_name;
  raw_file_name(prefix, {}, number + ".ust", header_name, kTag, error);
  raw_file_name(prefix, {},
                number + (part == 0 ? ".asc" : ".pro" + std::to_string(part)),
                data_name, kTag, error);
  if (!error.ok()) return;
  RawFile ust(kRawUnit, kTag, header_name);
  if (!ust.open(error)) return;
  // Both files are open at the same time, hence the second unit; a missing data file is noticed
  // before any header line is read.
  RawFile data(kSecondRawUnit, kTag, data_name);
  if (!data.open(error)) return;
  Header h;
  if (!(run < 4000 ? read_older(ust, h, error)
                   : read_newer(ust, run, h, error)))
    return;
  // From here on r and title are being overwritten, so a later failure leaves them partly filled
  // with this run's values.
  r.T = h.T;
  r.lambda = h.lambda;
  title.set(h.title);
  std::array<double, kTableEntries> entry{};
  if (!read_table(ust, h.entries, entry, error)) return;
  // One less than the entries because entry[0] belongs to no detector, which also makes
  // entry[nspec] the angle of the last one.
  int nspec = std::min(h.entries, kTableEntries) - 1;
  // Drops detectors from the end until one has a positive angle: with angles 10, 20, 0, 0 nspec
  // goes from 4 to 2. A zero between positive angles stays. The negated test also drops a NaN.
  while (nspec >= 1 && !(entry[nspec] > 0.0)) {
    std::cout << free_format({"WARNING: unexpected zero angle at nK =", nspec})
              << '\n';
    --nspec;
  }
  if (nspec < 1) {
    error.set("RRT_In_Mib/.ust/ no positive angle");
    return;
  }
  r.nspec = nspec;
  // Spectrum i takes entry[i], which skips the unused first entry; the bound keeps the writes
  // within kTofSpectra.
  for (int i = 1; i <= std::min(nspec, kTofSpectra); ++i)
    r.angle[i - 1] = entry[i];
  std::cout << free_format({"PROVISORISCH nK =", nspec}) << '\n'
            << free_format({" Found", nspec, "spectra as set in table"})
            << '\n';
  if (h.recorded != run) {
    std::cout << free_format({"#run : given/read", run, h.recorded}) << '\n';
    error.set("RRT_In_Mib/.ust/ Bad number of run");
    return;
  }
  if (std::lround(h.channels) != kCounts) {
    std::cout << free_format({"channels =", h.channels}) << '\n';
    error.set("RRT_In_Mib/.ust/ #channels<>512)");
    return;
  }
  if (!chopper(h, r, error)) return;
  if (!read_counts(data, k, nspec, r.monitor, error)) return;
  for (int j = 0; j < std::min(nspec, kTofSpectra); ++j) {
    r.flight[j] = 3.58;
    r.c1[j] = 0.0;
    // The constant goes through single precision, so the stored double differs slightly from
    // -2.822 written as a double; dropping the f suffix would change results in the last digits.
    r.c2[j] = double(-2.822f);
  }
}

}  // namespace orv
