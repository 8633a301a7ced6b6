// Disk formats: ASCII-92, the text file of the old format.
//
// One value or group per line in fixed columns: "ASCII-92"; nI, nR and nT
// as "(3(i4,2x))"; nI integers "(i10)", nR reals "(f16.8)", nT texts
// "(a40)"; per spectrum the channel count "(i8)", the z value "(f16.8)"
// and n lines "(3(2x,f16.8))"; a channel count of -1 ends the file.
#pragma once

#include "shell/formats/old_formats.h"
#include "support/text/fortran_format.h"

namespace orv {

// Reads an ASCII-92 file whose first line ("ASCII-92") has been read.
class Ascii92Reader : public OldFormatReader {
 public:
  explicit Ascii92Reader(RecordSource& lines) : lines_(lines) {}
  bool read_spectrum(int k, OldParameters& p, OldSpectrum& s,
                     Err& error) override;

 private:
  bool read_header(OldParameters& p, Err& error);
  RecordSource& lines_;
};

}  // namespace orv
