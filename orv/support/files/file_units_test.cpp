#include "support/files/file_units.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/interrupt.h"
#include "support/scratch_directory_test.h"
#include "support/termination.h"

namespace orv {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

int files_in(const std::string& dir) {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// An existing file rewritten from its start keeps its old contents until
// the unit is closed after a complete write; nothing else ever replaces it.
TEST(FileUnits, ExistingFileIsReplacedOnlyByACompleteWrite) {
  ScratchDirectory scratch;
  write_file("old.i96", "old contents\n");
  chmod("old.i96", 0640);

  // opened and closed without a write: the old file stays
  ASSERT_TRUE(open_unit(32, "old.i96", Disposition::either,
                        Access::sequential, false));
  EXPECT_EQ(contents("old.i96"), "old contents\n");
  close_unit(32);
  EXPECT_EQ(contents("old.i96"), "old contents\n");

  // a write that failed: the old file stays
  ASSERT_TRUE(open_unit(32, "old.i96", Disposition::either,
                        Access::sequential, false));
  *unit_stream(32) << "half";
  unit_stream(32)->setstate(std::ios::badbit);
  close_unit(32);
  EXPECT_EQ(contents("old.i96"), "old contents\n");

  // a command stopped in the middle of the write: the old file stays
  ASSERT_TRUE(open_unit(32, "old.i96", Disposition::either,
                        Access::sequential, false));
  *unit_stream(32) << "half";
  discard_units();
  EXPECT_FALSE(unit_is_open(32));
  EXPECT_EQ(contents("old.i96"), "old contents\n");

  // a complete write replaces it, with the old file's permissions
  ASSERT_TRUE(open_unit(32, "old.i96", Disposition::either,
                        Access::sequential, false));
  *unit_stream(32) << "new contents\n";
  EXPECT_EQ(contents("old.i96"), "old contents\n");
  close_unit(32);
  EXPECT_EQ(contents("old.i96"), "new contents\n");
  struct stat st;
  ASSERT_EQ(stat("old.i96", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  EXPECT_EQ(files_in(scratch.path()), 1) << "no temporary file is left";
}

// A write that Ctrl-C stopped, or a scope that an exception left, never
// replaces the file: an old file keeps its contents, an absent one stays
// absent, and no temporary file is left.
TEST(FileUnits, StoppedWritesLeaveTheFileAsItWas) {
  struct Stop {
    const char* what;
    void (*stop)();
  };
  const Stop stops[] = {
      {"Ctrl-C before the close",
       [] {
         request_interrupt();
         EXPECT_FALSE(close_unit(32));
         clear_interrupt();
       }},
      {"an exception through a UnitCloser",
       [] {
         try {
           UnitCloser closer(32);
           throw Interrupted{};
         } catch (const Interrupted&) {
         }
       }},
  };
  for (const Stop& s : stops) {
    for (bool existed : {true, false}) {
      ScratchDirectory scratch;
      if (existed) write_file("data.i96", "old contents\n");
      ASSERT_TRUE(open_unit(32, "data.i96", Disposition::either,
                            Access::sequential, false));
      *unit_stream(32) << "new contents\n";
      s.stop();
      EXPECT_FALSE(unit_is_open(32)) << s.what;
      EXPECT_EQ(std::filesystem::exists("data.i96"), existed) << s.what;
      if (existed) {
        EXPECT_EQ(contents("data.i96"), "old contents\n") << s.what;
      }
      EXPECT_EQ(files_in(scratch.path()), existed ? 1 : 0) << s.what;
    }
  }
}

// SIGTERM or SIGHUP in the middle of a write still ends the program by
// that signal, and takes the temporary file (and the placeholder of an
// absent file) with it: the old file, or none, is left as it was.
TEST(FileUnits, TerminationDuringAWriteRemovesItsFiles) {
  for (int signal_number : {SIGTERM, SIGHUP}) {
    for (bool existed : {true, false}) {
      ScratchDirectory scratch;
      if (existed) write_file("data.i96", "old contents\n");
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        install_termination_handling();
        if (!open_unit(32, "data.i96", Disposition::either,
                       Access::sequential, false))
          _exit(2);
        *unit_stream(32) << "half" << std::flush;
        raise(signal_number);
        _exit(3);  // not reached: the signal ends the process
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), signal_number);
      EXPECT_EQ(std::filesystem::exists("data.i96"), existed);
      if (existed) {
        EXPECT_EQ(contents("data.i96"), "old contents\n");
      }
      EXPECT_EQ(files_in(scratch.path()), existed ? 1 : 0)
          << "signal " << signal_number;
    }
  }
}

// A finished write is no longer the handler's: the file it replaced is
// not removed when the program ends by the signal afterwards.
TEST(FileUnits, TerminationAfterAWriteKeepsTheFile) {
  ScratchDirectory scratch;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    install_termination_handling();
    if (!open_unit(32, "data.i96", Disposition::either, Access::sequential,
                   false))
      _exit(2);
    *unit_stream(32) << "new contents\n";
    if (!close_unit(32)) _exit(3);
    raise(SIGTERM);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(contents("data.i96"), "new contents\n");
  EXPECT_EQ(files_in(scratch.path()), 1);
}

TEST(FileUnits, AbsentFileIsCreatedAtOnce) {
  ScratchDirectory scratch;
  ASSERT_TRUE(open_unit(32, "new.i96", Disposition::either,
                        Access::sequential, false));
  EXPECT_TRUE(std::filesystem::exists("new.i96"));
  *unit_stream(32) << "x\n";
  close_unit(32);
  EXPECT_EQ(contents("new.i96"), "x\n");
}

// Only a regular file that may be written is replaced; a name that leads
// to anything else is refused, and what it leads to stays as it was.
TEST(FileUnits, OnlyWritableRegularFilesAreReplaced) {
  ScratchDirectory scratch;
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  std::filesystem::create_symlink("fifo", "to_fifo.i96");
  std::filesystem::create_symlink("/dev/null", "to_null.i96");
  std::filesystem::create_directory("folder.i96");
  write_file("locked.i96", "locked\n");
  chmod("locked.i96", 0444);
  for (const char* name :
       {"fifo", "to_fifo.i96", "to_null.i96", "folder.i96", "locked.i96"}) {
    EXPECT_FALSE(open_unit(32, name, Disposition::either, Access::sequential,
                           false))
        << name;
    EXPECT_FALSE(unit_is_open(32)) << name;
  }
  struct stat st;
  ASSERT_EQ(stat("fifo", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(contents("locked.i96"), "locked\n");
  EXPECT_EQ(files_in(scratch.path()), 5) << "no temporary file is left";
}

// Through a chain of links the file at its end is replaced, by a
// temporary file beside it, and the links stay links; the mode (and, for
// the superuser, the owner) of the old file is kept.
TEST(FileUnits, LinkedFileIsReplacedBehindItsLinks) {
  ScratchDirectory scratch;
  std::filesystem::create_directory("store");
  write_file("store/data.i96", "old\n");
  chmod("store/data.i96", 0600);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown("store/data.i96", 65534, 65534), 0);
  }
  std::filesystem::create_symlink("store/data.i96", "first.i96");
  std::filesystem::create_symlink("first.i96", "second.i96");
  ASSERT_TRUE(open_unit(32, "second.i96", Disposition::either,
                        Access::sequential, false));
  *unit_stream(32) << "new\n";
  ASSERT_TRUE(close_unit(32));
  EXPECT_TRUE(std::filesystem::is_symlink("second.i96"));
  EXPECT_TRUE(std::filesystem::is_symlink("first.i96"));
  EXPECT_EQ(contents("store/data.i96"), "new\n");
  struct stat st;
  ASSERT_EQ(stat("store/data.i96", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
  }
  EXPECT_EQ(files_in(scratch.path()), 3);
  EXPECT_EQ(files_in(scratch.path() + "/store"), 1);
}

}  // namespace
}  // namespace orv
