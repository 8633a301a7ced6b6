// Side-by-side speed of plumo2 against the tools a scientist could pick
// instead, each pair timed in this one process on the same data:
//   expr   (a^2/sin(2*pi/b))-a/2 over 10^6 points: plumo2's evaluation of a
//          whole scan, muparser (when built with it) and a plain C++ loop;
//   load   an ASCII-96 and an ASCII-01 file: plumo2's readers against
//          fgets plus strtod of the same lines; and the peak memory of
//          loading an ASCII-96, an ASCII-01 and a y08 file, each in a
//          process of its own, against the bytes of the arrays stored;
//   fit    "cf" on 1000 Lorentzian scans of 1000 points, plain and
//          convolved with a 100-point resolution (the data are written as
//          ASCII-01 files for the scipy script of bench/);
//   start  plumo2 started and ended by "qui", with its four windows on a
//          stand-in gnuplot.
// Each figure is the best of several repetitions; a figure of one thread
// is its processor time, the fits and the start are timed on the clock
// (the fits also in processor seconds). Lines "figure <name>
// <value>" are read by side_by_side.sh, which adds scipy and prints the
// ratios. A side that cannot run, or gives a wrong result, ends the
// benchmark with a message and status 1 before its figure.
//
// Usage: plumo2_side_by_side <work directory> <plumo2 program> <stand-in directory>
//        plumo2_side_by_side --load-peak <i96|a01|y08> <file>   (one peak, spawned by the first)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef HAVE_MUPARSER
#include <muParser.h>
#endif

#include "core/line_input.h"
#include "core/online_memory.h"
#include "expr/func.h"
#include "expr/grammar.h"
#include "expr/tree.h"
#include "files/file_in.h"
#include "files/file_out.h"
#include "ops/curve_file.h"
#include "ops/fit.h"

