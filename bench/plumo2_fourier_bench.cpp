// Speed of the cosine Fourier transform "_fc": 1000 scans of 4097 points
// and 10000 scans of 101 points, each timed beside FFTW alone doing the
// same transforms in a plain loop (one plan per size, fftw_execute_r2r).
// Run it from an optimised build (-DBUILD_BENCH=ON). A command that stores
// no result, or one that is not FFTW's, ends the benchmark with status 1
// before its figure.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fftw3.h>

#include "core/online_memory.h"
#include "ops/fourier_cosine.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void clear_memory()
{
    for (CEle& e : NOlm::MOM)
        e.predelete();
    NOlm::MOM.clear();
    NOlm::FSel = CList();
    NOlm::FSelOld = CList();
}

COld data_file(unsigned nscans, unsigned npoints)
{
    COld d;
    d.name = "bench";
    d.xco = CCoord("t", "ps");
    d.yco = CCoord("I", "");
    d.ZCo = {CCoord("q", "")};
    for (unsigned j = 0; j < nscans; ++j) {
        CScan s;
        s.x.resize(npoints);
        s.y.resize(npoints);
        for (unsigned i = 0; i < npoints; ++i) {
            s.x[i] = 0.01 * i;
            s.y[i] = std::exp(-s.x[i] * (1 + 0.001 * j));
        }
        s.z = {static_cast<double>(j)};
        d.VS.push_back(s);
    }
    return d;
}

[[noreturn]] void fail(const std::string& what)
{
    std::fflush(stdout);
    std::fprintf(stderr, "plumo2_fourier_bench: %s\n", what.c_str());
    std::exit(1);
}

// The transform of the y values as FFTW gives it on arrays of its own,
// divided by sqrt(2n) as "_fc" divides it.
std::vector<double> fftw_transform(const std::vector<double>& y)
{
    const int n = static_cast<int>(y.size());
    double* in = fftw_alloc_real(y.size());
    double* out = fftw_alloc_real(y.size());
    fftw_plan p = fftw_plan_r2r_1d(n, in, out, FFTW_REDFT00, FFTW_ESTIMATE);
    std::copy(y.begin(), y.end(), in);
    fftw_execute(p);
    std::vector<double> Y(out, out + n);
    for (double& v : Y)
        v /= std::sqrt(2.0 * n);
    fftw_destroy_plan(p);
    fftw_free(in);
    fftw_free(out);
    return Y;
}

// "_fc" on the file; returns the seconds; the command must store one
// result whose first and last scans are FFTW's transforms.
double time_command(const COld& d)
{
    clear_memory();
    NOlm::OloAdd(&d);
    const Clock::time_point t0 = Clock::now();
    NSpecial::FourierCosine();
    const double t = seconds_since(t0);
    if (NOlm::MOM.size() != 2 || !NOlm::MOM[1].D())
        fail("_fc stored no result");
    const COld& r = *NOlm::MOM[1].D();
    if (r.nScan() != d.nScan() || r.VS.front().y != fftw_transform(d.VS.front().y) ||
        r.VS.back().y != fftw_transform(d.VS.back().y))
        fail("_fc gave another transform than FFTW");
    return t;
}

// FFTW alone: the same transforms, each scan's y in an input array of its
// own (FFTW's alignment, as new-array execution requires), into one output.
double time_fftw(const COld& d, unsigned npoints)
{
    std::vector<double*> inputs;
    for (const CScan& s : d.VS) {
        inputs.push_back(static_cast<double*>(fftw_malloc(sizeof(double) * npoints)));
        std::copy(s.y.begin(), s.y.end(), inputs.back());
    }
    double* out = static_cast<double*>(fftw_malloc(sizeof(double) * npoints));
    fftw_plan p = fftw_plan_r2r_1d(static_cast<int>(npoints), inputs[0], out, FFTW_REDFT00,
                                   FFTW_ESTIMATE);
    double sum = 0;
    const Clock::time_point t0 = Clock::now();
    for (double* in : inputs) {
        fftw_execute_r2r(p, in, out);
        sum += out[0];
    }
    const double t = seconds_since(t0);
    fftw_destroy_plan(p);
    for (double* in : inputs)
        fftw_free(in);
    fftw_free(out);
    if (!(sum > 0))
        fail("FFTW alone gave an unexpected transform");
    return t;
}

// The best of several runs of each, as the machine may be busy.
void compare(unsigned nscans, unsigned npoints)
{
    constexpr int kRuns = 5;
    const COld d = data_file(nscans, npoints);
    double t_fftw = 1e30, t_cmd = 1e30;
    for (int r = 0; r < kRuns; ++r) {
        t_fftw = std::min(t_fftw, time_fftw(d, npoints));
        t_cmd = std::min(t_cmd, time_command(d));
    }
    std::printf("%5u scans of %4u points: _fc %.4f s, FFTW alone %.4f s, ratio %.2f"
                " (best of %d)\n",
                nscans, npoints, t_cmd, t_fftw, t_cmd / t_fftw, kRuns);
}

std::string load_average()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

}  // namespace

int main()
{
    std::printf("load average before: %s\n", load_average().c_str());
    compare(1000, 4097);
    compare(10000, 101);
    clear_memory();
    std::printf("load average after: %s\n", load_average().c_str());
    return 0;
}
