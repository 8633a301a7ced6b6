// Block store of the on-line memory: the record olm and the block layer.
//
// Every on-line file is a numbered sequence of blocks, every block a run of
// 8-byte cells (see shell/cells.h for the layout of integers and texts).
// The blocks of all files lie without gaps in file order, and files are
// numbered 1 .. nF; deleting a block or a file renumbers the later ones
// down by one and moves every later cell. Only this layer touches olm.
//
// Memory is taken as it is used: the pool grows on demand up to its limit
// of kPoolCells cells. Reaching the limit, or a machine that refuses more
// memory, gives the "MBP/" (whole blocks) or "MBSA/" (growing a block)
// error text.
//
// Blocks and cells are passed as arrays of doubles; an operation that can
// fail takes the error text last. The messages count cells as "lines".
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

constexpr int kMaxFiles = 99;                   // files in the on-line memory
constexpr int kPoolCells = 30777216;            // cells of all blocks together
constexpr int kMaxStoreBlocks = 364913;         // blocks of all files together
constexpr int kMaxFileBlocks = 3686;            // 6 header blocks + 4 * 920
constexpr int kDupBufferCells = 3 * 16384 + 1;  // longest block duplicated

// Bits of the status word, block 1 of every file.
constexpr int kOpenBit = 0;       // open for modification
constexpr int kModifiedBit = 1;   // modified since last saved
constexpr int kProtectedBit = 2;  // protected

// ---- Inquiries (nothing changes) ----

// Blocks of file j; 0 when j is not a file.
int memblocknum(int j);
// Length of block k of file j; -1 when j is below 0 or above nF, 0 when
// block k does not exist.
int memblocksiz(int j, int k);
// "nF" files in use, "MF" 99, "fF" files free, "ME" cells in all, "fE"
// cells free. Another option is a program error (crash report).
int memblockinq(CTxt option);
// Yes, with the reason in error, when nfiles more files or ncells more
// cells do not fit.
bool qmemfill(int nfiles, int ncells, Err& error);

// ---- Whole blocks ----

// Writes block k of file j with n cells: j = 0 makes a new last file and
// returns its number in j; k = number of blocks + 1 appends a block;
// n < 0 deletes block k; k = 0 deletes file j.
void memblockput(int& j, int k, int n, const double* values, Err& error);
// n becomes the length of block k of file j, its cells are copied to
// values (room for nmax cells).
void memblockget(int j, int k, int& n, int nmax, double* values, Err& error);
// memblockput for a file open for modification; sets its modified bit.
void memblockovr(int j, int k, int n, const double* values, Err& error);

// ---- Parts of a block (i0 and npos count the cells skipped) ----

// Block k, of length nold, grows by nadd cells of 0.0 at its end.
void memblsubadd(int j, int k, int nold, int nadd, Err& error);
// Cells npos+1 .. npos+ndel of block k are removed; the rest closes up.
void memblsubdel(int j, int k, int npos, int ndel, Err& error);
// Cells i0+1 .. i0+nsub of block k are copied to values(1 .. nsub).
void memblsubget(int j, int k, int i0, int nsub, double* values, Err& error);
// values(1 .. nsub) overwrite cells i0+1 .. i0+nsub of block k.
void memblsubput(int j, int k, int i0, int nsub, const double* values,
                 Err& error);

// ---- Whole files and the status word (block 1) ----

// Deletes file j and prints "  file j deleted (n lines)".
void memfiledel(int j, Err& error);
// Copies the first nblocks blocks of file j (all when nblocks <= 0) into a
// new last file jout and prints "  file j -> jout duplicated (n lines)".
void memfiledup(int j, int& jout, int nblocks, Err& error);
// Stores status (0 .. 7) as block 1 of file j; j = 0 makes a new file.
void memfilestatp(int& j, int status, Err& error);
// Reads the status word of file j.
void memfilestatg(int j, int& status, Err& error);
// Sets bit number bit (0 lowest) of the status word of file j to value.
void memfilebitp(int j, int bit, int value, Err& error);

// ---- The memory of a command's start ----

// From now on the memory as it is now is kept: the first change copies it
// (once), so that memkeeprestore can put it back. The command loop calls it
// before every command.
void memkeepbegin();
// Puts the memory back as it was at memkeepbegin, and ends the keeping.
// False, and the memory stays as it is, when the machine refused the copy.
bool memkeeprestore();
// Ends the keeping and frees the copy.
void memkeepend();

// ---- Reports ----

// Prints the free cells once memory is six-sevenths full, again after
// each change.
void memrestinfo();
// Prints the table of array dimensions.
void memdims();

}  // namespace orv
