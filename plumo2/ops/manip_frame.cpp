// Common frame of the point and scan manipulations.
#include "ops/manip_frame.h"

#include <algorithm>

#include <gsl/gsl_sort_double.h>

#include "expr/grammar.h"

namespace NManip {

// iV already points past the file returned, hence the 1 taken off; call this only after fiter()
// has returned a file.
unsigned last_index(const NOlm::Iterate& fiter)
{
    return fiter.Sel.V[fiter.iV - 1];
}

void start_selection(bool keep)
{
    if (!keep)
        NOlm::SelNew();
}

COld header_of(const COld& d)
{
    COld r = d;
    r.clear_V();
    return r;
}

std::unique_ptr<COlo> header_of(const CEle& e)
{
    std::unique_ptr<COlo> r(e.copy());
    r->clear_V();
    return r;
}

CList point_list(const std::string& text)
{
    unsigned most = 0;
    NOlm::IterateD fiter;
    while (const COld* d = fiter())
        for (const CScan& s : d->VS)
            most = std::max(most, s.size());
    return CList(text, 0, most - 1);
}

PTree parse(const std::string& expr)
{
    PTree T;
    user_xaxparse(expr.c_str(), &T);
    return T;
}

// Indices are not checked against the size of s, so the caller must keep them in range. A repeated
// index repeats its point.
CScan points_at(const CScan& s, const std::vector<size_t>& indices)
{
    CScan out;
    out.z = s.z;
    out.dz = s.dz;
    for (size_t i : indices) {
        if (s.dy.empty())
            out.push_xy(s.x[i], s.y[i]);
        else
            out.push_xyd(s.x[i], s.y[i], s.dy[i]);
    }
    return out;
}

// Entry k of the result is the position of the k-th smallest key: keys 3, 1, 2 give 1, 2, 0. Empty
// keys give an empty order without calling GSL.
std::vector<size_t> ascending_order(const std::vector<double>& keys)
{
    std::vector<size_t> order(keys.size());
    if (!keys.empty())
        gsl_sort_index(order.data(), keys.data(), 1, keys.size());
    return order;
}

}  // namespace NManip
