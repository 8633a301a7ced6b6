// Disk formats: IED, zone-structured text files of reduced inelastic
// spectra, read spectrum by spectrum into the numbered parameters of the
// old formats.
//
// Each spectrum is a sequence of zones: 0 the line counts and the channel
// count "(8i5)"; 1 the title and the documentation; 2 two lines of real
// parameters; 3 names and units of x, y and z (or none: "w" in "meV",
// "S(q,w)" in "meV-1", "2Th"); 4 documentation lines; 5 and 6 lines not
// used; 7 the channels, x with 6 implied decimals when x ascends, with 5
// when it descends (the direction is found from the first two channels).
// Descending channels are stored in reverse, so that x ascends.
//
// The z value of a spectrum is the real parameter whose number integer 10
// holds; a fresh file names real 1, the scattering angle, which the
// default z coordinate "2Th" names too. That real parameter is then not
// stored as a parameter. The zone 4 lines become documentation lines.
#pragma once

#include <istream>

#include "shell/formats/old_formats.h"
#include "support/text/fortran_format.h"

namespace orv {

// Whether the note on negative error bars was printed in this run.
extern bool ied_negative_dy_reported;

// Reads an IED file from its first line; the stream must be seekable,
// since the reader starts again from the beginning once it finds the
// direction of x.
class IedReader : public OldFormatReader {
 public:
  explicit IedReader(std::istream& in) : in_(in), lines_(in) {}
  bool read_spectrum(int k, OldParameters& p, OldSpectrum& s,
                     Err& error) override;

 private:
  void read_one(OldSpectrum& s, Err& error);
  void read_zones(int& n, Err& error);
  void read_channels(int n, OldSpectrum& s, Err& error);
  void take_over(int k, OldParameters& p, OldSpectrum& s);

  std::istream& in_;
  StreamRecords lines_;
  OldParameters own_;  // the parameters as the file gives them
  int direction_ = 0;  // 0 x ascends, 1 x descends
};

}  // namespace orv
