// Disk formats: the ASCII-96 writer.
#include <string>
#include <vector>

#include "shell/formats/ascii96.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/interrupt.h"

namespace orv {

namespace {

constexpr int kFormatLineChars = 24;
constexpr int kTextValueChars = 56;  // of the 64 of a text parameter

// Writes lines and remembers the first failure. Each line is an
// interruption point: Ctrl-C abandons the write of a large file there.
class LineWriter {
 public:
  LineWriter(std::ostream& out, Err& error) : out_(out), error_(error) {}
  bool ok() const { return error_.ok(); }
  void line(const std::string& text) {
    if (!error_.ok()) return;
    interruption_point();
    out_ << text << '\n';
    if (!out_) {
      error_.set(first_ ? "write error in 1st line (disk full or something "
                          "worse ?" "?)"
                        : "write error (disk full ?)");
    }
    first_ = false;
  }
  void lines(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) line(t);
  }
  // The format text padded to 24 columns.
  void format_line(const char* text) {
    std::string s(text);
    s.resize(kFormatLineChars, ' ');
    line(s);
  }
  void block_end(int block) {
    line("&eob " + std::to_string(block) +
         " (end of block)  ------------------------");
  }

 private:
  std::ostream& out_;
  Err& error_;
  bool first_ = true;
};

Text<kLabelChars> position_label(int i) {
  return Text<kLabelChars>("&pbn " + std::to_string(i));
}

// Goes through the entries of a header block by position: read(label)
// reads entry i (its label comes back in label); every used entry is
// written by write(label). False when an error ended it.
template <class Read, class Write>
bool each_entry(LineWriter& w, Err& error, Read read, Write write) {
  for (int i = 1;; ++i) {
    Text<kLabelChars> label = position_label(i);
    read(label);
    if (!error.ok()) return false;
    if (label == "&eop") return true;
    if (label == "&empty") continue;
    write(label);
    if (!w.ok()) return false;
  }
}

void write_text_parameters(LineWriter& w, int j, Err& error) {
  const FortranFormat format = FortranFormat::fixed("(a24,a56)");
  w.format_line("(a24,a56)");
  Text<kTextParChars> value;
  if (!each_entry(w, error, [&](Txt label) { tolfg(j, label, value, error); },
                  [&](CTxt label) {
                    w.lines(format.write({label, value.sub(1, kTextValueChars)}));
                  }))
    return;
  w.block_end(2);
}

void write_integer_parameters(LineWriter& w, int j, Err& error) {
  const FortranFormat format = FortranFormat::fixed("(a24,i16)");
  w.format_line("(a24,i16)");
  int value = 0;
  if (!each_entry(w, error, [&](Txt label) { value = iolfg(j, label, error); },
                  [&](CTxt label) { w.lines(format.write({label, value})); }))
    return;
  w.block_end(3);
}

void write_real_parameters(LineWriter& w, int j, Err& error) {
  const FortranFormat format = FortranFormat::fixed("(a24,a24,g20.10)");
  w.format_line("(a24,a24,g20.10)");
  Text<kUnitChars> unit;
  double value = 0;
  if (!each_entry(w, error,
                  [&](Txt label) { value = rolfg(j, label, unit, error); },
                  [&](CTxt label) {
                    w.lines(format.write({label, unit, value}));
                  }))
    return;
  w.block_end(4);
}

void write_coordinates(LineWriter& w, int j, Err& error) {
  const FortranFormat format = FortranFormat::fixed("(a4,a24,a24)");
  w.format_line("(a4,a24,a24)");
  Text<kCoordChars> name, unit;
  if (!each_entry(w, error,
                  [&](Txt label) { olfcnug(j, label, name, unit, error); },
                  [&](CTxt label) {
                    w.lines(format.write({label, name, unit}));
                  }))
    return;
  w.block_end(5);
}

// A documentation line that begins with "&eob" (an old-format file can
// bring one) would end block 6 when the file is read back, and the rest of
// the file would no longer load: it is written one column to the right.
std::string documentation_record(CTxt line) {
  if (!qsubstreq(line, 1, "&eob")) return line.str();
  return " " + line.sub(1, kDocLineChars - 1).str();
}

void write_documentation(LineWriter& w, int j, Err& error) {
  w.format_line("(a80)");
  Text<kDocLineChars> line;
  for (int i = 1; w.ok(); ++i) {
    olfcomling(j, i, line, error);
    if (!error.ok() || line == "&eoc") break;
    w.line(documentation_record(line));
  }
  if (error.ok()) w.block_end(6);
}

// The counts line and every spectrum: marker, header, channels.
void write_spectra(LineWriter& w, int j, Err& error) {
  const int nK = iolfg(j, "#spectra", error);
  const int nZ = iolfg(j, "#Z", error);
  if (!error.ok()) return;
  const FortranFormat counts = FortranFormat::fixed("(2i8)");
  const FortranFormat marker = FortranFormat::fixed("(a,i3)");
  const FortranFormat header = FortranFormat::fixed("(i16,4g16.8/5g16.8)");
  const FortranFormat channel = FortranFormat::fixed("(3(2x,g16.8))");
  w.format_line("(2i8)");
  w.format_line("(i16,4g16.8/5g16.8)");
  w.format_line("(3(2x,g16.8))");
  w.lines(counts.write({nK, nZ}));
  double z[kMaxZ];
  std::vector<double> x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  for (int K = 1; K <= nK && w.ok(); ++K) {
    w.lines(marker.write({"&spectrum ", K}));
    int nz = 0, n = 0;
    olfgetspe(j, K, nz, z, n, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return;
    std::vector<OutItem> items{n};
    items.insert(items.end(), z, z + nz);
    w.lines(header.write(items, Reversion::kAfterLastSlash));
    for (int i = 0; i < n && w.ok(); ++i)
      w.lines(channel.write({x[i], y[i], dy[i]}));
  }
}

}  // namespace

void filewrite96(std::ostream& out, int j, Err& error) {
  LineWriter w(out, error);
  w.line("ASCII-96");
  if (w.ok()) write_text_parameters(w, j, error);
  if (w.ok()) write_integer_parameters(w, j, error);
  if (w.ok()) write_real_parameters(w, j, error);
  if (w.ok()) write_coordinates(w, j, error);
  if (w.ok()) write_documentation(w, j, error);
  if (w.ok()) write_spectra(w, j, error);
  if (w.ok()) out.flush();
  if (w.ok() && !out) error.set("write error (disk full ?)");
}

}  // namespace orv
