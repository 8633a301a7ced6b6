// Input layer of plumo2: pending input, terminal lines, backslash macros.
#include "core/line_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include <boost/regex.hpp>
#include <readline/history.h>
#include <readline/readline.h>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/output_line.h"
#include "core/utilities.h"
#include "core/number_scan.h"
#include "core/pending_text.h"

namespace NRead {

namespace {

// An action takes the (expanded) text after the macro name from the front
// of r and puts there the text that replaces the call and everything
// after it.
using mac_fct = void (*)(PendingText& r);

struct CMacro {
    std::string text;          // replacement text, or the listing text of a built-in
    mac_fct action = nullptr;  // null for a text macro
};

std::string halfline;  // the unconsumed rest of the current line
PendingText stack;     // the pending lines after the current one
std::map<std::string, CMacro> mmap;  // the macros by name
std::string defaul;    // the default that the dialog in progress shows
bool video = true;     // echo of lines taken from the pending lines
bool ended_early = false;  // the running command ended before using its line
unsigned long nreads = 0;  // calls of readwd and readln
bool initialized = false;
std::FILE* input = stdin;  // where terminal lines come from
std::string ini_folder = ".";  // the folder of the ini file, for "\inidir"

// A macro that expands itself, directly or through others, is stopped
// here rather than running out of memory or stack.
constexpr int max_calls = 10000;  // macro calls in one expansion
constexpr int max_depth = 100;    // nested expansions of action arguments

// Cuts a terminal line at the first "#" that no backslash precedes.
std::string cut_comment(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] != '\\'))
            return line.substr(0, i);
    return line;
}

// Line editing reads the keys through this: after SIGINT (which ends a
// blocking read) it gives a line end, so that the line editor hands back
// the line, which is then dropped.
int interruptible_getc(std::FILE* in)
{
    for (;;) {
        if (NInterrupt::pending())
            return '\n';
        unsigned char c;
        const ssize_t n = read(fileno(in), &c, 1);
        if (n == 1)
            return c;
        if (n < 0 && errno == EINTR)
            continue;
        return EOF;
    }
}

// One line from the terminal, with line editing and history when the
// input is one, else read plainly after the prompt. SIGINT during the
// read drops what was typed and throws NInterrupt::Interrupted.
std::string readline_interface(const std::string& prompt)
{
    const std::string p = prompt.substr(0, 60);
    std::fflush(stdout);
    std::string line;
    NInterrupt::TerminalRead window;
    if (input == stdin && isatty(fileno(stdin))) {
        rl_getc_function = interruptible_getc;
        rl_catch_signals = 0;
        char* l = ::readline(p.c_str());
        NOutput::line_ended_elsewhere();
        if (l && NInterrupt::pending())
            std::free(l);
        NInterrupt::check();
        if (!l) {
            std::printf("\n");
            throw EndOfInput{};
        }
        line = l;
        std::free(l);
        add_history(line.c_str());
    } else {
        std::fputs(p.c_str(), stdout);
        std::fflush(stdout);
        const int n = mystd::freadln(input, &line);
        if (NInterrupt::pending())
            std::clearerr(input);
        NInterrupt::check();
        if (n < 0) {
            std::printf("\n");
            throw EndOfInput{};
        }
    }
    return cut_comment(line);
}

// The first word of r (string_extract_word's rule, which a backquoted
// word may carry over line ends), removed from r with the blanks and tabs
// after it.
std::string extract_word(PendingText& r)
{
    size_t i = 0;
    while (i < r.size() && (r.at(i) == ' ' || r.at(i) == '\t'))
        ++i;
    r.drop(i);
    std::string word;
    if (!r.empty() && r.at(0) == '`') {
        size_t close = r.find_first_of("`", 1);
        r.drop(1);
        word = r.take(close == PendingText::npos ? r.size() : close - 1);
        r.drop(1);
    } else {
        word = r.take(r.find_first_of(" \t\n"));
    }
    while (!r.empty() && (r.at(0) == ' ' || r.at(0) == '\t'))
        r.drop(1);
    return word;
}

// The first line of r without its line end, removed from r with it.
std::string extract_line(PendingText& r)
{
    std::string line = r.take(r.find_first_of("\n"));
    r.drop(1);
    return line;
}

