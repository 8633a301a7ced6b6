// Help texts of the command shell. Each line names a command of the table
// in command_table.cpp; the two change together.
#include "commands/help_texts.h"

#include <iostream>
#include <span>

namespace orv {

namespace {

using Lines = std::span<const char* const>;

// The texts carry no leading blank of their own, because print_help writes one before each line.
// The array bound comes from the initialiser, so a new line needs no count in this file.
constexpr const char* kHelp[] = {
    "help :",
    "   hc  = commands",
    "   hd  = array dimensions",
};

// "f*" stands for the words that begin with f; the bare letter prints that group's list through
// its case in lines_of. The last three entries are complete commands, not groups.
constexpr const char* kCommands[] = {
    "command groups / type first letter to obtain full lists:",
    "   f*  = files in on-line-memory (load,save,make,delete)",
    "   d*  = directories of files in on-line-memory",
    "   e*  = edit files (in particular file headers)",
    "   g*  = graphics",
    "   c*  = fit curves",
    "   m*  = manipulate data",
    "   o*  = operate on data",
    "   t*  = transform on data",
    "   r*  = raw data input",
    "   _*  = very special data treatment",
    "further commands:",
    "   p   = plot",
    "   a   = add to plot",
    "   qui = quit ORV",
};

// "fdel" fills the column before the equals sign, so its blank is left out to keep the
// descriptions aligned; a longer word would push its description to the right.
constexpr const char* kFiles[] = {
    "files :",
    "   fl  = load file from disk into on-line-memory",
    "   fs  = save file from on-line-memory on disk",
    "   fc  = copy (duplicate) on-line-file",
    "   fx  = move file to last position in on-line-memory",
    "   fdel= delete file from on-line-memory",
    "   fm  = make a new file starting from nothing",
    "   fmh = make a new histogram file from an event log",
};

constexpr const char* kDirectories[] = {
    "directories :",
    "   df  = directory of files in on-line-memory",
    "   ds  = directory of spectra in selected files",
    "   dz  = directory of z-values in selected files",
    "   dp  = listing of data points in selected spectra",
};

constexpr const char* kEdit[] = {
    "edit :",
    "   ec  = edit coordinate names and units",
    "   ed  = edit documentation",
    "   ez  = edit z coordinates",
    "   er  = edit real parameters",
    "   ei  = edit integer parameters",
    "   eg  = edit graphics parameters",
};

constexpr const char* kCurves[] = {
    "curves :",
    "   cc  = create",
    "   cf  = fit",
    "   cp  = parameters",
    "   cpa = parameters (alt)",
    "   ca  = auxiliary parameters",
    "   cnn = new number (change function definition)",
    "   cs  = setup for fitroutine",
    "   ci  = get parameters (-> integral file)",
    "   cg  = get data on a grid (-> full file)",
};

// The second letter names what is changed: c channels, g grid, s spectra, f files. The noun stands
// only on the first line of each run, so "mca = add" reads as channels add; a line put before mcd,
// mgi or msd must take the noun over.
constexpr const char* kManipulations[] = {
    "manipulations :",
    "   mcd = channels delete",
    "   mca =          add",
    "   mcaa=          add automatically",
    "   mco =          order (sort/sum)",
    "   mcg =          determine groups",
    "   mcm =          y -> f(y)",
    "   mch =          histogram binning",
    "   mcx =          x <-> y",
    "   mcs =          break into spectra",
    "   mgi = grid     interpolate",
    "   mge =          extrapolate",
    "   mgd =          delete",
    "   mga =          add",
    "   mgr =          redistribute",
    "   mgh =          points -> histogram",
    "   msd = spectra  delete",
    "   msa =          add",
    "   msaw=          add (weighted)",
    "   msj =          join",
    "   mso =          order",
    "   msx =          exchange <-> channels",
    "   mfj = files    join",
};

// "dito" refers to the line above, so oxs and oys must stay directly below ox and oy. A word such
// as oz2 is compared as "oz#", with the 2 handed over as the number.
constexpr const char* kOperations[] = {
    "operations :",
    "   oi  = integral properties",
    "   ox  = pointwise operation on x",
    "   oxs =   dito, selected subrange",
    "   oy  = pointwise operation on y",
    "   oys =   dito, selected subrange",
    "   oz  = pointwise operation on z (also oz1, oz2, ...)",
    "   of  = operate on y as function of x",
    "   ot  = form tensor product",
};

// Digits are replaced before the table is searched: r04, r10 and r16 are all compared as "r#" and
// told apart by their number, while r10e becomes "r#e" and rbt2 "rbt#". The second heading, for
// log files, is an entry like the others: 2 headings and 21 commands print 23 lines.
constexpr const char* kRawData[] = {
    "read raw data",
    "   rf     = from FPI @ K27",
    "   rr     = from Raman @ K27",
    "   ro     = from Oke @ Lens",
    "   r04    = from IN 4",
    "   r05    = from IN 5",
    "   r06    = from IN 6",
    "   rtof   = from TOFTOF (FRM2)",
    "   rMI    = from Mibemol",
    "   rNE    = from NEAT (V3) @ HMI",
    "   rfcs   = from FCS @ NIST",
    "   rfoc   = from Focus @ Sinq",
    "   rdcs   = from DCS @ NIST",
    "   r10    = from IN10",
    "   r13    = from IN13",
    "   r16    = from IN16",
    "   r10e   = from IN10/ elastic scans",
    "   rhfbs  = from HFBS @ NIST",
    "   rfans  = from FANS @ NIST",
    "   rbt2   = from BT2 @ NIST",
    "   r11    = from IN11",
    "read log files",
    "   rh     = history files from light scattering",
};

constexpr const char* kTransforms[] = {
    "transforms :",
    "   tu  = conversion of units in x (and possibly in y)",
    "   tfc = Fourier cosine transform with Filon algorithm",
    "   tfs = Fourier sine transform with Filon algorithm",
    "   tff = Fast Fourier cosine transform",
    "   tfp = Fast Fourier complex transform",
    "   ts  = (anti)symmetrize",
    "   tm  = double by adding mirror image Y(-x)",
};

// This list is printed for "_" alone; "__" is a word of its own, which prints nothing and sets no
// error.
constexpr const char* kSpecial[] = {
    "incorporated data analysis programs :",
    "   _af  = frequency axis for FPI data",
    "   _coq = interpolation to constant q",
    "   _mph = multiphonon correction for DOS",
    "   _muc = DOS by multiphonon scheme",
    "   _pm  = +- convention for energies",
    "   _sac = self absorption coefficients",
    "   _sg  = conversions between S,S~,g,G,...",
    "   _tx  = nonlinear transformation of x axis",
    "   _mcc = Monte-Carlo convolution",
    "   _mss = multiple scattering simulation",
    "   _fmm = full mode-coupling model",
    "   _of  = Optik FPI",
    "   _rmc = retain master curve",
    "   __   = test",
};

// The span carries the length of the chosen array, so lists of different lengths share one return
// type. It refers to static storage and stays valid after the return.
Lines lines_of(HelpText which) {
  // Without a default label, a compiler that checks switches can warn when a new HelpText value
  // has no case.
  switch (which) {
    case HelpText::h:
      return kHelp;
    case HelpText::hc:
      return kCommands;
    case HelpText::f:
      return kFiles;
    case HelpText::d:
      return kDirectories;
    case HelpText::e:
      return kEdit;
    case HelpText::c:
      return kCurves;
    case HelpText::m:
      return kManipulations;
    case HelpText::o:
      return kOperations;
    case HelpText::r:
      return kRawData;
    case HelpText::t:
      return kTransforms;
    // Leaves the switch for the return below it, which also gives a result for a value outside the
    // enumerators.
    case HelpText::special:
      break;
  }
  return kSpecial;
}

}  // namespace

void print_help(HelpText which) {
  for (const char* line : lines_of(which)) std::cout << ' ' << line << '\n';
}

}  // namespace orv
