/*
 * Checks the order in which a name is resolved, the unit comparison and the search for a z
 * coordinate, all on one small file built by the fixture. The helper gives z value c of spectrum K
 * as 10 K + c and x(i) as i, so each expected number tells which spectrum and coordinate it came
 * from. The name "T" exists both as z2 and as a parameter, with different units and values, to
 * make the order visible.
 */
#include "shell/memory/named_quantities.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

// Two spectra of 3 channels whose z values z1, z2 are named "Q" and "T";
// a real parameter "T" and one "E0" stand in block 4 as well.
class NamedQuantities : public OnlineMemoryTest {
 protected:
  // j_ has its initializer below, which runs before this body, so the file already exists when the
  // names are stored.
  NamedQuantities() {
    Err error;
    olfcnup(j_, "x", "energy", "meV", error);
    olfcnup(j_, "z1", "Q", "A-1", error);
    olfcnup(j_, "z2", "T", "K", error);
    rolfp(j_, "T", "mK", 77.0, error);
    rolfp(j_, "E0", "meV", 3.27, error);
    EXPECT_TRUE(error.ok());
  }
  int j_ = file_with_spectra(2, 2, 3);
};

TEST_F(NamedQuantities, ZCoordinatesComeBeforeParameters) {
  Text<24> unit;
  Err error;
  // 10 * 2 + 2 = 22 is z2 of spectrum 2; the parameter "T" would have given 77.
  EXPECT_EQ(rzolfg(j_, 2, "T", unit, error), 22.0);
  EXPECT_EQ(unit.used(), "K");
  EXPECT_EQ(rzolfg(j_, 1, "Q", unit, error), 11.0);
  // No z coordinate is called "E0", so the search falls through to the real parameters and takes
  // the unit from there.
  EXPECT_EQ(rzolfg(j_, 1, "E0", unit, error), 3.27);
  EXPECT_EQ(unit.used(), "meV");
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(rzolfg(j_, 1, "at-mass", unit, error), 0.0);
  EXPECT_EQ(error.used(), "&pnf (4) \"at-mass\" by OlfLabG in j=1");
  EXPECT_EQ(output(), "");
}

TEST_F(NamedQuantities, AtAChannelXComesFirst) {
  Text<24> unit;
  Err error;
  EXPECT_EQ(rzxolfg(j_, 2, 3, "energy", unit, error), 3.0);
  EXPECT_EQ(unit.used(), "meV");
  EXPECT_EQ(rzxolfg(j_, 2, 3, "T", unit, error), 22.0);
  EXPECT_TRUE(error.ok());
  // The indices just below and just above the 3 channels.
  for (int i : {0, 4}) {
    Err bad;
    EXPECT_EQ(rzxolfg(j_, 2, i, "energy", unit, bad), 0.0);
    EXPECT_EQ(bad.used(), "search for x/z/par: invalid index of x") << i;
  }
}

TEST_F(NamedQuantities, UnitChecks) {
  Err error;
  EXPECT_EQ(rzolfgg(j_, 1, "T", "K", error), 12.0);
  EXPECT_EQ(rzxolfgg(j_, 1, 2, "energy", "meV", error), 2.0);
  EXPECT_TRUE(error.ok());
  // "mK" is the unit of the parameter "T", but z2 is found first and the check does not go on to
  // look for a better match.
  EXPECT_EQ(rzolfgg(j_, 1, "T", "mK", error), 0.0);
  EXPECT_EQ(error.used(), "coordinate T has unit K instead of requested mK");
  error.clear();
  EXPECT_EQ(rzxolfgg(j_, 1, 2, "energy", "ueV", error), 0.0);
  EXPECT_EQ(error.used(),
            "coordinate energy has unit meV instead of requested ueV");
}

TEST_F(NamedQuantities, FindingAZCoordinate) {
  Text<24> unit;
  Text<1> letter;
  int index = -1;
  Err error;
  pcolffind(j_, "z", "T", unit, letter, index, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(letter.str(), "z");
  EXPECT_EQ(index, 2);
  // "E0" exists only as a real parameter, which this search does not consult.
  pcolffind(j_, "z", "E0", unit, letter, index, error);
  EXPECT_EQ(letter.str(), "-");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(error.used(), "&pnf");
  error.clear();
  // The x coordinate is called "energy", yet the option letter is refused before any name is
  // compared.
  pcolffind(j_, "x", "energy", unit, letter, index, error);
  EXPECT_EQ(error.used(), " this search option not yet implemented");
}

}  // namespace
}  // namespace orv
