// Command dispatch of plumo2. The words of this chain are listed on the
// help screens of help_screens.cpp; a change here belongs there too.
#include "dispatch.h"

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

enum class Match {
    exact,          // the word is one of words
    prefix,         // the word begins with one of words
    window_number,  // "g" and a number, as the C scan "g%i" reads it
};

// A row of the chain: how the command word is compared, the words it
// matches, and the handler that runs the command.
struct Row {
    Match match;
    std::vector<std::string> words;
    Handler handler;
};

bool matches(const Row& row, const std::string& word)
{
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
        return word.size() > 1 && word[0] == 'g' && scan_int(word.substr(1), 0, &n);
    }
    return false;
}

Handler help(const std::string& screen)
{
    return [screen](LoopState&, const std::string&) { print_help_screen(screen); };
}

Handler call(void (*f)())
{
    return [f](LoopState&, const std::string&) { f(); };
}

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
    return [f, skip](LoopState&, const std::string& word) { f(word.substr(skip)); };
}

// A handler that takes a fixed text.
Handler with(void (*f)(std::string), const char* text)
{
    return [f, text](LoopState&, const std::string&) { f(text); };
}

// "cf" and "cfs": the fit, with or without the slow convolution.
Handler fit(bool allow_slow_conv)
{
    return [allow_slow_conv](LoopState&, const std::string&) { NCurveFile::Fit(allow_slow_conv); };
}

// The readers of RSSM raw files, with their format and flag.
Handler raw_scan(int format, int flag)
{
    return [format, flag](LoopState&, const std::string&) { NRSSM::ReadScan(format, flag); };
}

Handler raw_series(int format, int flag)
{
    return [format, flag](LoopState&, const std::string&) { NRSSM::ReadSeries(format, flag); };
}

void print_times(LoopState& state, const std::string&)
{
    std::printf("total plumo CPU time now %g\n",
                static_cast<double>(std::clock() - state.clock_start) / 1e6);
    std::printf("last command took %g\n", state.time_cmd);
}

void run_shell_command(LoopState&, const std::string&)
{
    mystd::system(sask("shell command"));
}

void quit(LoopState& state, const std::string&) { state.quit = true; }

CPlot& current_window(LoopState& state)
{
    if (state.iPlot >= state.Plots.size())
        throw CError("invalid graphic window number");
    return *state.Plots[state.iPlot];
}

