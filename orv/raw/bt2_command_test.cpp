#include "raw/bt2_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "raw/stored_files_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

std::string real_file(const std::string& name) {
  return std::string(WORKBENCH_SOURCE_DIR) + "/tests/data/ncnr-icp/" + name;
}

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The point lines of a Q scan as the test reads them: the third q
// component and the counts (columns 17-24 and 54-62).
struct Points {
  Values energy, counts;
};
Points points_of(const std::string& path) {
  Points p;
  const std::vector<std::string> lines = lines_of(path);
  for (size_t i = 12; i < lines.size() && !lines[i].empty(); ++i) {
    p.energy.push_back(std::stod(lines[i].substr(25, 8)));
    p.counts.push_back(std::stod(lines[i].substr(53, 9)));
  }
  return p;
}


class Bt2 : public OnlineMemoryTest {
 protected:
  std::string run(const std::string& typed) {
    ScriptedConsole console(typed);
    Err error;
    rrt_in_bt2(error);
    out_ = console.output();
    return error.used();
  }
  void copy(const std::string& real, const std::string& as) {
    std::filesystem::copy_file(real_file(real), as);
  }
  ScratchDirectory dir_;
  std::string out_;
};

// Places text at columns from .. from + size - 1 of line.
void put(std::string& line, int from, const std::string& text) {
  if (line.size() < from - 1 + text.size()) line.resize(from - 1 + text.size(), ' ');
  line.replace(from - 1, text.size(), text);
}

// A scan file of one point: line 1 with the letter, monitor and
// prefactor, the title, then filler lines and the point line.
std::string scan_file(char letter, const char* monitor, const char* point,
                      int point_line) {
  std::string first(80, ' ');
  put(first, 37, std::string(1, letter));
  put(first, 44, monitor);
  put(first, 54, " 1");
  put(first, 66, "  1");
  std::string text = first + "\n\nfixture title\n";
  for (int l = 4; l < point_line; ++l) {
    if (l == 8) {
      text += "     0.500     0.050        5.000\n";
    } else if (l == 10) {
      text += "  0.1000  0.2000  0.3000  0.4000  0.5000  0.6000\n";
    } else {
      text += "\n";
    }
  }
  return text + point + "\n";
}

bool has(const std::string& out, const std::string& text) {
  return out.find(text) != std::string::npos;
}

