// Time-of-flight reduction: the ILL numor file of the time-of-flight
// spectrometers.
//
// Layout: line 2 the run (its first integer); lines 8-23 the 156 header
// integers (10 per line, 8 columns each; number 1 the spectra, number 2
// the channels); line 26 the title in columns 61-140; line 33 "FFF", 34
// the count of the first float block, its values 5 per line in 16
// columns; "FFF", a count line, the second float block of 128 values;
// (IN5: 28 lines); "III", the count of the detector codes, the codes; per
// spectrum "SSS", two lines, the channel count and the counts.
#include "raw/tof/ill_tof_numor.h"

#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "raw/ill_numor_formats.h"
#include "raw/raw_file.h"
#include "shell/memory/spectra.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

// The two flavours of the file.
struct Flavour {
  const char* tag;  // "RRT_In_ILL" or "RRT_In_Frm"
  int float_capacity;
  int code_capacity;
  bool toftof;
};
constexpr Flavour kIll{"RRT_In_ILL", 450, 512, false};
constexpr Flavour kFrm{"RRT_In_Frm", 650, 1040, true};

std::string with_tag(const Flavour& f, const std::string& text) {
  return std::string(f.tag) + "/ " + text;
}

bool read_doubles(RawFile& file, const FortranFormat& format, double* v, int n,
                  Err& error) {
  std::vector<InItem> items;
  items.reserve(n);
  for (int i = 0; i < n; ++i) items.emplace_back(v[i]);
  return file.read(format, items, error);
}

bool read_ints(RawFile& file, int* v, int n, Err& error) {
  std::vector<InItem> items;
  items.reserve(n);
  for (int i = 0; i < n; ++i) items.emplace_back(v[i]);
  return file.read(ill_integer_lines(), items, error);
}

// Reads a float block of n values into single precision.
bool read_floats(RawFile& file, float* v, int n, Err& error) {
  std::vector<double> wide(n);
  if (!read_doubles(file, ill_real_lines(), wide.data(), n, error)) return false;
  for (int i = 0; i < n; ++i) v[i] = static_cast<float>(wide[i]);
  return true;
}

// Reads a marker line; when it does not begin with mark, the line is
// printed and error gets the text.
bool marker(RawFile& file, const char* mark, const std::string& text,
            Err& error) {
  std::string line;
  Err ignored;
  if (file.line(line, ignored) && line.compare(0, 3, mark) == 0) return true;
  std::cout << CTxt(line).used() << '\n';
  error.set(text);
  return false;
}

// The blocks of one file, kept between calls as the file holds them.
struct Blocks {
  std::array<double, 156> header{};
  std::vector<float> f1;
  std::array<float, 128> f2{};
  std::vector<int> codes;
  int nf = 0;
  int ni = 0;
  float F1(int k) const { return f1[k - 1]; }
  float F2(int k) const { return f2[k - 1]; }
};

// The file's path from the setup directory; false with the error text.
bool numor_path(CTxt instrument, CTxt dir, int cycle, int run, Txt path,
                const Flavour& f, Err& error) {
  if (dir == "&error") {
    error.set("Directory not accessible (&error)");
    return false;
  }
  const char* inst = nullptr;
  if (f.toftof && instrument == "TOF") inst = "tof";
  if (!f.toftof && instrument == "IN4") inst = "in4";
  if (!f.toftof && instrument == "IN5") inst = "in5";
  if (!f.toftof && instrument == "IN6") inst = "in6";
  if (inst == nullptr) {
    error.set("Invalid instrument : " + CTxt(instrument).used());
    return false;
  }
  const Text<4> cycle_text(cycle < 1000 ? CTxt(cv3(cycle)) : CTxt(cv4(cycle)));
  raw_file_name(dir, {{"&cycle", cycle_text}, {"&inst", inst}}, cv6(run), path,
                f.tag, error);
  return error.ok();
}

