// Disk formats: the ASCII-96 reader. Every block is read with the format
// line that the file gives for it; its real numbers must be finite.
#include <algorithm>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "shell/formats/ascii96.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/diagnostic_line.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr int kFormatLineChars = 24;
constexpr int kWholeLineChars = 80;

// The lines of the file with their count, so that a refusal can name the
// line: the first line given is the file's second, behind "ASCII-96".
class CountedLines : public RecordSource {
 public:
  explicit CountedLines(RecordSource& in) : in_(in) {}
  ReadStatus next(std::string& line) override {
    ++count_;
    return in_.next(line);
  }
  ReadStatus next_view(std::string_view& line) override {
    ++count_;
    return in_.next_view(line);
  }
  int line() const { return count_ + 1; }

 private:
  RecordSource& in_;
  int count_ = 0;
};

// "read err " and the code.
void read_error(int code, Err& error) {
  error.set("read err " + std::to_string(code));
}

// The read error of a read that failed with status; a number that is not
// finite is named with its line.
void read_error(int code, ReadStatus status, const CountedLines& in,
                Err& error) {
  if (status == ReadStatus::kNotFinite)
    std::cout << " non-finite number in line " << in.line() << '\n';
  read_error(code, error);
}

bool is_block_end(CTxt text) { return qsubstreq(text, 1, "&eob"); }

// The next line, cut or padded to 80 characters.
bool whole_line(CountedLines& in, Text<kWholeLineChars>& line) {
  std::string_view s;
  if (in.next_view(s) != ReadStatus::kOk) return false;
  line.set(CTxt(s));
  return true;
}

// Reads a format line: its first 24 characters must be a format.
bool format_line(CountedLines& in, FortranFormat& format) {
  std::string_view s;
  std::string message;
  if (in.next_view(s) != ReadStatus::kOk) return false;
  format.refuse_non_finite();
  return format.parse(s.substr(0, kFormatLineChars), message);
}

// Decodes the items from one line already read.
ReadStatus decode(const FortranFormat& format, CTxt line,
                  std::initializer_list<InItem> items) {
  TextRecords one({line.str()});
  return format.read(one, items);
}

void read_text_parameters(CountedLines& in, int j, Err& error) {
  FortranFormat format;
  if (!format_line(in, format)) return read_error(921, error);
  Text<kLabelChars> label;
  Text<kWholeLineChars> value;
  for (;;) {
    if (format.read(in, {label, value}) != ReadStatus::kOk)
      return read_error(922, error);
    if (is_block_end(label)) return;
    tolfp(j, label, value, error);
    if (!error.ok()) return;
  }
}

// Blocks 3 and 4: each line read whole, then decoded with the format.
template <class Store>
void read_numeric_block(CountedLines& in, int code, Err& error, Store store) {
  FortranFormat format;
  if (!format_line(in, format)) return read_error(code + 1, error);
  Text<kWholeLineChars> line;
  for (;;) {
    if (!whole_line(in, line)) return read_error(code + 2, error);
    if (is_block_end(line)) return;
    const ReadStatus status = store(format, line);
    if (status != ReadStatus::kOk)
      return read_error(code + 3, status, in, error);
    if (!error.ok()) return;
  }
}

void read_integer_parameters(CountedLines& in, int j, Err& error) {
  read_numeric_block(in, 930, error, [&](const FortranFormat& f, CTxt line) {
    Text<kLabelChars> label;
    int value = 0;
    const ReadStatus status = decode(f, line, {label, value});
    if (status == ReadStatus::kOk) iolfp(j, label, value, error);
    return status;
  });
}

void read_real_parameters(CountedLines& in, int j, Err& error) {
  read_numeric_block(in, 940, error, [&](const FortranFormat& f, CTxt line) {
    Text<kLabelChars> label;
    Text<kUnitChars> unit;
    double value = 0;
    const ReadStatus status = decode(f, line, {label, unit, value});
    if (status == ReadStatus::kOk) rolfp(j, label, unit, value, error);
    return status;
  });
}

// Block 5; nzlab becomes the number of z coordinates read.
void read_coordinates(CountedLines& in, int j, int& nzlab, Err& error) {
  FortranFormat format;
  if (!format_line(in, format)) return read_error(951, error);
  Text<12> label;
  Text<kCoordChars> name, unit;
  int lines = 0;
  for (;; ++lines) {
    if (format.read(in, {label, name, unit}) != ReadStatus::kOk)
      return read_error(952, error);
    if (is_block_end(label)) break;
    if (label == "z") label.set("z1");
    // a blank name would delete the coordinate
    if (lenu(name) == 0) name.set("? [empty coordinate name");
    olfcnup(j, label, name, unit, error);
    if (!error.ok()) return;
  }
  nzlab = std::max(lines - 2, 0);
}

