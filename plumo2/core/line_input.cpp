// Input layer of plumo2: pending input, terminal lines, backslash macros.
#include "core/line_input.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

#include <boost/regex.hpp>
#include <readline/history.h>
#include <readline/readline.h>

#include "core/error.h"
#include "core/utilities.h"
#include "core/number_scan.h"

namespace NRead {

namespace {

// An action takes the (expanded) text after the macro name and returns
// the text that replaces the call and everything after it.
using mac_fct = std::string (*)(const std::string&);

struct CMacro {
    std::string text;          // replacement text, or the listing text of a built-in
    mac_fct action = nullptr;  // null for a text macro
};

std::string halfline;  // the unconsumed rest of the current line
std::string stack;     // the pending lines after the current one
std::map<std::string, CMacro> mmap;  // the macros by name
std::string defaul;    // the default that the dialog in progress shows
bool video = true;     // echo of lines taken from the pending lines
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

// One line from the terminal, with line editing and history when the
// input is one, else read plainly after the prompt.
std::string readline_interface(const std::string& prompt)
{
    const std::string p = prompt.substr(0, 60);
    std::fflush(stdout);
    std::string line;
    if (input == stdin && isatty(fileno(stdin))) {
        char* l = ::readline(p.c_str());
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
        if (mystd::freadln(input, &line) < 0) {
            std::printf("\n");
            throw EndOfInput{};
        }
    }
    return cut_comment(line);
}

std::string mac_comment(const std::string& arg)
{
    std::string line, rest;
    mystd::string_extract_line(arg, &line, &rest);
    std::printf("\\! %s\n", line.c_str());
    return rest;
}

std::string mac_ask(const std::string& arg)
{
    std::string name, rest;
    mystd::string_extract_word(arg, &name, &rest);
    return readline_interface("* -> macro input request \"" + name + "\": ") + rest;
}

std::string mac_def(const std::string& arg)
{
    std::string name, rest, text;
    mystd::string_extract_word(arg, &name, &rest);
    mystd::string_extract_line(rest, &text, &rest);
    mmap[name] = CMacro{text, nullptr};
    return rest;
}

// The longest macro file that is included.
constexpr size_t macro_file_limit = size_t{64} << 20;

// The whole file, all bytes and line ends; empty when it cannot be opened.
// Another kind of file than a regular one, or one longer than
// macro_file_limit, is refused.
std::string file_text(const std::string& path)
{
    std::string text;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fd(mystd::fopen_regular(path), std::fclose);
    if (!fd)
        return text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fd.get())) > 0) {
        if (text.size() + n > macro_file_limit)
            throw CError("macro file " + path + " longer than 64 MiB: " +
                         mystd::quoted_start(text));
        text.append(buf, n);
    }
    return text;
}

std::string mac_incl(const std::string& arg)
{
    std::string name, rest, path;
    mystd::string_extract_word(arg, &name, &rest);
    if (mystd::glob_one_file(name, "", "", &path) == 1 ||
        mystd::glob_one_file(name, "", "mac", &path) == 1 ||
        mystd::glob_one_file(name, "~/mac", "", &path) == 1 ||
        mystd::glob_one_file(name, "~/mac", "mac", &path) == 1)
        return file_text(path) + rest;
    std::printf("!! cannot locate include file [%s]\n", name.c_str());
    return rest;
}

std::string mac_regexp(const std::string& arg)
{
    static const boost::regex usage("/([^/]+)/\\s+\"([^\"]+)\"");
    boost::smatch m;
    if (!boost::regex_match(arg, m, usage))
        throw CError("invalid macro. Usage: \\r /<regexp>/ \"<substitution>\""
                     ".Replace \\ by \\\\.");
    try {
        boost::regex expr(m[1].str(), boost::regex::perl);
        return boost::regex_replace(defaul, expr, m[2].str(), boost::format_perl);
    } catch (const boost::regex_error& e) {
        throw CError("invalid regular expression /" + m[1].str() + "/: " + e.what());
    }
}

// "\inidir": the folder of the ini file before the argument, so that the
// ini file can name its companion files wherever it is installed.
std::string mac_inidir(const std::string& arg)
{
    return ini_folder + arg;
}

std::string mac_list(const std::string& arg)
{
    for (const auto& [name, mac] : mmap)
        std::printf("   \\%-12s %s\n", name.c_str(), mac.text.c_str());
    return arg;
}

std::string mac_video(const std::string& arg)
{
    std::string word, rest;
    mystd::string_extract_word(arg, &word, &rest);
    if (word == "0" || word == "off")
        video = false;
    else if (word == "1" || word == "on")
        video = true;
    else
        std::printf("!! usage: \\v 0 | 1 | off | on\n");
    return rest;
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

// Expands r up to the first line end outside a macro call. Each step that
// the expansion rule defines recursively ("r0 followed by the expansion
// of ...") is taken as one more turn of the loop, with r0 kept in done;
// only the argument of an action macro is expanded by a nested call.
std::string scan_macro(std::string r, int depth, int* calls)
{
    std::string done;  // r0 of the levels already passed
    for (;;) {
        size_t bs = r.find('\\');
        size_t nl = r.find('\n');
        if (bs == std::string::npos || (nl != std::string::npos && nl < bs))
            return done + r;
        std::string r0 = r.substr(0, bs);
        if (bs + 1 == r.size())
            return done + r0 + "\\EOL";
        char c = r[bs + 1];
        if (c == '\n')
            return done + r0 + "\\EOL" + r.substr(bs + 1);
        if (c == ' ' || c == '\\') {
            done += r0 + c;
            r.erase(0, bs + 2);
            continue;
        }
        size_t e = r.find_first_of(name_end, bs + 1);
        if (e == std::string::npos)
            e = r.size();
        std::string name = r.substr(bs + 1, e - bs - 1);
        while (e < r.size() && r[e] == ' ')
            ++e;
        std::string r1 = r.substr(e);
        auto it = mmap.find(name);
        if (it == mmap.end()) {
            std::printf("macro \\%s undefined", name.c_str());
            return done + "\\EOL";
        }
        if (++*calls > max_calls || depth > max_depth)
            throw CError("macro \\" + name + " expands too deeply, expansion stopped");
        if (it->second.action) {
            mac_fct action = it->second.action;
            r = action(scan_macro(r1, depth + 1, calls));
        } else {
            r = it->second.text + r1;
        }
        done += r0;
    }
}

std::string expand(const std::string& r)
{
    int calls = 0;
    return scan_macro(r, 0, &calls);
}

// Makes the next line the current one: from the pending lines, else from
// the terminal; echoes it when it was not typed and the echo is on.
void fetch_line(const std::string& prompt)
{
    initialize();
    bool typed = stack.empty();
    if (typed)
        stack = readline_interface(prompt);
    stack = expand(stack);
    mystd::string_extract_line(stack, &halfline, &stack);
    if (!typed && video)
        std::printf("%s < %s\n", prompt.c_str(), halfline.c_str());
}

}  // namespace

std::string readln(const std::string& prompt)
{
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
    if (halfline.empty())
        fetch_line(prompt);
    std::string word;
    mystd::string_extract_word(halfline, &word, &halfline);
    return word;
}

std::string exemac(const std::string& in)
{
    initialize();
    return expand(in);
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

bool stack_empty() { return halfline.empty(); }

void SetDefault(const std::string& def) { defaul = def; }

void SetInput(std::FILE* in) { input = in; }

void SetIniFolder(const std::string& folder) { ini_folder = folder; }

}  // namespace NRead
