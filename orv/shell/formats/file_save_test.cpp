/*
 * Tests saving through filesave, and reloading through fileload, on real files in a scratch
 * directory. The fixture builds small on-line files, feeds the dialog with typed lines and keeps
 * both the error text and the printed output, so a test can check result, questions, disk and
 * memory together. Failing writes are forced by lowering the process's file size limit around a
 * single save. The cases share one on-line memory, so tables of cases empty it, and usually the
 * directory too, before each round.
 */
#include "shell/formats/file_save.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/formats/file_contents_test.h"
#include "shell/formats/file_load.h"
#include "shell/memory/parameters.h"
#include "shell/memory/online_memory_test.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

using testing::HasSubstr;

// Emptying the memory on both sides of a test makes file numbers start afresh, and leaves nothing
// for the next test. The helpers turn the Err result into plain text: "&ff" is success, a single
// blank is a silent end.
class FileSave : public testing::Test {
 protected:
  FileSave() { empty_online_memory(); }
  ~FileSave() override { empty_online_memory(); }

  // Runs "fs" on the files with the argument and the typed lines.
  std::string save(std::vector<int> files, const std::string& argument,
                   const std::string& typed = "\n") {
    // The typed lines must cover each question the save will ask; the default, one empty line,
    // accepts the offered name of one file. A selection of two files needs two.
    ScriptedConsole console(typed);
    // Wider than the 40 characters of a name, so that an overlong argument reaches filesave whole
    // and is cut there.
    Text<80> arg(argument);
    Err error;
    filesave(static_cast<int>(files.size()), files.data(), arg, error);
    printed_ = console.output();
    // A blank error text is reported as exactly one blank, whatever used() would give for it.
    return error.silent() ? " " : error.used();
  }
  std::string load(const std::string& argument) {
    // No lines are typed, so the name must be found at the first try: a missing one would lead
    // into the question. The output is not kept, and printed_ still belongs to the last save.
    ScriptedConsole console;
    Text<80> arg(argument);
    Err error;
    fileload(arg, error);
    return error.used();
  }
  std::string text(int j, const char* label) {
    Text<40> value;
    Err error;
    tolfg(j, label, value, error);
    return value.used();
  }
  bool modified(int j) {
    int status = 0;
    Err error;
    memfilestatg(j, status, error);
    // Picks the modified bit, value 2, out of the status word; other bits, such as 4 for a
    // protected file, do not count.
    return (status & 2) != 0;
  }
  // A closed file with coordinates and nZ z values, named name.
  int named_file(const std::string& name, int nK, int nZ, int n) {
    // The negative integer, the fraction 1/7 and the documentation line give a reload something to
    // lose in each kind of content. The file is closed at the end, so a test that changes its
    // spectra has to open it again.
    const int j = file_with_spectra(nK, nZ, n);
    Err error;
    tolfp(j, "fil", name, error);
    olfcnup(j, "x", "t", "ns", error);
    olfcnup(j, "y", "counts", " ", error);
    for (int c = 1; c <= nZ; ++c) olfcnup(j, zlabel(c), "z", "u", error);
    iolfp(j, "plot-#pts", -12, error);
    rolfp(j, "T", "K", 1.0 / 7, error);
    olfcomaddfull(j, " ", "made for the test", 0, error);
    olfclos(j, nK, error);
    EXPECT_TRUE(error.ok()) << error.used();
    return j;
  }

  // Tests use relative names and some delete everything under ".", so this directory must be the
  // working directory for as long as they run.
  ScratchDirectory scratch_;
  std::string printed_;
};

