#include "directory/spectra_sort.h"
#include "manip/organisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "manip/operation_files_test.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

struct Outcome {
  std::string error, printed;
};

using Handler = void (*)(int, const int*, int, Err&);

Outcome run(Handler h, int j, const std::string& typed, int in_place = 0) {
  ScriptedConsole console(typed);
  Err error;
  const int numbers[] = {j};
  h(1, numbers, in_place, error);
  return {error.used(), console.output()};
}

void average(int count, const int* numbers, int in_place, Err& error) {
  orgspectrasum("a", 0, count, numbers, in_place, error);
}
void weighted(int count, const int* numbers, int in_place, Err& error) {
  orgspectrasum("a", 1, count, numbers, in_place, error);
}
void join(int count, const int* numbers, int in_place, Err& error) {
  orgspectrasum("j", 0, count, numbers, in_place, error);
}

Spectrum on(double first, double last, double y, double z, double dy = 1) {
  Spectrum s;
  for (double x = first; x <= last; ++x) {
    s.x.push_back(x);
    s.y.push_back(y);
    s.dy.push_back(dy);
  }
  s.z = {z};
  return s;
}

int spectra(int j) {
  Err error;
  return iolfg(j, "#spectra", error);
}

class Organisation : public OnlineMemoryTest {};

TEST_F(Organisation, AveragesOfGroups) {
  // Four spectra, groups from spectra 1 and 3: the means of 1-2 and 3-4.
  const int j = file_of(
      {on(1, 3, 1, 10), on(1, 3, 3, 20), on(1, 3, 5, 30), on(1, 3, 9, 40)});
  ASSERT_EQ(run(average, j, "1,3\n").error, "&ff");
  const int out = last_file();
  ASSERT_EQ(spectra(out), 2);
  EXPECT_EQ(read(out, 1).y, (Values{2, 2, 2}));
  EXPECT_EQ(read(out, 1).z, Values{15});
  EXPECT_EQ(read(out, 2).y, (Values{7, 7, 7}));
  EXPECT_EQ(read(out, 2).z, Values{35});
  EXPECT_NEAR(read(out, 1).dy[0], std::sqrt(2.0) / 2, 1e-15);
  // By z with tolerance 0: equal first z values form a group.
  const int k = file_of({on(1, 3, 1, 10), on(1, 3, 3, 10), on(1, 3, 5, 30)});
  ASSERT_EQ(run(average, k, "z\n0\n").error, "&ff");
  EXPECT_EQ(spectra(last_file()), 2);
  EXPECT_EQ(read(last_file(), 1).y, (Values{2, 2, 2}));
}

// Inverse-variance weights: y 1 and 3 with dy 1 average to 2 with the
// error sqrt(1/2).
TEST_F(Organisation, WeightedWithErrors) {
  const int j = file_of({on(1, 2, 1, 10), on(1, 2, 3, 20), on(1, 2, 0, 30)});
  ASSERT_EQ(run(weighted, j, "1\n1,3\n").error, "&ff");
  const Spectrum s = read(last_file(), 1);
  EXPECT_EQ(s.y, (Values{2, 2}));
  EXPECT_NEAR(s.dy[0], std::sqrt(0.5), 1e-15);
  // dy 1 and 3: weights 1 and 1/9.
  const int k = file_of({on(1, 2, 1, 10, 1), on(1, 2, 3, 20, 3)});
  ASSERT_EQ(run(weighted, k, "1\n1\n").error, "&ff");
  EXPECT_NEAR(read(last_file(), 1).y[0], (1 + 3 / 9.0) / (1 + 1 / 9.0), 1e-14);
  EXPECT_EQ(run(weighted, k, "3\n").error, "weight not yet implemented");
}

// Spectra on 1-20, 1-5 and 15-20, groups from 1 and 2: over the common area
// the second group has no common range; over the full area it leaves
// positions 6 to 14 without weight.
TEST_F(Organisation, CommonAndFullArea) {
  const int j = file_of({on(1, 20, 1, 10), on(1, 5, 2, 20), on(15, 20, 3, 30)});
  const Outcome common = run(average, j, "1,2\n0\n");
  ASSERT_EQ(common.error, "&ff") << common.printed;
  EXPECT_NE(common.printed.find(" the grid is not rectangular\n"),
            std::string::npos);
  EXPECT_NE(
      common.printed.find(" no common x-range, spectrum 3 not retained\n"),
      std::string::npos);
  EXPECT_EQ(spectra(last_file()), 1);
  EXPECT_EQ(run(average, j, "1,2\n1\n").error, "weight 0");
}