// Lines 1 to 32: the run check, the header integers and the title.
bool read_head(RawFile& file, CTxt path, int run, Blocks& b, Txt title,
               Err& error) {
  std::string line;
  if (!file.skip(1, error) || !file.line(line, error)) {
    error.set("Error while reading 1st lines of \"" + CTxt(path).used() + "\"");
    return false;
  }
  int run_read = 0;
  Text<80> head(line);
  fi1i(head, run_read);
  if (run_read != run) {
    std::cout << "header line \"" << CTxt(line).used() << "\"\n";
    std::cout << "#run : given/read " << run << ' ' << run_read << '\n';
    error.set("inconsistent number of run or invalid data format");
    return false;
  }
  if (!file.skip(5, error) ||
      !read_doubles(file, ill_whole_lines(), b.header.data(), 156, error)) {
    error.set("Read from data file / error 92");
    return false;
  }
  line.clear();
  if (!file.skip(2, error) || !file.line(line, error)) line.clear();
  title.set(line.size() > 60 ? CTxt(line).sub(61, 140) : CTxt(""));
  std::cout << title.used() << '\n';
  error.clear();
  file.skip(6, error);
  error.clear();
  return true;
}

// The two float blocks and the detector codes.
bool read_parameters(RawFile& file, CTxt instrument, const Flavour& f,
                     Blocks& b, Err& error) {
  const std::string par2 = with_tag(f, "Par2/ expected FFFFFF");
  if (!marker(file, "FFF", par2, error)) return false;
  if (!file.read(ill_integer_field(), {b.nf}, error)) {
    error.set("Read from data file / error 93");
    return false;
  }
  if (b.nf > f.float_capacity) {
    error.set(with_tag(f, "first float block of " + std::to_string(b.nf) +
                              " values, room for " +
                              std::to_string(f.float_capacity)));
    return false;
  }
  if (b.nf < 0) b.nf = 0;
  b.f1.assign(f.float_capacity, 0.0f);
  if (b.nf > 0 && !read_floats(file, b.f1.data(), b.nf, error)) {
    error.set("Read from data file / error 93");
    return false;
  }
  if (!marker(file, "FFF", par2, error)) return false;
  if (!file.skip(1, error) || !read_floats(file, b.f2.data(), 128, error)) {
    error.set("Read from data file / error 94");
    return false;
  }
  if (instrument == "IN5") file.skip(28, error);
  error.clear();
  if (!marker(file, "III", with_tag(f, "Det-Codes/ expected III"), error))
    return false;
  if (!file.read(ill_integer_field(), {b.ni}, error)) {
    error.set("Could not read new integer block (with detector code)");
    return false;
  }
  if (b.ni > f.code_capacity) {
    error.set(with_tag(f, "detector code block of " + std::to_string(b.ni) +
                              " codes, room for " +
                              std::to_string(f.code_capacity)));
    return false;
  }
  if (b.ni < 0) b.ni = 0;
  b.codes.assign(f.code_capacity, 0);
  if (b.ni > 0 && !read_ints(file, b.codes.data(), b.ni, error)) {
    error.set("Read from data file / error 96");
    return false;
  }
  return true;
}

