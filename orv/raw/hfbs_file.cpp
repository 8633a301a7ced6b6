// Raw data import: the HFBS raw file.
//
// Layout: line 1 the sample (columns 22-51), line 6 N (22-24), then four
// per-cycle tables of N lines, each after a line not read; the monitor
// column of 4096 lines (columns 6-15); 16 detector blocks, each a line not
// read and 4096 lines of channel (1-4) and counts (5-14); then three
// columns of one line not read and 4096 values (5-14): energies, detector
// weights, monitor weights.
#include "raw/hfbs_file.h"

#include <string>

#include "support/text/integer_fields.h"

namespace orv {

namespace {

// One value per line, read by the format, count of them; a column of no
// values has no line (a run of no cycles keeps only the separator lines).
bool read_column(RawFile& file, const FortranFormat& f, double* values,
                 int count, Err& error) {
  if (count <= 0) return true;
  std::vector<InItem> items(values, values + count);
  return file.read(f, items, error);
}

}  // namespace

Text<40> hfbs_file_name(int offset, CTxt run) {
  Text<40> name(cl6(offset).used() + CTxt(run).used());
  append(name, ".hfbs");
  return name;
}

double hfbs_angle(int j) {
  static const float kAngles[kHfbsDetectors] = {
      14.46f, 20.98f, 27.08f, 32.31f, 36.0f,  43.77f, 51.5f,  59.25f,
      67.0f,  74.75f, 82.5f,  90.25f, 98.0f,  105.75f, 113.15f, 121.25f};
  return kAngles[j - 1];
}

double hfbs_energy(int i) {
  return -200.0f + static_cast<float>(i - 1) * 400.0f / 4095.0f;
}

double hfbs_final_energy() { return 2.08f; }

double hfbs_background(int j) {
  static const float kBackground[kHfbsDetectors] = {
      3.19e-4f, 6.08e-4f, 3.35e-4f, 1.24e-4f, 4.29e-5f, 3.13e-5f,
      2.96e-5f, 2.98e-5f, 2.53e-5f, 2.59e-5f, 2.43e-5f, 2.29e-5f,
      2.08e-5f, 2.32e-5f, 2.82e-5f, 2.64e-5f};
  return kBackground[j - 1];
}

bool read_hfbs_header(RawFile& file, HfbsRun& run, Err& error) {
  static const FortranFormat sample = FortranFormat::fixed("(21x,a30)");
  static const FortranFormat cycles = FortranFormat::fixed("(21x,i3)");
  static const FortranFormat tables[] = {
      FortranFormat::fixed("(2x,f14.11)"), FortranFormat::fixed("(2x,f9.1)"),
      FortranFormat::fixed("(2x,f9.1)"), FortranFormat::fixed("(2x,f6.1)")};
  if (!file.read(sample, {run.sample}, error) || !file.skip(4, error) ||
      !file.read(cycles, {run.cycles}, error) || !file.skip(4, error))
    return false;
  if (run.cycles > kHfbsCycles) {
    error.set("Filehfbs/ more than 500 cycles");
    return false;
  }
  const int n = run.cycles > 0 ? run.cycles : 0;
  std::vector<double> table(n);
  for (const FortranFormat& f : tables) {
    if (!read_column(file, f, table.data(), n, error) || !file.skip(1, error))
      return false;
  }
  run.temperature = table;  // the last table
  return true;
}

bool read_hfbs_monitor(RawFile& file, HfbsRun& run, Err& error) {
  static const FortranFormat f = FortranFormat::fixed("(5x,f10.2)");
  return read_column(file, f, run.M.data(), kHfbsChannels, error);
}

bool read_hfbs_detector(RawFile& file, std::vector<double>& channel,
                        std::vector<double>& counts, Err& error) {
  static const FortranFormat f = FortranFormat::fixed("(f4.0,f10.2)");
  channel.assign(kHfbsChannels, 0.0);
  counts.assign(kHfbsChannels, 0.0);
  std::vector<InItem> items;
  items.reserve(2 * kHfbsChannels);
  for (int i = 0; i < kHfbsChannels; ++i) {
    items.emplace_back(channel[i]);
    items.emplace_back(counts[i]);
  }
  return file.skip(1, error) && file.read(f, items, error);
}

bool read_hfbs_weights(RawFile& file, HfbsRun& run, Err& error) {
  static const FortranFormat f = FortranFormat::fixed("(4x,f10.2)");
  std::vector<double> energies(kHfbsChannels);
  return file.skip(1, error) &&
         read_column(file, f, energies.data(), kHfbsChannels, error) &&
         file.skip(1, error) &&
         read_column(file, f, run.U.data(), kHfbsChannels, error) &&
         file.skip(1, error) &&
         read_column(file, f, run.W.data(), kHfbsChannels, error);
}

}  // namespace orv
