#include "directory/listings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;
using Lines = std::vector<std::string>;

Lines lines_of(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A closed file whose spectra have these x grids (y = 1, dy = 0.1) and the
// z values z (the same count for every spectrum), named x "E", y "S".
int file_of(const std::vector<Values>& grids, const Values& z = {}) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", "E", "meV", error);
  olfcnup(j, "y", "S", "cts", error);
  for (size_t c = 1; c <= z.size(); ++c)
    olfcnup(j, zlabel(static_cast<int>(c)), "T", "K", error);
  int K = 0;
  for (const Values& x : grids) {
    const Values y(x.size(), 1.0), dy(x.size(), 0.1);
    olfputspe(j, ++K, static_cast<int>(z.size()), z.data(),
              static_cast<int>(x.size()), x.data(), y.data(), dy.data(),
              error);
  }
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

Values grid(int n, double first = 1.0, double step = 1.0) {
  Values x(n);
  for (int i = 0; i < n; ++i) x[i] = first + i * step;
  return x;
}

class Listings : public OnlineMemoryTest {
 protected:
  // The "df" line of file j.
  std::string df_line(int j) {
    Err error;
    output();
    meminfof(error);
    EXPECT_TRUE(error.ok()) << error.used();
    const Lines lines = lines_of(output());
    const std::string prefix = " " + std::string(j < 10 ? " " : "") +
                               std::to_string(j);
    for (const std::string& line : lines)
      if (line.rfind(prefix, 0) == 0 && line.size() == 80) return line;
    ADD_FAILURE() << "no line of file " << j;
    return "";
  }
};

TEST_F(Listings, FileLineColumns) {
  struct Case {
    const char* what;
    std::vector<Values> grids;
    const char* doc;
    const char* doc_column;     // columns 21-31
    const char* count_columns;  // columns 71-78
  } cases[] = {
      {"16384 channels", {grid(16384)}, "abc", "abc        ", "  1*****"},
      {"spectra of different lengths", {grid(3), grid(4)}, "", "",
       "  2*  ? "},
      {"doc of 11 characters", {grid(5)}, "abcdefghijk", "abcdefghijk",
       "  1*   5"},
      {"doc of 12 characters", {grid(5)}, "abcdefghijkl", "..defghijkl",
       "  1*   5"},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    const int j = file_of(c.grids);
    Err error;
    memfilebitp(j, kOpenBit, 1, error);
    tolfp(j, "doc", c.doc, error);
    tolfp(j, "tit", "a title that is longer than twenty-six", error);
    memfilebitp(j, kOpenBit, 0, error);
    const std::string line = df_line(j);
    ASSERT_EQ(line.size(), 80u) << c.what;
    EXPECT_EQ(line.substr(20, 11), Text<11>(c.doc_column).str()) << c.what;
    EXPECT_EQ(line.substr(70, 8), c.count_columns) << c.what;
    EXPECT_EQ(line.substr(32, 26), "a title that is longer tha") << c.what;
    EXPECT_EQ(line.substr(59, 3), "E  ") << c.what;
    EXPECT_EQ(line.substr(63, 6), "S     ") << c.what;
  }
}

TEST_F(Listings, EqualsMarkAndReadOnly) {
  const int made = file_of({grid(2)});  // written by a command: modified
  int saved = file_of({grid(2)});
  int locked = file_of({grid(2)});
  Err error;
  memfilestatp(saved, 0, error);
  memfilestatp(locked, 4, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(df_line(made).substr(0, 4), "  1 ");
  EXPECT_EQ(df_line(saved).substr(0, 4), "  2=");
  EXPECT_EQ(df_line(locked).substr(0, 31).substr(20), "read-only  ");
}

TEST_F(Listings, UnreadableFileIsReportedAndTheListingGoesOn) {
  const int bad = file_of({grid(2)});
  file_of({grid(3)});
  Err error;
  memfilebitp(bad, kOpenBit, 1, error);
  olfcnup(bad, "x", " ", " ", error);  // a blank name removes "x"
  memfilebitp(bad, kOpenBit, 0, error);
  output();
  meminfof(error);
  EXPECT_TRUE(error.ok());
  const std::string out = output();
  const Lines lines = lines_of(out);
  ASSERT_EQ(lines.size(), 4u) << out;
  EXPECT_EQ(lines[1], "error passed through OlfCnuG (x)");
  EXPECT_EQ(lines[2].substr(0, 16), "  1 ILLISIBLE: &");
  EXPECT_EQ(lines[3].substr(70, 8), "  1*   3");
}

TEST_F(Listings, ZDirectoryShowsSixColumnsAndTheStartOfTheSeventh) {
  const int j = file_of({grid(2), grid(2)}, {11, 12, 13, 14, 15, 16, 17, 18});
  Err error;
  memfilebitp(j, kOpenBit, 1, error);
  olfcnup(j, "z1", "temperatur1", "K", error);  // 11 characters and "K"
  memfilebitp(j, kOpenBit, 0, error);
  const int numbers[] = {j};
  output();
  meminfoz(1, numbers, error);
  EXPECT_TRUE(error.ok()) << error.used();
  const Lines lines = lines_of(output());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], " z coordinates of file 1");
  EXPECT_EQ(lines[1].size(), 80u);
  EXPECT_EQ(lines[1].substr(3, 12), "temperatur1]");
  EXPECT_EQ(lines[1].substr(15, 12), "T [K]       ");
  EXPECT_EQ(lines[1].substr(75), "T [K]");
  EXPECT_EQ(lines[2],
            "  1   11.00       12.00       13.00       14.00       15.00"
            "       16.00       17");
  EXPECT_EQ(lines[2].substr(75), "   17");
  EXPECT_EQ(lines[4], "");
}

