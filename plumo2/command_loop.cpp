// Command loop of plumo2.
#include "command_loop.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <new>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/interrupt.h"
#include "core/line_input.h"
#include "core/list.h"
#include "core/memory_snapshot.h"
#include "core/online_memory.h"
#include "core/output_line.h"

namespace {

double seconds_since(std::clock_t start)
{
    return static_cast<double>(std::clock() - start) / 1e6;
}

std::string prompt_text()
{
    return (NOlm::FSel.size() > 0 ? NOlm::FSel.str() : std::string("?")) + " > ";
}

bool is_selection_word(const std::string& word)
{
    return !word.empty() &&
           (word[0] == '*' || std::isdigit(static_cast<unsigned char>(word[0])));
}

// Commands that change the selected files in place: the curve-file
// settings and edit commands always, the pointwise and functional
// operations under "=".
bool changes_in_place(const std::string& cmd, bool overwrite)
{
    static const char* const always[] = {"ef", "en", "cm", "cd", "cv", "cv-",
                                         "cyli", "cylg", "cx", "cf", "cfs"};
    for (const char* w : always)
        if (cmd == w)
            return true;
    if (cmd.rfind("ec", 0) == 0 ||
        (cmd.size() > 2 && cmd.rfind("op", 0) == 0 &&
         std::isdigit(static_cast<unsigned char>(cmd[2]))))
        return true;
    if (!overwrite)
        return false;
    return cmd.rfind("ox", 0) == 0 || cmd.rfind("oy", 0) == 0 ||
           cmd.rfind("oz", 0) == 0 || cmd == "ofi" || cmd == "ofd" ||
           cmd == "ofa";
}

// Marks the files a command may have changed in place as no longer equal
// to their disk copy, also when the command fails half-way, so that "df"
// never shows a changed file as saved.
class DiskStateGuard {
  public:
    explicit DiskStateGuard(bool active)
    {
        if (active)
            ks_ = NOlm::FSel.V;
    }
    // The files are as they were (an interrupted command was undone).
    void dismiss() { ks_.clear(); }
    ~DiskStateGuard()
    {
        for (unsigned k : ks_)
            if (k < NOlm::MOM.size())
                NOlm::MOM[k].Ptr->as_on_disk = false;
    }
    DiskStateGuard(const DiskStateGuard&) = delete;
    DiskStateGuard& operator=(const DiskStateGuard&) = delete;

  private:
    std::vector<unsigned> ks_;
};

// One turn: reads a word and acts on it.
void turn(LoopState& state)
{
    std::string cmd;
    try {
        cmd = wask(prompt_text(), 0, "");
    } catch (const NRead::EndOfInput&) {
        state.quit = true;  // the end of the input at the prompt ends the session
        return;
    }
    if (!cmd.empty() && cmd[0] == '=') {
        NOlm::overwrite = true;
        cmd.erase(0, 1);
        if (cmd.empty())
            return;
    }
    if (cmd == "-") {
        NOlm::SelPop();
        return;
    }
    if (is_selection_word(cmd)) {
        NOlm::SelNew();
        NOlm::FSel = CList(cmd, 0, static_cast<unsigned>(NOlm::MOM.size()) - 1u);
        return;
    }
    state.clock_cmd_i = std::clock();
    NRead::take_end_early();  // only what this command does counts
    NOlm::take_visits();
    const unsigned long reads_before = NRead::reads();
    const bool had_selection = NOlm::FSel.size() > 0;
    const bool in_place = changes_in_place(cmd, NOlm::overwrite);
    DiskStateGuard guard(in_place);
    NOlm::Snapshot before(in_place ? NOlm::FSel.V : std::vector<unsigned>());
    Rest rest = Rest::commands;
    try {
        rest = dispatch(state, cmd);
    } catch (const NInterrupt::Interrupted&) {
        NOutput::begin_line_after_interrupt();
        if (!before.restore())
            throw CError("interrupted: what the command had done stays");
        guard.dismiss();
        throw;
    }
    NOlm::overwrite = false;
    state.time_cmd = seconds_since(state.clock_cmd_i);
    const NOlm::Visits visits = NOlm::take_visits();
    CommandEnd end;
    end.ended_early = NRead::take_end_early();
    end.took_input = NRead::reads() != reads_before;
    end.iterated = visits.asked;
    end.found_file = visits.found;
    end.had_selection = had_selection;
    if (drops_rest(rest, end))
        NRead::say_dropped(NRead::drop_rest_of_line());
}

// An error ends the command with its text; the rest of the input is
// dropped (said in one line for the rest of the current line, unless the
// text itself says it).
void report(LoopState& state, const std::string& text, bool tell_dropped = true)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.c_str());
    const std::string rest = NRead::drop_rest_of_line();
    if (tell_dropped)
        NRead::say_dropped(rest);
    NRead::clear();
    NOlm::overwrite = false;
    state.time_cmd = seconds_since(state.clock_cmd_i);
}

}  // namespace

int run_command_loop(LoopState& state)
{
    try {
        while (!state.quit) {
            try {
                turn(state);
            } catch (const NInterrupt::Interrupted& i) {
                NOutput::begin_line();
                report(state, i.input_dropped ? "interrupted: rest of the input dropped"
                                              : "interrupted",
                       !i.input_dropped);
            } catch (const CError& e) {
                report(state, e.what());
            } catch (const std::bad_alloc&) {
                report(state, "out of memory");
            } catch (const std::exception& e) {
                report(state, std::string("PROGRAM ERROR: ") + e.what());
            }
        }
    } catch (const NRead::EndOfInput& end) {
        std::fflush(stdout);
        std::fprintf(stderr, "end of input at the question \"%s\"\n", end.question.c_str());
        return 1;
    }
    std::fflush(stdout);
    return 0;
}
