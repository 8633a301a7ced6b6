// Curve fitting: checks, the minimisation of each scan, quality values and the fit's printed lines.
#include "ops/fit.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "expr/tree.h"
#include "ops/fit_residuals.h"
#include "ops/fit_tune.h"

namespace NCurveFile {

namespace {

// allow_slow_conv as the command asks, and true again however it ends.
class SlowConvolution {
public:
    explicit SlowConvolution(bool allow) { allow_slow_conv = allow; }
    ~SlowConvolution() { allow_slow_conv = true; }
    SlowConvolution(const SlowConvolution&) = delete;
    SlowConvolution& operator=(const SlowConvolution&) = delete;
};

// The data file of curve file c, checked for a fit.
const COld& data_of(const COlc& c)
{
    if (!c.T->has_farg)
        throw CError("curve has no formal argument t");
    if (c.kd >= NOlm::MOM.size())
        throw CError("number of data file out of range");
    const COld* d = NOlm::MOM[c.kd].D();
    if (!d)
        throw CError("is not a data file");
    if (d->nScan() != c.nScan())
        throw CError("data file and curve file have different number of scans");
    return *d;
}

// Coefficient of determination; the spread of y is summed about the mean,
// the same value as sum y^2 - (sum y)^2 / n without its cancellation.
double determination(const std::vector<double>& y, double fnorm)
{
    double mean = 0;
    for (double v : y)
        mean += v;
    mean /= static_cast<double>(y.size());
    double spread = 0;
    for (double v : y)
        spread += (v - mean) * (v - mean);
    if (spread == 0)
        return -1;
    return 1 - fnorm * fnorm / spread;
}

void store_quality(CCurve* cu, const CScan& s, const lm_control_type& control)
{
    const double nd = static_cast<double>(s.y.size());
    cu->Quality[0] = control.info;
    cu->Quality[1] = determination(s.y, control.fnorm);
    cu->Quality[2] = control.fnorm * control.fnorm / nd;
}

void print_result(const CCurve& cu, const std::vector<unsigned>& free,
                  const lm_control_type& control)
{
    for (unsigned ip : free)
        std::printf(" %12g", cu.P[ip]);
    std::printf(" (%3d->%9.7g)%s\n", control.nfev, cu.Quality[NFitTune::mFitMetric],
                lm_shortmsg[control.info]);
}

// The outcome of the fit of one scan, before it is stored.
struct ScanFit {
    std::vector<double> P;         // all parameters after the fit
    lm_control_type control;       // fnorm, nfev and info of the minimiser
    std::string messages;          // failures of evaluations, for the error stream
    bool fitted = false;           // the scan had a free parameter and was fitted
    bool failed = false;           // an evaluation failed: the scan keeps its start values
    std::exception_ptr error;      // anything else that went wrong
};

// Fits scan j of curve file k; the scan's parameters hold the trial values
// meanwhile and their start values again at the end. messages: where the
// failures of evaluations go (null: the error stream).
ScanFit fit_scan(unsigned k, unsigned j, const lm_control_type& control0,
                 std::string* messages)
{
    FitRecord r;
    r.fc = NOlm::MOM.at(k).C();
    if (!r.fc)
        throw CError("is not a curve file");
    r.fd = &data_of(*r.fc);
    r.k = k;
    r.j = j;
    r.free = free_parameters(*r.fc, j);
    r.messages = messages;
    CCurve& cu = r.fc->VC.at(j);
    ScanFit out;
    out.control = control0;
    out.P = cu.P;
    if (r.free.empty())
        return out;
    std::vector<double> par;
    for (unsigned ip : r.free)
        par.push_back(cu.P.at(ip));
    r.timeout = static_cast<double>(std::time(nullptr)) + NFitTune::maxtime;
    const CScan& s = r.fd->VS.at(j);
    lm_minimize(static_cast<int>(s.size()), static_cast<int>(par.size()), par.data(),
                globalEvaluate, globalPrintout, &r, &out.control);
    cu.P = out.P;
    out.fitted = true;
    if (out.control.info == 10) {
        out.failed = true;
        return out;
    }
    for (size_t n = 0; n < r.free.size(); ++n)
        out.P[r.free[n]] = par[n];
    return out;
}

// Stores the outcome in scan j of curve file k, as the fit of that scan
// alone does.
void store_fit(unsigned k, unsigned j, const ScanFit& f, lm_control_type* control)
{
    if (!f.fitted)
        return;
    *control = f.control;
    if (f.failed) {
        NInterrupt::check();  // stopped by SIGINT, not by the function
        throw CError("exception in fit function");
    }
    COlc* c = NOlm::MOM.at(k).C();
    CCurve& cu = c->VC.at(j);
    cu.P = f.P;
    store_quality(&cu, data_of(*c).VS.at(j), f.control);
}

// Threads that fit the scans of one file: as many as the hardware runs,
// or PLUMO2_FIT_THREADS when that is set (the tests compare one with many).
unsigned fit_threads()
{
    if (const char* s = std::getenv("PLUMO2_FIT_THREADS")) {
        const long n = std::strtol(s, nullptr, 10);
        if (n >= 1 && n <= 1024)
            return static_cast<unsigned>(n);
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

// Fits scans on a pool of threads, each scan apart; the results are taken
// in the order of the scans. A scan's result waits until the thread that
// fits it is done; when the fit stops early, the threads take no further
// scan and are joined.
class FitPool {
public:
    FitPool(unsigned k, std::vector<unsigned> scans, const lm_control_type& control,
            unsigned threads)
        : k_(k), scans_(std::move(scans)), control_(control), results_(scans_.size()),
          done_(scans_.size(), false)
    {
        for (unsigned t = 0; t < threads && t < scans_.size(); ++t)
            threads_.emplace_back([this] { work(); });
    }
    ~FitPool()
    {
        stop_ = true;
        for (std::thread& t : threads_)
            t.join();
    }
    FitPool(const FitPool&) = delete;
    FitPool& operator=(const FitPool&) = delete;

    // The outcome of the n-th scan of the list.
    ScanFit& result(size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return done_[n]; });
        return results_[n];
    }

private:
    void work()
    {
        for (;;) {
            const size_t n = next_++;
            if (stop_ || n >= scans_.size())
                return;
            ScanFit f;
            std::string messages;
            try {
                f = fit_scan(k_, scans_[n], control_, &messages);
            } catch (...) {
                f.error = std::current_exception();
            }
            f.messages = std::move(messages);
            std::lock_guard<std::mutex> lock(mutex_);
            results_[n] = std::move(f);
            done_[n] = true;
            ready_.notify_all();
        }
    }

    unsigned k_;
    std::vector<unsigned> scans_;   // the scans to fit, in their order
    lm_control_type control_;       // the control record every fit starts from
    std::vector<ScanFit> results_;  // by position in scans_
    std::vector<bool> done_;        // results_[n] is complete
    std::atomic<size_t> next_{0};   // the next position to take
    std::atomic<bool> stop_{false}; // take no further scan
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::thread> threads_;
};

// The scans that the fit of file c works on: not protected, with a free
// parameter.
std::vector<unsigned> scans_to_fit(const COlc& c)
{
    std::vector<unsigned> scans;
    for (unsigned j = 0; j < c.nScan(); ++j)
        if (!c.ProtectedScans.contains(j) && !free_parameters(c, j).empty())
            scans.push_back(j);
    return scans;
}

void fit_file(COlc* c, unsigned k, bool show_k)
{
    const COld& d = data_of(*c);
    if (c->ProtectedScans.size() > 0)
        std::printf("some scans are protected\n");
    c->lDoc.push_back("fitted to file " + strg(c->kd) + " " + d.name);
    lm_control_type control = FitControl();
    std::unique_ptr<FitPool> pool;
    const unsigned threads = fit_threads();
    if (threads > 1 && c->T->scanwise_independent())
        pool = std::make_unique<FitPool>(k, scans_to_fit(*c), control, threads);
    size_t n = 0;
    for (unsigned j = 0; j < c->nScan(); ++j) {
        if (c->ProtectedScans.contains(j))
            continue;
        if (show_k)
            std::printf("%3d", static_cast<int>(k));
        std::printf("%3d", static_cast<int>(j));
        const std::vector<unsigned> free = free_parameters(*c, j);
        if (free.empty())
            continue;
        if (NFitTune::nPrint != 0)
            std::printf("\n");
        NInterrupt::check();
        if (pool) {
            ScanFit& f = pool->result(n++);
            if (f.error)
                std::rethrow_exception(f.error);
            if (!f.messages.empty()) {
                std::fflush(stdout);
                std::fputs(f.messages.c_str(), stderr);
            }
            store_fit(k, j, f, &control);
        } else {
            FitScan(k, j, &control);
        }
        NInterrupt::check();
        print_result(c->VC[j], free, control);
    }
}

}  // namespace

lm_control_type FitControl()
{
    lm_control_type control;
    lm_initialize_control(&control);
    control.epsilon = NFitTune::Epsilon;
    control.stepbound = NFitTune::Factor;
    control.maxcall = NFitTune::nCall;
    return control;
}

void FitScan(unsigned k, unsigned j, lm_control_type* control)
{
    store_fit(k, j, fit_scan(k, j, *control, nullptr), control);
}

void Fit(bool _allow_slow_conv)
{
    SlowConvolution slow(_allow_slow_conv);
    const bool show_k = NOlm::FSel.size() > 1;
    NOlm::IterateC fiter;
    while (COlc* c = fiter())
        fit_file(c, fiter.Sel.V[fiter.iV - 1], show_k);
}

}  // namespace NCurveFile
