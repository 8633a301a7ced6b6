/*
 * Checks the z-coordinate helpers on small files built in the online memory, comparing stored
 * data, error texts and console output. Most tests build their input with file_with_z, which
 * returns a closed file, so a test that changes such a file opens it first. Questions are answered
 * by a ScriptedConsole that has to exist before the call that asks. Since the helpers return at
 * once when entered with an error, each expected failure gets an Err of its own.
 */
#include "directory/z_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"

namespace orv {
namespace {

using Values = std::vector<double>;
using ZRows = std::vector<Values>;

// A closed file of one-channel spectra with the z values of rows (z
// coordinates named "T", "B", "C", ... in "K").
int file_with_z(const ZRows& rows) {
  // The first row sets the number of coordinates, so rows must not be empty and all its members
  // should have the same length. A row without values gives a spectrum without z; four names allow
  // at most four coordinates.
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  const char* names[] = {"T", "B", "C", "D"};
  for (size_t c = 0; c < rows[0].size(); ++c)
    olfcnup(j, zlabel(static_cast<int>(c + 1)), names[c], "K", error);
  int K = 0;
  for (const Values& z : rows) {
    const double x = 1, y = 1, dy = 0;
    olfputspe(j, ++K, static_cast<int>(z.size()), z.data(), 1, &x, &y, &dy,
              error);
  }
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// Adds nothing to the base fixture and only gives the tests their suite name.
class ZHelpers : public OnlineMemoryTest {};

TEST_F(ZHelpers, LabelIndices) {
  // The text that gong prints is captured from a real call, so the expected messages do not depend
  // on how the bell is written. The inner console ends with the lambda, before the cases run.
  const std::string bell = [] {
    ScriptedConsole quiet;
    gong(3);
    return quiet.output();
  }();
  struct Case {
    const char* label;
    int index;
    std::string printed;
  };
  const Case cases[] = {
      {"x", -1, ""},
      {"y", 0, ""},
      {"z1", 1, ""},
      {"z9", 9, ""},
      {"z", 1,
       bell + "iLabOfCnu / the use of \"z\" instead of \"z1\" is not "
              "recommended\n"},
      {"z0", -3, "iLabOfCnu / unexpected label \"z0\", apparently no. 0\n"},
      {"z12", -2, bell + "iLabOfCnu / unexpected label \"z12\"\n"},
      {"Z1", -4, "iLabOfCnu / unexpected label Z1\n"},
  };
  for (const Case& c : cases) {
    // Drops what was printed earlier, so that the comparison below sees only the text of this
    // case.
    output();
    EXPECT_EQ(ilabofcnu(c.label), c.index) << c.label;
    EXPECT_EQ(output(), c.printed) << c.label;
  }
}

// One value per spectrum saved over z: z2 of A, B, A forms two groups
// without a question (the last spectrum is in the group of the first);
// A, A, B asks which z to keep.
TEST_F(ZHelpers, SaveOneValuePerSpectrum) {
  const Values values = {1, 2, 3}, errors = {0.1, 0.2, 0.3};
  {
    // z2 is 7, 8, 7, giving groups 0, 1, 0: spectrum 1 collects the first and third value at x =
    // 10 and 30, spectrum 2 the second at x = 20.
    const int jin = file_with_z({{10, 7}, {20, 8}, {30, 7}});
    int jout = 0, nKin = 0, nK = 0;
    Err error;
    olfheaddup(jin, 0, jout, nKin, nK, error);
    tensorsaveint(jin, jout, 3, nK, values.data(), errors.data(), nullptr,
                  error);
    EXPECT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(nK, 2);
    Values x(2), y(2), dy(2);
    int n = 0;
    olfgetxyd(jout, 1, n, x.data(), y.data(), dy.data(), error);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(x, (Values{10, 30}));
    EXPECT_EQ(y, (Values{1, 3}));
    double z = 0;
    // Spectrum 2 is asked for its z1. Before the deletion that was 20, so 8 shows that the old z1
    // is gone and z2 has moved down.
    olfget1z(jout, 2, 1, z, error);
    EXPECT_EQ(z, 8);  // z2 became z1 of the output
    EXPECT_EQ(iolfg(jout, "#Z", error), 1);
    Text<40> name, unit;
    olfcnug(jout, "x", name, unit, error);
    EXPECT_EQ(name.used(), "T");
    olfclos(jout, nK, error);
  }
  {
    // The typed 2 keeps z2. Here the groups are 0, 0, 2, so the last value is not in the first
    // group and the question comes up.
    ScriptedConsole typed("2\n");
    const int jin = file_with_z({{10, 7}, {20, 7}, {30, 8}});
    int jout = 0, nKin = 0, nK = 0;
    Err error;
    olfheaddup(jin, 0, jout, nKin, nK, error);
    tensorsaveint(jin, jout, 3, nK, values.data(), errors.data(), nullptr,
                  error);
    EXPECT_TRUE(error.ok()) << error.used();
    const std::string out = typed.output();
    // Only the text from the coordinate list on is compared. The default [0] is the starting value
    // of the remembered answer, so a test that answers this question earlier in the same run would
    // change it.
    EXPECT_EQ(out.substr(out.find("z1")),
              "z1   is T                    in K              \n"
              "z2   is B                    in K              \n"
              "Save in several spectra (0) or retain only one z (1-2) [0] ?  ");
    EXPECT_EQ(nK, 1);
    Values x(3), y(3), dy(3);
    int n = 0;
    olfgetxyd(jout, 1, n, x.data(), y.data(), dy.data(), error);
    // x holds the z2 values in input order, with the equal 7s kept as separate points.
    EXPECT_EQ(x, (Values{7, 7, 8}));
    EXPECT_EQ(dy, errors);
    olfclos(jout, nK, error);
  }
}

TEST_F(ZHelpers, SaveWithoutZAndRefusals) {
  const double v = 4.5, e = 0.5;
  // One row without values makes a file of one spectrum and no z.
  const int one = file_with_z({{}});
  int jout = 0, nKin = 0, nK = 0;
  Err error;
  olfheaddup(one, 0, jout, nKin, nK, error);
  tensorsaveint(one, jout, 1, nK, &v, &e, nullptr, error);
  EXPECT_EQ(nK, 1);
  Text<40> name, unit;
  olfcnug(jout, "x", name, unit, error);
  EXPECT_EQ(name.used(), "&no x");
  // Starting from -1 makes sure that the 0 expected below was really read from the file.
  double x = -1, y = 0, dy = 0;
  int n = 0;
  olfgetxyd(jout, 1, n, &x, &y, &dy, error);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 4.5);
  olfclos(jout, nK, error);

  const Values two = {1, 2};
  Err refused;
  // jout is already closed, which does not matter because the refusal comes before anything is
  // written.
  tensorsaveint(file_with_z({{}, {}}), jout, 2, nK, two.data(), two.data(),
                nullptr, refused);
  EXPECT_EQ(refused.used(), "TensorSaveInt/ nZ=0 but nK>1");
  const int z = file_with_z({{1}, {2}});
  Err same;
  // One z coordinate and distinct files would be accepted; it is the equal file numbers that are
  // refused, before any question or output.
  tensorsaveint(z, z, 2, nK, two.data(), two.data(), nullptr, same);
  EXPECT_EQ(same.used(), "TensorSaveInt/ cannot overwrite");
}

TEST_F(ZHelpers, ConstantZBecomeParameters) {
  struct Case {
    ZRows rows;
    int z_left;
    std::vector<const char*> parameters;
  };
  const Case cases[] = {
      {{{10, 7}}, 0, {"T", "B"}},      // one spectrum: every z
      {{{10, 7}, {20, 7}}, 1, {"B"}},  // z1 varies, z2 constant
      {{{10, 7}, {20, 8}}, 2, {}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty memory, so no file of the case before remains.
    empty_online_memory();
    const int j = file_with_z(c.rows);
    Err error;
    int nK = 0;
    olfopen(j, 1, nK, error);
    tensorcheckz(j, error);
    EXPECT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(iolfg(j, "#Z", error), c.z_left);
    // T is 10 and B is 7 wherever they are constant, so the expected value follows from the name
    // alone. The unit has to move into the parameter as well.
    for (const char* p : c.parameters) {
      Text<24> unit;
      const double v = rolfg(j, p, unit, error);
      EXPECT_TRUE(error.ok()) << p;
      EXPECT_EQ(v, std::string(p) == "T" ? 10 : 7) << p;
      EXPECT_EQ(unit.used(), "K");
    }
    // In the middle case z1 varies and z2 does not; finding T as z1 shows that the right
    // coordinate was removed.
    if (c.z_left == 1) {
      Text<40> name, unit;
      olfcnug(j, "z1", name, unit, error);
      EXPECT_EQ(name.used(), "T");
    }
    olfclos(j, 0, error);
  }
}

TEST_F(ZHelpers, MatchZByNameAndFindTheReferenceSpectrum) {
  // Coordinates z1 = T and z2 = B, to be looked up in a file that has them in another order.
  const int j1 = file_with_z({{10, 7}});
  // The second file names its z coordinates B, T, T and has x "E".
  const int j2 = file_with_z({{1, 2, 3}, {4, 5, 6}});
  Err error;
  int nK = 0;
  olfopen(j2, 1, nK, error);
  olfcnup(j2, "z1", "B", "K", error);
  olfcnup(j2, "z2", "T", "K", error);
  olfcnup(j2, "z3", "T", "K", error);
  olfclos(j2, 0, error);
  int map[kMaxZ] = {};
  int izx = -1, nZ2 = 0;
  setzxofz(j1, j2, map, izx, nZ2, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(nZ2, 3);
  EXPECT_EQ(map[0], 2);  // T: the first of the two
  EXPECT_EQ(map[1], 1);
  // Both names were found among the z coordinates, so none was mapped to x and izx is reset from
  // -1 to 0.
  EXPECT_EQ(izx, 0);

  double* table = zreftable();
  const int K2 = 3;
  const Values column2 = {10, 20, 10};  // values of the matched z2 of j2
  // The map points to z2, whose column begins at kMaxSpectra. The other columns need no values
  // because no map used below refers to them.
  for (int k = 0; k < K2; ++k) table[kMaxSpectra + k] = column2[k];
  const int only_z2[] = {2, -1};
  int k = 0;
  const Values z = {20, 7};
  // Only the first z value is compared: 20 occurs in spectrum 2 alone, so k becomes 2.
  getkofkbyzx(K2, z.data(), 1, only_z2, k, error);
  EXPECT_EQ(k, 2);
  const Values ten = {10, 7};
  Err twice;
  // 10 occurs in spectra 1 and 3, so two candidates remain. used() gives the text without its
  // trailing blank.
  getkofkbyzx(K2, ten.data(), 1, only_z2, k, twice);
  EXPECT_EQ(twice.used(), "integral point not unique for spectrum");
  const int unmatched[] = {0, -1};
  Err open;
  // Neither entry points to a z coordinate, so the table is not consulted and the only spectrum is
  // the answer.
  getkofkbyzx(1, ten.data(), 2, unmatched, k, open);
  EXPECT_TRUE(open.ok());
  EXPECT_EQ(k, 1);
  Err none;
  const Values missing = {99, 7};
  getkofkbyzx(K2, missing.data(), 1, only_z2, k, none);
  EXPECT_EQ(none.used(), "no correspondence found for spectrum");
}

TEST_F(ZHelpers, AskForAZ) {
  // One typed line serves all four calls, because only the file with two coordinates leads to a
  // question.
  ScriptedConsole typed("2\n");
  int iz = 1;
  Text<3> label;
  Err error;
  asknoz(" Which z", file_with_z({{1, 2}}), iz, label, 1, error);
  EXPECT_EQ(iz, 2);
  EXPECT_EQ(label.used(), "z2");
  // iz comes in as 2 from the call before and must be set to 1, the only coordinate there is.
  asknoz(" Which z", file_with_z({{1}}), iz, label, 1, error);
  EXPECT_EQ(iz, 1);
  EXPECT_EQ(label.used(), "z1");
  asknoz(" Which z", file_with_z({{}}), iz, label, 0, error);
  EXPECT_EQ(iz, 0);
  EXPECT_EQ(label.used(), "z-");
  EXPECT_TRUE(error.ok());
  // The same kind of file as before, but now with z required, which turns the 0 result into an
  // error.
  asknoz(" Which z", file_with_z({{}}), iz, label, 1, error);
  EXPECT_EQ(error.used(), " no z defined");
}

}  // namespace
}  // namespace orv
