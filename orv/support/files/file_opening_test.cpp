#include "support/files/file_opening.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/crash_capture_test.h"
#include "support/files/file_units.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

constexpr int kUnit = 32;

class FileOpening : public testing::Test {
 protected:
  ScratchDirectory dir_;
  // The error text of opening name on kUnit.
  std::string open(const char* name, const char* status,
                   const char* access = "seq") {
    Err error;
    opendatfile(kUnit, Text<80>(name), "i96", status, access, "for", 0, error);
    return error.used();
  }
  // Writes text on kUnit and closes it.
  void write_and_close(const std::string& text) {
    ASSERT_TRUE(unit_is_open(kUnit));
    *unit_stream(kUnit) << text;
    close_unit(kUnit);
  }
};

TEST_F(FileOpening, ExistingFileForReading) {
  write_file("sample.i96", "ASCII-96\n");
  for (const char* status : {"a", "l", "a  "}) {
    EXPECT_EQ(open("sample", status), "&ff") << status;
    std::string line;
    std::getline(*unit_stream(kUnit), line);
    EXPECT_EQ(line, "ASCII-96") << status;
    close_unit(kUnit);
  }
  EXPECT_EQ(open("missing", "a"), "cannot open old file missing.i96");
  EXPECT_FALSE(unit_is_open(kUnit));
  std::filesystem::create_directory("dir.i96");
  EXPECT_EQ(open("dir", "l"), "cannot open old file dir.i96");
}

// A FIFO would stop the first read until a writer comes, a device such as
// /dev/zero never ends: neither is opened to be read, also through a link.
TEST_F(FileOpening, OnlyRegularFilesAreRead) {
  ASSERT_EQ(mkfifo("fifo.i96", 0600), 0);
  std::filesystem::create_symlink("/dev/zero", "zero.i96");
  write_file("real.i96", "ASCII-96\n");
  std::filesystem::create_symlink("real.i96", "link.i96");
  for (const char* status : {"a", "l"}) {
    EXPECT_EQ(open("fifo", status), "not a regular file: fifo.i96");
    EXPECT_EQ(open("zero", status), "not a regular file: zero.i96");
    EXPECT_FALSE(unit_is_open(kUnit));
    EXPECT_EQ(open("link", status), "&ff");
    close_unit(kUnit);
  }
}

