// Command dispatch of plumo2. The words of this chain are listed on the
// help screens of help_screens.cpp; a change here belongs there too.
#include "dispatch.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/number_scan.h"
#include "core/online_memory.h"
#include "core/utilities.h"
#include "expr/calc.h"
#include "files/data_entry.h"
#include "files/directory_listing.h"
#include "files/edit_commands.h"
#include "files/file_in.h"
#include "files/file_out.h"
#include "files/rssm_reduction.h"
#include "help_screens.h"
#include "ops/correlation.h"
#include "ops/cumulative_distribution.h"
#include "ops/curve_file.h"
#include "ops/curve_integral.h"
#include "ops/eigensystem.h"
#include "ops/file_merge.h"
#include "ops/fit.h"
#include "ops/fit_fixed.h"
#include "ops/fit_tune.h"
#include "ops/fourier_cosine.h"
#include "ops/functional_operation.h"
#include "ops/integral_operation.h"
#include "ops/integral_tune.h"
#include "ops/menu_integral.h"
#include "ops/point_manip.h"
#include "ops/pointwise.h"
#include "ops/scan_manip.h"
#include "ops/z_manip.h"
#include "plot/plot_command.h"

namespace {

using Handler = std::function<void(LoopState&, const std::string& word)>;

// How the typed word is compared with a row. A prefix row also takes the bare prefix: "cs" runs
// the same handler as "cs" with more text behind it.
enum class Match {
    exact,          // the word is one of words
    prefix,         // the word begins with one of words
    window_number,  // "g" and a number, as the C scan "g%i" reads it
};

// A row of the chain: how the command word is compared, the words it
// matches, the handler that runs the command, how the words after it on
// its line go, and why they are the next commands on any memory: for
// every Rest::commands row, and for a row whose answers need no file.
struct Row {
    Match match;
    // Empty for window_number, whose pattern is fixed in matches.
    std::vector<std::string> words;
    // Receives the whole typed word, not the part behind a matched prefix; handlers that need the
    // tail cut it off themselves, as those of pass do.
    Handler handler;
    // Handed back by dispatch once the handler has returned, and later judged by drops_rest
    // together with what the command actually did.
    Rest rest;
    // Empty by default, so rows whose following words are not the next commands can leave it out.
    const char* why = "";
};

using R = Rest;

// Why the words after a command are the next commands.
constexpr const char* help_screen = "a help screen; it asks nothing";
constexpr const char* listing = "a listing; it asks nothing";
constexpr const char* setting = "a setting of the plot windows; it asks nothing";
constexpr const char* page = "writes the page of the current window; it asks nothing";

// Tells whether this row alone would accept the word. It knows nothing of the rows before it; the
// priority among rows comes from the callers, which take the first match in chain order.
bool matches(const Row& row, const std::string& word)
{
    // Needed as a target for scan_int; the number is dropped here and read again by select_window.
    int n;
    switch (row.match) {
    case Match::exact:
        for (const auto& w : row.words)
            if (word == w)
                return true;
        return false;
    case Match::prefix:
        for (const auto& w : row.words)
            if (word.compare(0, w.size(), w) == 0)
                return true;
        return false;
    case Match::window_number:
        // The length check comes first, so a bare "g" is refused without a scan; that word belongs
        // to the help row.
        return word.size() > 1 && word[0] == 'g' && scan_int(word.substr(1), 0, &n);
    }
    // Each enumerator returns inside the switch; this return covers the path that the language
    // still allows behind it.
    return false;
}

// Builds the handler of a help row. The screen name is captured by value, because the handler
// lives on in the static table after this function has returned.
Handler help(const std::string& screen)
{
    return [screen](LoopState&, const std::string&) { print_help_screen(screen); };
}

// Adapts a function without parameters to the common handler signature; the loop state and the
// typed word are ignored.
Handler call(void (*f)())
{
    return [f](LoopState&, const std::string&) { f(); };
}

// Rows that write files differ in these two values alone: "fs" and "fs!" share the format "y08"
// and differ in whether an existing file may be overwritten.
Handler save(const std::string& fmt, bool allow_overwrite)
{
    return [fmt, allow_overwrite](LoopState&, const std::string&) {
        NFileOut::Save(fmt, allow_overwrite);
    };
}

// A handler that takes the word from its character skip on.
template <class Text>
Handler pass(void (*f)(Text), size_t skip)
{
    // The skip decides how much of the command name the function sees: "cs?" with skip 2 passes
    // "?", "cv-" with skip 1 passes "v-", and skip 0 passes the whole word. It must not exceed the
    // length of the shortest word the row accepts, since substr throws beyond the end. Text is
    // deduced from the function pointer, so functions taking their text by value or by reference
    // both fit.
    return [f, skip](LoopState&, const std::string& word) { f(word.substr(skip)); };
}

// A handler that takes a fixed text.
Handler with(void (*f)(std::string), const char* text)
{
    // Keeps the bare pointer, so the text must outlive the table; the rows pass string literals,
    // which do. A new std::string is made from it on each run.
    return [f, text](LoopState&, const std::string&) { f(text); };
}

// "cf" and "cfs": the fit, with or without the slow convolution.
Handler fit(bool allow_slow_conv)
{
    // The flag is fixed when the table is built, so the typed word need not be looked at again to
    // tell "cf" from "cfs".
    return [allow_slow_conv](LoopState&, const std::string&) { NCurveFile::Fit(allow_slow_conv); };
}

// The readers of RSSM raw files, with their format and flag.
Handler raw_scan(int format, int flag)
{
    return [format, flag](LoopState&, const std::string&) { NRSSM::ReadScan(format, flag); };
}

// Counterpart of raw_scan for whole series; it fixes format and flag in the same way, so for
// example "rs" and "rs2" differ in the flag alone.
Handler raw_series(int format, int flag)
{
    return [format, flag](LoopState&, const std::string&) { NRSSM::ReadSeries(format, flag); };
}

void print_times(LoopState& state, const std::string&)
{
    // std::clock counts processor time, not elapsed time, in units that POSIX fixes at a millionth
    // of a second; hence the division by 1e6 gives seconds.
    std::printf("total plumo CPU time now %g\n",
                static_cast<double>(std::clock() - state.clock_start) / 1e6);
    std::printf("last command took %g\n", state.time_cmd);
}

void run_shell_command(LoopState&, const std::string&)
{
    // A non-zero status of the shell command leaves here as a CError from mystd::system, so
    // dispatch does not return normally in that case.
    mystd::system(sask("shell command"));
}

// Sets a flag and returns like any other command; the program ends when the owner of the state
// acts on it.
void quit(LoopState& state, const std::string&) { state.quit = true; }

// The one place where the handlers of on_window get their window. The reference points to a CPlot
// held through a pointer in Plots, so it stays valid when the vector grows.
CPlot& current_window(LoopState& state)
{
    // Also catches an empty list, where index 0 is already out of range.
    if (state.iPlot >= state.Plots.size())
        throw CError("invalid graphic window number");
    return *state.Plots[state.iPlot];
}

// A handler of the current window.
Handler on_window(std::function<void(CPlot&, const std::string& word)> f)
{
    // The window is looked up when the command runs, not when the table is built, so the handler
    // follows each change of the current window. Without a valid window the lookup throws before f
    // is called.
    return [f](LoopState& state, const std::string& word) { f(current_window(state), word); };
}

// Prints one line per window and marks the current one with "*". Without windows it prints
// nothing.
void list_windows(LoopState& state, const std::string&)
{
    for (unsigned i = 0; i < state.Plots.size(); ++i)
        std::printf(" %c %1i %s\n", i == state.iPlot ? '*' : ' ', static_cast<int>(i),
                    state.Plots[i]->info().c_str());
}

// "g<n>": window n becomes current; n one past the last makes a new
// window with linear axes.
void select_window(LoopState& state, const std::string& word)
{
    // The result of the scan is not tested, because matches has accepted the same text by the same
    // call before this handler runs.
    int n = 0;
    scan_int(word.substr(1), 0, &n);
    const size_t nPlot = state.Plots.size();
    // With two windows, "g0" and "g1" select, "g2" creates, and "g3" or a negative number is
    // refused. A refusal leaves the current window as it was. The test for negative numbers comes
    // before the cast, which would turn them into huge values.
    if (n < 0 || static_cast<size_t>(n) > nPlot)
        throw CError("invalid graphic window number");
    // The number equals the index that push_back will fill, so window numbers stay without gaps.
    // With no windows yet, "g0" makes the first one.
    if (static_cast<size_t>(n) == nPlot)
        state.Plots.push_back(std::make_unique<CPlot>(n, false, false));
    // Set after the push, so iPlot does not point past the end of the list should making the
    // window fail.
    state.iPlot = n;
}

// Draws into the given window; add is false for the commands that start a new plot and true for
// "a", which adds to the present one.
void plot(CPlot& w, bool add)
{
    NEdif::Plot(&w, add);
}

// The chain, in the order of comparison: the first row that matches runs
// its handler, so a row of prefix words takes every word it begins that
// no row before it has taken.
const std::vector<Row>& chain()
{
    using M = Match;
    // Built at the first call and not changed afterwards, so references to its rows stay valid and
    // their addresses can serve as identity, as command_table uses them. Exact rows must stand
    // before a prefix row that would also take their word: "cv-" before "cv", "cs?" before "cs",
    // "gxa" before "gx", "mfjp" before "mfj", "oz+" before "oz". Moved behind it, they would no
    // longer be reached.
    static const std::vector<Row> rows = {
        {M::exact, {"h", "?"}, help(""), R::commands, help_screen},
        {M::exact, {"c"}, help("c"), R::commands, help_screen},
        {M::prefix, {"cc"}, pass(NCurveFile::Create, 0), R::answers},
        {M::exact, {"cm"}, pass(NCurveFile::Create, 0), R::answers},
        {M::exact, {"cd", "cv"}, pass(NCurveFile::SetFileReference, 1), R::answers},
        {M::exact, {"cv-"}, pass(NCurveFile::SetFileReference, 1), R::after_work},
        {M::exact, {"ci"}, call(NCurveFile::IntegralProperty), R::answers},
        {M::exact, {"cp"}, call(NCurveFile::ShowPar), R::commands, listing},
        {M::exact, {"cf"}, fit(false), R::after_work},
        {M::exact, {"cfs"}, fit(true), R::after_work},
        {M::exact, {"cx"}, call(NCurveFile::SetFixed), R::answers},
        {M::exact, {"cyli"}, pass(NCurveFile::SetProperties, 1), R::after_work},
        {M::exact, {"cylg"}, pass(NCurveFile::SetProperties, 1), R::after_work},
        {M::exact, {"c_cd"}, call(NCurveFile::CumulativeDistribution), R::answers},
        {M::exact, {"cs?"}, pass(NCurveFile::SetFitTuningPars, 2), R::commands, listing},
        {M::prefix, {"cs"}, pass(NCurveFile::SetFitTuningPars, 2), R::answers},
        {M::exact, {"cn?"}, pass(NCurveFile::SetIntTuningPars, 2), R::commands, listing},
        {M::prefix, {"cn"}, pass(NCurveFile::SetIntTuningPars, 2), R::answers},
        {M::prefix, {"cv"}, pass(NCurveFile::SetConvTuningPars, 2), R::answers},
        {M::exact, {"d"}, help("d"), R::commands, help_screen},
        {M::exact, {"df"}, call(NEdif::Dir), R::commands, listing},
        {M::exact, {"dz"}, call(NEdif::DirZ), R::commands, listing},
        {M::exact, {"dp"}, with(NOperate::Show, "xyd"), R::answers},
        {M::exact, {"dy"}, with(NOperate::Show, "y"), R::answers},
        {M::exact, {"dn"}, call(NEdif::DirNumpar), R::commands, listing},
        {M::exact, {"dc"}, call(NEdif::DirCoord), R::commands, listing},
        {M::exact, {"e"}, help("e"), R::commands, help_screen},
        {M::prefix, {"ec"}, pass(NEdif::EditCoord, 2), R::answers},
        {M::exact, {"ed"}, call(NEdif::EditDoc), R::commands, listing},
        {M::exact, {"ef"}, call(NEdif::EditFNam), R::answers},
        {M::exact, {"en"}, call(NEdif::EditNumpar), R::answers},
        {M::exact, {"f"}, help("f"), R::commands, help_screen},
        {M::exact, {"fl"}, call(NFileIn::Load), R::answers},
        {M::exact, {"fs"}, save("y08", false), R::answers},
        {M::exact, {"fs!"}, save("y08", true), R::answers},
        {M::exact, {"fsa"}, save("a01", false), R::answers},
        {M::exact, {"fe1"}, save("csv", false), R::answers},
        {M::exact, {"fe2"}, save("tab", false), R::answers},
        {M::exact, {"fc"}, call(NOlm::OlfCopy), R::after_work},
        {M::exact, {"fx"}, call(NOlm::OlfExchange), R::after_work},
        {M::exact, {"fdel"}, call(NOlm::OlfDel), R::after_work},
        {M::exact, {"fm"}, call(NEdif::MakeGrid), R::answers},
        {M::exact, {"fr"}, call(NEdif::ReadIn), R::answers},
        {M::prefix, {"ft"}, pass(NEdif::ReadTab, 2), R::answers},
        {M::exact, {"g"}, help("g"), R::commands, help_screen},
        {M::exact, {"gx"}, on_window([](CPlot& w, auto&) { w.X.Ask("Set x range"); }), R::answers},
        {M::exact, {"gy"}, on_window([](CPlot& w, auto&) { w.Y.Ask("Set y range"); }), R::answers},
        {M::exact, {"ga"}, on_window([](CPlot& w, auto&) {
             // Both axes go back to automatic range in one command; "gxa" and "gya" do the same
             // for one axis each.
             w.X.setAuto();
             w.Y.setAuto();
         }),
         R::commands, setting},
        {M::exact, {"gxa"}, on_window([](CPlot& w, auto&) { w.X.setAuto(); }),
         R::commands, setting},
        {M::exact, {"gya"}, on_window([](CPlot& w, auto&) { w.Y.setAuto(); }),
         R::commands, setting},
        {M::prefix, {"gx", "gy"}, on_window([](CPlot& w, auto& word) { w.setAux(word); }),
         R::commands, setting},
        {M::exact, {"gnp"}, on_window([](CPlot& w, auto& word) { w.setAux(word); }), R::answers,
         "a setting of the plot windows; its one answer is all it takes"},
        {M::exact, {"gp"}, on_window([](CPlot& w, auto&) { w.writePostscript(true); }),
         R::commands, page},
        {M::exact, {"gf"}, on_window([](CPlot& w, auto&) { w.writePostscript(false); }),
         R::commands, page},
        {M::exact, {"gd"}, on_window([](CPlot& w, auto&) { w.feedGnuplot(); }), R::answers},
        {M::exact, {"gw"}, list_windows, R::commands, listing},
        {M::window_number, {}, select_window, R::commands, setting},
        {M::exact, {"p"}, on_window([](CPlot& w, auto&) { plot(w, false); }), R::after_work},
        {M::exact, {"pp"}, on_window([](CPlot& w, auto&) {
             // "pp" is "p" with both ranges reset first. The reset has to come before the plot
             // call, or the drawing would still use the old ranges.
             w.X.setAuto();
             w.Y.setAuto();
             plot(w, false);
         }),
         R::after_work},
        {M::exact, {"a"}, on_window([](CPlot& w, auto&) { plot(w, true); }), R::after_work},
        {M::exact, {"m"}, help("m"), R::commands, help_screen},
        {M::exact, {"m/"}, [](LoopState&, const std::string&) { NManip::ProtectScans(true); },
         R::answers},
        {M::exact, {"m/-"}, [](LoopState&, const std::string&) { NManip::ProtectScans(false); },
         R::after_work},
        {M::exact, {"md"}, [](LoopState&, const std::string&) { NOperate::Select(true); },
         R::answers},
        {M::exact, {"mr"}, [](LoopState&, const std::string&) { NOperate::Select(false); },
         R::answers},
        {M::exact, {"mpd"}, with(NManip::PtsSelect, "d"), R::answers},
        {M::exact, {"mpr"}, with(NManip::PtsSelect, "r"), R::answers},
        {M::exact, {"mpdb"}, call(NManip::PtsRetainEqui), R::answers},
        {M::exact, {"mpa"}, call(NManip::PtsAvge), R::answers},
        {M::exact, {"mpb"}, call(NManip::PtsBreak), R::answers},
        {M::exact, {"mpgw"}, call(NManip::PtsGroupWeighted), R::answers},
        {M::exact, {"mpo"}, call(NManip::PtsSort), R::answers},
        {M::exact, {"mpq"}, call(NManip::PtsAvgeEq), R::after_work},
        {M::exact, {"mpsym"}, call(NManip::PtsSymmetrize), R::answers},
        {M::exact, {"msd"}, with(NManip::ScaSelect, "d"), R::answers},
        {M::exact, {"msr"}, with(NManip::ScaSelect, "r"), R::answers},
        {M::exact, {"msa"}, call(NManip::ScaAvge), R::answers},
        {M::exact, {"msb"}, call(NManip::ScaBreak), R::after_work},
        {M::exact, {"msj"}, call(NManip::ScaJoin), R::answers},
        {M::exact, {"ms*"}, call(NManip::ScaSpawn), R::answers},
        {M::exact, {"msx"}, call(NManip::ScaExch), R::after_work},
        {M::exact, {"mzx"}, call(NManip::ZExchange), R::answers},
        {M::exact, {"mz-"}, call(NManip::ZDelete), R::answers},
        {M::exact, {"mso"}, call(NManip::ScaSortByExpr), R::answers},
        {M::exact, {"msoz"}, call(NManip::ScaSortByZ), R::after_work},
        {M::exact, {"mfjp"}, call(NManip::FilMergePointwise), R::after_work},
        {M::prefix, {"mfj"}, pass(NManip::FilMerge, 3), R::answers},
        {M::exact, {"o"}, help("o"), R::commands, help_screen},
        {M::exact, {"oz+"}, call(NOperate::NewZ), R::answers},
        {M::prefix, {"ox", "oy", "oz"}, pass(NOperate::Pointwise, 1), R::answers},
        {M::prefix, {"op"}, pass(NCurveFile::OprPar, 1), R::answers},
        {M::exact, {"ofi"}, call(NOperate::FunctionalIntegrate), R::after_work},
        {M::exact, {"ofd"}, call(NOperate::FunctionalDerivate), R::after_work},
        {M::exact, {"ofa"}, call(NOperate::FunctionalAutocorrelate), R::after_work},
        {M::exact, {"oi"}, call(NOperate::Integral), R::answers},
        {M::exact, {"oixy"}, call(NOperate::IntXY), R::answers},
        {M::exact, {"oio"}, call(NIntOld::Opr), R::answers},
        {M::exact, {"oevv"}, call(NOperate::Eigen), R::after_work},
        {M::exact, {"occ"}, call(NOperate::CalcCorrel), R::answers},
        {M::exact, {"ocd"}, call(NOperate::CalcCorrelDiff), R::after_work},
        {M::exact, {"oad"}, call(NOperate::CalcAvgeDiff), R::after_work},
        {M::exact, {"r"}, help("r"), R::commands, help_screen},
        {M::exact, {"rold"}, help("rold"), R::commands, help_screen},
        {M::exact, {"ry"}, raw_scan(5, 0), R::answers},
        {M::exact, {"ry2"}, raw_scan(5, 1), R::answers},
        {M::exact, {"ry4"}, raw_scan(5, 3), R::answers},
        {M::exact, {"ry8"}, raw_scan(5, 7), R::answers},
        {M::exact, {"ryd"}, raw_scan(5, 12), R::answers},
        {M::exact, {"rs"}, raw_series(5, 0), R::answers},
        {M::exact, {"rs2"}, raw_series(5, 1), R::answers},
        {M::exact, {"rx"}, raw_scan(2, 0), R::answers},
        {M::exact, {"rx2"}, raw_scan(2, 1), R::answers},
        {M::exact, {"rx4"}, raw_scan(2, 3), R::answers},
        {M::exact, {"rx8"}, raw_scan(2, 7), R::answers},
        {M::exact, {"rxd"}, raw_scan(2, 12), R::answers},
        {M::exact, {"rxx"}, raw_series(2, 0), R::answers},
        {M::exact, {"rxs2"}, raw_series(2, 1), R::answers},
        {M::exact, {"t"}, print_times, R::commands, "prints the times"},
        {M::exact, {"x"}, run_shell_command, R::commands, "its line is the shell command it runs"},
        {M::exact, {"."}, call(NCalc::Calculator), R::answers},
        {M::exact, {"_"}, help("_"), R::commands, help_screen},
        {M::exact, {"_fc"}, call(NSpecial::FourierCosine), R::after_work},
        {M::exact, {"qui", "quit"}, quit, R::commands, "ends the program; its line is never read"},
    };
    return rows;
}

}  // namespace

