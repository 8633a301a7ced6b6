// Test support for the time-of-flight reduction: ILL time-of-flight numor
// files written from their layout, and reading spectra back.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/memory/spectra.h"
#include "support/scratch_directory_test.h"
#include "support/text/error_text.h"

namespace orv {

struct TofNumorFixture {
  int run = 4711;
  int run_field = 0;  // what line 2 says; the run when 0
  int nch = 8;
  std::vector<float> f1 = std::vector<float>(40);  // first float block
  std::array<float, 128> f2{};                     // second float block
  std::vector<int> codes;                          // detector codes
  std::vector<std::vector<int>> spectra;           // nch counts each
  std::string title = "vanadium 4K";
  bool in5 = false;      // 28 lines after the second float block
  int nspec_field = -1;  // header number 1; the spectra when -1
  int nch_field = -1;    // a spectrum's channel count line; nch when -1

  float& F1(int k) { return f1[k - 1]; }
  float& F2(int k) { return f2[k - 1]; }

  std::string text() const {
    std::string s;
    auto line = [&](const std::string& l) { s += l + "\n"; };
    auto mark = [&](char c) { line(std::string(80, c)); };
    auto integers = [&](const std::vector<int>& v) {
      std::string l;
      for (size_t i = 0; i < v.size(); ++i) {
        char field[32];
        std::snprintf(field, sizeof field, "%8d", v[i]);
        l += field;
        if (i % 10 == 9 || i + 1 == v.size()) {
          line(l);
          l.clear();
        }
      }
    };
    auto reals = [&](const std::vector<float>& v) {
      std::string l;
      for (size_t i = 0; i < v.size(); ++i) {
        char field[32];
        std::snprintf(field, sizeof field, "  %14.8e", double(v[i]));
        l += field;
        if (i % 5 == 4 || i + 1 == v.size()) {
          line(l);
          l.clear();
        }
      }
    };
    mark('R');
    integers({run_field != 0 ? run_field : run, 0, 1});
    mark('A');
    line("      80");
    line("IN5 fixture");
    mark('I');
    line("     156");
    std::vector<int> header(156);
    header[0] =
        nspec_field >= 0 ? nspec_field : static_cast<int>(spectra.size());
    header[1] = nch;
    integers(header);
    mark('A');
    line("     512");
    line(std::string(60, ' ') + title);
    for (int i = 0; i < 6; ++i) line("");
    mark('F');
    integers({static_cast<int>(f1.size())});
    reals(f1);
    mark('F');
    line("     128");
    reals(std::vector<float>(f2.begin(), f2.end()));
    if (in5)
      for (int i = 0; i < 28; ++i) line("      in5 line");
    mark('I');
    integers({static_cast<int>(codes.size())});
    if (!codes.empty()) integers(codes);
    for (size_t k = 0; k < spectra.size(); ++k) {
      mark('S');
      integers({static_cast<int>(k + 1), 0, 0, run});
      mark('I');
      integers({nch_field >= 0 && k == spectra.size() - 1 ? nch_field : nch});
      integers(spectra[k]);
    }
    return s;
  }

  // Writes the run as <dir><run in six digits>.
  void write(const std::string& dir) const {
    std::filesystem::create_directories(dir);
    char name[16];
    std::snprintf(name, sizeof name, "%06d", run);
    write_file(dir + name, text());
  }
};

// A spectrum read back from the on-line memory.
struct TofSpectrum {
  std::vector<double> z, x, y, dy;
};

inline TofSpectrum tof_spectrum(int j, int K) {
  TofSpectrum s;
  std::vector<double> z(kMaxZ), x(kMaxChannels), y(kMaxChannels),
      dy(kMaxChannels);
  int nZ = 0, n = 0;
  Err error;
  olfgetspe(j, K, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
  s.z.assign(z.begin(), z.begin() + nZ);
  s.x.assign(x.begin(), x.begin() + n);
  s.y.assign(y.begin(), y.begin() + n);
  s.dy.assign(dy.begin(), dy.begin() + n);
  return s;
}

}  // namespace orv