// The runs of the tests in one process: the first list of the program
// asks the raw name, later lists "The rest as before ?".
TEST_F(Bt2, RealQScansAgainstTheirPointLines) {
  copy("bamno054.ng5", "bamno054.bt2");
  copy("bamno058.ng5", "bamno058.bt2");
  copy("bamno057.ng5", "bamno057.bt2");
  EXPECT_EQ(run("n\n54\nbamno\nn\nn\nb54\n\n-\n"), "&ff");
  for (const char* line :
       {"Filebt2 = bamno\n", "Bt2ext = 054\n", "rMon = 343500\n",
        "iPt  = 21\n",
        "Longtitle: bamno - guide-mono-open-s-be-radcol-11focana-det\n",
        "energy transfer: 0\n", "stepwidth E: 0.05\n",
        "energy of mono: 5\n"})
    EXPECT_TRUE(has(out_, line)) << line << out_;
  ASSERT_EQ(memblockinq("nF"), 1);
  const Points p = points_of(real_file("bamno054.ng5"));
  ASSERT_EQ(p.counts.size(), 21u);
  EXPECT_EQ(p.counts[10], 1373);
  // The scan steps the energy by 0.05 at a constant q: x is the energy.
  Stored s = spectrum(1, 1);
  EXPECT_EQ(s.z, Values{0.0});
  EXPECT_EQ(s.x, p.energy);
  EXPECT_DOUBLE_EQ(s.x[0], -0.5);
  EXPECT_DOUBLE_EQ(s.x[20], 0.5);
  EXPECT_EQ(s.y, p.counts);
  for (size_t i = 0; i < 21; ++i) EXPECT_EQ(s.dy[i], std::sqrt(p.counts[i]));
  EXPECT_EQ(coordinate(1, "x"), "E meV");
  EXPECT_EQ(coordinate(1, "y"), "I(E) Cnts/s");
  EXPECT_EQ(coordinate(1, "z1"), "q A-1");
  Err error;
  EXPECT_EQ(rolfgg(1, "rMon", "cts", error), 343500.0);
  EXPECT_EQ(rolfgg(1, "dPrf", "t*cts", error), 1.0);
  EXPECT_EQ(rolfgg(1, "delE", "meV", error), 0.0);

  // The second list: the rest as before is refused, so the raw name and
  // the normalisation are asked again; normalised to the monitor.
  EXPECT_EQ(run("n\n54,58\nn\nbamno\ny\nn\nb54n\n\ny\nn\nb58\n\n-\n"), "&ff");
  EXPECT_TRUE(has(out_, "The rest as before ?")) << out_;
  ASSERT_EQ(memblockinq("nF"), 3);
  s = spectrum(2, 1);
  EXPECT_DOUBLE_EQ(s.y[10], 1373.0 / 343500.0);
  EXPECT_DOUBLE_EQ(s.dy[10], std::sqrt(1373.0) / 343500.0);
  // One point steps nothing: x is the third q component.
  s = spectrum(3, 1);
  ASSERT_EQ(s.y.size(), 1u);
  EXPECT_DOUBLE_EQ(s.y[0], 110.0 / 171750.0);
  EXPECT_EQ(s.x, Values{3.0});
  EXPECT_EQ(s.z, Values{3.0});
  EXPECT_EQ(coordinate(3, "x"), "q A-1");
  EXPECT_EQ(rolfgg(3, "delE", "meV", error), 1.06);

  // bamno057 announces 41 points and holds 15.
  EXPECT_EQ(run("n\n57\ny\nn\n-\n"), "Filebt2/ read error in line 28 of bamno057.bt2");
  EXPECT_EQ(run("n\n57\ny\ny\nb57\n\n-\n"), "&ff");
  ASSERT_EQ(memblockinq("nF"), 4);
  s = spectrum(4, 1);
  const Points p57 = points_of(real_file("bamno057.ng5"));
  ASSERT_EQ(s.y.size(), 15u);
  EXPECT_EQ(s.y.back(), 7.0 / 687000.0);
  EXPECT_EQ(s.x, p57.energy);

  // Type E, normalised; type I with a base of the monitor; another letter.
  std::string e_point(62, ' ');
  put(e_point, 26, "  1.5000");
  put(e_point, 54, "      400");
  write_file("fixe007.bt2", scan_file('E', "100000.00", e_point.c_str(), 13));
  std::string i_point(39, ' ');
  put(i_point, 5, " 45.000");
  put(i_point, 31, "      500");
  write_file("fixi007.bt2", scan_file('I', "200000.00", i_point.c_str(), 14));
  write_file("fixx007.bt2", scan_file('X', "200000.00", i_point.c_str(), 14));
  EXPECT_EQ(run("n\n7\nn\nfixe\ny\nn\ne7\n\n7\nn\nfixi\ny\nn\n100000\n\n\n"
                "7\nn\nfixx\ny\nn\n-\n"),
            "&ff");
  ASSERT_EQ(memblockinq("nF"), 6) << out_;
  s = spectrum(5, 1);
  EXPECT_EQ(s.z, Values{0.0});
  EXPECT_EQ(s.x, Values{1.5});
  EXPECT_DOUBLE_EQ(s.y[0], 0.004);
  EXPECT_DOUBLE_EQ(s.dy[0], 0.0002);
  EXPECT_EQ(coordinate(5, "y"), "I(E) Cnts/s");
  EXPECT_EQ(rolfgg(5, "QY", " ", error), 0.2);
  s = spectrum(6, 1);
  EXPECT_EQ(s.x, Values{45.0});
  EXPECT_DOUBLE_EQ(s.y[0], 250.0);
  EXPECT_EQ(rolfgg(6, "rMon", "cts", error), 2.0);
  EXPECT_EQ(coordinate(6, "x"), "2th ");  // a blank unit
  EXPECT_TRUE(has(out_, "fixture title 1\n")) << out_;
  Text<40> name;
  tolfg(6, "fil", name, error);
  EXPECT_EQ(name.used(), "fixi");  // the raw name is the default

  // A run of another scan letter (the real reflectometry run 31, "R") is
  // skipped; a monitor below 1 leaves no base to ask: not normalised; more
  // than 512 points end the command.
  empty_online_memory();
  copy("jul04031.ng7", "jul04031.bt2");
  copy("bamno054.ng5", "jul04054.bt2");
  write_file("fixs007.bt2", scan_file('I', "     0.50", i_point.c_str(), 14));
  std::string many = scan_file('E', "100000.00", e_point.c_str(), 13);
  many.replace(65, 3, "513");
  write_file("fixm007.bt2", many);
  EXPECT_EQ(run("n\n31,54\nn\njul04\nn\nn\ny\nn\nj54\n\n"
                "7\nn\nfixs\ny\nn\n\n\n7\nn\nfixm\nn\nn\n"),
            "Filebt2/ more than 512 points");
  ASSERT_EQ(memblockinq("nF"), 2) << out_;
  EXPECT_EQ(spectrum(1, 1).y.size(), 21u);
  tolfg(1, "fil", name, error);
  EXPECT_EQ(name.used(), "j54");
  EXPECT_EQ(out_.find("Base Number"), std::string::npos);
  EXPECT_EQ(spectrum(2, 1).y, Values{500.0});

  // A Q scan is stored against what it steps: here the first q component,
  // while the energy stays.
  empty_online_memory();
  std::string points;
  for (const char* q1 : {"  0.1000", "  0.2000", "  0.3000"}) {
    std::string p(62, ' ');
    put(p, 1, q1);
    put(p, 9, "  0.5000");
    put(p, 17, "  1.0000");
    put(p, 26, "  2.0000");
    put(p, 54, "      100");
    points += (points.empty() ? "" : "\n") + p;
  }
  std::string stepped = scan_file('Q', "100000.00", points.c_str(), 13);
  stepped.replace(65, 3, "  3");
  write_file("fixq007.bt2", stepped);
  EXPECT_EQ(run("n\n7\nn\nfixq\nn\nn\nq7\n\n-\n"), "&ff") << out_;
  ASSERT_EQ(memblockinq("nF"), 1);
  s = spectrum(1, 1);
  EXPECT_EQ(s.x, (Values{0.1, 0.2, 0.3}));
  EXPECT_EQ(s.z, Values{1.0});
  EXPECT_EQ(coordinate(1, "x"), "q A-1");
  EXPECT_EQ(coordinate(1, "z1"), "E meV");
}

