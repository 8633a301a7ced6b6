/*
 * Runs the file dialog on scripted answers and checks three results together: the exact printed
 * text, the name and directory left with the caller, and the files and unit state on disk. The
 * fixture holds the name and directory across calls, so a second dialog in one test starts from
 * what the first one left. Files are looked up by relative names, with the extension i96 added by
 * the open.
 */
#include "support/questions/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files/file_units.h"
#include "support/ml/line_reader.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

constexpr int kUnit = 32;

class FileDialog : public testing::Test {
 protected:
  // Declared first, so it is destroyed last, after TearDown has closed the unit.
  ScratchDirectory dir_;
  Text<80> name_{"sample"};
  // Left blank, which means the working directory; tests that need another directory or none set
  // it themselves.
  Text<80> directory_;

  // Runs the dialog on the typed lines; the printed text.
  std::string ask(const std::string& typed, const char* status = "n!",
                  const char* question = " Write to file ") {
    // The console lives for one call, so the returned text holds this dialog alone.
    ScriptedConsole console(typed);
    askopenfile(question, kUnit, name_, directory_, "i96", status);
    return console.output();
  }
  // The tests share one unit number, so a file left open here would still occupy it in the next
  // test.
  void TearDown() override { close_unit(kUnit); }
};

TEST_F(FileDialog, DefaultNameInTheWorkingDirectory) {
  EXPECT_EQ(ask("\n"), " Write to file [sample] ?  ");
  EXPECT_TRUE(unit_is_open(kUnit));
  EXPECT_TRUE(std::filesystem::exists("sample.i96"));
}

TEST_F(FileDialog, TypedNameStaysAsTheCallersName) {
  EXPECT_EQ(ask("other\n"), " Write to file [sample] ?  ");
  EXPECT_EQ(name_.used(), "other");
  EXPECT_TRUE(std::filesystem::exists("other.i96"));
}

// The blanks after "cd " are stripped, giving "data". The cd answer only changes the directory and
// the question comes again; the empty second line then takes the default name.
TEST_F(FileDialog, CdChangesTheDirectoryShownAndUsed) {
  std::filesystem::create_directory("data");
  EXPECT_EQ(ask("cd   data\n\n"),
            " Write to file [sample] ?   Write to file (dir=data) [sample] ?  ");
  EXPECT_EQ(directory_.used(), "data");
  EXPECT_TRUE(std::filesystem::exists("data/sample.i96"));
}

// With the no-directory marker the cd branch is skipped and the whole answer, blank included,
// becomes the file name.
TEST_F(FileDialog, WithoutADirectoryCdIsAName) {
  directory_.set(kNoDirectory);
  EXPECT_EQ(ask("cd x\n"), " Write to file [sample] ?  ");
  EXPECT_TRUE(std::filesystem::exists("cd x.i96"));
}

// Declining "y" leaves the name untouched, so the second question still offers sample; "1" is
// stored only after its confirmation.
TEST_F(FileDialog, ShortNamesYAndOneMustBeConfirmed) {
  EXPECT_EQ(ask("y\nn\n1\ny\n"),
            " Write to file [sample] ?  " + bells(2) + " Indeed y ?  " +
                " Write to file [sample] ?  " + bells(2) + " Indeed 1 ?  ");
  EXPECT_TRUE(std::filesystem::exists("1.i96"));
  EXPECT_FALSE(std::filesystem::exists("y.i96"));
}

// A name with a control character cannot be typed again: refused also
// where it comes from a macro line, which the line reader does not check.
TEST_F(FileDialog, NameWithAControlCharacterIsRefused) {
  ScriptedConsole console("good\n");
  // The hex escape ends at "[", which is no hex digit, so the name holds the single control
  // character 0x1b.
  const Line macro_line("run\x1b[A");
  // The queued line answers the first question, and the typed "good" is left for the second.
  ASSERT_TRUE(queue_at_head({&macro_line, 1}));
  start_tasks();
  // With echo off the first question does not show in the output, which therefore begins with the
  // bell.
  ml.echo = 0;
  askopenfile(" Write to file ", kUnit, name_, directory_, "i96", "n!");
  EXPECT_EQ(console.output(),
            bells(1) +
                " file name with control characters refused - please repeat "
                "input\n Write to file [sample] ?  ");
  EXPECT_EQ(name_.used(), "good");
  EXPECT_TRUE(std::filesystem::exists("good.i96"));
  EXPECT_FALSE(std::filesystem::exists("run\x1b[A.i96"));
}

