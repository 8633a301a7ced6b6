// Channel manipulations: "mcs", every spectrum broken at the selected
// channels into pieces; a new z coordinate "no_spe" numbers the pieces
// through the output file.
#include <vector>

#include "directory/channel_selection.h"
#include "manip/channels/channels.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/work_arrays.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// One input spectrum with the flags of the channels that start a piece.
struct Broken {
  std::vector<double> z, x, y, dy;
  std::vector<int> starts;
};

// Reads spectrum K of file j and its selection; channel 1 must start a
// piece.
void read_spectrum(int j, int K, Broken& s, Err& error) {
  double z[kMaxZ];
  int nZ = 0, n = 0;
  olfgetspe(j, K, nZ, z, n, iwrk.x(1), iwrk.y(1), iwrk.dy(1), error);
  if (!error.ok()) return;
  s.z.assign(z, z + nZ);
  s.z.push_back(0.0);  // the place of the piece's number
  s.x.assign(iwrk.x(1), iwrk.x(1) + n);
  s.y.assign(iwrk.y(1), iwrk.y(1) + n);
  s.dy.assign(iwrk.dy(1), iwrk.dy(1) + n);
  s.starts.assign(n, 0);
  selectchget(K, n, s.x.data(), s.y.data(), s.dy.data(), s.starts.data(),
              error);
  if (error.ok() && (n == 0 || !s.starts[0]))
    error.set("channel 1 must start new group");
}

// Stores the pieces of s as the spectra after nKout.
void store_pieces(int out, Broken& s, int& nKout, Err& error) {
  const int n = static_cast<int>(s.x.size());
  const int nZ = static_cast<int>(s.z.size());
  for (int i = 0; i < n && error.ok();) {
    int end = i + 1;
    while (end < n && !s.starts[end]) ++end;
    s.z[nZ - 1] = ++nKout;
    olfputspe(out, nKout, nZ, s.z.data(), end - i, s.x.data() + i,
              s.y.data() + i, s.dy.data() + i, error);
    i = end;
  }
}

// More pieces than a file holds are refused, in the words of the on-line
// file layer, before anything is stored.
void too_many_pieces(const std::vector<Broken>& spectra, Err& error) {
  long pieces = 0;
  for (const Broken& s : spectra)
    for (int start : s.starts) pieces += start != 0;
  if (pieces > kMaxSpectra)
    error.set("OPZ/ file shall not contain more than " +
              cr3(kMaxSpectra).str() + " spectra");
}

}  // namespace

// Every spectrum is read, and its selection checked, before the first
// piece is stored, so that in place a refused selection or too many pieces
// leave the file as it was.
void orgchspectra(int count, const int numbers[], int in_place, Err& error) {
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, in_place, out, nK, nKout, error);
    Text<40> selection;
    if (error.ok())
      selectchset("1st channel of groups", j, f + 1, selection, error);
    const int nZ = error.ok() ? iolfg(j, "#Z", error) : 0;
    if (!error.ok()) return;
    std::vector<Broken> spectra(nK);
    for (int K = 1; K <= nK && error.ok(); ++K)
      read_spectrum(j, K, spectra[K - 1], error);
    if (error.ok()) too_many_pieces(spectra, error);
    if (error.ok()) olfcnup(out, zlabel(nZ + 1), "no_spe", " ", error);
    if (error.ok())
      olfcomadd(out, "t", Text<58>("broken / channels " + selection.used()),
                error);
    for (int K = 1; K <= nK && error.ok(); ++K)
      store_pieces(out, spectra[K - 1], nKout, error);
    if (error.ok()) olfclos(out, nKout, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