// A handler of the current window.
Handler on_window(std::function<void(CPlot&, const std::string& word)> f)
{
    return [f](LoopState& state, const std::string& word) { f(current_window(state), word); };
}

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
    int n = 0;
    scan_int(word.substr(1), 0, &n);
    const size_t nPlot = state.Plots.size();
    if (n < 0 || static_cast<size_t>(n) > nPlot)
        throw CError("invalid graphic window number");
    if (static_cast<size_t>(n) == nPlot)
        state.Plots.push_back(std::make_unique<CPlot>(n, false, false));
    state.iPlot = n;
}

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
    static const std::vector<Row> rows = {
        {M::exact, {"h", "?"}, help("")},
        {M::exact, {"c"}, help("c")},
        {M::prefix, {"cc"}, pass(NCurveFile::Create, 0)},
        {M::exact, {"cm"}, pass(NCurveFile::Create, 0)},
        {M::exact, {"cd", "cv", "cv-"}, pass(NCurveFile::SetFileReference, 1)},
        {M::exact, {"ci"}, call(NCurveFile::IntegralProperty)},
        {M::exact, {"cp"}, call(NCurveFile::ShowPar)},
        {M::exact, {"cf"}, fit(false)},
        {M::exact, {"cfs"}, fit(true)},
        {M::exact, {"cx"}, call(NCurveFile::SetFixed)},
        {M::exact, {"cyli"}, pass(NCurveFile::SetProperties, 1)},
        {M::exact, {"cylg"}, pass(NCurveFile::SetProperties, 1)},
        {M::exact, {"c_cd"}, call(NCurveFile::CumulativeDistribution)},
        {M::prefix, {"cs"}, pass(NCurveFile::SetFitTuningPars, 2)},
        {M::prefix, {"cn"}, pass(NCurveFile::SetIntTuningPars, 2)},
        {M::prefix, {"cv"}, pass(NCurveFile::SetConvTuningPars, 2)},
        {M::exact, {"d"}, help("d")},
        {M::exact, {"df"}, call(NEdif::Dir)},
        {M::exact, {"dz"}, call(NEdif::DirZ)},
        {M::exact, {"dp"}, with(NOperate::Show, "xyd")},
        {M::exact, {"dy"}, with(NOperate::Show, "y")},
        {M::exact, {"dn"}, call(NEdif::DirNumpar)},
        {M::exact, {"dc"}, call(NEdif::DirCoord)},
        {M::exact, {"e"}, help("e")},
        {M::prefix, {"ec"}, pass(NEdif::EditCoord, 2)},
        {M::exact, {"ed"}, call(NEdif::EditDoc)},
        {M::exact, {"ef"}, call(NEdif::EditFNam)},
        {M::exact, {"en"}, call(NEdif::EditNumpar)},
        {M::exact, {"f"}, help("f")},
        {M::exact, {"fl"}, call(NFileIn::Load)},
        {M::exact, {"fs"}, save("y08", false)},
        {M::exact, {"fs!"}, save("y08", true)},
        {M::exact, {"fsa"}, save("a01", false)},
        {M::exact, {"fe1"}, save("csv", false)},
        {M::exact, {"fe2"}, save("tab", false)},
        {M::exact, {"fc"}, call(NOlm::OlfCopy)},
        {M::exact, {"fx"}, call(NOlm::OlfExchange)},
        {M::exact, {"fdel"}, call(NOlm::OlfDel)},
        {M::exact, {"fm"}, call(NEdif::MakeGrid)},
        {M::exact, {"fr"}, call(NEdif::ReadIn)},
        {M::prefix, {"ft"}, pass(NEdif::ReadTab, 2)},
        {M::exact, {"g"}, help("g")},
        {M::exact, {"gx"}, on_window([](CPlot& w, auto&) { w.X.Ask("Set x range"); })},
        {M::exact, {"gy"}, on_window([](CPlot& w, auto&) { w.Y.Ask("Set y range"); })},
        {M::exact, {"ga"}, on_window([](CPlot& w, auto&) { w.X.setAuto(); w.Y.setAuto(); })},
        {M::exact, {"gxa"}, on_window([](CPlot& w, auto&) { w.X.setAuto(); })},
        {M::exact, {"gya"}, on_window([](CPlot& w, auto&) { w.Y.setAuto(); })},
        {M::prefix, {"gx", "gy"}, on_window([](CPlot& w, auto& word) { w.setAux(word); })},
        {M::exact, {"gnp"}, on_window([](CPlot& w, auto& word) { w.setAux(word); })},
        {M::exact, {"gp"}, on_window([](CPlot& w, auto&) { w.writePostscript(true); })},
        {M::exact, {"gf"}, on_window([](CPlot& w, auto&) { w.writePostscript(false); })},
        {M::exact, {"gd"}, on_window([](CPlot& w, auto&) { w.feedGnuplot(); })},
        {M::exact, {"gw"}, list_windows},
        {M::window_number, {}, select_window},
        {M::exact, {"p"}, on_window([](CPlot& w, auto&) { plot(w, false); })},
        {M::exact, {"pp"}, on_window([](CPlot& w, auto&) {
             w.X.setAuto();
             w.Y.setAuto();
             plot(w, false);
         })},
        {M::exact, {"a"}, on_window([](CPlot& w, auto&) { plot(w, true); })},
        {M::exact, {"m"}, help("m")},
        {M::exact, {"m/"}, [](LoopState&, const std::string&) { NManip::ProtectScans(true); }},
        {M::exact, {"m/-"}, [](LoopState&, const std::string&) { NManip::ProtectScans(false); }},
        {M::exact, {"md"}, [](LoopState&, const std::string&) { NOperate::Select(true); }},
        {M::exact, {"mr"}, [](LoopState&, const std::string&) { NOperate::Select(false); }},
        {M::exact, {"mpd"}, with(NManip::PtsSelect, "d")},
        {M::exact, {"mpr"}, with(NManip::PtsSelect, "r")},
        {M::exact, {"mpdb"}, call(NManip::PtsRetainEqui)},
        {M::exact, {"mpa"}, call(NManip::PtsAvge)},
        {M::exact, {"mpb"}, call(NManip::PtsBreak)},
        {M::exact, {"mpgw"}, call(NManip::PtsGroupWeighted)},
        {M::exact, {"mpo"}, call(NManip::PtsSort)},
        {M::exact, {"mpq"}, call(NManip::PtsAvgeEq)},
        {M::exact, {"mpsym"}, call(NManip::PtsSymmetrize)},
        {M::exact, {"msd"}, with(NManip::ScaSelect, "d")},
        {M::exact, {"msr"}, with(NManip::ScaSelect, "r")},
        {M::exact, {"msa"}, call(NManip::ScaAvge)},
        {M::exact, {"msb"}, call(NManip::ScaBreak)},
        {M::exact, {"msj"}, call(NManip::ScaJoin)},
        {M::exact, {"ms*"}, call(NManip::ScaSpawn)},
        {M::exact, {"msx"}, call(NManip::ScaExch)},
        {M::exact, {"mzx"}, call(NManip::ZExchange)},
        {M::exact, {"mz-"}, call(NManip::ZDelete)},
        {M::exact, {"mso"}, call(NManip::ScaSortByExpr)},
        {M::exact, {"msoz"}, call(NManip::ScaSortByZ)},
        {M::exact, {"mfjp"}, call(NManip::FilMergePointwise)},
        {M::prefix, {"mfj"}, pass(NManip::FilMerge, 3)},
        {M::exact, {"o"}, help("o")},
        {M::exact, {"oz+"}, call(NOperate::NewZ)},
        {M::prefix, {"ox", "oy", "oz"}, pass(NOperate::Pointwise, 1)},
        {M::prefix, {"op"}, pass(NCurveFile::OprPar, 1)},
        {M::exact, {"ofi"}, call(NOperate::FunctionalIntegrate)},
        {M::exact, {"ofd"}, call(NOperate::FunctionalDerivate)},
        {M::exact, {"ofa"}, call(NOperate::FunctionalAutocorrelate)},
        {M::exact, {"oi"}, call(NOperate::Integral)},
        {M::exact, {"oixy"}, call(NOperate::IntXY)},
        {M::exact, {"oio"}, call(NIntOld::Opr)},
        {M::exact, {"oevv"}, call(NOperate::Eigen)},
        {M::exact, {"occ"}, call(NOperate::CalcCorrel)},
        {M::exact, {"ocd"}, call(NOperate::CalcCorrelDiff)},
        {M::exact, {"oad"}, call(NOperate::CalcAvgeDiff)},
        {M::exact, {"r"}, help("r")},
        {M::exact, {"rold"}, help("rold")},
        {M::exact, {"ry"}, raw_scan(5, 0)},
        {M::exact, {"ry2"}, raw_scan(5, 1)},
        {M::exact, {"ry4"}, raw_scan(5, 3)},
        {M::exact, {"ry8"}, raw_scan(5, 7)},
        {M::exact, {"ryd"}, raw_scan(5, 12)},
        {M::exact, {"rs"}, raw_series(5, 0)},
        {M::exact, {"rs2"}, raw_series(5, 1)},
        {M::exact, {"rx"}, raw_scan(2, 0)},
        {M::exact, {"rx2"}, raw_scan(2, 1)},
        {M::exact, {"rx4"}, raw_scan(2, 3)},
        {M::exact, {"rx8"}, raw_scan(2, 7)},
        {M::exact, {"rxd"}, raw_scan(2, 12)},
        {M::exact, {"rxx"}, raw_series(2, 0)},
        {M::exact, {"rxs2"}, raw_series(2, 1)},
        {M::exact, {"t"}, print_times},
        {M::exact, {"x"}, run_shell_command},
        {M::exact, {"."}, call(NCalc::Calculator)},
        {M::exact, {"_"}, help("_")},
        {M::exact, {"_fc"}, call(NSpecial::FourierCosine)},
        {M::exact, {"qui", "quit"}, quit},
    };
    return rows;
}

}  // namespace

void dispatch(LoopState& state, const std::string& word)
{
    for (const Row& row : chain()) {
        if (!matches(row, word))
            continue;
        row.handler(state, word);
        return;
    }
    throw CError("invalid command " + word);
}