// Each action takes its (expanded) argument from the front of r and puts
// there the text that replaces the call and everything after it.
void mac_comment(PendingText& r)
{
    std::printf("\\! %s\n", extract_line(r).c_str());
}

void mac_ask(PendingText& r)
{
    std::string name = extract_word(r);
    r.push_front(readline_interface("* -> macro input request \"" + name + "\": "));
}

void mac_def(PendingText& r)
{
    std::string name = extract_word(r);
    mmap[name] = CMacro{extract_line(r), nullptr};
}

// The whole file, all bytes and line ends; empty when it cannot be opened.
// Another kind of file than a regular one, or one longer than 64 MiB, is
// refused.
std::string file_text(const std::string& path)
{
    std::string text;
    mystd::read_regular_file(path, 64, "macro file", &text);
    return text;
}

void mac_incl(PendingText& r)
{
    std::string name = extract_word(r), path;
    if (mystd::glob_one_file(name, "", "", &path) == 1 ||
        mystd::glob_one_file(name, "", "mac", &path) == 1 ||
        mystd::glob_one_file(name, "~/mac", "", &path) == 1 ||
        mystd::glob_one_file(name, "~/mac", "mac", &path) == 1)
        r.push_front(file_text(path));
    else
        std::printf("!! cannot locate include file [%s]\n", name.c_str());
}

// The whole argument is the call: "\r" is the last item of its input.
void mac_regexp(PendingText& r)
{
    static const boost::regex usage("/([^/]+)/\\s+\"([^\"]+)\"");
    const std::string arg = r.str();
    boost::smatch m;
    if (!boost::regex_match(arg, m, usage))
        throw CError("invalid macro. Usage: \\r /<regexp>/ \"<substitution>\""
                     ".Replace \\ by \\\\.");
    std::string result;
    try {
        boost::regex expr(m[1].str(), boost::regex::perl);
        result = boost::regex_replace(defaul, expr, m[2].str(), boost::format_perl);
    } catch (const std::runtime_error& e) {
        // boost::regex_error for a malformed expression, and a plain
        // runtime_error when matching grows past the library's bounds.
        throw CError("invalid regular expression /" + m[1].str() + "/: " + e.what());
    }
    r.clear();
    r.push_front(result);
}

// "\inidir": the folder of the ini file before the argument, so that the
// ini file can name its companion files wherever it is installed.
void mac_inidir(PendingText& r)
{
    r.push_front(ini_folder);
}

void mac_list(PendingText&)
{
    for (const auto& [name, mac] : mmap)
        std::printf("   \\%-12s %s\n", name.c_str(), mac.text.c_str());
}

void mac_video(PendingText& r)
{
    std::string word = extract_word(r);
    if (word == "0" || word == "off")
        video = false;
    else if (word == "1" || word == "on")
        video = true;
    else
        std::printf("!! usage: \\v 0 | 1 | off | on\n");
}

void initialize()
{
    if (initialized)
        return;
    initialized = true;
    using_history();
    const std::pair<const char*, CMacro> builtins[] = {
        {"!", {"<comment>", mac_comment}},   {"a", {"<ask>", mac_ask}},
        {"d", {"<define>", mac_def}},        {"i", {"<include>", mac_incl}},
        {"r", {"<regexp subst>", mac_regexp}}, {"h", {"<help>", mac_list}},
        {"?", {"<help>", mac_list}},         {"v", {"<video on|off>", mac_video}},
        {"y", {"<nil>", nullptr}},           {"inidir", {"<folder of the ini file>", mac_inidir}},
    };
    for (const auto& [name, mac] : builtins)
        mmap.emplace(name, mac);
}

// Characters that end a macro name.
const char* const name_end = " \n\t\\{}[]()=+-";

