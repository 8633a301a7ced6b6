// Raw files of the RSSM backscattering spectrometer: the YAML document of its data acquisition.
#pragma once

#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

// One raw file. Each histogram array holds, per entry in file order, the
// entry's x value (energy or chopper phase), the counts of all ndet
// detectors and then their times: entry e starts at e * (2 * ndet + 1).
class RssmRawFile {
public:
    // The arrays of rawdata.
    enum { refl_left, refl_right, open_left, open_right, chop_elast, chop_inela, n_arrays };

    double daq_time_step = 0;                  // one time step of the acquisition
    std::optional<std::time_t> measured_from;  // not filled by the reader
    std::optional<std::time_t> measured_until; // end of the measurement; unknown when unparsed
    int measured_at = 0;                       // not used
    double measured_during = 0;                // not filled by the reader
    bool incremental = false;                  // counts and times accumulate over a series
    std::vector<double> rawdata[n_arrays];     // the histograms
    std::vector<double> angles;                // one scattering angle per detector
    int maj_syntax = 0, min_syntax = 0;        // not filled by the reader
    int maj_outform = 0, min_outform = 0;      // output form; the reader sets 5 and 1

    // The number of detectors (the number of angles).
    int ndet() const { return static_cast<int>(angles.size()); }
    // The number of histogram entries of array k.
    size_t entries(int k) const { return rawdata[k].size() / (2 * angles.size() + 1); }

    // Reads one raw file from F_in, which the caller opened and closes;
    // every deviation from the layout is thrown as a CError.
    void RdRawYam(std::FILE* F_in);
};