// Runs the command and tells the caller how the rest of its line is to be taken. Exactly one
// handler runs per call. If it throws, the exception passes through and no Rest is returned, so a
// caller must deal with the remaining words itself in that case.
Rest dispatch(LoopState& state, const std::string& word)
{
    for (const Row& row : chain()) {
        // Going on to later rows is what gives earlier rows their priority; a word such as "cfs"
        // passes the row of "cf" because exact rows compare the full word.
        if (!matches(row, word))
            continue;
        row.handler(state, word);
        return row.rest;
    }
    // Reached when no row accepts the word, for example "cxy": "cx" is an exact row, and none of
    // the prefixes fits.
    throw CError("invalid command " + word);
}

// Lists the command words with the Rest and the reason of the row that really runs them. It is
// derived from the chain by the same matching as dispatch, so the two cannot drift apart when rows
// are added or moved.
std::vector<CommandWord> command_table()
{
    std::vector<CommandWord> table;
    for (const Row& row : chain()) {
        // The window row has no words of its own, so "g0" stands for its whole family. The list is
        // a copy that lives through the loop below.
        const auto words = row.match == Match::window_number ? std::vector<std::string>{"g0"}
                                                              : row.words;
        for (const std::string& word : words) {
            // The word goes to the first row that matches it (a word of a
            // prefix row may be taken by an exact row before it).
            const Row& runs = *std::find_if(chain().begin(), chain().end(),
                                            [&](const Row& r) { return matches(r, word); });
            // Compares addresses, which works because chain returns the same static vector at each
            // call. The search finds a row at the latest at the present one, which matches its own
            // words. Example: "gx" of the prefix row is taken by the exact "gx" row before it, so
            // it is skipped here and appears once, with the Rest of the exact row.
            if (&runs == &row)
                table.push_back({word, row.rest, row.why});
        }
    }
    return table;
}

// Decides after a command whether the words left on its line are thrown away. The danger is that
// words typed as answers to a command that never asked for them would be run as commands of their
// own.
bool drops_rest(Rest rest, const CommandEnd& end)
{
    // Comes before the distinction by kind, so a command that ended early loses its remaining
    // words even when its row says that they are commands.
    if (end.ended_early)
        return true;
    // A command that went through the files and met none has done no work, whatever its row
    // promises; a command that does not iterate is not judged by this.
    const bool found_nothing = end.iterated && !end.found_file;
    switch (rest) {
    case Rest::answers:
        // The words are kept if the command took input, or if it iterated and found a file. With
        // neither input nor iteration, nobody has read the answers, so they are dropped.
        return found_nothing || (!end.took_input && !end.iterated);
    case Rest::after_work:
        // Here the words were meant to follow finished work, so what counts is whether there was a
        // selection to work on; whether input was taken plays no part.
        return found_nothing || !end.had_selection;
    case Rest::commands:
        // These commands leave their line alone, so the next word is a command even if the present
        // one found no file.
        return false;
    }
    return false;
}