TEST_F(FileSave, SavedFilesLoadBackWithTheirNames) {
  // The pairs are z values per spectrum and channels: none, ten and nineteen z values, then a
  // spectrum filled up to kMaxChannels.
  for (auto [nZ, n] : {std::pair{0, 4}, {10, 3}, {19, 2}, {1, kMaxChannels}}) {
    empty_online_memory();
    // The previous round's file would raise the overwrite question, for which save() types no
    // answer.
    std::filesystem::remove("saved.i96");
    const int j = named_file("orig", 2, nZ, n);
    EXPECT_EQ(save({j}, "saved"), "&ff");
    EXPECT_TRUE(std::filesystem::exists("saved.i96"));
    EXPECT_EQ(load("saved"), "&ff");
    // A loaded file is appended, so the highest number is the one just read back.
    const int k = memblockinq("nF");
    FileContents a = file_contents(j), b = file_contents(k);
    // the saved file took the new name; the loaded one has it too
    EXPECT_EQ(text(j, "fil"), "saved");
    EXPECT_EQ(text(k, "fil"), "saved");
    EXPECT_EQ(a.texts, b.texts);
    EXPECT_EQ(a.integers, b.integers);
    ASSERT_EQ(b.reals.size(), 1u);
    // 1/7 has no finite decimal form, so it is compared within a tolerance and not for equality.
    EXPECT_NEAR(b.reals[0].value, 1.0 / 7, 1e-10);
    EXPECT_EQ(a.coordinates, b.coordinates);
    EXPECT_EQ(a.documentation, b.documentation);
    ASSERT_EQ(b.spectra.size(), 2u);
    for (size_t K = 0; K < 2; ++K) {
      EXPECT_EQ(a.spectra[K].z, b.spectra[K].z) << nZ;
      EXPECT_EQ(a.spectra[K].y, b.spectra[K].y) << nZ;
      EXPECT_EQ(a.spectra[K].x.size(), b.spectra[K].x.size());
    }
  }
}

TEST_F(FileSave, TheDialogOffersFilAndDir) {
  std::filesystem::create_directory("out");
  const int j = named_file("orig", 1, 1, 2);
  Err error;
  tolfp(j, "dir", "out", error);
  EXPECT_EQ(save({j}, ""), "&ff");
  EXPECT_EQ(printed_, " Write to file (dir=out) [orig] ?  ");
  EXPECT_TRUE(std::filesystem::exists("out/orig.i96"));
  EXPECT_FALSE(modified(j));

  // an existing file is overwritten only after the question
  EXPECT_EQ(save({j}, "", "\nn\n\\\n"), " ");
  // The three answers above accepted orig, refused to overwrite it and left the dialog with a
  // backslash. The save then finds no open unit and ends with a blank error.
  EXPECT_THAT(printed_, HasSubstr("exists already - overwrite ?"));
  // no selection, or no name: a silent end
  EXPECT_EQ(save({}, "x", ""), " ");
}

TEST_F(FileSave, SeveralFilesGoUnderTheirOwnNames) {
  const int a = named_file("first", 1, 0, 2);
  const int b = named_file("second", 1, 0, 2);
  // One empty line per file accepts each file's own name; the argument is dropped because more
  // than one file is selected.
  EXPECT_EQ(save({a, b}, "ignored", "\n\n"), "&ff");
  EXPECT_TRUE(std::filesystem::exists("first.i96"));
  EXPECT_TRUE(std::filesystem::exists("second.i96"));
  EXPECT_FALSE(std::filesystem::exists("ignored.i96"));
}

TEST_F(FileSave, ModifiedBits) {
  const int j = named_file("orig", 1, 0, 2);
  int copy = 0;
  Err error;
  // The duplicate has the same "fil" and "dir" as its source, which is what makes it a namesake
  // when j is saved.
  memfiledup(j, copy, 0, error);
  memfilebitp(j, kModifiedBit, 1, error);
  const int other = named_file("other", 1, 0, 2);
  // Both bits are cleared after all files exist, so a bit found set later can only come from the
  // save.
  memfilebitp(copy, kModifiedBit, 0, error);
  memfilebitp(other, kModifiedBit, 0, error);
  EXPECT_EQ(save({j}, ""), "&ff");
  EXPECT_FALSE(modified(j));
  EXPECT_TRUE(modified(copy));  // no longer what orig.i96 holds
  EXPECT_FALSE(modified(other));
}