TEST_F(Organisation, Refusals) {
  const int one = file_of({on(1, 3, 1, 10)});
  EXPECT_EQ(run(average, one, "").error, "there is only one spectrum");
  const int three =
      file_of({on(1, 3, 1, 10), on(1, 3, 2, 20), on(1, 3, 3, 30)});
  const Outcome first = run(average, three, "2\n-\n");
  EXPECT_EQ(first.error, "");
  EXPECT_NE(first.printed.find(
                " spectrum 1 must be retained (answer \"-\" to escape)\n"),
            std::string::npos);
  Spectrum big = on(1, 9000, 1, 10);
  const int large = file_of({big, on(9001, 18000, 1, 20)});
  EXPECT_EQ(run(join, large, "n\n1\n").error,
            " Too many points when joining spectrum 2");
}

TEST_F(Organisation, DeleteSortExchange) {
  const int j = file_of({on(1, 2, 1, 10), on(1, 2, 2, 20), on(1, 2, 3, 30),
                         on(1, 2, 4, 40), on(1, 2, 5, 50)});
  // In place: spectrum 2 deleted, four left.
  ASSERT_EQ(run(orgspectracut, j, "1\n2\n", 1).error, "&ff");
  EXPECT_EQ(spectra(j), 4);
  EXPECT_EQ(read(j, 2).z, Values{30});
  // By value: a z equal to a bound stays.
  ASSERT_EQ(run(orgspectracut, j, "2\n1\n30 40\n").error, "&ff");
  EXPECT_EQ(spectra(last_file()), 2);
  EXPECT_EQ(read(last_file(), 1).z, Values{30});

  // z 3, 1, 2 sorted: the input's spectra 2, 3, 1; equal z keep their order.
  const int k =
      file_of({on(1, 2, 1, 3), on(1, 2, 2, 1), on(1, 2, 3, 2), on(1, 2, 4, 1)});
  ASSERT_EQ(run(orgspectrasort, k, "").error, "&ff");
  const int sorted = last_file();
  EXPECT_EQ(read(sorted, 1).y[0], 2);
  EXPECT_EQ(read(sorted, 2).y[0], 4);
  EXPECT_EQ(read(sorted, 3).y[0], 3);
  EXPECT_EQ(read(sorted, 4).y[0], 1);
  ASSERT_EQ(run(orgspectrasort, k, "", 1).error, "&ff");
  EXPECT_EQ(last_file(), sorted);  // the temporary file is gone
  EXPECT_EQ(read(k, 1).z, Values{1});
  EXPECT_EQ(run(orgspectrasort, file_of({on(1, 2, 1, 3)}), "").error,
            "only one spectrum - nothing to sort");
  EXPECT_EQ(run(orgspectrasort,
                file_of({{{1}, {1}, {1}, {}}, {{1}, {1}, {1}, {}}}), "")
                .error,
            "OrgSpectraSort/ M01DEF error");

  // Three spectra of five channels give five spectra of three channels.
  const int m = file_of({on(1, 5, 1, 10), on(1, 5, 2, 20), on(1, 5, 3, 30)});
  ASSERT_EQ(run(orgspectraexch, m, "").error, "&ff");
  EXPECT_EQ(spectra(last_file()), 5);
  EXPECT_EQ(read(last_file(), 4).x, (Values{10, 20, 30}));
  EXPECT_EQ(read(last_file(), 4).z, Values{4});
}

// With two z coordinates and "Sort from left to right" answered no, the
// last z coordinate is the most significant.
// A selection that "msd" refused is not offered as the next default: the
// last accepted one is. Each case sets a known default first, is refused,
// and then reads the prompt of the next use.
TEST_F(Organisation, RefusedSelectionsAreNoDefaults) {
  struct Case {
    const char* accepted;
    const char* refused;
    const char* error;  // of the refused use
    const char* next;
    const char* offered;
  };
  const Case cases[] = {
      {"1\n2\n", "1\n1-3\n", "cannot delete all spectra", "1\n\n",
       " Delete which spectra [2] ?"},
      {"1\n2-3\n", "1\n4\n", "range starting with 4 outside allowed 1...3",
       "1\n\n", " Delete which spectra [2-3] ?"},
      {"2\n1\n15 25\n", "2\n1\n7 9\n", "cannot delete all spectra",
       "2\n1\n\n", " Retain range [15 25] ?"},
  };
  for (const Case& c : cases) {
    const int j =
        file_of({on(1, 2, 1, 10), on(1, 2, 2, 20), on(1, 2, 3, 30)});
    ASSERT_EQ(run(orgspectracut, j, c.accepted).error, "&ff") << c.accepted;
    EXPECT_EQ(run(orgspectracut, j, c.refused).error, c.error) << c.refused;
    const Outcome next = run(orgspectracut, j, c.next);
    EXPECT_EQ(next.error, "&ff") << c.refused;
    EXPECT_NE(next.printed.find(c.offered), std::string::npos)
        << c.refused << "\n" << next.printed;
  }
}

