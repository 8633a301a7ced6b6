// Raw data import: the common part of the NIST scan files.
#include "raw/nist_scan.h"

#include <iostream>

#include "shell/memory/online_file.h"
#include "support/files/file_names.h"
#include "shell/memory/parameters.h"
#include "support/console.h"
#include "support/questions/list_questions.h"
#include "support/text/integer_fields.h"

namespace orv {

void read_raw_name(CTxt request, Text<40>& name) {
  std::cout << CTxt(request).str() << std::string(77, ' ') << "and number:\n";
  std::string line;
  if (!read_console_line(line)) end_of_input(CTxt(request).str() + " and number:");
  name.set(line);
}

Text<80> run_file_name(CTxt raw_name, int run, CTxt ext) {
  Text<80> base(CTxt(raw_name).used() + cv3(run).str());
  Text<80> full;
  filenamemake(full, base, ext);
  return full;
}

bool read_scan_line1(RawFile& file, ScanHeader& h, Err& error) {
  // Digits without a decimal point get two decimals in the monitor field, so 12345 is read as
  // 123.45.
  static const FortranFormat f =
      FortranFormat::fixed("(36x,a1,6x,f9.2,1x,f2.0,10x,i3)");
  return file.read(f, {h.letter, h.monitor, h.prefactor, h.points}, error);
}

bool read_scan_title(RawFile& file, ScanHeader& h, Err& error) {
  static const FortranFormat f = FortranFormat::fixed("(a80)");
  return file.skip(1, error) && file.read(f, {h.title}, error);
}

bool read_scan_line8(RawFile& file, ScanHeader& h, Err& error) {
  static const FortranFormat f =
      FortranFormat::fixed("(3x,f7.3,3x,f7.3,6x,f7.3)");
  return file.skip(4, error) &&
         file.read(f, {h.line8[0], h.line8[1], h.line8[2]}, error);
}

bool open_run_file(RawFile& file, Err& error) {
  if (file.open(error)) return true;
  std::cout << "Could not open file " << file.name().used() << '\n';
  return false;
}

void read_run_lists(void (*before_list)(), void (*read_run)(int, Err&),
                    Err& error) {
  for (;;) {
    if (before_list != nullptr) before_list();
    int runs[kScanRuns];
    int count = 0;
    Text<80> list;
    getjlist("Sample run number", list, kScanRuns, count, runs, 0, 999);
    if (count == 0) return;
    for (int k = 0; k < count; ++k) {
      // 0 lies within the range given to getjlist, so it is refused here, and not before its turn
      // comes: of 5,0,7 run 5 has been read already.
      if (runs[k] == 0) {
        error.set("Bad number of run :0");
        return;
      }
      read_run(runs[k], error);
      if (!error.ok()) return;
    }
  }
}

void create_output(const FileAnswers& defaults, CTxt fallback_title, int& j,
                   Err& error) {
  int nK = 0;
  const Text<40> name =
      lenu(defaults.name) > 0 ? CTxt(defaults.name) : CTxt("&nodef");
  // The title default falls back in steps: the previous answer, then fallback_title, then "&nodef"
  // for none. A copy is changed, so the caller's defaults stay as they were.
  Text<40> title = defaults.title;
  if (lenu(title) == 0) title.set(fallback_title);
  if (lenu(title) == 0) title.set("&nodef");
  olfcreate(j, nK, name, title, error);
}

// Read back from the file after create_output, because the user may have typed something other
// than the defaults; rrt_in_psi hands the result to its caller through names.
FileAnswers answers_of(int j, Err& error) {
  FileAnswers a;
  tolfg(j, "fil", a.name, error);
  tolfg(j, "tit", a.title, error);
  return a;
}

}  // namespace orv
