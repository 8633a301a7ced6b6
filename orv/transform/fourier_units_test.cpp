#include <gtest/gtest.h>

#include <string>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "transform/fourier_transforms.h"

namespace orv {
namespace {

class FourierUnits : public OnlineMemoryTest {
 protected:
  int file(const char* xname, const char* xunit, const char* yname,
           const char* yunit) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcnup(j, "x", xname, xunit, error);
    olfcnup(j, "y", yname, yunit, error);
    return j;
  }
};

TEST_F(FourierUnits, DirectionFactorAndDefaultUnits) {
  struct Case {
    const char *xname, *xunit, *yname, *yunit, *typed;
    int direction;
    double F;
    const char *x, *y;  // the output coordinates, "name|unit"
  };
  const Case cases[] = {
      // Time in psec to w in meV: exp(i F t w) = exp(i t w / hbar).
      {"t", "psec", "I(q,t)", "", "w\nmeV\n\n\n", 1, 1.519253,
       "w|meV", "I(q,w)|meV-1"},
      // A density per meV goes to a blank unit, and w to t.
      {"w", "meV", "S(q,w)", "meV-1", "\npsec\n\n\n", 0, 1.519253, "t|psec",
       "S(q,t)|"},
      // Another unit: the unit times that of x.
      {"t", "sec", "N", "cts", "w\nsec-1\n\n\n", 1, 1.0, "w|sec-1",
       "N|cts*sec"},
      // A name that does not tell: the question decides (1: time).
      {"tau", "sec", "N", "", "w\nsec-1\n\n\n", 1, 1.0, "w|sec-1",
       "N|sec-1-1"},
      {"energy", "meV", "S", "", "1\n0\n", 1, 0, "", ""},
  };
  for (const Case& c : cases) {
    const int k = file(c.xname, c.xunit, c.yname, c.yunit);
    const int out = file("x", "", "y", "");
    ScriptedConsole console(c.typed);
    int direction = 0;
    double F = 0;
    Err error;
    fourierunits(k, out, direction, F, error);
    if (c.F == 0) {
      // "meV" is no time unit: its size is asked, and 0 is refused.
      EXPECT_NE(console.output().find(" input x coordinate is energy"),
                std::string::npos);
      EXPECT_EQ(error.used(), " invalid unit");
      continue;
    }
    ASSERT_TRUE(error.ok()) << error.used() << c.xname;
    EXPECT_EQ(direction, c.direction) << c.xname;
    EXPECT_NEAR(F, c.F, 1e-6) << c.xname;
    for (const char* label : {"x", "y"}) {
      Text<40> name, unit;
      olfcnug(out, label, name, unit, error);
      EXPECT_EQ(name.used() + "|" + unit.used(),
                label[0] == 'x' ? c.x : c.y)
          << c.xname;
    }
  }
}

// An output unit that was refused is not offered next time: RETURN then
// takes the last accepted one.
TEST_F(FourierUnits, RefusedUnitIsNoDefault) {
  auto run = [&](const char* typed, Err& error) {
    const int k = file("t", "psec", "I(q,t)", "");
    const int out = file("x", "", "y", "");
    ScriptedConsole console(typed);
    int direction = 0;
    double F = 0;
    error.clear();
    fourierunits(k, out, direction, F, error);
    return console.output();
  };
  Err error;
  run("w\nmeV\n\n\n", error);
  ASSERT_TRUE(error.ok()) << error.used();
  run("w\nfurlong\n0\n", error);
  EXPECT_EQ(error.used(), " invalid unit");
  const std::string printed = run("\n\n\n\n", error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_NE(printed.find(" Output x unit [meV] ?"), std::string::npos)
      << printed;
}

}  // namespace
}  // namespace orv