TEST_F(Listings, ZDirectoryWithoutZCoordinates) {
  const int one = file_of({grid(2)});
  const int two = file_of({grid(2), grid(2)});
  const int numbers[] = {one, two};
  Err error;
  meminfoz(2, numbers, error);
  EXPECT_EQ(output(),
            " only 1 spectrum and no z coordinates in file 1\n"
            " WARNING/ no z coordinates though several spectra in file 2\n"
            "\n");
}

TEST_F(Listings, SpectrumLineOrderingMarkAndStep) {
  const struct {
    const char* what;
    Values x;
    const char* mark;
    const char* step;  // 17 columns
  } cases[] = {
      {"ascending equidistant", grid(5), " << ", " dX =  1.000     "},
      {"descending equidistant", grid(4, 3.0, -0.5), " >> ",
       " dX = -.5000     "},
      {"ascending, not equidistant", {1, 2, 4}, " << ", ""},
      {"all equal", {2, 2, 2}, " <= ", ""},
      {"ascending with equal neighbours", {1, 1, 2}, " <= ", ""},
      {"descending with equal neighbours", {3, 3, 1}, " >= ", ""},
      {"up and down", {1, 3, 2}, " <> ", ""},
      {"down and up", {3, 1, 2}, " <> ", ""},
      {"one channel", {7}, "    ", ""},
  };
  for (const auto& c : cases) {
    empty_online_memory();
    const int numbers[] = {file_of({c.x}, {5.0})};
    Err error;
    output();
    meminfok(1, numbers, error);
    EXPECT_TRUE(error.ok()) << error.used();
    const Lines lines = lines_of(output());
    ASSERT_EQ(lines.size(), 3u) << c.what;
    const std::string& line = lines[1];
    ASSERT_EQ(line.size(), 75u) << c.what << ": " << line;
    EXPECT_EQ(line.substr(0, 20), "  1#  z =  5.000    ") << c.what;
    EXPECT_EQ(line.substr(44, 4), c.mark) << c.what;
    EXPECT_EQ(line.substr(58), Text<17>(c.step).str()) << c.what;
  }
}

TEST_F(Listings, SpectrumLineOfALongSpectrumAndWithoutZ) {
  const int numbers[] = {file_of({grid(16384)})};
  Err error;
  meminfok(1, numbers, error);
  EXPECT_EQ(lines_of(output())[1],
            "  1#  z =            n = **** X =  1.000     << 0.1638E+05"
            " dX =  1.000     ");
}

TEST_F(Listings, PointsOfAShortSpectrumWithoutQuestion) {
  const int numbers[] = {file_of({grid(12, 0.5)}, {20.0})};
  Err error;
  meminfoy(1, numbers, error);
  const Lines lines = lines_of(output());
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[1], " there is just one spectrum");
  EXPECT_EQ(lines[2], "  1#  z1 =  20.00    ");
  EXPECT_EQ(lines[3],
            " ch   1  x = 0.500000    , y =  1.00000     +-0.1000    ; "
            "dx =  1.000    ");
  EXPECT_EQ(lines[14].substr(0, 25), " ch  12  x =  11.5000    ");
}

TEST_F(Listings, LongSpectrumAsksForChannelsUntilDash) {
  const int numbers[] = {file_of({grid(13)})};
  ScriptedConsole typed("2-3\n\n");
  Err error;
  meminfoy(1, numbers, error);
  EXPECT_TRUE(error.ok());
  const std::string out = typed.output();
  const Lines lines = lines_of(out);
  // One channel question per list, the second with the default "-".
  EXPECT_NE(out.find("  Show which channels"), std::string::npos);
  int channel_lines = 0;
  for (const std::string& line : lines)
    if (line.find(" ch   ") != std::string::npos) ++channel_lines;
  EXPECT_EQ(channel_lines, 2);
  EXPECT_NE(out.find(" ch   2  x ="), std::string::npos);
  EXPECT_NE(out.find(" ch   3  x ="), std::string::npos);
}

TEST_F(Listings, ZeroAtTheSpectrumQuestionEndsTheWholeCommand) {
  const int a = file_of({grid(2), grid(2)});
  const int b = file_of({grid(2), grid(2)});
  const int c = file_of({grid(2)});
  const int numbers[] = {a, b, c};
  ScriptedConsole typed("0\n");
  Err error;
  meminfoy(3, numbers, error);
  EXPECT_TRUE(error.ok());
  const std::string out = typed.output();
  EXPECT_NE(out.find(" listing x-y for file 1"), std::string::npos);
  EXPECT_EQ(out.find(" listing x-y for file 2"), std::string::npos);
  EXPECT_EQ(out.find(" ch"), std::string::npos);
}

TEST_F(Listings, WithoutSelectionASilentAbort) {
  void (*const listings[])(int, const int[], Err&) = {meminfoz, meminfok,
                                                      meminfoy};
  for (auto listing : listings) {
    Err error;
    listing(0, nullptr, error);
    EXPECT_TRUE(error.silent());
    EXPECT_EQ(output(), "");
  }
}

}  // namespace
}  // namespace orv
