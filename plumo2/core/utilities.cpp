// Utilities of plumo2.
#include "core/utilities.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <new>

#include <gsl/gsl_integration.h>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/number_scan.h"

namespace {

// Declared apart from the definition, where GCC does not accept a trailing attribute; with it the
// compiler checks the arguments against the format.
std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string printed(const char* format, ...)
{
    // Longer output would be cut to 63 characters; the integers and %g numbers that strg prints
    // stay well below that.
    char buf[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string strg(bool val) { return val ? "y" : "n"; }
std::string strg(const std::string& val) { return val; }
// Without this overload a string literal would go to strg(bool), as a pointer converts to bool
// before it converts to std::string. val must not be null.
std::string strg(const char* val) { return val; }
std::string strg(int val) { return printed("%d", val); }
std::string strg(unsigned int val) { return printed("%u", val); }
std::string strg(double val) { return printed("%g", val); }

std::string yaml(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Looks at the input, not at out, so a quote that already has its backslash is not escaped
        // twice. For example, a"b becomes a\"b and is then put in quotes below because it contains
        // one.
        if (s[i] == '"' && (i == 0 || s[i - 1] != '\\'))
            out += '\\';
        out += s[i];
    }
    if (out.find_first_of("\":*&><") != std::string::npos)
        return "\"" + out + "\"";
    return out;
}

namespace mystd {

// Tries the words for infinity, then scan_milli, then sscanf. On failure it prints the reason on
// standard output and returns false.
bool any2dbl(const std::string& inp, double* val)
{
    if (inp.empty()) {
        std::printf("expecting double, found empty input\n");
        return false;
    }
    if (inp == "-inf" || inp == "-oo") {
        *val = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (inp == "inf" || inp == "oo" || inp == "+inf" || inp == "+oo") {
        *val = std::numeric_limits<double>::infinity();
        return true;
    }
    // Keeps out words that sscanf would accept, such as "nan", and also leading blanks.
    if (!std::strchr("+-0123456789.", inp[0])) {
        std::printf("expecting double, found bad char[0] in [%s]\n", inp.c_str());
        return false;
    }
    double m;
    int k;
    if (scan_milli(inp, &m, &k)) {
        // "1.5m3" is 1.5e-3; dividing by the power of ten keeps it exact.
        *val = k >= 0 ? m / std::pow(10.0, k) : m * std::pow(10.0, -k);
        return true;
    }
    if (std::sscanf(inp.c_str(), "%lg", val) == 1)
        return true;
    std::printf("expecting double, sscanf failed\n");
    return false;
}

bool any2int(const std::string& inp, int* val)
{
    if (inp.empty()) {
        std::printf("expecting integer, found empty input\n");
        return false;
    }
    if (!std::strchr("+-0123456789", inp[0])) {
        std::printf("expecting integer, found bad char[0] in [%s]\n", inp.c_str());
        return false;
    }
    if (scan_int(inp, 10, val))
        return true;
    std::printf("expecting integer, sscanf failed\n");
    return false;
}

// Runs of separators count as one, so "1,,2" gives two values. An item that is not a number is
// skipped, or with force ends the parsing with false, V then holding the values before it. nmax 0
// means no limit.
bool str2vec(const std::string& inp, std::vector<double>* V, unsigned nmax,
             bool force)
{
    V->clear();
    size_t start = 0;
    while (start < inp.size() && std::isspace(static_cast<unsigned char>(inp[start])))
        ++start;
    // The position in the message below counts from the start of this trimmed text.
    const std::string text = inp.substr(start);
    const char* seps = ", \t\n";
    size_t pos = text.find_first_not_of(seps);
    while (pos != std::string::npos) {
        size_t end = text.find_first_of(seps, pos);
        std::string item = text.substr(pos, end == std::string::npos ? end : end - pos);
        double v;
        char c;
        // The %c catches anything behind the number: "1.5x" gives two conversions and is refused,
        // "1.5" exactly one.
        if (std::sscanf(item.c_str(), "%lg%c", &v, &c) == 1) {
            V->push_back(v);
            // Items behind the nmax-th value are not looked at, not even with force.
            if (nmax && V->size() >= nmax)
                return true;
        } else if (force) {
            std::printf("! str2vec: invalid value [%s] at pos %zu in [%s]\n",
                        item.c_str(), pos, text.c_str());
            return false;
        }
        pos = end == std::string::npos ? end : text.find_first_not_of(seps, end);
    }
    return true;
}

void string_extract_word(const std::string& in, std::string* out1,
                         std::string* out2)
{
    // Copied so that out1 or out2 may point to the input string itself.
    const std::string s = in;
    size_t i = 0;
    while (i < s.size() && is_blank_or_tab(s[i]))
        ++i;
    if (i == s.size()) {
        *out1 = "";
        *out2 = "";
        return;
    }
    size_t rest;
    if (s[i] == '`') {
        // With a closing backquote, "`a b` c" gives "a b" and "c"; without one, the word reaches
        // to the end of the text and the rest is empty.
        size_t close = s.find('`', i + 1);
        *out1 = s.substr(i + 1, close == std::string::npos ? close : close - i - 1);
        rest = close == std::string::npos ? s.size() : close + 1;
    } else {
        // A newline ends the word but is not skipped afterwards: "a \nb" gives "a" and "\nb". A
        // text that starts with a newline gives an empty word and stays whole as the rest.
        size_t end = s.find_first_of(" \t\n", i);
        if (end == std::string::npos)
            end = s.size();
        *out1 = s.substr(i, end - i);
        rest = end;
    }
    while (rest < s.size() && is_blank_or_tab(s[rest]))
        ++rest;
    *out2 = s.substr(rest);
}

// The newline itself goes into neither part. An empty *out2 can mean that there was no newline or
// that nothing followed it.
void string_extract_line(const std::string& in, std::string* out1,
                         std::string* out2)
{
    const std::string s = in;
    size_t nl = s.find('\n');
    if (nl == std::string::npos) {
        *out1 = s;
        *out2 = "";
    } else {
        *out1 = s.substr(0, nl);
        *out2 = s.substr(nl + 1);
    }
}

std::string strip(const std::string& str, const char* sepSet)
{
    size_t b = str.find_first_not_of(sepSet);
    if (b == std::string::npos)
        return "";
    size_t e = str.find_last_not_of(sepSet);
    return str.substr(b, e - b + 1);
}

// The directory keeps its slash and the extension loses its dot: "a.b/c.d.e" gives "a.b/", "c.d"
// and "e". A null pointer skips that part.
void fname_divide(const std::string& fname, std::string* fdir,
                  std::string* fshort, std::string* fext)
{
    size_t slash = fname.rfind('/');
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = fname.rfind('.');
    // A dot before the last slash belongs to a directory, so "a.b/c" has no extension.
    bool has_ext = dot != std::string::npos && dot >= base;
    if (fdir)
        *fdir = fname.substr(0, base);
    if (fshort)
        *fshort = has_ext ? fname.substr(base, dot - base) : fname.substr(base);
    if (fext)
        *fext = has_ext ? fname.substr(dot + 1) : "";
}

namespace {

// The pattern of glob_file_list: text under pre, with ".ext" unless text
// names its own extension.
std::string glob_pattern(const std::string& text, const std::string& pre,
                         const std::string& ext)
{
    std::string pattern = pre.empty() ? text : pre + "/" + text;
    if (ext.empty())
        return pattern;
    size_t dot = text.rfind('.');
    size_t slash = text.rfind('/');
    // With ext "dat", "a.b/c" becomes "a.b/c.dat" and ".x" becomes ".x.dat", while "c.txt" stays
    // as it is. Only text is examined, so dots in pre do not count.
    bool own_ext = dot != std::string::npos && dot != 0 &&
                   (slash == std::string::npos || dot > slash);
    return own_ext ? pattern : pattern + "." + ext;
}

// Cuts the name at the last "." + ext, and keeps it whole where that does not occur. With an empty
// ext this cuts at the last dot.
std::string glob_short_name(const std::string& path, const std::string& ext)
{
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t e = name.rfind("." + ext);
    return e == std::string::npos ? name : name.substr(0, e);
}

}  // namespace

// Appends to the lists without clearing them and returns the full length of flong, so the result
// is the number of matches only for a list that was empty before. A pattern without match adds
// nothing.
int glob_file_list(const std::string& text, const std::string& pre,
                   const std::string& ext, std::vector<std::string>* flong,
                   std::vector<std::string>* fshort)
{
    glob_t g;
    // Gives globfree below defined fields also when glob fails.
    std::memset(&g, 0, sizeof g);
    if (::glob(glob_pattern(text, pre, ext).c_str(), GLOB_TILDE, nullptr, &g) == 0) {
        for (size_t i = 0; i < g.gl_pathc; ++i) {
            flong->push_back(g.gl_pathv[i]);
            if (fshort)
                fshort->push_back(glob_short_name(g.gl_pathv[i], ext));
        }
    }
    globfree(&g);
    return static_cast<int>(flong->size());
}

int glob_one_file(const std::string& text, const std::string& pre,
                  const std::string& ext, std::string* fname)
{
    std::vector<std::string> flong;
    int n = glob_file_list(text, pre, ext, &flong);
    // *fname gets the first match even when there are several; a caller that needs a unique file
    // must compare the result with 1, as glob_fopen does.
    if (n > 0)
        *fname = flong[0];
    return n;
}

// Null means no match, several matches or a failed fopen; fname is written only on success. As the
// pattern must match an existing file, a writing mode does not serve to create a new one.
std::FILE* glob_fopen(const std::string& text, const std::string& pre,
                      const std::string& ext, const char* mod, std::string* fname)
{
    std::string path;
    if (glob_one_file(text, pre, ext, &path) != 1)
        return nullptr;
    std::FILE* fd = std::fopen(path.c_str(), mod);
    if (fd && fname)
        *fname = path;
    return fd;
}

namespace {

// fgets leaves the bytes behind its terminating NUL as they were: with the
// buffer filled with '\n' beforehand, the first '\n' is either the line
// end read (a NUL follows it) or the first untouched byte (the NUL stands
// before it, after a last line without line end). NUL bytes inside a line
// are kept. True when the line ends in this chunk.
bool append_chunk(const char* buf, size_t size, std::string* s)
{
    const char* nl = static_cast<const char*>(std::memchr(buf, '\n', size));
    // Without any '\n' the chunk is full: its last byte is the NUL and the size - 1 bytes before
    // it are text of the line.
    if (!nl) {
        s->append(buf, size - 1);
        return false;
    }
    size_t p = static_cast<size_t>(nl - buf);
    // "ab\n" has its '\n' at 2 and a NUL at 3, so 2 bytes are kept. A last line "ab" has the NUL
    // at 2 and the first filler at 3, so p - 1 = 2 bytes are kept.
    if (p + 1 < size && buf[p + 1] == '\0')
        s->append(buf, p);
    else
        s->append(buf, p - 1);
    return true;
}

bool next_chunk(char* buf, size_t size, std::FILE* fd)
{
    // Must be repeated for each chunk, since append_chunk would take bytes left from the previous
    // one for filler or text.
    std::memset(buf, '\n', size);
    return std::fgets(buf, static_cast<int>(size), fd) != nullptr;
}

// Reads and drops the rest of the current line, its line end included.
void skip_rest_of_line(std::FILE* fd)
{
    int c;
    do
        c = std::getc(fd);
    while (c != EOF && c != '\n');
}

}  // namespace

// Makes text fit for an error message: at most 80 bytes, with control characters replaced so that
// it stays on one line. Bytes from 0x80 up pass unchanged.
std::string quoted_start(const std::string& text)
{
    std::string start = text.substr(0, 80);
    for (char& c : start)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return start;
}

// Returns the length without the line end, so 0 is an empty line and -1 the end of the file, where
// *s keeps its old content.
int freadln(std::FILE* fd, std::string* s)
{
    NInterrupt::check();
    char buf[128];
    if (!next_chunk(buf, sizeof buf, fd))
        return -1;
    s->clear();
    while (!append_chunk(buf, sizeof buf, s)) {
        if (s->size() > line_limit) {
            // Leaves the stream at the start of the next line, so that a caller that catches the
            // error can read on.
            skip_rest_of_line(fd);
            throw CError("line longer than 1 MiB: " + quoted_start(*s));
        }
        // The file ended right after a full chunk; what has been gathered is its last line.
        if (!next_chunk(buf, sizeof buf, fd))
            break;
    }
    // The loop tests only chunks without line end; the final chunk can still carry the line over
    // the limit.
    if (s->size() > line_limit)
        throw CError("line longer than 1 MiB: " + quoted_start(*s));
    return static_cast<int>(s->size());
}

std::FILE* fopen_regular(const std::string& path)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang before its type could be
    // checked. The check uses the open descriptor, so it concerns the very file that is read. Null
    // means that the file could not be opened; the caller closes the stream.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        throw CError(path + " is not a regular file");
    }
    // Non-blocking mode was needed for the opening only.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "r");
    if (!f)
        close(fd);
    return f;
}

bool read_regular_file(const std::string& path, size_t limit_mib, const std::string& kind,
                       std::string* text)
{
    // Closes the file also when the limit error below is thrown; on a null stream fclose is not
    // called.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fd(fopen_regular(path), std::fclose);
    if (!fd)
        return false;
    text->clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fd.get())) > 0) {
        // Tested before appending, so *text never grows beyond the limit; the shift turns MiB into
        // bytes, 2 << 20 being 2097152.
        if (text->size() + n > (limit_mib << 20))
            throw CError(kind + " " + path + " longer than " + strg(unsigned(limit_mib)) +
                         " MiB: " + quoted_start(*text));
        text->append(buf, n);
    }
    return true;
}

