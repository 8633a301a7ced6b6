// Help screens of plumo2's command loop. Each lists words of the dispatch
// table in dispatch.cpp; a command added there belongs on its screen here.
#include "help_screens.h"

#include <cstdio>
#include <map>

namespace {

// Printed for the name "". Of the entries listed, a, p, t, x and "." have no screen of their own
// in the table below; a and p are described on the graphics screen. The text starts right behind
// the opening parenthesis, so that no blank line comes first.
const char* const general = R"(Commands by initial letter:
  a    add to plot
  c    curves and fits
  d    directory of online files
  e    edit coordinate names and more
  g    graphics setup
  f    file operations
  m    manipulations (reorganisation of data)
  o    operations (arithmetic operations on data)
  p    plot
  r    RSSM
  t    timing
  x    execute shell command
  .    evaluate expression(s)
  _    special / temporary commands
)";

// A trailing "?", "+" or "-" is typed as part of the command, as in cs?, cx+ or cv-.
const char* const curves = R"(Curves:
  cc   create
  cca  create artificial curve (no data reference)
Basic operations:
  cm   modify function
  cd   set data file to fit
  cv   set file to convolute with (cv-: no convolution)
  ci   extract parameter, calculate integral, ...
  cp   print parameters
Fit to data:
  cf   fit
  cfs  fit, allow slow convolution
  cx   toggle fixed (also: cx+ cx-)
  cyli weight y lin
  cylg weight y log
Special operations:
  c_cd calculate cumulative probability distribution
Fit tuning parameters:
  cs?  show parameters
  csf  set gradient step factor
  cse  set sqrt of differentiation step
  csc  set number of calls
  csp  set print frequency
  csm  set fit metric
  cst  set maximum duration of fits
Tuning parameters for integration:
  cn?  show parameters
  cnm  set integration mode
  cna  set eps abs
  cnr  set eps rel
Tuning parameters for convolution:
  cv?  show parameters
  cvm  set integration mode
  cva  set eps abs
  cvr  set eps rel
)";

const char* const directory = R"(Show directory:
  df   on-line files
  dz   z-values
  dp   x|y-values
  dy   y-values
  dn   numeric parameters
  dc   coordinate names and units
)";

// Angle brackets mark a part to be replaced when typing: ecx for x, ecz0 for z0.
const char* const edit = R"(Edit parameters:
  ef         file name
  ec<coord>  name and unit of <coord>=x,y,z0,..
  ed         documentation lines
  en         numeric parameters
)";

// In the ft line one of h, v and c must follow, while m and s may be left out. That makes 3 * 2 *
// 2 = 12 spellings, from fth to ftcms.
const char* const files = R"(File operations:
  fl   load from disk
  fs   save to disk
  fs!  save to disk, allow overwrite
  fsa  save to disk (old a01 format)
  fe1  export (scan -> tab-separated line)
  fe2  export (as tab)
  fc   copy
  fx   exchange (copy, then delete source)
  fdel delete
  fm   make
  fr   read in
  ft(h|v|c)[m][s]  read tab
       h horizontal (only y values, one line per scan)
       v vertical (one x-y pair per line)
       c choose vertical columns
       m multi-block (blocks begin with z line)
       s from script
)";

const char* const graphics = R"(Graphic commands:
  gx   set x range
  gy   set y range
  ga   auto-ranges
  gxa  x auto-range
  gya  y auto-range
  gxl  log x (toggle; or use gxl+ gxl-)
  gyl  log y
  gxf  force x into frame (toggle; or use gxf+ gxf-)
  gyf  force y into frame
  gnp  set maximum number of points
  gp   plot to complete .ps file
  gf   plot to short .psX file
  gw   list of plot windows
  g<n> switch to plot window <n>
  gd   dialog (within gnuplot)
  p    plot
  pp   plot with new autoranges
  a    add to plot
)";

// A raw string ends at the first closing parenthesis that is directly followed by a double quote.
// ("join") below has the two in the other order and so stays text.
const char* const manipulations = R"(Manipulations on the data structure:
  md    generic delete
  mr    generic retain
  m/    protect scans from forthcoming operations
  m/-   lift protections
Per point:
  mpd   delete
  mpr   retain
  mpdb  delete unless in block
  mpa   average
  mpb   break into scans
  mpo   sort
  mpq   average when x equal
  mpgw  group y2 according to y0, weighted with y1
  mpsym symmetrize: map -x -> x, then average
Per scan:
  msd   delete
  msa   average
  msb   break into files
  msj   join
  ms*   spawn scans
  msx   z_max <-> x
  mso   sort by expression
  msoz  sort by z-values
  mzx   exchange / rotate z coordinates
  mz-   delete z coordinate
Per file:
  mfj   merge ("join")
  mfj+  merge, adding z=number-of-input-file
  mfjp  merge pointwise
Histogram operations:
  mhm   bin data AUSSER BETRIEB
)";

// The index follows the letters directly, as in oz0 or op1, whereas the plus sign of oz+ is typed
// as it stands.
const char* const operations = R"(Operate:
  ox       on x
  oy       on y
  oz<iz>   on z[iz]
  oz+      add new z value
  op<ip>   on p[ip] (fit parameter)
  ofi      functional integrate
  ofd      functional derivate
  ofa      functional autocorrelate
  oi       integral operation through expression
  oixy     choose two columns, save them as x and y
  oio      integral operation through menu
  oevv     calculate eigenvalues and eigenvectors
  occ      calculate correlations (y vs y')
  ocd      differentiate correlations
  oad      average differences excluding values <0
)";

const char* const rssm = R"(read RSSM data:
  ry   load energy spectra
  ry2  load also spectra for open state
  ry4  load also chopper histograms
  ry8  load spectra for two directions separately
  ryd  load only spectra for two directions
  rs   load series of energy spectra
  rs2  load also spectra for open state
  rold list old-format commands
)";

// Reached by the name "rold", which the screen for "r" lists. The suffixes 2, 4, 8 and d read as
// they do there, with rx in place of ry and rxs in place of rs.
const char* const rssm_old = R"(read old/internal RSSM data files:
  rx   load energy spectra
  rx2  load also spectra for open state
  rx4  load also chopper histograms
  rx8  load spectra for two directions separately
  rxd  load only spectra for two directions
  rxs  load series of energy spectra
  rxs2 load also spectra for open state
)";

const char* const special = R"(Special programs
_fc   cosine Fourier transform
_ps   power spectrum [disabled]
)";

// The keys are whole names, so "r" and "rold" are separate entries. A new screen needs both its
// text above and an entry here. The map is filled during static initialization, so
// print_help_screen must not be called from the initializer of a static object in another source
// file.
const std::map<std::string, const char*> screens = {
    {"", general},        {"c", curves},     {"d", directory},
    {"e", edit},          {"f", files},      {"g", graphics},
    {"m", manipulations}, {"o", operations}, {"r", rssm},
    {"rold", rssm_old},   {"_", special},
};

}  // namespace

void print_help_screen(const std::string& name)
{
    // at() throws std::out_of_range for a name without an entry, so a caller has to keep to the
    // keys of the table. fputs adds no newline, which is why each text ends with its own, and it
    // would print a percent sign as it stands.
    std::fputs(screens.at(name), stdout);
}
