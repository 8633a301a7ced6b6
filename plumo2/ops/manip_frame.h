// Common frame of plumo2's point and scan manipulations: selection, result files, parsed answers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/online_memory.h"
#include "expr/tree.h"

namespace NManip {

// The index in the on-line memory of the file that fiter returned last.
unsigned last_index(const NOlm::Iterate& fiter);
// Starts a new selection for the results, unless keep: then the results
// join the current selection and the inputs stay selected.
void start_selection(bool keep);
// A data file with the header of d (name, documentation, coordinates,
// parameters, protections) and no scans.
COld header_of(const COld& d);
// A file of the kind of e with its header and no scans; owned by the caller.
std::unique_ptr<COlo> header_of(const CEle& e);
// A list of point indices read against the selected data files: 0 to the
// last point of their longest scan. A list that reaches beyond every scan
// is refused before it is made; with no point at all, no index is valid.
// Each scan evaluates it again for its own points.
CList point_list(const std::string& text);
// The tree of an expression; syntax errors are thrown.
PTree parse(const std::string& expr);
// The points of s at the given indices in their order, with their dy when
// s has error bars, and the z and dz of s.
CScan points_at(const CScan& s, const std::vector<size_t>& indices);
// The positions of keys in ascending order of their values, by
// gsl_sort_index (ties in the order it gives).
std::vector<size_t> ascending_order(const std::vector<double>& keys);

// For each selected data file: a result with the file's header and the
// documentation line docline, whose scans build(k, input, &result) makes,
// then stored. keep is passed to start_selection.
template <class Build>
void each_data_file(bool keep, const std::string& docline, Build build)
{
    NOlm::IterateD fiter;
    start_selection(keep);
    while (const COld* d = fiter()) {
        COld r = header_of(*d);
        r.lDoc.push_back(docline);
        build(last_index(fiter), *d, &r);
        NOlm::OloAdd(&r);
    }
}

}  // namespace NManip
