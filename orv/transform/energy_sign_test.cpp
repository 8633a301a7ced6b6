/*
 * Runs segconv on small files built in online memory, with the user's replies scripted, and checks
 * the stored flags, the x values and the printed text. Each test builds its files first, then
 * opens a ScriptedConsole whose text must hold one line per question in the order asked, and reads
 * the results back through x_of and flag. The cases cover a known, a missing and a zero sign
 * convention, a refused x-coordinate, and the defaults passed from file to file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "transform/axis_transforms.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// Lies outside the flag values used here (-1, 0, 1), so it can mean both "do not set" in file_of
// and "not found" in flag.
constexpr int kAbsent = -99;

// A closed file with x named x_name, x = -1, 0, 2, and the two flags
// unless kAbsent.
int file_of(const char* x_name, int gain, int symmetrised) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", x_name, "meV", error);
  olfcnup(j, "y", "S", "cts", error);
  const Values x = {-1, 0, 2}, y = {1, 2, 3}, dy = {0.1, 0.2, 0.3};
  olfputspe(j, 1, 0, nullptr, 3, x.data(), y.data(), dy.data(), error);
  if (gain != kAbsent) iolfp(j, "@sam-erg-gain", gain, error);
  if (symmetrised != kAbsent) iolfp(j, "?det-bal-sym", symmetrised, error);
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// The buffer takes the largest spectrum because n is known only after the read; cutting it to n
// lets whole vectors be compared.
Values x_of(int j) {
  Values x(kMaxChannels);
  int n = 0;
  Err error;
  olfgetx(j, 1, n, x.data(), error);
  x.resize(n);
  return x;
}

int flag(int j, const char* label) {
  Err error;
  const int v = iolfgdef(j, label, kAbsent, error);
  return v;
}

class EnergySign : public OnlineMemoryTest {};

TEST_F(EnergySign, OneFile) {
  struct Case {
    const char* what;
    const char* x_name;
    int gain, symmetrised;
    const char* typed;
    const char* printed;  // a line that must be printed
    int gain_after, symmetrised_after;
    bool inverted;
  };
  // A convention of 1 or -1 leads to the invert question, any other value to the sign question,
  // which never inverts: gain 0 with "n" stores -1 and leaves x alone. A missing symmetry flag
  // adds a second question, hence "n\ny\n".
  const Case cases[] = {
      {"gain, inverted", "w", 1, 0, "y\n", " E>0 means sample energy gain\n",
       -1, 0, true},
      {"loss, kept", "w", -1, 1, "n\n", " E>0 means sample energy loss\n", -1,
       1, false},
      {"loss, inverted", "f", -1, 1, "y\n", " data are det-bal symmetrized\n",
       1, 1, true},
      {"undefined", "w", kAbsent, 0, "y\n",
       " Sign convention yet undefined:  does E>0 mean sample energy gain ?",
       1, 0, false},
      {"zero is undefined", "w", 0, 0, "n\n",
       " data aren't det-bal symmetrized\n", -1, 0, false},
      {"flag asked", "w", 1, kAbsent, "n\ny\n",
       "Declare the spectra as det-bal symmetrized ?", 1, 1, false},
      {"x named t, go on", "t", 1, 0, "y\nn\n",
       " x-coordinate is t - Continue ?", 1, 0, false},
  };
  for (const Case& c : cases) {
    const int j = file_of(c.x_name, c.gain, c.symmetrised);
    ScriptedConsole console(c.typed);
    Err error;
    segconv(1, &j, error);
    const std::string printed = console.output();
    EXPECT_EQ(error.used(), "&ff") << c.what << printed;
    EXPECT_NE(printed.find(c.printed), std::string::npos)
        << c.what << printed;
    EXPECT_EQ(flag(j, "@sam-erg-gain"), c.gain_after) << c.what;
    EXPECT_EQ(flag(j, "?det-bal-sym"), c.symmetrised_after) << c.what;
    // Inversion negates each x in place without reordering the channels, so -1, 0, 2 becomes 1, 0,
    // -2; the negated zero still compares equal to 0.
    EXPECT_EQ(x_of(j), c.inverted ? (Values{1, 0, -2}) : (Values{-1, 0, 2}))
        << c.what;
    // The file is settled in place, so no file beyond j may have appeared.
    EXPECT_EQ(memblockinq("nF"), j) << c.what;
    empty_online_memory();
  }
}

TEST_F(EnergySign, NotAnEnergyAxisStopsOnNo) {
  const int j = file_of("t", 1, 0);
  ScriptedConsole console("n\n");
  Err error;
  segconv(1, &j, error);
  // Refusing sets a blank error text before either flag is read or written, so the file keeps its
  // x and its convention.
  EXPECT_TRUE(error.silent());
  EXPECT_EQ(console.output().find(" x-coordinate is t - Continue ?"), 0u);
  EXPECT_EQ(x_of(j), (Values{-1, 0, 2}));
  EXPECT_EQ(flag(j, "@sam-erg-gain"), 1);
}

// Later files of one command offer the answers for the previous file.
TEST_F(EnergySign, LaterFilesOfferThePreviousAnswers) {
  const int a = file_of("w", 1, kAbsent);
  const int b = file_of("w", 1, kAbsent);
  const int c = file_of("w", kAbsent, 1);
  const int d = file_of("w", kAbsent, 1);
  const int numbers[] = {a, b, c, d};
  // File a takes "y" (invert) and "y" (symmetrized), and b repeats both with empty lines. File c
  // has its symmetry flag already and takes only "n" for the sign; d repeats that with the last
  // empty line.
  ScriptedConsole console("y\ny\n\n\nn\n\n");
  Err error;
  segconv(4, numbers, error);
  const std::string printed = console.output();
  ASSERT_EQ(error.used(), "&ff") << printed;
  EXPECT_EQ(flag(a, "@sam-erg-gain"), -1);
  EXPECT_EQ(flag(b, "@sam-erg-gain"), -1);
  EXPECT_EQ(flag(b, "?det-bal-sym"), 1);
  EXPECT_EQ(flag(c, "@sam-erg-gain"), -1);
  EXPECT_EQ(flag(d, "@sam-erg-gain"), -1);
  EXPECT_EQ(x_of(b), (Values{1, 0, -2}));
  EXPECT_EQ(x_of(c), (Values{-1, 0, 2}));
  EXPECT_NE(printed.find(" Invert axis [y] ?"), std::string::npos) << printed;
  // File c is the first to be asked for the sign but not the first of the command, so it is
  // offered the initial 0 of the stored answers, shown as [n].
  EXPECT_NE(printed.find("does E>0 mean sample energy gain [n] ?"),
            std::string::npos)
      << printed;
}

}  // namespace
}  // namespace orv