TEST_F(Bt2, RunZeroEndsTheCommand) {
  EXPECT_EQ(run("n\n0\n"), "Bad number of run :0");
}

// A PSI pattern file: line 3 with the angles, n lines of counts (and the
// eight of HRPT), then the errors likewise.
std::string pattern(const char* kind, const char* angles, int n, bool hrpt) {
  std::string text = std::string(kind) + "\n\n" + angles + "\n";
  for (int part = 0; part < 2; ++part) {
    for (int l = 0; l < n + (hrpt ? 1 : 0); ++l) {
      const int fields = l < n ? 10 : 8;
      for (int f = 0; f < fields; ++f) {
        char field[16];
        std::snprintf(field, sizeof field, "%8d",
                      (part == 0 ? 1000 : 10) + 10 * l + f);
        text += field;
      }
      text += "\n";
    }
  }
  return text;
}

TEST_F(Bt2, PsiPatterns) {
  struct Case {
    const char* file;   // as typed
    const char* kind;   // line 1
    const char* angles;
    int n;
    bool hrpt;
    int points;
    double last;        // angle of the last point
    const char* error;
  };
  const Case cases[] = {
      {"dmc", "DMC ", "   5.000   0.500  84.500", 16, false, 160, 84.5, "&ff"},
      {"hrpt", "HRPT", "   4.000   0.125 203.875", 160, true, 1608, 204.875,
       "&ff"},
      {"near", "DMC ", "  10.000   0.200  89.800", 40, false, 400, 89.8,
       "&ff"},
      {"lower", "hrpt", "   5.000   0.500  84.500", 16, false, 160, 84.5,
       "&ff"},
      {"scan.raw", "DMC ", "   5.000   0.500  84.500", 16, false, 160, 84.5,
       "&ff"},
      {"flat", "DMC ", "   5.000   0.000  84.500", 0, false, 0, 0,
       "FilePSI/ no valid angle range"},
      {"huge", "DMC ", "   0.000   0.001 999.000", 99900, false, 0, 0,
       "FilePSI/ more than 16384 points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    empty_online_memory();
    const std::string name =
        std::string(c.file) + (std::string(c.file) == "scan.raw" ? "" : ".dat");
    write_file(name, pattern(c.kind, c.angles, c.n < 1000 ? c.n : 0, c.hrpt));
    EXPECT_EQ(run(std::string("y\n") + c.file + "\npsi\npattern\n"), c.error);
    EXPECT_TRUE(has(out_, "FilePSI = " + std::string(c.file) + "\n"));
    EXPECT_TRUE(has(out_, "n = " + std::to_string(c.n) + "\n")) << out_;
    EXPECT_EQ(has(out_, "Bin 1\n"), !c.hrpt);
    if (std::string(c.error) != "&ff") {
      EXPECT_EQ(memblockinq("nF"), 0);
      continue;
    }
    ASSERT_EQ(memblockinq("nF"), 1);
    const Stored s = spectrum(1, 1);
    ASSERT_EQ(s.x.size(), static_cast<size_t>(c.points));
    EXPECT_NEAR(s.x.back(), c.last, 1e-9);
    EXPECT_EQ(s.y[0], 1000.0);
    EXPECT_EQ(s.dy[0], 10.0);
    EXPECT_EQ(s.y.back(), 1000.0 + 10 * ((c.points - 1) / 10) +
                              (c.points - 1) % 10);
    EXPECT_EQ(coordinate(1, "y"), "I(2th) Cnts");
  }
}

// 10 / 0.2 / 89.8 spans 400 points, although its quotient falls just below
// 399 steps: every count and every error is read, none taken for the other.
TEST_F(Bt2, PsiPatternReadWhole) {
  write_file("near.dat",
             pattern("DMC ", "  10.000   0.200  89.800", 40, false));
  EXPECT_EQ(run("y\nnear\npsi\npattern\n"), "&ff");
  EXPECT_TRUE(has(out_, "n = 40\n")) << out_;
  ASSERT_EQ(memblockinq("nF"), 1);
  const Stored s = spectrum(1, 1);
  ASSERT_EQ(s.x.size(), 400u);
  // Point i (from 1) holds the count 999 + i and the error 9 + i.
  const struct {
    int point;
    double x;
  } points[] = {{1, 10.0}, {391, 88.0}, {400, 89.8}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.point);
    EXPECT_NEAR(s.x[p.point - 1], p.x, 1e-9);
    EXPECT_EQ(s.y[p.point - 1], 999.0 + p.point);
    EXPECT_EQ(s.dy[p.point - 1], 9.0 + p.point);
  }
}

