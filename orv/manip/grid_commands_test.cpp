/*
 * Runs the grid handlers and filemakehist on small files with typed answers, and compares the
 * error text and the stored spectra with values that can be worked out by hand. The answers form
 * one string in the order of the questions, a newline ending each and an empty line standing for
 * RETURN or the end of a list. "&ff" is the text of a command that went through. Outputs are found
 * by number from last_file(), so they have to be read before the next command writes a file. Tests
 * that look at prompts or messages use a ScriptedConsole of their own, because run returns nothing
 * but the error text.
 */
#include "manip/grid_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "manip/histogram_file.h"
#include "manip/operation_files_test.h"
#include "shell/file_commands.h"
#include "shell/memory/online_memory_test.h"

namespace orv {
namespace {

// The buffers start at full capacity and are cut to the counts that come back, so comparing a
// member with a list also checks the number of channels or z values.
Spectrum read(int j, int K) {
  Values x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels), z(kMaxZ);
  int n = 0, nz = 0;
  Err error;
  olfgetspe(j, K, nz, z.data(), n, x.data(), y.data(), dy.data(), error);
  x.resize(n);
  y.resize(n);
  dy.resize(n);
  z.resize(nz);
  return {x, y, dy, z};
}

class GridCommands : public OnlineMemoryTest {
 protected:
  // The console must exist before the command starts and live until it returns, as the command
  // takes its answers from it.
  std::string run(const std::string& typed,
                  const std::function<void(Err&)>& command) {
    ScriptedConsole console(typed);
    Err error;
    command(error);
    return error.used();
  }
};

// "mgi" options on y = 1, 2, 4 at x = 0, 1, 2 with dy = 0.2.
TEST_F(GridCommands, InterpolationOptions) {
  // The four lists of a spectrum are x, y, dy and z, here as in every file_of call below.
  const int k = file_of({{{0, 1, 2}, {1, 2, 4}, {0.2, 0.2, 0.2}, {}}});
  const int numbers[] = {k};
  struct Case {
    const char* typed;
    const char* error;
    Values x, y, dy;
  };
  // Halfway between two channels each neighbour has weight 1/2 and adds 0.5 * 0.2 = 0.1 to the
  // error, hence hypot(0.1, 0.1); y is the mean, 1.5 at x = 0.5 and 3 at x = 1.5.
  const double r = 0.2;
  // Answer 1 opens a regular grid given as start, step and end; 21 opens a typed list closed by an
  // empty line. The answer after the grid picks the interpolation: 1 is linear, 3 takes the value
  // of the nearby channel.
  const Case cases[] = {
      // Grid on the input x: y and dy kept as they are.
      {"1\n0\n1\n2\n1\n", "&ff", {0, 1, 2}, {1, 2, 4}, {r, r, r}},
      // A grid wider than the spectrum keeps the points inside it.
      {"1\n-1\n0.5\n3\n1\n", "&ff", {0, 0.5, 1, 1.5, 2}, {1, 1.5, 2, 3, 4},
       {r, std::hypot(0.1, 0.1), r, std::hypot(0.1, 0.1), r}},
      {"1\n0\n1\n2\n2\n", " Spectra (f0) too short", {}, {}, {}},
      // 0.05 % off is taken without a question; 10 % asks, 1 accepts.
      {"21\n1.0005\n1.9\n\n3\n1\n", "&ff", {1.0005, 1.9}, {2, 4}, {0.2, 0.2}},
      {"21\n1.0005\n1.9\n\n3\n0\n", "", {}, {}, {}},
      {"1\n5\n1\n7\n1\n", " there is no overlap of f0 and f1", {}, {}, {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run(std::string("") + c.typed,
                  [&](Err& e) { gridintext(0, 1, numbers, 0, e); }),
              c.error)
        << c.typed;
    // The refused cases list no expected spectrum, so there is nothing to read back.
    if (std::string(c.error) != "&ff") continue;
    const Spectrum s = read(last_file(), 1);
    EXPECT_EQ(s.x, c.x) << c.typed;
    EXPECT_EQ(s.y, c.y) << c.typed;
    ASSERT_EQ(s.dy.size(), c.dy.size());
    // A tolerance for dy alone: the weighted errors are rounded, while these x and y values come
    // out exactly.
    for (size_t i = 0; i < s.dy.size(); ++i) EXPECT_NEAR(s.dy[i], c.dy[i], 1e-15);
  }
}

// The grid 0, 1, 2 typed in; channels at 0.2, 0.4, 1.5, 2.5, 2.7.
TEST_F(GridCommands, AveragingAndCuttingByGridIntervals) {
  // The grid splits the channels into {0.2, 0.4}, {1.5} and {2.5, 2.7}. The means of y are 2, 5
  // and 8, and the last error is sqrt(0.6^2 + 0.8^2) / 2 = 0.5.
  const int k = file_of({{{0.2, 0.4, 1.5, 2.5, 2.7}, {1, 3, 5, 7, 9},
                          {0.3, 0.4, 0.5, 0.6, 0.8}, {}}});
  const int numbers[] = {k};
  const std::string grid = "21\n0\n1\n2\n\n";
  ASSERT_EQ(run(grid + "y\n", [&](Err& e) { gridsumcut(1, 1, numbers, 0, e); }),
            "&ff");
  Spectrum s = read(last_file(), 1);
  ASSERT_EQ(s.x.size(), 3u);
  EXPECT_NEAR(s.x[0], 0.3, 1e-15);
  EXPECT_NEAR(s.x[2], 2.6, 1e-15);
  EXPECT_EQ(s.y, (Values{2, 5, 8}));
  EXPECT_DOUBLE_EQ(s.dy[2], 1.0 / 2);
  // Flag 0 keeps the first channel of each group with its own error, so nothing is averaged.
  ASSERT_EQ(run(grid + "y\n", [&](Err& e) { gridsumcut(0, 1, numbers, 0, e); }),
            "&ff");
  s = read(last_file(), 1);
  EXPECT_EQ(s.x, (Values{0.2, 1.5, 2.5}));
  EXPECT_EQ(s.dy, (Values{0.3, 0.5, 0.6}));
  // With "n" the first and the last group are dropped and the middle one stays.
  ASSERT_EQ(run(grid + "n\n", [&](Err& e) { gridsumcut(1, 1, numbers, 0, e); }),
            "&ff");
  EXPECT_EQ(read(last_file(), 1).x, (Values{1.5}));
  // All channels lie below the first grid point 5, so even "y" leaves none.
  EXPECT_EQ(run("21\n5\n6\n\ny\n",
                [&](Err& e) { gridsumcut(1, 1, numbers, 0, e); }),
            " no channels retained");
  // A typed grid is not sorted for the user: 2 before 1 is refused.
  EXPECT_EQ(run("21\n2\n1\n\ny\n",
                [&](Err& e) { gridsumcut(1, 1, numbers, 0, e); }),
            " x-scale of file f1 is not sorted");
}

// The last answer, 2, counts y instead of x. The values 0.5, 0.5 and 1.2 go to grid point 1, so a
// tie goes to the upper point, and 7 goes to the last point although it lies far beyond it. The
// error is the root of the count.
TEST_F(GridCommands, HistogramOfValues) {
  const int k = file_of({{{1, 2, 3, 4}, {0.5, 0.5, 1.2, 7}, {1, 1, 1, 1}, {}}});
  const int numbers[] = {k};
  ASSERT_EQ(run("21\n0\n1\n2\n\n2\n",
                [&](Err& e) { gridhist(1, numbers, 0, e); }),
            "&ff");
  const int j = last_file();
  Spectrum s = read(j, 1);
  EXPECT_EQ(s.y, (Values{0, 3, 1}));
  EXPECT_DOUBLE_EQ(s.dy[1], std::sqrt(3.0));
  Text<40> name, unit;
  Err error;
  olfcnug(j, "y", name, unit, error);
  EXPECT_EQ(name.used() + "|" + unit.used(), "#[S]|cts^-1");
  // Here x is out of order while y is sorted: the command refuses the file even though y is what
  // it would count.
  const int unsorted = file_of({{{2, 1}, {0, 1}, {1, 1}, {}}});
  const int other[] = {unsorted};
  EXPECT_EQ(run("21\n0\n1\n\n2\n", [&](Err& e) { gridhist(1, other, 0, e); }),
            " x-scale of file f0 is not sorted");
}

// Three spectra over ten z values, the next spectrum taking over at 4 and 8.
TEST_F(GridCommands, TensorTakeOverList) {
  const int k = file_of({{{1}, {10}, {1}, {5}}, {{1}, {20}, {1}, {6}},
                         {{1}, {30}, {1}, {7}}});
  const int numbers[] = {k};
  // Answer 31 describes z by hand: name, unit, then start 1, step 1 and end 10.
  const std::string grid = "31\nP\nbar\n1\n1\n10\n";
  ASSERT_EQ(run(grid + "1,4,8\n", [&](Err& e) { oprtensor(1, numbers, 0, e); }),
            "&ff");
  const int j = last_file();
  // The list 1,4,8 gives the first z channel of each input spectrum: the first covers 1 to 3, the
  // second 4 to 7, the third 8 to 10.
  const double expected[] = {10, 10, 10, 20, 20, 20, 20, 30, 30, 30};
  for (int K = 1; K <= 10; ++K) {
    const Spectrum s = read(j, K);
    EXPECT_EQ(s.y[0], expected[K - 1]) << K;
    // The new z takes the place of the input's own z values 5, 6 and 7; it is not appended to
    // them.
    EXPECT_EQ(s.z, (Values{double(K)}));
  }
  // The list needs one entry per input spectrum, so two entries for three spectra are refused.
  EXPECT_EQ(run(grid + "1,4\n", [&](Err& e) { oprtensor(1, numbers, 0, e); }),
            "bad number of channels given");
  // A list starting at 2 would leave z channel 1 without a spectrum.
  EXPECT_EQ(run(grid + "2,4,8\n", [&](Err& e) { oprtensor(1, numbers, 0, e); }),
            "channel 1 missing in the list of channels");
  EXPECT_EQ(run("11\n" + std::to_string(k) + "\n",
                [&](Err& e) { oprtensor(1, numbers, 0, e); }),
            "z-file contains more than one spectrum");
}

// z from the x of a one-spectrum file: its coordinate is printed first.
TEST_F(GridCommands, TensorFromAnotherFile) {
  // A single input spectrum needs no take-over list: it is repeated unchanged for z = 3, 4 and 5.
  const int k = file_of({{{1, 2}, {5, 6}, {1, 1}, {}}});
  const int z = file_of({{{3, 4, 5}, {0, 0, 0}, {0, 0, 0}, {}}});
  const int numbers[] = {k};
  ScriptedConsole console("11\n" + std::to_string(z) + "\n");
  Err error;
  oprtensor(1, numbers, 0, error);
  ASSERT_TRUE(error.ok()) << error.used();
  // The name is printed padded to 40 characters, so "E" is followed by 39 blanks.
  EXPECT_NE(console.output().find(
                " DEBUG/ OprTens should transfer Coord Name E" +
                std::string(39, ' ') +
                "\n DEBUG/ OprTens should transfer Coord Unit meV"),
            std::string::npos);
  const int j = last_file();
  EXPECT_EQ(read(j, 3).z, (Values{5}));
  EXPECT_EQ(read(j, 3).y, (Values{5, 6}));
}

// Answers of "ot" that were refused are not offered next time: RETURN
// then takes the last accepted one.
TEST_F(GridCommands, TensorRefusedAnswersAreNoDefaults) {
  const int three = file_of({{{1}, {10}, {1}, {5}}, {{1}, {20}, {1}, {6}},
                             {{1}, {30}, {1}, {7}}});
  const int one = file_of({{{1, 2}, {5, 6}, {1, 1}, {}}});
  const int z = file_of({{{3, 4, 5}, {0, 0, 0}, {0, 0, 0}, {}}});
  const std::string grid = "31\nP\nbar\n1\n1\n10\n";
  const std::string from_z = "11\n" + std::to_string(z) + "\n";
  const std::string from_three = "11\n" + std::to_string(three) + "\n";
  // Per case: accepted sets the default, refused must fail without replacing it, next presses
  // RETURN at the question concerned, and offered is the prompt that has to show the accepted
  // answer.
  struct Case {
    int file;
    std::string accepted, refused, error, next, offered;
  };
  const Case cases[] = {
      {three, grid + "1,4,8\n", grid + "1,4\n", "bad number of channels given",
       grid + "\n", " Corresponding channels of z-file [1,4,8] ?"},
      {three, grid + "1,4,8\n", grid + "2,4,8\n",
       "channel 1 missing in the list of channels", grid + "\n",
       " Corresponding channels of z-file [1,4,8] ?"},
      {one, from_z, from_three, "z-file contains more than one spectrum",
       "11\n\n", " Scale z from file [" + std::to_string(z) + "] ?"},
  };
  for (const Case& c : cases) {
    const int numbers[] = {c.file};
    auto tensor = [&](Err& e) { oprtensor(1, numbers, 0, e); };
    // Has to succeed first: without an accepted answer there is no known default to look for
    // afterwards.
    ASSERT_EQ(run(c.accepted, tensor), "&ff") << c.accepted;
    EXPECT_EQ(run(c.refused, tensor), c.error);
    ScriptedConsole console(c.next);
    Err error;
    oprtensor(1, numbers, 0, error);
    EXPECT_TRUE(error.ok()) << c.refused << ": " << error.used();
    const std::string printed = console.output();
    EXPECT_NE(printed.find(c.offered), std::string::npos)
        << c.refused << "\n" << printed;
  }
}

TEST_F(GridCommands, HistogramFileOfEvents) {
  // Name, title, x name and unit, no z, columns 1 and 0, grid 1, 2, 3.
  const std::string head = "ev\nevents\nE\nmeV\n\n1,0\n1\n1\n1\n3\n";
  // Column 0 for the weight lets each event count as 1. Two events at 1 and three at 2, divided by
  // the total of 5, give 0.4 and 0.6; the empty line ends the input.
  ASSERT_EQ(run(head + "1\n1\n2\n2\n2\n\n", [](Err& e) { filemakehist(e); }),
            "&ff");
  Spectrum s = read(last_file(), 1);
  EXPECT_EQ(s.x, (Values{1, 2, 3}));
  EXPECT_NEAR(s.y[0], 0.4, 1e-15);
  EXPECT_NEAR(s.y[1], 0.6, 1e-15);
  EXPECT_EQ(s.y[2], 0.0);
  // Without events the total weight is 0, and there is nothing to divide by.
  EXPECT_EQ(run(head + "\n", [](Err& e) { filemakehist(e); }),
            "total weight not > 0");
}

// Columns that no line has, below the first (the weight: below 0), are
// refused at their question, with z and without; the next answer is taken
// and the events are read with it.
TEST_F(GridCommands, HistogramFileRefusesColumnsBelowTheFirst) {
  const std::string refusal =
      " BAD INPUT/ columns of x and z from 1, of weight from 0\n";
  // The columns are given as x, weight and, if a z was named, z. The events fit the accepted
  // answer: with "1 0 2" the lines "1 5" and "2 7" have two z values and so make two spectra,
  // while "1 5" and "2 5" share one.
  const struct {
    const char *z, *refused, *taken, *events;
    int spectra;
  } cases[] = {
      {"\n", "1 -2\n", "1,0\n", "1\n2\n", 1},
      {"\n", "0 0\n", "1,2\n", "1 1\n2 3\n", 1},
      {"T\nK\n", "1 -2 3\n", "1 0 2\n", "1 5\n2 7\n", 2},
      {"T\nK\n", "1 2 0\n", "1 0 2\n", "1 5\n2 5\n", 1},
      {"T\nK\n", "0 2 3\n", "1 2 3\n", "1 1 5\n2 3 5\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    ScriptedConsole console(std::string("ev\nevents\nE\nmeV\n") + c.z +
                            c.refused + c.taken + "1\n1\n1\n3\n" +
                            c.events + "\n");
    Err error;
    filemakehist(error);
    EXPECT_EQ(error.used(), "&ff");
    const std::string printed = console.output();
    EXPECT_NE(printed.find(refusal), std::string::npos) << printed;
    const int j = last_file();
    Err probe;
    ASSERT_EQ(iolfg(j, "#spectra", probe), c.spectra);
    // The weights are divided by the total of the whole file, so the sum over all its spectra is
    // 1, not the sum of each spectrum.
    double sum = 0;
    for (int K = 1; K <= c.spectra; ++K)
      for (double y : read(j, K).y) sum += y;
    EXPECT_NEAR(sum, 1, 1e-15);
  }
}

// " Select spectrum" of a grid from a file takes one of its spectra: on a
// file of 3, the answers 5, -1 and 999999999 are refused at the question
// with the allowed range, and the grid of the next answer is used.
TEST_F(GridCommands, GridSpectrumIsOneOfTheGridFile) {
  // The three spectra differ in length, so the x of the output shows which one served as the grid.
  const int g = file_of({{{0, 1}, {1, 1}, {0, 0}, {}},
                         {{0, 1, 2}, {1, 1, 1}, {0, 0, 0}, {}},
                         {{1, 2, 3, 4}, {1, 1, 1, 1}, {0, 0, 0, 0}, {}}});
  for (const char* refused : {"5", "-1", "999999999"}) {
    SCOPED_TRACE(refused);
    // Answer 11 takes the grid from file g and 2 asks for one selected spectrum. The refused
    // number is followed by 3, whose x is 1, 2, 3, 4; then come the events, one at 1 and three at
    // 4.
    ScriptedConsole console("ev\nevents\nE\nmeV\n\n1,0\n11\n" +
                            std::to_string(g) + "\n2\n" + refused +
                            "\n3\n1\n4\n4\n4\n\n");
    Err error;
    filemakehist(error);
    EXPECT_EQ(error.used(), "&ff");
    const std::string printed = console.output();
    EXPECT_NE(printed.find("BAD INPUT/ allowed range is"), std::string::npos)
        << printed;
    // The number has to be stopped at the question, not by an internal check further on.
    EXPECT_EQ(printed.find("PROG ERR"), std::string::npos) << printed;
    const Spectrum s = read(last_file(), 1);
    EXPECT_EQ(s.x, (Values{1, 2, 3, 4}));
    EXPECT_EQ(s.y, (Values{0.25, 0, 0, 0.75}));
  }
}

// A grid from the input x with one selected spectrum: every input must
// have it. Of a file of 3 and one of 2 spectra, spectrum 3 is refused in
// one line naming the file that lacks it, whichever comes first, and the
// clean-up after the command leaves only the outputs of the inputs before
// it; spectrum 2 gives each output the x of its own input's spectrum 2.
TEST_F(GridCommands, SelectedSpectrumOfEachInput) {
  // Spectrum 2 has an x of its own in both files, and spectrum 3, with x = 0, 2, exists in this
  // one alone.
  const int three = file_of({{{0, 1, 2}, {1, 2, 3}, {1, 1, 1}, {}},
                             {{0, 0.5, 1, 1.5, 2},
                              {1, 1, 1, 1, 1},
                              {1, 1, 1, 1, 1},
                              {}},
                             {{0, 2}, {1, 1}, {1, 1}, {}}});
  const int two = file_of({{{0, 1, 2}, {1, 2, 3}, {1, 1, 1}, {}},
                           {{0, 0.25, 2}, {1, 1, 1}, {1, 1, 1}, {}}});
  const std::string lacking =
      " file " + std::to_string(two) + " has no spectrum 3";
  struct Case {
    int first, second;
    const char* selected;
    std::string error;
    int outputs;  // outputs completed
  };
  // With the complete file first, its output is finished before the other file fails, which leaves
  // 1; with the lacking file first, nothing is left.
  const Case cases[] = {
      {three, two, "3", lacking, 1},
      {two, three, "3", lacking, 0},
      {three, two, "2", "&ff", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " " + c.selected);
    const int numbers[] = {c.first, c.second};
    // Outputs are numbered on from here, so before + 1 belongs to the first input and before + 2
    // to the second.
    const int before = last_file();
    ScriptedConsole console(std::string("12\n2\n") + c.selected + "\n1\n");
    Err error;
    gridintext(0, 2, numbers, 0, error);
    EXPECT_EQ(error.used(), c.error);
    EXPECT_EQ(console.output().find("PROG ERR"), std::string::npos);
    // Needed before counting: it removes the output that was begun for the file that failed.
    fileclean();  // as after every command
    EXPECT_EQ(last_file() - before, c.outputs);
    if (c.outputs < 2) continue;
    EXPECT_EQ(read(before + 1, 1).x, (Values{0, 0.5, 1, 1.5, 2}));
    // Spectrum 3 has just x = 0 and 2 in the input; the five points show that it was carried onto
    // the x of spectrum 2.
    EXPECT_EQ(read(before + 1, 3).x, (Values{0, 0.5, 1, 1.5, 2}));
    EXPECT_EQ(read(before + 2, 1).x, (Values{0, 0.25, 2}));
  }
}

// A curve file of the linear model p1 + p2 x, its second parameter named
// like the z coordinate T.
int curve_file(const char* name, int nP) {
  // The y values are the parameters p1 and p2: the first spectrum stands for 2 + 3x at z = 10, the
  // second for 1 - x at z = 20.
  const int k = file_of({{{1, 2}, {2, 3}, {0, 0}, {10}},
                         {{1, 2}, {1, -1}, {0, 0}, {20}}});
  Err error;
  int nK = 0;
  olfopen(k, 1, nK, error);
  tolfp(k, "fil", name, error);
  tolfp(k, "tit", "run 3", error);
  iolfp(k, "?cu", 1, error);
  iolfp(k, "fu#", 1, error);
  // Sets the header count alone; the spectra keep two channels whatever nP is.
  iolfp(k, "#fit-par", nP, error);
  olfcnup(k, "p1", "a", "cts", error);
  olfcnup(k, "p2", "T", "K", error);
  olfclos(k, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return k;
}

TEST_F(GridCommands, CurveOnAGrid) {
  // The second name already ends in "-", which tests the other branch of the naming.
  const int numbers[] = {curve_file("fitA", 2), curve_file("fitA-", 2)};
  ASSERT_EQ(run("21\n0\n1\n2\n\n",
                [&](Err& e) { gridcurve(2, numbers, e); }),
            "&ff");
  const int j = last_file();
  Text<80> text;
  Err error;
  tolfg(j - 1, "fil", text, error);
  EXPECT_EQ(text.used(), "fitA-");
  tolfg(j, "fil", text, error);
  EXPECT_EQ(text.used(), "fitA=");
  tolfg(j, "tit", text, error);
  EXPECT_EQ(text.used(), "evaluated run 3");
  EXPECT_EQ(iolfg(j, "?cu", error), 0);
  const Spectrum s1 = read(j, 1), s2 = read(j, 2);
  EXPECT_EQ(s1.x, (Values{0, 1, 2}));
  // 2 + 3x at x = 0, 1, 2. The z values are the old coordinate 10 followed by the parameters 2 and
  // 3.
  EXPECT_EQ(s1.y, (Values{2, 5, 8}));
  EXPECT_EQ(s1.dy, (Values{0, 0, 0}));
  EXPECT_EQ(s1.z, (Values{10, 2, 3}));
  EXPECT_EQ(s2.y, (Values{1, 0, -1}));
  Text<40> name, unit;
  olfcnug(j, "z3", name, unit, error);
  // Parameter T would share its name with the z coordinate T, so it is marked; parameter "a" has
  // no namesake and keeps its name.
  EXPECT_EQ(name.used() + "|" + unit.used(), "T[fit]|K");
  olfcnug(j, "z2", name, unit, error);
  EXPECT_EQ(name.used() + "|" + unit.used(), "a|cts");
  ASSERT_TRUE(error.ok()) << error.used();

  // 19 parameters and one z exceed the limit. That test reads the header before any spectrum, so
  // the two channels actually stored do not matter here.
  const int many[] = {curve_file("big", 19)};
  EXPECT_EQ(run("21\n0\n\n", [&](Err& e) { gridcurve(1, many, e); }),
            "too many parameters (z+p)");
  // A plain data file does not have the "?cu" mark that curve_file sets, and is refused.
  const int data[] = {file_of({{{1}, {1}, {1}, {}}})};
  EXPECT_EQ(run("21\n0\n\n", [&](Err& e) { gridcurve(1, data, e); }),
            " File is no curve");
}

}  // namespace
}  // namespace orv
