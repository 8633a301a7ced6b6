// Fit speed of plumo2: 1000 scans of 1000 points fitted with a Lorentzian,
// then with a Lorentzian convolved with a 100-point resolution on the same
// x step; prints the scans fitted per second and how well they converged.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/online_memory.h"
#include "core/line_input.h"
#include "expr/func.h"
#include "expr/tree.h"
#include "ops/curve_file.h"
#include "ops/fit.h"

namespace {

constexpr unsigned kScans = 1000;
constexpr unsigned kPoints = 1000;
constexpr unsigned kResolution = 100;
constexpr double kStep = 0.01;
constexpr unsigned kNone = static_cast<unsigned>(-1);

std::vector<double> grid(unsigned n, double step)
{
    std::vector<double> x(n);
    for (unsigned i = 0; i < n; ++i)
        x[i] = (i - 0.5 * (n - 1)) * step;
    return x;
}

// The parameters (amplitude, half width, centre) that make scan j.
std::vector<double> truth(unsigned j)
{
    return {1 + 0.001 * j, 0.2 + 0.0002 * j, 0.3 * std::sin(0.01 * j)};
}

void clear_memory()
{
    for (CEle& e : NOlm::MOM)
        e.predelete();
    NOlm::MOM.clear();
    NOlm::FSel = CList();
}

COlc curve(const std::string& formula, unsigned kd, unsigned kconv)
{
    COlc c;
    c.name = "fit";
    c.kconv = kconv;
    NCurveFile::setFunction(&c, formula);
    c.kd = kd;
    c.VC.resize(kScans);
    return c;
}

// Files: [0] resolution (when kconv is 0), then the data, a generator
// curve that made the data, and the curve to fit, which is returned.
unsigned build(const std::string& formula, bool with_resolution)
{
    clear_memory();
    const unsigned kconv = with_resolution ? 0 : kNone;
    if (with_resolution) {
        COld r;
        CScan s;
        s.x = grid(kResolution, kStep);
        for (double u : s.x)
            s.y.push_back(std::exp(-u * u / (2 * 0.05 * 0.05)) * (1 + u));
        r.VS.push_back(s);
        NOlm::OloAdd(&r);
    }
    const unsigned kd = static_cast<unsigned>(NOlm::MOM.size());
    COld d;
    d.VS.resize(kScans);
    for (CScan& s : d.VS)
        s.x = grid(kPoints, kStep);
    NOlm::OloAdd(&d);
    COlc gen = curve(formula, kd, kconv);
    for (unsigned j = 0; j < kScans; ++j)
        gen.VC[j].P = truth(j);
    NOlm::OloAdd(&gen);
    COld& data = *NOlm::MOM[kd].D();
    for (unsigned j = 0; j < kScans; ++j) {
        std::vector<double>& y = data.VS[j].y;
        NOlm::MOM[kd + 1].C()->T->tree_curve_val_vec(&y, data.VS[j].x, kd + 1, j);
        for (unsigned i = 0; i < kPoints; ++i)
            y[i] += 1e-3 * std::sin(7.3 * i + j);  // a little deterministic noise
    }
    COlc fit = curve(formula, kd, kconv);
    for (unsigned j = 0; j < kScans; ++j)
        fit.VC[j].P = {0.7, 0.3, 0.05};
    NOlm::OloAdd(&fit);
    return kd + 2;
}

void run(const char* title, const std::string& formula, bool with_resolution)
{
    const unsigned k = build(formula, with_resolution);
    lm_control_type control = NCurveFile::FitControl();
    long evaluations = 0;
    double worst = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (unsigned j = 0; j < kScans; ++j) {
        NCurveFile::FitScan(k, j, &control);
        evaluations += control.nfev;
        const std::vector<double>& P = NOlm::MOM[k].C()->VC[j].P;
        const std::vector<double> want = truth(j);
        worst = std::fmax(worst, std::fabs(P[0] / want[0] - 1));
        worst = std::fmax(worst, std::fabs(std::fabs(P[1]) / want[1] - 1));
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-34s %8.1f scans/s  (%.3f s, %.1f evaluations per scan, "
                "largest relative error of amplitude and width %.1e)\n",
                title, kScans / s, s, double(evaluations) / kScans, worst);
}

}  // namespace

int main()
{
    NFunctions::Register();
    NRead::exemac("\\d cv_mode -1");
    std::printf("%u scans of %u points each\n", kScans, kPoints);
    run("Lorentzian", "p0*cauchy(t-p2,p1)", false);
    run("Lorentzian convolved (100 points)", "conv(p0*cauchy(t-p2,p1),0)", true);
    clear_memory();
    return 0;
}