namespace {

using Clock = std::chrono::steady_clock;

double wall_seconds(const std::function<void()>& f)
{
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double cpu_clock(clockid_t id)
{
    timespec t;
    clock_gettime(id, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The processor time of this thread: on a shared, busy machine a figure
// of one thread is then not the time spent waiting for a processor.
double seconds(const std::function<void()>& f)
{
    const double t0 = cpu_clock(CLOCK_THREAD_CPUTIME_ID);
    f();
    return cpu_clock(CLOCK_THREAD_CPUTIME_ID) - t0;
}

double best_of(int n, const std::function<void()>& f)
{
    double best = 1e300;
    for (int r = 0; r < n; ++r)
        best = std::min(best, seconds(f));
    return best;
}

// A side that cannot run: the benchmark ends without its figure.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

std::FILE* open_file(const std::string& path, const char* mode)
{
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f)
        fail("cannot open " + path + ": " + std::strerror(errno));
    return f;
}

// Closes a file written for a side; a write that failed ends the benchmark.
void close_written(std::FILE* f, const std::string& path)
{
    const bool failed = std::ferror(f) != 0;
    if (std::fclose(f) != 0 || failed)
        fail("cannot write " + path);
}

void figure(const char* name, double value)
{
    std::printf("figure %s %.6g\n", name, value);
    std::fflush(stdout);
}

void clear_memory()
{
    for (CEle& e : NOlm::MOM)
        e.predelete();
    NOlm::MOM.clear();
    NOlm::FSel = CList();
}

PTree parse(const std::string& text)
{
    PTree t;
    user_xaxparse(text.c_str(), &t);
    return t;
}

// ---- expression ----

void expression()
{
    constexpr size_t n = 1000000;
    std::vector<double> a(n), b(n), out(n);
    for (size_t i = 0; i < n; ++i) {
        a[i] = 1 + 1e-6 * static_cast<double>(i);
        b[i] = 3.5 + 0.5 * std::sin(0.001 * static_cast<double>(i));
    }
    clear_memory();
    COld d;
    CScan s;
    s.x = a;
    s.y = b;
    d.VS.push_back(s);
    NOlm::OloAdd(&d);
    const PTree tree = parse("(x^2/sin(2*pi/y))-x/2");
    const double plumo2 = best_of(7, [&] { tree->tree_vec_val(&out, 0, 0); });
    const double check = out[n / 2];
    const double plain = best_of(7, [&] {
        const double pi = 3.141592653589793;
        for (size_t i = 0; i < n; ++i)
            out[i] = (a[i] * a[i] / std::sin(2 * pi / b[i])) - a[i] / 2;
    });
    std::printf("expr: plumo2 %.2f ms, plain loop %.2f ms (value %.12g / %.12g)\n",
                plumo2 * 1e3, plain * 1e3, check, out[n / 2]);
    if (!(std::fabs(check - out[n / 2]) <= 1e-12 * std::fabs(out[n / 2])))
        fail("expr: plumo2 and the plain loop disagree");
    figure("expr_plumo2_s", plumo2);
    figure("expr_plain_s", plain);
#ifdef HAVE_MUPARSER
    mu::Parser p;
    double va = 0, vb = 0;
    p.DefineVar("a", &va);
    p.DefineVar("b", &vb);
    p.SetExpr("(a^2/sin(2*_pi/b))-a/2");
    const double mup = best_of(7, [&] {
        for (size_t i = 0; i < n; ++i) {
            va = a[i];
            vb = b[i];
            out[i] = p.Eval();
        }
    });
    std::printf("expr: muparser %.2f ms (value %.12g)\n", mup * 1e3, out[n / 2]);
    if (!(std::fabs(check - out[n / 2]) <= 1e-12 * std::fabs(check)))
        fail("expr: plumo2 and muparser disagree");
    figure("expr_muparser_s", mup);
#endif
    clear_memory();
}

// ---- loading ----

// fgets plus strtod of every number in the lines of the file.
double fgets_strtod(const std::string& path)
{
    double sum = 0;
    std::FILE* f = open_file(path, "r");
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        const char* p = line;
        for (;;) {
            char* end;
            const double v = std::strtod(p, &end);
            if (end == p)
                break;
            sum += v;
            p = end;
        }
    }
    std::fclose(f);
    return sum;
}

using Reader = void (*)(std::FILE*, std::string);

// Adds the file to the memory with the reader; a file the reader refuses
// ends the benchmark.
void load_file(Reader reader, const std::string& path)
{
    std::FILE* f = open_file(path, "r");
    try {
        reader(f, path);
    } catch (const std::exception& e) {
        std::fclose(f);
        fail(path + ": " + e.what());
    }
    std::fclose(f);
}

// The file alone in the memory, as a data file.
void load_into_memory(Reader reader, const std::string& path)
{
    clear_memory();
    load_file(reader, path);
    if (NOlm::MOM.size() != 1 || !NOlm::MOM[0].D())
        fail(path + ": no data file loaded");
}

double load_with(Reader reader, const std::string& path)
{
    return best_of(5, [&] { load_into_memory(reader, path); });
}

void write_i96(const std::string& path, unsigned nspec, unsigned nchan)
{
    std::FILE* f = open_file(path, "w");
    std::fprintf(f, "ASCII-96\n(a24,a56)               \n");
    std::fprintf(f, "%-24s%-56s\n%-24s%-56s\n%-24s%-56s\n%-24s%-56s\n", "fil", "big", "tit", "t",
                 "doc", "", "dir", "");
    std::fprintf(f, "&eob 2 (end of block)  ------------------------\n(a24,i16)               \n");
    std::fprintf(f, "&eob 3 (end of block)  ------------------------\n(a24,a24,g20.10)        \n");
    std::fprintf(f, "&eob 4 (end of block)  ------------------------\n(a4,a24,a24)            \n");
    std::fprintf(f, "%-4s%-24s%-24s\n%-4s%-24s%-24s\n%-4s%-24s%-24s\n", "x", "energy", "meV", "y",
                 "counts", "1", "z", "q", "A-1");
    std::fprintf(f, "&eob 5 (end of block)  ------------------------\n(a80)                   \n");
    std::fprintf(f, "&eob 6 (end of block)  ------------------------\n");
    std::fprintf(f, "(2i8)                   \n(i16,4g16.8/5g16.8)     \n(3(2x,g16.8))           \n");
    std::fprintf(f, "%8u%8u\n", nspec, 1u);
    for (unsigned k = 1; k <= nspec; ++k) {
        std::fprintf(f, "&spectrum %3u\n%16u  %16.8G\n", k, nchan, 0.1 * k);
        for (unsigned i = 0; i < nchan; ++i)
            std::fprintf(f, "  %16.8G  %16.8G  %16.8G\n", 0.001 * i - 5, std::sin(0.01 * i + k),
                         0.01 * (1 + i % 7));
    }
    close_written(f, path);
}

void write_a01_data(const std::string& path, const std::vector<CScan>& scans)
{
    std::FILE* f = open_file(path, "w");
    std::fprintf(f, "ASCII-01 Hzq\ntyp D\nfil %s\nx   t\ny   y\nz0  j\n",
                 path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1).c_str());
    for (size_t j = 0; j < scans.size(); ++j) {
        std::fprintf(f, "scn %zu\nZ   1\n%18.10g\nXY  %zu\n", j, static_cast<double>(j),
                     scans[j].x.size());
        for (size_t i = 0; i < scans[j].x.size(); ++i)
            std::fprintf(f, "%20.15g %20.15g\n", scans[j].x[i], scans[j].y[i]);
    }
    std::fprintf(f, "eof\n");
    close_written(f, path);
}

// The bytes of the arrays of the data files in memory.
double stored_bytes()
{
    double bytes = 0;
    for (const CEle& e : NOlm::MOM)
        for (const CScan& sc : e.D()->VS)
            bytes += sizeof(double) *
                     static_cast<double>(sc.x.size() + sc.y.size() + sc.dy.size() + sc.z.size() +
                                         sc.dz.size());
    return bytes;
}

// A value in kB of the process's status ("VmRSS", "VmHWM").
double status_kb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, std::strlen(key), key) == 0 && line[std::strlen(key)] == ':')
            return std::strtod(line.c_str() + std::strlen(key) + 1, nullptr);
    fail(std::string("no ") + key + " in /proc/self/status");
}

