#include "ops/fourier_cosine.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>

#include <fftw3.h>
#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "core/utilities.h"

namespace {

using V = std::vector<double>;

class FourierCosine : public MemoryTest {
protected:
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }

    // A file of one scan per y vector, x = j h.
    static COld File(const std::vector<V>& ys, double h = 1)
    {
        COld d;
        d.name = "f";
        d.xco = CCoord("t", "ps");
        d.yco = CCoord("I", "");
        d.ZCo = {CCoord("T", "K")};
        for (size_t m = 0; m < ys.size(); ++m) {
            CScan s;
            for (size_t j = 0; j < ys[m].size(); ++j)
                s.push_xyd(j * h, ys[m][j], 0.5);
            s.z = {static_cast<double>(m)};
            d.VS.push_back(s);
        }
        return d;
    }

    // The transformed scans of ys.
    static const COld& Transformed(const std::vector<V>& ys, double h = 1)
    {
        COld d = File(ys, h);
        Store({&d}, "0");
        NSpecial::FourierCosine();
        return D(NOlm::MOM.size() - 1);
    }

    // The DCT-I sum evaluated term by term, over sqrt(2n).
    static V DirectSum(const V& y)
    {
        const size_t n = y.size();
        V Y(n);
        for (size_t k = 0; k < n; ++k) {
            double s = y[0] + (k % 2 ? -1 : 1) * y[n - 1];
            for (size_t j = 1; j + 1 < n; ++j)
                s += 2 * y[j] * std::cos(mystd::PI * j * k / (n - 1));
            Y[k] = s / std::sqrt(2.0 * n);
        }
        return Y;
    }
};

TEST_F(FourierCosine, MatchesTheDirectSumOnRandomScans)
{
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<V> ys;
    for (int n = 2; n <= 17; ++n) {
        V y(n);
        for (double& v : y)
            v = u(gen);
        ys.push_back(y);
    }
    // Sizes repeat, so that a kept plan serves a second scan.
    ys.push_back(ys[3]);
    const COld& r = Transformed(ys);
    ASSERT_EQ(r.nScan(), ys.size());
    for (size_t m = 0; m < ys.size(); ++m) {
        V want = DirectSum(ys[m]);
        ASSERT_EQ(r.VS[m].y.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k)
            EXPECT_NEAR(r.VS[m].y[k], want[k], 1e-12) << "n " << want.size() << " k " << k;
    }
    EXPECT_EQ(D(0).VS[5].y, ys[5]);
}

// Value for value, each scan's transform is FFTW's REDFT00 on arrays of
// its own divided by sqrt(2n), also at the 4097 points of a long scan and
// where one plan serves several scans; the input stays as it was.
TEST_F(FourierCosine, EqualsFftwOnArraysOfItsOwnExactly)
{
    std::vector<V> ys;
    for (unsigned n : {2u, 3u, 101u, 4097u, 101u, 4097u}) {
        V y(n);
        for (unsigned j = 0; j < n; ++j)
            y[j] = std::exp(-0.01 * j) * (1 + 0.1 * std::sin(j + ys.size()));
        ys.push_back(y);
    }
    const COld& r = Transformed(ys);
    ASSERT_EQ(r.nScan(), ys.size());
    for (size_t m = 0; m < ys.size(); ++m) {
        const int n = static_cast<int>(ys[m].size());
        double* in = fftw_alloc_real(n);
        double* out = fftw_alloc_real(n);
        fftw_plan p = fftw_plan_r2r_1d(n, in, out, FFTW_REDFT00, FFTW_ESTIMATE);
        std::copy(ys[m].begin(), ys[m].end(), in);
        fftw_execute(p);
        V want(out, out + n);
        for (double& v : want)
            v /= std::sqrt(2.0 * n);
        fftw_destroy_plan(p);
        fftw_free(in);
        fftw_free(out);
        EXPECT_EQ(r.VS[m].y, want) << "scan " << m;
        EXPECT_EQ(D(0).VS[m].y, ys[m]) << "scan " << m;
    }
}