namespace {

// The bytes of address space that the process holds now (/proc/self/statm).
double address_space_in_use(double page)
{
    // The first number in statm is the total size in pages. If it cannot be read, 0 is returned
    // and the whole limit counts as free.
    unsigned long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return static_cast<double>(pages) * page;
}

}  // namespace

// Compares with the whole physical memory, not with what is free now, and with what the address
// space limit leaves. A figure that the system does not give is no obstacle. bytes is a double so
// that huge products of sizes do not wrap around.
bool fits_in_memory(double bytes)
{
    const double page = static_cast<double>(sysconf(_SC_PAGESIZE));
    const long phys = sysconf(_SC_PHYS_PAGES);
    if (phys > 0 && bytes > static_cast<double>(phys) * page)
        return false;
    struct rlimit as;
    if (getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY &&
        bytes > static_cast<double>(as.rlim_cur) - address_space_in_use(page))
        return false;
    return true;
}

void system(const std::string& cmd)
{
    // The command's output must follow what plumo2 wrote before; and the
    // command runs with the default SIGPIPE and SIGXFSZ, which plumo2
    // itself ignores.
    std::fflush(stdout);
    // An ignored signal stays ignored across exec, hence the reset before the command starts. Both
    // handlers are put back before the error below can be thrown.
    auto old_pipe = std::signal(SIGPIPE, SIG_DFL);
    auto old_fsize = std::signal(SIGXFSZ, SIG_DFL);
    int status = std::system(cmd.c_str());
    std::signal(SIGXFSZ, old_fsize);
    std::signal(SIGPIPE, old_pipe);
    if (status != 0)
        throw CError("Command '" + cmd + "' returned error code " + strg(status));
}