Reader reader_of(const std::string& kind)
{
    if (kind == "i96")
        return &NFileIn::Load_96;
    if (kind == "a01")
        return &NFileIn::Load_01;
    if (kind == "y08")
        return &NFileIn::Load_08;
    fail("unknown kind of file " + kind);
}

// In a process of its own (--load-peak): the growth of the resident set
// at its highest while the file loads, and the bytes of the arrays stored.
void load_peak(const std::string& kind, const std::string& path)
{
    const Reader reader = reader_of(kind);
    {
        // "5" resets the highest resident set to the present one.
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.close();
        if (!reset)
            fail("cannot reset the peak memory through /proc/self/clear_refs");
    }
    const double before = status_kb("VmRSS");
    load_into_memory(reader, path);
    const double peak = 1024 * (status_kb("VmHWM") - before), stored = stored_bytes();
    std::printf("load %s: peak memory %.1f MB while loading, arrays stored %.1f MB\n",
                kind.c_str(), peak / 1048576, stored / 1048576);
    figure(("load_" + kind + "_peak_bytes").c_str(), peak);
    figure(("load_" + kind + "_stored_bytes").c_str(), stored);
}

// Waits for the spawned process; anything but status 0 ends the benchmark.
void wait_for(pid_t pid, const std::string& what)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(what + " did not end with status 0");
}

// The path of this program, to spawn it for one peak of memory.
std::string this_program()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        fail("cannot find this program through /proc/self/exe");
    return std::string(path, static_cast<size_t>(n));
}

void peak_in_own_process(const std::string& kind, const std::string& path)
{
    std::string self = this_program(), flag = "--load-peak", k = kind, p = path;
    char* const argv[] = {self.data(), flag.data(), k.data(), p.data(), nullptr};
    std::fflush(stdout);
    pid_t pid;
    const int err = posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0)
        fail("cannot start " + self + ": " + std::strerror(err));
    wait_for(pid, "the peak memory of loading " + path);
}

