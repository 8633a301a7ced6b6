#include "directory/z_and_parameter_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

class ZAndParameterEditing : public OnlineMemoryTest {};

// A file of one spectrum with the real parameters p1 .. p<n>.
int file_with_parameters(int n) {
  const int j = file_with_spectra(1, 0, 2);
  Err error;
  for (int p = 1; p <= n; ++p) rolfp(j, "p" + std::to_string(p), "K", p, error);
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// A twenty-first parameter is refused and nothing is added.
TEST_F(ZAndParameterEditing, AddRefusedAtTwentyParameters) {
  const int j = file_with_parameters(20);
  ScriptedConsole typed("a\nq\nK\n");
  Err error;
  const int numbers[] = {j};
  editrpar(1, numbers, error);
  EXPECT_EQ(error.used(), "too many r-parameter for being listed here");
  Text<24> unit;
  Err absent;
  rolfg(j, "q", unit, absent);
  EXPECT_EQ(absent.used().substr(0, 4), "&pnf");
}

// A value for all files keeps each file's own unit where the units differ.
TEST_F(ZAndParameterEditing, DifferingUnitsAreKept) {
  const int a = file_with_parameters(1);
  const int b = file_with_parameters(0);
  Err error;
  int nK = 0;
  olfopen(b, 1, nK, error);
  rolfp(b, "p1", "C", 4, error);
  olfclos(b, 0, error);
  ScriptedConsole typed("1\n9\n-\n");
  const int numbers[] = {a, b};
  editrpar(2, numbers, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_NE(typed.output().find("&diff         for some files undefined"),
            std::string::npos);
  Text<24> unit;
  EXPECT_EQ(rolfg(a, "p1", unit, error), 9);
  EXPECT_EQ(unit.used(), "K");
  EXPECT_EQ(rolfg(b, "p1", unit, error), 9);
  EXPECT_EQ(unit.used(), "C");
}

// Both ends of a range are written whole, however long the line gets.
TEST_F(ZAndParameterEditing, ValuesThatVary) {
  struct Case {
    double a, b;
    std::string line;
  } cases[] = {
      {10.0, 20.0,
       "  1   T                 K             varies from    10.000000     "
       "to    20.000000"},
      {3.27, 1234.5678,
       "  1   T                 K             varies from    3.2700000     "
       "to    1234.5678"},
      {-2.5e-12, 7.0e+33,
       "  1   T                 K             varies from  -0.25000000E-11 "
       "to   0.70000000E+34"},
  };
  for (const Case& c : cases) {
    const int a = file_with_parameters(0);
    const int b = file_with_parameters(0);
    for (auto [j, v] : {std::pair{a, c.a}, std::pair{b, c.b}}) {
      Err error;
      int nK = 0;
      olfopen(j, 1, nK, error);
      rolfp(j, "T", "K", v, error);
      olfclos(j, 0, error);
    }
    ScriptedConsole typed("-\n");
    Err error;
    const int numbers[] = {a, b};
    editrpar(2, numbers, error);
    const std::string out = typed.output();
    EXPECT_EQ(out.substr(0, out.find('\n')), c.line);
  }
}

// "r" replaces z1 by its mean over the spectra, a real parameter under
// its name; the mean is finite wherever it fits, though the sum of the z
// values is beyond the largest double (references: the exact means
// rounded once, computed apart with Python's fractions).
TEST_F(ZAndParameterEditing, AverageOfZ) {
  struct Case {
    std::vector<double> z;
    double mean;
  } cases[] = {
      {{1, 2, 6}, 3},
      {{1.5e308, 1.6e308, 1.7e308}, 1.6e308},
      {{-1.7e308, -1.7e308, 1e300}, -1.13333333e308},
      {{1.7e308, 1.7e308, -1.7e308, 4}, 4.25e307},
  };
  for (const Case& c : cases) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcnup(j, "z1", "T", "K", error);
    const double x = 1, y = 2, dy = 0.5;
    int K = 0;
    for (double z : c.z) olfputspe(j, ++K, 1, &z, 1, &x, &y, &dy, error);
    olfclos(j, 0, error);
    ScriptedConsole typed("r\n1\n\n");
    editz(1, &j, error);
    ASSERT_EQ(error.used(), "&ff") << typed.output();
    Text<40> unit;
    EXPECT_DOUBLE_EQ(rolfg(j, "T", unit, error), c.mean) << c.mean;
    EXPECT_EQ(unit.used(), "K");
    EXPECT_EQ(iolfg(j, "#Z", error), 0);
  }
}

}  // namespace
}  // namespace orv
