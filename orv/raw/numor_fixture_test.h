// Test support for the backscattering readers: numor files written from
// their layout, and the setup that finds them under bs/<instrument>/.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {

struct NumorFixture {
  int numor = 4711;
  int numor_field = 0;  // what line 2 says; the numor when 0
  std::array<int, 156> Int{};
  std::array<float, 128> par1{};
  std::array<float, 128> par2{};
  std::vector<std::vector<int>> blocks;  // the spectrum blocks in order
  int line24_marker = 'A';               // the marker letters of the header
  int line61_marker = 'F';

  float& p1(int k) { return par1[k - 1]; }
  float& p2(int k) { return par2[k - 1]; }
  int& I(int k) { return Int[k - 1]; }

  std::string text() const {
    std::string s;
    auto line = [&](const std::string& l) { s += l + "\n"; };
    auto mark = [&](char c) { line(std::string(80, c)); };
    auto integers = [&](const int* v, int n) {
      std::string l;
      for (int i = 0; i < n; ++i) {
        char field[32];
        std::snprintf(field, sizeof field, "%8d", v[i]);
        l += field;
        if (i % 10 == 9 || i == n - 1) {
          line(l);
          l.clear();
        }
      }
    };
    auto reals = [&](const std::array<float, 128>& v) {
      std::string l;
      for (int i = 0; i < 128; ++i) {
        char field[32];
        std::snprintf(field, sizeof field, "  %14.8e", double(v[i]));
        l += field;
        if (i % 5 == 4 || i == 127) {
          line(l);
          l.clear();
        }
      }
    };
    mark('R');
    const int n2 = numor_field != 0 ? numor_field : numor;
    integers(&n2, 1);
    for (int i = 0; i < 5; ++i) line("      80");
    integers(Int.data(), 156);
    mark(static_cast<char>(line24_marker));
    line("     512");
    line("sample text of the numor");
    for (int i = 0; i < 6; ++i) line("");
    mark('F');
    line("     384");
    reals(par1);
    mark(static_cast<char>(line61_marker));
    line("     384");
    reals(par2);
    for (const std::vector<int>& b : blocks) {
      mark('S');
      line("       1");
      line("       0");
      const int c = static_cast<int>(b.size());
      integers(&c, 1);
      if (c > 0) integers(b.data(), c);
    }
    return s;
  }

  // Writes the numor as bs/<inst>/<numor in six digits>.
  void write(const std::string& inst) const {
    std::filesystem::create_directories("bs/" + inst);
    char name[16];
    std::snprintf(name, sizeof name, "%06d", numor);
    write_file("bs/" + inst + "/" + name, text());
  }
};

// The setup line that finds the numors of the present cycle.
inline void set_numor_directory() { ml_reply("\\p dir-raw-n-new bs/&inst/"); }

}  // namespace orv