void loading(const std::string& dir)
{
    constexpr unsigned nscans = 100, npoints = 10000;
    const std::string i96 = dir + "/big.i96", a01 = dir + "/big.a01", y08 = dir + "/big.y08";
    write_i96(i96, nscans, npoints);
    std::vector<CScan> scans(nscans);
    for (size_t j = 0; j < scans.size(); ++j)
        for (unsigned i = 0; i < npoints; ++i)
            scans[j].push_xy(0.001 * i - 5, std::sin(0.01 * i + static_cast<double>(j)));
    write_a01_data(a01, scans);
    for (const auto& [name, path, reader] :
         {std::tuple{"i96", i96, &NFileIn::Load_96}, std::tuple{"a01", a01, &NFileIn::Load_01}}) {
        const double plumo2 = load_with(reader, path);
        const COld& d = *NOlm::MOM[0].D();
        if (d.nScan() != nscans || d.nPts() != npoints)
            fail(path + ": loaded with other scans than written");
        double sum = 0;
        const double plain = best_of(5, [&] { sum = fgets_strtod(path); });
        std::printf("load %s: plumo2 %.1f ms, fgets+strtod %.1f ms (checksum %.6g)\n", name,
                    plumo2 * 1e3, plain * 1e3, sum);
        figure((std::string("load_") + name + "_plumo2_s").c_str(), plumo2);
        figure((std::string("load_") + name + "_plain_s").c_str(), plain);
    }
    std::FILE* f = open_file(y08, "w");
    NFileOut::Save_y08(f, &NOlm::MOM[0]);
    close_written(f, y08);
    clear_memory();
    peak_in_own_process("i96", i96);
    peak_in_own_process("a01", a01);
    peak_in_own_process("y08", y08);
    for (const std::string& path : {i96, a01, y08})
        std::remove(path.c_str());
}

// ---- fits ----

constexpr unsigned kScans = 1000, kPoints = 1000, kResolution = 100;
constexpr double kStep = 0.01;

std::vector<double> grid(unsigned n)
{
    std::vector<double> x(n);
    for (unsigned i = 0; i < n; ++i)
        x[i] = (i - 0.5 * (n - 1)) * kStep;
    return x;
}

// Amplitude, half width and centre of scan j.
std::vector<double> truth(unsigned j)
{
    return {1 + 0.001 * j, 0.2 + 0.0002 * j, 0.3 * std::sin(0.01 * j)};
}

// The curve file of the fit, on data file kd (and resolution kconv), with
// the parameters of scan j from pars(j).
void add_curve(bool conv, unsigned kd, unsigned kconv,
               const std::function<std::vector<double>(unsigned)>& pars)
{
    COlc c;
    c.kconv = kconv;
    NCurveFile::setFunction(&c, conv ? "conv(p0*cauchy(t-p2,p1),0)" : "p0*cauchy(t-p2,p1)");
    c.kd = kd;
    c.VC.resize(kScans);
    for (unsigned j = 0; j < kScans; ++j)
        c.VC[j].P = pars(j);
    NOlm::OloAdd(&c);
}

// The data of the fits, written for scipy too: fit.a01 and res.a01; the
// convolved data in fitconv.a01.
void write_fit_files(const std::string& dir)
{
    CScan res;
    res.x = grid(kResolution);
    for (double u : res.x)
        res.y.push_back(std::exp(-u * u / (2 * 0.05 * 0.05)) * (1 + u));
    write_a01_data(dir + "/res.a01", {res});
    for (bool conv : {false, true}) {
        clear_memory();
        unsigned kconv = static_cast<unsigned>(-1);
        if (conv) {
            COld r;
            r.VS.push_back(res);
            NOlm::OloAdd(&r);
            kconv = 0;
        }
        const unsigned kd = static_cast<unsigned>(NOlm::MOM.size());
        COld d;
        d.VS.resize(kScans);
        for (CScan& s : d.VS)
            s.x = grid(kPoints);
        NOlm::OloAdd(&d);
        add_curve(conv, kd, kconv, truth);
        std::vector<CScan> scans = NOlm::MOM[kd].D()->VS;
        for (unsigned j = 0; j < kScans; ++j) {
            NOlm::MOM[kd + 1].C()->T->tree_curve_val_vec(&scans[j].y, scans[j].x, kd + 1, j);
            for (unsigned i = 0; i < kPoints; ++i)
                scans[j].y[i] += 1e-3 * std::sin(7.3 * i + j);
        }
        write_a01_data(dir + (conv ? "/fitconv.a01" : "/fit.a01"), scans);
    }
    clear_memory();
}