std::string myasctime(double t, int offs)
{
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm;
    localtime_r(&tt, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y", &tm);
    std::string s = buf;
    // offs drops characters from the front: from "Thu Jan  1 00:00:00 1970", 4 removes the weekday
    // and 11 leaves time and year. A negative offs, or one past the end, gives an empty string.
    return offs < 0 || static_cast<size_t>(offs) >= s.size() ? "" : s.substr(offs);
}

double justnow()
{
    timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<double>(tv.tv_sec);
}

double round_decimal(double val, double digits)
{
    if (val == 0 || digits <= 0)
        return 0;
    // For 1234.5 and 2 digits, log10 is about 3.09 and n = floor(-1.09) = -2, so p = 100 and
    // round(12.345) * 100 = 1200. For 0.012345, n = 3 and the result is 12 / 1000. Zero is handled
    // above because its logarithm is infinite.
    int n = static_cast<int>(std::floor(digits - std::log10(std::fabs(val))));
    double sign = val < 0 ? -1 : 1;
    // Divide by exact powers of ten where the scale is negative, so that
    // 1234.5 becomes exactly 1200.
    if (n >= 0) {
        double p = std::pow(10.0, n);
        return sign * std::round(std::fabs(val) * p) / p;
    }
    double p = std::pow(10.0, -n);
    return sign * std::round(std::fabs(val) / p) * p;
}

void unique(std::vector<double>& V, double tolabs, double tolrel)
{
    if (V.empty())
        return;
    std::vector<double> out{V[0]};
    // Compares with the last value kept, not with the neighbour, so small steps add up: with
    // tolabs 1 and tolrel 0, {0, 0.6, 1.2} keeps 0 and 1.2. Equal values that are not next to each
    // other are found only if V is sorted.
    for (size_t i = 1; i < V.size(); ++i)
        if (std::fabs(V[i] - out.back()) > tolabs + tolrel * std::fabs(out.back()))
            out.push_back(V[i]);
    V = out;
}

int sorted(const std::vector<double>& V)
{
    if (V.size() < 2)
        throw CError("vector too short to determine sorting");
    int dir = V.back() > V.front() ? 1 : V.back() < V.front() ? -1 : 0;
    if (dir == 0)
        return 0;
    // The ends gave the direction, and each step must follow it strictly; equal neighbours give 0.
    // The negated comparisons make a value that is not a number give 0 too.
    for (size_t i = 0; i + 1 < V.size(); ++i)
        if (dir > 0 ? !(V[i + 1] > V[i]) : !(V[i + 1] < V[i]))
            return 0;
    return dir;
}

bool is_equidist(double* step, const std::vector<double>& V)
{
    size_t n = V.size();
    if (n < 2)
        throw CError("vector too short to determine equidistance");
    // Values that span more than the largest double are measured and
    // compared in halves: halving them is exact.
    const double f = std::isfinite(V.back() - V.front()) ? 1 : 0.5;
    const double step_f = (f * V.back() - f * V.front()) / static_cast<double>(n - 1);
    *step = step_f / f;
    // Each inner value is compared with its place on the line between the ends, so rounding errors
    // do not add up along V. For {0, 1, 3} the step is 1.5 and the value 1 fails; *step is set all
    // the same. The absolute term leaves a tolerance when the step is 0.
    for (size_t i = 1; i + 1 < n; ++i)
        if (std::fabs(f * V[i] - (f * V.front() + static_cast<double>(i) * step_f)) >
            std::fabs(step_f) * 1e-12 + f * 1e-200)
            return false;
    return true;
}

namespace {

constexpr size_t integration_limit = 20000;

// The GSL key of the Gauss-Kronrod rule of modes 1 to 6.
int qag_key(unsigned mode)
{
    static const int keys[] = {GSL_INTEG_GAUSS61, GSL_INTEG_GAUSS51,
                               GSL_INTEG_GAUSS41, GSL_INTEG_GAUSS31,
                               GSL_INTEG_GAUSS21, GSL_INTEG_GAUSS15};
    // Needs a mode from 1 to 6; Integrate handles 0 and 7 before it comes here.
    return keys[mode - 1];
}

}  // namespace

IntegrationWorkspace::IntegrationWorkspace()
    : w_(gsl_integration_workspace_alloc(integration_limit))
{
    // Reached when the GSL error handler returns instead of aborting.
    if (!w_)
        throw std::bad_alloc();
}

IntegrationWorkspace::~IntegrationWorkspace()
{
    gsl_integration_workspace_free(w_);
}

double Integrate(double (*func_)(double, void*), void* data_, double low,
                 double hig, unsigned mode, double epsabs, double epsrel,
                 IntegrationWorkspace* ws)
{
    // An infinite end decides the routine by itself; mode matters, and is checked, only for a
    // finite range.
    bool inf_low = std::isinf(low) && low < 0;
    bool inf_hig = std::isinf(hig) && hig > 0;
    if (!inf_low && !inf_hig && mode > 7)
        throw CError("invalid mode in mystd::Integrate");
    gsl_function F{func_, data_};
    double result = 0, abserr = 0;
    if (!inf_low && !inf_hig && mode == 0) {
        size_t neval;
        // This rule needs no workspace, so it returns before one is allocated.
        gsl_integration_qng(&F, low, hig, epsabs, epsrel, &result, &abserr, &neval);
        return result;
    }
    // Without a workspace from the caller, one is made for this call and freed on return; passing
    // ws saves that allocation in repeated calls.
    std::unique_ptr<IntegrationWorkspace> own;
    if (!ws) {
        own = std::make_unique<IntegrationWorkspace>();
        ws = own.get();
    }
    gsl_integration_workspace* w = ws->get();
    // Must not exceed the size that the workspace was allocated with; both use the same constant.
    const size_t lim = integration_limit;
    if (inf_low && inf_hig)
        gsl_integration_qagi(&F, epsabs, epsrel, lim, w, &result, &abserr);
    else if (inf_low)
        gsl_integration_qagil(&F, hig, epsabs, epsrel, lim, w, &result, &abserr);
    else if (inf_hig)
        gsl_integration_qagiu(&F, low, epsabs, epsrel, lim, w, &result, &abserr);
    else if (mode == 7)
        gsl_integration_qags(&F, low, hig, epsabs, epsrel, lim, w, &result, &abserr);
    else
        gsl_integration_qag(&F, low, hig, epsabs, epsrel, lim, qag_key(mode), w,
                            &result, &abserr);
    return result;
}

}  // namespace mystd