// A number that is not finite would make a file that does not load back:
// the save names the first such number of the selection and writes
// nothing, before any question, so the file of the old save stays as it was.
TEST_F(FileSave, ANumberThatIsNotFiniteRefusesTheSave) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Spoil { int K, channel; double x, y, dy; };  // channel 0: none
  struct Case {
    Spoil spoil;
    std::vector<double> z2;  // of spectrum 2, when not empty
    double T;
    const char* what;
  };
  // The second case spoils x and dy of the same channel and expects x to be named, which fixes the
  // order of the search. Between them the cases reach y, x, dy, a z value and a real parameter,
  // with NaN and both infinities.
  const Case cases[] = {
      {{2, 2, 2, nan, 0.5}, {}, 1, "y of channel 2 in spectrum 2"},
      {{1, 3, nan, 3, inf}, {}, 1, "x of channel 3 in spectrum 1"},
      {{1, 3, 3, 3, -inf}, {}, 1, "dy of channel 3 in spectrum 1"},
      {{0, 0, 0, 0, 0}, {21, -inf}, 1, "z2 of spectrum 2"},
      {{0, 0, 0, 0, 0}, {}, inf, "parameter T"},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    for (const auto& entry : std::filesystem::directory_iterator("."))
      std::filesystem::remove_all(entry.path());
    // The finite file comes first in the selection. If the check were made file by file, good.i96
    // would be written before orig is refused, and the directory listing below would show it.
    const int good = named_file("good", 1, 2, 3);
    const int j = named_file("orig", 2, 2, 3);
    { std::ofstream old("orig.i96"); old << "the old save\n"; }
    Err error;
    int nK = 0;
    olfopen(j, 1, nK, error);
    if (c.spoil.channel > 0) {
      // The spectrum is read, changed in one channel and put back, so its other values stay
      // finite. The arrays have full length because n is known only after the read.
      std::vector<double> x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
      int n = 0;
      olfgetxyd(j, c.spoil.K, n, x.data(), y.data(), dy.data(), error);
      // Channels count from 1 and the arrays from 0: channel 3 is x[2].
      const int i = c.spoil.channel - 1;
      x[i] = c.spoil.x;
      y[i] = c.spoil.y;
      dy[i] = c.spoil.dy;
      olfputxyd(j, c.spoil.K, n, x.data(), y.data(), dy.data(), error);
    }
    if (!c.z2.empty()) olfputz(j, 2, 2, c.z2.data(), error);
    rolfp(j, "T", "K", c.T, error);
    olfclos(j, 2, error);
    memfilebitp(j, kModifiedBit, 1, error);
    ASSERT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(save({good, j}, "", "\n\n"),
              "cannot save file " + std::to_string(j) + ": " + c.what +
                  " is not finite");
    EXPECT_EQ(printed_, "");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator("."))
      left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"orig.i96"}) << c.what;
    std::ifstream old("orig.i96");
    std::string line;
    std::getline(old, line);
    EXPECT_EQ(line, "the old save") << c.what;
    EXPECT_TRUE(modified(j)) << c.what;
  }
}

// Lets writes beyond bytes fail (as on a full disk) while it lives.
class FileSizeLimit {
 public:
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored, it lets
  // the write fail with an error instead. Only the soft limit is lowered, so the destructor may
  // raise it again without privileges. The limit holds for the whole process, so keep the object's
  // scope to the one save.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_;
  void (*old_handler_)(int);
};

