// Light-scattering raw files: one scan of the Fabry-Perot interferometer
// or the Raman spectrometer per file, a format line, a header of keyed
// entries and the counts of all channels (rrawrt98); the scan parameters
// that a Fabry-Perot header sets (decparfpi).
//
// Layout: line 1 "Tandem raw data format 98" or "Raman raw data format 98"
// (columns 1-80, nothing else in them); then header lines, key in columns
// 1-20 (trailing dots read as blanks), value in columns 22-81; a line whose
// key begins with "---" ends the header (within the first 50 lines); then
// the counts in free format, in groups of eight, each group on a new line.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

inline constexpr int kHeaderEntries = 50;  // room the callers give entries

using HeaderKey = Text<20>;
using HeaderValue = Text<60>;

// Reads scan number of the files prefix + six digits (+ "." + ext when the
// name has no extension). The entries before the marker go to keys and
// values (count of them, at most capacity - 1); sample is the value of
// "sample"; when expected is not blank and the sample differs, the error
// text is the marker "&sam2". n is the value of "no. points" (-1 when the
// header has none), counts receive channels 1 .. n (room for 16384).
void rrawrt98(CTxt prefix, CTxt ext, int number, int& count, int capacity,
              HeaderKey keys[], HeaderValue values[], CTxt expected,
              Txt sample, int& n, double counts[], Err& error);

// The first integer of a header value: the first run of digits, with a
// "-" or "+" directly before it as its sign; false when there is none.
// A value beyond the integer range gives the nearer bound.
bool first_integer(CTxt value, int& n);
// The first real number of a header value; false when there is none.
bool first_real(CTxt value, double& v);

// The scan parameters of a Fabry-Perot header. Laser power, channel speed
// and mirror spacing carry over from the scan read before into the same
// record when the header does not set them.
struct FpiScan {
  Text<80> comment;
  Text<80> polarisation;
  Text<80> band_filter;
  double set_temperature = 0.0;     // K
  double sample_temperature = 0.0;  // K, after the start/end rule
  double angle = 0.0;               // scattering angle, degrees
  double wavelength = 514.5;        // laser wavelength, nm
  double power = 0.0;               // laser power, mW
  int sweeps = -1;                  // "no. sweeps" or "no. scans"
  double speed = 0.0;               // channel speed, msec per channel
  double spacing = 0.0;             // mirror spacing, mm
  double fsr = 0.0;                 // free spectral range, channels
};

// Sets scan from the count entries of a header, after resetting what does
// not carry over. A "comment" entry is also shown on the terminal.
void decparfpi(int capacity, int count, const HeaderKey keys[],
               const HeaderValue values[], FpiScan& scan, Err& error);

}  // namespace orv
