#include "shell/formats/file_load.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "shell/memory/block_store.h"
#include "shell/formats/file_contents_test.h"
#include "shell/memory/online_memory_test.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

using testing::HasSubstr;

const char* const kAscii92 =
    "ASCII-92\n"
    "   0     0     8\n"
    "run7\n\n\n\n"
    "t\n"
    "counts\n"
    "2Th\n"
    "ns\n"
    "       1\n"
    "     45.\n"
    "       1.0             2.0             0.5\n"
    "      -1\n";

// An on-line file of one spectrum, written as ASCII-96 into name, and
// deleted from the on-line memory again.
void write_ascii96_file(const std::string& name) {
  const int j = file_with_spectra(1, 1, 2);
  Err error;
  olfcnup(j, "x", "t", "ns", error);
  olfcnup(j, "y", "counts", " ", error);
  olfcnup(j, "z1", "T", "K", error);
  write_file(name, ascii96_text(j));
  empty_online_memory();
}

class FileLoad : public testing::Test {
 protected:
  FileLoad() { empty_online_memory(); }
  ~FileLoad() override { empty_online_memory(); }

  // Runs "fl" with the argument and the typed lines; the error text.
  std::string load(const std::string& argument, const std::string& typed = "") {
    ScriptedConsole console(typed);
    Text<80> arg(argument);
    Err error;
    fileload(arg, error);
    printed_ = console.output();
    return error.used();
  }
  std::string text_parameter(int j, const char* label) {
    Text<64> value;
    Err error;
    tolfg(j, label, value, error);
    return value.used();
  }
  int files() { return memblockinq("nF"); }

  ScratchDirectory scratch_;
  std::string printed_;
};

TEST_F(FileLoad, FormatsAreRecognisedByNameAndFirstLine) {
  write_ascii96_file("a.i96");
  write_file("run7.asc", kAscii92);
  EXPECT_EQ(load("run7"), "&ff");
  EXPECT_EQ(printed_, "  stored spectrum as file 1\n");
  EXPECT_EQ(files(), 1);
  EXPECT_EQ(text_parameter(1, "fil"), "run7");
  // named with its extension, a file is taken for ASCII-96 only
  EXPECT_EQ(load("run7.asc"), " .i96-file has illegal format code ASCII-92");
  write_file("empty.i96", "");
  EXPECT_EQ(load("empty"), " .i96-file has illegal format code &eof");
  // any other text file is an IED file
  write_file("notes.dat", "some notes\n");
  EXPECT_EQ(load("notes"), "spectrum  1  is empty");
  EXPECT_EQ(printed_, " Code = some not\n");

  EXPECT_EQ(load("a"), "&ff");
  EXPECT_EQ(files(), 2);  // the failed IED attempt left no file
  EXPECT_EQ(text_parameter(2, "fil"), "a");
}

TEST_F(FileLoad, AskingUntilTheAnswerIsEmpty) {
  write_ascii96_file("a.i96");
  write_ascii96_file("b.i96");
  EXPECT_EQ(load("", "a\nb\n\n"), "&ff");
  EXPECT_EQ(printed_,
            " Load file ?  "
            "  stored spectrum as file 1\n"
            " Load file ?  "
            "  stored spectrum as file 2\n"
            " Load file ?  ");
  EXPECT_EQ(files(), 2);
}

TEST_F(FileLoad, AMissingFileLeadsIntoTheQuestion) {
  write_ascii96_file("a.i96");
  EXPECT_EQ(load("nothere", "a\n"), "&ff");
  EXPECT_EQ(printed_, bells(1) + "Cannot find data file nothere\n"
                                 " Load file ?  "
                                 "  stored spectrum as file 1\n");
  EXPECT_EQ(load("nothere", "\n"), "&ff");
  EXPECT_EQ(files(), 1);
}

