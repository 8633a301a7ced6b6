// Fit settings: "cs", the minimiser settings, and "ca", the fit range and
// the weighting and convolution flags of each curve file.
#include "fit/fit_settings.h"

#include <iostream>

#include "fit/curve_commands.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "support/questions/integer_question.h"
#include "support/questions/range_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"

namespace orv {

// Holds the minimiser settings of the run and edits the settings stored with curve files. The
// first command changes the global record answer by answer, each old value being the default of
// its question. The second walks through the selected files, opens each, and either asks for range
// and flags or copies them from the file before it in the selection. An error ends that walk, and
// files already finished keep their new settings.
FitSettings fitset;

namespace {

// The labels that "ca" sets, in the order of its questions.
constexpr const char* kFlagLabels[] = {"?weight-stp-x", "?weight-err-y",
                                       "?weight-log-y", "?conv"};
constexpr const char* kFlagQuestions[] = {
    " Weighting with x-stepwidth", " Weighting with y-error",
    " Logarithmic weighting of", " Convolute with resolution"};

// The answer to " : same answers as before", kept for the run.
int same_as_before = 1;

// The flags are integer parameters and the range limits real ones, hence the two copy routines. A
// setting added to ask_settings must be added here too, or "same answers as before" would leave it
// out.
void copy_settings(int jfrom, int jto, Err& error) {
  for (const char* label : kFlagLabels) iolfcopy(jfrom, jto, label, error);
  rolfcopy(jfrom, jto, "fit-i", error);
  rolfcopy(jfrom, jto, "fit-f", error);
}

// The stored values, or 0 when there are none, become the defaults of the questions.
void ask_settings(int j, Err& error) {
  Text<kUnitChars> unit;
  double low = rolfgdef(j, "fit-i", unit, 0.0, error);
  double high = rolfgdef(j, "fit-f", unit, 0.0, error);
  if (!error.ok()) return;
  raskrgefull(" Range of fit", low, high, low, high);
  rolfp(j, "fit-i", " ", low, error);
  rolfp(j, "fit-f", " ", high, error);
  // The bound 4 is the length of both kFlagLabels and kFlagQuestions, which are paired by index.
  for (int f = 0; f < 4 && error.ok(); ++f) {
    const int flag = iolfgdef(j, kFlagLabels[f], 0, error);
    if (!error.ok()) return;
    iolfp(j, kFlagLabels[f], qaskd(kFlagQuestions[f], flag), error);
  }
}

}  // namespace

void cusetfit(Err&) {
  std::cout << " setup for fitroutine : \n";
  FitSettings& s = fitset;
  s.tolerance = raskdmu(" Tolerance", s.tolerance, 0.0, 1000.0);
  s.max_variation =
      raskdmu(" Maximal variation", s.max_variation, 0.001, 1e9);
  s.eta = raskdmu(" Eta (small: more differentiations - large: more trials)",
                  s.eta, 0.0, 1.0);
  s.eta_single = raskdmu(" dito (for case of only one fitparameter)",
                         s.eta_single, 0.0, 1.0);
  s.reduce = qaskd(" Reduce parameters to 1", s.reduce);
  s.calls = iaskdmu(" Function calls", s.calls, 1, 10000);
  s.monitor_frequency =
      iaskdmu(" Frequency of monitor calls", s.monitor_frequency, -1, 1000);
  // With a frequency of -1 or 0 the kind is not asked and keeps its old value.
  if (s.monitor_frequency > 0)
    s.monitor_kind = iaskdmu(" Monitor what", s.monitor_kind, 1, 4);
  s.display_matrices = iaskdmu(" Display matrices", s.display_matrices, 0, 1);
}

void cusetaux(int count, const int numbers[], Err& error) {
  // An empty selection ends with a blank error text.
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    const bool curve = qolfgdef(j, "?cu", 0, error);
    if (!error.ok()) return;
    if (!curve) return error.set(" File is not a curve");
    int nKout = 0;
    olfopen(j, 1, nKout, error);
    // Only parameters change here, so the number of spectra read now is handed back unchanged when
    // the file is closed.
    const int nK = iolfg(j, "#spectra", error);
    if (!error.ok()) return;
    bool copied = false;
    if (f > 0) {
      // Not asked for the first file, which has no predecessor in this call. The answer, yes or
      // no, is the default for the next file and the next call.
      same_as_before = qaskd(" Modify curve " + cl2(j).str() +
                                 " : same answers as before",
                             same_as_before);
      if (same_as_before) {
        // The source is the directly preceding file: with files 3, 5, 7, new answers given for 5
        // are the ones that 7 receives.
        copy_settings(numbers[f - 1], j, error);
        copied = true;
      }
    }
    if (!copied) ask_settings(j, error);
    if (!error.ok()) return;
    olfclos(j, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
