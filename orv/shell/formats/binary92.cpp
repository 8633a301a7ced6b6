// Disk formats: the binary92 reader.
#include "shell/formats/binary92.h"

#include <cmath>
#include <cstring>
#include <iostream>

namespace orv {

namespace {

// Also the size of the count that opens a header record and of a spectrum's channel count.
constexpr int kMarkerBytes = 4;

// Built byte by byte, so neither the byte order of the machine nor the alignment of p matters. The
// bits are copied unchanged: FF FF FF FF gives -1.
std::int32_t little_endian_int(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  const std::uint32_t u = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                          std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
  std::int32_t v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

double little_endian_real(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  std::uint64_t u = 0;
  // Begins with the last byte, the most significant in the file.
  for (int i = 7; i >= 0; --i) u = u << 8 | b[i];
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

// The count at the front of a header record and room for count values of
// size bytes behind it.
bool counted(const std::string& record, int size, int& count) {
  if (record.size() < kMarkerBytes) return false;
  count = little_endian_int(record.data());
  // A record may be longer than its count needs, not shorter: 3 reals need 4 + 3 * 8 = 28 bytes.
  return count >= 0 && count <= kOldParameters &&
         record.size() >= size_t(kMarkerBytes) + size_t(count) * size;
}

const char* const kFile = "binary file";

}  // namespace

// Measures the rest by seeking to the end and back. Where the stream cannot tell its position,
// left_ is 0 and next refuses at once.
UnformattedRecords::UnformattedRecords(std::istream& in) : in_(in) {
  const std::streampos here = in_.tellg();
  in_.seekg(0, std::ios::end);
  const std::streampos end = in_.tellg();
  in_.seekg(here);
  left_ = here < 0 || end < 0 ? 0 : std::int64_t(end - here);
}

bool UnformattedRecords::next(std::string& record) {
  char marker[kMarkerBytes];
  if (left_ < 2 * kMarkerBytes || !in_.read(marker, kMarkerBytes)) return false;
  const std::int64_t length = little_endian_int(marker);
  // Checked before the resize, so a damaged marker cannot demand a huge buffer. With 24 bytes
  // left, the two markers leave at most 16 for data.
  if (length < 0 || length > kMaxRecordBytes ||
      length > left_ - 2 * kMarkerBytes)
    return false;
  record.resize(static_cast<size_t>(length));
  if (!in_.read(record.data(), length) || !in_.read(marker, kMarkerBytes))
    return false;
  left_ -= length + 2 * kMarkerBytes;
  return little_endian_int(marker) == length;
}

bool Binary92Reader::next(std::string& record) {
  // Counted before the read, so that reals names the record in hand; the first call here makes it
  // 2.
  ++record_;
  return records_.next(record);
}

// The caller must have checked that the record holds offset + 8 * count bytes. Values ahead of a
// refused one are already stored.
bool Binary92Reader::reals(const std::string& record, size_t offset,
                           int count, double* values) {
  for (int n = 0; n < count; ++n) {
    values[n] = little_endian_real(record.data() + offset + 8 * n);
    if (!std::isfinite(values[n])) {
      std::cout << " non-finite number in record " << record_ << '\n';
      return false;
    }
  }
  return true;
}

// Entries of p beyond the counts in the file keep what they held.
bool Binary92Reader::read_header(OldParameters& p) {
  std::string record;
  int nI = 0, nR = 0, nT = 0;
  if (!next(record) || !counted(record, 4, nI)) return false;
  for (int n = 0; n < nI; ++n)
    p.i[n] = little_endian_int(record.data() + kMarkerBytes + 4 * n);
  if (!next(record) || !counted(record, 8, nR) ||
      !reals(record, kMarkerBytes, nR, p.r.data()))
    return false;
  if (!next(record) || !counted(record, kOldTextChars, nT))
    return false;
  for (int n = 0; n < nT; ++n)
    p.t[n].set(CTxt(record.data() + kMarkerBytes + kOldTextChars * n,
                    kOldTextChars));
  return true;
}

bool Binary92Reader::read_spectrum(int k, OldParameters& p, OldSpectrum& s,
                                   Err& error) {
  // The header lies ahead of the first spectrum, so spectra must be asked for in order from k = 1.
  if (k == 1 && !read_header(p)) {
    error.set(" Error in header of binary file");
    return false;
  }
  std::string record;
  if (!next(record) || record.size() < kMarkerBytes) {
    error.set(in_spectrum(" Error while reading n", k, kFile));
    return false;
  }
  s.n = little_endian_int(record.data());
  if (!accept_channel_count(k, s.n, error)) return false;
  if (!next(record) || record.size() < 8 || !reals(record, 0, 1, &s.z)) {
    error.set(in_spectrum(" Error while reading z", k, kFile));
    return false;
  }
  const char* names[] = {" Error while reading X", " Error while reading Y",
                         " Error while reading D"};
  std::vector<double>* arrays[] = {&s.x, &s.y, &s.dy};
  for (int a = 0; a < 3; ++a) {
    if (next(record) && record.size() >= size_t(8) * s.n) {
      // Sized first, because reals writes through a bare pointer. A missing, short or non-finite
      // record ends in the same error below.
      arrays[a]->resize(s.n);
      if (reals(record, 0, s.n, arrays[a]->data())) continue;
    }
    error.set(in_spectrum(names[a], k, kFile));
    return false;
  }
  return true;
}

}  // namespace orv
