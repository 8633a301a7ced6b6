// Test support for the disk formats: everything an on-line file holds, read
// through the on-line layer, and readers of format files into new files.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/formats/ascii96.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {

struct SpectrumContents {
  std::vector<double> z, x, y, dy;
};

struct RealEntry {
  std::string label, unit;
  double value;
};

// The used entries of an on-line file by position, as texts where they are
// texts (blank-padded to their stored length).
struct FileContents {
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::pair<std::string, int>> integers;
  std::vector<RealEntry> reals;
  std::vector<std::vector<std::string>> coordinates;  // label, name, unit
  std::vector<std::string> documentation;
  std::vector<SpectrumContents> spectra;
};

inline Text<24> entry_position(int i) {
  return Text<24>("&pbn " + std::to_string(i));
}

// Goes through the entries of one block by position.
template <class Read>
void each_used_entry(Read read) {
  Err error;
  for (int i = 1; i < 1000; ++i) {
    Text<24> label = entry_position(i);
    read(label, error, false);
    ASSERT_TRUE(error.ok()) << error.used();
    if (label == "&eop") return;
    if (!(label == "&empty")) read(label, error, true);
  }
}

inline FileContents file_contents(int j) {
  FileContents c;
  Text<64> text;
  Text<24> unit, name;
  each_used_entry([&](Txt label, Err& e, bool keep) {
    tolfg(j, label, text, e);
    if (keep) c.texts.emplace_back(label.used(), text.str());
  });
  each_used_entry([&](Txt label, Err& e, bool keep) {
    int v = iolfg(j, label, e);
    if (keep) c.integers.emplace_back(label.used(), v);
  });
  each_used_entry([&](Txt label, Err& e, bool keep) {
    double v = rolfg(j, label, unit, e);
    if (keep) c.reals.push_back({label.used(), unit.str(), v});
  });
  each_used_entry([&](Txt label, Err& e, bool keep) {
    olfcnug(j, label, name, unit, e);
    if (keep) c.coordinates.push_back({label.used(), name.str(), unit.str()});
  });
  Err error;
  Text<80> line;
  for (int i = 1;; ++i) {
    olfcomling(j, i, line, error);
    if (!error.ok() || line == "&eoc") break;
    c.documentation.push_back(line.str());
  }
  const int nK = iolfg(j, "#spectra", error);
  for (int K = 1; K <= nK; ++K) {
    SpectrumContents s;
    s.z.resize(kMaxZ);
    s.x.resize(kMaxChannels);
    s.y.resize(kMaxChannels);
    s.dy.resize(kMaxChannels);
    int nZ = 0, n = 0;
    olfgetspe(j, K, nZ, s.z.data(), n, s.x.data(), s.y.data(), s.dy.data(),
              error);
    s.z.resize(nZ);
    s.x.resize(n);
    s.y.resize(n);
    s.dy.resize(n);
    c.spectra.push_back(std::move(s));
  }
  EXPECT_TRUE(error.ok()) << error.used();
  return c;
}

// The ASCII-96 text of on-line file j.
inline std::string ascii96_text(int j) {
  std::ostringstream out;
  Err error;
  filewrite96(out, j, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return out.str();
}

// Reads an ASCII-96 text (its first line skipped) into a new on-line file,
// closed afterwards unless the read failed; the error text is returned.
inline std::string read_ascii96(const std::string& text, int& j, int& nK) {
  std::istringstream in(text);
  StreamRecords records(in);
  std::string first;
  records.next(first);
  Err error;
  int nKout = 0;
  olfcreate(j, nKout, "&noask", "&noask", error);
  fileread96(records, j, nK, error);
  return error.used();
}

}  // namespace orv
