// Command table: the rows in dispatch order and the dispatcher.
//
// Each row names a command word and the handler that calls its routine
// with the arguments it takes from the command call (the count and numbers
// of the selection, the in-place flag, the argument text, the word, the
// error text). The first row that matches runs, so a word with its own row
// ("gs", "gp", "ga") stands before the row that takes every other word of
// its first character ("g").
//
// The help texts of help_texts.cpp describe these words; a row added here
// gets its help line there.
#include "commands/command_table.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <vector>

#include "commands/help_texts.h"
#include "directory/header_editing.h"
#include "directory/listings.h"
#include "directory/spectra_sort.h"
#include "directory/z_and_parameter_editing.h"
#include "fit/curve_commands.h"
#include "fit/full_mct.h"
#include "graphics/graphics_commands.h"
#include "graphics/plot_command.h"
#include "graphics/postscript_copy.h"
#include "manip/channels/channels.h"
#include "manip/grid_commands.h"
#include "manip/histogram_file.h"
#include "manip/operations.h"
#include "manip/organisation.h"
#include "raw/backscattering_command.h"
#include "raw/bt2_command.h"
#include "raw/fans_command.h"
#include "raw/hfbs_command.h"
#include "raw/light/fabry_perot_command.h"
#include "raw/light/fpi_axis.h"
#include "raw/light/fpi_optics.h"
#include "raw/light/raman_command.h"
#include "raw/text_scans/text_scan_commands.h"
#include "raw/tof/tof_command.h"
#include "shell/file_commands.h"
#include "shell/formats/file_load.h"
#include "shell/formats/file_save.h"
#include "shell/make_file.h"
#include "shell/memory/block_store.h"
#include "transform/axis_transforms.h"
#include "transform/density_of_states.h"
#include "transform/fourier_transforms.h"
#include "transform/monte_carlo_convolution.h"
#include "transform/multiple_scattering.h"
#include "transform/self_absorption.h"

