// On-line file layer: spectra.
#include "shell/memory/spectra.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/diagnostic_line.h"
#include "shell/memory/online_file.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// Block numbers of spectrum K, which follow the header blocks 1 .. 6 without gaps: spectrum 1
// takes 7 .. 10, spectrum 2 takes 11 .. 14. K must be checked before it comes here, since 4K can
// overflow for a large K.
int z_block(int K) { return 4 * K + 3; }
int x_block(int K) { return 4 * K + 4; }
int y_block(int K) { return 4 * K + 5; }
int dy_block(int K) { return 4 * K + 6; }

// Counts complete groups of four blocks. The division drops a rest, so a file with 19 blocks gives
// 13 / 4 = 3: a spectrum with only its z block stored is not counted yet.
int spectra_in(int j) { return (memblocknum(j) - kHeaderBlocks) / 4; }

// True when an earlier error is pending; the caller then returns at once and the error text stays
// as it was. The routine argument is the whole line to print.
bool entry_error(const char* routine, const Err& error) {
  if (error.ok()) return false;
  std::cout << routine << '\n';
  return true;
}

// Prints a trace line only; the error text set further down is kept for the caller.
void passed_through(const char* routine) {
  std::cout << "error passed through " << routine << '\n';
}

// Arrays of one spectrum, taken on first use and kept for the run.
struct SpectrumBuffer {
  // The sizes equal the limits that the readers pass to the block store, so a spectrum that can be
  // read fits. The three channel arrays take 3 * 16384 * 8 = 393216 bytes, much for a stack frame.
  std::vector<double> z = std::vector<double>(kMaxZ);
  std::vector<double> x = std::vector<double>(kMaxChannels);
  std::vector<double> y = std::vector<double>(kMaxChannels);
  std::vector<double> dy = std::vector<double>(kMaxChannels);
};

// One buffer serves all copies. Its contents matter only between the read and the write of a
// single call, so nothing may rely on them afterwards.
SpectrumBuffer& copy_buffer() {
  static SpectrumBuffer buffer;
  return buffer;
}

// Sets the error text to text; false.
bool refuse(Err& error, CTxt text) {
  error.set(text);
  return false;
}

bool header_complete(int j) { return memblocknum(j) >= kHeaderBlocks; }

// Refuses a spectrum number out of 1 .. 920 with the prefix of the
// operation ("OPZ/", "OSP/", or the name of a read): beyond it the block
// numbers of the spectrum would leave the integers.
bool spectrum_number_ok(CTxt prefix, int K, Err& error) {
  if (K < 1) return refuse(error, prefix.str() + " call with K<0");
  if (K > kMaxSpectra) {
    compose2(error,
             prefix.str() + " file shall not contain more than " +
                 cr3(kMaxSpectra).str(),
             " spectra");
    return false;
  }
  return true;
}

// Spectrum 1 fixes the number of z values for the file and may have 0 .. 19 of them; a later
// spectrum must match it and so needs no range check of its own. Rewriting spectrum 1 with another
// count is accepted even when later spectra exist, which olfdel1z depends on.
bool z_count_ok(int j, int K, int nZ, Err& error) {
  if (K == 1) {
    if (nZ < 0) return refuse(error, "OPZ/ call with nZ<0");
    if (nZ > kMaxZ) return refuse(error, "OPZ/ call with nZ>MZ");
    return true;
  }
  const int nZ1 = memblocksiz(j, z_block(1));
  if (nZ == nZ1) return true;
  print_diagnostic(" nZ(in) nZ1(<MemBlock) j K ", {nZ, nZ1, j, K});
  error.set("OPZ/ #Z different from spectrum 1");
  return false;
}

// The order of the checks decides which message a call with several wrong arguments gets. K is
// checked before z_block(K) is formed. The last check wants the z block in place: for K=4 that is
// block 19, so a file with 18 blocks is refused.
bool channels_ok(int j, int K, int n, Err& error) {
  if (!header_complete(j))
    return refuse(error,
                  "OSP/ cannot save spectrum before header blocks are saved");
  if (n < 0) return refuse(error, "OSP/ n<0");
  if (n > kMaxChannels) return refuse(error, "OSP/ call with n>MC");
  if (!spectrum_number_ok("OSP/", K, error)) return false;
  if (n == 0) return refuse(error, "OSP/ call with n=0 replaced by OlfDelSpe");
  if (memblocknum(j) >= z_block(K)) return true;
  print_diagnostic(" j K MBH MemBlNum(j) ",
                   {j, K, kHeaderBlocks, memblocknum(j)});
  return refuse(error, "OlfPutXYD/ cannot save X,Y,D before Z");
}

