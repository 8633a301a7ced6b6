/*
 * Types scripted answers into the "fm" dialog and checks what it leaves behind: the error text,
 * the spectra in on-line memory and the printed lines. A table of cases covers several input modes
 * and refusals, each on an emptied memory; a second test follows one grid dialog and also checks
 * coordinates and a prompt. Answers are consumed in the order of the questions, so one question
 * more or less shifts all that follow. The dialog keeps its answers as defaults for the next run,
 * which is why the scripts spell out their options and columns.
 */
#include "shell/make_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// One stored spectrum.
struct Spectrum {
  Values z, x, y, dy;
  bool operator==(const Spectrum&) const = default;
};

// The printer of Spectrum below uses this for its four lists, so that a failed comparison shows
// numbers.
std::ostream& operator<<(std::ostream& os, const Values& v) {
  for (double d : v) os << d << ' ';
  return os;
}

std::ostream& operator<<(std::ostream& os, const Spectrum& s) {
  return os << "z " << s.z << "x " << s.x << "y " << s.y << "dy " << s.dy;
}

std::vector<Spectrum> spectra_of(int j) {
  std::vector<Spectrum> all;
  // Each spectrum takes four blocks behind the header blocks, so a file with headers alone gives
  // an empty list, as the failing cases expect.
  for (int K = 1; K <= (memblocknum(j) - kHeaderBlocks) / 4; ++K) {
    Values z(kMaxZ), x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
    int nZ = 0, n = 0;
    Err error;
    olfgetspe(j, K, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function returning
    // void.
    EXPECT_TRUE(error.ok()) << error.used();
    all.push_back({Values(z.begin(), z.begin() + nZ),
                   Values(x.begin(), x.begin() + n),
                   Values(y.begin(), y.begin() + n),
                   Values(dy.begin(), dy.begin() + n)});
  }
  return all;
}

// The answers that name a file and its x and y coordinates; z_name "\"
// for none.
std::string header_answers(const std::string& z_name) {
  std::string typed = "run\nsample\nenergy\nmeV\ncounts\n1\n" + z_name + "\n";
  // The unit of z is asked only after a z name; without one, this line would be taken as the
  // answer to the input menu.
  if (z_name != "\\") typed += "K\n";
  return typed;
}

struct Case {
  const char* name;
  std::string typed;           // every answer of the dialog
  const char* error;           // the error text left
  std::vector<Spectrum> made;  // the spectra of the new file
  std::vector<std::string> printed;  // what the dialog must print
};

class MakeFile : public OnlineMemoryTest {};

TEST_F(MakeFile, DialogsOfTheInputModes) {
  const Case cases[] = {
      {"triples without z: one spectrum, a short line asked again",
       header_answers("\\") + "4\n1 2\n1 2 3 4\n5 6 7\n\n",
       "&ff",
       {{{}, {1, 5}, {2, 6}, {3, 7}}},
       {" no z given - only one spectrum can be read", " No d value !",
        "   new file completed", "  stored spectrum as file 1"}},
      {"pairs with z, error bars from y, two spectra",
       header_answers("temperature") +
           "3\n4\n5\n1\n10 K\n1 4\n2 -1\n3 9\n\n20\n1,16\n\n\n",
       "&ff",
       {{{10}, {1, 2, 3}, {4, -1, 9}, {2, 0, 3}},
        {{20}, {1}, {16}, {4}}},
       {" make spectrum no. 1", " make spectrum no. 2",
        "WARNING/ some Y(i)<0  ==> cannot set error",
        "  stored 2 spectra as file 1"}},
      {"z from a header block, a header line without z",
       header_answers("field") +
           "1\n3\n3\n2\n2\n2,2\nrun 5\n10 20\n1\n2\n\nx\n10\n1\n\n\n",
       "&ff",
       {{{20}, {1, 2}, {0, 0}, {0, 0}}, {{0}, {1}, {0}, {0}}},
       {" cannot find z in that line, setting z=0",
        " Enter header line (or \" \" to stop)",
        " Enter header line containing z"}},
      {"multicolumn input with z: one spectrum per z",
       header_answers("q") +
           "6\n1\n2\n0\n3\n3\n1 10 0.5\n2 20 0.5\n1 30 0.7\n9\n\n",
       "&ff",
       {{{0.5}, {1, 2}, {10, 20}, {0, 0}}, {{0.7}, {1}, {30}, {0}}},
       {" Not enough columns given", "   new file completed",
        "  stored 2 spectra as file 1"}},
      {"multicolumn input without lines stores nothing and says so",
       header_answers("q") + "6\n1\n2\n0\n3\n3\n\n",
       " empty x-range entered",
       {},
       {}},
      {"multicolumn input without d column needs the error-bar mode 3",
       header_answers("q") + "6\n1\n2\n0\n3\n1\n1 10 0.5\n",
       "implementing this d-mode is trivial but not yet done",
       {},
       {}},
      {"multicolumn input with z needs a z coordinate",
       header_answers("\\") + "6\n",
       "inconsistent choices",
       {},
       {}},
      {"option 0 ends silently", header_answers("\\") + "0\n", " ", {}, {}},
      {"empty x-range without z",
       header_answers("\\") + "1\n1\n3\n\n",
       " empty x-range entered",
       {},
       {}},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    output();
    ScriptedConsole console(c.typed);
    Err error;
    filemake(error);
    EXPECT_EQ(error.used(), Err(c.error).used()) << c.name;
    // The file is created before the first menu, so failing cases leave it too, without spectra;
    // the clean-up after a command does not run here.
    ASSERT_EQ(memblockinq("nF"), 1) << c.name;
    EXPECT_EQ(spectra_of(1), c.made) << c.name;
    const std::string out = console.output();
    for (const std::string& line : c.printed)
      EXPECT_NE(out.find(line), std::string::npos) << c.name << '\n' << out;
    // The closing lines are printed only once the spectra are stored without error, so a failed
    // dialog must not show them.
    const bool completed = out.find("new file completed") != std::string::npos;
    EXPECT_EQ(completed, error.ok()) << c.name;
  }
}

TEST_F(MakeFile, CoordinatesAndTheErrorBarMenu) {
  // After the header answers: grid mode, y per channel, error-bar option 4 refused and 2 taken, z
  // alone. Then come z = 5, the grid 0, 0.5, 1, the y values 4, 2, 1, the common error bar 0.5 and
  // a blank header line to stop.
  ScriptedConsole console(header_answers("temperature") +
                          "2\n1\n4\n2\n1\n5\n0\n0.5\n1\n4\n2\n1\n0.5\n\n");
  Err error;
  filemake(error);
  ASSERT_TRUE(error.ok()) << error.used();
  Text<24> name, unit;
  olfcnug(1, "x", name, unit, error);
  EXPECT_EQ(name.used() + "/" + unit.used(), "energy/meV");
  olfcnug(1, "z1", name, unit, error);
  EXPECT_EQ(name.used() + "/" + unit.used(), "temperature/K");
  // The grid 0 .. 1 in steps of 0.5, y typed per channel, error bars 0.5.
  EXPECT_EQ(spectra_of(1),
            (std::vector<Spectrum>{
                {{5}, {0, 0.5, 1}, {4, 2, 1}, {0.5, 0.5, 0.5}}}));
  const std::string out = console.output();
  // The format g12.5 writes 0.5 as " 0.50000" and four blanks; the blank that begins " --> " makes
  // five.
  EXPECT_NE(out.find(" channel   2, x =  0.50000     --> "), std::string::npos)
      << out;
}

}  // namespace
}  // namespace orv
