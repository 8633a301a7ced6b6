/*
 * Checks the parameter readers and writers through files built in memory. A test stores values
 * under a label, reads them back and compares both the result and the error text, where "&ff"
 * means no error. One Err often runs through several calls, so a text left by an earlier call must
 * be cleared before the next store or read that is meant to succeed. Labels absent on purpose show
 * where a default steps in and where an error stays.
 */
#include "shell/memory/parameters.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/memory/block_store.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

class Parameters : public OnlineMemoryTest {};

// The text has 60 + 10 = 70 characters, of which 64 are stored. Reading into 80 characters
// therefore adds 16 blanks, and reading into 40 cuts without raising an error.
TEST_F(Parameters, TextParametersKeepSixtyFourCharacters) {
  const int j = file_with_spectra(0, 0, 0);
  const std::string seventy = std::string(60, 'a') + "bcdefghijk";
  Err error;
  tolfp(j, "tit", seventy, error);
  Text<80> wide;
  tolfg(j, "tit", wide, error);
  EXPECT_EQ(wide.str(), seventy.substr(0, 64) + std::string(16, ' '));
  Text<40> narrow;
  tolfg(j, "tit", narrow, error);
  EXPECT_EQ(narrow.str(), seventy.substr(0, 40));
  EXPECT_TRUE(error.ok());
  tolfg(j, "nix", narrow, error);
  EXPECT_EQ(error.used(), "&pnf (2) \"nix\" by OlfLabG in j=1");
}

TEST_F(Parameters, ComputedSpectraAndZCounts) {
  const int header_only = file_with_spectra(0, 0, 0);
  const int one = file_with_spectra(1, 2, 3);
  struct Case {
    int j;
    const char* label;
    int value;
    const char* message;
  };
  // The files are numbered 1 (header only) and 2 (one spectrum with two z values), so 3 does not
  // exist. A file without spectra gives 0 for "#Z" without an error, but "#spectra" reports its
  // header as incomplete.
  const Case cases[] = {
      {one, "#spectra", 1, "&ff"},
      {one, "#Z", 2, "&ff"},
      {header_only, "#Z", 0, "&ff"},
      {header_only, "#spectra", 0, "iOlfG/ File has uncomplete header"},
      {3, "#spectra", 0, "iOlfG/ File does not exist"},
      {3, "#Z", 0, "iOlfG/ PROGRAM ERROR/ MemBlockSize=-1"},
  };
  for (const Case& c : cases) {
    Err error;
    EXPECT_EQ(iolfg(c.j, c.label, error), c.value) << c.label;
    EXPECT_EQ(error.used(), c.message) << c.j << " " << c.label;
  }
  Err error;
  iolfp(one, "#spectra", 4, error);
  EXPECT_EQ(error.used(), "PROGR ERR/ cannot modify #spectra via iOlfP");
  error.clear();
  // The value 7 does not reach the reader: 2 is still counted from the file.
  iolfp(one, "#Z", 7, error);
  EXPECT_EQ(iolfg(one, "#Z", error), 2);
}

TEST_F(Parameters, IntegerAndYesNoParameters) {
  const int j = file_with_spectra(0, 0, 0);
  Err error;
  iolfp(j, "?cu", 2, error);
  iolfp(j, "fu#", 0, error);
  iolfp(j, "@sam-erg-gain", -1, error);
  EXPECT_EQ(iolfg(j, "@sam-erg-gain", error), -1);
  EXPECT_TRUE(qolfg(j, "?cu", error));
  EXPECT_FALSE(qolfg(j, "fu#", error));
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(iolfgdef(j, "plot-sy#", 5, error), 5);
  EXPECT_TRUE(qolfgdef(j, "?conv", 1, error));
  EXPECT_TRUE(error.ok());
  // The default 5 is not used here, because it replaces only a "&pnf" error; the header error
  // stays and the value is 0.
  EXPECT_EQ(iolfgdef(j, "#spectra", 5, error), 0);
  EXPECT_EQ(error.used(), "iOlfG/ File has uncomplete header");
}