// Runs check with the rights of an ordinary user: as it is when the test
// does not run as the superuser, else in a child process that has given up
// its rights (the superuser may write any file). True when check held.
template <class Check>
bool as_ordinary_user(const std::string& dir, Check check) {
  if (geteuid() != 0) return check();
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all |
                                        std::filesystem::perms::others_exec);
  const pid_t child = fork();
  if (child == 0) {
    const uid_t nobody = 65534;
    if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file that can be read but not appended to opens without the access:
// the error tells, and the file stays open on the unit.
TEST_F(FileOpening, ReadableFileThatCannotBeAppendedTo) {
  write_file("ro.i96", "ASCII-96\n");
  std::filesystem::permissions("ro.i96", std::filesystem::perms::owner_read |
                                             std::filesystem::perms::others_read);
  EXPECT_TRUE(as_ordinary_user(dir_.path(), [&] {
    const bool refused =
        open("ro", "a", "app") == "wrong access keyword for old file ro.i96";
    const bool still_open = unit_is_open(kUnit);
    close_unit(kUnit);
    return refused && still_open;
  }));
}

TEST_F(FileOpening, NewFileMustNotExist) {
  write_file("sample.i96", "old\n");
  EXPECT_EQ(open("sample", "n"), "File sample.i96 already exists");
  EXPECT_FALSE(unit_is_open(kUnit));
  EXPECT_EQ(read_file("sample.i96"), "old\n");

  EXPECT_EQ(open("fresh", "n"), "&ff");
  write_and_close("new\n");
  EXPECT_EQ(read_file("fresh.i96"), "new\n");
  EXPECT_EQ(open("nodir/fresh", "n"), "cannot create file nodir/fresh.i96");
}

TEST_F(FileOpening, OverwriteOnlyWhenTheUserSaysYes) {
  for (const char* status : {"n!", "n?"}) {
    write_file("sample.i96", "old\n");
    {
      ScriptedConsole console("n\n");
      EXPECT_EQ(open("sample", status), "&rifusato") << status;
      EXPECT_EQ(console.output(),
                " File sample.i96 exists already - overwrite ?  ");
    }
    EXPECT_FALSE(unit_is_open(kUnit));
    EXPECT_EQ(read_file("sample.i96"), "old\n") << status;
    {
      ScriptedConsole console("y\n");
      EXPECT_EQ(open("sample", status), "&ff") << status;
    }
    write_and_close("new\n");
    EXPECT_EQ(read_file("sample.i96"), "new\n") << status;
  }
}

TEST_F(FileOpening, MissingFileIsCreatedWithoutAQuestion) {
  for (const char* status : {"n!", "n?", "e"}) {
    std::filesystem::remove("sample.i96");
    ScriptedConsole console;
    EXPECT_EQ(open("sample", status), "&ff") << status;
    write_and_close("new\n");
    EXPECT_EQ(console.output(), "") << status;
    EXPECT_EQ(read_file("sample.i96"), "new\n") << status;
  }
}

TEST_F(FileOpening, EitherOverwritesAfterAWarning) {
  write_file("inz.i96", "old protocol, longer than the new one\n");
  ScriptedConsole console;
  EXPECT_EQ(open("inz", "e"), "&ff");
  write_and_close("new\n");
  EXPECT_EQ(console.output(), " WARNING/ file inz.i96 will be overwritten\n");
  EXPECT_EQ(read_file("inz.i96"), "new\n");
}

TEST_F(FileOpening, AppendContinuesAtTheEnd) {
  write_file("log.i96", "first\n");
  ScriptedConsole console;
  EXPECT_EQ(open("log", "e", "app"), "&ff");
  write_and_close("second\n");
  EXPECT_EQ(read_file("log.i96"), "first\nsecond\n");
}

// The question shows the name without its blanks, so that it is never cut:
// a name too long for one line stands on a line of its own.
TEST_F(FileOpening, OverwriteQuestionIsNeverCut) {
  for (int length : {45, 46, 76}) {
    std::string name = std::string(length - 4, 'a') + ".i96";
    write_file(name, "old\n");
    ScriptedConsole console("n\n");
    EXPECT_EQ(open(name.c_str(), "n!"), "&rifusato");
    std::string question = " exists already - overwrite ?  ";
    EXPECT_EQ(console.output(), length <= 45
                                    ? " File " + name + question
                                    : " File " + name + "\n" + question)
        << length;
  }
}

// Existence is tested without opening: a name that cannot be opened (here
// a link to nowhere) still counts as existing, and nothing is written
// through it unasked.
TEST_F(FileOpening, NameThatCannotBeOpenedIsNotTakenForAbsent) {
  std::filesystem::create_symlink("nowhere/target", "link.i96");
  ScriptedConsole console("n\n");
  EXPECT_EQ(open("link", "n!"), "&rifusato");
  EXPECT_EQ(console.output(), " File link.i96 exists already - overwrite ?  ");
  EXPECT_EQ(open("link", "n"), "File link.i96 already exists");
  if (geteuid() != 0) {  // the superuser reads any file
    write_file("locked.i96", "old\n");
    std::filesystem::permissions("locked.i96", std::filesystem::perms::none);
    ScriptedConsole asked("n\n");
    EXPECT_EQ(open("locked", "n!"), "&rifusato");
    EXPECT_EQ(asked.output(),
              " File locked.i96 exists already - overwrite ?  ");
  }
  std::filesystem::create_directory("dir.i96");
  ScriptedConsole warned;
  EXPECT_EQ(open("dir", "e"), "cannot open file dir.i96");
  EXPECT_EQ(warned.output(), " WARNING/ file dir.i96 will be overwritten\n");
}

TEST_F(FileOpening, MessagesAreCutAtTheErrorText) {
  std::string name(74, 'b');
  EXPECT_EQ(open(name.c_str(), "a"),
            ("cannot open old file " + name + ".i96").substr(0, 80));
}

TEST_F(FileOpening, ReopeningAUnitClosesItsEarlierFile) {
  ScriptedConsole console;
  EXPECT_EQ(open("one", "e"), "&ff");
  *unit_stream(kUnit) << "kept\n";
  EXPECT_EQ(open("two", "e"), "&ff");
  close_unit(kUnit);
  EXPECT_EQ(read_file("one.i96"), "kept\n");
}

TEST_F(FileOpening, UnitCloserClosesOnLeavingTheScope) {
  {
    UnitCloser closer(kUnit);
    EXPECT_EQ(open("scoped", "n"), "&ff");
    *unit_stream(kUnit) << "written\n";
  }
  EXPECT_FALSE(unit_is_open(kUnit));
  EXPECT_EQ(read_file("scoped.i96"), "written\n");
}

TEST_F(FileOpening, TildeSlashOpensInTheHomeDirectory) {
  std::filesystem::create_directories("home/sub");
  setenv("HOME", (dir_.path() + "/home").c_str(), 1);
  Err error;
  openfile(61, "~/sub/Dump", "ml", "n", error);
  EXPECT_EQ(error.used(), "&ff");
  close_unit(61);
  EXPECT_TRUE(std::filesystem::exists("home/sub/Dump.ml"));
}

TEST_F(FileOpening, UnformattedFilesKeepTheirBytes) {
  Err error;
  opendatfile(31, "raw", "dat", "n", "seq", "-cc", -1, error);
  ASSERT_TRUE(error.ok());
  unit_stream(31)->write("\x04\0\0\0\r\n\x1a\xff", 8);
  close_unit(31);
  EXPECT_EQ(read_file("raw.dat"), std::string("\x04\0\0\0\r\n\x1a\xff", 8));
}

TEST(FileOpeningDeath, KeywordsStatusAndRecordLengthAreChecked) {
  ScratchDirectory dir;  // the crash report leaves its dump there
  struct Case {
    const char* status;
    const char* access;
    const char* cc;
    int irec;
    std::string report;
  };
  const Case cases[] = {
      {"a", "rnd", "lis", 0, "CRASH in : OpenDatFile\nMESSAGE  : acIn o.o.r.\n"},
      {"a", "seq", "fmt", 0, "CRASH in : OpenDatFile\nMESSAGE  : cc o.o.r.\n"},
      {"a", "seq", "lis", 2500, "CRASH in : OpenDatFile\nMESSAGE  : irec o.o.r.\n"},
      {"a", "seq", "lis", -2, "CRASH in : OpenDatFile\nMESSAGE  : irec o.o.r.\n"},
      {"x", "seq", "lis", 0,
       " stat = x\nCRASH in : OpenExe\nMESSAGE  : stat o.o.r.\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(capture_crash([&] {
                  Err error;
                  opendatfile(kUnit, "f", "i96", c.status, c.access, c.cc,
                              c.irec, error);
                }),
                testing::ExitedWithCode(1), testing::HasSubstr(c.report))
        << c.report;
  }
}

}  // namespace
}  // namespace orv