// A pattern whose blocks do not hold what line 3 announces is refused at
// the line where it goes wrong, and nothing is stored.
TEST_F(Bt2, PsiPatternsThatDoNotHoldTheirHeader) {
  const std::string dmc16 =
      pattern("DMC ", "   5.000   0.500  84.500", 16, false);
  const auto with_line = [](std::string text, int number,
                            const std::string& line) {
    size_t at = 0;
    for (int l = 1; l < number; ++l) at = text.find('\n', at) + 1;
    return text.replace(at, text.find('\n', at) - at, line);
  };
  const std::string hrpt =
      pattern("HRPT", "   4.000   0.125 203.875", 160, true);
  const struct {
    const char* name;
    std::string file;
    int line;
  } cases[] = {
      // The layout of 39 lines for the 400 points of 10 / 0.2 / 89.8.
      {"short", pattern("DMC ", "  10.000   0.200  89.800", 39, false), 82},
      {"nine", with_line(dmc16, 8, std::string(72, '7')), 8},
      {"eleven", with_line(dmc16, 9, std::string(80, '7') + "       7"), 9},
      {"letters", with_line(dmc16, 30, "   12a45" + std::string(72, '1')), 30},
      {"blank", with_line(dmc16, 25, std::string(40, '2') + std::string(8, ' ') +
                                         std::string(32, '2')),
       25},
      {"hrpt", with_line(hrpt, 164, std::string(80, '3')), 164},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    empty_online_memory();
    write_file(std::string(c.name) + ".dat", c.file);
    EXPECT_EQ(run(std::string("y\n") + c.name + "\npsi\npattern\n"),
              "FilePSI/ read error in line " + std::to_string(c.line) + " of " +
                  c.name + ".dat");
    EXPECT_EQ(memblockinq("nF"), 0);
  }
}

}  // namespace
}  // namespace orv