// Expands the front of r up to the first line end outside a macro call
// and returns the expanded text; r keeps what follows, from that line end
// on. Each step that the expansion rule defines recursively ("r0 followed
// by the expansion of ...") is one more turn of the loop, with r0 kept in
// done; only the argument of an action macro is expanded by a nested
// call. The text after the line end is never read or copied, so that a
// line costs its own length however much is pending behind it.
std::string scan_macro(PendingText& r, int depth, int* calls)
{
    std::string done;  // r0 of the levels already passed
    for (;;) {
        size_t stop = r.find_first_of("\\\n");
        if (stop == PendingText::npos || r.at(stop) == '\n')
            return done + r.take(stop);
        std::string r0 = r.take(stop);
        r.drop(1);
        if (r.empty() || r.at(0) == '\n')
            return done + r0 + "\\EOL";
        char c = r.at(0);
        if (c == ' ' || c == '\\') {
            done += r0 + c;
            r.drop(1);
            continue;
        }
        std::string name = r.take(r.find_first_of(name_end));
        while (!r.empty() && r.at(0) == ' ')
            r.drop(1);
        auto it = mmap.find(name);
        if (it == mmap.end()) {
            std::printf("macro \\%s undefined", name.c_str());
            r.clear();
            return done + "\\EOL";
        }
        if (++*calls > max_calls || depth > max_depth)
            throw CError("macro \\" + name + " expands too deeply, expansion stopped");
        if (it->second.action) {
            mac_fct action = it->second.action;
            r.push_front(scan_macro(r, depth + 1, calls));
            action(r);
        } else {
            r.push_front(it->second.text);
        }
        done += r0;
    }
}

// Makes the next line the current one: from the pending lines, else from
// the terminal; echoes it when it was not typed and the echo is on.
void fetch_line(const std::string& prompt)
{
    initialize();
    bool typed = stack.empty();
    if (typed)
        stack.push_front(readline_interface(prompt));
    int calls = 0;
    halfline = scan_macro(stack, 0, &calls);
    stack.drop(1);  // the line end where the expansion stopped
    if (!typed && video)
        std::printf("%s < %s\n", prompt.c_str(), halfline.c_str());
}


// Taking more of what is pending (a macro file, the rest of a line) is a
// safe point: SIGINT stops the macro with the command it runs.
void check_pending()
{
    if (!halfline.empty() || !stack.empty())
        NInterrupt::check(true);
}

}  // namespace

std::string readln(const std::string& prompt)
{
    ++nreads;
    check_pending();
    if (halfline.empty())
        fetch_line(prompt);
    if (!halfline.empty() && halfline[0] == '`') {
        std::string word;
        mystd::string_extract_word(halfline, &word, &halfline);
        return word;
    }
    std::string answer;
    answer.swap(halfline);
    return answer;
}

std::string readwd(const std::string& prompt)
{
    ++nreads;
    check_pending();
    if (halfline.empty())
        fetch_line(prompt);
    std::string word;
    mystd::string_extract_word(halfline, &word, &halfline);
    return word;
}

std::string exemac(const std::string& in)
{
    initialize();
    PendingText r(in);
    int calls = 0;
    std::string done = scan_macro(r, 0, &calls);
    return done + r.str();
}

std::string wofmac(const std::string& in)
{
    std::string s = exemac(in);
    if (s.empty())
        throw CError("did not find word in " + s);
    return s;
}

double dofmac(const std::string& in)
{
    std::string s = exemac(in);
    double val;
    if (std::sscanf(s.c_str(), "%lf", &val) != 1)
        throw CError("did not find number in " + s);
    return val;
}

int iofmac(const std::string& in)
{
    std::string s = exemac(in);
    int val;
    if (!scan_int(s, 0, &val))
        throw CError("did not find integer in " + s);
    return val;
}

void clear()
{
    halfline.clear();
    stack.clear();
}

std::string drop_rest_of_line()
{
    std::string rest;
    rest.swap(halfline);
    return rest;
}

void say_dropped(const std::string& rest)
{
    if (rest.empty())
        return;
    std::string shown = mystd::quoted_start(rest);
    if (shown.size() < rest.size())
        shown += "...";
    std::fflush(stdout);
    std::fprintf(stderr, "rest of the line dropped: %s\n", shown.c_str());
}

void drop_after_refusal() { say_dropped(drop_rest_of_line()); }

void end_early() { ended_early = true; }

bool take_end_early()
{
    const bool was = ended_early;
    ended_early = false;
    return was;
}

unsigned long reads() { return nreads; }

bool stack_empty() { return halfline.empty(); }

void SetDefault(const std::string& def) { defaul = def; }

void SetInput(std::FILE* in) { input = in; }

void SetIniFolder(const std::string& folder) { ini_folder = folder; }

}  // namespace NRead
