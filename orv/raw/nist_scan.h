// Raw data import: what the NIST scan files of FANS and BT2 share: the
// raw name typed at the terminal, the run file's name, the first header
// lines, and the output file's name and title questions.
#pragma once

#include <string>

#include "raw/raw_file.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

inline constexpr int kScanPoints = 512;  // points of a scan at most
inline constexpr int kScanRuns = 100;    // runs of one run list at most

// Prints the request for a raw name and reads it: the first 40 characters
// of the next line of the terminal itself (no macro line, default or help;
// the program ends as on "qui" when the input ends).
void read_raw_name(CTxt request, Text<40>& name);

// The run file: the raw name, the run in three digits, the extension
// (unless the name has one).
Text<80> run_file_name(CTxt raw_name, int run, CTxt ext);

// Line 1: the scan letter (column 37), the monitor (columns 44-52, 2
// implied decimals), the prefactor (54-55) and the number of points
// (66-68); line 3: the title; line 8: three numbers (columns 4-10, 14-20,
// 27-33, 3 implied decimals).
struct ScanHeader {
  Text<1> letter;
  double monitor = 0.0;
  double prefactor = 0.0;
  int points = 0;
  Text<80> title;
  double line8[3] = {0.0, 0.0, 0.0};
};
bool read_scan_line1(RawFile& file, ScanHeader& h, Err& error);
// Lines 2 and 3.
bool read_scan_title(RawFile& file, ScanHeader& h, Err& error);
// Lines 4 to 8.
bool read_scan_line8(RawFile& file, ScanHeader& h, Err& error);

// Opens the run file; a failure prints "Could not open file" and the name
// and leaves openfile's text in error.
bool open_run_file(RawFile& file, Err& error);

// Asks "Sample run number" (a list of up to 100 runs 0 .. 999) and reads
// every run of the list with read_run, until the list is "-"; a run 0 ends
// with "Bad number of run :0", as does an error of read_run. before_list,
// when given, runs before every question.
void read_run_lists(void (*before_list)(), void (*read_run)(int, Err&),
                    Err& error);

// The answers "File name" and "and Title" kept as the next defaults.
struct FileAnswers {
  Text<40> name;
  Text<40> title;
};
// Creates a new last file asking its name and title with these defaults;
// a blank name is asked without default, a blank title default is replaced
// by fallback_title. j is the new file.
void create_output(const FileAnswers& defaults, CTxt fallback_title, int& j,
                   Err& error);
// The name and title that file j was given.
FileAnswers answers_of(int j, Err& error);

}  // namespace orv
