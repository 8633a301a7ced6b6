// Speed of the cosine Fourier transform "_fc": 1000 scans of 4097 points
// and 10000 scans of 101 points, each timed beside FFTW alone doing the
// same transforms in a plain loop (one plan per size, fftw_execute_r2r).
// Run it from an optimised build (-DBUILD_BENCH=ON).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

// "_fc" on the file; returns the seconds and checks that it stored one result.
double time_command(const COld& d)
{
    clear_memory();
    NOlm::OloAdd(&d);
    const Clock::time_point t0 = Clock::now();
    NSpecial::FourierCosine();
    const double t = seconds_since(t0);
    if (NOlm::MOM.size() != 2)
        std::printf("  (the command stored no result)\n");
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
        std::printf("  (unexpected transform)\n");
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

}  // namespace

int main()
{
    compare(1000, 4097);
    compare(10000, 101);
    clear_memory();
    return 0;
}