// "cf" on the curve file of the formula, fitted to the loaded data file;
// what it prints goes to /dev/null. Returns the scans fitted per second.
double fit(const std::string& dir, bool conv)
{
    clear_memory();
    unsigned kconv = static_cast<unsigned>(-1);
    if (conv) {
        load_file(&NFileIn::Load_01, dir + "/res.a01");
        kconv = 0;
    }
    const unsigned kd = static_cast<unsigned>(NOlm::MOM.size());
    load_file(&NFileIn::Load_01, dir + (conv ? "/fitconv.a01" : "/fit.a01"));
    add_curve(conv, kd, kconv, [](unsigned) { return std::vector<double>{0.7, 0.3, 0.05}; });
    NOlm::FSel = CList();
    NOlm::FSel.V.push_back(kd + 1);
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    const double cpu0 = cpu_clock(CLOCK_PROCESS_CPUTIME_ID);
    std::string error;
    const double s = wall_seconds([&] {
        try {
            NCurveFile::Fit(false);
        } catch (const std::exception& e) {
            error = e.what();
        }
    });
    const double cpu = cpu_clock(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(null);
    close(saved);
    if (!error.empty())
        fail(std::string("cf ") + (conv ? "convolved" : "plain") + ": " + error);
    double worst = 0;
    for (unsigned j = 0; j < kScans; ++j) {
        const std::vector<double>& P = NOlm::MOM[kd + 1].C()->VC[j].P;
        worst = std::max(worst, std::fabs(P[0] / truth(j)[0] - 1));
    }
    std::printf("fit %s: plumo2 %.1f scans/s, %.1f scans per processor second (largest "
                "relative error of the amplitude %.1e)\n",
                conv ? "convolved" : "plain", kScans / s, kScans / cpu, worst);
    if (!(worst < 1e-3))
        fail("cf did not find the amplitudes the data were made with");
    figure(conv ? "fit_conv_plumo2_scans_per_cpu_s" : "fit_plain_plumo2_scans_per_cpu_s",
           kScans / cpu);
    clear_memory();
    return kScans / s;
}

// ---- start and quit ----

// Spawned, not forked: a fork of this large process would time its own
// copy. The program is started by its absolute path, since it starts in
// the work directory.
double start_and_quit(const std::string& plumo2, const std::string& stand_in,
                      const std::string& dir)
{
    char resolved[PATH_MAX];
    if (!realpath(plumo2.c_str(), resolved))
        fail("cannot find " + plumo2 + ": " + std::strerror(errno));
    std::string prog = resolved;
    std::string path = "PATH=" + stand_in + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    std::string home = "HOME=" + dir, display = "DISPLAY=stand-in:0", logname = "LOGNAME=bench";
    char* const argv[] = {prog.data(), nullptr};
    char* const envp[] = {path.data(), home.data(), display.data(), logname.data(), nullptr};
    std::vector<double> times;
    for (int r = 0; r < 21; ++r) {
        int in[2];
        if (pipe(in) != 0)
            fail(std::string("no pipe for plumo2: ") + std::strerror(errno));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        const auto t0 = Clock::now();
        pid_t pid;
        const int err = posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv, envp);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        if (err != 0) {
            close(in[1]);
            fail("cannot start " + prog + ": " + std::strerror(err));
        }
        const bool written = write(in[1], "qui\n", 4) == 4;
        close(in[1]);
        wait_for(pid, prog + " started and ended by qui");
        if (!written)
            fail("cannot write to " + prog);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void run(const std::string& dir, const std::string& plumo2, const std::string& stand_in)
{
    NRead::exemac("\\d cv_mode -1");
    expression();
    loading(dir);
    write_fit_files(dir);
    figure("fit_plain_plumo2_scans_per_s", fit(dir, false));
    figure("fit_conv_plumo2_scans_per_s", fit(dir, true));
    const double start = start_and_quit(plumo2, stand_in, dir);
    std::printf("start and quit: plumo2 %.1f ms (median of 21)\n", start * 1e3);
    figure("start_quit_s", start);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool peak = argc == 4 && std::string(argv[1]) == "--load-peak";
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s <work directory> <plumo2> <stand-in directory>\n"
                     "       %s --load-peak <i96|a01|y08> <file>\n",
                     argv[0], argv[0]);
        return 2;
    }
    NFunctions::Register();
    try {
        if (peak)
            load_peak(argv[2], argv[3]);
        else
            run(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "plumo2_side_by_side: %s\n", e.what());
        return 1;
    }
    return 0;
}