TEST_F(Parameters, RealParametersAndTheirUnits) {
  const int j = file_with_spectra(0, 0, 0);
  Err error;
  rolfp(j, "E0", "meV", 3.27, error);
  Text<24> unit("?");
  EXPECT_EQ(rolfg(j, "E0", unit, error), 3.27);
  EXPECT_EQ(unit.used(), "meV");
  EXPECT_EQ(rolfgg(j, "E0", "meV", error), 3.27);
  EXPECT_TRUE(error.ok());
  // Units are compared as texts including case, so "mev" does not match "meV" and the stored 3.27
  // is withheld.
  EXPECT_EQ(rolfgg(j, "E0", "mev", error), 0.0);
  EXPECT_EQ(error.used(),
            "coordinate E0 has unit meV instead of requested mev");
  error.clear();
  // E0 is present, so the default 1.0 does not hide the wrong unit.
  EXPECT_EQ(rolfggdef(j, "E0", "K", 1.0, error), 0.0);
  EXPECT_EQ(error.used(), "coordinate E0 has unit meV instead of requested K");
  error.clear();
  EXPECT_EQ(rolfggdef(j, "T", "K", 300.0, error), 300.0);
  // The "?" is a marker that would be overwritten if a failed or defaulted read touched the unit.
  unit.set("?");
  EXPECT_EQ(rolfgdef(j, "T", unit, 4.0, error), 4.0);
  EXPECT_EQ(unit.used(), "?");
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(rolfg(j, "T", unit, error), 0.0);
  EXPECT_EQ(error.used(), "&pnf (4) \"T\" by OlfLabG in j=1");
  EXPECT_EQ(unit.used(), "?");

  error.clear();
  // Storing under an existing label replaces both the value and the unit.
  rolfp(j, "E0", "ueV", 3270.0, error);
  EXPECT_EQ(rolfgg(j, "E0", "ueV", error), 3270.0);
  rolfdel(j, "E0", error);
  rolfg(j, "E0", unit, error);
  EXPECT_EQ(error.used(), "&pnf (4) \"E0\" by OlfLabG in j=1");
}

TEST_F(Parameters, ReadingByPositionGivesTheLabelBack) {
  const int j = file_with_spectra(0, 0, 0);
  Err error;
  rolfp(j, "T", "K", 1.5, error);
  rolfp(j, "at-mass", "amu", 4.0, error);
  Text<24> label("&pbn 2");
  Text<24> unit;
  EXPECT_EQ(rolfg(j, label, unit, error), 4.0);
  EXPECT_EQ(label.used(), "at-mass");
  EXPECT_EQ(unit.used(), "amu");
  // Positions count within one block: "?cu" is number 1 among the integers although two real
  // parameters are already stored.
  iolfp(j, "?cu", 1, error);
  label.set("&pbn 1");
  EXPECT_EQ(iolfg(j, label, error), 1);
  EXPECT_EQ(label.used(), "?cu");
  // A position past the last entry is reported in the label as "&eop", not as an error, so a loop
  // over positions can end on it.
  label.set("&pbn 9");
  iolfg(j, label, error);
  EXPECT_EQ(label.used(), "&eop");
  EXPECT_TRUE(error.ok());
}

TEST_F(Parameters, CopiesBetweenFiles) {
  const int from = file_with_spectra(0, 0, 0);
  const int to = file_with_spectra(0, 0, 0);
  Err error;
  rolfp(from, "T", "K", 12.5, error);
  iolfp(from, "fu#", 42, error);
  rolfcopy(from, to, "T", error);
  iolfcopy(from, to, "fu#", error);
  Text<8> unit;
  EXPECT_EQ(rolfgg(to, "T", "K", error), 12.5);
  EXPECT_EQ(iolfg(to, "fu#", error), 42);
  EXPECT_TRUE(error.ok());
  // The failed read names the source file, j=1, and nothing is added to the target: block 4 of
  // both files still holds T alone.
  rolfcopy(from, to, "E0", error);
  EXPECT_EQ(error.used(), "&pnf (4) \"E0\" by OlfLabG in j=1");
  EXPECT_EQ(memblocksiz(to, 4), memblocksiz(from, 4));
}

TEST_F(Parameters, StoringAfterAnErrorDoesNothing) {
  const int j = file_with_spectra(0, 0, 0);
  Err error("earlier");
  rolfp(j, "T", "K", 1.0, error);
  tolfp(j, "x", "y", error);
  EXPECT_EQ(output(), "error on entry in rOlfP\nerror on entry in OlfLabP\n");
  EXPECT_EQ(memblocksiz(j, 4), 0);
}

}  // namespace
}  // namespace orv
