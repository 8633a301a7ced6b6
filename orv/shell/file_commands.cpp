// File commands: copy, delete and the clean-up of empty spectra and files.
#include "shell/file_commands.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/online_file.h"
#include "support/error_report.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr int kSpectrumBlocks = 4;  // z, x, y, dy

void print_cleaning(const std::string& what, int number, int j) {
  std::cout << " .. cleaning up/ delete " << what << ' '
            << cl4(number).used() << " in file " << cl3(j).used() << '\n';
}

// Deletes blocks last, last-1, ..., first of file j; a failure is reported.
void delete_blocks(int j, int last, int first, Err& error) {
  for (int k = last; k >= first; --k) {
    memblockput(j, k, -1, nullptr, error);
    if (!error.ok()) fehlergong(error, 1);
  }
}

// The blocks behind the last complete spectrum belong to a spectrum whose
// writing stopped half way; only they go.
void clean_incomplete_spectrum(int j, Err& error) {
  const int nb = memblocknum(j);
  const int partial = (nb - kHeaderBlocks) % kSpectrumBlocks;
  if (nb <= kHeaderBlocks || partial == 0) return;
  print_cleaning("incomplete spectrum",
                 (nb - kHeaderBlocks) / kSpectrumBlocks + 1, j);
  delete_blocks(j, nb, nb - partial + 1, error);
}

void clean_empty_spectra(int j, Err& error) {
  const int nb = memblocknum(j);
  if (nb < kHeaderBlocks + kSpectrumBlocks) return;
  // Groups of four count from the top only when every spectrum is whole.
  if ((nb - kHeaderBlocks) % kSpectrumBlocks != 0) return;
  for (int t = nb; t > kHeaderBlocks; t -= kSpectrumBlocks) {
    if (memblocksiz(j, t - 2) > 0) continue;  // the x block holds channels
    print_cleaning("empty spectrum", (t - kHeaderBlocks) / kSpectrumBlocks, j);
    delete_blocks(j, t, t - kSpectrumBlocks + 1, error);
  }
}

void clean_empty_file(int j, Err& error) {
  if ((memblocknum(j) - kHeaderBlocks) / kSpectrumBlocks > 0) return;
  std::cout << " .. cleaning up/ delete empty file " << cl3(j).used() << '\n';
  memblockput(j, 0, -1, nullptr, error);
  if (!error.ok()) fehlergong(error, 1);
}

}  // namespace

void filecopy(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  for (int i = 0; i < count && error.ok(); ++i) {
    int jout = 0;
    memfiledup(numbers[i], jout, 0, error);
  }
}

void filekill(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  std::vector<int> files(numbers, numbers + count);
  std::sort(files.begin(), files.end(), std::greater<>());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (int j : files) {
    if (memblocknum(j) < 1)
      return error.set("no file " + cl3(j).used() + " in on-line memory");
    memfiledel(j, error);
    if (!error.ok()) return;
  }
}

void fileclean() {
  Err error;
  for (int j = memblockinq("nF"); j >= 1; --j) {
    clean_incomplete_spectrum(j, error);
    clean_empty_spectra(j, error);
    clean_empty_file(j, error);
  }
}

}  // namespace orv
