// Speed of a macro file in the input layer: files of n and 2n lines, each
// included by one typed line and read to its end line by line as the
// command loop reads them, timed side by side in this run. The lines mix
// plain words, calls of a text macro and comments. A reading in time
// linear in the lines gives a ratio near 2; one that copies the pending
// text for every line gives a ratio near 4.
// Run it from an optimised build (-DBUILD_BENCH=ON); the argument is a
// scratch directory.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/line_input.h"

namespace {

using Clock = std::chrono::steady_clock;

// A macro file of n lines; returns its path.
std::string macro_file(const std::string& dir, unsigned n)
{
    std::string path = dir + "/lines" + std::to_string(n) + ".mac";
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("\\v off \\d word some words\n", f);
    for (unsigned i = 1; i < n; ++i) {
        switch (i % 3) {
        case 0: std::fprintf(f, "fm 10 %u x\n", i); break;
        case 1: std::fputs("0 \\word\n", f); break;
        default: std::fputs("\\! a comment\n", f); break;
        }
    }
    std::fclose(f);
    return path;
}

// Seconds to read every line of the file; *lines gets their number.
double time_file(const std::string& path, const std::string& dir, unsigned* lines)
{
    std::string typed = dir + "/typed";
    std::FILE* t = std::fopen(typed.c_str(), "w");
    std::fprintf(t, "\\i %s\n", path.c_str());
    std::fclose(t);
    std::FILE* in = std::fopen(typed.c_str(), "r");
    NRead::SetInput(in);
    *lines = 0;
    const Clock::time_point t0 = Clock::now();
    try {
        for (;;) {
            NRead::readln("? > ");
            ++*lines;
        }
    } catch (const NRead::EndOfInput&) {
    }
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    NRead::SetInput(stdin);
    std::fclose(in);
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: plumo2_macro_bench <scratch directory>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const unsigned n = 200000;
    const std::string small = macro_file(dir, n), large = macro_file(dir, 2 * n);
    // The comments print their lines: they go to /dev/null.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    double best_small = 1e30, best_large = 1e30;
    unsigned lines_small = 0, lines_large = 0;
    for (int rep = 0; rep < 3; ++rep) {
        best_small = std::min(best_small, time_file(small, dir, &lines_small));
        best_large = std::min(best_large, time_file(large, dir, &lines_large));
    }
    std::fprintf(stderr, "macro file of %u lines: %.3f s\n", lines_small, best_small);
    std::fprintf(stderr, "macro file of %u lines: %.3f s\n", lines_large, best_large);
    std::fprintf(stderr, "ratio of the times, 2n lines / n lines: %.2f\n", best_large / best_small);
    unlink(small.c_str());
    unlink(large.c_str());
    return 0;
}