TEST_F(FileLoad, DirectoriesFromTheQuestion) {
  std::filesystem::create_directory("sub");
  write_ascii96_file("sub/c.i96");
  EXPECT_EQ(load("", "cd sub\nc\n\n"), "&ff");
  EXPECT_EQ(printed_,
            " Load file ?   Load file (dir=sub) ?  "
            "  stored spectrum as file 1\n"
            " Load file (dir=sub) ?  ");
  EXPECT_EQ(text_parameter(1, "fil"), "c");
  EXPECT_EQ(text_parameter(1, "dir"), "sub");
  // the directory stays the default of later loads
  EXPECT_EQ(load("missing", "\n"), "&ff");
  EXPECT_THAT(printed_, HasSubstr("Cannot find data file sub/missing\n"));
  EXPECT_EQ(load("", "cd \n\n"), "&ff");  // back to the working directory
}

// A name that exists but cannot be loaded is reported for what it is, not
// taken for a missing file, and is not tried under other extensions.
TEST_F(FileLoad, NamesThatExistButCannotBeLoadedSaySo) {
  std::filesystem::create_directory("folder.i96");
  write_file("long.i96", std::string(70000, 'A') + "\n");
  write_file("long.dat", kAscii92);
  const struct {
    const char* name;
    const char* error;
  } cases[] = {
      {"folder.i96", "cannot open old file folder.i96"},
      {"long", "line too long in file long.i96"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(load(c.name), c.error) << c.name;
    EXPECT_EQ(printed_, "") << c.name;
  }
  EXPECT_EQ(files(), 0);
}

// A file without read permission: the superuser reads every file, so the
// load runs in a child process as the user nobody.
TEST_F(FileLoad, AFileThatMayNotBeReadSaysSo) {
  write_file("secret.i96", "ASCII-96\n");
  write_file("secret.dat", kAscii92);
  chmod("secret.i96", 0);
  auto load_secret = [this] {
    return load("secret") == "cannot read file secret.i96" && files() == 0;
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(load_secret()) << printed_;
    return;
  }
  chmod(scratch_.path().c_str(), 0777);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
    _exit(dropped && load_secret() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(FileLoad, ProtectedLoadsForPrograms) {
  std::filesystem::create_directory("tables");
  write_ascii96_file("tables/kww.i96");
  write_ascii96_file("d.i96");
  EXPECT_EQ(load("&int tables/kww"), "&ff");
  EXPECT_EQ(printed_, "  stored spectrum as file 1\n");
  Err error;
  int status = 0;
  memfilestatg(1, status, error);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(text_parameter(1, "fil"), "tables/kww");

  // an ordinary load is neither open, modified nor protected
  EXPECT_EQ(load("d"), "&ff");
  memfilestatg(2, status, error);
  EXPECT_EQ(status, 0);
}

// A file that cannot be read in full leaves nothing behind, however much
// of it was stored: the memory is as before its load, and the file loaded
// before it in the same "fl" stays.
TEST_F(FileLoad, ReadErrorsLeaveTheMemoryAsBefore) {
  const int j = file_with_spectra(2, 0, 2);
  const std::string text = ascii96_text(j);
  empty_online_memory();
  std::string ascii92 = kAscii92;
  ascii92.replace(ascii92.rfind("      -1"), 8, "       1\n     46.\n   x");
  struct Case { const char* name; std::string text; const char* error; };
  const Case cases[] = {
      {"cut.i96", text.substr(0, text.find("&spectrum   2") + 14),
       "read err 975"},
      {"cut.asc", ascii92,
       " Error while reading X Y D in spectrum 2 of ASCII file"},
      {"cut.dat", "hello\nworld\n",
       "spectrum  1  is no IED file (bad format in zone 0)"},
  };
  write_ascii96_file("good.i96");
  for (const Case& c : cases) {
    empty_online_memory();
    write_file(c.name, c.text);
    EXPECT_EQ(load("", "good\ncut\n"), c.error) << c.name;
    EXPECT_EQ(printed_.find("stored"), printed_.rfind("stored")) << printed_;
    ASSERT_EQ(files(), 1) << c.name;
    EXPECT_EQ(text_parameter(1, "fil"), "good");
    Err error;
    EXPECT_EQ(iolfg(1, "#spectra", error), 1);
    std::filesystem::remove(c.name);
  }

  std::string entered;
  {
    ScriptedConsole console;
    Text<80> arg("a");
    Err pending("earlier error");
    fileload(arg, pending);
    entered = console.output();
  }
  EXPECT_EQ(entered, "FileLoad/ error on entry\n");
}

}  // namespace
}  // namespace orv
