/*
 * Runs numeric table lookups against small files written for each test and compares values, error
 * texts and printed output exactly. A table is built in the on-line memory, written to disk and
 * deleted there, so the first lookup has to load it. The fixture points "dir-num" at the table
 * directory and discards the setup output. File numbers in the expected output depend on what
 * earlier lookups in the same test left loaded.
 */
#include "fit/models/numeric_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/formats/ascii96.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_memory_test.h"
#include "support/ml/parameter_register.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// x and y need equal lengths, since the point count is taken from x alone.
struct Spectrum {
  double z;
  Values x, y;
};

// Writes the spectra as the ASCII-96 file path (through an on-line file
// that is deleted again).
void write_table(const std::string& path, const std::vector<Spectrum>& spectra) {
  int j = 0, count = 0;
  Err error;
  olfcreate(j, count, "&noask", "&noask", error);
  olfcnup(j, "x", "u", " ", error);
  olfcnup(j, "y", "f", " ", error);
  olfcnup(j, "z1", "beta", " ", error);
  int K = 0;
  for (const Spectrum& s : spectra) {
    const Values dy(s.x.size(), 0.0);
    // K is raised before use because spectra count from 1; after the loop it is the total passed
    // to olfclos.
    olfputspe(j, ++K, 1, &s.z, static_cast<int>(s.x.size()), s.x.data(),
              s.y.data(), dy.data(), error);
  }
  olfclos(j, K, error);
  std::ofstream out(path);
  filewrite96(out, j, error);
  ASSERT_TRUE(error.ok()) << error.used();
  // Without this deletion the loaded table would not become file 1, as the expected messages
  // require.
  memblockput(j, 0, 0, nullptr, error);
}

void set_directory(const std::string& dir) {
  Text<80> reply;
  Err error;
  parameter_command(Text<120>("dir-num " + dir), reply, error);
  ASSERT_TRUE(error.ok()) << error.used();
}

class NumericTables : public OnlineMemoryTest {
 protected:
  NumericTables() {
    std::filesystem::create_directory("tabs");
    set_directory("tabs");  // joined with "/"
    // f(u, z) = z * u on u = 0, 1, 2 at z = 1, 2, 4.
    write_table("tabs/lin.i96", {{1, {0, 1, 2}, {0, 1, 2}},
                                 {2, {0, 1, 2}, {0, 2, 4}},
                                 {4, {0, 1, 2}, {0, 4, 8}}});
    output();
  }
  // Clears error_ first, because exttabxz returns at once on a set error. Points a failed lookup
  // leaves unwritten keep the filler -7.
  Values lookup(const char* name, const Values& x, double z, double x0 = 0,
                double sx = 1, double y0 = 0, double sy = 1) {
    Values y(x.size(), -7);
    error_.clear();
    exttabxz(name, x.data(), 0, static_cast<int>(x.size()) - 1, z, x0, sx, y0,
             sy, y.data(), error_);
    return y;
  }
  ScratchDirectory scratch_;
  Err error_;
};

TEST_F(NumericTables, InterpolatesAndLoadsOnce) {
  // Inside, below the first and beyond the last abscissa; z between two
  // spectra, below and above the covered range.
  EXPECT_EQ(lookup("lin", {0.5, -3, 1.5, 9}, 1.5),
            (Values{0.75, 0, 2.25, 3}));
  EXPECT_EQ(output(),
            " .. loading numeric table\n  stored 3 spectra as file 1\n");
  EXPECT_EQ(lookup("lin", {1}, 0), (Values{0}));    // 1 + (0-1)(2-1)
  EXPECT_EQ(lookup("lin", {1}, 6), (Values{6}));    // 2 + (6-2)/2 (4-2)
  // u = (3 - 1) * 0.5 = 1, and z = 3 is halfway between the curve values 2 and 4, giving 3.
  EXPECT_EQ(lookup("lin", {3}, 3, 1, 0.5, 10, 2), (Values{10 + 2 * 3}));
  EXPECT_TRUE(error_.ok());
  EXPECT_EQ(output(), "");
  // A deleted table is loaded again.
  Err error;
  int j = memblockinq("nF");
  memblockput(j, 0, 0, nullptr, error);
  // The reloaded table gets number 1 again, yet the cache is rebuilt: the failed search returned
  // 0, which already differed from the cached number.
  lookup("lin", {1}, 1);
  EXPECT_EQ(output(),
            " .. loading numeric table\n  stored 3 spectra as file 1\n");
}