// The spectra, stored with nstore channels each; the monitor from
// spectrum 1.
bool read_spectra(RawFile& file, const Flavour& f, int k, int nspec, int nch,
                  int nstore, double& monitor, Err& error) {
  std::vector<double> y(nch), x(nch), dy(nch, 0.0);
  for (int i = 0; i < nch; ++i) x[i] = i + 1;
  const double z = 0.0;
  for (int s = 1; s <= nspec; ++s) {
    std::string line;
    Err ignored;
    if (!file.line(line, ignored) || line.compare(0, 3, "SSS") != 0) {
      std::cout << "spectrum " << s << '\n' << CTxt(line).used() << '\n';
      error.set(with_tag(f, "expected SSSSSSS"));
      return false;
    }
    int count = 0;
    if (!file.skip(2, error) || !file.read(ill_integer_field(), {count}, error)) {
      error.set("Read from data file / error 97");
      return false;
    }
    if (count != nch) {
      error.set(
          with_tag(f, "#channels <> nCh in spectrum " + std::to_string(s)));
      return false;
    }
    if (!read_doubles(file, ill_whole_lines(), y.data(), nch, error)) {
      error.set("Read from data file / error 98");
      return false;
    }
    if (s == 1) {
      monitor = 0.0;
      for (int i = 0; i < nch - 1; ++i) monitor += y[i];
    }
    olfputspe(k, s, 1, &z, nstore, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return false;
  }
  return true;
}

// The detector constants of spectrum s by the instrument's rule.
void detector_rule(CTxt instrument, const Blocks& b, int s, TofRun& r) {
  if (instrument == "IN4") {
    r.c1[s - 1] = double(-0.0887f);
    r.c2[s - 1] = double(-5.597f);
  } else if (instrument == "IN6") {
    r.c1[s - 1] = double(-0.0565f);
    r.c2[s - 1] = double(-3.284f);
  } else if (instrument == "TOF") {
    r.c1[s - 1] = double(-0.31f);
    r.c2[s - 1] = double(-9.3518f);
  } else if (instrument == "IN5") {
    // Spectra beyond the codes read have no code: no constants.
    const int code = s <= b.ni ? b.codes[s - 1] : -1;
    if (code == 0) {
      r.angle[s - 1] = -1.0;
    } else if (code == 1) {
      r.c1[s - 1] = double(-0.0887f);
      r.c2[s - 1] = double(-4.07f);
    } else if (code >= 2 && code <= 5) {
      r.c1[s - 1] = double(-0.0565f);
      r.c2[s - 1] = double(-3.284f);
      if (code == 5) r.flight[s - 1] = double(b.F2(27)) - double(0.3f);
    }
  }
}

void read_numor(CTxt instrument, CTxt dir, int cycle, int run, int k, TofRun& r,
                Txt title, const Flavour& f, Err& error) {
  Text<80> path;
  if (!numor_path(instrument, dir, cycle, run, path, f, error)) return;
  RawFile file(kRawUnit, f.tag, path);
  if (!file.open(error)) return;
  static Blocks b;  // kept between calls, as the storage of the reader
  if (!read_head(file, path, run, b, title, error)) return;
  if (!read_parameters(file, instrument, f, b, error)) return;
  const int nspec = truncated(b.header[0]);
  const int nch = truncated(b.header[1]);
  if (nspec > kTofSpectra) {
    error.set(with_tag(
        f, "found " + std::to_string(nspec) +
               " data blocks while MK=" + std::to_string(kTofSpectra)));
    return;
  }
  if (nspec + 31 > b.nf) {
    error.set(with_tag(f, "first float block holds " + std::to_string(b.nf) +
                              " values, " + std::to_string(nspec + 31) +
                              " needed for the angles"));
    return;
  }
  if (nch > kMaxChannels + 1) {
    error.set(with_tag(f, std::to_string(nch) + " channels per spectrum, " +
                              "at most " + std::to_string(kMaxChannels + 1)));
    return;
  }
  int nstore = nch - 1;
  if (f.toftof) {
    nstore = truncated(double(b.F2(13)) / double(b.F2(18)));
    if (nstore > nch) {
      error.set(with_tag(f, "period of " + std::to_string(nstore) +
                                " channels beyond the " + std::to_string(nch) +
                                " channels read"));
      return;
    }
  }
  if (!read_spectra(file, f, k, nspec, std::max(nch, 0), nstore, r.monitor,
                    error))
    return;
  const long rounded = std::lround(double(b.F2(2)));
  if (rounded != nch) {
    error.set(with_tag(
        f, "Decode Par2/ unexpected #chs. = " + std::to_string(rounded)));
    return;
  }
  r.nspec = nspec;
  r.T = b.F2(11);
  r.period = b.F2(13);
  r.cw = b.F2(18);
  r.lambda = b.F2(21);
  for (int s = 1; s <= nspec; ++s) {
    r.angle[s - 1] = b.F1(s + 31);
    r.flight[s - 1] = b.F2(27);
    r.c1[s - 1] = kNoC1;
    r.c2[s - 1] = kNoC2;
    detector_rule(instrument, b, s, r);
  }
}

}  // namespace

void rrt_in_ill(CTxt instrument, CTxt dir, int cycle, int run, int k, TofRun& r,
                Txt title, Err& error) {
  read_numor(instrument, dir, cycle, run, k, r, title, kIll, error);
}

void rrt_in_frm(CTxt instrument, CTxt dir, int cycle, int run, int k, TofRun& r,
                Txt title, Err& error) {
  read_numor(instrument, dir, cycle, run, k, r, title, kFrm, error);
}

}  // namespace orv