// Reads block k of file j (room for nmax) and prints the pass-through line
// of routine on failure.
bool read_block(int j, int k, int& n, int nmax, double* values,
                const char* routine, Err& error) {
  memblockget(j, k, n, nmax, values, error);
  if (error.ok()) return true;
  passed_through(routine);
  return false;
}

// Deletes block k of spectrum file j; what names the array in the message.
bool delete_block(int j, int k, const char* what, Err& error) {
  memblockovr(j, k, -1, nullptr, error);
  if (error.ok()) return true;
  std::cout << "error passed through OlfDelSPe/ ~" << what << '\n';
  return false;
}

// Moves the z coordinates after iz of jIn one number down into jOut and
// removes the last one, nz.
void shift_z_coordinates(int jIn, int jOut, int iz, int nz, Err& error) {
  Text<kCoordChars> name, unit;
  // Runs upward so that with jIn equal to jOut a coordinate is read before it is overwritten. With
  // iz=1 and nz=3, z2 goes to z1 and z3 to z2. With iz equal to nz the loop is skipped and only
  // the removal is left.
  for (int i = iz; i <= nz - 1; ++i) {
    olfcnug(jIn, zlabel(i + 1), name, unit, error);
    if (!error.ok()) return;
    olfcnup(jOut, zlabel(i), name, unit, error);
    if (!error.ok()) return;
  }
  // A blank name and unit remove the entry, so that reading the label afterwards gives "&pnf".
  olfcnup(jOut, zlabel(nz), " ", " ", error);
}

}  // namespace

// ---- Writing ----

void olfputz(int j, int K, int nZ, const double* z, Err& error) {
  if (entry_error("error on entry in OlfPutZ", error)) return;
  if (!header_complete(j)) {
    print_diagnostic(" j K MBH MemBlNum(j) ",
                     {j, K, kHeaderBlocks, memblocknum(j)});
    return error.set(
        "OPZ/ cannot save spectrum before header blocks are saved");
  }
  // Must come before z_count_ok and z_block, which compute with K.
  if (!spectrum_number_ok("OPZ/", K, error)) return;
  if (!z_count_ok(j, K, nZ, error)) return;
  // Replaces the block of an existing spectrum or appends a new one. The block store accepts a new
  // block only directly after the last, which refuses a K that would leave a gap.
  memblockovr(j, z_block(K), nZ, z, error);
  if (!error.ok()) std::cout << "OlfPutZ\n";
}

void olfputxyd(int j, int K, int n, const double* x, const double* y,
               const double* dy, Err& error) {
  if (entry_error("error on entry in OlfPutXYD", error)) return;
  if (!channels_ok(j, K, n, error)) return;
  // For a new spectrum the order x, y, dy is required, because these blocks are appended one after
  // the other: K=4 takes 20, 21 and 22 after its z block 19.
  memblockovr(j, x_block(K), n, x, error);
  if (!error.ok()) return passed_through("OlfPutXYD / X");
  memblockovr(j, y_block(K), n, y, error);
  if (!error.ok()) return passed_through("OlfPutXYD / Y");
  memblockovr(j, dy_block(K), n, dy, error);
  if (!error.ok()) return passed_through("OlfPutXYD / D");
}

void olfputxy0(int j, int K, int n, const double* x, const double* y,
               Err& error) {
  // Built once and shared by later calls. It is long enough for an accepted n, as olfputxyd
  // refuses more than kMaxChannels before it reads the array.
  static const std::vector<double> zeros(kMaxChannels, 0.0);
  olfputxyd(j, K, n, x, y, zeros.data(), error);
}

void olfputspe(int j, int K, int nZ, const double* z, int n, const double* x,
               const double* y, const double* dy, Err& error) {
  if (entry_error("Error on entry in OlfPutSpe", error)) return;
  // The z values go first because olfputxyd refuses channels whose z block is not there.
  olfputz(j, K, nZ, z, error);
  if (!error.ok()) {
    print_diagnostic("j K nZ n ", {j, K, nZ, n});
    return passed_through("OPS(Z)");
  }
  olfputxyd(j, K, n, x, y, dy, error);
  if (!error.ok()) passed_through("OPS(XYD)");
}