TEST_F(FourierCosine, SmallScansWithKnownTransforms)
{
    const int n = 9;
    V delta(n, 0), one(n, 1);
    delta[0] = 1;
    const COld& r = Transformed({{1, 0, 0}, one, delta});
    for (double v : r.VS[0].y)
        EXPECT_NEAR(v, 1 / std::sqrt(6.0), 1e-15);
    EXPECT_NEAR(r.VS[1].y[0], 2 * (n - 1) / std::sqrt(2.0 * n), 1e-14);
    for (int k = 1; k < n; ++k)
        EXPECT_NEAR(r.VS[1].y[k], 0, 1e-14);
    for (double v : r.VS[2].y)
        EXPECT_NEAR(v, 1 / std::sqrt(2.0 * n), 1e-15);
    // x, dy and z stay; the line "_fc" is appended; the result is selected.
    EXPECT_EQ(r.VS[2].x, D(0).VS[2].x);
    EXPECT_EQ(r.VS[2].dy, V(n, 0.5));
    EXPECT_EQ(r.VS[2].z, V{2});
    EXPECT_EQ(r.lDoc, std::vector<std::string>{"_fc"});
    EXPECT_EQ(NOlm::FSel.str(), "1");
}

// exp(-jh) transforms into a geometric sum, and for small h into the
// Lorentzian 1/(1 + w^2) at w = pi k / ((n-1) h).
TEST_F(FourierCosine, ExponentialGivesTheGeometricSumAndALorentzian)
{
    const int n = 2001;
    const double h = 0.01;
    V y(n);
    for (int j = 0; j < n; ++j)
        y[j] = std::exp(-j * h);
    const COld& r = Transformed({y}, h);
    const double norm = std::sqrt(2.0 * n);
    for (int k = 0; k < n; ++k) {
        const std::complex<double> q = std::exp(std::complex<double>(-h, mystd::PI * k / (n - 1)));
        const double geometric = 2 * ((1.0 - std::pow(q, n)) / (1.0 - q)).real() - 1 -
                                 (k % 2 ? -1 : 1) * std::exp(-(n - 1) * h);
        EXPECT_NEAR(r.VS[0].y[k] * norm, geometric, 1e-10 * std::fabs(geometric)) << k;
        const double w = mystd::PI * k / ((n - 1) * h);
        EXPECT_NEAR(r.VS[0].y[k] * norm * h / 2, 1 / (1 + w * w), 2e-5) << k;
    }
}

// exp(-x^2/2) transforms into sqrt(pi/2) exp(-w^2/2).
TEST_F(FourierCosine, GaussianGivesAGaussian)
{
    const int n = 201;
    const double h = 0.1;
    V y(n);
    for (int j = 0; j < n; ++j)
        y[j] = std::exp(-(j * h) * (j * h) / 2);
    const COld& r = Transformed({y}, h);
    for (int k = 0; k < n; ++k) {
        const double w = mystd::PI * k / ((n - 1) * h);
        EXPECT_NEAR(r.VS[0].y[k] * std::sqrt(2.0 * n) * h / 2,
                    std::sqrt(mystd::PI / 2) * std::exp(-w * w / 2), 1e-12)
            << k;
    }
}

TEST_F(FourierCosine, EmptyScansAndFilesAndTooShortScans)
{
    // Empty scans are left out.
    const COld& r = Transformed({{}, {2, 2}, {}});
    ASSERT_EQ(r.nScan(), 1u);
    EXPECT_EQ(r.VS[0].z, V{1});
    // A file without scans is not stored; curve files are skipped.
    MemoryTest::Clear();
    COld empty = File({{}});
    COlc c;
    Store({&empty, &c}, "0,1");
    EXPECT_EQ(Typed("", [] { NSpecial::FourierCosine(); }), "no data point left\n");
    EXPECT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(NOlm::FSel.str(), "-");
    // A scan of one point ends the command; earlier results stay.
    MemoryTest::Clear();
    COld good = File({{1, 2}});
    COld bad = File({{1, 2}, {3}});
    Store({&good, &bad, &good}, "0-2");
    NOlm::overwrite = true;
    EXPECT_EQ(ErrorOf("", [] { NSpecial::FourierCosine(); }), "not enough data points");
    EXPECT_EQ(NOlm::MOM.size(), 4u);
    EXPECT_EQ(NOlm::FSel.str(), "3");
    EXPECT_EQ(D(1).VS[0].y, (V{1, 2}));
}

}  // namespace
