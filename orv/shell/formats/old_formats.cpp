// Disk formats: the spectrum loop of the old formats.
#include "shell/formats/old_formats.h"

#include <algorithm>

#include "shell/memory/documentation_lines.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

// The non-blank texts from 11 up to integer 11 (at most 40).
void add_documentation(int j, OldParameters& p, Err& error) {
  const int last = std::min(p.integer(11), kOldParameters);
  for (int n = 11; n <= last && error.ok(); ++n)
    if (lenu(p.text(n)) > 0) olfcomaddfull(j, " ", p.text(n), 0, error);
}

}  // namespace

bool accept_channel_count(int k, int n, Err& error) {
  if (n == -1) {
    if (k == 1) error.set("eof in first spectrum");
    return false;
  }
  if (n < 1) {
    error.set("Wrong entry : n<-2 or n=0 in spectrum " + std::to_string(k));
    return false;
  }
  if (n > kMaxChannels) {
    error.set("Spectrum too long : n = " + std::to_string(n));
    return false;
  }
  return true;
}

std::string in_spectrum(const char* what, int k, const char* file_kind) {
  return std::string(what) + " in spectrum " + std::to_string(k) + " of " +
         file_kind;
}

void filereadold(OldFormatReader& reader, int j, int& nK, Err& error) {
  OldParameters p;
  OldSpectrum s;
  nK = 0;
  for (int k = 1;; ++k) {
    if (!reader.read_spectrum(k, p, s, error)) return;
    if (k > kMaxSpectra) {
      error.set("File contains more than " + std::to_string(kMaxSpectra) +
                " spectra");
      return;
    }
    // without a name and a unit of z the z value means nothing
    if (lenu(p.text(7)) == 0 && lenu(p.text(10)) == 0) s.z = 0;
    if (k == 1) {
      iolfpold(j, p, error);
      rolfpold(j, p, error);
      tolfpold(j, p, error);
      add_documentation(j, p, error);
    }
    if (error.ok())
      olfputspe(j, k, 1, &s.z, s.n, s.x.data(), s.y.data(), s.dy.data(),
                error);
    if (!error.ok()) return;
    nK = k;
  }
}

}  // namespace orv