// ---- Reading ----

void olfgetz(int j, int K, int& nZ, double* z, Err& error) {
  if (entry_error("error on entry in OlfGetZ", error)) return;
  if (!spectrum_number_ok("OlfGetZ/", K, error)) return;
  read_block(j, z_block(K), nZ, kMaxZ, z, "OlfGetZ", error);
}

void olfgetn(int j, int K, int& n, Err& error) {
  if (entry_error("error on entry in OlfGetN", error)) return;
  if (K < 1 || K > kMaxSpectra) {
    n = memblocksiz(j, 0);  // no such spectrum: 0, or -1 without the file
    return;
  }
  // A block after the last has length 0 and a file that does not exist gives -1. The three lengths
  // then agree, so both cases leave through the equality test without an error.
  const int nx = memblocksiz(j, x_block(K));
  const int ny = memblocksiz(j, y_block(K));
  const int nd = memblocksiz(j, dy_block(K));
  // Set before the comparison, so n holds the x length even when the lengths disagree.
  n = nx;
  if (nx == ny && nx == nd) return;
  print_diagnostic(" j K nX nY nD ", {j, K, nx, ny, nd});
  error.set("OlfGetN/ nX inconsistent with nY or nD");
}

void olfgetxyd(int j, int K, int& n, double* x, double* y, double* dy,
               Err& error) {
  // The lengths are read into locals, so n stays unchanged when a read fails. It is set once all
  // three blocks are in, also when their lengths then differ.
  int nx = 0, ny = 0, nd = 0;
  const char* me = "OlfGetXYD";
  if (!spectrum_number_ok("OlfGetXYD/", K, error)) return;
  if (!read_block(j, x_block(K), nx, kMaxChannels, x, me, error)) return;
  if (!read_block(j, y_block(K), ny, kMaxChannels, y, me, error)) return;
  if (!read_block(j, dy_block(K), nd, kMaxChannels, dy, me, error)) return;
  n = nx;
  if (nx == ny && nx == nd) return;
  print_diagnostic("j K #X #Y #D", {j, K, nx, ny, nd});
  error.set("OlfGetXYD/ nC inconsistent");
}

void olfgetxy(int j, int K, int& n, double* x, double* y, Err& error) {
  int nx = 0, ny = 0;
  if (!spectrum_number_ok("OlfGetXY/", K, error)) return;
  if (!read_block(j, x_block(K), nx, kMaxChannels, x, "OlfGetXY", error))
    return;
  if (!read_block(j, y_block(K), ny, kMaxChannels, y, "OlfGetXY", error))
    return;
  n = nx;
  if (nx == ny) return;
  print_diagnostic("j K #X #Y ", {j, K, nx, ny});
  error.set("OlfGetXY/ nC inconsistent");
}

void olfgetx(int j, int K, int& n, double* x, Err& error) {
  if (!spectrum_number_ok("OlfGetX/", K, error)) return;
  read_block(j, x_block(K), n, kMaxChannels, x, "OlfGetX", error);
}

void olfgety(int j, int K, int& n, double* y, Err& error) {
  if (!spectrum_number_ok("OlfGetY/", K, error)) return;
  read_block(j, y_block(K), n, kMaxChannels, y, "OlfGetY", error);
}

void olfgetspe(int j, int K, int& nZ, double* z, int& n, double* x, double* y,
               double* dy, Err& error) {
  olfgetz(j, K, nZ, z, error);
  if (error.ok()) olfgetxyd(j, K, n, x, y, dy, error);
}

void olfget1z(int j, int K, int iz, double& z, Err& error) {
  if (entry_error("error on entry in OlfGet1Z", error)) return;
  double values[kMaxZ];
  int nz = 0;
  olfgetz(j, K, nz, values, error);
  if (!error.ok()) return passed_through("OlfGet1Z");
  if (iz < 1) return error.set("OlfGet1Z/ iz<1 requested");
  if (iz > nz) {
    compose2(error, "OlfGet1Z/ iz=" + cl4(iz).str(),
             " requested while nz=" + cl4(nz).str());
    return;
  }
  // iz counts from 1; z is left unchanged on the error paths above.
  z = values[iz - 1];
}