TEST_F(Organisation, SortByTheLastZFirst) {
  std::vector<Spectrum> s = {on(1, 2, 1, 1), on(1, 2, 2, 2), on(1, 2, 3, 3)};
  const Values second = {9, 7, 8};
  for (size_t k = 0; k < s.size(); ++k) s[k].z.push_back(second[k]);
  const int j = file_of(s);
  ASSERT_EQ(run(orgspectrasort, j, "n\n").error, "&ff");
  EXPECT_EQ(read(last_file(), 1).y[0], 2);
  EXPECT_EQ(read(last_file(), 2).y[0], 3);
  EXPECT_EQ(read(last_file(), 3).y[0], 1);
  ASSERT_EQ(run(orgspectrasort, j, "y\n").error, "&ff");
  EXPECT_EQ(read(last_file(), 1).y[0], 1);
}

// The selection of the first file holds for the next one of as many
// spectra; a third file of another count is asked again.
TEST_F(Organisation, SameDeletionForAllFiles) {
  const int a = file_of({on(1, 2, 1, 10), on(1, 2, 2, 20), on(1, 2, 3, 30)});
  const int b = file_of({on(1, 2, 1, 10), on(1, 2, 2, 20), on(1, 2, 3, 30)});
  const int c = file_of({on(1, 2, 1, 10), on(1, 2, 2, 20)});
  ScriptedConsole console("1\n2\ny\n1\n1\n");
  Err error;
  const int numbers[] = {a, b, c};
  orgspectracut(3, numbers, 0, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_NE(console.output().find(
                " cannot use same selection : different number of spectra\n"),
            std::string::npos);
  EXPECT_EQ(spectra(last_file() - 1), 2);
  EXPECT_EQ(read(last_file(), 1).y[0], 2);  // its spectrum 1 deleted
}

TEST_F(Organisation, ExchangeAndMasterCurveRefusals) {
  Spectrum two_z = on(1, 2, 1, 10);
  two_z.z.push_back(5);
  EXPECT_EQ(run(orgspectraexch, file_of({two_z, two_z}), "").error,
            " x <-> z makes no sense if there are several z's");
  // Spectra on other steps: no common scale.
  Spectrum odd = on(1, 3, 1, 20);
  odd.x = {1, 2.5, 4};
  const int j = file_of({on(1, 3, 1, 10), odd});
  const Outcome refused = run(orgspectraexch, j, "n\n");
  EXPECT_EQ(refused.error, "&ff");
  EXPECT_NE(refused.printed.find(" there is no common x-scale\n"),
            std::string::npos);
  EXPECT_EQ(run([](int c, const int* n, int, Err& e) { retainmaster(c, n, e); },
                j, "0\n")
                .error,
            " there is no common x-scale");
  // More channels than a file holds spectra.
  const int wide = file_of({on(1, 1000, 1, 10), on(1, 1000, 2, 20)});
  EXPECT_EQ(run(orgspectraexch, wide, "").error,
            " 1000 channels, but only 920 spectra are allowed");
}

// Breaking at spectra 1 and 4 of six makes two files of three spectra.
TEST_F(Organisation, BreakIntoFiles) {
  const int j = file_of({on(1, 2, 1, 10), on(1, 2, 2, 10), on(1, 2, 3, 10),
                         on(1, 2, 4, 20), on(1, 2, 5, 20), on(1, 2, 6, 20)});
  ScriptedConsole console("1,4\n_a\n\n");
  Err error;
  const int numbers[] = {j};
  orgspectrabreak(1, numbers, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(spectra(j + 1), 3);
  EXPECT_EQ(spectra(j + 2), 3);
  Text<64> fil;
  tolfg(j + 2, "fil", fil, error);
  EXPECT_EQ(fil.used(), "f1" + std::string("20"));
  Text<24> unit;
  EXPECT_EQ(rolfg(j + 1, "T", unit, error), 10);  // constant z1 a parameter
}

// Sets "fil", "E0" and the unit of z1 of file j.
void relabel(int j, const char* fil, double E0, const char* zunit) {
  Err error;
  int nK = 0;
  olfopen(j, 1, nK, error);
  tolfp(j, "fil", fil, error);
  rolfp(j, "E0", "meV", E0, error);
  olfcnup(j, "z1", "T", zunit, error);
  olfclos(j, 0, error);
  ASSERT_TRUE(error.ok()) << error.used();
}

Outcome join_files(int j1, int j2, const std::string& typed) {
  ScriptedConsole console(typed);
  Err error;
  const int numbers[] = {j1, j2};
  orgfilejoin(2, numbers, 0, error);
  return {error.used(), console.output()};
}

TEST_F(Organisation, JoinFiles) {
  const int a = file_of({on(1, 2, 1, 10), on(1, 2, 2, 20)});
  const int b = file_of({on(1, 2, 3, 30)});
  relabel(a, "run101", 3.27, "K");
  relabel(b, "run102", 3.27, "K");
  Outcome r = join_files(a, b, "\n");
  ASSERT_EQ(r.error, "&ff");
  EXPECT_NE(r.printed.find("Joint file name [run10] ?"), std::string::npos)
      << r.printed;
  int out = last_file();
  EXPECT_EQ(spectra(out), 3);
  EXPECT_EQ(read(out, 3).z, (Values{30, 2}));  // T, then the file's place
  Text<24> unit;
  Err error;
  EXPECT_EQ(rolfg(out, "E0", unit, error), 3.27);  // equal: a parameter
  // A differing E0 becomes a z coordinate before "no.".
  relabel(b, "run102", 4.5, "K");
  r = join_files(a, b, "\n");
  ASSERT_EQ(r.error, "&ff");
  out = last_file();
  EXPECT_EQ(read(out, 1).z, (Values{10, 3.27, 1}));
  EXPECT_EQ(read(out, 3).z, (Values{30, 4.5, 2}));
  Text<40> name, zunit;
  olfcnug(out, "z2", name, zunit, error);
  EXPECT_EQ(name.used(), "E0");
  olfcnug(out, "z3", name, zunit, error);
  EXPECT_EQ(name.used(), "no.");
  Err absent;
  rolfg(out, "E0", unit, absent);
  EXPECT_EQ(absent.used().substr(0, 4), "&pnf");
  relabel(b, "run102", 3.27, "C");
  EXPECT_EQ(join_files(a, b, "\n").error, "different units in T");
}

// From the left, values 1, 2, 3 at the first position: the distances 1
// and 1 tie, the later spectrum is cut there (and, never joining, at
// every later position); spectra that agree stay whole.
TEST_F(Organisation, RetainMasterCurve) {
  const int j = file_of({on(1, 4, 1, 10), on(1, 4, 2, 20), on(1, 4, 3, 30)});
  ASSERT_EQ(run([](int c, const int* n, int, Err& e) { retainmaster(c, n, e); },
                j, "0\n")
                .error,
            "&ff");
  EXPECT_EQ(spectra(last_file()), 2);
  EXPECT_EQ(read(last_file(), 2).y, (Values{2, 2, 2, 2}));
  const int same = file_of({on(1, 4, 1, 10), on(1, 4, 1, 20)});
  ASSERT_EQ(run([](int c, const int* n, int, Err& e) { retainmaster(c, n, e); },
                same, "0\n")
                .error,
            "&ff");
  EXPECT_EQ(spectra(last_file()), 2);
  EXPECT_EQ(read(last_file(), 1).x, (Values{1, 2, 3, 4}));
  // A spectrum that begins at position 3 and deviates there loses only its
  // own channel at position 3, none for the positions before it.
  Spectrum late = on(3, 6, 1, 30);
  late.y[0] = 9;
  const int shifted = file_of({on(1, 6, 1, 10), on(1, 6, 1, 20), late});
  ASSERT_EQ(run([](int c, const int* n, int, Err& e) { retainmaster(c, n, e); },
                shifted, "0\n")
                .error,
            "&ff");
  EXPECT_EQ(read(last_file(), 3).x, (Values{4, 5, 6}));
}

}  // namespace
}  // namespace orv
