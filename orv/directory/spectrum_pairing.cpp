// Spectrum and file correspondence: the spectra of two files paired by
// their first z values.
#include <vector>

#include "directory/correspondence.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

// The tolerance of the pairing, kept for the run as the dialog changes it.
double pairing_tolerance = 1e-5;

// Puts the place of the failure before the text already in error; without a failure it changes
// nothing, so "&ff" never gets a prefix.
void prefixed(Err& error, const char* prefix) {
  if (!error.ok()) error.set(prefix + error.used());
}

}  // namespace

// Fills map[0 .. nk - 1] with one entry for each spectrum of file k1, so the caller must provide
// room for nk of them. Only the first z of each spectrum takes part in the pairing.
void getk2k(int k1, int k2, int& nk, int* map, Err& error) {
  nk = iolfg(k1, "#spectra", error);
  if (!error.ok()) return prefixed(error, "GetK2K (file 1, nK) ");
  const int nk2 = iolfg(k2, "#spectra", error);
  if (!error.ok()) return prefixed(error, "GetK2K (file 2, nK) ");
  if (nk2 == 0) return error.set("2nd file is empty");
  // A single spectrum in file 2 serves every spectrum of file 1. This comes before the z counts
  // are read, so such a file needs neither z values nor matching ones.
  if (nk2 == 1) {
    for (int K = 0; K < nk; ++K) map[K] = 1;
    return;
  }
  const int nZ1 = iolfg(k1, "#Z", error);
  if (!error.ok()) return prefixed(error, "GetK2K (file 1, nZ) ");
  const int nZ2 = iolfg(k2, "#Z", error);
  if (!error.ok()) return prefixed(error, "GetK2K (file 2, nZ) ");
  if (nZ1 > 0 && nZ2 > 0) {
    std::vector<double> z1(kMaxSpectra), z2(kMaxSpectra);
    int n1 = 0, n2 = 0;
    olfget1zofk(k1, 1, n1, z1.data(), error);
    if (!error.ok()) return prefixed(error, "GetK2K (file 1) ");
    olfget1zofk(k2, 1, n2, z2.data(), error);
    if (!error.ok()) return prefixed(error, "GetK2K (file 2) ");
    // The tolerance is passed as the variable itself, so a value changed in the dialog holds for
    // later calls too.
    getindex("setting spectrum-spectrum correspondences", z1.data(), n1,
             z2.data(), n2, map, pairing_tolerance, error);
  } else if (nZ1 > 0) {
    error.set("GetK2K/ file 2 has nZ=0, but nK>1 (should never happen)");
  } else if (nZ2 > 0) {
    error.set("GetK2K/ file 1 has nZ=0, file 2 has nZ>0");
  } else if (nk == 1 && nk2 == 1) {
    map[0] = 1;
  } else {
    error.set("GetK2K/ nZ=0 but NK<>1");
  }
}

}  // namespace orv
