// Residuals of a curve fit: the evaluation and progress functions that the minimiser calls back.
#pragma once

#include <string>
#include <vector>

#include "core/online_objects.h"

// What the minimiser passes to the evaluation: one scan being fitted.
struct FitRecord {
    const COld* fd = nullptr;    // the data file, read only
    COlc* fc = nullptr;          // the curve file
    unsigned k = 0;              // the curve file's index in the on-line memory
    unsigned j = 0;              // the scan
    double timeout = 0;          // seconds since the epoch after which evaluations fail; 0: no limit
    std::vector<unsigned> free;  // the free parameters ip, increasing
    std::string* messages = nullptr;  // where failures are written; null: the error stream
};

// The parameters ip below the formula's count that are not fixed in scan j.
std::vector<unsigned> free_parameters(const COlc& fc, unsigned j);

// Writes par into the free parameters of scan j of the curve file, then
// fills fvec with the m_dat residuals of the data scan: y - f, or with
// logarithmic weighting ln(y/f) (0 where y or f is below 1e-99). Any
// failure (time out, an infinite model value, an evaluation error) is
// written to the error stream (or appended to the record's messages, as
// it would be written) and sets *info to -1.
void globalEvaluate(double* par, int m_dat, double* fvec, void* data, int* info);
// Progress of the minimiser: shows nothing.
void globalPrintout(int n_par, double* par, int m_dat, double* fvec, void* data, int iflag,
                    int iter, int nfev);
