// Cosine Fourier transform: the DCT-I of each scan through FFTW3, one plan per scan size.
#include "ops/fourier_cosine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <fftw3.h>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/online_memory.h"
#include "core/utilities.h"

namespace NSpecial {

namespace {

// An out-of-place DCT-I plan of one size with the buffers it was made for.
class Plan {
public:
    explicit Plan(unsigned n)
        : n_(n),
          in_(static_cast<double*>(fftw_malloc(sizeof(double) * n))),
          out_(static_cast<double*>(fftw_malloc(sizeof(double) * n)))
    {
        if (!in_ || !out_) {
            release();
            throw std::bad_alloc();
        }
        plan_ = fftw_plan_r2r_1d(static_cast<int>(n), in_, out_, FFTW_REDFT00, FFTW_ESTIMATE);
        if (!plan_) {
            release();
            throw CError("FFTW made no plan for " + strg(n) + " points");
        }
    }
    ~Plan() { release(); }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    // The transform of the n values at in into out, each divided by
    // sqrt(2n); in and out must not overlap. FFTW works on the caller's
    // arrays where they are aligned as the plan's own are (new-array
    // execution requires that), else through the plan's buffers.
    void transform(const double* in, double* out) const
    {
        // Out of place, FFTW leaves the input of a real-to-real transform
        // unchanged, so a constant input may be handed to it.
        double* src = const_cast<double*>(in);
        if (fftw_alignment_of(src) != fftw_alignment_of(in_)) {
            std::copy(in, in + n_, in_);
            src = in_;
        }
        double* dst = fftw_alignment_of(out) == fftw_alignment_of(out_) ? out : out_;
        fftw_execute_r2r(plan_, src, dst);
        const double norm = std::sqrt(2.0 * n_);
        for (unsigned k = 0; k < n_; ++k)
            out[k] = dst[k] / norm;
    }

private:
    void release()
    {
        if (plan_)
            fftw_destroy_plan(plan_);
        fftw_free(in_);
        fftw_free(out_);
    }

    unsigned n_;              // transform size, at least 2
    double* in_;              // input buffer of the plan
    double* out_;             // output buffer of the plan
    fftw_plan plan_ = nullptr;  // the plan, made once
};

// The plans of one command, by size; destroyed when the command ends.
class Plans {
public:
    const Plan& of(unsigned n)
    {
        std::unique_ptr<Plan>& p = plans_[n];
        if (!p)
            p = std::make_unique<Plan>(n);
        return *p;
    }

private:
    std::map<unsigned, std::unique_ptr<Plan>> plans_;
};

// The transformed copy of d, without its empty scans.
COld transformed(const COld& d, Plans& plans)
{
    COld r = COld::Header(d);
    r.lDoc.push_back("_fc");
    r.VS.reserve(d.VS.size());
    for (const CScan& s : d.VS) {
        NInterrupt::check();
        const unsigned n = s.size();
        if (n == 0)
            continue;
        // REDFT00 is defined for at least two points; FFTW refuses a plan of one.
        if (n < 2)
            throw CError("not enough data points");
        CScan out;
        out.x = s.x;
        out.y.resize(n);
        plans.of(n).transform(s.y.data(), out.y.data());
        out.dy = s.dy;
        out.z = s.z;
        out.dz = s.dz;
        r.VS.push_back(std::move(out));
    }
    return r;
}

}  // namespace

void FourierCosine()
{
    NOlm::IterateD fiter;
    NOlm::SelNew();
    Plans plans;
    while (const COld* d = fiter()) {
        COld r = transformed(*d, plans);
        if (r.nScan() == 0)
            std::printf("no data point left\n");
        else
            NOlm::OloAdd(std::move(r));
    }
}

}  // namespace NSpecial
