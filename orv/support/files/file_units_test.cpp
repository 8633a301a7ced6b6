#include "support/files/file_units.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scratch_directory_test.h"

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

TEST(FileUnits, AbsentFileIsCreatedAtOnce) {
  ScratchDirectory scratch;
  ASSERT_TRUE(open_unit(32, "new.i96", Disposition::either,
                        Access::sequential, false));
  EXPECT_TRUE(std::filesystem::exists("new.i96"));
  *unit_stream(32) << "x\n";
  close_unit(32);
  EXPECT_EQ(contents("new.i96"), "x\n");
}

}  // namespace
}  // namespace orv
