// Disk formats: the ASCII-92 reader.
#include "shell/formats/ascii92.h"

namespace orv {

namespace {

const char* const kFile = "ASCII file";

// The counts come from the file and bound the loops in read_values that fill the parameter arrays,
// so they are checked before a value is read.
bool count_ok(int n) { return n >= 0 && n <= kOldParameters; }

// values 1 to count, one a line.
template <class T, size_t N>
bool read_values(RecordSource& in, const FortranFormat& f, int count,
                 std::array<T, N>& values) {
  for (int n = 0; n < count; ++n)
    if (f.read(in, {values[n]}) != ReadStatus::kOk) return false;
  return true;
}

}  // namespace

// Reads the three counts, then the blocks in the order integers, reals, texts; the first that
// fails ends the chain. The result is error.ok(), so error has to be clear on entry.
bool Ascii92Reader::read_header(OldParameters& p, Err& error) {
  static const FortranFormat counts = FortranFormat::fixed("(3(i4,2x))");
  static const FortranFormat integer = FortranFormat::fixed("(i10)");
  static const FortranFormat real = FortranFormat::fixed("(f16.8)");
  static const FortranFormat text = FortranFormat::fixed("(a40)");
  int nI = 0, nR = 0, nT = 0;
  if (counts.read(lines_, {nI, nR, nT}) != ReadStatus::kOk || !count_ok(nI) ||
      !count_ok(nR) || !count_ok(nT)) {
    error.set(" Error in parameter block header of ASCII file");
    return false;
  }
  if (!read_values(lines_, integer, nI, p.i)) {
    error.set(" Error in integer parameter block of ASCII file");
  } else if (!read_values(lines_, real, nR, p.r)) {
    error.set(" Error in real parameter block of ASCII file");
  } else if (!read_values(lines_, text, nT, p.t)) {
    error.set(" Error in text parameter block of ASCII file");
  }
  return error.ok();
}

bool Ascii92Reader::read_spectrum(int k, OldParameters& p, OldSpectrum& s,
                                  Err& error) {
  static const FortranFormat count = FortranFormat::fixed("(i8)");
  static const FortranFormat z = FortranFormat::fixed("(f16.8)");
  static const FortranFormat channel = FortranFormat::fixed("(3(2x,f16.8))");
  // The parameters stand once, in front of the first spectrum, so k = 1 has to be asked for first
  // and the rest in file order.
  if (k == 1 && !read_header(p, error)) return false;
  if (count.read(lines_, {s.n}) != ReadStatus::kOk) {
    error.set(in_spectrum(" Error while reading n", k, kFile));
    return false;
  }
  // A refused count ends the call before the vectors are sized with it and before a z line is
  // read.
  if (!accept_channel_count(k, s.n, error)) return false;
  if (z.read(lines_, {s.z}) != ReadStatus::kOk) {
    error.set(in_spectrum(" Error while reading z", k, kFile));
    return false;
  }
  s.x.resize(s.n);
  s.y.resize(s.n);
  s.dy.resize(s.n);
  // Each channel takes a line of its own; a failure leaves the channels read so far in s, with n
  // unchanged.
  for (int i = 0; i < s.n; ++i) {
    if (channel.read(lines_, {s.x[i], s.y[i], s.dy[i]}) != ReadStatus::kOk) {
      error.set(in_spectrum(" Error while reading X Y D", k, kFile));
      return false;
    }
  }
  return true;
}

}  // namespace orv
