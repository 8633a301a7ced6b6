// Block store of the on-line memory.
//
// Block k of file j is store block g = F(j) + k, which holds the cells
// K(g-1)+1 .. K(g). The pool vector holds exactly the cells in use, so
// inserting or erasing cells in it moves all later cells, as the layout
// requires; the tables are corrected at once.
#include "shell/memory/block_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "shell/memory/cells.h"
#include "shell/memory/diagnostic_line.h"
#include "support/numerics/bit_set.h"
#include "support/crash.h"
#include "support/text/integer_fields.h"
#include "support/text/messages.h"

namespace orv {

namespace {

// The on-line memory of the whole run; starts empty.
struct OnlineMemory {
  OnlineMemory() {
    block_end.reserve(kMaxStoreBlocks + 1);
    block_end.push_back(0);
  }

  std::vector<double> pool;             // cells 1 .. in use; cell c at [c-1]
  std::vector<std::int32_t> block_end;  // K(0 .. blocks in use); K(0) = 0
  std::array<std::int32_t, kMaxFiles + 2> before{};  // F(j): blocks before j
  int nF = 0;                                        // files in use
};

OnlineMemory olm;

// The memory as it was when the running command began, for the command
// loop to put back when Ctrl-C stops the command. It is copied at the
// first change, so that a command that changes nothing copies nothing.
struct KeptMemory {
  bool armed = false;  // a command runs; its first change copies olm
  bool held = false;   // copy holds the memory of the command's start
  bool failed = false; // the machine refused the copy
  std::vector<double> pool;
  std::vector<std::int32_t> block_end;
  std::array<std::int32_t, kMaxFiles + 2> before{};
  int nF = 0;
};

KeptMemory kept;

// Called by every routine that changes olm, before it changes anything.
void keep_before_change() {
  if (!kept.armed || kept.held || kept.failed) return;
  try {
    kept.pool = olm.pool;
    kept.block_end = olm.block_end;
  } catch (const std::bad_alloc&) {
    std::vector<double>().swap(kept.pool);
    std::vector<std::int32_t>().swap(kept.block_end);
    kept.failed = true;
    return;
  }
  kept.before = olm.before;
  kept.nF = olm.nF;
  kept.held = true;
}

int blocks_of(int j) { return olm.before[j + 1] - olm.before[j]; }
int cells_in_use() { return static_cast<int>(olm.pool.size()); }
int free_cells() { return kPoolCells - cells_in_use(); }
int store_blocks() { return olm.before[olm.nF + 1]; }
int block_start(int g) { return olm.block_end[g - 1]; }  // cells before g
int block_length(int g) { return olm.block_end[g] - olm.block_end[g - 1]; }

// Makes room in the pool for extra more cells; false when the limit or the
// machine refuses. Capacity grows geometrically, but never past the limit,
// and a refused doubling falls back to the exact need.
bool reserve_cells(int extra) {
  const std::size_t need = olm.pool.size() + static_cast<std::size_t>(extra);
  if (need > static_cast<std::size_t>(kPoolCells)) return false;
  if (need <= olm.pool.capacity()) return true;
  const std::size_t doubled = std::min<std::size_t>(
      kPoolCells, std::max(need, 2 * olm.pool.capacity()));
  try {
    olm.pool.reserve(doubled);
  } catch (const std::bad_alloc&) {
    try {
      olm.pool.reserve(need);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  return true;
}

// Adds delta to K(g) .. K(last store block).
void shift_block_ends(int g, int delta) {
  if (delta == 0) return;
  for (int x = g; x <= store_blocks(); ++x) olm.block_end[x] += delta;
}

// Adds delta to F(j+1) .. F(nF+1).
void shift_files_after(int j, int delta) {
  for (int x = j + 1; x <= olm.nF + 1; ++x) olm.before[x] += delta;
}

void copy_in(int first, int n, const double* values) {
  if (n > 0) std::memcpy(olm.pool.data() + first, values, n * sizeof(double));
}

void copy_out(int first, int n, double* values) {
  if (n > 0) std::memcpy(values, olm.pool.data() + first, n * sizeof(double));
}

// Gives store block g the length n (room already reserved) and writes it.
void rewrite_block(int g, int n, const double* values) {
  const int start = block_start(g);
  const int old = block_length(g);
  auto at = olm.pool.begin() + start;
  if (n > old) {
    olm.pool.insert(at + old, n - old, 0.0);
  } else if (n < old) {
    olm.pool.erase(at + n, at + old);
  }
  shift_block_ends(g, n - old);
  copy_in(start, n, values);
}

// Removes block k of file j; later blocks and files move down.
void delete_block(int j, int k) {
  const int g = olm.before[j] + k;
  const int old = block_length(g);
  const auto at = olm.pool.begin() + block_start(g);
  olm.pool.erase(at, at + old);
  olm.block_end.erase(olm.block_end.begin() + g);
  shift_files_after(j, -1);
  shift_block_ends(g, -old);
}

// Appends an empty block behind the last block of file j.
void append_empty_block(int j) {
  const int g = olm.before[j + 1] + 1;
  olm.block_end.insert(olm.block_end.begin() + g, olm.block_end[g - 1]);
  shift_files_after(j, 1);
}

// Removes file j with all its blocks; later files move down by one.
void delete_file(int j) {
  const int first = olm.before[j];  // store blocks before the file
  const int m = blocks_of(j);
  const int c0 = olm.block_end[first];  // cells before the file
  const int d = olm.block_end[first + m] - c0;
  olm.pool.erase(olm.pool.begin() + c0, olm.pool.begin() + c0 + d);
  olm.block_end.erase(olm.block_end.begin() + first + 1,
                      olm.block_end.begin() + first + 1 + m);
  for (int x = first + 1; x < static_cast<int>(olm.block_end.size()); ++x)
    olm.block_end[x] -= d;
  for (int x = j; x <= olm.nF; ++x) olm.before[x] = olm.before[x + 1] - m;
  olm.before[olm.nF + 1] = 0;
  --olm.nF;
}

void no_space(CTxt prefix, int j, int k, Err& error) {
  compose3(error, prefix.str() + cl3(j).str(), " block " + cl3(k).str(),
           " in on-line-memory");
}

// The block-end table is full: the block is refused.
void no_block_entry(int j, int k, Err& error) {
  compose3(error, "MBP/ block table full, cannot write file " + cl3(j).str(),
           " block " + cl4(k).str(), " in on-line-memory");
}

bool entry_error(CTxt routine, const Err& error) {
  if (error.ok()) return false;
  gong(3);
  std::cout << "error on entry in " << routine.view() << '\n';
  return true;
}

// Checks the block number k of memblockput for a file of nb blocks: an
// existing block, the next one, or 0 (the whole file); false (with the
// error) for any other.
bool block_number_ok(int k, int nb, Err& error) {
  if (k == 0) return true;
  if (k >= 1 && k <= nb + 1 && k <= kMaxFileBlocks) return true;
  if (k < 0 || k > kMaxFileBlocks) {
    error.set("PROG ERR/ MemBlockPut/ k oor");
  } else {
    compose2(error, "MemBlockPut/ P-ERR/ k=" + cl6(k).str(),
             " exceeds no. of stored blocks kmx+1=" + cl6(nb + 1).str());
  }
  return false;
}

// Appends the new last block k of file j and writes it.
void put_new_block(int j, int k, int n, const double* values, Err& error) {
  if (n < 0) return;  // a new block deleted at once: nothing changes
  if (!reserve_cells(n))
    return no_space("MBP/ not enough space to write file ", j, k, error);
  if (store_blocks() >= kMaxStoreBlocks) return no_block_entry(j, k, error);
  append_empty_block(j);
  rewrite_block(olm.before[j] + k, n, values);
}

void put_old_block(int j, int k, int n, const double* values, Err& error) {
  const int g = olm.before[j] + k;
  if (n < 0) return delete_block(j, k);
  const int old = block_length(g);
  if (n > old && !reserve_cells(n - old))
    return no_space("MBP/ not enough space to write file ", j, k, error);
  rewrite_block(g, n, values);
}

// Checks file and block number of the readers and part writers.
bool block_exists(CTxt routine, int j, int k, Err& error) {
  if (j < 1 || j > olm.nF) {
    error.set("PROG ERR/ " + routine.str() + "/ j oor");
    return false;
  }
  if (k < 1 || k > blocks_of(j)) {
    error.set("PROG ERR/ " + routine.str() + "/ k oor");
    return false;
  }
  return true;
}

// Checks of memblsubget and memblsubput; routine is "MemBlSubGet" or
// "MemBlSubPut".
bool sub_range_ok(CTxt routine, int j, int k, int i0, int nsub, Err& error) {
  if (j < 1 || j > olm.nF) {
    error.set("PROG ERR/ " + routine.str() + "/ j oor");
    return false;
  }
  if (k < 1 || k > blocks_of(j)) {
    if (routine == "MemBlSubGet")
      print_diagnostic(" j, k nK ", {j, k, blocks_of(j)});
    error.set("PROG ERR/ " + routine.str() + "/ k oor");
    return false;
  }
  const std::string head = "PROG ERR/ " + routine.str() + "/ k=" + cl3(k).str();
  if (i0 < 0 || nsub < 1) {
    compose3(error, head, "; i0=" + cl6(i0).str(), "; nsub=" + cl6(nsub).str());
    return false;
  }
  const int n = block_length(olm.before[j] + k);
  if (static_cast<long long>(i0) + nsub > n) {
    compose4(error, head, "; n=" + cl6(n).str(), "; i0=" + cl6(i0).str(),
             "; nsub=" + cl6(nsub).str());
    return false;
  }
  return true;
}

}  // namespace

// ---- Inquiries ----

int memblocknum(int j) {
  if (j < 1 || j > olm.nF) return 0;
  return blocks_of(j);
}

int memblocksiz(int j, int k) {
  if (j < 0 || j > olm.nF) return -1;
  if (j == 0 || k < 1 || k > blocks_of(j)) return 0;
  return block_length(olm.before[j] + k);
}

int memblockinq(CTxt option) {
  if (option == "nF") return olm.nF;
  if (option == "MF") return kMaxFiles;
  if (option == "fF") return kMaxFiles - olm.nF;
  if (option == "ME") return kPoolCells;
  if (option == "fE") return free_cells();
  Text<80> message;
  compose2(message, "Option not implemented :", option);
  absturz("MemBlockInq", message);
}

bool qmemfill(int nfiles, int ncells, Err& error) {
  const int files = memblockinq("fF");
  if (files < nfiles) {
    compose3(error, " not enough place in memory : " + cl8(files).str(),
             " more files allowed, " + cl8(nfiles).str(), " required");
    return true;
  }
  const int cells = free_cells();
  if (cells < ncells) {
    compose3(error, " not enough place in memory : " + cl8(cells).str(),
             " lines free, " + cl8(ncells).str(), " required");
    return true;
  }
  return false;
}

// ---- Whole blocks ----

void memblockput(int& j, int k, int n, const double* values, Err& error) {
  if (entry_error("MemBlockPut", error)) return;
  keep_before_change();
  if (j < 0 || j > kMaxFiles) return error.set("PROG ERR/ MemBlockPut/ j oor");
  if (j > olm.nF) return error.set("file not load");
  if (j == 0) {
    if (olm.nF == kMaxFiles)
      return error.set("too many files in memory - new file cannot be saved");
    ++olm.nF;
    olm.before[olm.nF + 1] = olm.before[olm.nF];
    j = olm.nF;
  }
  const int nb = blocks_of(j);
  if (!block_number_ok(k, nb, error)) return;
  if (k == 0) return delete_file(j);
  if (k == nb + 1) return put_new_block(j, k, n, values, error);
  put_old_block(j, k, n, values, error);
}

void memblockget(int j, int k, int& n, int nmax, double* values, Err& error) {
  if (!block_exists("MemBlockGet", j, k, error)) return;
  const int g = olm.before[j] + k;
  n = block_length(g);
  if (n > nmax) {
    compose4(error, "PROG ERR/ MemBlockGet/ file " + cl3(j).str(),
             "/ block " + cl4(k).str(), "/ n=" + cl4(n).str(),
             " > nmax=" + cl4(nmax).str());
    return;
  }
  copy_out(block_start(g), n, values);
}

void memblockovr(int j, int k, int n, const double* values, Err& error) {
  int status = 0;
  memfilestatg(j, status, error);
  if (!error.ok()) {
    std::cout << "error passed through MBO\n";
    return;
  }
  if (!qbitget(status, kOpenBit)) {
    compose2(error, "MBO/ File " + cl3(j).str(),
             " is not open for modifications");
    return;
  }
  if (!qbitget(status, kModifiedBit)) {
    bitset(status, kModifiedBit, 1);
    memfilestatp(j, status, error);
    if (!error.ok()) {
      std::cout << "error passed through MBO\n";
      return;
    }
  }
  memblockput(j, k, n, values, error);
  if (!error.ok()) std::cout << "error passed through MBO\n";
}

// ---- Parts of a block ----

void memblsubadd(int j, int k, int nold, int nadd, Err& error) {
  if (entry_error("MemBlSubAdd", error)) return;
  if (!block_exists("MemBlSubAdd", j, k, error)) return;
  const int g = olm.before[j] + k;
  const int old = block_length(g);
  if (nold != old) {
    print_diagnostic("j k nold[intern] nold[extern] ", {j, k, old, nold});
    return error.set("PROG ERR/ MemBlSubAdd/ nold deviates");
  }
  if (nadd < 1) return error.set("PROG ERR/ MemBlSubAdd/ nadd<=0");
  keep_before_change();
  if (!reserve_cells(nadd))
    return no_space("MBSA/ not enough space to write file ", j, k, error);
  olm.pool.insert(olm.pool.begin() + olm.block_end[g], nadd, 0.0);
  shift_block_ends(g, nadd);
}

void memblsubdel(int j, int k, int npos, int ndel, Err& error) {
  if (entry_error("MemBlSubDel", error)) return;
  if (!block_exists("MemBlSubDel", j, k, error)) return;
  const int g = olm.before[j] + k;
  const int old = block_length(g);
  if (npos < 0 || ndel < 0 || static_cast<long long>(npos) + ndel > old) {
    print_diagnostic("j k nold[intern] npos ndel ", {j, k, old, npos, ndel});
    return error.set("PROG ERR/ MemBlSubDel/ cannot delete so many lines");
  }
  keep_before_change();
  const auto at = olm.pool.begin() + block_start(g) + npos;
  olm.pool.erase(at, at + ndel);
  shift_block_ends(g, -ndel);
}

void memblsubget(int j, int k, int i0, int nsub, double* values, Err& error) {
  if (!sub_range_ok("MemBlSubGet", j, k, i0, nsub, error)) return;
  copy_out(block_start(olm.before[j] + k) + i0, nsub, values);
}

void memblsubput(int j, int k, int i0, int nsub, const double* values,
                 Err& error) {
  if (!sub_range_ok("MemBlSubPut", j, k, i0, nsub, error)) return;
  keep_before_change();
  copy_in(block_start(olm.before[j] + k) + i0, nsub, values);
}

// ---- Whole files and the status word ----

void memfiledel(int j, Err& error) {
  const int before = free_cells();
  memblockput(j, 0, 0, nullptr, error);
  const int freed = free_cells() - before;
  // Six columns at least; a larger count is written in full.
  std::string lines = std::to_string(freed);
  if (lines.size() < 6) lines.resize(6, ' ');
  say3("  file " + cl3(j).str(), " deleted (" + lines, " lines)");
  memrestinfo();
}

void memfiledup(int j, int& jout, int nblocks, Err& error) {
  static std::vector<double> buffer(kDupBufferCells);
  const int before = free_cells();
  const int nb = memblocknum(j);
  if (nb < 1) return error.set("MemFileDup/ empty or nonexisting file");
  int count = nb;
  if (nblocks > 0) {
    if (nblocks > nb) return error.set("MemFileDup/ too many blocks required");
    count = nblocks;
  }
  jout = 0;
  for (int e = 1; e <= count; ++e) {
    int n = 0;
    memblockget(j, e, n, kDupBufferCells, buffer.data(), error);
    if (!error.ok()) return;
    memblockput(jout, e, n, buffer.data(), error);
    if (!error.ok()) return;
  }
  say4("  file " + cl3(j).str(), " -> " + cl3(jout).str(),
       " duplicated (" + cl6(before - free_cells()).str(), " lines)");
  memrestinfo();
}

void memfilestatp(int& j, int status, Err& error) {
  if (status < 0 || status > 7) return error.set("MFSP/ Illegal status bits");
  if (j != 0 && qbitget(status, kOpenBit) && qbitget(status, kProtectedBit))
    return error.set("MFSP/ Attempt to modify protected file");
  double cell;
  put_cell_int(cell, status);
  memblockput(j, 1, 1, &cell, error);
  if (!error.ok()) std::cout << "error passed through MFSP\n";
}

void memfilestatg(int j, int& status, Err& error) {
  double cell = 0.0;
  int n = 0;
  memblockget(j, 1, n, 1, &cell, error);
  if (!error.ok()) {
    std::cout << "error passed through MFSG\n";
    return;
  }
  if (n == 1) {
    status = cell_int(cell);
    if (status < 0 || status > 7) error.set("MFSG/ Illegal status bits");
    return;
  }
  compose2(error, "MFSG/ Block 1 did not contain 1 R*8 but #elements=", cl6(n));
}

void memfilebitp(int j, int bit, int value, Err& error) {
  int status = 0;
  memfilestatg(j, status, error);
  if (!error.ok()) return;
  bitset(status, bit, value);
  memfilestatp(j, status, error);
}

// ---- The memory of a command's start ----

void memkeepbegin() {
  memkeepend();
  kept.armed = true;
}

bool memkeeprestore() {
  if (kept.failed) return false;
  if (kept.held) {
    // Assignment keeps the capacity that olm has reserved.
    olm.pool = kept.pool;
    olm.block_end = kept.block_end;
    olm.before = kept.before;
    olm.nF = kept.nF;
  }
  memkeepend();
  return true;
}

void memkeepend() {
  std::vector<double>().swap(kept.pool);
  std::vector<std::int32_t>().swap(kept.block_end);
  kept.armed = kept.held = kept.failed = false;
}

// ---- Reports ----

void memrestinfo() {
  static int warned_at = 0;  // free cells at the last warning
  const int cells = free_cells();
  if (cells == warned_at || cells > kPoolCells / 7) return;
  say2(" " + cl8(cells).str(), " lines free in run-time memory");
  warned_at = cells;
}

void memdims() {
  struct Row {
    const char* text;
    int number;
  };
  static const Row rows[] = {
      {" # files             ", kMaxFiles},  {" # spectra/file      ", 920},
      {" # channels/spectrum ", 16384},      {" # tPar/file         ", 40},
      {" # total channels    ", kPoolCells},
  };
  std::cout << " Current array dimensions (data files and on-line memory) :\n";
  for (const Row& row : rows)
    std::cout << Text<21>(row.text).str() << cr8(row.number).str() << '\n';
}

}  // namespace orv
