/*
 * Drives the four header editors on small in-memory files and checks both the dialog and what is
 * stored afterwards. A helper builds closed, unmodified files; a scripted console supplies the
 * typed answers line by line and collects the output; small readers then fetch names, lines and
 * status back through the on-line file layer. The files of a test share one store and are known by
 * their numbers, so the tests that loop over cases empty the store before making new files. In the
 * scripts an empty line accepts the offered default and a lone backslash enters a blank text.
 */
#include "directory/header_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/cells.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using namespace std::string_literals;

using Lines = std::vector<std::string>;

// A closed, unmodified file of one spectrum with y named as given and the
// documentation lines given.
int file_named(const char* y_name, const char* y_unit,
               const Lines& doc_lines = {}) {
  // Names, file name and lines must all be written before olfclos below; a later write needs the
  // open bit set again, as the parameter tests do.
  int j = file_with_spectra(1, 0, 3);
  Err error;
  olfcnup(j, "x", "E", "meV", error);
  olfcnup(j, "y", y_name, y_unit, error);
  // "name" reappears in the heading that the listing of integer parameters prints.
  tolfp(j, "fil", "name", error);
  for (const std::string& line : doc_lines) olfcomadd(j, " ", line, error);
  olfclos(j, 0, error);
  // Set after the close, so that a later edit shows as a change from status 0 to 2.
  memfilestatp(j, 0, error);  // as loaded: equal to its stored copy
  // EXPECT, because ASSERT needs a function returning void; after a failed setup the number is
  // still returned.
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// Reads from position 1 until the layer answers with the end mark "&eoc". An error also ends the
// loop, so a failed read shows up as a list that is too short.
Lines doc_lines(int j) {
  Lines all;
  Err error;
  for (int iP = 1;; ++iP) {
    Text<80> line;
    olfcomling(j, iP, line, error);
    if (!error.ok() || line == "&eoc") break;
    all.push_back(line.used());
  }
  return all;
}

// Joins name and unit so that one comparison covers both; a blank unit gives empty brackets, as in
// "intensity []".
std::string name_of(int j, const char* label) {
  Text<40> name, unit;
  Err error;
  olfcnug(j, label, name, unit, error);
  return name.used() + " [" + unit.used() + "]";
}

// The tests meet three values: 0 as loaded, 2 modified and closed, 4 protected.
int status_of(int j) {
  int status = 0;
  Err error;
  memfilestatg(j, status, error);
  return status;
}

class HeaderEditing : public OnlineMemoryTest {};

TEST_F(HeaderEditing, CoordinateOverviewCountsPositionsInTheSelection) {
  // Three files outside the selection take the first numbers, so the selected files' numbers
  // differ from their positions. A listing by file number would then fail the comparison below.
  for (int f = 1; f <= 3; ++f) file_named("other", "");
  // A braced list is evaluated from left to right, so the files are made in the order of their
  // positions.
  const int numbers[] = {file_named("S", "cts"), file_named("S", "cts"),
                         file_named("S", "1/meV")};
  // The empty line declines the question and ends the command without a change.
  ScriptedConsole typed("\n");
  Err error;
  editcnu(3, numbers, error);
  EXPECT_TRUE(error.ok());
  // Neighbouring files with equal name and unit share a row: x agrees in all three, while y
  // changes its unit at the third file and so gets the rows 1 .. 2 and 3 .. 3.
  EXPECT_EQ(typed.output(),
            "x  is E                    in meV             for files   1 ..   3\n"
            "y  is S                    in cts             for files   1 ..   2\n"
            "y  is S                    in 1/meV           for files   3 ..   3\n"
            "\n"
            " Edit which coordinate (x,y,..)  ");
}

TEST_F(HeaderEditing, CoordinateOfOneFileAsksAgainForABlankName) {
  const int numbers[] = {file_named("S", "cts")};
  // Answers in order: coordinate y, a blank name that is refused, the name "intensity", a blank
  // unit that is accepted, and the empty line that ends the dialog.
  ScriptedConsole typed("y\n\\\nintensity\n\\\n\n");
  Err error;
  editcnu(1, numbers, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(name_of(numbers[0], "y"), "intensity []");
  EXPECT_NE(typed.output().find(" answer must be nonblank"), std::string::npos);
  EXPECT_EQ(status_of(numbers[0]), 2);  // modified, closed
}

TEST_F(HeaderEditing, CoordinateOfSeveralFiles) {
  // The scripts begin with the coordinate and close with an empty line. In the first case the
  // empty line after "intensity" takes the common unit cts; in the second the one after "A" keeps
  // the first file's own cts; in the third it takes the common name S, and "newunit" then goes to
  // both files.
  const struct {
    const char* what;
    const char* unit2;   // y unit of the second file
    const char* name2;   // y name of the second file
    const char* typed;
    const char* prompt;  // the name question
    const char* y1;
    const char* y2;
  } cases[] = {
      {"equal names: one answer for all, the common unit offered", "cts",
       "S", "y\nintensity\n\n\n",
       " Coordinate name of y (answer '\\ ' to enter indivdually) [S] ?",
       "intensity [cts]", "intensity [cts]"},
      {"names differ: no default, a backslash asks file by file", "K", "T",
       "y\n\\\nA\n\nB\nkelvin\n\n",
       " Coordinate name of y [enter indivdually]", "A [cts]", "B [kelvin]"},
      {"units differ: a unit must be typed", "K", "S",
       "y\n\nnewunit\n\n",
       " Coordinate name of y (answer '\\ ' to enter indivdually) [S] ?",
       "S [newunit]", "S [newunit]"},
  };
  for (const auto& c : cases) {
    // Must come before the files are made, since it drops those of the previous case.
    empty_online_memory();
    const int numbers[] = {file_named("S", "cts"),
                           file_named(c.name2, c.unit2)};
    ScriptedConsole typed(c.typed);
    Err error;
    editcnu(2, numbers, error);
    EXPECT_TRUE(error.ok()) << c.what << ": " << error.used();
    const std::string out = typed.output();
    EXPECT_NE(out.find(c.prompt), std::string::npos) << c.what << "\n" << out;
    EXPECT_EQ(name_of(numbers[0], "y"), c.y1) << c.what;
    EXPECT_EQ(name_of(numbers[1], "y"), c.y2) << c.what;
  }
}

TEST_F(HeaderEditing, CoordinateMissingInAFileIsNeverAdded) {
  const int numbers[] = {file_named("S", "cts"), file_named("S", "cts")};
  // Neither file has a z1, so the name is refused and the question comes again; the empty line
  // then ends the command.
  ScriptedConsole typed("z1\n\n");
  Err error;
  editcnu(2, numbers, error);
  EXPECT_TRUE(error.ok());
  EXPECT_NE(typed.output().find(
                "\n do not use edit_coordinate to add new coordinates\n\n"
                " Edit which coordinate"),
            std::string::npos);
  EXPECT_EQ(iolfg(numbers[0], "#Z", error), 0);
  // Status 0 shows that the refusal did not even mark the file as modified.
  EXPECT_EQ(status_of(numbers[0]), 0);
}

TEST_F(HeaderEditing, BlankingALineOffersTheNextOneUnderItsNewNumber) {
  const int numbers[] = {file_named("S", "cts", {"one", "two", "three",
                                                 "four"})};
  // Line 2 blanked; the list entry 3 now names "three" as line 2.
  ScriptedConsole typed("2,3\n\\\nTHREE\n-\n");
  Err error;
  editdoc(1, numbers, error);
  EXPECT_TRUE(error.ok()) << error.used();
  // Had entry 3 kept its old meaning, "four" would have been replaced instead of "three".
  EXPECT_EQ(doc_lines(numbers[0]), (Lines{"one", "THREE", "four"}));
  const std::string out = typed.output();
  EXPECT_NE(out.find("  Line 2 [three"), std::string::npos) << out;
  EXPECT_EQ(out.find("  Line 3"), std::string::npos) << out;
}

TEST_F(HeaderEditing, DocumentationTextsAndHelp) {
  const int numbers[] = {file_named("S", "cts", {"first"})};
  // Sets file name and title, blanks the short documentation, asks for the help and then accepts
  // the default.
  ScriptedConsole typed("f\nnew name\nt\nnew title\ns\n\\\n?\n\n");
  Err error;
  editdoc(1, numbers, error);
  EXPECT_TRUE(error.ok()) << error.used();
  const std::string out = typed.output();
  EXPECT_EQ(out.substr(0, 8), " file 1\n");
  EXPECT_NE(out.find("\n  f  new name"), std::string::npos);
  EXPECT_NE(out.find("\n  t  new title"), std::string::npos);
  EXPECT_NE(out.find("\n  1  first"), std::string::npos);
  EXPECT_NE(out.find("    <list>  modify existing lines\n"), std::string::npos);
  Text<40> fil, doc;
  tolfg(numbers[0], "fil", fil, error);
  tolfg(numbers[0], "doc", doc, error);
  EXPECT_EQ(fil.used(), "new name");
  EXPECT_EQ(doc.used(), "");
  // The default "-" ends the file with an empty line.
  EXPECT_EQ(out.substr(out.size() - 14), ",a,-) [-] ?  \n");
}

// Covers the answer "a" and the refusals around it. A refusal is part of the dialog: it prints
// something and asks again, so the command still ends without an error in all four cases.
TEST_F(HeaderEditing, AddedLines) {
  Lines fifty;
  // Fills the file up to the limit of 50 lines, so that one more must be refused.
  for (int i = 1; i <= 50; ++i) fifty.push_back("line " + std::to_string(i));
  const struct {
    const char* what;
    Lines before;
    const char* typed;
    std::string shown;  // expected in the output
    size_t lines_after;
  } cases[] = {
      {"a line is added and listed", {"one"}, "a\ntwo\n-\n", "\n  2  two",
       2},
      {"a blank line rings and the question comes again", {"one"},
       "a\n\\\n-\n", "  Add line:   understood : ' '\n"s + bells(1) + " Modify lines", 1},
      {"a 51st line is refused", fifty, "a\nmore\n-\n",
       "\n too many lines\n Modify lines", 50},
      {"a bad line list is reported", {"one"}, "a\n\\\n7\n-\n", "DecJList",
       1},
  };
  for (const auto& c : cases) {
    empty_online_memory();
    const int numbers[] = {file_named("S", "cts", c.before)};
    ScriptedConsole typed(c.typed);
    Err error;
    editdoc(1, numbers, error);
    EXPECT_TRUE(error.ok()) << c.what << ": " << error.used();
    const std::string out = typed.output();
    EXPECT_NE(out.find(c.shown), std::string::npos)
        << c.what << "\n" << out;
    // The count proves that a refused line was not stored: 50 stays 50, and a blank addition
    // leaves 1.
    EXPECT_EQ(doc_lines(numbers[0]).size(), c.lines_after) << c.what;
  }
}

TEST_F(HeaderEditing, IntegerParametersSkipAFreeEntry) {
  const int j = file_named("S", "cts");
  Err error;
  // file_named returns a closed file, so the open bit is set for the writes and cleared again
  // before the editor runs.
  memfilebitp(j, kOpenBit, 1, error);
  iolfp(j, "first", 1, error);
  iolfp(j, "second", -22, error);
  iolfp(j, "third", 3, error);
  iolfp(j, "fourth-with-a-long-label", 12345678, error);
  // The third entry becomes free, the fourth stays at its position.
  double free_label[kLabelCells];
  put_cell_text(free_label, kLabelCells, "&empty");
  // The offset 2 * 4 skips the first two entries of four cells; just the label is overwritten.
  memblsubput(j, 3, 2 * 4, kLabelCells, free_label, error);
  memfilebitp(j, kOpenBit, 0, error);
  // Stops here on a failed setup, since the listing below would then say nothing about the editor.
  ASSERT_TRUE(error.ok()) << error.used();
  const int numbers[] = {j};
  editipar(1, numbers, error);
  // Position 3 is left out without renumbering the fourth, whose label is cut to 16 characters.
  // Its value fills the field of 8 digits.
  EXPECT_EQ(output(),
            " integer parameters of file 1 : name\n"
            "  1  first                    1\n"
            "  2  second                 -22\n"
            "  4  fourth-with-a-lo  12345678\n");
}

TEST_F(HeaderEditing, PlotParameters) {
  const int data = file_named("S", "cts");
  const int curve = file_named("S", "cts");
  Err error;
  memfilebitp(curve, kOpenBit, 1, error);
  // This parameter makes the file a curve; without it editgpar would ask for the style alone.
  iolfp(curve, "?cu", 1, error);
  memfilebitp(curve, kOpenBit, 0, error);
  const int numbers[] = {data, curve};
  // The data file: only the style; the curve: 1 point refused, 10000 taken.
  ScriptedConsole typed("-3\n5\n1\n10000\n2 7\n");
  editgpar(2, numbers, error);
  EXPECT_TRUE(error.ok()) << error.used();
  const std::string out = typed.output();
  EXPECT_NE(out.find("BAD INPUT/ allowed range is "), std::string::npos);
  // Counts the question itself: once for the refused 1 and once for the accepted 10000. The data
  // file must add none.
  int asked = 0;
  for (size_t at = out.find("Number of points"); at != std::string::npos;
       at = out.find("Number of points", at + 1))
    ++asked;
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(iolfg(data, "plot-sy#", error), -3);
  // The default 0 stands for a missing parameter, so nothing was stored for the data file.
  EXPECT_EQ(iolfgdef(data, "plot-#pts", 0, error), 0);
  EXPECT_EQ(iolfg(curve, "plot-sy#", error), 5);
  EXPECT_EQ(iolfg(curve, "plot-#pts", error), 10000);
  EXPECT_EQ(rolfgg(curve, "plot-i", " ", error), 2.0);
  EXPECT_EQ(rolfgg(curve, "plot-f", " ", error), 7.0);
  EXPECT_TRUE(error.ok()) << error.used();
}

TEST_F(HeaderEditing, PlotRangeWithAUnitEndsTheCommand) {
  const int curve = file_named("S", "cts");
  Err error;
  memfilebitp(curve, kOpenBit, 1, error);
  iolfp(curve, "?cu", 1, error);
  // The range start is stored with the unit meV, while the editor reads it with a blank unit; the
  // layer refuses the mismatch.
  rolfp(curve, "plot-i", "meV", 1.0, error);
  memfilebitp(curve, kOpenBit, 0, error);
  const int numbers[] = {curve};
  ScriptedConsole typed("0\n");
  editgpar(1, numbers, error);
  EXPECT_EQ(error.used(),
            "coordinate plot-i has unit meV instead of requested");
}

TEST_F(HeaderEditing, ProtectedFileIsRefused) {
  int j = file_named("S", "cts");
  Err error;
  // Protected after file_named has finished, as the setup itself writes to the file.
  memfilestatp(j, 4, error);
  const int numbers[] = {j};
  ScriptedConsole typed("-3\n");
  editgpar(1, numbers, error);
  EXPECT_EQ(error.used(), "MFSP/ Attempt to modify protected file");
  // The typed -3 was not stored, so the default comes back.
  EXPECT_EQ(iolfgdef(j, "plot-sy#", 0, error), 0);
}

TEST_F(HeaderEditing, WithoutSelection) {
  void (*const silent[])(int, const int[], Err&) = {editcnu, editdoc,
                                                    editgpar};
  for (auto edit : silent) {
    Err error;
    // With count 0 the null array must not be read.
    edit(0, nullptr, error);
    EXPECT_TRUE(error.silent());
  }
  Err error;
  editipar(0, nullptr, error);
  EXPECT_TRUE(error.ok());
  // Checked at the end, so it covers all four editors at once.
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orv
