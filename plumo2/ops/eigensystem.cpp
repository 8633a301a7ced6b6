// Eigensystems: the symmetric matrix of a data file (y value i of scan j at row i, column j, lower triangle read) solved by GSL's symmetric QR method.
#include "ops/eigensystem.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <gsl/gsl_eigen.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_vector.h>

#include "core/online_memory.h"
#include "core/scaled_sums.h"

namespace NOperate {

namespace {

struct GslFree {
    void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
    void operator()(gsl_vector* v) const { gsl_vector_free(v); }
    void operator()(gsl_eigen_symmv_workspace* w) const { gsl_eigen_symmv_free(w); }
};
template <class T>
using GslPtr = std::unique_ptr<T, GslFree>;

// The eigenvalues (descending) and eigenvectors (columns) of the n x n file d.
struct Eigensystem {
    GslPtr<gsl_vector> eval;
    GslPtr<gsl_matrix> evec;
};

Eigensystem solve(const COld& d, unsigned n)
{
    // Only the diagonal and the lower triangle are read: the rest of the
    // file's values take no part.
    std::vector<double> lower;
    for (unsigned j = 0; j < n; ++j)
        for (unsigned i = j; i < n; ++i)
            lower.push_back(d.VS[j].y[i]);
    // Elements whose products would leave the doubles are solved scaled
    // by a power of two, which the eigenvalues are scaled back by.
    const int e = mystd::scale_exponent(mystd::largest_magnitude(lower));
    GslPtr<gsl_matrix> A(gsl_matrix_calloc(n, n));
    size_t next = 0;
    for (unsigned j = 0; j < n; ++j)
        for (unsigned i = j; i < n; ++i)
            gsl_matrix_set(A.get(), i, j, std::ldexp(lower[next++], e));
    Eigensystem es{GslPtr<gsl_vector>(gsl_vector_alloc(n)), GslPtr<gsl_matrix>(gsl_matrix_alloc(n, n))};
    GslPtr<gsl_eigen_symmv_workspace> w(gsl_eigen_symmv_alloc(n));
    gsl_eigen_symmv(A.get(), es.eval.get(), es.evec.get(), w.get());
    gsl_eigen_symmv_sort(es.eval.get(), es.evec.get(), GSL_EIGEN_SORT_VAL_DESC);
    for (unsigned i = 0; i < n; ++i)
        gsl_vector_set(es.eval.get(), i, std::ldexp(gsl_vector_get(es.eval.get(), i), -e));
    return es;
}

// A copy of the header of d without scans, with one more documentation line.
COld result_header(const COld& d, const char* docline)
{
    COld r = d;
    r.clear_V();
    r.lDoc.push_back(docline);
    return r;
}

// The square size of d: its common number of points when it has as many
// scans, else 0 after the message.
unsigned matrix_size(const COld& d)
{
    const unsigned n = d.nScan() > 0 ? d.VS[0].size() : 0;
    for (const CScan& s : d.VS) {
        if (s.size() != n) {
            std::printf("! Eigen: scans must have equal length\n");
            return 0;
        }
    }
    if (n == 0 || d.nScan() != n) {
        std::printf("! Eigen: file must contain a quadratic matrix\n");
        return 0;
    }
    return n;
}

}  // namespace

void Eigen()
{
    NOlm::IterateD fiter;
    NOlm::SelNew();
    while (const COld* d = fiter()) {
        const unsigned n = matrix_size(*d);
        if (n == 0)
            continue;
        const Eigensystem es = solve(*d, n);

        COld values = result_header(*d, "y := eigenvalues");
        values.xco = CCoord("idx", "");
        values.yco = CCoord("lambda", "");
        values.ZCo.clear();
        values.VS.resize(1);
        for (unsigned i = 0; i < n; ++i) {
            const double lambda = gsl_vector_get(es.eval.get(), i);
            values.VS[0].push_xy(i, lambda);
            std::printf("eval %d: %g\n", static_cast<int>(i), lambda);
        }

        COld vectors = result_header(*d, "y := eigenvectors");
        vectors.ZCo = {CCoord("idx", "")};
        vectors.VS.resize(n);
        for (unsigned k = 0; k < n; ++k) {
            vectors.VS[k].z = {static_cast<double>(k)};
            for (unsigned l = 0; l < n; ++l)
                vectors.VS[k].push_xy(l, gsl_matrix_get(es.evec.get(), l, k));
        }
        NOlm::OloAdd(&values);
        NOlm::OloAdd(&vectors);
    }
}

}  // namespace NOperate
