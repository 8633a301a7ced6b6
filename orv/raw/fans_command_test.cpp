#include "raw/fans_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/command_loop_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// Count c of point p: 3, 0, 12, 7 and then 100 p + c.
int count_of(int p, int c) {
  const int first[] = {3, 0, 12, 7};
  return c <= 4 ? first[c - 1] : 100 * p + c;
}

// A FANS run of two points at 1.25 and 1.5 meV (the first written
// without a decimal point), 11 counts a line, a blank line at the end.
std::string fans_file() {
  std::string first(80, ' ');
  first.replace(43, 9, " 50000.00");
  first.replace(53, 2, " 2");
  first.replace(65, 3, "  2");
  // The header lines not read are not blank: a blank line ends the scan
  // of an interrupted run.
  std::string text = first + "\n -\nfans fixture\n -\n -\n -\n -\n";
  text += "     1.000     0.250        1.500\n -\n -\n -\n -\n";
  const char* energies[] = {"   12500", "  1.5000"};
  for (int p = 1; p <= 2; ++p) {
    text += std::string(25, ' ') + energies[p - 1] + "   " +
            (p == 1 ? " 1.000" : " 2.000") + "\n";
    for (int c = 1; c <= 128; ++c) {
      text += (c % 11 == 1 ? " " : ",") + std::to_string(count_of(p, c));
      if (c % 11 == 0 || c == 128) text += "\n";
    }
  }
  return text + "\n";
}

class Fans : public OnlineMemoryTest {
 protected:
  std::string run(const std::string& typed) {
    ScriptedConsole console(typed);
    Err error;
    rrt_in_fans(error);
    out_ = console.output();
    return error.used();
  }
  ScratchDirectory dir_;
  std::string out_;
};

TEST_F(Fans, IntensityAndTimeFilesOfARun) {
  write_file("fpx007.bt4", fans_file());
  EXPECT_EQ(run("7\nfpx\nint\ntitle\n\n\nn\n-\n"), "&ff");
  for (const char* line : {"Filefans = fpx\n", "Fansext = 007\n",
                           "rMon = 50000\n", "iPt  = 2\n",
                           "Longtitle: fans fixture\n", "final energy: 1.5\n"})
    EXPECT_NE(out_.find(line), std::string::npos) << line << out_;
  ASSERT_EQ(memblockinq("nF"), 2);
  Values z(kMaxZ), x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  int nZ = 0, n = 0;
  Err error;
  for (int p = 1; p <= 2; ++p) {
    olfgetspe(1, p, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
    ASSERT_EQ(n, 128);
    EXPECT_EQ(z[0], p == 1 ? 1.25 : 1.5);
    for (int c = 1; c <= 128; ++c) {
      EXPECT_EQ(x[c - 1], c - 2);
      EXPECT_EQ(y[c - 1], count_of(p, c));
      EXPECT_DOUBLE_EQ(dy[c - 1], std::sqrt(count_of(p, c)));
    }
  }
  olfgetspe(2, 1, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
  EXPECT_EQ(z[0], 10.0);
  EXPECT_EQ(Values(x.begin(), x.begin() + n), (Values{1.25, 1.5}));
  EXPECT_EQ(Values(y.begin(), y.begin() + n), (Values{1.0, 2.0}));
  EXPECT_EQ(rolfgg(1, "rMon", "cts", error), 50000.0);
  EXPECT_EQ(rolfgg(1, "dPrf", "t*cts", error), 2.0);
  Text<24> name, unit;
  olfcnug(1, "y", name, unit, error);
  EXPECT_EQ(name.used() + " " + unit.used(), "I(2th,w) Cnts");
  olfcnug(2, "y", name, unit, error);
  EXPECT_EQ(name.used() + " " + unit.used(), "time min");
  ASSERT_TRUE(error.ok()) << error.used();

  // Interrupted: the markers on lines 14 and 27, the blank line 40.
  empty_online_memory();
  EXPECT_EQ(run("7\nfpx\nint\n\n\n\ny\n-\n"), "&ff") << out_;
  EXPECT_NE(out_.find("idlin = 13\nrlin3 = 13\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Fields in file: 2\n"), std::string::npos) << out_;
  EXPECT_EQ(memblockinq("nF"), 2);

  EXPECT_EQ(run("0\n"), "Bad number of run :0");

  // Interrupted after one point: one marker leaves the block length open,
  // and the fall-back to the header's point count is said.
  empty_online_memory();
  std::string one = fans_file();
  one.replace(65, 3, "  1");
  one = one.substr(0, one.find(std::string(25, ' ') + "  1.5000")) + "\n";
  write_file("fpx009.bt4", one);
  EXPECT_EQ(run("9\nfpx\nint\n\n\n\ny\n-\n"), "&ff") << out_;
  EXPECT_NE(out_.find("Fewer than two \" 3,0\" markers: the header's point "
                      "count 1 taken\n"),
            std::string::npos)
      << out_;
  EXPECT_EQ(out_.find("idlin"), std::string::npos) << out_;
  EXPECT_EQ(spectra_per_file(), (std::vector<int>{1, 1}));

  // A negative number of points reads none.
  empty_online_memory();
  std::string negative = fans_file();
  negative.replace(65, 3, " -5");
  write_file("fpx008.bt4", negative);
  EXPECT_EQ(run("8\nfpx\nint\n\n\n\nn\n-\n"), "&ff");
  EXPECT_EQ(spectra_per_file(), (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace orv