void read_documentation(CountedLines& in, int j, Err& error) {
  FortranFormat format;
  if (!format_line(in, format)) return read_error(961, error);
  Text<kDocLineChars> line;
  for (;;) {
    if (format.read(in, {line}) != ReadStatus::kOk)
      return read_error(962, error);
    if (is_block_end(line)) return;
    olfcomaddfull(j, " ", line, 0, error);
    if (!error.ok()) return;
  }
}

// Names the z coordinates that the counts line has beyond those labelled.
void complete_z_labels(int j, int nZ, int nzlab, Err& error) {
  if (nzlab < nZ) {
    std::cout << "incorrect data format: adding name(s) for z coordinate(s)\n";
    for (int c = nzlab + 1; c <= std::min(nZ, kMaxZ) && error.ok(); ++c)
      olfcnup(j, zlabel(c), "? [unlabelled coordinate in ASCII-96 file]", " ",
              error);
  } else if (nzlab > nZ) {
    print_diagnostic("WARNING/ unused z-labels in input file/ nZ nZlab ",
                     {nZ, nzlab});
  }
}

struct SpectrumFormats {
  FortranFormat counts, header, channels;
};

// The channels of one spectrum and the items that read them, kept from one
// spectrum of a file to the next: they grow to the longest spectrum.
struct Channels {
  std::vector<double> x, y, dy;
  std::vector<InItem> items;  // x, y, dy of each channel in turn

  std::span<const InItem> for_channels(int n) {
    if (static_cast<size_t>(n) > x.size()) {
      for (std::vector<double>* v : {&x, &y, &dy}) v->resize(n);
      items.clear();
    }
    if (items.size() != 3 * static_cast<size_t>(n)) {
      items.clear();
      for (int i = 0; i < n; ++i) {
        items.emplace_back(x[i]);
        items.emplace_back(y[i]);
        items.emplace_back(dy[i]);
      }
    }
    return items;
  }
};

// Stores spectrum K; a refusal of the store is printed.
void store_spectrum(int j, int K, int nZ, const double* z, int n,
                    const double* x, const double* y, const double* dy,
                    Err& error) {
  olfputspe(j, K, nZ, z, n, x, y, dy, error);
  if (error.ok()) return;
  std::cout << error.used() << '\n';
  error.set("FileRead: cannot save spectrum " + cl3(K).used());
}

// One spectrum: marker line, header, channels, and the store.
void read_spectrum(CountedLines& in, const SpectrumFormats& f, int j, int K,
                   int nZ, Channels& c, Err& error) {
  Text<kWholeLineChars> marker;
  if (!whole_line(in, marker)) return read_error(973, error);
  if (!qsubstreq(marker, 1, "&spectrum"))
    return error.set("missed beginning of spectrum");
  int n = 0;
  double z[kMaxZ] = {};
  if (nZ > kMaxZ)
    return store_spectrum(j, K, nZ, z, 0, nullptr, nullptr, nullptr, error);
  std::vector<InItem> head{n};
  for (int c = 0; c < nZ; ++c) head.emplace_back(z[c]);
  const ReadStatus header = f.header.read(in, head, Reversion::kAfterLastSlash);
  if (header != ReadStatus::kOk) return read_error(975, header, in, error);
  if (n > kMaxChannels) {
    print_diagnostic(" nC, MC: ", {n, kMaxChannels});
    return error.set(" too many channels/ recompile with bigger MC");
  }
  const std::span<const InItem> channels = c.for_channels(std::max(n, 0));
  const ReadStatus read =
      n > 0 ? f.channels.read(in, channels) : ReadStatus::kOk;
  if (read != ReadStatus::kOk) return read_error(976, read, in, error);
  store_spectrum(j, K, nZ, z, n, c.x.data(), c.y.data(), c.dy.data(), error);
}

void read_spectra(CountedLines& in, int j, int nzlab, int& nK, Err& error) {
  SpectrumFormats f;
  if (!format_line(in, f.counts) || !format_line(in, f.header) ||
      !format_line(in, f.channels))
    return read_error(971, error);
  int nZ = 0;
  if (f.counts.read(in, {nK, nZ}) != ReadStatus::kOk || nK < 0)
    return read_error(972, error);
  complete_z_labels(j, nZ, nzlab, error);
  Channels channels;
  for (int K = 1; K <= nK && error.ok(); ++K)
    read_spectrum(in, f, j, K, nZ, channels, error);
}

}  // namespace

void fileread96(RecordSource& file, int j, int& nK, Err& error) {
  CountedLines in(file);
  nK = 0;
  int nzlab = 0;
  read_text_parameters(in, j, error);
  if (error.ok()) read_integer_parameters(in, j, error);
  if (error.ok()) read_real_parameters(in, j, error);
  if (error.ok()) read_coordinates(in, j, nzlab, error);
  if (error.ok()) read_documentation(in, j, error);
  if (error.ok()) read_spectra(in, j, nzlab, nK, error);
}

}  // namespace orv