namespace orv {

namespace {

using Handler = void (*)(CommandCall&);

// How matches() compares a row's word with the command word. The kind first_three does double
// duty: ends_program takes it as the mark of the row that ends the run.
enum class Match {
  exact,        // the whole word, and the number where the row gives one
  first_char,   // the first character of the word
  first_three,  // the first three characters of the word
};

// Stands for "do not compare the number"; the rows that do ask for one use positive numbers.
constexpr int kAnyNumber = -1;

// One line of kTable. The number counts only under Match::exact; matches() does not look at it for
// the other two kinds.
struct Row {
  const char* word;
  Match match;
  int number;  // the number the word must carry, or kAnyNumber
  Handler run;
};

// Also right for a word with "#" whose handler accepts every number, as "oz#" does.
constexpr Row exact(const char* word, Handler run) {
  return {word, Match::exact, kAnyNumber, run};
}

// The word is given in the reduced form that nextcommand delivers: "r13" arrives as "r#" with the
// number 13. A word without digits keeps the number of an earlier command, so a number belongs
// only in a row whose word contains "#".
constexpr Row with_number(const char* word, int number, Handler run) {
  return {word, Match::exact, number, run};
}

// N and L hand out the call's own count and numbers, not copies, so a routine that writes through
// them changes the selection the call carries. Pass a copy where that must not happen, as
// create_curves does.
int& N(CommandCall& c) { return c.selection.count; }
int* L(CommandCall& c) { return c.selection.numbers.data(); }

// Each help text becomes a function of its own with the Handler signature, so that a help row
// looks like any other row of the table.
template <HelpText which>
void help(CommandCall&) {
  print_help(which);
}

// Prints the limits of the on-line memory first, then those of the graphics, with a blank line
// between. It leaves the error text alone, so the command cannot be reported as failed.
void array_dimensions(CommandCall&) {
  memdims();
  std::cout << '\n';
  gradims();
}

// Gets neither count nor numbers, unlike the three listings below: the selection has no influence
// on it.
void list_files(CommandCall& c) { meminfof(c.error); }
void list_spectra(CommandCall& c) { meminfok(N(c), L(c), c.error); }
void list_z_values(CommandCall& c) { meminfoz(N(c), L(c), c.error); }
void list_points(CommandCall& c) { meminfoy(N(c), L(c), c.error); }
void edit_coordinates(CommandCall& c) { editcnu(N(c), L(c), c.error); }
void edit_documentation(CommandCall& c) { editdoc(N(c), L(c), c.error); }
void list_integer_parameters(CommandCall& c) {
  editipar(N(c), L(c), c.error);
}
void edit_plot_parameters(CommandCall& c) { editgpar(N(c), L(c), c.error); }
void edit_z(CommandCall& c) { editz(N(c), L(c), c.error); }
void edit_real_parameters(CommandCall& c) { editrpar(N(c), L(c), c.error); }

// These labels are named arrays because a template parameter of type const char* accepts the
// address of a static object but not a string literal. The same holds for the other character
// constants used as template arguments below.
constexpr char kX[] = "x";
constexpr char kY[] = "y";
constexpr char kZ1[] = "z1";

// Serves "ox", "oy" and "oz" with subrange 0 and "oxs" and "oys" with subrange 1. The argument
// text goes along unsplit, so its syntax is a matter for oprpointwise.
template <const char* label, int subrange>
void pointwise(CommandCall& c) {
  oprpointwise(label, N(c), L(c), subrange, c.in_place, c.args, c.error);
}
// "oz#": z and the digit of the word's number ("*" beyond 9).
void pointwise_on_z(CommandCall& c) {
  // For "oz3" the number is 3 and the label becomes "z3". The plain "oz" has a row of its own with
  // the fixed label "z1", because without digits the number would be left over from an earlier
  // command.
  oprpointwise("z" + ch1(c.number).str(), N(c), L(c), 0, c.in_place, c.args,
               c.error);
}

constexpr char kAverage[] = "a";
constexpr char kJoin[] = "j";

// One routine behind three words: "msa" passes "a" with 0, "msaw" passes "a" with 1, and "msj"
// passes "j" with 0.
template <const char* mode, int weigh>
void sum_spectra(CommandCall& c) {
  orgspectrasum(mode, weigh, N(c), L(c), c.in_place, c.error);
}
void cut_spectra(CommandCall& c) {
  orgspectracut(N(c), L(c), c.in_place, c.error);
}
void sort_spectra(CommandCall& c) {
  orgspectrasort(N(c), L(c), c.in_place, c.error);
}
void exchange_spectra(CommandCall& c) {
  orgspectraexch(N(c), L(c), c.in_place, c.error);
}
// The in-place flag is not handed on here, so a "=" in the file list does not reach the routine.
// The same goes for every handler below whose call leaves out c.in_place.
void break_spectra(CommandCall& c) { orgspectrabreak(N(c), L(c), c.error); }
void join_files(CommandCall& c) {
  orgfilejoin(N(c), L(c), c.in_place, c.error);
}
void retain_master(CommandCall& c) { retainmaster(N(c), L(c), c.error); }

void sum_channels(CommandCall& c) {
  orgchsum(N(c), L(c), c.in_place, c.error);
}
void sum_channels_automatically(CommandCall& c) {
  orgchsauto(N(c), L(c), c.in_place, c.error);
}
void cut_channels(CommandCall& c) {
  orgchcut(N(c), L(c), c.in_place, c.error);
}
void sort_channels(CommandCall& c) {
  orgchsort(N(c), L(c), c.in_place, c.error);
}
void group_channels(CommandCall& c) {
  orgchgroup(N(c), L(c), c.in_place, c.error);
}
void substitute_channels(CommandCall& c) {
  orgchsubs(N(c), L(c), c.in_place, c.error);
}
void histogram_of_channels(CommandCall& c) {
  orghistmake(N(c), L(c), c.in_place, c.error);
}
void exchange_channels(CommandCall& c) {
  orgchexch(N(c), L(c), c.in_place, c.error);
}
void split_channels(CommandCall& c) {
  orgchspectra(N(c), L(c), c.in_place, c.error);
}

void integral_properties(CommandCall& c) {
  oprintegral(N(c), L(c), c.in_place, c.error);
}
void differential_mappings(CommandCall& c) {
  oprdifferential(N(c), L(c), c.in_place, c.error);
}

// "mgi" runs this with mode 0 and "mge" with mode 1; everything else about the two commands is the
// same call.
template <int mode>
void grid_interpolation(CommandCall& c) {
  gridintext(mode, N(c), L(c), c.in_place, c.error);
}
// "mga" passes 1 and "mgd" passes 0. Exchanging the two values in the table would swap the
// commands without any complaint from the compiler.
template <int flag>
void grid_grouping(CommandCall& c) {
  gridsumcut(flag, N(c), L(c), c.in_place, c.error);
}
void grid_redistribution(CommandCall& c) {
  gridredis(N(c), L(c), c.in_place, c.error);
}
void grid_histogram(CommandCall& c) {
  gridhist(N(c), L(c), c.in_place, c.error);
}
void tensor_product(CommandCall& c) {
  oprtensor(N(c), L(c), c.in_place, c.error);
}
void curve_on_grid(CommandCall& c) { gridcurve(N(c), L(c), c.error); }
// Works without a selection: only the error text is passed.
void histogram_file(CommandCall& c) { filemakehist(c.error); }
void fast_fourier(CommandCall& c) { trafftsingle(N(c), L(c), c.error); }
void fast_fourier_pair(CommandCall& c) { trafftpair(N(c), L(c), c.error); }
void monte_carlo_convolution(CommandCall& c) { mc_conv(N(c), L(c), c.error); }
void multiple_scattering(CommandCall& c) { mscat(N(c), L(c), c.error); }
// "tfc" passes mode 1 and "tfs" mode 0. The mode stands behind the in-place flag here, whereas
// gridintext and gridsumcut take theirs first; as both are plain integers, a mix-up would still
// compile.
template <int mode>
void filon_transform(CommandCall& c) {
  trafilon(N(c), L(c), c.in_place, mode, c.error);
}

// "cc" replaces the numbers of its list by the curves it makes; the
// command loop then selects the new files itself, so the selection before
// the command stays the data files.
void create_curves(CommandCall& c) {
  // The copy has all kMaxSelected places and not just the N(c) in use, so the routine finds as
  // much room for new numbers as in the selection itself.
  std::array<int, kMaxSelected> numbers = c.selection.numbers;
  cucreate(N(c), numbers.data(), c.error);
}
void fit_curves(CommandCall& c) { cufitcall(N(c), L(c), c.error); }
void set_curve_parameters(CommandCall& c) { cusetpar(N(c), L(c), 0, c.error); }
// Hands over orvplot, the routine behind the plot words, as an argument, so that the editor can
// call it.
void edit_curve_parameters(CommandCall& c) { editcpar(N(c), L(c), orvplot, c.error); }
void export_curve_parameters(CommandCall& c) { cugetpar(N(c), L(c), c.error); }
void redefine_curves(CommandCall& c) { curedef(N(c), L(c), c.error); }
void set_curve_fit_range(CommandCall& c) { cusetaux(N(c), L(c), c.error); }
void set_fit_settings(CommandCall& c) { cusetfit(c.error); }

// The three words "gs", "gp" and "ga" differ only in the key, one of the file names below. The
// user's argument text comes first in the call and the key second.
template <const char* key>
void copy_plot(CommandCall& c) {
  grasoftcopy(c.args, key, c.error);
}
constexpr char kDefinitions[] = "fil-gra-def.ps";
constexpr char kFullHead[] = "fil-gra-ful.ps";
constexpr char kAppend[] = "fil-gra-app.ps";

// Shared by "p", "a" and "pp". The word itself is passed on, since it is all that tells orvplot
// which of the three was typed.
void plot_files(CommandCall& c) {
  orvplot(c.word, N(c), L(c), c.args, c.error);
}

// The same routine loads the initial files at start-up, there with a blank argument text.
void load_files(CommandCall& c) { fileload(c.args, c.error); }

void save_files(CommandCall& c) { filesave(N(c), L(c), c.args, c.error); }

void make_file(CommandCall& c) { filemake(c.error); }

void copy_files(CommandCall& c) { filecopy(N(c), L(c), c.error); }

void delete_files(CommandCall& c) {
  filekill(N(c), L(c), c.error);
  // Earlier selections on the stack may still name the deleted files. Called with 0, listackio
  // strikes the listed numbers from the stack levels, so that an empty answer at the prompt does
  // not bring them back.
  listackio(0, c.selection);
}

// "fx" moves each listed file once: the copy step takes the distinct
// numbers in the order of their first place in the list, so that a
// repeated number leaves no extra copy behind.
void move_files(CommandCall& c) {
  // The list 4,1,4 gives 4,1 here: a number is appended only when the search has not found it yet,
  // which keeps the order of first appearance.
  std::vector<int> once;
  for (int i = 0; i < N(c); ++i)
    if (std::find(once.begin(), once.end(), L(c)[i]) == once.end())
      once.push_back(L(c)[i]);
  // The copies must exist before anything is deleted. For an empty selection the count is 0, and
  // the pointer from data() must then not be read through.
  filecopy(static_cast<int>(once.size()), once.data(), c.error);
  // A failed copy ends the command before the deletion, so the originals are kept and the error
  // goes to the command loop.
  if (!c.error.ok()) return;
  // From here on the steps are those of delete_files, with the list as typed, repeats included.
  filekill(N(c), L(c), c.error);
  listackio(0, c.selection);
}

// Like the other handlers that pass only c.error, this one hands over no file numbers. Files that
// such a command adds are picked up by the command loop, which moves the selection after the
// handler has returned.
void fans_runs(CommandCall& c) { rrt_in_fans(c.error); }

void bt2_runs(CommandCall& c) { rrt_in_bt2(c.error); }

void hfbs_runs(CommandCall& c) { rrt_in_hfbs(c.error); }

void raman_scans(CommandCall& c) { rrawram(c.error); }

void fabry_perot_scans(CommandCall& c) { rrawfpi(c.error); }

// Unlike the two scan readers above, this and fpi_optics work on selected files and honour the
// in-place flag. Their words, "_af" and "_of", stand in the "_" group of the table and not under
// "r".
void fpi_axis(CommandCall& c) { normfpi(N(c), L(c), c.in_place, c.error); }

void fpi_optics(CommandCall& c) {
  optikfpi(N(c), L(c), c.in_place, c.error);
}

// "rhfbso" has no line in the "r" help text, whose lines stay as they are.
void hfbs_converted(CommandCall& c) { rrt_in_hfbso(c.error); }

void self_absorption(CommandCall& c) { abscoeffs(N(c), L(c), c.error); }

void unit_transform(CommandCall& c) {
  traunits(N(c), L(c), c.in_place, c.error);
}
void flight_time_transform(CommandCall& c) {
  traachsex(N(c), L(c), c.in_place, c.error);
}
// Takes no in-place flag, while mirror, its neighbour in the table, does.
void symmetrise(CommandCall& c) { trasymm(N(c), L(c), c.error); }
void mirror(CommandCall& c) { tradouble(N(c), L(c), c.in_place, c.error); }
void energy_sign(CommandCall& c) { segconv(N(c), L(c), c.error); }
void law_forms(CommandCall& c) {
  dosconv(N(c), L(c), c.in_place, c.error);
}
void constant_q(CommandCall& c) { coq(N(c), L(c), c.error); }
void multiphonon(CommandCall& c) { dos(N(c), L(c), c.error); }
void multiphonon_scheme(CommandCall& c) { muphdos(N(c), L(c), c.error); }
void full_mode_coupling(CommandCall& c) { fullmct(N(c), L(c), c.error); }

// One reader serves three instruments. All three words reduce to "r#", so the number in the row
// picks the instantiation: 10, 13 or 16.
template <const char* instrument>
void backscattering(CommandCall& c) {
  rrawbs(instrument, c.error);
}
constexpr char kIN10[] = "IN10";
constexpr char kIN13[] = "IN13";
constexpr char kIN16[] = "IN16";

// The reader receives the string and not the name of the constant, so "rtof" hands over "TOF"
// although the constant is kTOFTOF. A new instrument needs a constant, a row, and a string that
// rrawtof knows.
template <const char* instrument>
void time_of_flight(CommandCall& c) {
  rrawtof(instrument, c.error);
}
constexpr char kIN4[] = "IN4";
constexpr char kIN5[] = "IN5";
constexpr char kIN6[] = "IN6";
constexpr char kTOFTOF[] = "TOF";
constexpr char kFOCUS[] = "FOCUS";
constexpr char kFCS[] = "FCS";
constexpr char kMIB[] = "MIB";
constexpr char kDCS[] = "DCS";
constexpr char kNEAT[] = "NEAT";

void spin_echo_files(CommandCall& c) { rrawin11(c.error); }
// Reached by "r10e", which arrives as "r#e" with 10. The "e" behind the digits keeps it apart from
// "r10", whose reduced word is just "r#".
void elastic_scans(CommandCall& c) { rrawin10e(c.error); }
void history_files(CommandCall& c) { rrawhistory(c.error); }
void kerr_effect_files(CommandCall& c) { rrawoke(c.error); }

// "__", the test command of the raw-data import, does nothing.
void test_command(CommandCall& c) { orvtest(N(c), L(c), c.error); }

// "qui" closes the graphic display before the program ends.
void close_graphics(CommandCall& c) { grachoice("-", c.args, c.error); }

// Every other word beginning with "g": characters 2 to 5 of the word.
void graphics_choice(CommandCall& c) {
  // The word is already in lower case with its first digit run turned into "#", and the number is
  // not passed on, so "g3" yields "#" as the choice. Characters beyond the fifth are dropped.
  grachoice(c.word.sub(2, 5), c.args, c.error);
}

constexpr Row kTable[] = {
    exact("h", help<HelpText::h>),
    exact("hc", help<HelpText::hc>),
    exact("hd", array_dimensions),
    exact("f", help<HelpText::f>),
    exact("fl", load_files),
    exact("fc", copy_files),
    exact("fdel", delete_files),
    exact("fx", move_files),
    exact("fs", save_files),
    exact("fm", make_file),
    exact("fmh", histogram_file),
    exact("d", help<HelpText::d>),
    exact("df", list_files),
    exact("ds", list_spectra),
    exact("dz", list_z_values),
    exact("dp", list_points),
    exact("e", help<HelpText::e>),
    exact("ec", edit_coordinates),
    exact("ed", edit_documentation),
    exact("ez", edit_z),
    exact("er", edit_real_parameters),
    exact("ei", list_integer_parameters),
    exact("eg", edit_plot_parameters),
    exact("gs", copy_plot<kDefinitions>),
    exact("gp", copy_plot<kFullHead>),
    exact("ga", copy_plot<kAppend>),
    {"g", Match::first_char, kAnyNumber, graphics_choice},
    exact("p", plot_files),
    exact("a", plot_files),
    exact("pp", plot_files),
    exact("c", help<HelpText::c>),
    exact("cc", create_curves),
    exact("cf", fit_curves),
    exact("cp", edit_curve_parameters),
    exact("cpa", set_curve_parameters),
    exact("cnn", redefine_curves),
    exact("ca", set_curve_fit_range),
    exact("cs", set_fit_settings),
    exact("ci", export_curve_parameters),
    exact("cg", curve_on_grid),
    exact("m", help<HelpText::m>),
    exact("mca", sum_channels),
    exact("mcaa", sum_channels_automatically),
    exact("mcd", cut_channels),
    exact("mco", sort_channels),
    exact("mcg", group_channels),
    exact("mcm", substitute_channels),
    exact("mch", histogram_of_channels),
    exact("mcx", exchange_channels),
    exact("mcs", split_channels),
    exact("mgi", grid_interpolation<0>),
    exact("mge", grid_interpolation<1>),
    exact("mga", grid_grouping<1>),
    exact("mgd", grid_grouping<0>),
    exact("mgr", grid_redistribution),
    exact("mgh", grid_histogram),
    exact("msd", cut_spectra),
    exact("msa", sum_spectra<kAverage, 0>),
    exact("msaw", sum_spectra<kAverage, 1>),
    exact("msj", sum_spectra<kJoin, 0>),
    exact("mso", sort_spectra),
    exact("msx", exchange_spectra),
    exact("msf", break_spectra),
    exact("mfj", join_files),
    exact("o", help<HelpText::o>),
    exact("oi", integral_properties),
    exact("of", differential_mappings),
    exact("ot", tensor_product),
    exact("ox", pointwise<kX, 0>),
    exact("oxs", pointwise<kX, 1>),
    exact("oy", pointwise<kY, 0>),
    exact("oys", pointwise<kY, 1>),
    exact("oz", pointwise<kZ1, 0>),
    exact("oz#", pointwise_on_z),
    exact("r", help<HelpText::r>),
    exact("rf", fabry_perot_scans),
    exact("rr", raman_scans),
    exact("ro", kerr_effect_files),
    exact("rhfbs", hfbs_runs),
    exact("rhfbso", hfbs_converted),
    exact("rfans", fans_runs),
    with_number("rbt#", 2, bt2_runs),
    with_number("r#", 10, backscattering<kIN10>),
    with_number("r#", 13, backscattering<kIN13>),
    with_number("r#", 16, backscattering<kIN16>),
    with_number("r#", 4, time_of_flight<kIN4>),
    with_number("r#", 5, time_of_flight<kIN5>),
    with_number("r#", 6, time_of_flight<kIN6>),
    exact("rtof", time_of_flight<kTOFTOF>),
    exact("rmi", time_of_flight<kMIB>),
    exact("rfoc", time_of_flight<kFOCUS>),
    exact("rdcs", time_of_flight<kDCS>),
    exact("rfcs", time_of_flight<kFCS>),
    exact("rne", time_of_flight<kNEAT>),
    with_number("r#e", 10, elastic_scans),
    with_number("r#", 11, spin_echo_files),
    exact("rh", history_files),
    exact("t", help<HelpText::t>),
    exact("tu", unit_transform),
    exact("tfc", filon_transform<1>),
    exact("tfs", filon_transform<0>),
    exact("tff", fast_fourier),
    exact("tfp", fast_fourier_pair),
    exact("ts", symmetrise),
    exact("tm", mirror),
    exact("_", help<HelpText::special>),
    exact("_af", fpi_axis),
    exact("_coq", constant_q),
    exact("_mph", multiphonon),
    exact("_muc", multiphonon_scheme),
    exact("_pm", energy_sign),
    exact("_sac", self_absorption),
    exact("_sg", law_forms),
    exact("_tx", flight_time_transform),
    exact("_mcc", monte_carlo_convolution),
    exact("_mss", multiple_scattering),
    exact("_fmm", full_mode_coupling),
    exact("_of", fpi_optics),
    exact("_rmc", retain_master),
    exact("__", test_command),
    {"qui", Match::first_three, kAnyNumber, close_graphics},
};

// Tests one row against the call. The word is compared in its reduced form, so the words in the
// table have to be written in lower case, with "#" for the first run of digits.
bool matches(const Row& row, const CommandCall& c) {
  switch (row.match) {
    case Match::exact:
      // For "r13" the word "r#" equals that of several rows, and only the one with 13 passes the
      // second test. "r7" passes none of them and ends as an unknown command.
      return c.word == row.word &&
             (row.number == kAnyNumber || c.number == row.number);
    case Match::first_char:
      return c.word(1) == row.word[0];
    // Any word that starts with "qui" is accepted, "quit" included.
    case Match::first_three:
      return c.word.sub(1, 3) == row.word;
  }
  // Not reached for the three kinds above, which return from the switch; it gives the function a
  // value on every path.
  return false;
}

// Quitting hangs on the kind of match, not on the word: a second row with first_three would end
// the program as well.
bool ends_program(const Row& row) { return row.match == Match::first_three; }

}  // namespace

// Runs the handler of the first matching row and tells the command loop whether to go on. Failures
// travel in c.error and not in the outcome, so a command that failed still counts as done and the
// loop reports it afterwards.
Outcome dispatch_command(CommandCall& c) {
  // A blank word is no error. A line such as "1-3" only sets the selection and has no word left,
  // and a word that was refused while being reduced also arrives blank.
  if (lenu(c.word) == 0) return Outcome::done;
  // The order of the rows decides: "gs" satisfies both its own row and the later "g" row, and the
  // search stops at the first.
  for (const Row& row : kTable) {
    if (!matches(row, c)) continue;
    row.run(c);
    // The row alone decides on quitting. An error from closing the graphics does not keep the
    // program running, and the loop returns before its reporting step.
    return ends_program(row) ? Outcome::quit : Outcome::done;
  }
  // Shows the reduced word and not what was typed: an unknown "X5" is reported as "x#".
  c.error.set("Unknown command : " + c.word.used());
  return Outcome::done;
}

}  // namespace orv
