// Curve commands: creating curve files and setting how they are fitted.
//
// A curve file is an on-line file that holds, per spectrum of its data
// file, the parameters of one model of the catalogue: "?cu" 1, the model
// number "fu#", the parameter coordinates "p1", "p2", ... and one spectrum
// of nP points per data spectrum (y the values, dy the errors of the last
// fit, x(1) its reduced sum of squares). Each handler takes the selection
// (count and numbers) and leaves "&ff", a blank (silent end) or a message
// in the error text. The command table (commands/command_table.cpp) calls
// them; its help texts (commands/help_texts.cpp) name them.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// "cc": asks for a model (0 lists the catalogue) and makes one curve file
// per selected data file, then runs the parameter dialog and the fit
// settings over them. numbers[] is replaced by the new files' numbers.
void cucreate(int count, int numbers[], Err& error);

// "cpa": the parameter table and its dialog, file by file. mode 0 starts
// from the file's values; mode 1 (for "cc") from zeros, all parameters
// asked at once.
void cusetpar(int count, const int numbers[], int mode, Err& error);

// How "cp" draws its curves on "a" and "p": the plot command ("a" or "p")
// over the given files. The command table passes the graphics' plot
// command in, as the graphics stand above the fit.
using CurvePlot = void (*)(CTxt word, int count, const int* numbers, CTxt args,
                           Err& error);

// "cp": the parameter editor over several curve files of one model; every
// change is written into the files at once; "a" and "p" call plot.
void editcpar(int count, const int numbers[], CurvePlot plot, Err& error);

// "ci": chosen parameters (21: the reduced sum of squares) of each
// selected curve as new data files over the curve's z values.
void cugetpar(int count, const int numbers[], Err& error);

// "cnn": marks each selected curve as redefined: all parameters free,
// "parameters as given", a documentation line; values and model stay.
void curedef(int count, const int numbers[], Err& error);

// "ca": the fit range, the weighting flags and the convolution flag of each
// curve file.
void cusetaux(int count, const int numbers[], Err& error);

// "cf": fits each selected curve file to its data file, spectrum by
// spectrum (the data file, the resolution file and the spectra asked).
void cufitcall(int count, const int numbers[], Err& error);

// The fit of curve spectrum j of C to data spectrum j of D, through
// spectrum jR of the resolution file R (0: none) and spectrum jP of the
// parameter file P (0: none); range receives the description of the fit.
void cufitexe(int D, int C, int j, int R, int jR, int P, int jP, Txt range,
              Err& error);

// "cs": the minimiser settings of the run (fit_settings.h).
void cusetfit(Err& error);

// The catalogue listing of "cc": one line "(1x,i3,2x,a26,a47)" per defined
// model, asking " Function no. [continue help]" after every 23rd line.
// Returns 0 when the listing ran to its end, a positive model number
// answered at that question, or a negative number to end the command. The
// text routine is cufutext; a test may pass another.
using ModelTextRoutine = void (*)(int ifu, Txt label, Txt formula,
                                  Txt parnames, Txt units, int& nP);
int list_models(ModelTextRoutine texts);

}  // namespace orv
