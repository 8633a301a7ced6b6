/*
 * Runs tables of unit texts through the splitting, writing and multiplying of powers and compares
 * the resulting texts. The product test covers the other two functions as well, since multunits
 * splits both inputs and writes the combined powers back. Results go into fixed-length texts, so
 * cutting at the end of the target is tested too.
 */
#include "directory/unit_arithmetic.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

struct Product {
  const char* unit1;
  int power1;
  const char* unit2;
  int power2;
  const char* result;
};

TEST(UnitArithmetic, ProductOfPoweredUnits) {
  const Product cases[] = {
      {"meV", 1, "meV", 1, "meV^2"},   // equal bases add their powers
      {"meV", 1, "meV-1", 1, ""},      // ... down to 0: a blank unit
      {"A-1", 2, "meV", 1, "A-2*meV"},
      {"meV^-1", 1, "K", 3, "meV-1*K^3"},
      {"meV", 0, "K", 1, "K"},         // a power 0 drops its factor
      {"meV", 1, "K", 0, "meV"},
      {"meV", 0, "K", 0, ""},
      {"s^2", -1, "", 0, "s-2"},
      {"m+2", 1, "m", 1, "m^3"},
  };
  for (const Product& c : cases) {
    // Filled beforehand, so that a product which should be blank fails if the old text stays.
    Text<40> result("old contents");
    multunits(result, c.unit1, c.power1, c.unit2, c.power2);
    EXPECT_EQ(result.used(), c.result)
        << c.unit1 << "," << c.power1 << " x " << c.unit2 << "," << c.power2;
  }
}

TEST(UnitArithmetic, ProductIsCutToTheResult) {
  Text<8> result;
  multunits(result, "counts", 1, "msec/m", 2);
  // The full product would be "counts*msec/m^2"; the eight places of result hold just its
  // beginning.
  EXPECT_EQ(result.str(), "counts*m");
}

TEST(UnitArithmetic, SplittingThePower) {
  const struct {
    const char* unit;
    const char* base;
    int power;
  } cases[] = {
      {"m2", "m2", 1},          // no power sign: the whole text
      {"cm-1", "cm", -1},
      {"meV^-12", "meV", -12},
      {"1/s^2", "#/s", 2},      // digit runs of the base come back as "#"
      {"s^2", "s", 2},
      {"m+3", "m", 3},
      {"meV", "meV", 1},
      {"", "", 1},
      {"A-", "A-", 1},
  };
  for (const auto& c : cases) {
    Text<40> unit(c.unit);
    // No case expects 99, so a unit without a power must have 1 written to it.
    int power = 99;
    depowunit(unit, power);
    EXPECT_EQ(unit.used(), c.base) << c.unit;
    EXPECT_EQ(power, c.power) << c.unit;
  }
}

TEST(UnitArithmetic, WritingThePower) {
  const struct {
    const char* base;
    int power;
    const char* unit;
  } cases[] = {
      {"meV", 1, "meV"},  {"meV", 2, "meV^2"},    {"A", -1, "A-1"},
      {"K", 0, ""},       {"", 3, "^3"},          {"meV", 1234, "meV^***"},
      {"s", -999, "s-999"},
  };
  // The number field has three places and the sign is not part of it: -999 still fits, while 1234
  // turns into asterisks.
  for (const auto& c : cases) {
    Text<40> unit(c.base);
    enpowunit(unit, c.power);
    EXPECT_EQ(unit.used(), c.unit) << c.base << " " << c.power;
  }
}

}  // namespace
}  // namespace orv