// The backslash blanks the name, and the dialog returns on a blank name before it tries to open
// anything.
TEST_F(FileDialog, BackslashOpensNothing) {
  EXPECT_EQ(ask("\\\n"), " Write to file [sample] ?   understood : ' '\n");
  EXPECT_EQ(lenu(name_), 0);
  EXPECT_FALSE(unit_is_open(kUnit));
}

// A refused overwrite leaves the old file as it was; the user is asked for
// another name, now without a default.
TEST_F(FileDialog, RefusedOverwriteAsksForAnotherName) {
  write_file("sample.i96", "old\n");
  // Return accepts sample, "n" declines the overwrite and the backslash gives up. A declined
  // overwrite rings no bell and prints no error, unlike other failed opens.
  EXPECT_EQ(ask("\nn\n\\\n"),
            " Write to file [sample] ?  "
            " File sample.i96 exists already - overwrite ?  "
            " Write to file ?   understood : ' '\n");
  EXPECT_EQ(read_file("sample.i96"), "old\n");
  EXPECT_FALSE(unit_is_open(kUnit));
}

// Status "n" fails on an existing file instead of offering to overwrite it. The failed name is
// blanked, so the next question shows no default.
TEST_F(FileDialog, FailedOpenIsReportedAndAskedAgain) {
  write_file("sample.i96", "old\n");
  EXPECT_EQ(ask("\nthere\n", "n"),
            " Write to file [sample] ?  " + bells(3) +
                "File sample.i96 already exists\n"
                " Write to file ?  ");
  EXPECT_EQ(name_.used(), "there");
  EXPECT_TRUE(std::filesystem::exists("there.i96"));
  EXPECT_EQ(read_file("sample.i96"), "old\n");
}

// No answers are scripted and no output is expected: a successful open under "&noq" leaves the
// console alone.
TEST_F(FileDialog, NoQuestionOpensTheNameAtOnce) {
  write_file("sample.i96", "ASCII-96\n");
  EXPECT_EQ(ask("", "a", "&noq"), "");
  EXPECT_TRUE(unit_is_open(kUnit));
}

// After the failure the marker is replaced by a real question, so the dialog can go on
// interactively.
TEST_F(FileDialog, NoQuestionWithAMissingFileAsksForAnother) {
  write_file("there.i96", "ASCII-96\n");
  name_.set("missing");
  EXPECT_EQ(ask("there\n", "a", "&noq"),
            bells(3) + "cannot open old file missing.i96\n" +
                " Enter other filename ?  ");
  EXPECT_EQ(name_.used(), "there");
  EXPECT_TRUE(unit_is_open(kUnit));
}

TEST_F(FileDialog, HelpExplainsNameAndDirectory) {
  const std::string head =
      " INPUT HELP/\n"
      "    the program is going to open an external data file\n"
      "    by default, the external file name will be \"sample\"\n"
      "    enter any name to overwrite this default\n"
      "    enter \"\\\" if you don't want to open a file at all\n";
  const std::string cd = "    enter \"cd <dir_name>\" to change this default\n";
  // Each call asks for help once and then leaves with the backslash, so the directories named here
  // need not exist.
  EXPECT_EQ(ask("?\n\\\n"),
            " Write to file [sample] ?  " + head +
                "    by default, files will be opened in the directory from "
                "which this program was started\n" +
                cd + " Write to file [sample] ?   understood : ' '\n");
  // The backslash blanked the caller's name, so the default has to be set again before the next
  // dialog.
  name_.set("sample");
  directory_.set("/data/run7");
  EXPECT_EQ(ask("?\n\\\n"),
            " Write to file (dir=/data/run7) [sample] ?  " + head +
                "    by default, files will be opened in directory "
                "/data/run7\n" +
                cd +
                " Write to file (dir=/data/run7) [sample] ?   understood : ' '\n");
  name_.set("sample");
  // Without a directory the help drops both the directory line and the cd hint.
  directory_.set(kNoDirectory);
  EXPECT_EQ(ask("?\n\\\n"), " Write to file [sample] ?  " + head +
                                " Write to file [sample] ?   understood : ' '\n");
}

}  // namespace
}  // namespace orv
