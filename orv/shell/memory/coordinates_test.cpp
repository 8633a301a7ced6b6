/*
 * Runs the coordinate routines against files built by the memory fixture and checks stored texts,
 * block sizes, error texts and printed lines together. A small helper reads a coordinate back as
 * one string, or as the error text when reading fails, so one comparison covers both outcomes. A
 * derived fixture prepares two files that agree in the name of "x" but not in its unit, which lets
 * the comparison modes be tried one at a time. Several cases keep an error set on purpose to show
 * how the next call reacts to it.
 */
#include "shell/memory/coordinates.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

class Coordinates : public OnlineMemoryTest {
 protected:
  // Name and unit of a coordinate as "name/unit", or the error text.
  std::string coordinate(int j, CTxt label) {
    Text<40> name, unit;
    Err error;
    olfcnug(j, label, name, unit, error);
    if (!error.ok()) return error.used();
    return name.used() + "/" + unit.used();
  }
};

TEST_F(Coordinates, StoringReplacingAndDeleting) {
  const int j = file_with_spectra(0, 0, 0);
  Err error;
  olfcnup(j, "y", "intensity", "counts", error);
  Text<40> name, unit;
  olfcnug(j, "y", name, unit, error);
  // The 24 stored characters are padded to the 40 of the variable: 9 letters and 31 blanks here, 6
  // and 34 for the unit.
  EXPECT_EQ(name.str(), "intensity" + std::string(31, ' '));
  EXPECT_EQ(unit.str(), "counts" + std::string(34, ' '));
  olfcnup(j, "y", "S(q,w)", "b/sr/meV", error);
  EXPECT_EQ(coordinate(j, "y"), "S(q,w)/b/sr/meV");
  // The first store grew the empty block to 8 entries of 3 + 6 = 9 cells; the second replaced the
  // values in place, so the size stays at 72.
  EXPECT_EQ(memblocksiz(j, 5), 8 * 9);

  olfcnup(j, "y", " ", "b/sr/meV", error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(coordinate(j, "y"), "&pnf (5) \"y\" by OlfLabG in j=1");
  EXPECT_EQ(output(), "error passed through OlfCnuG (y)\n");
  // The entry is already gone, so this second deletion finds no label and reports it.
  olfcnup(j, "y", " ", " ", error);
  EXPECT_EQ(error.used(), "&pnf (5) \"y\" in OlfLabDel");
  EXPECT_EQ(output(), "error passed through OlfCnuP (' ')\n");
}

TEST_F(Coordinates, ZPlusIsTheNextZCoordinate) {
  const int none = file_with_spectra(0, 0, 0);
  const int two = file_with_spectra(2, 2, 3);
  Err error;
  olfcnup(none, "z+", "T", "K", error);
  olfcnup(two, "z+", "T", "K", error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(coordinate(none, "z1"), "T/K");
  EXPECT_EQ(coordinate(two, "z3"), "T/K");
  EXPECT_EQ(zlabel(12).str(), "z12");
  EXPECT_EQ(zlabel(3).str(), "z3 ");

  // File 4 does not exist, so reading "#Z" fails before anything is stored. The error is left set
  // for the next call.
  olfcnup(4, "z+", "T", "K", error);
  EXPECT_EQ(error.used(), "iOlfG/ PROGRAM ERROR/ MemBlockSize=-1");
  EXPECT_EQ(output(), "OlfCnuP/ error in iOlfG\n");
  // With the error still set, olfcnup only prints its complaint and returns; "x" is not stored.
  olfcnup(none, "x", "t", "s", error);
  EXPECT_EQ(output(), "BAD PROGRAMMING STYLE/ error on entry in OlfCnuP\n");
}

class CoordinateCheck : public Coordinates {
 protected:
  // The member initializers below run before this body, in the order of declaration, so both files
  // exist here and j1_ is file 1, as the expected texts assume.
  CoordinateCheck() {
    Err error;
    olfcnup(j1_, "x", "energy", "meV", error);
    olfcnup(j2_, "x", "energy", "ueV", error);
  }
  int j1_ = file_with_spectra(0, 0, 0);
  int j2_ = file_with_spectra(0, 0, 0);
};

TEST_F(CoordinateCheck, ModesIgnoreAskOrRefuse) {
  Err error;
  // Name mode 2 passes because both names are "energy"; unit mode 0 ignores meV against ueV.
  olfcnucheck2(j1_, j2_, "x", 2, 0, error);
  EXPECT_TRUE(error.ok());
  olfcnucheck2(j1_, j2_, "x", 0, 2, error);
  EXPECT_EQ(error.used(), "files have different x units meV and ueV");

  error.clear();
  olfcnup(j2_, "x", "time", "ueV", error);
  olfcnucheck2(j1_, j2_, "x", 3, 0, error);
  EXPECT_EQ(error.used(), "files have different x coordinates energy and time");
  EXPECT_EQ(output(), "");
}

TEST_F(CoordinateCheck, AskingWhetherToGoOn) {
  ScriptedConsole console("n\ny\n");
  Err error;
  olfcnucheck2(j1_, j2_, "x", 0, 1, error);
  EXPECT_EQ(error.str(), std::string(80, ' ')) << "the silent abort";
  EXPECT_EQ(console.output(),
            "files have different x units meV and ueV - continue ?  ");
  // Without clearing, the second check would return at once and never reach the question answered
  // by "y".
  error.clear();
  olfcnucheck2(j1_, j2_, "x", 0, 1, error);
  EXPECT_TRUE(error.ok());
}

TEST_F(CoordinateCheck, AMissingCoordinateEndsTheCheck) {
  Err error;
  olfcnucheck2(j1_, j2_, "y", 2, 2, error);
  EXPECT_EQ(error.used(), "&pnf (5) \"y\" by OlfLabG in j=1");
  EXPECT_EQ(output(), "error passed through OlfCnuG (y)\n");
  // The error of the first check is still set, so this one returns on entry and the text about "y"
  // survives, although "x" exists.
  olfcnucheck2(j1_, j2_, "x", 2, 2, error);
  EXPECT_EQ(error.used(), "&pnf (5) \"y\" by OlfLabG in j=1");
}

}  // namespace
}  // namespace orv
