// Disk formats: reading the files of the old formats (binary92, ASCII-92,
// IED) into an on-line file, spectrum by spectrum, each with one z value.
#pragma once

#include <string>
#include <vector>

#include "shell/formats/old_parameters.h"
#include "support/text/error_text.h"

namespace orv {

// One spectrum as an old format file gives it.
struct OldSpectrum {
  double z = 0;
  int n = 0;
  std::vector<double> x, y, dy;  // n values each
};

// A reader of one old format file.
class OldFormatReader {
 public:
  virtual ~OldFormatReader() = default;
  // Reads spectrum k (from 1), before the first the parameter header into
  // p. False, with the error text unchanged, when the file ended after
  // k - 1 spectra; false with the error text set on a failure.
  virtual bool read_spectrum(int k, OldParameters& p, OldSpectrum& s,
                             Err& error) = 0;
};

// Reads the whole file into on-line file j (created and open); after the
// first spectrum the parameters are relabelled and the texts from 11 up to
// integer 11 that are not blank become documentation lines. nK becomes the
// number of spectra stored; what was stored before an error stays in j
// ("fl" removes the file then).
void filereadold(OldFormatReader& reader, int j, int& nK, Err& error);

// The channel count n of spectrum k in binary92 and ASCII-92: true for a
// spectrum to read; false at the end marker -1 ("eof in first spectrum" at
// k = 1) and for a count out of range (error set).
bool accept_channel_count(int k, int n, Err& error);

// The error texts of the old formats name the spectrum: "... in spectrum "
// followed by k, then the kind of file.
std::string in_spectrum(const char* what, int k, const char* file_kind);

}  // namespace orv
