// Refused answers are no defaults: sessions of typed lines through the
// command loop, each giving a known default first, then an answer that the
// command refuses, then reading the prompt of the next use.
#include <gtest/gtest.h>

#include <string>

#include "commands/command_loop.h"
#include "manip/operation_files_test.h"
#include "shell/memory/online_memory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

class RefusedDefaults : public OnlineMemoryTest {
 protected:
  // File 1 and file 2: two spectra of three channels with z1 = 10 and 20
  // and the real parameter E0 = 3.27; file 3: one spectrum whose x holds
  // 3.27, the second file of "r2y". Answers name file 97 as one that does
  // not exist: the outputs of the cases before add files.
  RefusedDefaults() {
    for (int f = 0; f < 2; ++f)
      file_of({{{1, 2, 3}, {11, 12, 13}, {0.5, 0.5, 0.5}, {10}},
               {{1, 2, 3}, {21, 22, 23}, {0.5, 0.5, 0.5}, {20}}});
    file_of({{{1, 3.27, 5}, {4, 5, 6}, {0.5, 0.5, 0.5}, {}}});
    output();
  }
  // The selection stack the sessions moved is left in step with an empty
  // memory.
  ~RefusedDefaults() override {
    empty_online_memory();
    reset_command_loop();
  }
};

// Runs the three commands through the command loop, one after the other:
// refusal becomes what the second printed; returns what the third printed.
std::string run_sessions(const std::string& accepted,
                         const std::string& refused,
                         const std::string& next, std::string& refusal) {
  ScriptedConsole console(accepted + refused + next);
  reset_command_loop();
  try {
    run_next_command();
    console.output();
    run_next_command();
    refusal = console.output();
    run_next_command();
  } catch (const ScriptedConsole::InputExhausted&) {
    ADD_FAILURE() << "input ended in\n" << accepted << refused << next;
  }
  return console.output();
}

TEST_F(RefusedDefaults, NoRefusedAnswerIsOfferedNext) {
  struct Case {
    const char* accepted;  // one command that sets a known default
    const char* refused;   // one command whose answer is refused
    const char* message;   // printed by the refused use
    const char* next;      // one command that reads the default
    const char* offered;   // the prompt of the next use
  };
  const Case cases[] = {
      // The kind of the second operand: a z kind the file lacks, or none.
      {"1 oy *\nz\n", "1 oy *\nzz\n", " invalid z-par", "1 oy *\n^[\n",
       "2nd argument [z1] ?"},
      {"1 oy *\nz\n", "1 oy *\nz3\n", "&pnf", "1 oy *\n^[\n",
       "2nd argument [z1] ?"},
      // The real parameter of "r" and "r2y", the file of "r2y".
      {"1 oy *\nr\nE0\n", "1 oy *\nr\nXX\n", "\"XX\" by OlfLabG",
       "1 oy *\nr\nE0\n", " 2nd argument is r-parameter [E0] ?"},
      {"1 oy *\nr2y\nE0\n3\n", "1 oy *\nr2y\nXX\n3\n", "\"XX\" by OlfLabG",
       "1 oy *\nr2y\nE0\n3\n",
       " 2nd argument y'(r) where r is r-parameter [E0] ?"},
      {"1 oy *\nr2y\nE0\n3\n", "1 oy *\nr2y\nE0\n97\n",
       "iOlfG/ File does not exist", "1 oy *\nr2y\nE0\n3\n",
       " 2nd argument from file no. [3] ?"},
      // The second file of "y2": the message names the file typed.
      {"1 oy *\ny2\n2\n", "1 oy *\ny2\n97\n",
       "GetJ2J (file 97) iOlfG/ File does not exist", "1 oy *\ny2\n-\n",
       " .. from file [2] ?"},
      // The columns of values and errors entered per point ("ep"), three
      // channels of two spectra; the unit is left blank.
      {"1 oy *\nep\nw\n\\\n3\n2,3\n1 2 3\n1 2 3\n1 2 3\n1 2 3\n1 2 3\n"
       "1 2 3\n",
       "1 oy *\nep\nw\n\\\n3\n2,12\n", " max. number of columns exceeded",
       "1 oy *\nep\nw\n\\\n3\n0,0\n", " Read y,d from columns [ 2 , 3 ] ?"},
      // The option of the grid dialog is used but not shown: RETURN takes
      // the last option on the menu, 12, which asks the mapping.
      {"1 mgi\n12\n0\n", "1 mgi\n5\n", "invalid option", "1 mgi\n\n0\n",
       " spectrum:spectrum(1) or select one(2)"},
      // The grid file of option 11: one that is not on-line.
      {"1 mgi\n11\n3\n0\n", "1 mgi\n11\n97\n", "iOlfG/ File does not exist",
       "1 mgi\n11\n0\n", " From file [3] ?"},
      // The spectrum of a grid from the input x, beyond the one spectrum
      // of file 3.
      {"1 mgi\n12\n2\n1\n1\n", "3 mgi\n12\n2\n2\n1\n", " file 3 has no spectrum 2",
       "1 mgi\n12\n2\n1\n1\n", " Select spectrum [1] ?"},
      // The option of "ot", and its z-file.
      {"1 ot\n11\n0\n", "1 ot\n5\n", "", "1 ot\n0\n", " Option [11] ?"},
      {"1 ot\n11\n3\n1,3\n", "1 ot\n11\n97\n", "iOlfG/ File does not exist",
       "1 ot\n11\n0\n", " Scale z from file [3] ?"},
      // The second file of "oi" options 11 and 12.
      {"1 oi\n12\ny\n*\n3\n2\n", "1 oi\n12\ny\n*\n3\n97\n",
       "iOlfG/ File does not exist", "1 oi\n12\ny\n*\n3\n0\n",
       "Second file [2] ?"},
      // The normalisation spectrum of "oi" option 9 on a file of two.
      {"1 oi\n9\ny\n*\n2\n3\n", "1 oi\n9\ny\n*\n5\n3\n",
       " cannot normalize, there are only 2 spectra", "1 oi\n9\ny\n*\n\n0\n",
       " Normalize to weight of spectrum [2] ?"},
      // A regular grid refused: X(1) of a logarithmic grid not above 0.
      {"1 mgi\n3\n2\n8\n2\n0\n", "1 mgi\n3\n-1\nn\n", "",
       "1 mgi\n3\n\n\n\n0\n", " Enter X(1) [2] ?"},
      // The columns of "fm" input mode 6.
      {"fm\nrun\nsample\nE\nmeV\nS\ncts\nT\nK\n6\n1\n2\n4\n3\n\n",
       "fm\nrun\nsample\nE\nmeV\nS\ncts\nT\nK\n6\n0\n5\n4\n0\n", "",
       "fm\nrun\nsample\nE\nmeV\nS\ncts\nT\nK\n6\n\n\n\n\n\n",
       " x from column no. [1] ?"},
  };
  for (const Case& c : cases) {
    std::string refusal;
    const std::string next =
        run_sessions(c.accepted, c.refused, c.next, refusal);
    EXPECT_NE(refusal.find(c.message), std::string::npos)
        << c.refused << "\n" << refusal;
    EXPECT_NE(next.find(c.offered), std::string::npos)
        << c.refused << "\n" << next;
  }
}

}  // namespace
}  // namespace orv
