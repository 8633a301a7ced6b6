// Spare vectors of the evaluation: the storage of used-up results, kept per thread for the next ones.
#include <algorithm>
#include <utility>

#include "expr/eval_detail.h"

namespace {

// An evaluation holds a few vectors at once (one per pending operand); a
// thread keeps at most this many for the next evaluation, the largest.
constexpr size_t kept_spares = 8;

// The spare vectors of this thread; each has storage (capacity > 0).
thread_local std::vector<std::vector<double>> spares;

}  // namespace

void reserve_from_spares(std::vector<double>* v, size_t n)
{
    if (v->capacity() >= n)
        return;
    auto best = spares.end();
    for (auto s = spares.begin(); s != spares.end(); ++s)
        if (s->capacity() >= n && (best == spares.end() || s->capacity() < best->capacity()))
            best = s;
    if (best == spares.end())
        return;
    v->swap(*best);
    if (best->capacity() == 0) {
        std::swap(*best, spares.back());
        spares.pop_back();
    }
}

void give_back(std::vector<double>* v)
{
    if (v->capacity() == 0)
        return;
    if (spares.size() < kept_spares) {
        spares.push_back(std::move(*v));
    } else {
        auto smallest = std::min_element(spares.begin(), spares.end(), [](const auto& a, const auto& b) {
            return a.capacity() < b.capacity();
        });
        if (smallest->capacity() < v->capacity())
            smallest->swap(*v);
    }
    std::vector<double>().swap(*v);
}