void olfget1zofk(int j, int iz, int& nK, double* z, Err& error) {
  const int nb = memblocknum(j);
  if (nb < 1) return error.set("OlfGet1ZofK/ File does not exist");
  if (nb <= kHeaderBlocks)
    return error.set("OlfGet1ZofK/ File has uncomplete header");
  nK = spectra_in(j);
  // Stops at the first error. nK is already set then, but the entries of z from the failing
  // spectrum on are not filled.
  for (int K = 1; K <= nK && error.ok(); ++K)
    olfget1z(j, K, iz, z[K - 1], error);
}

void olfgetnofk(int j, int& nK, int* n, Err& error) {
  const int nb = memblocknum(j);
  if (nb < 1) return error.set("OlfGetNofK/ File does not exist");
  if (nb <= kHeaderBlocks)
    return error.set("OlfGetNof/ File has uncomplete header");
  nK = spectra_in(j);
  for (int K = 1; K <= nK; ++K) {
    olfgetn(j, K, n[K - 1], error);
    if (!error.ok()) return passed_through("OlfGetNofK");
  }
}

// ---- Copying and deleting ----

void olfcopz(int jIn, int jOut, int Kin, int Kout, Err& error) {
  // The whole array is read before anything is written, which is why source and target may be the
  // same file and spectrum.
  SpectrumBuffer& b = copy_buffer();
  int nZ = 0;
  olfgetz(jIn, Kin, nZ, b.z.data(), error);
  if (error.ok()) olfputz(jOut, Kout, nZ, b.z.data(), error);
}

void olfcopxyd(int jIn, int jOut, int Kin, int Kout, Err& error) {
  SpectrumBuffer& b = copy_buffer();
  int n = 0;
  olfgetxyd(jIn, Kin, n, b.x.data(), b.y.data(), b.dy.data(), error);
  if (error.ok())
    olfputxyd(jOut, Kout, n, b.x.data(), b.y.data(), b.dy.data(), error);
}

void olfcopspe(int jIn, int jOut, int Kin, int Kout, Err& error) {
  // The z values must be copied first: when Kout is a new spectrum, its channels are accepted only
  // after its z block exists.
  olfcopz(jIn, jOut, Kin, Kout, error);
  if (error.ok()) olfcopxyd(jIn, jOut, Kin, Kout, error);
}

void olfdelspe(int j, int K, Err& error) {
  // Deletes from the highest block down. Removing a block moves the later ones down by one, so for
  // K=2 the order 14, 13, 12, 11 keeps the numbers still to be deleted valid; starting with 11
  // would move x into its place.
  if (!delete_block(j, dy_block(K), "D", error)) return;
  if (!delete_block(j, y_block(K), "Y", error)) return;
  if (!delete_block(j, x_block(K), "X", error)) return;
  delete_block(j, z_block(K), "z", error);
}

void olfdel1z(int jIn, int jOut, int iz, Err& error) {
  double z[kMaxZ];
  int nz = 0;
  const int nK = spectra_in(jIn);
  // Must begin with spectrum 1. With jIn equal to jOut its shortened block sets the new count, nz
  // - 1, that z_count_ok demands of the later spectra, while each of these is still read with its
  // old count.
  for (int K = 1; K <= nK; ++K) {
    olfgetz(jIn, K, nz, z, error);
    if (!error.ok()) return;
    // An iz out of range shows at the first spectrum, before anything is written, and is reported
    // after the loop.
    if (iz < 1 || iz > nz) break;
    // Closes the gap in place: with iz=2, {11, 12, 13} becomes {11, 13, 13}, of which the first
    // two are stored. The target begins before the source, so the forward copy may overlap.
    std::copy(z + iz, z + nz, z + iz - 1);
    olfputz(jOut, K, nz - 1, z, error);
    if (!error.ok()) return;
  }
  // nK < 1 covers a file without spectra, where the loop did not run and nz is still 0.
  if (nK < 1 || iz < 1 || iz > nz) {
    compose2(error, " cannot delete coordinate z", cl2(iz));
    return;
  }
  // The coordinate names follow only after all spectra were rewritten, so a failure in the loop
  // leaves them as they were.
  shift_z_coordinates(jIn, jOut, iz, nz, error);
}

}  // namespace orv