TEST_F(FileSave, AFailedWriteLeavesNoFileBehind) {
  // The 1000 channels are there to make the file longer than the 4096 bytes allowed below; a much
  // shorter one would be saved without error.
  const int j = named_file("big", 1, 0, 1000);
  Err error;
  memfilebitp(j, kModifiedBit, 1, error);
  std::string result;
  {
    FileSizeLimit limit(4096);
    result = save({j}, "");
  }
  EXPECT_EQ(result, "write error (disk full ?)");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    left.push_back(entry.path().filename().string());
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_TRUE(modified(j));
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Sorted, because a directory is listed in no particular order; subfolders are included by name
// but not entered.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A save that fails leaves the file as the memory knew it before the
// command: its name, its directory and its modified mark, whether it was
// to go under a new name over an old file, into another directory or over
// its own old file. The old files stay byte for byte.
TEST_F(FileSave, AFailedSaveLeavesNameDirectoryAndMarkAsBefore) {
  // In the typed lines "y" agrees to overwrite. The third case needs none, since out holds no
  // kept.i96 yet. The mark is tried both clear and set, because a failed save must neither set nor
  // clear it.
  const struct {
    const char* argument;
    const char* typed;
    bool modified;
  } cases[] = {
      {"kept", "\ny\n", false},
      {"kept", "\ny\n", true},
      {"", "cd out\nkept\n", false},
      {"", "\ny\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.argument) + " / " + c.typed);
    empty_online_memory();
    for (const auto& entry : std::filesystem::directory_iterator("."))
      std::filesystem::remove_all(entry.path());
    std::filesystem::create_directory("out");
    for (const char* old : {"kept.i96", "big.i96"}) std::ofstream(old) << "old\n";
    const int j = named_file("big", 1, 0, 1000);
    Err error;
    memfilebitp(j, kModifiedBit, c.modified ? 1 : 0, error);
    const FileContents before = file_contents(j);
    std::string result;
    {
      FileSizeLimit limit(4096);
      result = save({j}, c.argument, c.typed);
    }
    EXPECT_EQ(result, "write error (disk full ?)");
    EXPECT_EQ(text(j, "fil"), "big");
    EXPECT_EQ(text(j, "dir"), "");
    EXPECT_EQ(modified(j), c.modified);
    EXPECT_EQ(file_contents(j).texts, before.texts);
    // The exact list also shows that no temporary file is left beside the old ones.
    EXPECT_EQ(names_in("."),
              (std::vector<std::string>{"big.i96", "kept.i96", "out"}));
    EXPECT_TRUE(names_in("out").empty());
    EXPECT_EQ(file_text("kept.i96"), "old\n");
    EXPECT_EQ(file_text("big.i96"), "old\n");
  }
}

// Of a selection, the files saved before the one that fails stay saved.
TEST_F(FileSave, FilesSavedBeforeAFailedOneStaySaved) {
  const int small = named_file("small", 1, 0, 2);
  const int big = named_file("big", 1, 0, 1000);
  Err error;
  memfilebitp(small, kModifiedBit, 1, error);
  memfilebitp(big, kModifiedBit, 1, error);
  std::string result;
  {
    FileSizeLimit limit(4096);
    // With the same limit the two channels of small fit and the 1000 of big do not, so the first
    // save succeeds and the second fails.
    result = save({small, big}, "", "\n\n");
  }
  EXPECT_EQ(result, "write error (disk full ?)");
  EXPECT_FALSE(modified(small));
  EXPECT_TRUE(modified(big));
  EXPECT_EQ(names_in("."), std::vector<std::string>{"small.i96"});
}

// A name given with the command is used up to its 40th character; when it
// was longer, a line says the name the file was written under.
TEST_F(FileSave, ALongNameIsCutWithALine) {
  // Sixty characters are cut and reported; exactly forty are not cut, so no line appears. In the
  // third case the argument is too long, but another name is typed, and the line is left out
  // because the cut name was not used.
  const std::string forty(40, 'n'), cut = " name cut to 40 characters: written as ";
  const struct {
    std::string argument, typed, written, line;
  } cases[] = {
      {forty + std::string(20, 'x'), "\n", forty, cut + forty + "\n"},
      {forty, "\n", forty, ""},
      {forty + "xx", "other\n", "other", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    empty_online_memory();
    for (const auto& entry : std::filesystem::directory_iterator("."))
      std::filesystem::remove_all(entry.path());
    const int j = named_file("orig", 1, 0, 2);
    EXPECT_EQ(save({j}, c.argument, c.typed), "&ff");
    EXPECT_TRUE(std::filesystem::exists(c.written + ".i96"));
    EXPECT_EQ(text(j, "fil"), c.written);
    // The dialog's question is printed first, so the comparison starts at the line itself and runs
    // to the end of the output: nothing may follow it.
    const size_t at = printed_.find(" name cut");
    EXPECT_EQ(at == std::string::npos ? "" : printed_.substr(at), c.line);
  }
}

}  // namespace
}  // namespace orv