TEST_F(NumericTables, RefusesBadTables) {
  write_table("tabs/short.i96", {{1, {0, 1}, {0, 1}}, {2, {0}, {0}}});
  write_table("tabs/unsorted.i96", {{1, {0, 2, 1}, {0, 1, 2}},
                                    {2, {0, 1, 2}, {0, 1, 2}}});
  output();
  struct Case {
    const char* name;
    const char* printed;
    const char* error;
  };
  // Order matters: "none" stores nothing, while "short" stays loaded as file 1 after failing its
  // check, so "unsorted" becomes file 2.
  const Case cases[] = {
      {"none", " .. loading numeric table\nCannot find data file tabs/none\n",
       "Cannot load numeric table"},
      {"short", " .. loading numeric table\n  stored 2 spectra as file 1\n",
       "Numeric table contains spectrum with n<2"},
      {"unsorted",
       " .. loading numeric table\n  stored 2 spectra as file 2\n",
       "Numeric tables must be sorted"},
  };
  for (const Case& c : cases) {
    lookup(c.name, {1}, 1);
    EXPECT_EQ(error_.used(), c.error) << c.name;
    EXPECT_EQ(output(), c.printed) << c.name;
  }
  // An error on entry does nothing.
  Values y = {5};
  Err error;
  error.set("earlier");
  const double x = 1;
  // Called directly, since lookup would clear the error.
  exttabxz("lin", &x, 0, 0, 1, 0, 1, 0, 1, y.data(), error);
  EXPECT_EQ(y[0], 5);
  EXPECT_EQ(output(), "");
}

TEST_F(NumericTables, LongPaths) {
  // The loader keeps 40 characters of a name: without a file of the cut
  // name nothing is loaded; with one, its name differs from the path.
  const std::string dir(37, 'd');
  std::filesystem::create_directory(dir);
  set_directory(dir + "/");
  // The path has 37 + 1 + 3 = 41 characters, so the cut drops the final "n" and the loader looks
  // for "li".
  write_table(dir + "/lin.i96", {{1, {0, 1}, {0, 1}}, {2, {0, 1}, {0, 2}}});
  output();
  lookup("lin", {1}, 1);
  EXPECT_EQ(error_.used(), "Cannot load numeric table");
  EXPECT_EQ(output(), " .. loading numeric table\nCannot find data file " +
                          dir + "/li\n");
  write_table(dir + "/li.i96", {{1, {0, 1}, {0, 1}}, {2, {0, 1}, {0, 2}}});
  output();
  lookup("lin", {1}, 1);
  EXPECT_EQ(error_.used(), "PROGR ERR/ num-tab file-name inconsistent");
  EXPECT_EQ(output(), " .. loading numeric table\n"
                      "  stored 2 spectra as file 1\nload table : lin\n"
                      "load path  : " + dir + "/lin\ninternal   : " +
                      (dir + "/lin").substr(0, 40) + "\n");
  // Over 80 characters the path is not cut but refused.
  set_directory(std::string(50, 'e'));
  // 50 + 1 + 33 = 84 characters; the refusal comes before the loading message, so nothing is
  // printed.
  lookup("a_table_name_of_thirty_characters", {1}, 1);
  EXPECT_EQ(error_.used(), "Cannot load numeric table");
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orv
