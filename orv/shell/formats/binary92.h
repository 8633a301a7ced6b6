// Disk formats: binary92, the unformatted file of the old format.
//
// Every record is framed by its length in bytes, a 4-byte little-endian
// integer, before and after its data. Integers are 4-byte, reals 8-byte
// IEEE, both little-endian; texts 40 bytes. Records: "binary92"; nI and
// integers 1 to nI; nR and reals; nT and texts; per spectrum the channel
// count n, the z value, x, y and dy in records of their own; n = -1 ends.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "shell/formats/old_formats.h"

namespace orv {

// Records of an unformatted file. A record whose length markers disagree,
// that is longer than the rest of the file or than the longest record of
// the format (a spectrum of 16384 reals) is refused.
class UnformattedRecords {
 public:
  static constexpr std::int64_t kMaxRecordBytes = 8 * 16384;
  explicit UnformattedRecords(std::istream& in);
  // The data of the next record; false at the end or on a refused record.
  bool next(std::string& record);

 private:
  std::istream& in_;
  std::int64_t left_;  // bytes from the position to the end of the file
};

// Reads a binary92 file whose first record ("binary92") has been read. A
// real that is not finite is a failure of its record, as a number that
// does not decode is in an ASCII-96 file: " non-finite number in record "
// and the record's number are printed, the error is that of the record.
class Binary92Reader : public OldFormatReader {
 public:
  explicit Binary92Reader(UnformattedRecords& records) : records_(records) {}
  bool read_spectrum(int k, OldParameters& p, OldSpectrum& s,
                     Err& error) override;

 private:
  bool read_header(OldParameters& p);
  bool next(std::string& record);
  // count reals from the record into values; a value that is not finite is
  // refused with the number of the record.
  bool reals(const std::string& record, size_t offset, int count,
             double* values);
  UnformattedRecords& records_;
  int record_ = 1;  // records read, "binary92" the first
};

}  // namespace orv
